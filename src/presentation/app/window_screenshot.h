#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QImage;
class QQuickWindow;

namespace lumarest {

class AppController;

// Writes `image` to `file` (its format from the suffix); a file it creates is
// 0600, an existing one keeps its mode. False when it could not be written.
bool saveImageForTheUserAlone(const QImage& image, const QString& file);

// Saves a picture of the window once start-up has ended and the theme is
// known, after the page has had time to settle, then quits the application
// (exit code 1 when the file could not be written).
class WindowScreenshot : public QObject {
    Q_OBJECT
public:
    WindowScreenshot(QQuickWindow& window, const AppController& controller, QString file, QObject* parent = nullptr);

private:
    void scheduleWhenSettled();
    void capture();

    QQuickWindow& window_;
    const AppController& controller_;
    const QString file_;
    QTimer settle_;
};

}  // namespace lumarest
