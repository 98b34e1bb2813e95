#include "presentation/features/settings/settings_section_view_model.h"

namespace lumarest {

void SettingsSectionViewModel::setBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    emit busyChanged();
}

void SettingsSectionViewModel::setStatus(const QString& status) {
    if (status_ == status) return;
    status_ = status;
    emit statusChanged();
}

}  // namespace lumarest
