#include "presentation/app/window_placement.h"

#include <algorithm>

namespace lumarest {
namespace {

constexpr QSize kDesktopSize{1280, 800};
// Room kept above the client area for a window manager's title bar.
constexpr int kTitleBarAllowance = 32;

qint64 overlapArea(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// Where a client area may lie on a screen: below the title-bar allowance.
QRect clientArea(const QRect& available) {
    return available.adjusted(0, std::min(kTitleBarAllowance, available.height() / 4), 0, 0);
}

// `size` no larger than `area` and no smaller than the minimum (unless the area is).
QSize fittedSize(QSize size, const QRect& area) {
    size = size.expandedTo(kMinimumWindowSize);
    return size.boundedTo(area.size());
}

QRect centredIn(const QRect& area, const QSize& size) {
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(area.center());
    return rect;
}

// `rect` moved the least distance that puts it inside `area` (it fits in size).
QRect movedInside(QRect rect, const QRect& area) {
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() - rect.width() + 1));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() - rect.height() + 1));
    return rect;
}

}  // namespace

WindowPlacement placeMainWindow(const AvailableAreas& areas, const std::optional<WindowPlacement>& saved,
                                const std::optional<QSize>& requestedSize) {
    const QRect primary = areas.isEmpty() ? QRect(QPoint(0, 0), kDesktopSize) : areas.first();
    if (requestedSize) return {centredIn(clientArea(primary), *requestedSize), false};

    if (saved && saved->geometry.isValid()) {
        const auto most = std::max_element(areas.begin(), areas.end(), [&](const QRect& a, const QRect& b) {
            return overlapArea(a, saved->geometry) < overlapArea(b, saved->geometry);
        });
        const bool overlapsAny = most != areas.end() && overlapArea(*most, saved->geometry) > 0;
        const QRect area = clientArea(overlapsAny ? *most : primary);
        QRect rect(saved->geometry.topLeft(), fittedSize(saved->geometry.size(), area));
        rect = overlapsAny ? movedInside(rect, area) : centredIn(area, rect.size());
        return {rect, saved->maximized};
    }

    const QRect area = clientArea(primary);
    return {centredIn(area, fittedSize(kDesktopSize, area)), false};
}

}  // namespace lumarest
