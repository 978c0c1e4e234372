/*
 * Reads the QOVA section of Qova.ini, decoded as Windows-1252, into a ConfiguracaoQova. It follows
 * the Windows profile rules: the first QOVA section wins, as does the first occurrence of each
 * key, names are case-insensitive, values are trimmed and unquoted, and missing keys take
 * defaults. BuscaCaminho then turns a short code into a folder path, using one table when Servidor
 * is set and another when it is not; several codes create their last folder along the way. The
 * program folder comes from DefinePastaPrograma, else TCEAL_INSTALACAO, else the executable's
 * folder. The helpers that take no arguments reread the ini from that folder on every call.
 */
#include "core/Configuracao.h"

#include "core/Erros.h"
#include "core/Funcoes.h"
#include "core/NomesArquivo.h"
#include "core/Win1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace tceal {

namespace {

// A function-local static holding the folder given to DefinePastaPrograma; while it is empty,
// PastaPrograma falls back to the environment variable and then the executable.
QString& pastaDefinida() {
    static QString pasta;
    return pasta;
}

// Returns an absolute path with exactly one trailing slash, so callers can append file names
// directly.
QString comBarraFinal(const QString& pasta) {
    QString p = QDir(pasta).absolutePath();
    if (!p.endsWith(u'/'))
        p += u'/';
    return p;
}

QString pastaDoExecutavel() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Sem aplicação (testes, ferramentas): o executável pelo /proc.
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (!exe.isEmpty())
        return QFileInfo(exe).absolutePath();
    // Used only when there is no application and /proc/self/exe cannot be resolved, in which case
    // symLinkTarget returns an empty string.
    return QDir::currentPath();
}

// O Windows apara só espaços e tabulações, não outros brancos Unicode.
bool ehBranco(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r';
}

// Trims only those three characters from both ends, e.g. "\t x \r" gives "x". The '\r' covers CRLF
// lines, which are split on '\n' alone.
QString apara(QStringView t) {
    qsizetype ini = 0;
    qsizetype fim = t.size();
    while (ini < fim && ehBranco(t[ini]))
        ++ini;
    while (fim > ini && ehBranco(t[fim - 1]))
        --fim;
    return t.mid(ini, fim - ini).toString();
}

// Valor como o GetPrivateProfileString entrega: aparado e, se estiver entre aspas
// iguais (simples ou duplas), sem elas e com os brancos de dentro; só assim um
// valor (o DLL, por exemplo) conserva espaços nas pontas.
QString valorIni(QStringView bruto) {
    QString v = apara(bruto);
    // Quotes are stripped only after trimming and only as a matching pair, so the inner spaces of
    // "' a '" survive, while "abc' stays as it is.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

// Inteiro decimal como o StrToInt da suíte aceita, com o mesmo texto de erro.
qint64 inteiro(const QString& texto) {
    // Throws ValorInvalido carrying the text, so a non-numeric Ano or suffix propagates out of
    // BuscaCaminho.
    if (const auto v = LeInteiroSuite(texto))
        return *v;
    throw ValorInvalido(texto, u"integer value");
}

// O ano menos n, n vindo do texto após as duas letras do código (1 quando não há).
QString anoMenos(const QString& ano, const QString& sufixo) {
    // With Ano "50": code "DA2" passes suffix "2" and gives "48", while "DA" alone gives "49".
    const qint64 y = inteiro(ano);
    const qint64 n = sufixo.isEmpty() ? 1 : inteiro(sufixo);
    return QString::number(y - n);
}

// "B2A", "B3A" ou "B4A" nos três primeiros caracteres.
bool ehBnA(const QString& cod) {
    // Only the digits 2 to 4 qualify, and the digit alone is passed to anoMenos: "B3A" subtracts
    // 3.
    return cod.size() >= 3 && cod[0] == u'B' && cod[2] == u'A' && cod[1] >= u'2' && cod[1] <= u'4';
}

// Uma pasta só, com o pai já existente, como o CreateDir da suíte.
void criaPasta(const QString& caminho, QChar separador) {
    // The separator is swapped to '/' only for the disk calls. An existing folder is not an error,
    // and mkdir creates one level, so a missing parent throws Erro with the path in its original
    // separators.
    QString noDisco = caminho;
    if (separador != u'/')
        noDisco.replace(separador, u'/');
    if (QFileInfo(noDisco).isDir())
        return;
    if (!QDir().mkdir(noDisco))
        throw Erro(QStringLiteral("Não é possível criar o diretório: ") + caminho);
}

// Creates the folder and returns the same text, so callers get the path in their requested
// separator.
QString criada(const QString& caminho, QChar separador) {
    criaPasta(caminho, separador);
    return caminho;
}

// Raiz + separador (se ainda não termina nele).
QString raizComSeparador(const QString& caminho, QChar separador) {
    // RaizSuite cuts everything after the first QOVA_8, then one separator is ensured.
    QString r = RaizSuite(caminho);
    if (!r.endsWith(separador))
        r += separador;
    return r;
}

// W is the path as this machine sees it, using separator l. C is the path on the server, prefixed
// "Servidor:", using the separator chosen by SO_Servidor. Folders are created only on the W side,
// even for BKAB and TPB, which return the C path. An unknown code returns an empty string.
QString caminhoServidor(const QString& cod, const ConfiguracaoQova& cfg, QChar l) {
    const QString& S = cfg.Servidor;
    const QString& C = cfg.Caminho_Base_Dados;
    const QString& W = cfg.Diretorio_Servidor;
    const QString& Y = cfg.Ano;
    const QString sep =
        cfg.SO_Servidor == QLatin1String("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
    const QString arqW = W + QLatin1String("ARQ") + Y + l;
    const QString arqC = C + QLatin1String("ARQ") + Y + sep;

    if (cod == QLatin1String("D"))
        return arqW;
    if (cod == QLatin1String("B"))
        return S + u':' + arqC;
    // These prefix tests come after the exact "D" and "B" matches, so they catch only longer
    // codes. "B2A" does not start with "BA" and reaches ehBnA.
    if (cod.startsWith(QLatin1String("DA")))
        return W + QLatin1String("ARQ") + anoMenos(Y, cod.mid(2)) + l;
    if (cod.startsWith(QLatin1String("BA")))
        return S + u':' + C + QLatin1String("ARQ") + anoMenos(Y, cod.mid(2)) + sep;
    if (ehBnA(cod))
        return S + u':' + C + QLatin1String("ARQ") + anoMenos(Y, cod.mid(1, 1)) + sep;

    if (cod == QLatin1String("TD"))
        return raizComSeparador(W, l) + QLatin1String("TABDEF") + l;
    if (cod == QLatin1String("TB")) {
        // O teste é contra "\" mesmo quando o servidor usa "/".
        QString ct = cfg.Caminho_Base_Dados_TABDEF;
        if (!ct.endsWith(u'\\'))
            ct += sep;
        // ServidorTABDEF falls back to Servidor when the ini omits it.
        return cfg.ServidorTABDEF + u':' + ct + QLatin1String("TABDEF") + sep;
    }
    if (cod == QLatin1String("BK"))
        return arqC;
    if (cod == QLatin1String("BKT"))
        return arqC + QLatin1String("TEMP") + sep;
    if (cod == QLatin1String("BKAD"))
        return criada(arqW + QLatin1String("BCK") + l, l);
    if (cod == QLatin1String("BKAB")) {
        criaPasta(arqW + QLatin1String("BCK") + l, l);
        return arqC + QLatin1String("BCK") + sep;
    }
    if (cod == QLatin1String("AP"))
        return W;
    if (cod == QLatin1String("TPD"))
        return criada(arqW + QLatin1String("TEMP") + l, l);
    if (cod == QLatin1String("TPB")) {
        criaPasta(arqW + QLatin1String("TEMP") + l, l);
        return arqC + QLatin1String("TEMP") + sep;
    }
    if (cod == QLatin1String("DE"))
        return criada(arqW + QLatin1String("EXPORTA") + l, l);
    if (cod == QLatin1String("DI"))
        return criada(arqW + QLatin1String("IMPORTA") + l, l);
    if (cod == QLatin1String("RTM"))
        return criada(W + QLatin1String("RTM") + l, l);
    if (cod == QLatin1String("EXE"))
        return raizComSeparador(W, l);
    return {};
}

// Everything here sits under Caminho_Base_Dados with separator l. B, D and BK all give ARQ
// followed by the year, and none of these three creates a folder.
QString caminhoLocal(const QString& cod, const ConfiguracaoQova& cfg, QChar l) {
    const QString& C = cfg.Caminho_Base_Dados;
    const QString& Y = cfg.Ano;
    const QString arq = C + QLatin1String("ARQ") + Y + l;

    if (cod == QLatin1String("B") || cod == QLatin1String("D") || cod == QLatin1String("BK"))
        return arq;
    if (cod.startsWith(QLatin1String("BA")) || cod.startsWith(QLatin1String("DA")))
        return C + QLatin1String("ARQ") + anoMenos(Y, cod.mid(2)) + l;
    if (ehBnA(cod))
        return C + QLatin1String("ARQ") + anoMenos(Y, cod.mid(1, 1)) + l;

    if (cod == QLatin1String("AP"))
        return C;
    if (cod == QLatin1String("BKAD") || cod == QLatin1String("BKAB"))
        return criada(arq + QLatin1String("BCK") + l, l);
    if (cod == QLatin1String("TPB") || cod == QLatin1String("TPD"))
        return criada(arq + QLatin1String("TEMP") + l, l);
    if (cod == QLatin1String("DE"))
        return criada(arq + QLatin1String("EXPORTA") + l, l);
    if (cod == QLatin1String("DI"))
        return criada(arq + QLatin1String("IMPORTA") + l, l);
    if (cod == QLatin1String("RTM"))
        return criada(C + QLatin1String("RTM") + l, l);
    if (cod == QLatin1String("EXE"))
        return raizComSeparador(C, l);
    // Qualquer outro código, "TD" inclusive, é a pasta das definições de tabela.
    return raizComSeparador(C, l) + QLatin1String("TABDEF") + l;
}

} // namespace

ConfiguracaoQova ConfiguracaoQova::deConteudo(QByteArrayView bytes) {
    // Drops a UTF-8 byte order mark but still decodes the rest as Windows-1252.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    const QString texto = deWin1252(bytes);

    // Como no Windows: vale a primeira seção "QOVA" e, nela, a primeira ocorrência
    // de cada chave; seção e chave sem distinção de caixa.
    QHash<QString, QString> chaves;
    bool naSecao = false;
    bool secaoLida = false;
    // Once any header follows the first QOVA section, secaoLida stays true. For example, [QOVA]
    // Ano=1, then [X], then [qova] Ano=2 yields Ano "1".
    for (QStringView linhaBruta : QStringView(texto).split(u'\n')) {
        const QString linha = apara(linhaBruta);
        if (linha.isEmpty() || linha.front() == u';')
            continue;
        if (linha.front() == u'[') {
            // A header with no ']' takes the rest of the line as its name.
            qsizetype fim = linha.indexOf(u']');
            if (fim < 0)
                fim = linha.size();
            const bool ehQova = apara(QStringView(linha).mid(1, fim - 1))
                                    .compare(QLatin1String("QOVA"), Qt::CaseInsensitive) == 0;
            if (naSecao)
                secaoLida = true;
            naSecao = ehQova && !secaoLida;
            continue;
        }
        if (!naSecao)
            continue;
        const qsizetype igual = linha.indexOf(u'=');
        if (igual < 0)
            continue;
        // Keys are stored upper-cased; an empty key is skipped and later duplicates are ignored.
        const QString chave = apara(QStringView(linha).left(igual)).toUpper();
        if (!chave.isEmpty() && !chaves.contains(chave))
            chaves.insert(chave, valorIni(QStringView(linha).mid(igual + 1)));
    }

    // Lookup names are upper-cased too, so the match ignores case.
    auto le = [&](const char* chave, const QString& padrao) {
        return chaves.value(QString::fromLatin1(chave).toUpper(), padrao);
    };
    ConfiguracaoQova c;
    c.Ano = le("Ano", {});
    c.Servidor = le("Servidor", {});
    // These two defaults depend on Servidor and Caminho_Base_Dados, so those fields must be read
    // first.
    c.ServidorTABDEF = le("ServidorTABDEF", c.Servidor);
    c.SO_Servidor = le("SO_Servidor", QStringLiteral("WINDOWS"));
    c.Caminho_Base_Dados = le("Caminho_Base_Dados", {});
    c.Diretorio_Servidor = le("Diretorio_Servidor", {});
    c.Caminho_Base_Dados_TABDEF = le("Caminho_Base_Dados_TABDEF", RaizSuite(c.Caminho_Base_Dados));
    c.DLL = le("DLL", {});
    return c;
}

QString PastaPrograma() {
    if (!pastaDefinida().isEmpty())
        return comBarraFinal(pastaDefinida());
    const QString ambiente = qEnvironmentVariable("TCEAL_INSTALACAO");
    if (!ambiente.isEmpty())
        return comBarraFinal(ambiente);
    return comBarraFinal(pastaDoExecutavel());
}

void DefinePastaPrograma(const QString& pasta) {
    pastaDefinida() = pasta;
}

QString ArquivoQovaIni(const QString& pasta) {
    return LocalizarSemCaixa(pasta, QStringLiteral("Qova.ini"));
}

ConfiguracaoQova LeConfiguracaoQova(const QString& pasta) {
    const QString arquivo = ArquivoQovaIni(pasta);
    QFile f(arquivo);
    // Arquivo ausente ou ilegível: todas as chaves no padrão, como no Windows.
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly))
        return ConfiguracaoQova::deConteudo({});
    return ConfiguracaoQova::deConteudo(f.readAll());
}

ConfiguracaoQova LeConfiguracaoQova() {
    return LeConfiguracaoQova(PastaPrograma());
}

// Searches case-insensitively for the first QOVA_8 and writes the marker back in upper case:
// "C:/x/qova_8/ARQ" gives "C:/x/QOVA_8". With no match, the input is returned as is.
QString RaizSuite(const QString& caminho) {
    const QLatin1String marca("QOVA_8");
    for (qsizetype i = 0; i + marca.size() <= caminho.size(); ++i)
        if (QStringView(caminho).mid(i, marca.size()).compare(marca, Qt::CaseInsensitive) == 0)
            return caminho.left(i) + marca;
    return caminho;
}

QString BuscaCaminho(const QString& codigo, const ConfiguracaoQova& cfg, QChar separador) {
    // The code is upper-cased first, so "bkad" works. A non-empty Servidor selects the server
    // table.
    const QString cod = codigo.toUpper();
    if (!cfg.Servidor.isEmpty())
        return caminhoServidor(cod, cfg, separador);
    return caminhoLocal(cod, cfg, separador);
}

QString BuscaCaminho(const QString& codigo) {
    return BuscaCaminho(codigo, LeConfiguracaoQova());
}

QString CaminhoBanco(const ConfiguracaoQova& cfg, QChar separador) {
    // With Ano "50", this appends "QOVA50.FDB" to the folder for code "B".
    return BuscaCaminho(QStringLiteral("B"), cfg, separador) + QLatin1String("QOVA") + cfg.Ano +
           QLatin1String(".FDB");
}

QString CaminhoBanco() {
    return CaminhoBanco(LeConfiguracaoQova());
}

QString BibliotecaCliente(const ConfiguracaoQova& cfg, const QString& padrao) {
    // DLL is returned untrimmed, keeping any quoted inner spaces; trimming here only decides
    // whether it counts as empty.
    return apara(cfg.DLL).isEmpty() ? padrao : cfg.DLL;
}

QString BibliotecaCliente(const QString& padrao) {
    return BibliotecaCliente(LeConfiguracaoQova(), padrao);
}

} // namespace tceal
