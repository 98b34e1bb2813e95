#pragma once

#include <QObject>
#include <QString>

#include <vector>

#include "presentation/features/settings/settings_section_view_model.h"

namespace lumarest::testing {

// What a settings section's progress showed, one entry per change.
class ProgressTrail {
public:
    struct Shown {
        bool visible;
        double value;
        QString text;
    };

    explicit ProgressTrail(SettingsSectionViewModel& section)
        : connection_(QObject::connect(&section, &SettingsSectionViewModel::progressChanged, &section, [this, &section] {
              seen_.push_back({section.progressVisible(), section.progress(), section.progressText()});
          })) {}
    ~ProgressTrail() { QObject::disconnect(connection_); }
    ProgressTrail(const ProgressTrail&) = delete;
    ProgressTrail& operator=(const ProgressTrail&) = delete;

    const std::vector<Shown>& seen() const { return seen_; }
    void clear() { seen_.clear(); }
    bool reachedTheEnd() const {
        for (const Shown& shown : seen_)
            if (shown.visible && shown.value >= 1.0) return true;
        return false;
    }

    // Empty when the bar came at 0 % under `label`, moved up through at least
    // one step between, each line saying its percent, reached 100 % and hid,
    // with at most one update per percent; otherwise what went wrong.
    QString faultsOfACompleteRun(const QString& label) const {
        if (seen_.size() < 4) return QStringLiteral("only %1 changes").arg(seen_.size());
        if (!seen_.front().visible || seen_.front().value != 0.0) return QStringLiteral("did not start at 0");
        if (seen_.back().visible || !seen_.back().text.isEmpty()) return QStringLiteral("not hidden at the end");
        if (seen_[seen_.size() - 2].value != 1.0) return QStringLiteral("did not reach 100 %");
        if (seen_.size() > 103) return QStringLiteral("%1 updates").arg(seen_.size());
        for (std::size_t i = 0; i + 1 < seen_.size(); ++i) {
            const Shown& shown = seen_[i];
            const QString expected = label + QStringLiteral(" %1 %").arg(qRound(shown.value * 100));
            if (!shown.visible || shown.text != expected) return QStringLiteral("shown «%1»").arg(shown.text);
            if (i > 0 && shown.value <= seen_[i - 1].value) return QStringLiteral("went back at %1").arg(shown.text);
        }
        return {};
    }

private:
    std::vector<Shown> seen_;
    QMetaObject::Connection connection_;
};

}  // namespace lumarest::testing
