#pragma once

#include <QString>

#include <optional>
#include <string>

#include "domain/value_objects/date_only.h"
#include "presentation/features/settings/settings_section_view_model.h"

namespace lumarest {

class CloudBackup;

// The settings screen's "Sincronización" section: the automatic-sync switch,
// the last-sync line and "Sincronizar ahora" with its conflict dialog. Its
// work runs on the section's own thread, so a sync never waits for a backup.
class SyncSettingsViewModel : public lumarest::SettingsSectionViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool syncEnabled READ syncEnabled NOTIFY syncEnabledChanged)
    // Whether the "Backup" section has a provider chosen: the switch and the button need one.
    Q_PROPERTY(bool providerChosen READ providerChosen WRITE setProviderChosen NOTIFY providerChosenChanged)
    // "Última sincronización: 2025-03-14 09:30" or "Nunca se ha sincronizado"; empty while it loads or when it failed.
    Q_PROPERTY(QString lastSyncText READ lastSyncText NOTIFY lastSyncChanged)

public:
    explicit SyncSettingsViewModel(QObject* parent = nullptr) : SettingsSectionViewModel(parent) {}

    bool syncEnabled() const { return syncEnabled_; }
    bool providerChosen() const { return providerChosen_; }
    void setProviderChosen(bool chosen);
    QString lastSyncText() const;

    // Ignored while no provider is chosen; turning it on does not start a sync.
    Q_INVOKABLE void chooseSyncEnabled(bool enabled);
    // "Sincronizar ahora": with the remembered password, or asks for one (passwordNeeded).
    Q_INVOKABLE void syncNow();
    // A password typed for this sync only (not remembered); empty counts as cancelled.
    Q_INVOKABLE void syncWith(const QString& password);
    // The conflict dialog's answer: "keepLocal" or "keepRemote".
    Q_INVOKABLE void resolveConflict(const QString& resolution);
    Q_INVOKABLE void cancelConflict();

signals:
    void syncEnabledChanged();
    void providerChosenChanged();
    void lastSyncChanged();
    void passwordNeeded();
    // Both sides changed: the conflict dialog, then resolveConflict or cancelConflict.
    void conflictFound();

protected:
    void start() override;

private:
    template <class Job, class OnDone>
    void inBackground(Job job, OnDone onDone);
    void run(const std::string& password);
    void refreshLastSync();
    // Ends the run: busy cleared, the status shown, the password held for the conflict dropped.
    void finish(const QString& status);

    bool syncEnabled_ = false;
    bool providerChosen_ = false;
    bool lastSyncLoaded_ = false;
    std::optional<Instant> lastSyncedAt_;
    // The password of the run whose conflict the user is deciding.
    std::string conflictPassword_;
};

}  // namespace lumarest
