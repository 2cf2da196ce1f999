#pragma once

class QApplication;

namespace kodelcalc {

// Names the program to the desktop: application name "kodelcalc" (which the
// X11 window class and the settings paths are made from), the version of the
// build, the organisation, and the desktop file name
// "io.github.kodelcalc.kodelcalc" (the Wayland app id, which ties the windows
// to their menu entry). Every window gets the theme's icon of that name, or
// the bundled one where the theme has none. The application display name is
// left unset: Qt would append it to every window title.
// Call it before the first window is created.
void ApplyApplicationIdentity(QApplication& application);

}  // namespace kodelcalc
