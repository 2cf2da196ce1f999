#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form.h"
#include "ui/twips.h"

namespace kodelcalc {

// The class of every form's top-level window.
inline constexpr wchar_t kFormClass[] = L"KodelcalcForm";

// Registers kFormClass; once per process, after the common controls.
void RegisterFormClass(HINSTANCE instance);

// The Windows window of one form, built from its description: a top-level
// window with a fixed single border, a system menu and a close box, no
// minimize or maximize box, its own task-bar entry and a client area of its
// twips at the window's dots per inch; its controls are child windows in
// the creation order of the description (so each input's label is the
// window just before it), placed in twips, with control ids whose keys are
// the form names. Clicks and picks go to the form. It is the form's view.
// Its system menu has the check item "항상 위에 표시", which keeps the window
// above all others while it is checked.
class Win32FormWindow : public FormView {
 public:
  // `closed` runs when the window is asked to close, by its close box or by
  // the form; it decides what becomes of the window.
  Win32FormWindow(Form& form, HINSTANCE instance, std::function<void(Form&)> closed);
  ~Win32FormWindow() override;
  Win32FormWindow(const Win32FormWindow&) = delete;
  Win32FormWindow& operator=(const Win32FormWindow&) = delete;

  Form& form() const { return form_; }
  HWND Handle() const { return window_; }
  // The child window of the control named `name`, or null.
  HWND ControlHandle(std::string_view name) const;
  // The control id of the control named `name`, or 0.
  int ControlId(std::string_view name) const;
  // The dots per inch the window is laid out for.
  UINT Dpi() const { return dpi_; }

  // Puts the window, not yet shown, at its form's placement on the primary
  // screen's work area.
  void Place();
  // Gives the focus to the first control in the tab order.
  void FocusFirstTabStop();
  // Destroys the window (not this object).
  void DestroyHandle();

  std::string Text(std::string_view control) const override;
  bool IsSelected(std::string_view control) const override;
  void AddEntries(std::string_view control,
                  std::span<const std::string_view> entries) override;
  void AppendLines(std::string_view control,
                   std::span<const std::string> lines) override;
  std::vector<std::string> Lines(std::string_view control) const override;
  void ShowMessage(const Message& message) override;
  void Close() override;

 private:
  friend void RegisterFormClass(HINSTANCE instance);

  struct ChildWindow {
    const Control* control;
    HWND handle;
    int id;
  };

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateChild(const Control& control, int id);
  // Gives every control the font for `dpi` and places it: at its table's
  // place, unless its text needs more room there (FitTexts), which may make
  // the client area taller.
  void Layout(UINT dpi);
  // Puts `child` at `box`, in pixels of the client area.
  void PlaceChild(const ChildWindow& child, const PixelRect& box);
  PixelRect PixelRectOf(const Control& control, UINT dpi) const;
  SIZE OuterSize(UINT dpi) const;
  // Sizes the window, at `at` or where it is, for its client area at dpi_.
  void FitClientArea(const POINT* at);
  const ChildWindow* ChildNamed(std::string_view name) const;
  const ChildWindow* ChildWithId(int id) const;
  // The control that has the focus, or null.
  const ChildWindow* FocusedChild() const;
  void OnCommand(int id, WORD code, HWND from);
  void Pick(const ChildWindow& combo);
  void UpdateOptionTabStops(const Control& frame);
  // A picture box: its bitmap at the bitmap's own size, scaled with dpi_.
  void DrawPicture(const Control& control, const DRAWITEMSTRUCT& item) const;
  // The system menu's "항상 위에 표시": keeps the window above all others, or
  // no longer, and shows the item's check.
  void ToggleStayOnTop();

  Form& form_;
  HINSTANCE instance_;
  std::function<void(Form&)> closed_;
  HWND window_ = nullptr;
  UINT dpi_ = 96;
  int clientHeight_ = 0;  // at dpi_, with what the texts need
  HFONT font_ = nullptr;
  std::map<const Control*, HBITMAP> pictures_;  // each picture box's bitmap
  HWND savedFocus_ = nullptr;
  std::vector<ChildWindow> children_;
};

}  // namespace kodelcalc
