/*
 * Checks where the main window opens and how that place survives between runs. placeMainWindow is
 * tested as plain arithmetic over a table of screens, saved placements and requested sizes.
 * WindowMemory is tested through an ini file in a temporary directory, written by one object and
 * read by another, so that a value has to pass through the file. With a real window the order is
 * follow, then changes, then saveFollowedWindow. The modes of newly created files are checked as
 * well.
 */
#include <sys/stat.h>

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include "presentation/app/window_memory.h"
#include "presentation/app/window_placement.h"
#include "presentation/app/window_screenshot.h"

namespace lumarest {
namespace {

// The available areas of the screens used below (a 40 px panel at the bottom).
const QRect kFullHd(0, 0, 1920, 1040);
const QRect kLaptop(0, 0, 1366, 728);
// Starts at x 1920, where kFullHd ends, so a rect can lie across both screens.
const QRect kRightScreen(1920, 0, 1280, 1024);

}  // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    // A saved placement is given as a rect (none when invalid) and a maximised flag;
    // a requested size is none when invalid.
    void placesTheMainWindow_data() {
        // The values of each row below are streamed in the order of these columns, and QFETCH
        // finds them by name and type.
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<QRect>("savedGeometry");
        QTest::addColumn<bool>("savedMaximized");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("maximized");

        // First runs: a desktop size centred below the title-bar room, or the whole area when smaller.
        QTest::addRow("first run on a large screen") << QList{kFullHd} << QRect() << false << QSize()
                                                     << QRect(320, 136, 1280, 800) << false;
        // The title-bar room is 32 px, so the height is 728 - 32 = 696, and x is (1366 - 1280) / 2
        // = 43. On the large screen 800 fits, and y is 32 + (1040 - 32 - 800) / 2 = 136.
        QTest::addRow("first run on 1366x768 fits the height") << QList{kLaptop} << QRect() << false << QSize()
                                                               << QRect(43, 32, 1280, 696) << false;
        QTest::addRow("first run on a phone-sized area") << QList{QRect(0, 0, 400, 800)} << QRect() << false
                                                         << QSize() << QRect(0, 32, 400, 768) << false;
        // An empty list must still give a usable window. The result is what an area of 1280x800 at
        // the origin would give, since 800 - 32 = 768.
        QTest::addRow("no screen known") << QList<QRect>{} << QRect() << false << QSize()
                                         << QRect(0, 32, 1280, 768) << false;

        // --window-size: exactly that size, centred, never maximised, saved state ignored.
        QTest::addRow("requested size wins") << QList{kFullHd} << QRect(100, 100, 800, 600) << true
                                             << QSize(1440, 900) << QRect(240, 86, 1440, 900) << false;
        // A requested size is not shrunk, so centring gives negative positions: x is (1366 - 1440)
        // / 2 = -37 and y is 32 + (696 - 900) / 2 = -70.
        QTest::addRow("requested size larger than the screen") << QList{kLaptop} << QRect() << false
                                                               << QSize(1440, 900) << QRect(-37, -70, 1440, 900)
                                                               << false;

        // Saved placements come back as they were while they fit.
        QTest::addRow("saved placement restored") << QList{kFullHd} << QRect(200, 150, 1000, 700) << false << QSize()
                                                  << QRect(200, 150, 1000, 700) << false;
        QTest::addRow("saved maximised state restored") << QList{kFullHd} << QRect(200, 150, 1000, 700) << true
                                                        << QSize() << QRect(200, 150, 1000, 700) << true;
        QTest::addRow("saved on the second screen stays there")
            << QList{kFullHd, kRightScreen} << QRect(2000, 100, 1000, 700) << false << QSize()
            << QRect(2000, 100, 1000, 700) << false;

        // ...and are brought back onto a screen when they no longer fit.
        QTest::addRow("saved on an unplugged screen comes to the primary one")
            << QList{kFullHd} << QRect(2500, 100, 1000, 700) << false << QSize() << QRect(460, 186, 1000, 700)
            << false;
        // This rect still overlaps the screen, so it is only shifted: x becomes 1920 - 1000 = 920
        // and y 1040 - 700 = 340. The unplugged case above overlaps no screen and is centred
        // instead.
        QTest::addRow("saved past the right edge moves in") << QList{kFullHd} << QRect(1500, 500, 1000, 700) << false
                                                            << QSize() << QRect(920, 340, 1000, 700) << false;
        QTest::addRow("saved above the top edge moves below the title bar room")
            << QList{kFullHd} << QRect(100, -50, 800, 600) << false << QSize() << QRect(100, 32, 800, 600) << false;
        // The size is cut to the area below the title-bar room, 1366 by 696, and the maximised
        // flag survives the change.
        QTest::addRow("saved larger than the present screen shrinks to it")
            << QList{kLaptop} << QRect(0, 0, 1920, 1200) << true << QSize() << QRect(0, 32, 1366, 696) << true;
        // Of the 1000 px width, 220 lie on the left screen and 780 on the right one, so x moves to
        // 1920 where the right one starts.
        QTest::addRow("saved across two screens goes to the one holding most of it")
            << QList{kFullHd, kRightScreen} << QRect(1700, 100, 1000, 700) << false << QSize()
            << QRect(1920, 100, 1000, 700) << false;
        // The minimum is 360 by 480. Only the size changes, as the grown rect still fits at its
        // old position.
        QTest::addRow("saved smaller than the minimum grows to it")
            << QList{kFullHd} << QRect(100, 100, 50, 40) << false << QSize() << QRect(100, 100, 360, 480) << false;
    }
    void placesTheMainWindow() {
        QFETCH(QList<QRect>, areas);
        QFETCH(QRect, savedGeometry);
        QFETCH(bool, savedMaximized);
        QFETCH(QSize, requested);
        QFETCH(QRect, geometry);
        QFETCH(bool, maximized);

        std::optional<WindowPlacement> saved;
        if (savedGeometry.isValid()) saved = WindowPlacement{savedGeometry, savedMaximized};
        const std::optional<QSize> requestedSize = requested.isValid() ? std::optional(requested) : std::nullopt;

        // The screens are passed in as rects, so the results do not depend on the display the test
        // runs on.
        const WindowPlacement placement = placeMainWindow(areas, saved, requestedSize);
        QCOMPARE(placement.geometry, geometry);
        QCOMPARE(placement.maximized, maximized);
    }

    void rememberedPlacementReadsBackAsSaved() {
        QTemporaryDir dir;
        const QString file = dir.filePath("window.ini");
        // A file that does not exist yet gives no placement, which is the state of a first run.
        QVERIFY(!WindowMemory(file).load());

        WindowMemory(file).save({QRect(120, 80, 1100, 720), true});
        const auto loaded = WindowMemory(file).load();
        QVERIFY(loaded);
        QCOMPARE(loaded->geometry, QRect(120, 80, 1100, 720));
        QVERIFY(loaded->maximized);
    }

    // Like the ledger beside them, window.ini and a screenshot are the user's
    // alone when the program creates them; a file that exists keeps its mode.
    void windowFilesAreCreatedForTheUserAlone() {
        QTemporaryDir dir;
        // Gives 0 when the file cannot be examined, so a missing file fails the comparisons below.
        // The mask drops the file type bits and leaves the permissions.
        const auto modeOf = [](const QString& path) {
            struct stat status {};
            return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0u;
        };
        // With the umask at 0 nothing is filtered out of the requested modes, so a 0600 result
        // must come from the code under test and not from the user's settings.
        const mode_t umaskBefore = ::umask(0);  // the widest a process could ask for
        WindowMemory(dir.filePath("window.ini")).save({QRect(0, 0, 800, 600), false});
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QVERIFY(saveImageForTheUserAlone(picture, dir.filePath("captura.png")));
        // Created beforehand and then set to 0644 explicitly, so the last save meets an existing
        // file with a known mode that it has to keep.
        QFile shared(dir.filePath("compartida.png"));
        QVERIFY(shared.open(QIODevice::WriteOnly));
        shared.close();
        ::chmod(QFile::encodeName(shared.fileName()).constData(), 0644);
        QVERIFY(saveImageForTheUserAlone(picture, shared.fileName()));
        ::umask(umaskBefore);

        QCOMPARE(modeOf(dir.filePath("window.ini")), 0600u);
        QCOMPARE(modeOf(dir.filePath("captura.png")), 0600u);
        QCOMPARE(modeOf(shared.fileName()), 0644u);
        // Reading the files back shows that the narrow mode did not cost their contents.
        QVERIFY(QImage(dir.filePath("captura.png")).size() == QSize(4, 4));
        QVERIFY(WindowMemory(dir.filePath("window.ini")).load());
    }

    // A maximised window is remembered as maximised, with the geometry it had
    // before, so that un-maximising it on the next run gives that size back.
    void followedWindowIsSavedWithItsWindowedGeometry() {
        QTemporaryDir dir;
        WindowMemory memory(dir.filePath("window.ini"));
        QWindow window;
        window.setGeometry(QRect(100, 120, 800, 600));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        memory.follow(window);
        QSignalSpy resized(&window, &QWindow::widthChanged);
        window.setGeometry(QRect(150, 140, 900, 650));
        // The new size has to arrive before the window is maximised; otherwise the follower might
        // never see 900x650 as a windowed geometry.
        QTRY_VERIFY(!resized.isEmpty());

        window.showMaximized();
        QTRY_COMPARE(window.visibility(), QWindow::Maximized);
        // The state can change before the size does. Waiting for another geometry makes sure that
        // the rect saved below is the remembered one and not simply the current one.
        QTRY_VERIFY(window.geometry() != QRect(150, 140, 900, 650));
        // Closing the window hides it before the application quits and saves.
        window.close();
        QTRY_COMPARE(window.visibility(), QWindow::Hidden);
        // The window is hidden by now, so both the maximised flag and the rect must come from what
        // was followed while it was visible.
        memory.saveFollowedWindow();
        auto saved = WindowMemory(dir.filePath("window.ini")).load();
        QVERIFY(saved);
        QCOMPARE(saved->geometry, QRect(150, 140, 900, 650));
        QVERIFY(saved->maximized);

        window.showMaximized();
        window.showNormal();
        QTRY_COMPARE(window.visibility(), QWindow::Windowed);
        memory.saveFollowedWindow();
        saved = WindowMemory(dir.filePath("window.ini")).load();
        QVERIFY(!saved->maximized);
        // The window system decides the size after showNormal, so the saved rect is compared with
        // what the window reports and not with fixed numbers.
        QCOMPARE(saved->geometry, window.geometry());
    }

    void unreadableFileGivesNoPlacement_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addRow("not an ini file") << QByteArray("\x01\x02 no es un archivo de ajustes\n");
        QTest::addRow("geometry not a rect") << QByteArray("[window]\ngeometry=ancha\nmaximized=true\n");
        // This is the form in which QSettings writes a QRect, so it parses, but a rect of no width
        // and height is invalid and must be turned down like the unreadable ones.
        QTest::addRow("empty rect") << QByteArray("[window]\ngeometry=@Rect(10 10 0 0)\n");
    }
    void unreadableFileGivesNoPlacement() {
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        QFile file(dir.filePath("window.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        // Closing flushes the buffered bytes, so load() below sees the whole contents.
        file.close();
        QVERIFY(!WindowMemory(file.fileName()).load());
    }
};

}  // namespace lumarest

// QWindow needs a GUI application, so unlike a test without windows this one requires a platform
// plugin to run.
QTEST_MAIN(lumarest::WindowPlacementTest)

#include "window_placement_test.moc"
