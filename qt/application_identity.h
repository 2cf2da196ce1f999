#pragma once

class QApplication;

namespace kodelcalc {

// Names the program to the desktop: application name "kodelcalc" (which the
// X11 window class and the settings paths are made from), the version of the
// build, the organisation, and the desktop file name
// "io.github.kodelcalc.kodelcalc" (the Wayland app id, which ties the windows
// to their menu entry). Every window gets the program's icon, bundled at
// the sizes desktops draw a window's icon at (16, 24, 32, 48 and 64 pixels):
// the picture that the package installs in the icon theme. The application
// display name is left unset: Qt would append it to every window title.
// Call it before the first window is created.
void ApplyApplicationIdentity(QApplication& application);

}  // namespace kodelcalc
