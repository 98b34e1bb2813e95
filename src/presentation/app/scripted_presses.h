#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class QQuickWindow;
class QQuickItem;

namespace lumarest {

class AppController;

// Clicks the visible items named in `objectNames`, one after another, once
// start-up has ended, then emits finished(). It lets a screenshot show a tab,
// a sheet or a dialog that only a click opens (--press).
class ScriptedPresses : public QObject {
    Q_OBJECT
public:
    ScriptedPresses(QQuickWindow& window, const AppController& controller, QStringList objectNames,
                    QObject* parent = nullptr);

signals:
    void finished();

private:
    void pressNext();
    QQuickItem* findVisible(QQuickItem* root, const QString& objectName) const;

    QQuickWindow& window_;
    const AppController& controller_;
    QStringList pending_;
    QTimer step_;
};

}  // namespace lumarest
