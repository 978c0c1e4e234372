/*
 * Turns a database error text into one or more message boxes by looking for keywords in an A–Z
 * uppercased copy. The checks run one after another and do not stop at the first match, so one
 * text can raise several boxes. The lock-maintenance keywords trigger a query on a second, short
 * connection. The general message appears only when no check marked the text as handled.
 */
#include "db/TrataErros.h"

#include "db/TDM.h"

#include <exception>

namespace tceal {

namespace {

const QString kErro = QStringLiteral("Erro");

// Consulta do bloqueio de manutenção na segunda conexão. false quando algum
// passo falha: quem chama cai na mensagem geral.
bool consultarBloqueio(const QString& erro, Mensagens& mensagens,
                       const AbreSegundaConexao& abrirSegunda) {
    try {
        if (!abrirSegunda)
            return false;
        std::unique_ptr<fb::Conexao> conexao = abrirSegunda();
        if (!conexao)
            return false;
        const fb::Resultado r =
            conexao->consultar(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
        // sem linha, os campos valem texto vazio (não bloqueado)
        auto campo = [&r](QStringView nome) {
            const int c = r.indice(nome);
            if (c < 0)
                throw Erro(QStringLiteral("Field '%1' not found").arg(nome));
            return r.linhas() > 0 ? r.texto(0, c) : QString();
        };
        const QString bloqbanco = campo(u"BLOQBANCO");
        const QString bloqnome = campo(u"BLOQNOME");
        const QString bloqmsg = campo(u"BLOQMSG");
        // Only an exact "S" in the first row counts as locked; any other value shows the original
        // error unchanged.
        if (bloqbanco == QStringLiteral("S"))
            mensagens.mostrar(
                kErro, Icone::Erro,
                QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado "
                               "para manutenção!\r\rA Operação será cancelada.\r\rUsuário "
                               "responsável pelo bloqueio: ") +
                    bloqnome + QStringLiteral("\r") + QStringLiteral("Mensagem do usuário: ") +
                    bloqmsg + QStringLiteral("\r") + QStringLiteral("\r") +
                    QStringLiteral("Erro:") + erro);
        else
            mensagens.mostrar(kErro, Icone::Erro, erro);
        conexao->fechar();
        return true;
    } catch (const std::exception&) {
        // a conexão (se abriu) fecha no destrutor do unique_ptr
        return false;
    }
}

} // namespace

QString MaiusculasAZ(const QString& texto) {
    // Shifts only ASCII a–z by the fixed gap between cases and never changes the length, so an
    // index found in the copy points to the same character in the original; "fk_x" becomes "FK_X".
    QString u = texto;
    for (QChar& c : u)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return u;
}

QString DetalheErro(const QString& erro, qsizetype posicao) {
    // Example: in a text with constraint "FK_ITEM" and the position at its F, the search finds the
    // closing quote after FK_ITEM and returns a newline, FK_ITEM and that quote.
    const qsizetype aspa = erro.indexOf(u'"', posicao);
    const qsizetype fim = aspa < 0 ? erro.size() : aspa + 1;
    return QStringLiteral("\n") + erro.mid(posicao, fim - posicao);
}

bool TrataErro(const QString& erro, Mensagens& mensagens, const AbreSegundaConexao& abrirSegunda,
               const PedeEncerramento& pedirEncerramento) {
    // Positions found in U index erro as well, because MaiusculasAZ keeps the length.
    const QString U = MaiusculasAZ(erro);
    bool tratado = false;
    // Checks 2 and 3 reuse pos, and each takes the first occurrence of its own keyword.
    qsizetype pos = -1;

    // 1: o programa termina, mas os testes seguintes ainda mostram as suas caixas
    if (U.contains(QStringLiteral("DEADLOCK"))) {
        mensagens.mostrar(
            QStringLiteral("Atenção"), Icone::Aviso,
            QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente "
                           "novamente! "
                           "Se persistir o problema entre em contato com seu representante ou "
                           "suporte técnico, informando o problema abaixo.\r\rDescrição do "
                           "problema: \r") +
                erro);
        if (pedirEncerramento)
            pedirEncerramento();
        tratado = true;
    }
    // 2
    if ((pos = U.indexOf(QStringLiteral("VALOR_MENOR_ANULADO"))) >= 0) {
        mensagens.mostrar(kErro, Icone::Erro,
                          QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o "
                                         "valor poderá ficar negativo devido já existir uma "
                                         "anulação! \rA Operação será cancelada.\r\r Checagem:") +
                              DetalheErro(erro, pos));
        tratado = true;
    }
    // 3
    if ((pos = U.indexOf(QStringLiteral("FK_"))) >= 0) {
        mensagens.mostrar(kErro, Icone::Erro,
                          QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do "
                                         "Registro que você está tentando alterar ou excluir...\r"
                                         "A Operação será cancelada.\r\r Erro de chave "
                                         "estrangeira:") +
                              DetalheErro(erro, pos));
        tratado = true;
    }
    // 4
    if (U.contains(QStringLiteral("UNIQUE INDEX")) || U.contains(QStringLiteral("PK_"))) {
        // Checks 4 and 6 append the uppercased copy U rather than the original text.
        mensagens.mostrar(kErro, Icone::Erro,
                          QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já "
                                         "Existe...\r\rA Operação será cancelada.\r") +
                              U);
        tratado = true;
    }
    // 5
    if (U.contains(QStringLiteral("MUST HAVE A VALUE"))) {
        mensagens.mostrar(kErro, Icone::Erro,
                          QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\r"
                                         "Favor Informar um Valor"));
        tratado = true;
    }
    // 6
    if (U.contains(QStringLiteral("COLUMN UNKNOWN"))) {
        mensagens.mostrar(kErro, Icone::Erro,
                          QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco "
                                         "de Dados...\rEfetuar Atualização do TABDEF...\r\rPode "
                                         "ser Necessário Atualizar o Banco do Exercicio "
                                         "Anterior\r\rErro Campo Não Encontrado:") +
                              U);
        tratado = true;
    }
    // 7: as palavras-chave como U as guarda (acentuadas em minúsculas)
    if (U.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
        U.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        // The lock query counts as handled only when it showed a box; if it fails, check 8 shows
        // the general message.
        if (consultarBloqueio(erro, mensagens, abrirSegunda))
            tratado = true;
    }
    // 8
    if (!tratado)
        mensagens.mostrar(kErro, Icone::Erro, QStringLiteral("Ocorreram Problemas...\r") + erro);
    return true;
}

bool TrataErro(const QString& erro, Mensagens& mensagens, const TDM& dm) {
    // The callbacks capture dm by reference and run only during this call; the shutdown callback
    // forwards to dm.aoPedirEncerramento when it is set, without touching dm's encerramentoPedido_
    // flag.
    return TrataErro(
        erro, mensagens, [&dm] { return dm.abrirSegundaConexao(); },
        [&dm] {
            if (dm.aoPedirEncerramento)
                dm.aoPedirEncerramento();
        });
}

} // namespace tceal
