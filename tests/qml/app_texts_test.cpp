// What the application sets up for its texts before the first screen: Qt's own
// buttons in Spanish, and emoji typed into a text drawn by the colour font.
#include <QGlyphRun>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>
#include <QtTest>

#include <memory>

#include "presentation/app/app_fonts.h"
#include "presentation/app/qt_translations.h"

using namespace lumarest;

namespace {

// The texts of every button a QML object holds.
QStringList buttonTexts(const QObject& root) {
    QStringList texts;
    for (const QObject* child : root.findChildren<QObject*>())
        if (child->inherits("QQuickAbstractButton")) texts << child->property("text").toString();
    return texts;
}

// The texts of every label under a QML object, popups included.
QStringList labelTexts(const QObject& root) {
    QStringList texts;
    for (const QObject* child : root.findChildren<QObject*>())
        if (child->inherits("QQuickLabel") || child->inherits("QQuickText")) texts << child->property("text").toString();
    return texts;
}

// The families that draw a visible glyph of `text` set in `family`, in lower
// case. A variation selector may come from any font: its glyph is blank.
QSet<QString> drawingFamilies(const QString& family, const QString& text) {
    QTextLayout layout(text, QFont(family, 14));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QSet<QString> families;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        for (const quint32 glyph : run.glyphIndexes())
            if (!font.boundingRect(glyph).isEmpty()) families.insert(font.familyName().toLower());
    }
    return families;
}

}  // namespace

class AppTextsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QVERIFY(registerAppFonts());
        QVERIFY(installQtSpanishTranslations(*QCoreApplication::instance()));
    }

    void dialogStandardButtonsReadInSpanish() {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick.Controls\nDialog { standardButtons: Dialog.Ok | Dialog.Cancel }", QUrl());
        const std::unique_ptr<QObject> dialog(component.create());
        QVERIFY2(dialog, qPrintable(component.errorString()));
        const QStringList texts = buttonTexts(*dialog);
        QVERIFY2(texts.contains("Aceptar") && texts.contains("Cancelar"), qPrintable(texts.join(", ")));
    }

    // Qt Quick's own file dialog, used where the desktop gives no native one
    // (as here, offscreen): its labels are missing from Qt's Spanish catalogues.
    void quickFileDialogReadsInSpanish() {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Dialogs\n"
                          "Window { width: 800; height: 600; property alias dialog: dialog\n"
                          "  FileDialog { id: dialog; nameFilters: [\"CSV (*.csv)\"] } }",
                          QUrl());
        const std::unique_ptr<QObject> window(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        QObject* dialog = window->property("dialog").value<QObject*>();
        QVERIFY(QMetaObject::invokeMethod(dialog, "open"));
        QStringList labels;
        QTRY_VERIFY_WITH_TIMEOUT((labels = labelTexts(*window)).contains("Filtro"), 5000);
        QVERIFY2(!labels.contains("Filter"), qPrintable(labels.join(", ")));
    }

    void emojiInsideTextDrawInColour_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("textFamily");
        // ✈ has an outline glyph in the system's first fallback; 🍔 has none.
        QTest::newRow("body") << "Inter" << "Vuelos ✈" << "inter";
        QTest::newRow("body, emoji selector") << "Inter" << "Vuelos ✈\uFE0F" << "inter";
        QTest::newRow("heading") << "PlusJakartaSans" << "Viaje ✈" << "plus jakarta sans";
        QTest::newRow("colour only") << "Inter" << "Cena 🍔" << "inter";
    }
    void emojiInsideTextDrawInColour() {
        QFETCH(QString, family);
        QFETCH(QString, text);
        QFETCH(QString, textFamily);
        const QSet<QString> expected{textFamily, QStringLiteral("noto color emoji")};
        QCOMPARE(drawingFamilies(family, text), expected);
    }
};

QTEST_MAIN(AppTextsTest)
#include "app_texts_test.moc"
