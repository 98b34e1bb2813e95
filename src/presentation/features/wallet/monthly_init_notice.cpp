/*
 * Words the outcome of a monthly run as one Spanish notice.
 */
#include "presentation/features/wallet/monthly_init_notice.h"

#include <QStringList>

namespace lumarest {

QString monthlyInitNotice(const MonthlyInitResult& result) {
    // Decides first: the counts are not looked at for a month already processed.
    if (result.alreadyRanThisMonth)
        return QStringLiteral(
            "El proceso de inicio de mes ya se ejecutó este mes. Los cargos automáticos ya fueron aplicados.");
    QString text = QString::number(result.appliedCount) + QStringLiteral(" cargo(s) automático(s) aplicados");
    // Two applied and none skipped ends at "2 cargo(s) automático(s) aplicados"; a skipped
    // "Netflix" adds ". 1 omitido(s): Netflix".
    if (result.skippedDescriptions.empty()) return text;
    QStringList skipped;
    for (const std::string& description : result.skippedDescriptions) skipped.append(QString::fromStdString(description));
    return text + QStringLiteral(". ") + QString::number(skipped.size()) + QStringLiteral(" omitido(s): ") +
           skipped.join(QStringLiteral(", "));
}

}  // namespace lumarest
