#include "web/page.h"

#include <string>

namespace kodelcalc::page {

// Spelled out case by case so that the numbers the script knows do not depend on the order of
// ControlKind. A kind added there needs a case here and a number in Kind, or it reaches the script
// as a Label.
Kind KindOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label: return Kind::Label;
    case ControlKind::LinkLabel: return Kind::LinkLabel;
    case ControlKind::TextBox: return Kind::TextBox;
    case ControlKind::Button: return Kind::Button;
    case ControlKind::ListBox: return Kind::ListBox;
    case ControlKind::ComboBox: return Kind::ComboBox;
    case ControlKind::Frame: return Kind::Frame;
    case ControlKind::OptionButton: return Kind::OptionButton;
    case ControlKind::Picture: return Kind::Picture;
  }
  return Kind::Label;
}

// One string for the whole module, created at first use and also used by the exported functions
// for pasted text and selected rows. A pointer from data() may become stale with the next resize,
// so it has to be fetched again each time.
std::string& Buffer() {
  static std::string buffer;
  return buffer;
}

}  // namespace kodelcalc::page
