/*
 * Builds a demonstration installation on disk. It writes a Qova.ini and then reads it back to find
 * the year, data and TABDEF folders. It creates the database, fills it from a Demonstracao model
 * assembled by the montar* steps in a fixed order, then writes the TCE link files and the LDO
 * goals as data packages. Progress goes to an optional callback. Errors surface as std::exception
 * subclasses.
 */
#include "Demo.h"

#include "Fixture.h"
#include "Modelo.h"
#include "core/Configuracao.h"
#include "core/PacoteDados.h"
#include "core/Win1252.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace tceal::demo {

namespace {

// The callback is optional, and an empty std::function is skipped instead of called.
void avisar(const Progresso& p, const QString& texto) {
    if (p)
        p(texto);
}

// Truncate replaces any earlier file. It throws if the file cannot be opened or if fewer bytes
// were written than given.
void gravarArquivo(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        throw std::runtime_error(("Não foi possível gravar " + caminho).toStdString());
}

// mkpath also succeeds when the folder already exists. Returning the path lets callers create and
// use it in one expression.
QString pasta(const QString& caminho) {
    if (!QDir().mkpath(caminho))
        throw std::runtime_error(("Não foi possível criar " + caminho).toStdString());
    return caminho;
}

} // namespace

// CRLF line endings, encoded with paraWin1252. For example, pastaBase "C:/x/QOVA_8/DADOS/" yields
// the lines "[QOVA]", "Ano=<kAno>" and "Caminho_Base_Dados=C:/x/QOVA_8/DADOS/".
QByteArray qovaIni(const QString& pastaBase) {
    const QString texto = QStringLiteral("[QOVA]\r\nAno=%1\r\nCaminho_Base_Dados=%2\r\n")
                              .arg(modelo::kAno)
                              .arg(pastaBase);
    return paraWin1252(texto);
}

// The scale is checked here too because this function is also called directly, not only through
// criarInstalacao.
void escreverDados(fb::Conexao& conexao, int escala, Progresso progresso) {
    if (escala < 1)
        throw std::invalid_argument("A escala da demonstração deve ser 1 ou mais");
    avisar(progresso, QStringLiteral("Montando os dados (escala %1)").arg(escala));
    modelo::Demonstracao d;
    // Set before montarContas, which multiplies the opening balances by it.
    d.escala = escala;
    modelo::montarCadastros(d);
    modelo::montarContas(d);
    modelo::montarLeis(d);
    modelo::montarOrcamento(d);
    modelo::montarPlanejamento(d);
    modelo::montarMovimento(d);
    modelo::montarDiario(d);
    modelo::montarPlano(d);
    // All rows reach the connection only through the Fixture, via modelo::gravar.
    Fixture f(conexao);
    modelo::gravar(f, d, progresso);
}

void escreverVinculosTce(const QString& pastaTabdef) {
    modelo::Demonstracao d;
    // Only the registers are needed, since the files carry just the TCE groups, subgroups and
    // breakdowns.
    modelo::montarCadastros(d);
    // os arquivos do tribunal trazem só as linhas definidas por ele
    PacoteDados grupos;
    // Each field is name, type and width. The widths bound the values written in each row.
    grupos.campos = {{"GRUPO", "string", 4},
                     {"DESCRICAO", "string", 255},
                     {"TCE", "string", 1},
                     {"DESDOBRA", "string", 1}};
    for (const GrupoTce& g : d.gruposTce)
        if (g.tce == QStringLiteral("S"))
            grupos.linhas.append({g.grupo, g.descricao, g.tce, g.desdobra});
    // The folder is joined by plain concatenation, so it must end with a separator.
    grupos.salvar(pastaTabdef + QStringLiteral("TCEAL_GRUPO.XML"));

    PacoteDados subgrupos;
    subgrupos.campos = {{"GRUPO", "string", 4},
                        {"SUBGRUPO", "string", 2},
                        {"DESCRICAO", "string", 255},
                        {"TCE", "string", 1},
                        {"DESDOBRA", "string", 1}};
    for (const SubgrupoTce& s : d.subgruposTce)
        if (s.tce == QStringLiteral("S"))
            subgrupos.linhas.append({s.grupo, s.subgrupo, s.descricao, s.tce, s.desdobra});
    subgrupos.salvar(pastaTabdef + QStringLiteral("TCEAL_SUBGRUPO.XML"));

    PacoteDados desdobros;
    desdobros.campos = {{"GRUPO", "string", 4},
                        {"SUBGRUPO", "string", 2},
                        {"DESDOBRO", "string", 3},
                        {"DESCRICAO", "string", 150},
                        {"TCE", "string", 1}};
    for (const VinculoTce& v : d.vinculosTce)
        if (v.tce == QStringLiteral("S"))
            desdobros.linhas.append({v.grupo, v.subgrupo, v.desdobro, v.descricao, v.tce});
    desdobros.salvar(pastaTabdef + QStringLiteral("TCEAL_DESDOBRO.XML"));
}

void escreverMetasLdo(const QString& pastaDados) {
    PacoteDados metas;
    // VCRRA is typed r8, but the rows give it as text with a comma as the decimal mark, for
    // example "-150000,5".
    metas.campos = {{"COD", "string", 2}, {"DESCRICAO", "string", 100}, {"VCRRA", "r8"}};
    metas.linhas = {
        {"1", "METAS DE RECEITAS ANUAIS", "22760000"},
        {"2", "RECEITAS PRIMÁRIAS", "22480000"},
        {"3", "METAS DE DESPESAS ANUAIS", "22760000"},
        {"4", "DESPESAS PRIMÁRIAS", "22250000"},
        {"5", "RESULTADO PRIMÁRIO", "230000"},
        {"6", "RESULTADO NOMINAL", "-150000,5"},
        {"7", "DÍVIDA PÚBLICA CONSOLIDADA", "3600000"},
        {"8", "DÍVIDA CONSOLIDADA LÍQUIDA", "1250000,75"},
    };
    metas.salvar(pastaDados + QStringLiteral("LDOMETAS.XML"));
}

void criarInstalacao(const QString& pastaDestino, int escala, Progresso progresso) {
    if (escala < 1)
        throw std::invalid_argument("A escala da demonstração deve ser 1 ou mais");
    // The trailing slash lets every later path be built by concatenation.
    QString raiz = QDir(pasta(pastaDestino)).absolutePath();
    if (!raiz.endsWith(u'/'))
        raiz += u'/';
    // instalação local: a base de dados fica em QOVA_8/DADOS dentro da pasta
    gravarArquivo(raiz + QStringLiteral("Qova.ini"),
                  qovaIni(raiz + QStringLiteral("QOVA_8/DADOS/")));
    // Reading back the file just written means the folders come from the same configuration logic
    // the installation itself uses.
    const ConfiguracaoQova cfg = LeConfiguracaoQova(raiz);
    // The "B" folder is created before the database is created.
    pasta(BuscaCaminho(QStringLiteral("B"), cfg));
    const QString dados = pasta(BuscaCaminho(QStringLiteral("D"), cfg));
    const QString tabdef = pasta(BuscaCaminho(QStringLiteral("TD"), cfg));
    const QString banco = CaminhoBanco(cfg);

    avisar(progresso, QStringLiteral("Criando o banco %1").arg(banco));
    fb::Conexao conexao;
    // The database is created empty, then filled, then closed before the other files are written.
    Fixture::criarBanco(conexao, banco);
    escreverDados(conexao, escala, progresso);
    conexao.fechar();

    avisar(progresso, QStringLiteral("Gravando os vínculos do TCE em %1").arg(tabdef));
    escreverVinculosTce(tabdef);
    avisar(progresso, QStringLiteral("Gravando as metas da LDO em %1").arg(dados));
    escreverMetasLdo(dados);
}

} // namespace tceal::demo
