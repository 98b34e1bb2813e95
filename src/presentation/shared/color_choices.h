#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <string_view>

namespace lumarest {

// The swatches of domain/entities/default_colors.h, as a form's colour picker offers them.
template <std::size_t N>
QStringList colorChoices(const std::array<std::string_view, N>& colors) {
    QStringList choices;
    for (std::string_view color : colors) choices.append(QString::fromLatin1(color.data(), static_cast<qsizetype>(color.size())));
    return choices;
}

}  // namespace lumarest
