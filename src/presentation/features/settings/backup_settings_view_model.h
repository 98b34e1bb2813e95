#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "domain/backup/backup_settings.h"
#include "domain/value_objects/date_only.h"
#include "presentation/features/settings/backup_files_model.h"
#include "presentation/features/settings/settings_section_view_model.h"

namespace lumarest {

class CloudBackup;

// The settings screen's "Backup" section: the cloud provider and its sign-in,
// manual backups, the automatic schedule, the remembered password, and the
// list of backups with restore and delete. Every step that reaches the cloud,
// the secure store or the settings runs on the section's own thread; the
// busy flag covers the long ones (sign-in, create, restore).
class BackupSettingsViewModel : public lumarest::SettingsSectionViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "Ninguno", "Google Drive", and "OneDrive" only while it is the choice.
    Q_PROPERTY(QStringList providerChoices READ providerChoices NOTIFY providerChanged)
    // The index in providerChoices: 0 none, 1 Google Drive, 2 OneDrive.
    Q_PROPERTY(int providerIndex READ providerIndex NOTIFY providerChanged)
    Q_PROPERTY(bool hasProvider READ hasProvider NOTIFY providerChanged)
    Q_PROPERTY(ConnectionState connection READ connection NOTIFY connectionChanged)
    // "never", "daily", "weekly" or "monthly".
    Q_PROPERTY(QString frequency READ frequency NOTIFY frequencyChanged)
    Q_PROPERTY(bool rememberPassword READ rememberPassword NOTIFY rememberPasswordChanged)
    // "Último backup: 2025-03-14 09:30" or "Nunca se ha creado un backup"; empty while it loads or when it failed.
    Q_PROPERTY(QString lastBackupText READ lastBackupText NOTIFY lastBackupChanged)
    Q_PROPERTY(lumarest::BackupFilesModel* files READ files CONSTANT)
    Q_PROPERTY(bool filesLoading READ filesLoading NOTIFY filesChanged)
    // "✗ No se pudo listar backups: …", empty unless listing failed.
    Q_PROPERTY(QString filesError READ filesError NOTIFY filesChanged)
    Q_PROPERTY(bool filesEmpty READ filesEmpty NOTIFY filesChanged)

public:
    enum class ConnectionState { Checking, Connected, NotConnected };
    Q_ENUM(ConnectionState)

    explicit BackupSettingsViewModel(QObject* parent = nullptr) : SettingsSectionViewModel(parent) {}

    QStringList providerChoices() const;
    int providerIndex() const;
    bool hasProvider() const { return provider_.has_value(); }
    ConnectionState connection() const { return connection_; }
    QString frequency() const;
    bool rememberPassword() const { return rememberPassword_; }
    QString lastBackupText() const;
    BackupFilesModel* files() { return &files_; }
    bool filesLoading() const { return filesLoading_; }
    QString filesError() const { return filesError_; }
    bool filesEmpty() const { return !filesLoading_ && filesError_.isEmpty() && files_.rowCount() == 0; }

    Q_INVOKABLE void chooseProvider(int index);
    // "Conectar": the browser sign-in of the chosen provider.
    Q_INVOKABLE void signIn();
    // "Crear backup ahora": asks for the password (backupPasswordNeeded) when there is a service.
    Q_INVOKABLE void requestBackup();
    // An empty password counts as cancelled.
    Q_INVOKABLE void createBackup(const QString& password);
    Q_INVOKABLE void chooseFrequency(const QString& storedName);
    // Unchecking also forgets the remembered password; checking stores nothing yet.
    Q_INVOKABLE void chooseRememberPassword(bool remember);
    // Asks for confirmation (restoreConfirmationNeeded) when there is a service.
    Q_INVOKABLE void requestRestore(const QString& filename);
    Q_INVOKABLE void restoreBackup(const QString& filename, const QString& password);
    // Asks for confirmation (deleteConfirmationNeeded) when there is a service.
    Q_INVOKABLE void requestDelete(const QString& filename);
    // A failed deletion shows nothing and leaves the list as it was.
    Q_INVOKABLE void deleteBackup(const QString& filename);

signals:
    void providerChanged();
    void connectionChanged();
    void frequencyChanged();
    void rememberPasswordChanged();
    void lastBackupChanged();
    void filesChanged();
    // The password dialog, with the warning line on a device that never made a backup.
    void backupPasswordNeeded(bool withWarning);
    void restoreConfirmationNeeded(const QString& filename);
    void deleteConfirmationNeeded(const QString& filename);

protected:
    void start() override;

private:
    // Runs `job(cloud)` on the section's thread, then `onDone(outcome)` here.
    template <class Job, class OnDone>
    void inBackground(Job job, OnDone onDone);
    // Runs `onExists` when the chosen provider has a backup service, otherwise `onMissing`.
    void whenServiceExists(std::function<void()> onExists, std::function<void()> onMissing = {});
    // A long operation: busy while it runs; the status becomes `success` or "✗ " and the failure.
    template <class Job, class OnSuccess>
    void runLong(Job job, QString success, OnSuccess onSuccess);
    // Stores a setting; a failure becomes a notice.
    template <class Job>
    void store(Job job);
    void refreshConnection();
    void refreshFiles();

    std::optional<BackupProviderType> provider_;
    BackupFrequency frequency_ = BackupFrequency::never;
    bool rememberPassword_ = false;
    ConnectionState connection_ = ConnectionState::Checking;
    bool lastBackupLoaded_ = false;
    std::optional<Instant> lastBackupAt_;
    BackupFilesModel files_;
    bool filesLoading_ = true;
    QString filesError_;
};

}  // namespace lumarest
