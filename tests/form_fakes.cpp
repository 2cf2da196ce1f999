#include "form_fakes.h"

#include <algorithm>
#include <utility>

#include "expected_layouts.h"

namespace kodelcalc::testing {

FakeView::FakeView(Form& form, const NumberSeparators& separators) : form_(form) {
  for (const Control& control : form.Description().controls) {
    switch (control.kind) {
      case ControlKind::TextBox:
      case ControlKind::ComboBox:
        texts_.emplace(std::string(control.name), InitialText(control, separators));
        break;
      case ControlKind::ListBox:
        lines_.emplace(std::string(control.name), std::vector<std::string>{});
        break;
      // emplace leaves an existing key alone, so later buttons of the same frame do not replace
      // the first.
      case ControlKind::OptionButton:
        // The first option button of its frame starts selected.
        selectedOfFrame_.emplace(std::string(control.frame), std::string(control.name));
        break;
      default:
        break;
    }
    // The entries start empty. Unlike the text, they come from the form itself, through
    // AddEntries.
    if (control.kind == ControlKind::ComboBox) entries_[std::string(control.name)];
  }
  // Attaching comes last, so that the maps are already filled if the form calls back into its
  // view.
  form.Attach(*this);
}

void FakeView::Handle(const std::function<void()>& action) {
  if (handlers_ == 0) messageShown_ = false;
  ++handlers_;
  action();
  --handlers_;
}

void FakeView::ExpectNoMessageYet(std::string_view call, std::string_view control) const {
  if (handlers_ > 0 && messageShown_) {
    ADD_FAILURE() << form_.Description().name << " calls " << call << "(" << control
                  << ") after ShowMessage in the same handler; a handler shows its message "
                     "last";
  }
}

const Control& FakeView::ControlOf(std::string_view name, ControlKind kind) const {
  const Control* control = FindControl(form_.Description(), name);
  static const Control kMissing{ControlKind::Label, "(missing)", "", {}};
  if (control == nullptr) {
    ADD_FAILURE() << form_.Description().name << " has no control " << name;
    return kMissing;
  }
  if (control->kind != kind) {
    ADD_FAILURE() << name << " is not of the kind the test uses";
  }
  return *control;
}

// No handler runs on typing. The form sees the new text when it next reads the box, for example at
// a click.
void FakeView::Type(std::string_view control, std::string_view text) {
  const auto found = texts_.find(control);
  if (found == texts_.end()) {
    ADD_FAILURE() << control << " is no text box or drop-down list";
    return;
  }
  found->second = std::string(text);
}

void FakeView::Click(std::string_view control) {
  const Control* found = FindControl(form_.Description(), control);
  if (found == nullptr) {
    ADD_FAILURE() << form_.Description().name << " has no control " << control;
    return;
  }
  Handle([&] { form_.Click(*found); });
}

void FakeView::Pick(std::string_view control, std::string_view entry) {
  const Control& box = ControlOf(control, ControlKind::ComboBox);
  const std::vector<std::string> entries = Entries(control);
  if (std::find(entries.begin(), entries.end(), entry) == entries.end()) {
    ADD_FAILURE() << control << " has no entry " << entry;
    return;
  }
  texts_[std::string(control)] = std::string(entry);
  Handle([&] { form_.Click(box); });
}

void FakeView::Select(std::string_view optionButton) {
  const Control& button = ControlOf(optionButton, ControlKind::OptionButton);
  selectedOfFrame_[std::string(button.frame)] = std::string(button.name);
  Handle([&] { form_.Click(button); });
}

void FakeView::PressEnter(std::string_view control) {
  const Control* found = FindControl(form_.Description(), control);
  if (found == nullptr) {
    ADD_FAILURE() << form_.Description().name << " has no control " << control;
    return;
  }
  Handle([&] { form_.EnterPressed(*found); });
}

std::vector<std::string> FakeView::Entries(std::string_view control) const {
  const auto found = entries_.find(control);
  return found == entries_.end() ? std::vector<std::string>{} : found->second;
}

std::vector<Message> FakeView::TakeMessages() { return std::exchange(messages_, {}); }

std::string FakeView::Text(std::string_view control) const {
  ExpectNoMessageYet("Text", control);
  const auto found = texts_.find(control);
  if (found == texts_.end()) {
    ADD_FAILURE() << "the form read the text of " << control << ", which has none";
    return {};
  }
  return found->second;
}

bool FakeView::IsSelected(std::string_view control) const {
  ExpectNoMessageYet("IsSelected", control);
  const Control& button = ControlOf(control, ControlKind::OptionButton);
  const auto found = selectedOfFrame_.find(button.frame);
  return found != selectedOfFrame_.end() && found->second == control;
}

void FakeView::AddEntries(std::string_view control,
                          std::span<const std::string_view> entries) {
  ExpectNoMessageYet("AddEntries", control);
  ControlOf(control, ControlKind::ComboBox);
  std::vector<std::string>& list = entries_[std::string(control)];
  list.insert(list.end(), entries.begin(), entries.end());
}

void FakeView::AppendLines(std::string_view control, std::span<const std::string> lines) {
  ExpectNoMessageYet("AppendLines", control);
  ControlOf(control, ControlKind::ListBox);
  std::vector<std::string>& list = lines_[std::string(control)];
  list.insert(list.end(), lines.begin(), lines.end());
}

std::vector<std::string> FakeView::Lines(std::string_view control) const {
  ExpectNoMessageYet("Lines", control);
  ControlOf(control, ControlKind::ListBox);
  const auto found = lines_.find(control);
  return found == lines_.end() ? std::vector<std::string>{} : found->second;
}

void FakeView::ShowMessage(const Message& message) {
  ExpectNoMessageYet("ShowMessage", message.text);
  messages_.push_back(message);
  messageShown_ = true;
}

void FakeView::Close() {
  ExpectNoMessageYet("Close", "");
  closeRequested_ = true;
  if (onClose) onClose();
}

FixedServices::FixedServices() {
  services.separators = [this] { return separators; };
  services.now = [this] { return moment; };
  services.resultFolder = ResultFolder(folder.path());
  services.openWebAddress = [this](std::string_view address) {
    opened.emplace_back(address);
    return openerSucceeds;
  };
}

Kocalc& FakeDesktop::StartProgram() {
  return static_cast<Kocalc&>(lifecycle_.Open(std::make_unique<Kocalc>(lifecycle_)));
}

FakeView* FakeDesktop::ViewOf(std::string_view name) const {
  Form* form = lifecycle_.FindOpen(name);
  if (form == nullptr) return nullptr;
  // The lifecycle knows forms by name and windows_ knows them by address, so the lookup takes two
  // steps. A closed window is no longer found, even before Settle.
  const auto found = windows_.find(form);
  return found == windows_.end() ? nullptr : found->second.view.get();
}

int FakeDesktop::Activations(std::string_view name) const {
  const auto found = activations_.find(name);
  return found == activations_.end() ? 0 : found->second;
}

std::vector<std::string> FakeDesktop::OpenNames() const {
  std::vector<std::string> names;
  for (const auto& [form, window] : windows_) names.emplace_back(form->Description().name);
  // The map is ordered by the forms' addresses, which change from run to run; sorting makes the
  // result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

void FakeDesktop::Create(Form& form) {
  auto view = std::make_unique<FakeView>(form, lifecycle_.Services().separators());
  view->onClose = [this, &form] { Closed(form); };
  windows_[&form] = Window{std::move(view), false};
}

void FakeDesktop::ShowNew(Form& form) {
  // at() throws if Create was not called for this form first.
  Window& window = windows_.at(&form);
  EXPECT_FALSE(window.shown) << form.Description().name << " shown twice";
  window.shown = true;
}

void FakeDesktop::Activate(Form& form) { ++activations_[std::string(form.Description().name)]; }

void FakeDesktop::Destroy(std::unique_ptr<Form> form) {
  const auto found = windows_.find(form.get());
  ASSERT_NE(found, windows_.end());
  std::unique_ptr<FakeView> view = std::move(found->second.view);
  windows_.erase(found);
  // In each pair the view is the second member and so is destroyed before the form to which it
  // holds a reference.
  closing_.emplace_back(std::move(form), std::move(view));
}

std::vector<const FormDescription*> EveryWindowsDescription() {
  FixedServices fixed;
  FakeDesktop desktop(fixed.services);
  std::vector<const FormDescription*> descriptions{&desktop.StartProgram().Description()};
  for (const ExpectedWindow* window : OpenedWindows()) {
    desktop.ViewOf("Kocalc")->Click(window->openedBy);
    if (const Form* opened = desktop.Windows().FindOpen(window->name)) {
      descriptions.push_back(&opened->Description());
    } else {
      ADD_FAILURE() << window->openedBy << " opened no " << window->name;
    }
  }
  return descriptions;
}

}  // namespace kodelcalc::testing
