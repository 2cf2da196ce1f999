#pragma once

#include "app/window_lifecycle.h"
#include "ui/form.h"

namespace kodelcalc {

// The main window "코델 종합 계산기 for GUI by Nebrix (푸른돌@가람)": thirteen
// buttons that open the calculators and the about window, or announce the
// calculators still under development. It keeps no state of its own.
class Kocalc : public Form {
 public:
  static const FormDescription kForm;

  explicit Kocalc(WindowLifecycle& windows)
      : Form(kForm, windows.Services()), windows_(windows) {}

  // A button's click: opens the window of class Window, or brings it
  // forward when it is open.
  template <typename Window>
  void Open() {
    windows_.OpenWindow<Window>();
  }
  // The click of a calculator's button whose window is not there yet.
  void ShowUnderDevelopment();

 private:
  WindowLifecycle& windows_;
};

}  // namespace kodelcalc
