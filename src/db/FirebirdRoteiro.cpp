// Roteiros SQL no formato do isql: comandos terminados por ";" ou pelo
// terminador escolhido com SET TERM (corpos de gatilhos e procedimentos).
#include "db/Firebird.h"

#include <QRegularExpression>

namespace tceal::fb {

namespace {

// Comandos SET que só o isql entende; o servidor recusaria.
bool comandoDoIsql(const QString& comando) {
    static const QRegularExpression re(
        QStringLiteral("^SET\\s+(AUTODDL|BAIL|BLOB|BLOBDISPLAY|COUNT|ECHO|EXPLAIN|HEADING|"
                       "KEEP_TRAN_PARAMS|LIST|MAXROWS|NAMES|PLAN|PLANONLY|ROWCOUNT|SQL\\s+"
                       "DIALECT|SQLDA_DISPLAY|STATS|TIME|WARNINGS|WNG)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(comando).hasMatch();
}

} // namespace

QStringList dividirRoteiro(const QString& roteiro) {
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList comandos;
    QString terminador = QStringLiteral(";");
    QString atual;
    const qsizetype n = roteiro.size();

    auto concluir = [&] {
        const QString c = atual.trimmed();
        atual.clear();
        if (c.isEmpty())
            return;
        const auto m = setTerm.match(c);
        if (m.hasMatch())
            terminador = m.captured(1);
        else if (!comandoDoIsql(c))
            comandos << c;
    };

    for (qsizetype i = 0; i < n;) {
        const QChar c = roteiro[i];
        if (c == u'-' && i + 1 < n && roteiro[i + 1] == u'-') {
            // comentário até o fim da linha (a quebra fica)
            while (i < n && roteiro[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && roteiro[i + 1] == u'*') {
            const qsizetype fim = roteiro.indexOf(QStringLiteral("*/"), i + 2);
            i = fim < 0 ? n : fim + 2;
            atual += u' ';
            continue;
        }
        if (c == u'\'' || c == u'"') {
            // literal ou identificador entre aspas: copiado inteiro; aspas
            // dobradas fecham e reabrem, o que dá no mesmo
            const qsizetype fim = roteiro.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? n : fim + 1;
            atual += QStringView(roteiro).mid(i, ate - i);
            i = ate;
            continue;
        }
        if (QStringView(roteiro).mid(i).startsWith(terminador, Qt::CaseInsensitive)) {
            i += terminador.size();
            concluir();
            continue;
        }
        atual += c;
        ++i;
    }
    concluir();
    return comandos;
}

void Conexao::executarRoteiro(const QString& roteiro) {
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rollback(QStringLiteral("^ROLLBACK(\\s+WORK)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const QString& comando : dividirRoteiro(roteiro)) {
        // fora de transação explícita cada comando já foi confirmado
        if (commit.match(comando).hasMatch())
            confirmar();
        else if (rollback.match(comando).hasMatch())
            desfazer();
        else
            executar(comando);
    }
}

} // namespace tceal::fb
