#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/window_lifecycle.h"
#include "ui/phone_layout.h"
#include "ui/screen_fit.h"
#include "web/form_window.h"

namespace kodelcalc {

// The windows as the page shows them: one WebFormWindow per form, each a
// window inside the page, placed as its description says (a fixed place
// centred on a page too narrow for it, PlaceFixed) and kept inside the
// page, drawn smaller as a whole where the page is narrower or lower than
// the window; or, on a phone (ShowsSheets), each a sheet as wide as the
// page, in the rows of PhoneRows, the active one shown. Message boxes are
// modal over the whole page, one at a time: a second one waits until the
// first is dismissed.
class WebWindowSystem : public WindowSystem {
 public:
  // `quit` ends the program: the page then says so.
  explicit WebWindowSystem(std::function<void()> quit);

  void Create(Form& form) override;
  void ShowNew(Form& form) override;
  void Activate(Form& form) override;
  void Destroy(std::unique_ptr<Form> form) override;
  void Quit() override { quit_(); }

  // The open window numbered `number`, or null.
  WebFormWindow* WindowNumbered(int number) const;

  // The page's events: a window dragged to `left`, `top`; the page's size
  // changed; the message box dismissed.
  void Moved(int number, int left, int top);
  void ViewportChanged();
  void MessageDismissed();

  // Destroys the windows closed during the event just handled.
  void Settle() { closing_.clear(); }

 private:
  struct Shown {
    std::unique_ptr<WebFormWindow> window;
    ScreenRect frame;  // on the page, as drawn
    double scale = 1;
  };

  // Has the page show sheets or windows, as `page` asks for.
  void ShowAs(const PageTraits& page);
  void ShowMessage(int number, const Message& message);
  void ShowNextMessage();
  // Draws the window at `frame`'s place, as large as the page allows, and
  // inside it.
  void Fit(Shown& shown, int left, int top);

  std::function<void()> quit_;
  std::map<int, Shown> windows_;
  int nextNumber_ = 1;
  int defaultPlaced_ = 0;  // windows placed where the system puts new ones
  std::optional<bool> sheets_;  // as the page was last told
  std::deque<std::pair<int, Message>> messages_;
  bool messageShown_ = false;
  std::vector<std::pair<std::unique_ptr<Form>, std::unique_ptr<WebFormWindow>>> closing_;
};

}  // namespace kodelcalc
