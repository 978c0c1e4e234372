#include "core/Configuracao.h"
#include "core/Erros.h"
#include "core/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace tceal;

namespace {

ConfiguracaoQova ini(const QString& linhas) {
    return ConfiguracaoQova::deConteudo(paraWin1252(QStringLiteral("[QOVA]\r\n") + linhas));
}

void gravar(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct Caso {
    const char* codigo;
    const char* esperado;
};

// Uma instalação (conteúdo da seção) e os caminhos que cada código dá nela.
void casos(const char* nome, const char* secao, const char* sep, std::initializer_list<Caso> l) {
    for (const Caso& c : l)
        QTest::addRow("%s [%s] %s", nome, sep, c.codigo)
            << QString::fromUtf8(secao) << QString::fromUtf8(c.codigo) << QString::fromUtf8(sep)
            << QString::fromUtf8(c.esperado);
}

const char* kLocalWin = R"(Ano=2012
Caminho_Base_Dados=C:\QOVA_8\DADOS\)";
const char* kLocalPosix = R"(Ano=2012
Caminho_Base_Dados=/c/QOVA_8/DADOS/)";
const char* kServidorLinuxWin = R"(Ano=2012
Servidor=srv
SO_Servidor=LINUX
Caminho_Base_Dados=/opt/qova_8/dados/
Diretorio_Servidor=Q:\qova_8\dados\)";
const char* kServidorLinuxPosix = R"(Ano=2012
Servidor=srv
SO_Servidor=LINUX
Caminho_Base_Dados=/opt/qova_8/dados/
Diretorio_Servidor=/mnt/q/qova_8/dados/)";
const char* kServidorWindows = R"(Ano=2012
Servidor=srv
Caminho_Base_Dados=D:\QOVA_8\DADOS\
Diretorio_Servidor=Q:\qova_8\dados\)";

} // namespace

class TstConfiguracao : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        qunsetenv("TCEAL_INSTALACAO");
    }
    void cleanup() {
        DefinePastaPrograma({});
        qunsetenv("TCEAL_INSTALACAO");
    }

    void raiz_data() {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("raiz");
        QTest::newRow("minúsculas") << R"(c:\qova_8\dados\)"
                                    << R"(c:\QOVA_8)";
        QTest::newRow("maiúsculas") << R"(C:\QOVA_8\DADOS\)"
                                    << R"(C:\QOVA_8)";
        QTest::newRow("mista, posix") << "/opt/QoVa_8/dados/"
                                      << "/opt/QOVA_8";
        QTest::newRow("primeira ocorrência") << "/a/qova_8/b/QOVA_8/"
                                             << "/a/QOVA_8";
        QTest::newRow("sem a marca") << R"(D:\DADOS\)"
                                     << R"(D:\DADOS\)";
        QTest::newRow("QOVA_7 não serve") << R"(C:\QOVA_7\)"
                                          << R"(C:\QOVA_7\)";
        QTest::newRow("marca no fim") << "xqova_8"
                                      << "xQOVA_8";
        QTest::newRow("vazio") << ""
                               << "";
    }
    void raiz() {
        QFETCH(QString, caminho);
        QFETCH(QString, raiz);
        QCOMPARE(RaizSuite(caminho), raiz);
    }

    void caminhos_data() {
        QTest::addColumn<QString>("secao");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("esperado");

        casos("local", kLocalWin, "\\",
              {{"B", R"(C:\QOVA_8\DADOS\ARQ2012\)"},
               {"D", R"(C:\QOVA_8\DADOS\ARQ2012\)"},
               {"BK", R"(C:\QOVA_8\DADOS\ARQ2012\)"},
               {"DA", R"(C:\QOVA_8\DADOS\ARQ2011\)"},
               {"DA3", R"(C:\QOVA_8\DADOS\ARQ2009\)"},
               {"BA", R"(C:\QOVA_8\DADOS\ARQ2011\)"},
               {"BA2", R"(C:\QOVA_8\DADOS\ARQ2010\)"},
               {"B2A", R"(C:\QOVA_8\DADOS\ARQ2010\)"},
               {"B3A", R"(C:\QOVA_8\DADOS\ARQ2009\)"},
               {"B4A", R"(C:\QOVA_8\DADOS\ARQ2008\)"},
               {"b4ax", R"(C:\QOVA_8\DADOS\ARQ2008\)"},
               {"AP", R"(C:\QOVA_8\DADOS\)"},
               {"EXE", R"(C:\QOVA_8\)"},
               {"TD", R"(C:\QOVA_8\TABDEF\)"},
               {"td", R"(C:\QOVA_8\TABDEF\)"},
               {"TB", R"(C:\QOVA_8\TABDEF\)"},
               {"BKT", R"(C:\QOVA_8\TABDEF\)"},
               {"XYZ", R"(C:\QOVA_8\TABDEF\)"},
               {"B5A", R"(C:\QOVA_8\TABDEF\)"},
               {"", R"(C:\QOVA_8\TABDEF\)"}});
        casos("local", kLocalPosix, "/",
              {{"B", "/c/QOVA_8/DADOS/ARQ2012/"},
               {"D", "/c/QOVA_8/DADOS/ARQ2012/"},
               {"BK", "/c/QOVA_8/DADOS/ARQ2012/"},
               {"DA", "/c/QOVA_8/DADOS/ARQ2011/"},
               {"DA3", "/c/QOVA_8/DADOS/ARQ2009/"},
               {"ba2", "/c/QOVA_8/DADOS/ARQ2010/"},
               {"B2A", "/c/QOVA_8/DADOS/ARQ2010/"},
               {"B3A", "/c/QOVA_8/DADOS/ARQ2009/"},
               {"B4A", "/c/QOVA_8/DADOS/ARQ2008/"},
               {"AP", "/c/QOVA_8/DADOS/"},
               {"EXE", "/c/QOVA_8/"},
               {"TD", "/c/QOVA_8/TABDEF/"},
               {"td", "/c/QOVA_8/TABDEF/"},
               {"BKT", "/c/QOVA_8/TABDEF/"},
               {"XYZ", "/c/QOVA_8/TABDEF/"}});
        casos("local sem QOVA_8", R"(Ano=2012
Caminho_Base_Dados=D:\DADOS\)",
              "\\", {{"TD", R"(D:\DADOS\TABDEF\)"}, {"EXE", R"(D:\DADOS\)"}});
        casos("local sem barra final", R"(Ano=2012
Caminho_Base_Dados=D:\DADOS)",
              "\\", {{"TD", R"(D:\DADOS\TABDEF\)"}, {"EXE", R"(D:\DADOS\)"}});
        casos("local sem barra final", "Ano=2012\nCaminho_Base_Dados=/srv/dados", "/",
              {{"TD", "/srv/dados/TABDEF/"}, {"EXE", "/srv/dados/"}});
        // O ano só como texto: estes códigos não o convertem.
        casos("ano não numérico", R"(Ano=20X2
Caminho_Base_Dados=C:\QOVA_8\DADOS\)",
              "\\",
              {{"B", R"(C:\QOVA_8\DADOS\ARQ20X2\)"},
               {"D", R"(C:\QOVA_8\DADOS\ARQ20X2\)"},
               {"TD", R"(C:\QOVA_8\TABDEF\)"}});
        casos("sem arquivo", "", "\\", {{"B", R"(ARQ\)"}, {"AP", ""}, {"TD", R"(\TABDEF\)"}});
        casos("sem arquivo", "", "/", {{"B", "ARQ/"}, {"TD", "/TABDEF/"}});

        casos("servidor linux", kServidorLinuxWin, "\\",
              {{"D", R"(Q:\qova_8\dados\ARQ2012\)"},
               {"B", "srv:/opt/qova_8/dados/ARQ2012/"},
               {"DA", R"(Q:\qova_8\dados\ARQ2011\)"},
               {"DA3", R"(Q:\qova_8\dados\ARQ2009\)"},
               {"BA", "srv:/opt/qova_8/dados/ARQ2011/"},
               {"BA2", "srv:/opt/qova_8/dados/ARQ2010/"},
               {"B2A", "srv:/opt/qova_8/dados/ARQ2010/"},
               {"B3A", "srv:/opt/qova_8/dados/ARQ2009/"},
               {"B4A", "srv:/opt/qova_8/dados/ARQ2008/"},
               {"TD", R"(Q:\QOVA_8\TABDEF\)"},
               {"td", R"(Q:\QOVA_8\TABDEF\)"},
               {"TB", "srv:/opt/QOVA_8/TABDEF/"},
               {"BK", "/opt/qova_8/dados/ARQ2012/"},
               {"BKT", "/opt/qova_8/dados/ARQ2012/TEMP/"},
               {"AP", R"(Q:\qova_8\dados\)"},
               {"EXE", R"(Q:\QOVA_8\)"},
               {"XYZ", ""},
               {"B5A", ""},
               {"", ""}});
        casos("servidor linux", kServidorLinuxPosix, "/",
              {{"D", "/mnt/q/qova_8/dados/ARQ2012/"},
               {"B", "srv:/opt/qova_8/dados/ARQ2012/"},
               {"DA", "/mnt/q/qova_8/dados/ARQ2011/"},
               {"BA2", "srv:/opt/qova_8/dados/ARQ2010/"},
               {"B3A", "srv:/opt/qova_8/dados/ARQ2009/"},
               {"TD", "/mnt/q/QOVA_8/TABDEF/"},
               {"TB", "srv:/opt/QOVA_8/TABDEF/"},
               {"BKT", "/opt/qova_8/dados/ARQ2012/TEMP/"},
               {"AP", "/mnt/q/qova_8/dados/"},
               {"EXE", "/mnt/q/QOVA_8/"},
               {"xyz", ""}});
        casos("servidor windows", kServidorWindows, "\\",
              {{"B", R"(srv:D:\QOVA_8\DADOS\ARQ2012\)"},
               {"BA", R"(srv:D:\QOVA_8\DADOS\ARQ2011\)"},
               {"TB", R"(srv:D:\QOVA_8\TABDEF\)"},
               {"BK", R"(D:\QOVA_8\DADOS\ARQ2012\)"},
               {"BKT", R"(D:\QOVA_8\DADOS\ARQ2012\TEMP\)"}});
        // Só o texto exato "LINUX" escolhe "/".
        casos("servidor linux minúsculo", R"(Ano=2012
Servidor=srv
SO_Servidor=linux
Caminho_Base_Dados=/opt/qova_8/dados/
Diretorio_Servidor=Q:\qova_8\dados\)",
              "\\",
              {{"B", R"(srv:/opt/qova_8/dados/ARQ2012\)"},
               {"BKT", R"(/opt/qova_8/dados/ARQ2012\TEMP\)"}});
        casos("servidor com TABDEF próprio", R"(Ano=2012
Servidor=srv
ServidorTABDEF=tab
Caminho_Base_Dados=D:\QOVA_8\DADOS\
Caminho_Base_Dados_TABDEF=E:\DEFS\)",
              "\\", {{"TB", R"(tab:E:\DEFS\TABDEF\)"}, {"B", R"(srv:D:\QOVA_8\DADOS\ARQ2012\)"}});
        // O "\" final só é testado como "\", mesmo com servidor Linux.
        casos("servidor linux com TABDEF próprio", R"(Ano=2012
Servidor=srv
SO_Servidor=LINUX
Caminho_Base_Dados_TABDEF=/defs/)",
              "/", {{"TB", "srv:/defs//TABDEF/"}});
        casos("servidor sem W", "Ano=2012\nServidor=srv\nCaminho_Base_Dados=/d/", "/",
              {{"D", "ARQ2012/"}, {"TD", "/TABDEF/"}, {"EXE", "/"}});
    }
    void caminhos() {
        QFETCH(QString, secao);
        QFETCH(QString, codigo);
        QFETCH(QString, separador);
        QFETCH(QString, esperado);
        QCOMPARE(BuscaCaminho(codigo, ini(secao), separador[0]), esperado);
    }

    void conversao_data() {
        QTest::addColumn<QString>("secao");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("erro");
        QTest::newRow("sufixo local") << kLocalWin << "DAX"
                                      << "'X' is not a valid integer value";
        QTest::newRow("sufixo servidor") << kServidorLinuxWin << "DAX"
                                         << "'X' is not a valid "
                                            "integer value";
        QTest::newRow("sufixo em minúsculas") << kLocalWin << "bax"
                                              << "'X' is not a valid "
                                                 "integer value";
        QTest::newRow("BAD") << kServidorWindows << "BAD"
                             << "'D' is not a valid integer value";
        QTest::newRow("sufixo com espaço") << kLocalWin << "DA 2"
                                           << "' 2' is not a valid "
                                              "integer value";
        QTest::newRow("sufixo grande") << kLocalWin << "DA99999999999"
                                       << "'99999999999' is not "
                                          "a valid integer value";
        QTest::newRow("ano com letra") << "Ano=20X2"
                                       << "DA"
                                       << "'20X2' is not a valid integer "
                                          "value";
        QTest::newRow("ano vazio") << "Servidor=srv"
                                   << "B3A"
                                   << "'' is not a valid integer value";
        QTest::newRow("ano hexadecimal") << "Ano=$7DC"
                                         << "BA"
                                         << "'$7DC' is not a valid integer "
                                            "value";
    }
    void conversao() {
        QFETCH(QString, secao);
        QFETCH(QString, codigo);
        QFETCH(QString, erro);
        try {
            BuscaCaminho(codigo, ini(secao), u'\\');
            QFAIL("esperava ErroConversao");
        } catch (const ErroConversao& e) {
            QCOMPARE(e.texto(), erro);
        }
    }

    void sinais() {
        QCOMPARE(BuscaCaminho("DA-1", ini(kLocalPosix), u'/'), "/c/QOVA_8/DADOS/ARQ2013/");
        QCOMPARE(BuscaCaminho("DA+2", ini(kLocalPosix), u'/'), "/c/QOVA_8/DADOS/ARQ2010/");
        QCOMPARE(BuscaCaminho("DA0", ini(kLocalPosix), u'/'), "/c/QOVA_8/DADOS/ARQ2012/");
    }

    void criadas_data() {
        QTest::addColumn<bool>("servidor");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("resultado"); // %1 = pasta base na forma do separador
        QTest::addColumn<QString>("criada");    // relativa à base, com "/"
        for (const char* s : {"/", "\\"}) {
            const QString sep = QString::fromLatin1(s);
            auto r = [&](const char* t) { return QString::fromLatin1(t).replace(u'|', sep); };
            QTest::addRow("local BKAD [%s]", s)
                << false << "BKAD" << sep << r("%1ARQ2012|BCK|") << "ARQ2012/BCK";
            QTest::addRow("local bkab [%s]", s)
                << false << "bkab" << sep << r("%1ARQ2012|BCK|") << "ARQ2012/BCK";
            QTest::addRow("local TPB [%s]", s)
                << false << "TPB" << sep << r("%1ARQ2012|TEMP|") << "ARQ2012/TEMP";
            QTest::addRow("local TPD [%s]", s)
                << false << "TPD" << sep << r("%1ARQ2012|TEMP|") << "ARQ2012/TEMP";
            QTest::addRow("local DE [%s]", s)
                << false << "DE" << sep << r("%1ARQ2012|EXPORTA|") << "ARQ2012/EXPORTA";
            QTest::addRow("local DI [%s]", s)
                << false << "DI" << sep << r("%1ARQ2012|IMPORTA|") << "ARQ2012/IMPORTA";
            QTest::addRow("local RTM [%s]", s) << false << "RTM" << sep << r("%1RTM|") << "RTM";
            QTest::addRow("servidor BKAD [%s]", s)
                << true << "BKAD" << sep << r("%1ARQ2012|BCK|") << "ARQ2012/BCK";
            QTest::addRow("servidor BKAB [%s]", s)
                << true << "BKAB" << sep << "/srv/dados/ARQ2012/BCK/"
                << "ARQ2012/BCK";
            QTest::addRow("servidor TPD [%s]", s)
                << true << "TPD" << sep << r("%1ARQ2012|TEMP|") << "ARQ2012/TEMP";
            QTest::addRow("servidor TPB [%s]", s)
                << true << "TPB" << sep << "/srv/dados/ARQ2012/TEMP/"
                << "ARQ2012/TEMP";
            QTest::addRow("servidor DE [%s]", s)
                << true << "DE" << sep << r("%1ARQ2012|EXPORTA|") << "ARQ2012/EXPORTA";
            QTest::addRow("servidor DI [%s]", s)
                << true << "DI" << sep << r("%1ARQ2012|IMPORTA|") << "ARQ2012/IMPORTA";
            QTest::addRow("servidor RTM [%s]", s) << true << "RTM" << sep << r("%1RTM|") << "RTM";
        }
    }
    void criadas() {
        QFETCH(bool, servidor);
        QFETCH(QString, codigo);
        QFETCH(QString, separador);
        QFETCH(QString, resultado);
        QFETCH(QString, criada);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QVERIFY(QDir(tmp.path()).mkdir("ARQ2012"));
        const QString base = tmp.path() + separador;
        ConfiguracaoQova cfg = ini("Ano=2012\nSO_Servidor=LINUX\n");
        if (servidor) {
            cfg.Servidor = "srv";
            cfg.Caminho_Base_Dados = "/srv/dados/";
            cfg.Diretorio_Servidor = base;
        } else {
            cfg.Caminho_Base_Dados = base;
        }
        const QString pasta = tmp.path() + "/" + criada;
        QVERIFY(!QFileInfo(pasta).exists());
        QCOMPARE(BuscaCaminho(codigo, cfg, separador[0]), resultado.arg(base));
        QVERIFY(QFileInfo(pasta).isDir());
        // Já existente: nada a criar, mesmo resultado.
        QCOMPARE(BuscaCaminho(codigo, cfg, separador[0]), resultado.arg(base));
    }

    void falhaAoCriar_data() {
        QTest::addColumn<bool>("servidor");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("pasta"); // %1 = base inexistente
        QTest::newRow("local BKAD") << false << "BKAD"
                                    << "/"
                                    << "%1ARQ2012/BCK/";
        QTest::newRow("local TPB windows") << false << "TPB"
                                           << "\\"
                                           << "%1ARQ2012\\TEMP\\";
        QTest::newRow("servidor BKAB") << true << "BKAB"
                                       << "/"
                                       << "%1ARQ2012/BCK/";
        QTest::newRow("servidor DE windows") << true << "DE"
                                             << "\\"
                                             << "%1ARQ2012\\EXPORTA\\";
        QTest::newRow("servidor RTM") << true << "RTM"
                                      << "/"
                                      << "%1RTM/";
    }
    void falhaAoCriar() {
        QFETCH(bool, servidor);
        QFETCH(QString, codigo);
        QFETCH(QString, separador);
        QFETCH(QString, pasta);
        // O pai não existe: só um nível é criado.
        const QString base = dir_.path() + "/nao-existe" + separador;
        ConfiguracaoQova cfg = ini("Ano=2012");
        cfg.Servidor = servidor ? "srv" : "";
        (servidor ? cfg.Diretorio_Servidor : cfg.Caminho_Base_Dados) = base;
        try {
            BuscaCaminho(codigo, cfg, separador[0]);
            QFAIL("esperava Erro");
        } catch (const Erro& e) {
            QCOMPARE(e.texto(),
                     QString::fromUtf8("Não é possível criar o diretório: ") + pasta.arg(base));
        }
        QVERIFY(!QFileInfo::exists(dir_.path() + "/nao-existe"));
    }

    void leIni_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QStringList>("valores"); // na ordem dos campos
        const QStringList padroes{"", "", "", "WINDOWS", "", "", "", ""};
        QTest::newRow("vazio") << QByteArray() << padroes;
        QTest::newRow("sem a seção") << QByteArray("[OUTRA]\r\nAno=2012\r\n") << padroes;
        QTest::newRow("completo CR LF")
            << QByteArray("; instalação\r\n[QOVA]\r\nAno=2012\r\nServidor=srv\r\n"
                          "ServidorTABDEF=tab\r\nSO_Servidor=LINUX\r\n"
                          "Caminho_Base_Dados=/opt/qova_8/dados/\r\n"
                          "Diretorio_Servidor=Q:\\qova_8\\dados\\\r\n"
                          "Caminho_Base_Dados_TABDEF=/defs/\r\nDLL=fbclient.dll\r\n")
            << QStringList{"2012",
                           "srv",
                           "tab",
                           "LINUX",
                           "/opt/qova_8/dados/",
                           R"(Q:\qova_8\dados\)",
                           "/defs/",
                           "fbclient.dll"};
        QTest::newRow("padrões de TABDEF")
            << QByteArray("[QOVA]\nServidor=srv\nCaminho_Base_Dados=c:\\qova_8\\dados\\\n")
            << QStringList{"", "srv",          "srv", "WINDOWS", R"(c:\qova_8\dados\)",
                           "", R"(c:\QOVA_8)", ""};
        QTest::newRow("TABDEF presente e vazio")
            << QByteArray("[QOVA]\nServidor=srv\nServidorTABDEF=\nCaminho_Base_Dados=/d/\n"
                          "Caminho_Base_Dados_TABDEF=\n")
            << QStringList{"", "srv", "", "WINDOWS", "/d/", "", "", ""};
        QTest::newRow("caixa de seção e chaves")
            << QByteArray("[ qova ]\nANO=2012\nso_servidor=linux\nservidor = x\n")
            << QStringList{"2012", "x", "x", "linux", "", "", "", ""};
        QTest::newRow("comentários e outras seções")
            << QByteArray("[OUTRA]\nAno=1999\n[QOVA]\n;Ano=2000\n  ; Servidor=y\nAno=2012\n"
                          "linha sem igual\n[FIM]\nServidor=z\n")
            << QStringList{"2012", "", "", "WINDOWS", "", "", "", ""};
        QTest::newRow("primeira ocorrência vence")
            << QByteArray("[QOVA]\nAno=2012\nAno=2013\n[QOVA]\nServidor=z\n")
            << QStringList{"2012", "", "", "WINDOWS", "", "", "", ""};
        QTest::newRow("BOM e aparas")
            << QByteArray("\xEF\xBB\xBF[QOVA]\r\n  Ano =  2012 \t\r\nSO_Servidor=\r\n")
            << QStringList{"2012", "", "", "", "", "", "", ""};
        QTest::newRow("barras, vírgulas e aspas internas")
            << QByteArray("[QOVA]\nCaminho_Base_Dados=C:\\QOVA_8\\DADOS\\\n"
                          "DLL=a,b;\"c\" d\\\n")
            << QStringList{"",
                           "",
                           "",
                           "WINDOWS",
                           R"(C:\QOVA_8\DADOS\)",
                           "",
                           R"(C:\QOVA_8)",
                           R"(a,b;"c" d\)"};
        QTest::newRow("aspas em volta")
            << QByteArray("[QOVA]\nDLL=\" fb client.dll \"\nServidor='srv'\nAno=\"\n")
            << QStringList{"\"", "srv", "srv", "WINDOWS", "", "", "", " fb client.dll "};
        QTest::newRow("Windows-1252")
            << QByteArray("[QOVA]\nDiretorio_Servidor=\\\\S\xC3O\\dados\\\n")
            << QStringList{"", "", "", "WINDOWS", "", QString::fromUtf8("\\\\SÃO\\dados\\"),
                           "", ""};
    }
    void leIni() {
        QFETCH(QByteArray, conteudo);
        QFETCH(QStringList, valores);
        const ConfiguracaoQova c = ConfiguracaoQova::deConteudo(conteudo);
        const QStringList lidos{c.Ano,
                                c.Servidor,
                                c.ServidorTABDEF,
                                c.SO_Servidor,
                                c.Caminho_Base_Dados,
                                c.Diretorio_Servidor,
                                c.Caminho_Base_Dados_TABDEF,
                                c.DLL};
        QCOMPARE(lidos, valores);
    }

    void biblioteca_data() {
        QTest::addColumn<QString>("secao");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("sem a chave") << "Ano=2012"
                                     << "libfbclient.so.2";
        QTest::newRow("vazia") << "DLL="
                               << "libfbclient.so.2";
        QTest::newRow("só espaços") << "DLL=    "
                                    << "libfbclient.so.2";
        QTest::newRow("espaços entre aspas") << "DLL=\"   \""
                                             << "libfbclient.so.2";
        QTest::newRow("nome") << "DLL=fbclient.dll"
                              << "fbclient.dll";
        QTest::newRow("espaços sem aspas") << "DLL=  gds32.dll  "
                                           << "gds32.dll";
        QTest::newRow("espaços entre aspas mantidos") << "DLL=\" fbclient.dll \""
                                                      << " fbclient.dll ";
    }
    void biblioteca() {
        QFETCH(QString, secao);
        QFETCH(QString, esperada);
        QCOMPARE(BibliotecaCliente(ini(secao), "libfbclient.so.2"), esperada);
    }

    void banco_data() {
        QTest::addColumn<QString>("secao");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("banco");
        QTest::newRow("local windows") << kLocalWin << "\\"
                                       << R"(C:\QOVA_8\DADOS\ARQ2012\QOVA2012.FDB)";
        QTest::newRow("local posix") << kLocalPosix << "/"
                                     << "/c/QOVA_8/DADOS/ARQ2012/QOVA2012.FDB";
        QTest::newRow("servidor windows") << kServidorWindows << "\\"
                                          << R"(srv:D:\QOVA_8\DADOS\ARQ2012\QOVA2012.FDB)";
        QTest::newRow("servidor linux") << kServidorLinuxWin << "\\"
                                        << "srv:/opt/qova_8/dados/ARQ2012/QOVA2012.FDB";
    }
    void banco() {
        QFETCH(QString, secao);
        QFETCH(QString, separador);
        QFETCH(QString, banco);
        QCOMPARE(CaminhoBanco(ini(secao), separador[0]), banco);
    }

    void arquivo_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("achado");
        QTest::newRow("Qova.ini") << "Qova.ini" << true;
        QTest::newRow("QOVA.INI") << "QOVA.INI" << true;
        QTest::newRow("qova.ini") << "qova.ini" << true;
        QTest::newRow("QoVa.InI") << "QoVa.InI" << true;
        QTest::newRow("outro nome") << "Qova.ini.bak" << false;
        QTest::newRow("sem extensão") << "Qova" << false;
    }
    void arquivo() {
        QFETCH(QString, nome);
        QFETCH(bool, achado);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        gravar(tmp.filePath(nome), "[QOVA]\r\nAno=2012\r\nCaminho_Base_Dados=/base/\r\n"
                                   "DLL=\" x.so \"\r\n");
        DefinePastaPrograma(tmp.path());
        QCOMPARE(ArquivoQovaIni(tmp.path()).isEmpty(), !achado);
        QCOMPARE(LeConfiguracaoQova().Ano, achado ? "2012" : "");
        QCOMPARE(BuscaCaminho("B"), achado ? "/base/ARQ2012/" : "ARQ/");
        QCOMPARE(BuscaCaminho("td"), achado ? "/base/TABDEF/" : "/TABDEF/");
        QCOMPARE(CaminhoBanco(), achado ? "/base/ARQ2012/QOVA2012.FDB" : "ARQ/QOVA.FDB");
        QCOMPARE(BibliotecaCliente("padrao"), achado ? " x.so " : "padrao");
    }

    void releACadaChamada() {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        DefinePastaPrograma(tmp.path());
        QCOMPARE(BuscaCaminho("B"), "ARQ/");
        gravar(tmp.filePath("QOVA.INI"), "[QOVA]\nAno=2012\nCaminho_Base_Dados=/a/\n");
        QCOMPARE(BuscaCaminho("B"), "/a/ARQ2012/");
        gravar(tmp.filePath("QOVA.INI"), "[QOVA]\nAno=2013\nCaminho_Base_Dados=/a/\n");
        QCOMPARE(BuscaCaminho("B"), "/a/ARQ2013/");
    }

    void pastaPrograma() {
        // Sem aplicação nem variável: a pasta do próprio executável de teste.
        const QString exe = PastaPrograma();
        QVERIFY(exe.endsWith('/'));
        QVERIFY(QFileInfo::exists(exe + "tst_configuracao"));

        qputenv("TCEAL_INSTALACAO", QFile::encodeName(dir_.path()));
        QCOMPARE(PastaPrograma(), dir_.path() + "/");

        QTemporaryDir outra;
        QVERIFY(outra.isValid());
        DefinePastaPrograma(outra.path() + "/");
        QCOMPARE(PastaPrograma(), outra.path() + "/");

        DefinePastaPrograma({});
        QCOMPARE(PastaPrograma(), dir_.path() + "/");
        qunsetenv("TCEAL_INSTALACAO");
        QCOMPARE(PastaPrograma(), exe);
    }
};

QTEST_APPLESS_MAIN(TstConfiguracao)
#include "tst_configuracao.moc"
