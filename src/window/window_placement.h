#pragma once
// Where the window opens: at its design position when it fits there on the
// screen it is shown on, otherwise moved (and, on a screen too small for it,
// shrunk to its minimum) so that every control is on the screen.
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace boardlark {

// The window's client area (frame not included) on a screen whose free area
// is available; frame is what the window manager adds around it.
QRect PlaceWithin(const QRect& design, const QSize& minimum, const QRect& available, const QMargins& frame);

// Places the window on the screen it is on; call once it has been shown.
void FitOnItsScreen(QWidget* window);

}  // namespace boardlark
