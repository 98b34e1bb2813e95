#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <optional>

#include "presentation/app/window_placement.h"

class QWindow;

namespace lumarest {

// The main window's placement between runs, in an INI file of the data
// directory: each data directory (a test's, a --data-dir run's) keeps its own,
// and the user's is never touched by them.
class WindowMemory : public QObject {
    Q_OBJECT
public:
    explicit WindowMemory(QString iniFile, QObject* parent = nullptr);

    // The saved placement; nothing when the file is missing or holds no usable geometry.
    std::optional<WindowPlacement> load() const;
    // A file it creates is 0600; an existing one keeps its mode.
    void save(const WindowPlacement& placement) const;

    // Follows `window` from now on, and saves its placement when the
    // application quits (saveFollowedWindow()).
    void follow(QWindow& window);
    // Saves the followed window's placement: the last geometry it had while
    // neither maximised, minimised nor full screen, and whether it was maximised
    // when last shown (at quit the closed window is already hidden).
    void saveFollowedWindow() const;

private:
    void record();

    const QString file_;
    QPointer<QWindow> window_;
    QRect windowedGeometry_;
    bool maximized_ = false;
};

}  // namespace lumarest
