/*
 * Writes the chosen theme mode to the configuration store and reports the outcome by signal.
 */
#include "presentation/features/settings/appearance_view_model.h"

#include "application/providers/app_container.h"
#include "application/startup/theme_mode.h"
#include "domain/repositories/repositories.h"

namespace lumarest {

// Matching is exact and case-sensitive: a value such as "Dark" is dropped with no write and no
// signal.
void AppearanceViewModel::chooseTheme(const QString& mode) {
    if (mode != QStringLiteral("dark") && mode != QStringLiteral("light") && mode != QStringLiteral("system")) return;
    calls().call([this, value = mode.toStdString()] { container().configRepositoryProvider().set(kThemeModeKey, value); },
                 [this](CallOutcome<std::monostate> outcome) {
                     if (const auto* error = std::get_if<QString>(&outcome)) emit notice(*error);
                     else emit themeStored();
                 });
}

}  // namespace lumarest
