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
// that makes it wait for each redraw (which the toolkit may answer only at
// its next paint). Windows of fixed size need no such handshake.
void ShowOnFirstPaint(QWidget* top);

}  // namespace fw::qt
