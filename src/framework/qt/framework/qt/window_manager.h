#pragma once

#include <QString>
#include <QWidget>

namespace fw::qt {

// The name the X display's window manager gives itself ("Openbox",
// "Xfwm4"); empty without one, or away from X.
QString WindowManagerName();

// Asks the window manager to frame the top-level widget, not yet shown, as
// a tool bar: a title and a close box, and nothing to minimize or maximize
// it by.
void FrameAsToolBar(QWidget* top);

// Lets a compositing window manager show the top-level widget's native
// window, not yet mapped, as soon as it is painted, without the handshake
// that makes it wait for each redraw: the toolkit may answer it only at its
// next paint, long after, and the handshake serves only smooth resizing by
// hand.
void ShowOnFirstPaint(QWidget* top);

}  // namespace fw::qt
