// Lançamentos de outro usuário durante a geração. O motor embutido do Firebird 3
// (ServerMode Super) prende o arquivo do banco a um só processo; o outro usuário
// é então uma segunda conexão numa thread deste processo, que grava empenhos,
// liquidações e as partidas do diário sem parar enquanto a remessa é gerada. A
// remessa sai coerente entre arquivos e igual à de uma cópia do banco congelada
// no início; nada do que o outro usuário gravou se perde.
#include "demo/Plano.h"
#include "tst_cancelamento_remessa.h"

#include <QRegularExpression>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace tceal;
using namespace tceal::teste;

namespace {

using R = Gerador::Resultado;

const QString kArquivoBanco = QStringLiteral("ARQ2012/QOVA2012.FDB");

// Primeiro empenho do outro usuário: longe dos da remessa pequena.
constexpr int kPrimeiroEmpenho = 1000;

// Valores em centavos de um elemento em todos os registros de um arquivo SICAP.
// Com `sinal`, cada valor leva o sinal do elemento Sinal que vem logo depois.
qint64 somaCentavos(const QByteArray& arquivo, const QString& elemento, bool sinal) {
    const QString padrao = QStringLiteral("<%1>(-?)(\\d+)\\.(\\d\\d)</%1>\r\n").arg(elemento) +
                           (sinal ? QStringLiteral("<Sinal>([+-])</Sinal>") : QString());
    const QRegularExpression re(padrao);
    qint64 soma = 0;
    auto it = re.globalMatch(QString::fromLatin1(arquivo));
    while (it.hasNext()) {
        const auto m = it.next();
        qint64 v = m.captured(2).toLongLong() * 100 + m.captured(3).toLongLong();
        if (!m.captured(1).isEmpty())
            v = -v;
        if (sinal && m.captured(4) == QLatin1String("-"))
            v = -v;
        soma += v;
    }
    return soma;
}

int contar(const QByteArray& arquivo, const QByteArray& elemento) {
    return int(arquivo.count("<" + elemento + ">\r\n"));
}

// O outro usuário: a cada volta, numa transação, um empenho do 3º bimestre com a
// partida do diário (débito em empenhos emitidos, crédito em crédito empenhado) e
// a liquidação dele. Conta as voltas confirmadas e avisa quem espera.
class OutroUsuario {
public:
    explicit OutroUsuario(QString banco) : banco_(std::move(banco)) {}
    ~OutroUsuario() { parar(); }

    void iniciar() {
        if (!thread_.joinable())
            thread_ = std::thread([this] { rodar(); });
    }
    void parar() {
        parar_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    int confirmados() const {
        std::lock_guard<std::mutex> t(trava_);
        return confirmados_;
    }
    // Espera até haver ao menos `n` voltas confirmadas (ou a thread ter falhado).
    void esperar(int n) {
        std::unique_lock<std::mutex> t(trava_);
        sinal_.wait(t, [&] { return confirmados_ >= n || !falha_.isEmpty(); });
    }
    QString falha() const {
        std::lock_guard<std::mutex> t(trava_);
        return falha_;
    }
    qint64 totalEmpenhado() const { return total_; }

private:
    void rodar() {
        try {
            fb::Conexao conexao;
            fb::Conexao::Parametros p;
            p.banco = banco_;
            conexao.abrir(p);
            const QString emitidos = demo::codigoConta(u"1.9.2.4.1.01.01");
            const QString empenhado = demo::codigoConta(u"2.9.2.4.1.01.01");
            for (int i = 0; !parar_; ++i) {
                const int pkemp = kPrimeiroEmpenho + i;
                const QDate data = QDate(2012, 5, 1).addDays(i % 61);
                const demo::Centavos valor = 10000 + i;
                conexao.iniciarTransacao();
                {
                    demo::Fixture f(conexao);
                    f.inserir(demo::Empenho{.pkemp = pkemp,
                                            .ficha = 1 + i % 2,
                                            .nempg = pkemp,
                                            .datae = data,
                                            .vadem = valor});
                    f.partida(data, emitidos, empenhado, valor);
                    f.inserir(demo::Liquidacao{
                        .pkemp = pkemp, .numsub = 1, .datae = data, .vadem = valor});
                }
                conexao.confirmar();
                total_ += valor;
                std::lock_guard<std::mutex> t(trava_);
                ++confirmados_;
                sinal_.notify_all();
            }
            conexao.fechar();
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> t(trava_);
            falha_ = QString::fromUtf8(e.what());
            sinal_.notify_all();
        }
    }

    QString banco_;
    std::thread thread_;
    std::atomic<bool> parar_{false};
    std::atomic<qint64> total_{0};
    mutable std::mutex trava_;
    std::condition_variable sinal_;
    int confirmados_ = 0;
    QString falha_;
};

} // namespace

class TstConcorrencia : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalacaoMotor> viva_;      // o banco em uso
    std::unique_ptr<InstalacaoMotor> congelada_; // cópia do banco antes do outro usuário

    // Roda na instalação dada (a pasta do programa é global).
    static Rodada gerarEm(InstalacaoMotor& inst,
                          const std::function<void(Gerador&, ObservadorMotor&)>& preparar = {}) {
        DefinePastaPrograma(inst.pasta());
        return inst.gerar(kBim03, kEnt1, inst.novaSaida(), preparar);
    }

private slots:
    void initTestCase() {
        viva_ = std::make_unique<InstalacaoMotor>(remessaPequena);
        QVERIFY(viva_->valida());
        congelada_ = std::make_unique<InstalacaoMotor>([](demo::Fixture&) {});
        QVERIFY(congelada_->valida());

        // Cópia do arquivo com o banco fechado: a última conexão que sai grava
        // tudo no disco e nada mais escreve nele.
        viva_->dm().Conexao.fechar();
        congelada_->dm().Conexao.fechar();
        const QString destino = congelada_->pasta() + kArquivoBanco;
        QVERIFY(QFile::remove(destino));
        QVERIFY(QFile::copy(viva_->pasta() + kArquivoBanco, destino));
        DefinePastaPrograma(congelada_->pasta());
        congelada_->dm().conectar();
        DefinePastaPrograma(viva_->pasta());
        viva_->dm().conectar();
    }
    void cleanupTestCase() { DefinePastaPrograma({}); }

    void lancamentosDuranteAGeracao() {
        const Rodada congelada = gerarEm(*congelada_);
        QCOMPARE(congelada.resultado, R::Indicativos);

        // A thread do outro usuário começa no primeiro ponto da execução (o instante
        // do banco já foi tomado) e a execução só segue de cada ponto em que a janela
        // é atendida depois de mais uma volta dela confirmada: há lançamentos entre
        // todas as linhas lidas e todos os arquivos.
        OutroUsuario outro(viva_->pasta() + kArquivoBanco);
        int pontos = 0;
        const Rodada viva = gerarEm(*viva_, [&](Gerador&, ObservadorMotor& o) {
            o.aoProcessar = [&] {
                outro.iniciar();
                outro.esperar(++pontos);
            };
        });
        const int durante = outro.confirmados();
        outro.esperar(durante + 1); // continua depois do fim da execução
        outro.parar();
        QVERIFY2(outro.falha().isEmpty(), qPrintable(outro.falha()));
        QVERIFY(durante >= pontos);
        qInfo("Lançamentos confirmados durante a geração: %d (cada um: 1 empenho, 1 "
              "liquidação, 2 linhas do diário); %d no total",
              durante, outro.confirmados());

        // Igual, arquivo a arquivo e byte a byte, à cópia congelada.
        QCOMPARE(viva.resultado, congelada.resultado);
        QCOMPARE(viva.textos(), congelada.textos());
        QCOMPARE(viva.arquivos(), congelada.arquivos());
        for (const QString& a : congelada.arquivos())
            QVERIFY2(viva.arquivo(a) == congelada.arquivo(a), qPrintable(a));

        // Coerente entre arquivos: empenhos, liquidações e pagamentos somam o que o
        // balancete da despesa acumula.
        const QByteArray empenhos = viva.arquivo(QStringLiteral("Empenho.xml"));
        const QByteArray liquidacoes = viva.arquivo(QStringLiteral("Liquidacao.xml"));
        const QByteArray pagamentos = viva.arquivo(QStringLiteral("Pagamento.xml"));
        const QByteArray balancete = viva.arquivo(QStringLiteral("BalanceteDespesa.xml"));
        QVERIFY(contar(empenhos, "Empenho") > 0);
        QCOMPARE(somaCentavos(empenhos, QStringLiteral("Valor"), true),
                 somaCentavos(balancete, QStringLiteral("ValorEmpenhado"), false));
        QCOMPARE(somaCentavos(liquidacoes, QStringLiteral("Valor"), true),
                 somaCentavos(balancete, QStringLiteral("ValorLiquidado"), false));
        QCOMPARE(somaCentavos(pagamentos, QStringLiteral("Valor"), true),
                 somaCentavos(balancete, QStringLiteral("ValorPago"), false));

        // Nada se perdeu: a remessa seguinte vê cada lançamento do outro usuário.
        const int todos = outro.confirmados();
        const Rodada depois = gerarEm(*viva_);
        QCOMPARE(depois.resultado, R::Indicativos); // o diário acompanhou os empenhos
        const QByteArray empenhosDepois = depois.arquivo(QStringLiteral("Empenho.xml"));
        QCOMPARE(contar(empenhosDepois, "Empenho"), contar(empenhos, "Empenho") + todos);
        QCOMPARE(contar(depois.arquivo(QStringLiteral("Liquidacao.xml")), "Liquidacao"),
                 contar(liquidacoes, "Liquidacao") + todos);
        QCOMPARE(somaCentavos(empenhosDepois, QStringLiteral("Valor"), true),
                 somaCentavos(empenhos, QStringLiteral("Valor"), true) + outro.totalEmpenhado());
        QCOMPARE(somaCentavos(depois.arquivo(QStringLiteral("BalanceteDespesa.xml")),
                              QStringLiteral("ValorEmpenhado"), false),
                 somaCentavos(empenhosDepois, QStringLiteral("Valor"), true));
    }
};

QTEST_GUILESS_MAIN(TstConcorrencia)
#include "tst_concorrencia.moc"
