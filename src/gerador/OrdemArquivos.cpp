/*
 * Turns a bimester number and year into its two zero-padded months and its dd/mm/yyyy start and
 * end dates.
 */
#include "gerador/OrdemArquivos.h"

#include <QDate>

namespace tceal {

Periodo PeriodoDoBimestre(const QString& bim, int ano) {
    const int b = bim.toInt();
    const int m1 = 2 * b - 1;
    const int m2 = 2 * b;
    // One month past the first day of m2, minus a day: bimester 01 of 2024 ends 29/02/2024.
    const QDate fim = QDate(ano, m2, 1).addMonths(1).addDays(-1);
    const QString a = QString::number(ano);
    auto mm = [](int m) { return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')); };
    return {mm(m1), mm(m2), QStringLiteral("01/") + mm(m1) + QLatin1Char('/') + a,
            QStringLiteral("%1/").arg(fim.day(), 2, 10, QLatin1Char('0')) + mm(m2) +
                QLatin1Char('/') + a};
}

} // namespace tceal
