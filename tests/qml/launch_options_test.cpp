/*
 * Checks how a list of command-line arguments becomes either a set of options or one error message
 * in Spanish, and how requests for help or the version are answered. Parsing returns both outcomes
 * in one result: the options are absent when there is an error. Help and version go through a
 * separate function that returns the text to print, or an empty text when neither was asked for.
 * The cases share no state and start no application.
 */
#include <QtTest>

#include "presentation/app/launch_options.h"

namespace lumarest {

class LaunchOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void noArgumentsGiveTheDefaults() {
        const auto parsed = parseLaunchOptions({});
        // Checked first because the lines below read through it. Theme, size and data directory
        // stay unset rather than holding a default.
        QVERIFY(parsed.options);
        QVERIFY(!parsed.options->dataDirectory);
        QVERIFY(parsed.options->screenshotFile.isEmpty());
        QCOMPARE(parsed.options->initialRoute, QStringLiteral("/home"));
        QVERIFY(!parsed.options->themeOverride);
        QVERIFY(!parsed.options->windowSize);
    }

    void everyOptionInBothSpellings() {
        const auto parsed = parseLaunchOptions(
            {"--data-dir", "/tmp/datos con espacio", "--screenshot=shot.png", "--route", "/more", "--theme=light",
             "--window-size", "1440x900"});
        // On failure this prints the parser's error and ends the case before the options are read.
        QVERIFY2(parsed.options, qPrintable(parsed.error));
        QCOMPARE(parsed.options->dataDirectory->string(), std::string("/tmp/datos con espacio"));
        QCOMPARE(parsed.options->screenshotFile, QStringLiteral("shot.png"));
        QCOMPARE(parsed.options->initialRoute, QStringLiteral("/more"));
        QVERIFY(parsed.options->themeOverride == ThemeMode::light);
        QCOMPARE(parsed.options->windowSize, QSize(1440, 900));
    }

    void badArgumentsAreNamedInSpanish_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::addRow("unknown option") << QStringList{"--bogus", "x"} << "Opción desconocida: --bogus";
        QTest::addRow("stray argument") << QStringList{"datos"} << "Argumento inesperado: datos";
        QTest::addRow("missing value at the end") << QStringList{"--route"} << "Falta el valor de --route";
        // A following argument that starts with "--" is never taken as the value, so `--theme` is
        // not used as a directory.
        QTest::addRow("option instead of value") << QStringList{"--data-dir", "--theme", "dark"}
                                                 << "Falta el valor de --data-dir";
        QTest::addRow("empty value") << QStringList{"--screenshot="} << "Falta el valor de --screenshot";
        QTest::addRow("unknown theme") << QStringList{"--theme", "pink"}
                                       << "Tema desconocido: pink (use light, dark o system)";
        // Covers missing sides, zeros, a width above the limit, a "×" sign in place of the letter
        // and inner spaces. "-1x900" has a single dash, so it does count as the value and is
        // refused as a size.
        for (const QString size : {"1440", "1440x", "x900", "0x900", "1440x0", "20000x900", "-1x900", "1440×900", "1440 x 900"})
            QTest::addRow("window size %s", qPrintable(size))
                << QStringList{"--window-size", size}
                << QStringLiteral("Tamaño de ventana no válido: %1 (use ANCHOxALTO, por ejemplo 1280x800)").arg(size);
    }
    void badArgumentsAreNamedInSpanish() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const auto parsed = parseLaunchOptions(arguments);
        QVERIFY(!parsed.options);
        QCOMPARE(parsed.error, error);
    }

    // --help and --version are answered wherever they stand, before anything starts.
    void helpAndVersionAnywhereAmongTheArguments() {
        QVERIFY(informationRequested({}).isEmpty());
        QVERIFY(informationRequested({"--data-dir", "/tmp/datos", "--theme", "dark"}).isEmpty());
        const QString help = informationRequested({"--data-dir", "/tmp/datos", "--help"});
        QVERIFY2(help.startsWith(launchUsage() + "\n"), qPrintable(help));
        // The line break, indent and trailing space require an entry of its own for each option; a
        // mention inside another text would not match.
        for (const QString option : {"--data-dir", "--route", "--theme", "--window-size", "--screenshot", "--press", "--help",
                                     "--version"})
            QVERIFY2(help.contains("\n  " + option + " "), qPrintable(option));
        const QString version = informationRequested({"--theme", "dark", "--version"});
        QVERIFY2(QRegularExpression("^lumarest [0-9]+\\.[0-9]+\\.[0-9]+\nCopyright \\(C\\) ").match(version).hasMatch(),
                 qPrintable(version));
        // Help wins even when the version is asked for first.
        QCOMPARE(informationRequested({"--version", "--help"}), help);
    }
};

}  // namespace lumarest

// No application object is needed, as nothing here waits for events.
QTEST_APPLESS_MAIN(lumarest::LaunchOptionsTest)

#include "launch_options_test.moc"
