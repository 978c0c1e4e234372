// DECLARACAOPUBLICACAORGF e DECLARACAOPUBLICACAORREO: onde e quando o RGF e o
// RREO do bimestre foram publicados. Um só gerador, pelo tipo do relatório.

#include "files/Geradores.h"
#include "files/comum/Comum.h"
#include "gerador/ContextoArquivo.h"

namespace tceal {

namespace {

// Os campos de identificação vêm por último nestes dois arquivos.
std::vector<Campo> campos(const QString& tipo) {
    return {
        // O texto vai como foi lido, com acentos e quebras de linha; o gravador
        // escapa "&", "<" e ">".
        DoGerador("Texto", 31000),
        DaColuna("LocalDeclaracaoPublicacao" + tipo, 255, "S", "local"),
        DaColuna("DataDeclaracaoPublicacao" + tipo, 10, "D", "data"),
        CampoUndGestora("cgc"),
        CampoBimestre(TipoCampo::Inteiro),
        CampoExercicio(TipoCampo::Texto),
    };
}

const std::vector<Campo> kCamposRGF = campos(QStringLiteral("RGF"));
const std::vector<Campo> kCamposRREO = campos(QStringLiteral("RREO"));
const DefinicaoConjunto kRGF = Conjunto("DeclaracaoPublicacaoRGF", kCamposRGF);
const DefinicaoConjunto kRREO = Conjunto("DeclaracaoPublicacaoRREO", kCamposRREO);

// A unidade é a entidade da instalação; o bimestre vai sem o zero à esquerda
// ("03" dá '3'), como a janela de publicação o grava.
QString consulta(const ContextoArquivo& g, const QString& condicaoTipo) {
    return QStringLiteral("select (select tabempresa.cgc from tabempresa where "
                          "tabempresa.empresa = (select cadcli.empresa from cadcli)) as cgc,a.* "
                          "from tceal_publ a where a.bimestre = '") +
           QString::number(LeInteiro(g.Bim)) + QStringLiteral("' ") +
           QStringLiteral("and a.exercicio = (select cadcli.mexer from cadcli) ") + condicaoTipo;
}

// Sem filtro de entidade: a consulta não tem a coluna EMPRESA.
bool gerar(ContextoArquivo& g, ConjuntoRegistros& c, const QString& condicaoTipo,
           const std::vector<Campo>& campos) {
    g.SQL(consulta(g, condicaoTipo), false);
    return g.percorrer(c, [&] {
        PreencherCampos(g, c, campos);
        c.definir(u"Texto", g.coluna("texto"));
    });
}

bool corpoRGF(ContextoArquivo& g, ConjuntoRegistros& c) {
    return gerar(g, c, QStringLiteral("and a.tipo = 'RGF'"), kCamposRGF);
}

bool corpoRREO(ContextoArquivo& g, ConjuntoRegistros& c) {
    return gerar(g, c, QStringLiteral("and a.tipo = 'RREO'"), kCamposRREO);
}

} // namespace

const DefinicaoGerador DECLARACAOPUBLICACAORGF{"DECLARACAOPUBLICACAORGF", kRGF, &corpoRGF};
const DefinicaoGerador DECLARACAOPUBLICACAORREO{"DECLARACAOPUBLICACAORREO", kRREO, &corpoRREO};

} // namespace tceal
