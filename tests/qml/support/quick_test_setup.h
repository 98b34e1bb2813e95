#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QQmlContext;

namespace lumarest {
class AppController;
class ScreenContext;
}  // namespace lumarest

namespace lumarest::testing {

// What a case file's QML reaches by name: context properties of its engine.
class CaseContext {
public:
    explicit CaseContext(QQmlContext& context) : context_(context) {}

    CaseContext& expose(const QString& name, QObject* object);
    CaseContext& expose(const QString& name, const QVariant& value);
    // The screens' context and the application root's controller, as
    // `testScreenContext` and `testAppController`.
    CaseContext& exposeApplication(ScreenContext& screens, AppController& controller);
    // Where the cases save what they show, as `screenshotDirectory`:
    // LUMAREST_SCREENSHOT_DIR, empty (nothing saved) when unset.
    CaseContext& exposeScreenshotDirectory();

private:
    QQmlContext& context_;
};

// Gives one case file's engine what that test program's cases reach.
using PrepareCase = std::function<void(CaseContext&)>;

// The hooks Qt Quick Test calls by name: the application set up as the app
// does it (the Material style, the fonts, Qt's Spanish texts), and each case
// file's engine given the Lumarest module, then `prepareCase`.
class QuickTestSetup : public QObject {
    Q_OBJECT
public:
    explicit QuickTestSetup(PrepareCase prepareCase) : prepareCase_(std::move(prepareCase)) {}

public slots:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine* engine);

private:
    PrepareCase prepareCase_;
};

// Runs the case files of `casesDirectory` under QuickTestSetup and returns
// the exit status. What `prepareCase` keeps is destroyed before the application.
int runQuickTests(int argc, char** argv, const char* name, const char* casesDirectory, PrepareCase prepareCase = {});

// A fresh `Case` for each case file, made as its engine is and kept until the
// run ends; `expose(Case&, CaseContext&)` hands it to the file.
template <class Case, class Expose>
PrepareCase freshCaseForEachFile(Expose expose) {
    auto cases = std::make_shared<std::vector<std::unique_ptr<Case>>>();
    return [cases, expose](CaseContext& context) { expose(*cases->emplace_back(std::make_unique<Case>()), context); };
}

// One `Shared` for every case file, made with the first engine; the cases
// reset it themselves.
template <class Shared, class Expose>
PrepareCase sharedByEveryFile(Expose expose) {
    auto shared = std::make_shared<std::unique_ptr<Shared>>();
    return [shared, expose](CaseContext& context) {
        if (!*shared) *shared = std::make_unique<Shared>();
        expose(**shared, context);
    };
}

}  // namespace lumarest::testing
