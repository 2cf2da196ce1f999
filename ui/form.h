#pragma once

// A window described once, as data: its title, client size, placement and
// a table of its controls, read by every toolkit that renders it. Behaviour
// lives in the window's class (derived from Form), whose handlers read and
// write the controls through a FormView that the toolkit provides.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form_view.h"
#include "ui/system_services.h"

namespace kodelcalc {

// Places and sizes in twips (1/1440 inch, 15 to a pixel at 96 dots per
// inch), relative to the client area of the window, or of the frame that
// holds the control.
struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

struct TwipsSize {
  int width = 0;
  int height = 0;
};

struct TwipsPoint {
  int left = 0;
  int top = 0;
};

enum class ControlKind {
  Label,         // plain text, wrapped within its width
  LinkLabel,     // a label that acts on a click, or on Enter or Space once
                 // Tab has given it the focus; it looks like any label
  TextBox,       // single-line text box with a default text
  Button,        // push button; its caption wraps at blanks
  ListBox,       // unsorted list that only grows and never scrolls by itself
  ComboBox,      // editable drop-down list showing its prompt; only a pick
                 // from the list counts as a choice
  Frame,         // a captioned frame around option buttons
  OptionButton,  // one of the option buttons of a frame, of which one is
                 // selected: at first the one that comes first in the table
  Picture,       // a picture box showing the picture its text names
};

// Where a window appears when it is opened.
enum class Placement {
  Fixed,            // client area's top-left corner at FormDescription::fixedAt
  CentredOnScreen,  // also "centred on owner": no window has an owner
  SystemDefault,    // where the window system puts new windows
};

class Form;

// What a click on a button or link label, or a pick from a drop-down list,
// runs: a member function of the window's class, made with On().
using Handler = void (Form::*)();

template <typename Window>
constexpr Handler On(void (Window::*handler)()) {
  return static_cast<Handler>(handler);
}

// The tab index of a control that takes no focus.
inline constexpr int kNoTab = -1;

// One row of a window's control table.
struct Control {
  ControlKind kind;
  std::string_view name;  // the form name: objectName, or control id's key
  std::string_view text;  // caption, default text, prompt or picture name
  TwipsRect twips;
  int tab = kNoTab;              // keyboard tab order, from 0
  std::string_view namedBy = {}; // the label that names this input
  Handler onClick = nullptr;
  std::string_view frame = {};   // an option button's frame
  std::string_view address = {}; // a link label's web address
};

struct FormDescription {
  std::string_view name;   // the class name: "koac"
  std::string_view title;  // the title bar's text
  TwipsSize client;
  Placement placement;
  std::span<const Control> controls;  // in the order of the window's table
  TwipsPoint fixedAt = {};            // only for Placement::Fixed
};

// The control of `description` named `name`, or null.
const Control* FindControl(const FormDescription& description,
                           std::string_view name);

// Whether `control` takes the focus: any control with a tab index but a
// label, a frame or a picture, which only show. Link labels take it.
bool TakesFocus(const Control& control);

// The controls that take the focus, in tab order (controls of equal tab
// index in the table's order). The first takes the focus when the window
// opens; Tab goes from each to the next and round. Of a frame's option
// buttons, the keyboard stops only at the selected one, in the place of the
// first of them.
//   koac: Text1 Command1 Command2 List1 Text2
//   koex: op(0) Text1 Text2 Text3 Command1 List1 Command2 op(1)
std::vector<const Control*> TabOrder(const FormDescription& description);

// The controls in the order the toolkits create them, which is also their
// z-order: the controls that take the focus in tab order, each input just
// after the label that names it (so screen readers find the label as the
// input's name), and then the controls that take no focus and name nothing.
// A frame comes with all its option buttons, where the first of them is in
// the tab order.
//   koac: Label1 Text1 Command1 Command2 List1 Label2 Text2
//   koex: Frame1 op(0) op(1) Label1 Text1 ... Command2
std::vector<const Control*> CreationOrder(const FormDescription& description);

// Whether the option button `control` starts selected when its window
// opens: the one that comes first of its frame's in the table. Every other
// control, and every other option button, starts unselected.
//   koex: op(0) -> true, op(1) -> false; Text1 -> false
bool StartsSelected(const FormDescription& description, const Control& control);

// What screen readers hear as a link label's description: where it leads.
//   "웹 페이지 열기: https://village.kodel.example/"
std::string LinkDescription(const Control& link);

// The text a control starts with. A text box's default text that is a
// number is written with the user's decimal separator, so that it reads
// as the same number: "2.5" is "2,5" under a German locale.
std::string InitialText(const Control& control,
                        const NumberSeparators& separators);

// One open window: its description and its behaviour. The toolkit builds
// the window from Description(), attaches its view, runs Form_Load, and
// then routes each click and pick to Click().
class Form {
 public:
  Form(const FormDescription& description, const SystemServices& services)
      : description_(description), services_(services) {}
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const FormDescription& Description() const { return description_; }
  const SystemServices& Services() const { return services_; }

  // Gives the form the window that shows it; before any other call.
  void Attach(FormView& view) { view_ = &view; }

  // The load step, run once after the window is built and before it is
  // shown: fills the drop-down lists of the windows that have them.
  virtual void Form_Load() {}

  // Runs the handler of `control`, if it has one.
  void Click(const Control& control) {
    if (control.onClick != nullptr) (this->*control.onClick)();
  }

  // Enter or keypad Enter in `control`: a text box, or a drop-down list
  // whose list is closed. Does nothing unless the window gives Enter a use.
  virtual void EnterPressed([[maybe_unused]] const Control& control) {}

 protected:
  FormView& View() const { return *view_; }
  NumberSeparators Separators() const { return services_.separators(); }

 private:
  const FormDescription& description_;
  const SystemServices& services_;
  FormView* view_ = nullptr;
};

}  // namespace kodelcalc
