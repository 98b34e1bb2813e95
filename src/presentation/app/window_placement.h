#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

namespace lumarest {

// Where the main window goes and how it shows. `geometry` is the client area
// (without the window manager's frame), in screen coordinates.
struct WindowPlacement {
    QRect geometry;
    bool maximized = false;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The screens' available areas (without panels and docks); the primary one first.
using AvailableAreas = QList<QRect>;

// The window's first placement on a run, from pure inputs:
// - `requestedSize` (--window-size) wins: that size, centred on the primary
//   area, never maximised, even when it is larger than the screen;
// - else the `saved` placement of the last run, moved onto the area of the
//   screen it overlaps most (the primary one when it overlaps none) and
//   shrunk to fit it, so a window saved on a screen since unplugged, or larger
//   than the present screen, comes back whole and reachable;
// - else a desktop size of at most 1280x800, fitted to the primary area and
//   centred on it.
// A title-bar allowance is kept above the client area so the frame stays on
// the screen too. With no areas at all the primary area is taken as 1280x800.
WindowPlacement placeMainWindow(const AvailableAreas& areas, const std::optional<WindowPlacement>& saved,
                                const std::optional<QSize>& requestedSize);

// The smallest window the layout is made for (a narrow phone).
inline constexpr QSize kMinimumWindowSize{360, 480};

}  // namespace lumarest
