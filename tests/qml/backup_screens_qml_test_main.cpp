#include <functional>
#include <memory>

#include "presentation/app/app_controller.h"
#include "support/cloud_ledger.h"
#include "support/quick_test_setup.h"
#include "support/signed_in_drive.h"

namespace {

// What a case file may arrange in its device before opening the screen.
class TestCloud : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void setSetting(const QString& key, const QString& value) {
        device_.setSetting(key.toStdString(), value.toStdString());
    }
    Q_INVOKABLE QString setting(const QString& key) {
        return QString::fromStdString(device_.setting(key.toStdString()).value_or(""));
    }
    Q_INVOKABLE QStringList accountNames() {
        QStringList names;
        for (const std::string& name : device_.accountNames()) names << QString::fromStdString(name);
        return names;
    }
    Q_INVOKABLE void addAccount(const QString& name) { device_.addAccount(name.toStdString()); }
    Q_INVOKABLE void addTransactions(int count) { device_.addTransactions(count); }
    // Another device, with one account of its own, syncs first to the shared folder.
    Q_INVOKABLE void pushFromAnotherDevice(const QString& account, const QString& password) {
        lumarest::testing::CloudLedger other(device_.storage);
        other.setSetting("backup_provider_type", "googleDrive");
        other.addAccount(account.toStdString());
        other.cloud.runSync(password.toStdString(), lumarest::CloudBackup::WhenBusy::wait);
    }

    // From now on Google Drive is the app's own client against a loopback Drive
    // that accepts every request and never answers.
    Q_INVOKABLE void stallTheDrive() { stallDrive_(); }

private:
    lumarest::testing::CloudLedger& device_;
    std::function<void()> stallDrive_;

public:
    TestCloud(lumarest::testing::CloudLedger& device, std::function<void()> stallDrive)
        : device_(device), stallDrive_(std::move(stallDrive)) {}
};

// Each request's wait, short enough for a test.
lumarest::DriveLimits quickToGiveUp() {
    lumarest::DriveLimits limits;
    for (lumarest::HttpLimits* each : {&limits.metadata, &limits.media}) {
        each->firstByte = std::chrono::milliseconds(500);
        each->betweenChunks = std::chrono::milliseconds(500);
    }
    return limits;
}

struct CaseDevice {
    std::unique_ptr<lumarest::testing::FakeGoogleServer> stalledDrive;
    lumarest::testing::CloudLedger device{[this](const lumarest::BackupSettings& settings) {
        if (!stalledDrive || settings.provider != lumarest::BackupProviderType::googleDrive)
            return lumarest::testing::CloudLedger::folderStorage(device.storage)(settings);
        return lumarest::CloudBackup::Storage{lumarest::testing::signedInDrive(*stalledDrive, quickToGiveUp()), [] {}};
    }};
    lumarest::AppController controller{*device.ledger.container};
    TestCloud cloud{device, [this] {
                        stalledDrive = std::make_unique<lumarest::testing::FakeGoogleServer>();
                        stalledDrive->stall(lumarest::testing::FakeGoogleServer::Endpoint::drive);
                        device.cloud.invalidate();
                    }};
};

}  // namespace

// The settings screen's backup and sync sections and their dialogs, each case
// file over a fresh device (`testScreenContext`, `testAppController`) whose
// cloud folder is kept in memory (`testCloud` arranges it).
// LUMAREST_SCREENSHOT_DIR, when set, is where the cases save what they show.
int main(int argc, char** argv) {
    using namespace lumarest::testing;
    useUtcAsLocalTime();
    return runQuickTests(argc, argv, "lumarest_backup_screens_qml", QUICK_TEST_SOURCE_DIR,
                         freshCaseForEachFile<CaseDevice>([](CaseDevice& device, CaseContext& context) {
                             context.exposeApplication(device.device.ledger.context, device.controller)
                                 .expose(QStringLiteral("testCloud"), &device.cloud)
                                 .exposeScreenshotDirectory();
                         }));
}

#include "backup_screens_qml_test_main.moc"
