/*
 * Boots the application controller over temporary data directories and checks the boot state, the
 * theme it settles on and what the main window then shows. Whatever a test has to find already
 * stored is written first, through a separate container that is gone before the one under test
 * opens the directory. Boot and theme results arrive through the event loop, so they are awaited
 * with the QTRY macros. The window tests load Main.qml over the same controller and look for
 * visible items by text or object name.
 */
#include <QGuiApplication>
#include <QPalette>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "application/startup/category_seeder.h"
#include "data/database/app_database.h"
#include "domain/repositories/repositories.h"
#include "presentation/app/app_controller.h"
#include "presentation/app/app_fonts.h"
#include "presentation/app/qml_engine_setup.h"
#include "support/temp_dir.h"

Q_DECLARE_METATYPE(std::optional<std::string>)

namespace lumarest {
namespace {

using testing::TempDir;

// Writes one setting through a container of its own, destroyed on return, so the container a test
// opens next has to read the value back from disk.
void storeSetting(const TempDir& dir, const std::string& key, const std::string& value) {
    AppContainer container({.dataDirectory = dir.path()});
    container.ledgerWorkerProvider().run([&] { container.configRepositoryProvider().set(key, value); });
}

// Fills the database's own path with 200 copies of a 42-byte sentence, 8,400 bytes in all: a file
// that exists and isn't empty, but can't be opened as a database. Call it before a controller
// starts on the directory.
void writeNonDatabaseFile(const TempDir& dir) {
    std::ofstream out(dir.path() / std::string(kDatabaseFileName), std::ios::binary);
    for (int i = 0; i < 200; ++i) out << "esto no es una base de datos, solo texto. ";
}

// The first visible item under `root` (itself included) that `matches`, if any.
QQuickItem* findVisibleItem(QQuickItem* root, const std::function<bool(QQuickItem*)>& matches) {
    // A hidden item ends the search of its whole branch. Nothing is lost, since Qt Quick reports
    // the children of a hidden item as not visible either.
    if (!root->isVisible()) return nullptr;
    if (matches(root)) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findVisibleItem(child, matches)) return found;
    return nullptr;
}

// The match is exact, not a substring. An item without a text property yields an empty string
// here, so the text to look for must not be empty.
QQuickItem* findVisibleText(QQuickWindow* window, const QString& text) {
    return findVisibleItem(window->contentItem(), [&](QQuickItem* item) { return item->property("text").toString() == text; });
}

QQuickItem* findVisibleNamed(QQuickWindow* window, const QString& objectName) {
    return findVisibleItem(window->contentItem(), [&](QQuickItem* item) { return item->objectName() == objectName; });
}

// Main.qml over a controller, as the entry point shows it.
struct MainWindow {
    // The module and the initial properties must be in place before load(), which creates the root
    // object with them. QML gets a plain pointer, so the controller has to outlive this window.
    explicit MainWindow(AppController& controller) {
        addLumarestModule(engine);
        engine.setInitialProperties({{"controller", QVariant::fromValue(&controller)}, {"initialRoute", "/home"}});
        engine.load(QUrl(QStringLiteral("qrc:/Lumarest/Main.qml")));
        window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    }
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
};

}  // namespace

// The tests declare directory, container, controller and window in that order, and C++ destroys
// them in reverse, so nothing outlives what it was built on.
class AppControllerTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests: the style has to be chosen before the first QML that uses Qt
    // Quick Controls is loaded.
    void initTestCase() {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QVERIFY(registerAppFonts());
    }

    void bootOfANewDatabaseRunsAndSeedsTheCategories() {
        TempDir dir;
        AppContainer container({.dataDirectory = dir.path()});
        AppController controller(container);
        QCOMPARE(controller.bootState(), AppController::BootState::Starting);
        // Attached before start(), so the count covers the whole boot: Starting to Running is one
        // change, even with start() called twice.
        QSignalSpy bootChanges(&controller, &AppController::bootStateChanged);

        controller.start();
        controller.start();  // a second call runs nothing more
        QTRY_COMPARE(controller.bootState(), AppController::BootState::Running);
        QCOMPARE(bootChanges.count(), 1);
        QVERIFY(controller.bootErrorText().isEmpty());

        const auto categories =
            container.ledgerWorkerProvider().run([&] { return container.categoryRepositoryProvider().getAll(); });
        // The set catches a wrong or missing key but hides a duplicate, which the size comparison
        // catches. With a and b expected, the rows a, b, b give an equal set but a size of three
        // instead of two.
        std::set<std::string> keys;
        for (const auto& category : categories) keys.insert(category.key);
        std::set<std::string> expected;
        for (const auto& row : defaultCategories()) expected.insert(std::string(row.key));
        QCOMPARE(categories.size(), defaultCategories().size());
        QVERIFY(keys == expected);
    }

    void bootOfAFileThatIsNotADatabaseFails() {
        TempDir dir;
        writeNonDatabaseFile(dir);
        AppContainer container({.dataDirectory = dir.path()});
        AppController controller(container);

        controller.start();
        QTRY_COMPARE(controller.bootState(), AppController::BootState::Failed);
        QVERIFY2(controller.bootErrorText().startsWith("Error al iniciar: "), qPrintable(controller.bootErrorText()));
        QVERIFY2(controller.bootErrorText().contains("el archivo no es una base de datos"),
                 qPrintable(controller.bootErrorText()));
        // The theme could not be read either: it stays dark.
        QTRY_VERIFY(!controller.themeModeLoading());
        QCOMPARE(controller.themeMode(), AppController::Theme::Dark);
        QVERIFY(controller.darkTheme());
    }

    void themeModeFollowsTheStoredSetting_data() {
        QTest::addColumn<std::optional<std::string>>("stored");
        QTest::addColumn<AppController::Theme>("mode");
        QTest::addRow("light") << std::optional<std::string>("light") << AppController::Theme::Light;
        QTest::addRow("system") << std::optional<std::string>("system") << AppController::Theme::System;
        QTest::addRow("dark") << std::optional<std::string>("dark") << AppController::Theme::Dark;
        // Stored values are matched by case: "Light" isn't "light", so it counts as unknown and
        // falls back to dark.
        QTest::addRow("unknown") << std::optional<std::string>("Light") << AppController::Theme::Dark;
        QTest::addRow("missing") << std::optional<std::string>() << AppController::Theme::Dark;
    }
    void themeModeFollowsTheStoredSetting() {
        QFETCH(std::optional<std::string>, stored);
        QFETCH(AppController::Theme, mode);
        TempDir dir;
        if (stored) storeSetting(dir, kThemeModeKey, *stored);
        AppContainer container({.dataDirectory = dir.path()});
        AppController controller(container);

        controller.start();
        // Checked with no event loop turn in between: start() has to raise the loading flag before
        // it returns.
        QVERIFY(controller.themeModeLoading());
        QCOMPARE(controller.themeMode(), AppController::Theme::Dark);  // dark while loading
        QTRY_VERIFY(!controller.themeModeLoading());
        QCOMPARE(controller.themeMode(), mode);
        // For System the answer depends on the platform's palette, so only the fixed modes are
        // checked here.
        if (mode != AppController::Theme::System) QCOMPARE(controller.darkTheme(), mode == AppController::Theme::Dark);
    }

    void systemModeFollowsThePlatformPalette() {
        TempDir dir;
        storeSetting(dir, kThemeModeKey, "system");
        AppContainer container({.dataDirectory = dir.path()});
        AppController controller(container);
        controller.loadThemeMode();
        QTRY_VERIFY(!controller.themeModeLoading());

        const QPalette original = QGuiApplication::palette();
        QPalette dark = original;
        dark.setColor(QPalette::Window, QColor(20, 20, 24));
        QPalette light = original;
        light.setColor(QPalette::Window, QColor(250, 250, 250));

        // Light is set before the spy is attached, so the spy counts only the switch to dark.
        // Neither change is followed by a wait: darkTheme() has to be right as soon as
        // setPalette() returns.
        QGuiApplication::setPalette(light);
        QVERIFY(!controller.darkTheme());
        QSignalSpy changes(&controller, &AppController::darkThemeChanged);
        QGuiApplication::setPalette(dark);
        QVERIFY(controller.darkTheme());
        QVERIFY(changes.count() >= 1);
        QGuiApplication::setPalette(original);
    }

    void themeOverrideWinsOverTheStoredSetting() {
        TempDir dir;
        storeSetting(dir, kThemeModeKey, "dark");
        AppContainer container({.dataDirectory = dir.path()});
        AppController controller(container, ThemeMode::light);

        controller.start();
        QTRY_COMPARE(controller.bootState(), AppController::BootState::Running);
        // A plain check where the tests without an override wait: once the boot is Running, the
        // theme must be settled too.
        QVERIFY(!controller.themeModeLoading());
        QCOMPARE(controller.themeMode(), AppController::Theme::Light);
        QVERIFY(!controller.darkTheme());
    }

    void windowShowsTheShellOnHomeOnceRunning() {
        TempDir dir;
        AppContainer container({.dataDirectory = dir.path()});
        AppController controller(container);
        MainWindow main(controller);
        QVERIFY(main.window);
        QCOMPARE(main.window->title(), QStringLiteral("Lumarest"));

        controller.start();
        QTRY_COMPARE(controller.bootState(), AppController::BootState::Running);
        // The shell may appear some time after the state turns Running, so this first lookup waits
        // for it.
        QTRY_VERIFY(findVisibleNamed(main.window, "tab:/home"));
        QVERIFY(findVisibleNamed(main.window, "tab:/home")->property("selected").toBool());
        QVERIFY(findVisibleText(main.window, "Lumarest"));
    }

    // Two accounts share the name an automatic charge points to: start-up still
    // reaches the shell, and a dialog says which charge was not posted and why.
    void windowNamesTheChargesStartUpSkipped() {
        TempDir dir;
        {
            // This container must be gone before the next one opens the same directory, hence the
            // inner block.
            AppContainer seed({.dataDirectory = dir.path()});
            seed.ledgerWorkerProvider().run([&] {
                // Different ids but one name: a charge that refers to its account by name can't
                // tell which of the two is meant.
                for (const char* id : {"a1", "a2"})
                    seed.accountRepositoryProvider().add(
                        Account{id, "Ahorros", Money(10000), "#3b82f6", OwnerType::own, seed.clockProvider().now()});
                seed.recurringChargeRepositoryProvider().add(RecurringCharge{
                    "rent", RecurringType::fixed, "Alquiler", true, "utilities", Money(5000),
                    seed.clockProvider().today(), seed.clockProvider().now(), std::nullopt, "Ahorros", std::nullopt,
                    std::nullopt, std::nullopt, RecurringFrequency::monthly});
            });
        }
        AppContainer container({.dataDirectory = dir.path()});
        AppController controller(container);
        MainWindow main(controller);
        QVERIFY(main.window);

        controller.start();
        QTRY_COMPARE(controller.bootState(), AppController::BootState::Running);
        // An entry is the charge's name, a colon and the reason. The list must hold exactly this
        // one, and the dialog shows it after a bullet.
        const QString line =
            QStringLiteral("Alquiler: Hay varias cuentas llamadas \"Ahorros\": cambia el nombre de una de ellas");
        QCOMPARE(controller.startupSkipped(), QStringList{line});
        QTRY_VERIFY(findVisibleNamed(main.window, "tab:/home"));
        QTRY_VERIFY(findVisibleNamed(main.window, "startupSkippedOk"));
        QVERIFY(findVisibleText(main.window, QStringLiteral("• ") + line));
    }

    void windowShowsTheErrorLineWhenBootFails() {
        TempDir dir;
        writeNonDatabaseFile(dir);
        AppContainer container({.dataDirectory = dir.path()});
        AppController controller(container);
        MainWindow main(controller);
        QVERIFY(main.window);

        controller.start();
        QTRY_COMPARE(controller.bootState(), AppController::BootState::Failed);
        // Looks for the controller's own text, so the window must show it unchanged, with nothing
        // added around it.
        QTRY_VERIFY(findVisibleText(main.window, controller.bootErrorText()));
        QVERIFY(!findVisibleNamed(main.window, "tab:/home"));
    }
};

}  // namespace lumarest

QTEST_MAIN(lumarest::AppControllerTest)

#include "app_controller_test.moc"
