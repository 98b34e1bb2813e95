#include <QtTest>

#include "presentation/app/launch_options.h"

namespace lumarest {

class LaunchOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void noArgumentsGiveTheDefaults() {
        const auto parsed = parseLaunchOptions({});
        QVERIFY(parsed.options);
        QVERIFY(!parsed.options->dataDirectory);
        QVERIFY(parsed.options->screenshotFile.isEmpty());
        QCOMPARE(parsed.options->initialRoute, QStringLiteral("/home"));
        QVERIFY(!parsed.options->themeOverride);
    }

    void everyOptionInBothSpellings() {
        const auto parsed = parseLaunchOptions(
            {"--data-dir", "/tmp/datos con espacio", "--screenshot=shot.png", "--route", "/more", "--theme=light"});
        QVERIFY2(parsed.options, qPrintable(parsed.error));
        QCOMPARE(parsed.options->dataDirectory->string(), std::string("/tmp/datos con espacio"));
        QCOMPARE(parsed.options->screenshotFile, QStringLiteral("shot.png"));
        QCOMPARE(parsed.options->initialRoute, QStringLiteral("/more"));
        QVERIFY(parsed.options->themeOverride == ThemeMode::light);
    }

    void badArgumentsAreNamedInSpanish_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::addRow("unknown option") << QStringList{"--bogus", "x"} << "Opción desconocida: --bogus";
        QTest::addRow("stray argument") << QStringList{"datos"} << "Argumento inesperado: datos";
        QTest::addRow("missing value at the end") << QStringList{"--route"} << "Falta el valor de --route";
        QTest::addRow("option instead of value") << QStringList{"--data-dir", "--theme", "dark"}
                                                 << "Falta el valor de --data-dir";
        QTest::addRow("empty value") << QStringList{"--screenshot="} << "Falta el valor de --screenshot";
        QTest::addRow("unknown theme") << QStringList{"--theme", "pink"}
                                       << "Tema desconocido: pink (use light, dark o system)";
    }
    void badArgumentsAreNamedInSpanish() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const auto parsed = parseLaunchOptions(arguments);
        QVERIFY(!parsed.options);
        QCOMPARE(parsed.error, error);
    }
};

}  // namespace lumarest

QTEST_APPLESS_MAIN(lumarest::LaunchOptionsTest)

#include "launch_options_test.moc"
