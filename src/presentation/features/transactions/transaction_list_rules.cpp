#include "presentation/features/transactions/transaction_list_rules.h"

#include <QStringList>

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "presentation/shared/display_format.h"

namespace lumarest {
namespace {

constexpr std::string_view kTransferCategory = "transfer";

bool passes(const Transaction& t, const std::optional<std::string>& account, const std::optional<std::string>& card) {
    if (account) return t.account == account;
    if (card) return t.card == card;
    return true;
}

bool isTransferLeg(const Transaction& t) { return t.category == kTransferCategory && t.transferId.has_value(); }

}  // namespace

std::vector<std::size_t> visibleTransactionRows(const std::vector<Transaction>& all,
                                                const std::optional<std::string>& account,
                                                const std::optional<std::string>& card) {
    std::vector<std::size_t> filtered;
    filtered.reserve(all.size());
    // The first outgoing leg of each transfer among the filtered rows.
    std::unordered_map<std::string_view, std::size_t> outgoingLeg;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Transaction& t = all[i];
        if (!passes(t, account, card)) continue;
        filtered.push_back(i);
        if (isTransferLeg(t) && t.type == TxType::expense) outgoingLeg.try_emplace(*t.transferId, i);
    }

    std::vector<std::size_t> rows;
    rows.reserve(filtered.size());
    std::unordered_set<std::string_view> handled;
    for (std::size_t i : filtered) {
        const Transaction& t = all[i];
        if (!isTransferLeg(t)) {
            rows.push_back(i);
            continue;
        }
        if (!handled.insert(*t.transferId).second) continue;
        const auto leg = outgoingLeg.find(*t.transferId);
        rows.push_back(leg == outgoingLeg.end() ? i : leg->second);
    }
    return rows;
}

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
