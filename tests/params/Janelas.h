#pragma once
// Apoio aos testes das janelas de parâmetros: banco pequeno com as linhas que
// as janelas mostram, diálogos modais trocados por escolhas programadas e o
// conteúdo das tabelas lido por outra conexão (só o que foi confirmado).

#include "Instalacao2012.h"
#include "demo/Demo.h"
#include "gerador/Motor.h"
#include "params/Cadastros.h"
#include "params/FormBase.h"
#include "params/JanelasGrade.h"
#include "params/ListaEscolha.h"
#include "params/Publicacao.h"
#include "params/Registro.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QQueue>
#include <QTest>
#include <functional>

namespace tceal::teste {

// Unidades 02.02.01 (identificador 1) e 02.03.01 (sem), a 02.08.01 só com ficha
// extra; contas 0001 (tipo 2, classe 1) e 0002 (sem); fichas extra 1 (tipo 3) e
// 2 (sem); vínculos 001/001, 002/001 (sem vínculo do TCE) e 009/009 (sem uso);
// classificação do TCE com grupo que não desdobra, subgrupo 'XX' e desdobro
// 'XXX'; uma declaração de publicação.
inline void dadosJanelas(demo::Fixture& f) {
    cadastrosLimpos(f);
    f.inserir(demo::Unidade{.orgao = QStringLiteral("03"),
                            .codlo = QStringLiteral("02.03.01"),
                            .nome = QStringLiteral("SECRETARIA DE EDUCAÇÃO"),
                            .codaudesp = std::nullopt});
    f.inserir(demo::Unidade{.orgao = QStringLiteral("08"),
                            .codlo = QStringLiteral("02.08.01"),
                            .nome = QStringLiteral("ENCARGOS EXTRA"),
                            .codaudesp = std::nullopt});
    f.conexao().executar(QStringLiteral("UPDATE TABUNIDADE SET CODLO = '02.02.01' WHERE "
                                        "ORGAO = '02'"));
    f.inserir(demo::VinculoSuite{.vingrupo = QStringLiteral("002"),
                                 .nome = QStringLiteral("FNAS"),
                                 .vinculoTce = QString()});
    f.inserir(demo::VinculoSuite{.vingrupo = QStringLiteral("009"),
                                 .vincodigo = QStringLiteral("009"),
                                 .nome = QStringLiteral("SEM USO"),
                                 .vinculoTce = QString()});
    f.inserir(demo::FichaDespesa{.ficha = 4, .orgao = QStringLiteral("03")});
    f.inserir(demo::FichaDespesa{.ficha = 5, .vingrupo = QStringLiteral("002")});
    f.inserir(demo::FichaDespesa{
        .ficha = 6, .orgao = QStringLiteral("08"), .extra = QStringLiteral("S")});
    f.inserir(demo::ContaBancaria{.agencia = QStringLiteral("0729-1")});
    f.inserir(demo::ContaBancaria{.conta = QStringLiteral("0002"),
                                  .banco = QStringLiteral("104"),
                                  .tipoAl = QString(),
                                  .classAl = QString()});
    f.inserir(demo::FichaExtra{.extra = 1, .descricao = QStringLiteral("CONSIGNAÇÕES")});
    f.inserir(demo::FichaExtra{
        .extra = 2, .descricao = QStringLiteral("CAUÇÕES"), .tipoTce = std::nullopt});
    f.conexao().executar(QStringLiteral("UPDATE EXTRA SET SUBTIPO_TCE = 4"));
    f.inserir(demo::GrupoTce{QStringLiteral("0010"), QStringLiteral("ORDINÁRIOS"),
                             QStringLiteral("S"), QStringLiteral("N")});
    f.inserir(demo::GrupoTce{QStringLiteral("0070"), QStringLiteral("CONVÊNIOS")});
    f.inserir(demo::SubgrupoTce{QStringLiteral("0010"), QStringLiteral("00"),
                                QStringLiteral("ORDINÁRIOS"), QStringLiteral("S"),
                                QStringLiteral("N")});
    f.inserir(demo::SubgrupoTce{QStringLiteral("0070"), QStringLiteral("01"),
                                QStringLiteral("COM O ESTADO")});
    f.inserir(
        demo::SubgrupoTce{QStringLiteral("0070"), QStringLiteral("XX"), QStringLiteral("OUTROS")});
    f.inserir(demo::VinculoTce{QStringLiteral("0010"), QStringLiteral("00"), QStringLiteral("000"),
                               QStringLiteral("ORDINÁRIOS"), QStringLiteral("Gerais."),
                               QStringLiteral("03 - Municipal")});
    f.inserir(demo::VinculoTce{QStringLiteral("0070"), QStringLiteral("01"), QStringLiteral("XXX"),
                               QStringLiteral("A DESDOBRAR"), QString(),
                               QStringLiteral("02 - Estadual")});
    f.inserir(demo::VinculoTce{QStringLiteral("0070"), QStringLiteral("01"), QStringLiteral("001"),
                               QStringLiteral("EDUCAÇÃO"), QStringLiteral("Escolas."),
                               QStringLiteral("02 - Estadual")});
    f.inserir(demo::VinculoTce{QStringLiteral("0070"), QStringLiteral("01"), QStringLiteral("002"),
                               QStringLiteral("PRÓPRIO"), QStringLiteral("Obras."),
                               QStringLiteral("02 - Estadual"), QStringLiteral("N")});
    f.inserir(demo::Publicacao{.local = QStringLiteral("DIÁRIO OFICIAL"),
                               .data = QDate(2012, 3, 30),
                               .texto = QStringLiteral("Declaramos.")});
}

// As janelas de parâmetros pelo nome da classe.
inline const QStringList kJanelasParametros{"TFrmUnidOrc",   "TFrmContaBancaria", "TFrmExtra",
                                            "TFrmVinculo",   "TFrmCadVinculo",    "TFrmCadSubGrupo",
                                            "TFrmPublicacao"};

inline std::unique_ptr<TFormBase> criarJanela(const QString& nome, TDM& dm, Mensagens& m) {
    if (nome == QLatin1String("TFrmUnidOrc"))
        return std::make_unique<TFrmUnidOrc>(dm, m);
    if (nome == QLatin1String("TFrmContaBancaria"))
        return std::make_unique<TFrmContaBancaria>(dm, m);
    if (nome == QLatin1String("TFrmExtra"))
        return std::make_unique<TFrmExtra>(dm, m);
    if (nome == QLatin1String("TFrmVinculo"))
        return std::make_unique<TFrmVinculo>(dm, m);
    if (nome == QLatin1String("TFrmCadVinculo"))
        return std::make_unique<TFrmCadVinculo>(dm, m);
    if (nome == QLatin1String("TFrmCadSubGrupo"))
        return std::make_unique<TFrmCadSubGrupo>(dm, m);
    if (nome == QLatin1String("TFrmPublicacao"))
        return std::make_unique<TFrmPublicacao>(dm, m);
    return {};
}

// O banco inteiro da demonstração (as janelas com os dados de um município).
inline void dadosDemonstracao(demo::Fixture& f) {
    demo::escreverDados(f.conexao());
}

// Instalação de teste (Qova.ini e banco de 2012) feita por cópia de um banco
// modelo montado uma vez por processo para cada função de dados: criar o banco
// com todo o DDL custa segundos, copiar o arquivo não.
class AmbienteJanelas {
public:
    using Dados = void (*)(demo::Fixture&);

    explicit AmbienteJanelas(Dados dados) {
        static QHash<quintptr, QString> modelos;
        static QTemporaryDir pastaModelos;
        if (!pasta_.isValid() || !pastaModelos.isValid())
            return;
        const quintptr id = quintptr(dados);
        const QString raiz = pasta();
        if (!prepararInstalacao2012(raiz))
            return;
        QString modelo = modelos.value(id);
        if (modelo.isEmpty()) {
            modelo = pastaModelos.filePath(QStringLiteral("modelo%1.fdb").arg(modelos.size()));
            criarBancoDemo(modelo, dados);
            modelos.insert(id, modelo);
        }
        if (!QFile::copy(modelo, CaminhoBanco()))
            return;
        QFile(CaminhoBanco()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        dm_ = std::make_unique<TDM>(mensagensDm_);
        dm_->conectar();
        valida_ = true;
    }

    bool valida() const { return valida_; }
    TDM& dm() { return *dm_; }
    QString pasta() const { return pasta_.path() + QLatin1Char('/'); }
    // Fecha a conexão do programa (outro processo vai abrir o banco).
    void desconectar() { dm_->Conexao.fechar(); }
    void reconectar() { dm_->conectar(); }

private:
    QTemporaryDir pasta_;
    MensagensGravadas mensagensDm_;
    std::unique_ptr<TDM> dm_;
    bool valida_ = false;
};

// Instalação nova com os dados das janelas e nenhuma mensagem gravada: cada
// teste parte do mesmo banco.
inline void montarJanelas(std::unique_ptr<AmbienteJanelas>& inst, MensagensGravadas& msgs) {
    msgs = MensagensGravadas();
    inst = std::make_unique<AmbienteJanelas>(dadosJanelas);
    QVERIFY(inst->valida());
}

// Digita no campo da janela como o usuário: texto no editor, item pelo texto na lista.
inline void escrever(TFormRegistro& j, const char* campo, const QString& texto) {
    auto* w = j.campo(QString::fromLatin1(campo));
    if (auto* le = qobject_cast<QLineEdit*>(w))
        le->setText(texto);
    else if (auto* cb = qobject_cast<QComboBox*>(w))
        cb->setCurrentIndex(cb->findText(texto));
}

// Troca a execução dos diálogos modais por ações programadas, na ordem; sem
// ação programada o diálogo é cancelado e conta como inesperado.
class DialogosProgramados {
public:
    using Acao = std::function<int(QDialog&)>;
    QQueue<Acao> acoes;
    int inesperados = 0;
    QStringList abertos; // classe de cada diálogo aberto

    DialogosProgramados() : anterior_(executorModal()) {
        executorModal() = [this](QDialog& d) {
            abertos << QString::fromLatin1(d.metaObject()->className());
            if (acoes.isEmpty()) {
                ++inesperados;
                return int(QDialog::Rejected);
            }
            return acoes.dequeue()(d);
        };
    }
    ~DialogosProgramados() { executorModal() = anterior_; }

    // Escolhe na lista a primeira linha em que o campo tem o valor e confirma.
    void escolher(const QString& campo, const QString& valor) {
        acoes.enqueue([campo, valor](QDialog& d) {
            auto* l = qobject_cast<TFrmLista*>(&d);
            if (!l ||
                !l->selecionar([&](const LinhaEscolha& r) { return r.value(campo) == valor; }))
                return int(QDialog::Rejected);
            return int(QDialog::Accepted);
        });
    }
    void cancelar() {
        acoes.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    }

private:
    ExecutorModal anterior_;
};

// Conteúdo de uma tabela, uma linha de texto por registro, lido por uma
// conexão nova (só o que está confirmado).
inline QStringList conteudo(TDM& dm, const QString& tabela, const QString& ordem) {
    auto c = dm.abrirSegundaConexao();
    const fb::Resultado r = c->consultar(QStringLiteral("SELECT * FROM ") + tabela +
                                         QStringLiteral(" ORDER BY ") + ordem);
    QStringList linhas;
    for (int l = 0; l < r.linhas(); ++l) {
        QStringList v;
        for (int col = 0; col < r.colunas(); ++col)
            v << r.nome(col) + QLatin1Char('=') +
                     (r.valor(l, col).nulo() ? QStringLiteral("<nulo>") : r.texto(l, col));
        linhas << v.join(QLatin1Char('|'));
    }
    return linhas;
}

// Um valor confirmado no banco.
inline QString noBanco(TDM& dm, const QString& sql) {
    auto c = dm.abrirSegundaConexao();
    const fb::Resultado r = c->consultar(sql);
    if (r.linhas() == 0)
        return QStringLiteral("<sem linha>");
    return r.valor(0, 0).nulo() ? QStringLiteral("<nulo>") : r.texto(0, 0);
}

// Textos das caixas gravadas.
inline QStringList textos(const MensagensGravadas& m) {
    QStringList t;
    for (const Caixa& c : m.caixas)
        t << c.legenda + QLatin1Char('|') + c.texto;
    return t;
}

} // namespace tceal::teste
