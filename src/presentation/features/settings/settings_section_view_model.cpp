#include "presentation/features/settings/settings_section_view_model.h"

#include <QPointer>

#include <atomic>
#include <memory>

#include "presentation/shared/background_worker.h"

namespace lumarest {

QString SettingsSectionViewModel::progressText() const {
    return progressVisible() ? progressLabel_ + QStringLiteral(" %1 %").arg(percent_) : QString();
}

void SettingsSectionViewModel::setBusy(bool busy) {
    if (!busy) hideProgress();
    if (busy_ == busy) return;
    busy_ = busy;
    emit busyChanged();
}

void SettingsSectionViewModel::setStatus(const QString& status) {
    if (status_ == status) return;
    status_ = status;
    emit statusChanged();
}

TransferProgress SettingsSectionViewModel::showProgress(const QString& label) {
    const int run = ++progressRun_;
    progressLabel_ = label;
    progressShown_ = true;
    percent_ = 0;
    emit progressChanged();
    const QPointer<SettingsSectionViewModel> self(this);
    // The core already reports about a hundred times; this keeps the UI thread
    // to one update per whole percent whatever calls it.
    auto sent = std::make_shared<std::atomic<int>>(0);
    return [self, run, sent](std::uint64_t done, std::uint64_t total) {
        const int percent = percentOf(done, total);
        if (sent->exchange(percent) == percent) return;
        deliverTo(self, [run, percent](SettingsSectionViewModel& section) { section.showPercent(run, percent); });
    };
}

void SettingsSectionViewModel::hideProgress() {
    if (!progressShown_) return;
    progressShown_ = false;
    emit progressChanged();
}

void SettingsSectionViewModel::showPercent(int run, int percent) {
    if (run != progressRun_ || !progressShown_ || percent == percent_) return;
    percent_ = percent;
    emit progressChanged();
}

}  // namespace lumarest
