/*
 * Holds the busy flag, status line and progress that the settings sections share. showProgress()
 * opens a numbered run and returns a callback for the working thread; its reports come back
 * through deliverTo() to showPercent(), which updates the members and signals the change.
 */
#include "presentation/features/settings/settings_section_view_model.h"

#include <QPointer>

#include "presentation/shared/background_worker.h"

namespace lumarest {

QString SettingsSectionViewModel::progressText() const {
    return progressVisible() ? progressLabel_ + QStringLiteral(" %1 %").arg(percent_) : QString();
}

void SettingsSectionViewModel::setBusy(bool busy) {
    // Comes before the equality check, so the progress goes away even if the busy flag was already
    // off.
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
    // Becomes null once the section is destroyed, so a callback that outlives it holds no dangling
    // pointer.
    const QPointer<SettingsSectionViewModel> self(this);
    // The core reports about a hundred steps (ProgressSteps); showPercent drops repeats.
    return [self, run](std::uint64_t done, std::uint64_t total) {
        const int percent = percentOf(done, total);
        deliverTo(self, [run, percent](SettingsSectionViewModel& section) { section.showPercent(run, percent); });
    };
}

void SettingsSectionViewModel::hideProgress() {
    if (!progressShown_) return;
    progressShown_ = false;
    emit progressChanged();
}

void SettingsSectionViewModel::showPercent(int run, int percent) {
    // After a second showProgress() the current run is 2, so a late report of run 1 is dropped.
    if (run != progressRun_ || !progressShown_ || percent == percent_) return;
    percent_ = percent;
    emit progressChanged();
}

}  // namespace lumarest
