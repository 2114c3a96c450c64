/*
 * Works out where a window should stand so that it and its frame fit the screen's available area,
 * then applies it. PlaceWithin is pure geometry: it clamps the size between the minimum and the
 * room the frame leaves, then slides the framed rectangle inside the area. FitOnItsScreen measures
 * the real frame, takes a usual frame when none is measured yet, and resizes or moves the window
 * only when that changes something.
 */
#include "window/window_placement.h"

#include <algorithm>

#include <QScreen>
#include <QWidget>

namespace boardlark {

namespace {

// What a window manager's frame takes when the window has not been framed yet.
const QMargins kUsualFrame(4, 30, 4, 4);

// The start that keeps a length within the span, preferring the wanted start.
int Fitted(int wanted, int length, int spanStart, int spanLength) {
    // Example: wanted 900, length 300, span 0 to 1000 gives min(900, 700) = 700. When the length
    // exceeds the span, the start is spanStart and the overflow falls off the far end.
    return std::max(spanStart, std::min(wanted, spanStart + spanLength - length));
}

}  // namespace

QRect PlaceWithin(const QRect& design, const QSize& minimum, const QRect& available, const QMargins& frame) {
    const QSize room = available.size().shrunkBy(frame);
    // The minimum wins over the room, so on a screen too small for it the window still runs past
    // the area.
    const QSize size(std::max(minimum.width(), std::min(design.width(), room.width())),
                     std::max(minimum.height(), std::min(design.height(), room.height())));
    const QRect framed = QRect(design.topLeft(), size).marginsAdded(frame);
    const int left = Fitted(framed.left(), framed.width(), available.left(), available.width());
    const int top = Fitted(framed.top(), framed.height(), available.top(), available.height());
    return QRect(QPoint(left + frame.left(), top + frame.top()), size);
}

void FitOnItsScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) return;
    QMargins frame(window->geometry().left() - window->frameGeometry().left(),
                   window->geometry().top() - window->frameGeometry().top(),
                   window->frameGeometry().right() - window->geometry().right(),
                   window->frameGeometry().bottom() - window->geometry().bottom());
    if (frame.isNull()) frame = kUsualFrame;
    const QRect placed = PlaceWithin(window->geometry(), window->minimumSize(), screen->availableGeometry(), frame);
    if (placed.size() != window->size()) window->resize(placed.size());
    // move positions the frame's corner, so the frame's left and top are taken off the client
    // corner that PlaceWithin returned.
    if (placed.topLeft() != window->geometry().topLeft()) window->move(placed.topLeft() - QPoint(frame.left(), frame.top()));
}

}  // namespace boardlark
