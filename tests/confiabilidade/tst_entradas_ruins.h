#pragma once
// Montagem das entradas ruins do catálogo: uma instalação de demonstração boa,
// feita uma vez, e para cada linha uma pasta própria (instalação, saída) com a
// entrada ruim posta no lugar.

#include "core/Configuracao.h"
#include "db/Firebird.h"
#include "demo/Demo.h"
#include "servidor/ExecucaoCli.h"

#include <QMap>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <sys/mount.h>
#include <unistd.h>

namespace tceal::teste {

inline const QString kFalhaConexao =
    QStringLiteral("[Erro] Erro ao Conectar com a Base de Dados!\nO Módulo será Finalizado!!\n");

// O que cada linha garante depois da execução.
enum Garantia {
    NadaGravado = 1,     // a pasta de saída como estava
    LogIntacto = 2,      // o LOG_TCEAL.XML anterior, byte a byte
    BancoIntacto = 4,    // o arquivo ruim do banco como estava
    PacoteIntacto = 8,   // o LDOMETAS.XML ruim como estava
    DestinoIntacto = 16, // o arquivo no lugar da pasta de saída como estava
    IgualAoBom = 32      // os mesmos arquivos de uma execução boa
};

// Arquivos gerados abaixo da pasta: caminho relativo -> bytes.
inline QMap<QString, QByteArray> arquivosGerados(const QString& pasta) {
    QMap<QString, QByteArray> m;
    for (const QString& a : arquivosAbaixo(pasta))
        if (QFileInfo(pasta + u'/' + a).isFile())
            m.insert(a, lerArquivo(pasta + u'/' + a));
    return m;
}

struct Retrato {
    QStringList destino;
    QByteArray log, banco, metas, destinoArquivo;
};

// Uma linha do catálogo: pastas próprias e o que a montagem pôs nelas.
struct Caso {
    QTemporaryDir dir;
    QString instalacao, destino, banco, metas;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    QStringList montagens;

    Caso() {
        instalacao = dir.filePath(QStringLiteral("inst"));
        destino = dir.filePath(QStringLiteral("saida"));
        QDir().mkpath(instalacao);
        QDir().mkpath(destino);
        // log de uma remessa anterior, que uma falha antes da execução não toca
        gravarArquivo(instalacao + QStringLiteral("/LOG_TCEAL.XML"), "<!-- log anterior -->");
    }
    ~Caso() { desmontar(); }
    bool valido() const { return dir.isValid(); }

    void desmontar() {
        for (const QString& m : montagens)
            ::umount2(QFile::encodeName(m).constData(), MNT_DETACH);
        montagens.clear();
    }
    // tmpfs pequeno na pasta (a de saída, se não dada; só como root); falso quando não dá.
    bool montar(const char* opcoes, unsigned long flags = 0, QString pasta = {}) {
        if (pasta.isEmpty())
            pasta = destino;
        if (geteuid() != 0)
            return false;
        const QByteArray alvo = QFile::encodeName(pasta);
        if (::mount("tceal-teste", alvo.constData(), "tmpfs", flags, opcoes) != 0)
            return false;
        montagens << pasta;
        return true;
    }
    // A pasta montada passa a somente leitura, com o que já tem dentro.
    bool somenteLeitura(const QString& pasta) {
        const QByteArray alvo = QFile::encodeName(pasta);
        return ::mount("tceal-teste", alvo.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) ==
               0;
    }

    Retrato retrato() const {
        return {arquivosAbaixo(destino), lerArquivo(instalacao + QStringLiteral("/LOG_TCEAL.XML")),
                banco.isEmpty() ? QByteArray() : lerArquivo(banco),
                metas.isEmpty() ? QByteArray() : lerArquivo(metas),
                QFileInfo(destino).isFile() ? lerArquivo(destino) : QByteArray()};
    }
};

class CatalogoEntradas {
public:
    struct Bom {
        int status = -1;
        QMap<QString, QByteArray> arquivos;
    };

    // A demonstração e uma remessa boa do orçamento para comparar.
    bool preparar() {
        if (!base_.isValid())
            return false;
        demo_ = base_.filePath(QStringLiteral("demo"));
        demo::criarInstalacao(demo_, 1, [](const QString&) {});
        Caso c;
        gravarArquivo(c.instalacao + QStringLiteral("/Qova.ini"), demo::qovaIni(dadosDemo()));
        const SaidaCli r = rodarCli({QStringLiteral("gerar"), QStringLiteral("--referencia"),
                                     QStringLiteral("00"), QStringLiteral("--entidade"),
                                     QStringLiteral("1"), QStringLiteral("--destino"), c.destino,
                                     QStringLiteral("--instalacao"), c.instalacao});
        bom_ = {r.status, arquivosGerados(c.destino)};
        return r.terminou && r.status >= 0 && r.status <= 2 && !bom_.arquivos.isEmpty();
    }
    const Bom& bom() const { return bom_; }

    QString dadosDemo() const { return demo_ + QStringLiteral("/QOVA_8/DADOS/"); }
    QString bancoDemo() const { return dadosDemo() + QStringLiteral("ARQ2012/QOVA2012.FDB"); }

    // Põe a entrada ruim `preparo` no caso. Devolve o motivo de pular, ou vazio.
    QString montar(const QString& preparo, Caso& c) const {
        const QString ini = c.instalacao + QStringLiteral("/Qova.ini");
        const QString proprio = c.instalacao + QStringLiteral("/QOVA_8/DADOS/");
        auto iniBom = [&] { gravarArquivo(ini, demo::qovaIni(dadosDemo())); };
        // pasta de dados própria com o banco da demonstração ligado (ou copiado e alterado)
        auto dadosProprios = [&](const QStringList& alteracoes = {}) {
            QDir().mkpath(proprio + QStringLiteral("ARQ2012"));
            const QString banco = proprio + QStringLiteral("ARQ2012/QOVA2012.FDB");
            if (alteracoes.isEmpty()) {
                QFile::link(bancoDemo(), banco);
            } else {
                QFile::copy(bancoDemo(), banco);
                fb::Conexao con;
                fb::Conexao::Parametros p;
                p.banco = banco;
                con.abrir(p);
                for (const QString& sql : alteracoes)
                    con.executar(sql);
                con.fechar();
            }
            QFile::copy(dadosDemo() + QStringLiteral("ARQ2012/LDOMETAS.XML"),
                        proprio + QStringLiteral("ARQ2012/LDOMETAS.XML"));
            gravarArquivo(ini, demo::qovaIni(proprio));
        };
        const QString metas = proprio + QStringLiteral("ARQ2012/LDOMETAS.XML");
        const QByteArray metasBoas =
            lerArquivo(dadosDemo() + QStringLiteral("ARQ2012/LDOMETAS.XML"));

        if (preparo == QStringLiteral("bom")) {
            iniBom();
        } else if (preparo == QStringLiteral("sem ini")) {
            // caminhos relativos à pasta atual (a instalação do caso), sem banco
        } else if (preparo == QStringLiteral("ini vazio")) {
            gravarArquivo(ini, {});
        } else if (preparo == QStringLiteral("ini sem seção")) {
            gravarArquivo(ini,
                          "Ano=2012\r\nCaminho_Base_Dados=" + dadosDemo().toLocal8Bit() + "\r\n");
        } else if (preparo == QStringLiteral("ini outra seção")) {
            gravarArquivo(ini, "[QOVA8]\r\nAno=2012\r\nCaminho_Base_Dados=" +
                                   dadosDemo().toLocal8Bit() + "\r\n");
        } else if (preparo == QStringLiteral("ini pasta")) {
            QDir().mkpath(ini);
        } else if (preparo == QStringLiteral("ini utf16")) {
            const QString t = QString::fromLatin1(demo::qovaIni(dadosDemo()));
            gravarArquivo(ini,
                          QByteArray("\xFF\xFE") +
                              QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2));
        } else if (preparo == QStringLiteral("ano 20X2")) {
            gravarArquivo(ini, "[QOVA]\r\nAno=20X2\r\nCaminho_Base_Dados=" +
                                   dadosDemo().toLocal8Bit() + "\r\n");
        } else if (preparo == QStringLiteral("códigos desconhecidos")) {
            gravarArquivo(ini, demo::qovaIni(dadosDemo()) +
                                   "Chave_Estranha=1\r\nSO_Servidor=SOLARIS\r\nDLL=\r\n"
                                   "[OUTRA]\r\nAno=1999\r\nServidor=longe\r\n");
        } else if (preparo == QStringLiteral("banco ausente")) {
            QDir().mkpath(proprio + QStringLiteral("ARQ2012"));
            gravarArquivo(ini, demo::qovaIni(proprio));
        } else if (preparo == QStringLiteral("banco texto") ||
                   preparo == QStringLiteral("banco truncado") ||
                   preparo == QStringLiteral("banco vazio")) {
            QDir().mkpath(proprio + QStringLiteral("ARQ2012"));
            c.banco = proprio + QStringLiteral("ARQ2012/QOVA2012.FDB");
            QByteArray bytes;
            if (preparo == QStringLiteral("banco texto"))
                bytes = "isto não é um banco de dados\n";
            else if (preparo == QStringLiteral("banco truncado"))
                bytes = lerArquivo(bancoDemo()).left(32768);
            gravarArquivo(c.banco, bytes);
            gravarArquivo(ini, demo::qovaIni(proprio));
        } else if (preparo == QStringLiteral("metas malformado")) {
            dadosProprios();
            c.metas = metas;
            gravarArquivo(metas, QByteArray(metasBoas).replace("<ROWDATA>", "<ROWDATA><<"));
        } else if (preparo == QStringLiteral("metas vazio")) {
            dadosProprios();
            c.metas = metas;
            gravarArquivo(metas, {});
        } else if (preparo == QStringLiteral("metas valor texto")) {
            dadosProprios();
            c.metas = metas;
            gravarArquivo(metas,
                          QByteArray(metasBoas).replace("VCRRA=\"230000\"", "VCRRA=\"abc\""));
        } else if (preparo == QStringLiteral("metas truncado")) {
            dadosProprios();
            c.metas = metas;
            gravarArquivo(metas, metasBoas.left(metasBoas.size() / 2));
        } else if (preparo == QStringLiteral("log vazio")) {
            iniBom();
            gravarArquivo(c.instalacao + QStringLiteral("/LOG_TCEAL.XML"), {});
        } else if (preparo == QStringLiteral("log malformado") ||
                   preparo == QStringLiteral("log truncado")) {
            iniBom();
            const QByteArray log =
                "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA>"
                "<FIELDS><FIELD attrname=\"ARQUIVO\" fieldtype=\"string\" WIDTH=\"100\"/></FIELDS>"
                "</METADATA><ROWDATA><ROW ARQUIVO=\"ORGAO.XML\"/></ROWDATA></DATAPACKET>";
            gravarArquivo(c.instalacao + QStringLiteral("/LOG_TCEAL.XML"),
                          preparo == QStringLiteral("log truncado")
                              ? log.left(log.size() / 2)
                              : QByteArray(log).replace("<ROW ", "<ROW <"));
        } else if (preparo == QStringLiteral("data em texto")) {
            dadosProprios({QStringLiteral("ALTER TABLE TCEAL_PUBL ADD DATA_T VARCHAR(20)"),
                           QStringLiteral("UPDATE TCEAL_PUBL SET DATA_T = '31/02/2012'"),
                           QStringLiteral("ALTER TABLE TCEAL_PUBL DROP DATA"),
                           QStringLiteral("ALTER TABLE TCEAL_PUBL ALTER COLUMN DATA_T TO DATA")});
        } else if (preparo == QStringLiteral("número fora da faixa")) {
            dadosProprios({QStringLiteral("UPDATE RECORC SET TOTOR = 2000000000000000 WHERE FICHA "
                                          "= (SELECT MIN(FICHA) FROM RECORC)")});
        } else if (preparo == QStringLiteral("CNPJ de 16 dígitos")) {
            dadosProprios({QStringLiteral(
                "UPDATE DESFOR SET INSMF = '1234567890123456', CODTIP = '01' WHERE CODIF = "
                "(SELECT MIN(B.CODIF) FROM DESPES B WHERE EXTRACT(MONTH FROM B.DATAE) IN (5, "
                "6))")});
        } else if (preparo == QStringLiteral("destino inexistente")) {
            iniBom();
            QDir(c.destino).removeRecursively();
        } else if (preparo == QStringLiteral("destino arquivo")) {
            iniBom();
            QDir(c.destino).removeRecursively();
            gravarArquivo(c.destino, "um arquivo, não uma pasta\n");
        } else if (preparo == QStringLiteral("destino somente leitura")) {
            iniBom();
            if (geteuid() != 0)
                QFile::setPermissions(c.destino, QFile::ReadOwner | QFile::ExeOwner);
            else if (!c.montar("size=64k", MS_RDONLY))
                return QStringLiteral("sem permissão para montar um tmpfs somente leitura");
        } else if (preparo == QStringLiteral("disco cheio")) {
            iniBom();
            // Sem montar não há como: um limite de tamanho de arquivo (RLIMIT_FSIZE)
            // derruba antes o motor embutido, que cria arquivos de trava de 1 MB.
            if (!c.montar("size=256k"))
                return QStringLiteral("disco cheio precisa de root para montar um tmpfs pequeno");
        } else if (preparo == QStringLiteral("log preso")) {
            iniBom();
            // uma pasta com o nome do log: a execução vai até o fim, mas o log não se grava
            QFile::remove(c.instalacao + QStringLiteral("/LOG_TCEAL.XML"));
            QDir().mkpath(c.instalacao + QStringLiteral("/LOG_TCEAL.XML/preso"));
        } else if (preparo == QStringLiteral("programa somente leitura")) {
            // a pasta do programa não aceita gravação e guarda uma cópia velha do
            // balancete da receita: nem se apaga nem se regrava
            if (!c.montar("size=1m", 0, c.instalacao))
                return QStringLiteral("sem permissão para montar um tmpfs");
            iniBom();
            gravarArquivo(c.instalacao + QStringLiteral("/LOG_TCEAL.XML"), "<!-- log anterior -->");
            gravarArquivo(c.instalacao + QStringLiteral("/BALANCETERECEITA.XML"), "<DATAPACKET/>");
            if (!c.somenteLeitura(c.instalacao))
                return QStringLiteral("sem permissão para remontar somente leitura");
        } else if (preparo == QStringLiteral("cópia presa")) {
            iniBom();
            // uma pasta não vazia com o nome da cópia: nem se apaga nem se grava
            QDir().mkpath(c.instalacao + QStringLiteral("/BALANCETERECEITA.XML/preso"));
        } else {
            return QStringLiteral("preparo desconhecido: ") + preparo;
        }
        return {};
    }

private:
    QTemporaryDir base_;
    QString demo_;
    Bom bom_;
};

} // namespace tceal::teste
