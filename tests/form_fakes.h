#pragma once

// The windows without a toolkit: a fake view that holds each control's
// text, selection, entries and lines as plain values and records the
// messages shown, and a fake window system under the real lifecycle, with
// fixed services. Tests act as a user would (type, pick, click) and read
// what the user would see.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/kocalc.h"
#include "app/window_lifecycle.h"
#include "temporary_folder.h"
#include "test_printers.h"
#include "ui/form.h"

namespace kodelcalc::testing {

// It holds the windows to ShowMessage's rule as the page must have it: in
// a handler that a user's action runs, a call of the view after the
// message (another message among them) fails the test.
class FakeView : public FormView {
 public:
  // A view of `form` with every control at its default, as the toolkits
  // build it, with `separators` for the default texts. Attaches itself.
  FakeView(Form& form, const NumberSeparators& separators);

  // What a user does. Each fails the test when the control is missing or
  // of another kind.
  void Type(std::string_view control, std::string_view text);  // replaces the text
  void Click(std::string_view control);  // a button, link or any label
  // Picks `entry` from a drop-down list's entries: the box shows it and
  // its handler runs.
  void Pick(std::string_view control, std::string_view entry);
  void Select(std::string_view optionButton);  // a click on an option button
  // Enter in `control`, as the toolkits pass it on: in a text box, in a
  // drop-down list whose list is closed, or anywhere the test names.
  void PressEnter(std::string_view control);

  // What a user sees.
  std::vector<std::string> Entries(std::string_view control) const;
  std::vector<std::string> ListLines() const { return Lines("List1"); }
  // The messages shown so far, oldest first; TakeMessages also forgets them.
  const std::vector<Message>& Messages() const { return messages_; }
  std::vector<Message> TakeMessages();
  bool CloseRequested() const { return closeRequested_; }

  std::string Text(std::string_view control) const override;
  bool IsSelected(std::string_view control) const override;
  void AddEntries(std::string_view control,
                  std::span<const std::string_view> entries) override;
  void AppendLines(std::string_view control,
                   std::span<const std::string> lines) override;
  std::vector<std::string> Lines(std::string_view control) const override;
  void ShowMessage(const Message& message) override;
  void Close() override;

  // Runs when Close() is asked for (the fake window system closes then).
  std::function<void()> onClose;

 private:
  const Control& ControlOf(std::string_view name, ControlKind kind) const;
  // Runs the handler that a user's action starts.
  void Handle(const std::function<void()>& action);
  // Fails the test when the running handler has shown its message already.
  void ExpectNoMessageYet(std::string_view call, std::string_view control) const;

  Form& form_;
  int handlers_ = 0;           // handlers running now
  bool messageShown_ = false;  // by the handler running now
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, std::vector<std::string>, std::less<>> entries_;
  std::map<std::string, std::vector<std::string>, std::less<>> lines_;
  std::map<std::string, std::string, std::less<>> selectedOfFrame_;
  std::vector<Message> messages_;
  bool closeRequested_ = false;
};

// Services with Korean separators, a fixed moment and a recording web
// opener; the result folder is a fresh folder of the test's own.
struct FixedServices {
  FixedServices();

  TemporaryFolder folder;
  NumberSeparators separators{".", ","};
  SaveMoment moment{"2008-04-04", "오후 3:04:05"};
  bool openerSucceeds = true;
  std::vector<std::string> opened;  // every address handed to the browser
  SystemServices services;
};

// The program without a toolkit: the real lifecycle over fake windows.
class FakeDesktop : public WindowSystem {
 public:
  explicit FakeDesktop(const SystemServices& services) : lifecycle_(*this, services) {
    OnClosed([this](Form& form) { lifecycle_.CloseWindow(form); });
  }

  WindowLifecycle& Windows() { return lifecycle_; }

  // Opens the main window, as the program starts.
  Kocalc& StartProgram();

  // The view of the open window named `name`, or null.
  FakeView* ViewOf(std::string_view name) const;
  // How many times each window was brought forward while open.
  int Activations(std::string_view name) const;
  // The windows closed but not yet destroyed: the toolkits destroy them
  // once the event being handled is done; Settle does that here.
  std::size_t PendingDestruction() const { return closing_.size(); }
  void Settle() { closing_.clear(); }
  int Quits() const { return quits_; }
  std::vector<std::string> OpenNames() const;

  void Create(Form& form) override;
  void ShowNew(Form& form) override;
  void Activate(Form& form) override;
  void Destroy(std::unique_ptr<Form> form) override;
  void Quit() override { ++quits_; }

 private:
  struct Window {
    std::unique_ptr<FakeView> view;
    bool shown = false;
  };

  WindowLifecycle lifecycle_;
  std::map<const Form*, Window> windows_;
  std::map<std::string, int, std::less<>> activations_;
  std::vector<std::pair<std::unique_ptr<Form>, std::unique_ptr<FakeView>>> closing_;
  int quits_ = 0;
};

// The main window's description and that of each window its buttons open,
// found by a click on the button that the expected layouts name; a button
// that opens no window fails the test.
std::vector<const FormDescription*> EveryWindowsDescription();

}  // namespace kodelcalc::testing
