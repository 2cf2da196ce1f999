/*
 * Builds each calculator form over a view that draws nothing, loads it and clicks its compute
 * button once. The view answers the form's reads from the description's defaults and from the
 * entries the form itself added, and drops whatever the form puts out. Form and view live for one
 * PressCompute call, so the runs share nothing but the services.
 */
#include "web/warm_up.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form.h"
#include "ui/koac.h"
#include "ui/kocl.h"
#include "ui/koex.h"
#include "ui/komi.h"
#include "ui/kora.h"
#include "ui/kosg.h"
#include "ui/kosu.h"
#include "ui/koti.h"

namespace kodelcalc {
namespace {

// A window that shows nothing: its texts are the description's defaults,
// a drop-down list shows its first entry as if picked, the first option
// button of each frame is the selected one, and what the form appends or
// shows goes nowhere.
class UnshownView : public FormView {
 public:
  UnshownView(const FormDescription& description, NumberSeparators separators)
      : description_(description), separators_(separators) {}

  std::string Text(std::string_view control) const override {
    // Entries added at run time win over the description's text, so a filled list reads as picked.
    if (const auto entries = entries_.find(control); entries != entries_.end()) {
      return entries->second;
    }
    const Control* found = FindControl(description_, control);
    return found != nullptr ? InitialText(*found, separators_) : std::string();
  }

  bool IsSelected(std::string_view control) const override {
    const Control* found = FindControl(description_, control);
    if (found == nullptr) return false;
    for (const Control& other : description_.controls) {
      // The first option button of the frame in description order decides: with A before B in one
      // frame, A gives true and B false.
      if (other.kind == ControlKind::OptionButton && other.frame == found->frame) {
        return other.name == control;
      }
    }
    return false;
  }

  void AddEntries(std::string_view control,
                  std::span<const std::string_view> entries) override {
    // try_emplace keeps the entry of the first call, and later calls for the same control change
    // nothing. An empty span stores no key, so Text still falls back to the description.
    if (!entries.empty()) entries_.try_emplace(std::string(control), entries.front());
  }

  void AppendLines(std::string_view, std::span<const std::string>) override {}
  std::vector<std::string> Lines(std::string_view) const override { return {}; }
  void ShowMessage(const Message&) override {}
  void Close() override {}

 private:
  // Held by reference, so the description must outlive the view.
  const FormDescription& description_;
  NumberSeparators separators_;
  std::map<std::string, std::string, std::less<>> entries_;  // first entries
};

template <typename Window>
void PressCompute(const SystemServices& services) {
  Window form(services);
  UnshownView view(form.Description(), services.separators());
  // The view is attached before Form_Load, so that entries added while loading are there when the
  // click reads them.
  form.Attach(view);
  form.Form_Load();
  if (const Control* compute = FindControl(form.Description(), "Command1")) form.Click(*compute);
}

}  // namespace

void WarmUpCalculators(const SystemServices& services) {
  PressCompute<koac>(services);
  PressCompute<komi>(services);
  PressCompute<kosg>(services);
  PressCompute<koex>(services);
  PressCompute<kocl>(services);
  PressCompute<koti>(services);
  PressCompute<kora>(services);
  PressCompute<kosu>(services);
}

}  // namespace kodelcalc
