// Instalação em servidor: o banco da demonstração servido pelo Firebird em
// localhost (Servidor=localhost, SO_Servidor=LINUX). As remessas saem iguais,
// byte a byte, às da instalação local (os dourados); a consulta do bloqueio abre
// a segunda conexão pelo servidor; servidor fora do ar e credenciais erradas dão
// a mensagem de falha de conexão e a saída 4 da linha de comando.
//
// Os testes que precisam do servidor só rodam com TCEAL_SERVIDOR (o host) no
// ambiente, como faz "make test-servidor"; sem ele, QSKIP.

#include "ClienteFirebird.h"
#include "Demonstracao.h"
#include "MensagensGravadas.h"
#include "core/Configuracao.h"
#include "db/TDM.h"
#include "db/TrataErros.h"
#include "demo/Demo.h"
#include "gerador/Gerador.h"
#include "servidor/ExecucaoCli.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>
#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tceal;
using teste::MensagensGravadas;

namespace {

const QString kFalhaConexao =
    QStringLiteral("[Erro] Erro ao Conectar com a Base de Dados!\nO Módulo será Finalizado!!\n");
const QString kBloqueado = QStringLiteral(
    "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA "
    "Operação será cancelada.\r\rUsuário responsável pelo bloqueio: ");

QString host() {
    return qEnvironmentVariable("TCEAL_SERVIDOR");
}

#define EXIGIR_SERVIDOR()                                                                          \
    do {                                                                                           \
        if (host().isEmpty())                                                                      \
            QSKIP("sem servidor Firebird: make test-servidor define TCEAL_SERVIDOR");              \
    } while (false)

// Qova.ini de uma instalação em servidor Linux: o servidor e esta estação veem a
// base na mesma pasta (mesma máquina).
QByteArray qovaServidor(const QString& servidor, const QString& base) {
    return QStringLiteral("[QOVA]\r\nAno=2012\r\nServidor=%1\r\nSO_Servidor=LINUX\r\n"
                          "Caminho_Base_Dados=%2\r\nDiretorio_Servidor=%2\r\n")
        .arg(servidor, base)
        .toLocal8Bit();
}

// O servidor roda como "firebird": a pasta e o banco passam a ele (como root) ou
// ficam abertos a todos (sem root, o servidor ao menos os alcança).
bool entregarAoServidor(const QString& pasta) {
    const passwd* fb = getpwnam("firebird");
    const bool root = geteuid() == 0 && fb;
    auto entregar = [&](const QString& caminho, bool dir) {
        const QByteArray c = QFile::encodeName(caminho);
        if (root)
            return ::chown(c.constData(), fb->pw_uid, fb->pw_gid) == 0;
        return ::chmod(c.constData(), dir ? 0777 : 0666) == 0;
    };
    bool ok = entregar(pasta, true);
    QDirIterator it(pasta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString c = it.next();
        ok = entregar(c, it.fileInfo().isDir()) && ok;
    }
    return ok;
}

// Uma porta local onde ninguém escuta: a do soquete que acabou de ser fechado.
int portaLivre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    int porta = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        porta = ntohs(a.sin_port);
    ::close(s);
    return porta;
}

QString senhaSysdba() {
    const QString arquivo = qEnvironmentVariable("TCEAL_SERVIDOR_SENHA_SYSDBA");
    for (const QByteArray& linha : teste::lerArquivo(arquivo).split('\n'))
        if (linha.startsWith("ISC_PASSWORD="))
            return QString::fromLocal8Bit(linha.mid(13)).remove(u'"').trimmed();
    return {};
}

} // namespace

class TstServidor : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString inst_; // instalação em servidor (demonstração)
    QString erroBloqueio_;

    QString base() const { return inst_ + QStringLiteral("/QOVA_8/DADOS/"); }

    void escreverQova(const QString& pasta, const QString& servidor) {
        QVERIFY(teste::gravarArquivo(pasta + QStringLiteral("/Qova.ini"),
                                     qovaServidor(servidor, base())));
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY2(QFileInfo(teste::programaCli()).isExecutable(), qPrintable(teste::programaCli()));
        if (host().isEmpty())
            return;
        // o banco é criado pelo motor embutido e depois só o servidor o abre
        inst_ = dir_.filePath(QStringLiteral("demo"));
        demo::criarInstalacao(inst_, 1, [](const QString&) {});
        escreverQova(inst_, host());
        QVERIFY(entregarAoServidor(dir_.path()));
        DefinePastaPrograma(inst_);
        // exceção como a dos gatilhos da suíte, levantada pelo servidor: o texto
        // acentuado chega como o servidor o escreve
        MensagensGravadas m;
        TDM dm(m);
        dm.conectar();
        dm.Conexao.executar(QStringLiteral(
            "CREATE EXCEPTION BLOQUEIO 'Operação não permitida, banco de dados bloqueado!'"));
        try {
            dm.Conexao.executar(QStringLiteral("EXECUTE BLOCK AS BEGIN EXCEPTION BLOQUEIO; END"));
        } catch (const fb::Erro& e) {
            erroBloqueio_ = e.texto();
        }
        QVERIFY2(erroBloqueio_.contains(
                     QStringLiteral("Operação não permitida, banco de dados bloqueado!")),
                 qPrintable(erroBloqueio_));
    }

    void cleanupTestCase() { DefinePastaPrograma(QString()); }

    // A conexão do programa vai ao servidor por TCP, com o caminho do Qova.ini; a
    // chave DLL com o caminho completo da biblioteca cliente também serve.
    void conexaoPeloServidor_data() {
        QTest::addColumn<bool>("dllPorCaminho");
        QTest::newRow("biblioteca padrão") << false;
        QTest::newRow("DLL com o caminho completo") << true;
    }
    void conexaoPeloServidor() {
        EXIGIR_SERVIDOR();
        QFETCH(bool, dllPorCaminho);
        QCOMPARE(CaminhoBanco(), host() + u':' + base() + QStringLiteral("ARQ2012/QOVA2012.FDB"));
        if (dllPorCaminho) {
            const QString caminho = teste::caminhoDoCliente();
            QVERIFY2(caminho.startsWith(u'/'), qPrintable(caminho));
            QVERIFY(teste::gravarArquivo(inst_ + QStringLiteral("/Qova.ini"),
                                         qovaServidor(host(), base()) +
                                             "DLL=" + QFile::encodeName(caminho) + "\r\n"));
        }
        MensagensGravadas m;
        TDM dm(m);
        dm.conectar();
        escreverQova(inst_, host());
        QVERIFY(m.caixas.isEmpty());
        dm.CdsAux.abrir(
            QStringLiteral("SELECT MON$REMOTE_PROTOCOL AS PROTOCOLO, CURRENT_USER AS USUARIO FROM "
                           "MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        QVERIFY2(dm.CdsAux.campo(u"PROTOCOLO").trimmed().startsWith(QStringLiteral("TCP")),
                 qPrintable(dm.CdsAux.campo(u"PROTOCOLO")));
        QCOMPARE(dm.CdsAux.campo(u"USUARIO").trimmed(), QStringLiteral("XQVQOVA8"));
    }

    void remessas_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("subpasta");
        QTest::newRow("bimestre 03") << "03 - BIMESTRE"
                                     << "BIM032012";
        QTest::newRow("orçamento") << QStringLiteral("00 - ORÇAMENTO") << "ORC_INICIAL";
    }

    // Entidade 1, data fixa: cada arquivo igual ao dourado da instalação local.
    void remessas() {
        EXIGIR_SERVIDOR();
        QFETCH(QString, referencia);
        QFETCH(QString, subpasta);
        teste::MotorDemonstracao m;
        QTemporaryDir saida;
        const Gerador::Resultado r = m.gerarEntidade1(referencia, saida.path());
        QVERIFY(r != Gerador::Resultado::Falha && r != Gerador::Resultado::Recusado);
        teste::conferirDourados(saida.path(), subpasta, m.g.lista());
    }

    // A consulta do bloqueio na segunda conexão, aberta pelo servidor enquanto a
    // principal também está aberta nele.
    void bloqueio_data() {
        QTest::addColumn<QString>("bloqbanco");
        QTest::addColumn<bool>("bloqueado");
        QTest::newRow("BLOQBANCO S: quem bloqueou e por quê") << "S" << true;
        QTest::newRow("BLOQBANCO N: o texto do erro como está") << "N" << false;
    }
    void bloqueio() {
        EXIGIR_SERVIDOR();
        QFETCH(QString, bloqbanco);
        QFETCH(bool, bloqueado);
        MensagensGravadas m;
        TDM dm(m);
        dm.conectar();
        dm.Conexao.executar(
            QStringLiteral("UPDATE CADCLI SET BLOQBANCO = ?, BLOQNOME = ?, BLOQMSG = ?"),
            {bloqbanco, QStringLiteral("JOSÉ DA SILVA"),
             QStringLiteral("Fechamento do exercício")});
        MensagensGravadas caixas;
        QVERIFY(TrataErro(erroBloqueio_, caixas, dm));
        dm.Conexao.executar(QStringLiteral("UPDATE CADCLI SET BLOQBANCO = 'N'"));
        QCOMPARE(caixas.caixas.size(), 1);
        QCOMPARE(caixas.caixas[0].legenda, QStringLiteral("Erro"));
        QCOMPARE(caixas.caixas[0].texto,
                 bloqueado ? kBloqueado +
                                 QStringLiteral("JOSÉ DA SILVA\rMensagem do usuário: Fechamento do "
                                                "exercício\r\rErro:") +
                                 erroBloqueio_
                           : erroBloqueio_);
    }

    // Servidor fora do ar (uma porta onde ninguém escuta): a mensagem de falha de
    // conexão, saída 4 e nenhuma pasta de remessa; a consulta do bloqueio cai na
    // mensagem geral. Não precisa do servidor de pé.
    void servidorForaDoAr() {
        const int porta = portaLivre();
        QVERIFY(porta > 0);
        QTemporaryDir inst;
        QTemporaryDir saida;
        const QString servidor = QStringLiteral("localhost/%1").arg(porta);
        QVERIFY(teste::gravarArquivo(inst.filePath(QStringLiteral("Qova.ini")),
                                     qovaServidor(servidor, inst.path() + QStringLiteral("/"))));
        const teste::SaidaCli r = teste::rodarCli(
            {QStringLiteral("gerar"), QStringLiteral("--referencia"), QStringLiteral("03"),
             QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--destino"),
             saida.path(), QStringLiteral("--instalacao"), inst.path()});
        QVERIFY(r.terminou);
        QCOMPARE(r.status, 4);
        QVERIFY2(r.erros.startsWith(kFalhaConexao), qPrintable(r.erros));
        QVERIFY2(r.erros.contains(QStringLiteral("Unable to complete network request to host")),
                 qPrintable(r.erros));
        QCOMPARE(r.saida, QString());
        QCOMPARE(teste::arquivosAbaixo(saida.path()), QStringList());

        DefinePastaPrograma(inst.path());
        MensagensGravadas semModulo;
        TDM dm(semModulo);
        MensagensGravadas m;
        TrataErro(QStringLiteral("Falha catastrófica"), m, dm);
        DefinePastaPrograma(inst_);
        QCOMPARE(m.caixas.size(), 1);
        QCOMPARE(m.caixas[0].texto, QStringLiteral("Ocorreram Problemas...\rFalha catastrófica"));
    }

    // Senha errada na camada de acesso: o texto do servidor, sem tradução.
    void credenciaisErradas_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::newRow("senha errada") << "XQVQOVA8"
                                      << "errada";
        QTest::newRow("usuário inexistente") << "NINGUEM_TCEAL"
                                             << "mebt";
    }
    void credenciaisErradas() {
        EXIGIR_SERVIDOR();
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        fb::Conexao c;
        fb::Conexao::Parametros p;
        p.banco = CaminhoBanco();
        p.usuario = usuario;
        p.senha = senha;
        QString texto;
        try {
            c.abrir(p);
        } catch (const fb::Erro& e) {
            texto = e.texto();
        }
        QVERIFY(!c.aberta());
        QVERIFY2(texto.contains(QStringLiteral("Your user name and password are not defined")),
                 qPrintable(texto));
    }

    // O módulo com uma senha que o servidor não aceita (o administrador trocou a do
    // usuário XQVQOVA8): a linha de comando dá a falha de conexão e sai com 4. A
    // senha volta a "mebt" ao fim, falhe ou não o teste.
    void credenciaisErradasNaLinhaDeComando() {
        EXIGIR_SERVIDOR();
        const QString sysdba = senhaSysdba();
        if (sysdba.isEmpty())
            QSKIP("sem a senha do SYSDBA (TCEAL_SERVIDOR_SENHA_SYSDBA)");
        fb::Conexao adm;
        fb::Conexao::Parametros p;
        p.banco = CaminhoBanco();
        p.usuario = QStringLiteral("SYSDBA");
        p.senha = sysdba;
        p.papel.clear();
        adm.abrir(p);
        struct Restaura {
            fb::Conexao& c;
            ~Restaura() { c.executar(QStringLiteral("ALTER USER XQVQOVA8 PASSWORD 'mebt'")); }
        } restaura{adm};
        adm.executar(QStringLiteral("ALTER USER XQVQOVA8 PASSWORD 'outra'"));

        QTemporaryDir saida;
        const teste::SaidaCli r = teste::rodarCli(
            {QStringLiteral("gerar"), QStringLiteral("--referencia"), QStringLiteral("00"),
             QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--destino"),
             saida.path(), QStringLiteral("--instalacao"), inst_});
        QVERIFY(r.terminou);
        QCOMPARE(r.status, 4);
        QVERIFY2(r.erros.startsWith(kFalhaConexao), qPrintable(r.erros));
        QVERIFY2(r.erros.contains(QStringLiteral("Your user name and password are not defined")),
                 qPrintable(r.erros));
        QCOMPARE(teste::arquivosAbaixo(saida.path()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstServidor)
#include "tst_servidor.moc"
