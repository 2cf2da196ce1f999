#pragma once

#include <QPointer>
#include <QWidget>

namespace kodelcalc {

// Where a window appears when it is created.
enum class Placement {
  CentredOnScreen,  // also "centred on owner": no window has an owner
  SystemDefault,    // where the window system puts new windows
};

// Puts a just-created, not yet shown window at its placement.
void PlaceNewWindow(QWidget& window, Placement placement);

// Shows a window modeless, brings it to the front and activates it.
void ShowAndActivate(QWidget& window);

// Opens the window kept in `instance`. When it is closed (the pointer is
// null) a new instance is built from its defaults, set to be destroyed on
// close and placed at Window::kPlacement; an open window is only brought to
// the front and activated, with its texts, choices and list unchanged.
template <typename Window>
Window& OpenWindow(QPointer<Window>& instance) {
  if (instance.isNull()) {
    instance = new Window();
    instance->setAttribute(Qt::WA_DeleteOnClose);
    PlaceNewWindow(*instance, Window::kPlacement);
  }
  ShowAndActivate(*instance);
  return *instance;
}

// Closes an open window and destroys its instance (every window opened by
// OpenWindow is destroyed on close), so the next OpenWindow starts afresh.
void CloseWindow(QWidget& window);

}  // namespace kodelcalc
