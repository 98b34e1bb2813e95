/*
 * Builds the two display texts of a transaction row from its fields. The subtitle collects the
 * parts that exist before joining them, so a missing account or card leaves no stray separator;
 * the amount's sign comes from the type.
 */
#include "presentation/features/transactions/transaction_list_rules.h"

#include <QStringList>

#include "presentation/shared/display_format.h"

namespace lumarest {

QString transactionSubtitle(const Transaction& transaction) {
    QStringList parts{formatListDate(transaction.date)};
    if (transaction.account) parts << QString::fromStdString(*transaction.account);
    if (transaction.card) parts << QStringLiteral("💳 ") + QString::fromStdString(*transaction.card);
    return parts.join(QStringLiteral(" · "));
}

QString transactionAmountText(const Transaction& transaction) {
    const QString sign = transaction.type == TxType::income ? QStringLiteral("+") : QStringLiteral("-");
    return sign + formatMoney(transaction.amount);
}

}  // namespace lumarest
