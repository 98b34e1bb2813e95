/*
 * Reduces a typed category name to a plain ASCII key.
 */
#include "presentation/features/add_transaction/category_key.h"

#include <QRegularExpression>

namespace lumarest {

QString categoryKeyFromName(const QString& name) {
    static const QRegularExpression whiteSpaceRuns(QStringLiteral("\\s+"));
    static const QRegularExpression outsideKeyAlphabet(QStringLiteral("[^a-z0-9_]"));
    // White space must become "_" before the filter runs, which would otherwise drop it and join
    // the words.
    return name.toLower().trimmed().replace(whiteSpaceRuns, QStringLiteral("_")).remove(outsideKeyAlphabet);
}

}  // namespace lumarest
