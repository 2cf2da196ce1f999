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

  void kocalcac_Click();
  void kocalcmi_Click();
  void kocalcsg_Click();
  void kocalcex_Click();
  void kocalccl_Click();
  void kocalcti_Click();
  void kocalcra_Click();
  void kocalcsu_Click();
  void intro_Click();
  void ShowUnderDevelopment();  // the four unfinished calculators

 private:
  WindowLifecycle& windows_;
};

}  // namespace kodelcalc
