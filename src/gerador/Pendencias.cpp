#include "gerador/Pendencias.h"

#include "core/LogValidacao.h"
#include "db/TDM.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace tceal {

namespace {

// Onde cada achado se conserta. O texto do problema é o do log; os grupos com
// nome são os campos que acham a linha na janela, ou, com `consulta`, os
// parâmetros dela (na ordem), que devolve esses campos. ":ENTIDADE" na consulta
// é a entidade da execução (0 = todas). Sem `formato` a chave é a dos campos
// juntados por ".".
struct Conserto {
    const char* arquivo; // nome na lista; vazio vale para qualquer arquivo
    const char* problema;
    const char* janela;
    bool temJanela;
    const char* campo = "";
    const char* consulta = "";
    const char* formato = "";
};

const char* const kFornecedores = "Módulo Contas > Cadastros Auxiliares > 3 - Fornecedores";
const char* const kProgramas = "Módulo PPA/LDO > Tabelas Auxiliares > 05 - Programas";
const char* const kNotaFiscal = "Módulo Contas > liquidação do empenho, tela de Nota Fiscal";
const char* const kContaSuite = "Módulo Contas > cadastro da Conta Bancária";

// A conta citada pelo log é a do arquivo (CONTA_XML quando há); a janela mostra
// a da suíte. A que ainda está sem algum código vem primeiro.
const char* const kContaDoArquivo =
    "SELECT FIRST 1 CONTA FROM DESCON WHERE COALESCE(CONTA_XML, CONTA) = ? AND (EMPRESA = "
    ":ENTIDADE OR :ENTIDADE = 0) ORDER BY CASE WHEN COALESCE(TIPO_AL, '') = '' OR "
    "COALESCE(CLASS_AL, '') = '' THEN 0 ELSE 1 END, CONTA";

// O log cita a ordem de pagamento ou o lançamento de receita; a janela lista as
// fichas extras.
const char* const kExtraDaDespesa =
    "SELECT FIRST 1 E.EXTRA FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
    "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN EXTRA E ON E.EXTRA = C.FICHA_EXTRA "
    "WHERE A.ORDPGSEQ = ? AND (A.EMPRESA = :ENTIDADE OR :ENTIDADE = 0) ORDER BY CASE WHEN "
    "E.TIPO_TCE IS NULL THEN 0 ELSE 1 END, E.EXTRA";
const char* const kExtraDaReceita =
    "SELECT FIRST 1 E.EXTRA FROM RECEIT A INNER JOIN RECDIS C ON C.FICHA = A.FICHA INNER JOIN "
    "EXTRA E ON E.EXTRA = C.FICHA_EXTRA WHERE A.NLANC = ? AND (C.EMPRESA = :ENTIDADE OR "
    ":ENTIDADE = 0) ORDER BY CASE WHEN E.TIPO_TCE IS NULL THEN 0 ELSE 1 END, E.EXTRA";

const Conserto kConsertos[] = {
    {"UNDORCAMENTARIA.XML",
     R"(^Identificador da Unidade Executora (?<UNIDADE>.*) deverá ser informado!!!$)",
     "Tipo Unid.Orçam.", true, "CODAUDESP",
     "SELECT CODLO FROM TABUNIDADE WHERE PODER||ORGAO||UNIDADE = ?"},
    {"RECURSOVINCULADO.XML", R"(^Finalidade do Vinculo do TCE/AL \((?<VINCULO_TCE>.*)\) vazio!!!$)",
     "Cad. Vinculo", true, "FINALIDADE"},
    {"RECURSOVINCULADO.XML",
     R"(^Tipo do Vinculo do TCE/AL \((?<VINCULO_TCE>.*)\) não pode ser vazio!!!$)", "Cad. Vinculo",
     true, "TIPO"},
    {"CONTADISPONIBILIDADE.XML",
     R"(^Tipo \(TCE\) da Conta Bancária não Informado \(Conta: (?<CONTA>.*)\)$)",
     "Tipo Conta Banc.", true, "TIPO_AL", kContaDoArquivo},
    {"CONTADISPONIBILIDADE.XML",
     R"(^Classificação \(TCE\) da Conta Bancária não Informado \(Conta: (?<CONTA>.*)\)$)",
     "Tipo Conta Banc.", true, "CLASS_AL", kContaDoArquivo},
    {"DECRETOALTORCAMENTARIA.XML",
     R"(^Vinculo (?<VINGRUPO>[^.]*)\.(?<VINCODIGO>.*) sem informação do vinculo do TCE/AL!!!$)",
     "Vinculo TCE/AL", true, "VINCULO_TCE"},
    {"RECDESPEXTRAORCAMENTARIAS.XML",
     R"(^Classificação \(TCE\) da Ficha Extra não Informado \(Empenho: (?<ORDEM>.*)\)$)",
     "Tipo Ficha Extra", true, "TIPO_TCE", kExtraDaDespesa},
    {"RECDESPEXTRAORCAMENTARIAS.XML",
     R"(^Classificação \(TCE\) da Ficha Extra não Informado \(Receita: (?<LANCAMENTO>.*)\)$)",
     "Tipo Ficha Extra", true, "TIPO_TCE", kExtraDaReceita},
    // Dados da própria suíte: a coluna da janela diz onde eles ficam.
    {"CREDOR.XML", R"(^(?:CPF|CNPJ)\S* do Fornecedor .* \(Cod:(?<CODIF>[^)]*)\) )", kFornecedores,
     false, "", "", "Fornecedor %1"},
    {"PROGRAMA.XML", R"(^(?:Objetivo|Público Alvo) do Programa (?<PROGRAMA>.*) vazio!!!$)",
     kProgramas, false, "", "", "Programa %1"},
    {"",
     R"(^(?:Autorização|Número de Série) da Nota Fiscal não pode ser vazio \(Empenho: (?<EMPENHO>.*) - Liq: (?<LIQUIDACAO>.*)\)$)",
     kNotaFiscal, false, "", "", "Empenho %1, Liquidação %2"},
    {"", R"(^(?:Código do Banco|Agência) da Conta Bancária .* \(Conta: (?<CONTA>[^,]*), )",
     kContaSuite, false, "", "", "Conta %1"},
};

const QList<QRegularExpression>& expressoes() {
    static const QList<QRegularExpression> lista = [] {
        QList<QRegularExpression> l;
        for (const Conserto& c : kConsertos)
            l << QRegularExpression(QString::fromUtf8(c.problema));
        return l;
    }();
    return lista;
}

// Chave mostrada: pelo formato, ou os valores juntados por ".".
QString chaveDe(const Conserto& c, const CamposLinha& campos) {
    if (*c.formato) {
        QString t = QString::fromUtf8(c.formato);
        for (const auto& [nome, valor] : campos)
            t = t.arg(valor);
        return t;
    }
    QStringList valores;
    for (const auto& par : campos)
        valores << par.second;
    return valores.join(QLatin1Char('.'));
}

} // namespace

ConsultaLinha ConsultaDoBanco(TDM& dm) {
    return [&dm](const QString& sql, const QVariantList& parametros) {
        ConjuntoConsulta cds(QStringLiteral("CdsPendencia"), &dm.Conexao);
        cds.abrir(sql, parametros);
        CamposLinha linha;
        if (cds.vazio())
            return linha;
        const fb::Resultado& r = cds.resultado();
        for (int c = 0; c < r.colunas(); ++c)
            linha.append({r.nome(c), cds.campo(r.nome(c))});
        return linha;
    };
}

Pendencia PendenciaDoAchado(const QString& arquivo, const QString& tipo, const QString& problema,
                            const QString& correcao, int entidade, const ConsultaLinha& consulta) {
    Pendencia p{arquivo, tipo, problema, correcao, correcao, {}, false, {}, {}};
    for (qsizetype i = 0; i < expressoes().size(); ++i) {
        const Conserto& c = kConsertos[i];
        if (*c.arquivo && arquivo != QLatin1String(c.arquivo))
            continue;
        const QRegularExpressionMatch m = expressoes()[i].match(problema);
        if (!m.hasMatch())
            continue;
        p.janela = QString::fromUtf8(c.janela);
        p.temJanela = c.temJanela;
        p.campo = QString::fromLatin1(c.campo);
        CamposLinha grupos;
        for (const QString& nome : expressoes()[i].namedCaptureGroups())
            if (!nome.isEmpty())
                grupos.append({nome, m.captured(nome)});
        if (*c.consulta && consulta) {
            QVariantList parametros;
            for (const auto& par : grupos)
                parametros << par.second;
            QString sql = QString::fromUtf8(c.consulta);
            sql.replace(QStringLiteral(":ENTIDADE"), QString::number(entidade));
            p.linha = consulta(sql, parametros);
        } else if (!*c.consulta) {
            p.linha = grupos;
        }
        if (!p.linha.isEmpty())
            p.chave = chaveDe(c, p.linha);
        return p;
    }
    // Achado fora da tabela: a própria correção do log diz onde ir.
    return p;
}

QList<Pendencia> PendenciasDoLog(const LogValidacao& log, int entidade,
                                 const ConsultaLinha& consulta) {
    QList<Pendencia> lista;
    for (qsizetype i = 0; i < log.quantidade(); ++i)
        lista << PendenciaDoAchado(log.campo(i, "ARQUIVO"), log.campo(i, "TIPOERRO"),
                                   log.campo(i, "PROBLEMA"), log.campo(i, "CORRECAO"), entidade,
                                   consulta);
    return lista;
}

int SituacaoDasPendencias(const QList<Pendencia>& pendencias) {
    int situacao = 0;
    for (const Pendencia& p : pendencias)
        situacao = std::max(situacao, p.impeditivo() ? 2 : 1);
    return situacao;
}

CalculoPendencias::CalculoPendencias(TDM& dm, Mensagens& mensagens, ObservadorExecucao& observador,
                                     std::span<const LinhaOrdem> ordem)
    : dm_(dm), gerador_(dm, log_, mensagens, observador, ordem) {
    gerador_.semGravar = true;
}

Gerador::Resultado CalculoPendencias::calcular(const QString& referencia, const QString& entidade) {
    pendencias_.clear();
    const Gerador::Resultado r = gerador_.Gerar({referencia, entidade, QString()});
    if (r == Gerador::Resultado::Recusado || r == Gerador::Resultado::Cancelado ||
        r == Gerador::Resultado::Falha)
        return r;
    // As linhas a consertar são achadas pela chave que o log cita; a mesma
    // consulta se repete para os achados repetidos de um registro.
    QHash<QString, CamposLinha> vistas;
    const ConsultaLinha banco = ConsultaDoBanco(dm_);
    const ConsultaLinha lembrada = [&](const QString& sql, const QVariantList& parametros) {
        QString chave = sql;
        for (const QVariant& v : parametros)
            chave += QLatin1Char('\x1f') + v.toString();
        auto it = vistas.find(chave);
        if (it == vistas.end())
            it = vistas.insert(chave, banco(sql, parametros));
        return *it;
    };
    pendencias_ = PendenciasDoLog(log_, gerador_.Entidade.toInt(), lembrada);
    return r;
}

void CalculoPendencias::interromper() {
    if (gerador_.emExecucao())
        gerador_.cancelamento().pedir();
}

} // namespace tceal
