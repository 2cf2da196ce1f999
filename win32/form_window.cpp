#include "win32/form_window.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "ui/drop_down_list.h"
#include "ui/screen_fit.h"
#include "ui/text_fit.h"
#include "ui/twips.h"
#include "win32/controls.h"
#include "win32/result_list.h"
#include "win32/text.h"
#include "win32/text_layout.h"

namespace kodelcalc {
namespace {

// No WS_CLIPCHILDREN: a frame paints only its border, and the window the
// space inside it.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kWindowExStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

// Control ids start above the dialog manager's own (IDOK, IDCANCEL, ...).
constexpr int kFirstControlId = 100;

// The system menu's "항상 위에 표시" (stay on top): a command id below the
// system's own, with its low four bits clear as the system menu wants.
constexpr UINT kStayOnTopCommand = 0x0010;

int Pixels(int twips, UINT dpi) { return TwipsToPixels(twips, static_cast<int>(dpi)); }

// The text of a drop-down list's entry.
std::wstring EntryText(HWND combo, WPARAM index) {
  // CB_ERR (-1) for a bad index and 0 for an empty entry both give an empty string. The buffer has
  // one character more than the length, for the terminator CB_GETLBTEXT writes; the resize drops
  // it again.
  const auto length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Whether the window has controls that take their look from Common
// Controls 6: all but push buttons (WrapCaption paints them in the theme),
// labels, link labels and the picture.
bool HasThemedControls(const FormDescription& description) {
  return std::any_of(description.controls.begin(), description.controls.end(),
                     [](const Control& control) {
                       switch (control.kind) {
                         case ControlKind::Label:
                         case ControlKind::LinkLabel:
                         case ControlKind::Button:
                         case ControlKind::Picture:
                           return false;
                         // A kind not named above counts as themed, so a kind added to the
                         // enumeration lands here until it is listed.
                         default:
                           return true;
                       }
                     });
}

// The system's message font at 9 points, for `dpi`.
HFONT CreateUiFont(UINT dpi) {
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof metrics;
  LOGFONTW font = {};
  // The per-dpi call gives the metrics for `dpi`, not for the system's own. If it fails, the font
  // keeps zeros, which mean defaults, in all fields but the face name.
  if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
    font = metrics.lfMessageFont;
  } else {
    lstrcpynW(font.lfFaceName, L"MS Shell Dlg 2", LF_FACESIZE);
  }
  // A negative height asks for the character height without internal leading, which is what a
  // point size means. A point is 1/72 inch: at 96 dpi this gives -12, at 144 dpi -18.
  font.lfHeight = -MulDiv(9, static_cast<int>(dpi), 72);
  // The height was replaced, so a width from the metrics could distort the letters; 0 lets the
  // system choose the one that matches.
  font.lfWidth = 0;
  return CreateFontIndirectW(&font);
}

}  // namespace

void RegisterFormClass(HINSTANCE instance) {
  WNDCLASSEXW form = {};
  form.cbSize = sizeof form;
  // WindowProc is a private member; the friend declaration in the class lets this function take
  // its address.
  form.lpfnWndProc = &Win32FormWindow::WindowProc;
  form.hInstance = instance;
  form.hIcon = LoadIconW(instance, L"PROGRAM");
  // Loaded at the small icon's size, so that the title bar gets an image made for it where the
  // resource has one.
  form.hIconSm = static_cast<HICON>(LoadImageW(instance, L"PROGRAM", IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  form.lpszClassName = kFormClass;
  RegisterClassExW(&form);
}

Win32FormWindow::Win32FormWindow(Form& form, HINSTANCE instance,
                                 std::function<void(Form&)> closed)
    : form_(form), instance_(instance), closed_(std::move(closed)) {
  const FormDescription& description = form.Description();
  // The window has no monitor yet, so the system's dpi serves for the first size. The window's
  // real dpi is read once it exists.
  dpi_ = GetDpiForSystem();
  // OuterSize reads clientHeight_, so it is set first. Layout may raise it later.
  clientHeight_ = Pixels(description.client.height, dpi_);
  const SIZE outer = OuterSize(dpi_);
  // `this` travels as the creation parameter: WindowProc stores it and sets window_ during
  // WM_NCCREATE, before this call returns, so the returned handle is not needed.
  CreateWindowExW(kWindowExStyle, kFormClass, Widen(description.title).c_str(), kWindowStyle,
                  CW_USEDEFAULT, CW_USEDEFAULT, outer.cx, outer.cy, nullptr, nullptr,
                  instance, this);
  // On failure window_ is null, and the object stays without children and is not attached to the
  // form.
  if (window_ == nullptr) return;
  dpi_ = GetDpiForWindow(window_);

  int id = kFirstControlId;
  {
    // The braces end the lifetime of `themed` as soon as the children are made. Ids follow the
    // creation order: 100, 101, 102 and so on.
    const ThemedControls themed(HasThemedControls(description));
    for (const Control* control : CreationOrder(description)) CreateChild(*control, id++);
  }
  // Layout comes first because the texts may make the client area taller, and FitClientArea sizes
  // the window for the height Layout leaves. Null keeps the window where the system put it.
  Layout(dpi_);
  FitClientArea(nullptr);
  // Players keep a window over the game's: unchecked at each opening.
  HMENU system = GetSystemMenu(window_, FALSE);
  AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(system, MF_STRING | MF_UNCHECKED, kStayOnTopCommand, L"항상 위에 표시(&T)");
  // Last, so that a form that uses its view from here on finds the controls created and laid out.
  form.Attach(*this);
}

void Win32FormWindow::ToggleStayOnTop() {
  // The state is read from the window itself, not kept in a flag, so the new state is the opposite
  // of what the window really has.
  const bool onTop = (GetWindowLongW(window_, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0;
  // The topmost style has to be changed through SetWindowPos; writing the style bit with
  // SetWindowLongW would not move the window in the stacking order.
  SetWindowPos(window_, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  CheckMenuItem(GetSystemMenu(window_, FALSE), kStayOnTopCommand,
                static_cast<UINT>(MF_BYCOMMAND | (onTop ? MF_CHECKED : MF_UNCHECKED)));
}

void Win32FormWindow::FitClientArea(const POINT* at) {
  // Width comes from the description and height from clientHeight_, both for dpi_, so Layout must
  // have set these before.
  SIZE size = OuterSize(dpi_);
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (at == nullptr ? SWP_NOMOVE : 0U);
  const int left = at != nullptr ? at->x : 0;
  const int top = at != nullptr ? at->y : 0;
  SetWindowPos(window_, nullptr, left, top, size.cx, size.cy, flags);
  // Where the frame the system draws differs from what it said it would
  // take, the window grows or shrinks until its client area is exact.
  const FormDescription& description = form_.Description();
  RECT client;
  GetClientRect(window_, &client);
  // A client rectangle starts at 0,0, so right and bottom are its size. If 400 pixels are wanted
  // and 396 came out, `wider` is 4 and the outer width grows by 4; a negative difference shrinks
  // it.
  const LONG wider = Pixels(description.client.width, dpi_) - client.right;
  const LONG taller = clientHeight_ - client.bottom;
  if (wider != 0 || taller != 0) {
    size.cx += wider;
    size.cy += taller;
    SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

Win32FormWindow::~Win32FormWindow() {
  // The window goes first: its controls use the font and the picture drawing uses the bitmaps, so
  // those are deleted after it. The members are still alive while WM_NCDESTROY arrives during this
  // call.
  DestroyHandle();
  if (font_ != nullptr) DeleteObject(font_);
  for (const auto& [control, picture] : pictures_) DeleteObject(picture);
}

void Win32FormWindow::DestroyHandle() {
  // DestroyWindow delivers WM_NCDESTROY before it returns, and WindowProc then sets window_ to
  // null, so a second call, such as the destructor's, does nothing.
  if (window_ != nullptr) DestroyWindow(window_);
}

void Win32FormWindow::CreateChild(const Control& control, int id) {
  const std::wstring text = Widen(InitialText(control, form_.Services().separators()));
  const wchar_t* windowClass = L"STATIC";
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD exStyle = 0;
  bool groupStart = true;
  switch (control.kind) {
    case ControlKind::Label:
      style |= SS_LEFT | SS_NOPREFIX;
      break;
    case ControlKind::LinkLabel:
      windowClass = kLinkClass;
      style |= WS_TABSTOP;
      break;
    case ControlKind::TextBox:
      windowClass = L"EDIT";
      style |= ES_AUTOHSCROLL | WS_TABSTOP;
      exStyle = WS_EX_CLIENTEDGE;
      break;
    case ControlKind::Button:
      windowClass = L"BUTTON";
      style |= BS_PUSHBUTTON | WS_TABSTOP;
      break;
    case ControlKind::ListBox:
      windowClass = Win32ResultList::kWindowClass;
      style |= Win32ResultList::kStyle;
      exStyle = Win32ResultList::kExStyle;
      break;
    case ControlKind::ComboBox:
      windowClass = L"COMBOBOX";
      style |= CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
      break;
    case ControlKind::Frame:
      windowClass = L"BUTTON";
      style |= BS_GROUPBOX;
      break;
    case ControlKind::OptionButton: {
      windowClass = L"BUTTON";
      style |= BS_AUTORADIOBUTTON;
      // The option button that starts selected is its frame's tab stop; the
      // first of the frame made starts the frame's keyboard group.
      if (StartsSelected(form_.Description(), control)) style |= WS_TABSTOP;
      groupStart = std::none_of(children_.begin(), children_.end(), [&](const auto& c) {
        return c.control->frame == control.frame;
      });
      break;
    }
    case ControlKind::Picture:
      style |= SS_OWNERDRAW;
      exStyle = WS_EX_CLIENTEDGE;
      break;
  }
  if (groupStart) style |= WS_GROUP;
  HWND child = CreateWindowExW(exStyle, windowClass, text.c_str(), style, 0, 0, 0, 0, window_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_,
                               nullptr);
  switch (control.kind) {
    case ControlKind::Label:
      WrapLabel(child);
      break;
    case ControlKind::LinkLabel:
      SetLinkDescription(child, Widen(LinkDescription(control)));
      break;
    case ControlKind::Button:
      WrapCaption(child);
      break;
    case ControlKind::ListBox:
      Win32ResultList::Attach(child);
      break;
    case ControlKind::ComboBox:
      SetWindowTextW(child, text.c_str());
      // Common Controls 6 sizes the opened list by this count, not by the
      // height the box is given (PlaceChild), which the system's own takes.
      SendMessageW(child, CB_SETMINVISIBLE, kOpenListEntries, 0);
      break;
    case ControlKind::OptionButton:
      if (StartsSelected(form_.Description(), control)) {
        SendMessageW(child, BM_SETCHECK, BST_CHECKED, 0);
      }
      break;
    case ControlKind::Picture:
      // The bitmap resource its text names.
      if (auto* picture = static_cast<HBITMAP>(LoadImageW(
              instance_, Widen(control.text).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {
        pictures_.emplace(&control, picture);
      }
      break;
    default:
      break;
  }
  children_.push_back(ChildWindow{&control, child, id});
}

PixelRect Win32FormWindow::PixelRectOf(const Control& control, UINT dpi) const {
  return PlaceInClientArea(form_.Description(), control, static_cast<int>(dpi));
}

SIZE Win32FormWindow::OuterSize(UINT dpi) const {
  RECT frame{0, 0, Pixels(form_.Description().client.width, dpi), clientHeight_};
  // The rectangle grows outward from a client area at 0,0, so left and top become negative; the
  // size is therefore taken as a difference. The styles must be those the window was created with.
  AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, kWindowExStyle, dpi);
  return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

void Win32FormWindow::PlaceChild(const ChildWindow& child, const PixelRect& box) {
  if (child.control->kind == ControlKind::ComboBox) {
    // The height a combo box is made with includes its opened list; the
    // closed box takes the height of its selection field.
    const auto entryHeight = static_cast<int>(SendMessageW(child.handle, CB_GETITEMHEIGHT, 0, 0));
    SetWindowPos(child.handle, nullptr, box.left, box.top, box.width,
                 box.height + entryHeight * kOpenListEntries, SWP_NOZORDER | SWP_NOACTIVATE);
    // Its selection field is sized until the closed box has its height.
    auto field = static_cast<int>(
        SendMessageW(child.handle, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    for (int attempt = 0; attempt < 4; ++attempt) {
      RECT closed;
      GetWindowRect(child.handle, &closed);
      const int off = box.height - static_cast<int>(closed.bottom - closed.top);
      if (off == 0 || field + off <= 0) break;
      field += off;
      SendMessageW(child.handle, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    }
    return;
  }
  SetWindowPos(child.handle, nullptr, box.left, box.top, box.width, box.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormWindow::Layout(UINT dpi) {
  // The new font is held in a local until the controls have switched to it; font_ still names the
  // one they are using.
  HFONT font = CreateUiFont(dpi);
  // Each control at its table's place first, where its text is measured in
  // the font it shows; then where its text needs it, grown or moved down.
  std::vector<MeasuredControl> measured;
  {
    TextMeasurer measurer(font, dpi);
    for (const ChildWindow& child : children_) {
      SendMessageW(child.handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      const PixelRect box = PixelRectOf(*child.control, dpi);
      PlaceChild(child, box);
      if (child.control->kind == ControlKind::TextBox) measurer.FitTextBoxMargins(child.handle);
      // One entry is added for each child in the order of children_; the second loop below relies
      // on the shared index.
      measured.push_back(measurer.Measure(child.handle, *child.control, box));
    }
  }
  // The description's height is passed, not clientHeight_, so room added for the texts in an
  // earlier layout does not pile up with each change of dpi.
  const FittedLayout fitted =
      FitTexts(measured, Pixels(form_.Description().client.height, dpi));
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (fitted.controls[i].box != measured[i].box) PlaceChild(children_[i], fitted.controls[i].box);
  }
  clientHeight_ = fitted.clientHeight;
  // WM_SETFONT does not give the font to the control, so the old one is deleted here, after all
  // children have received the new one.
  if (font_ != nullptr) DeleteObject(font_);
  font_ = font;
  // FitClientArea and DrawPicture scale with dpi_, so it must change together with the layout,
  // before either is used again.
  dpi_ = dpi;
  InvalidateRect(window_, nullptr, TRUE);
}

void Win32FormWindow::Place() {
  RECT window;
  GetWindowRect(window_, &window);
  RECT insets{0, 0, 0, 0};
  AdjustWindowRectExForDpi(&insets, kWindowStyle, FALSE, kWindowExStyle, dpi_);
  MONITORINFO primary = {};
  primary.cbSize = sizeof primary;
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &primary);
  const RECT& area = primary.rcWork;
  // The system put the window where it puts new ones as it made it.
  const std::optional<ScreenRect> placed = PlacedFrame(
      form_.Description(),
      FrameSize{window.right - window.left, window.bottom - window.top, -insets.left, -insets.top},
      ScreenRect{area.left, area.top, area.right - area.left, area.bottom - area.top},
      std::nullopt, static_cast<int>(dpi_));
  if (!placed) return;
  // A place that would put part of the window off its screen's work area is
  // moved just enough, title bar first.
  const RECT wanted{placed->left, placed->top, placed->left + placed->width,
                    placed->top + placed->height};
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const ScreenRect fitted = FitOnScreen(
      *placed, ScreenRect{work.left, work.top, work.right - work.left, work.bottom - work.top});
  SetWindowPos(window_, nullptr, fitted.left, fitted.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormWindow::FocusFirstTabStop() {
  const std::vector<const Control*> order = TabOrder(form_.Description());
  // With no tab stop the focus is left as it is.
  if (order.empty()) return;
  const Control* first = order.front();
  HWND target = ControlHandle(first->name);
  if (first->kind == ControlKind::OptionButton) {
    // The frame's selected option button.
    for (const ChildWindow& child : children_) {
      if (child.control->frame == first->frame &&
          SendMessageW(child.handle, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        target = child.handle;
      }
    }
  }
  SetFocus(target);
}

const Win32FormWindow::ChildWindow* Win32FormWindow::ChildNamed(std::string_view name) const {
  for (const ChildWindow& child : children_) {
    if (child.control->name == name) return &child;
  }
  return nullptr;
}

const Win32FormWindow::ChildWindow* Win32FormWindow::FocusedChild() const {
  // GetFocus gives null when the focus is not in a window of this thread; then no child matches
  // and the result is null.
  HWND focus = GetFocus();
  for (const ChildWindow& child : children_) {
    // A drop-down list's text field is a window of its own inside it.
    if (child.handle == focus || IsChild(child.handle, focus)) return &child;
  }
  return nullptr;
}

const Win32FormWindow::ChildWindow* Win32FormWindow::ChildWithId(int id) const {
  for (const ChildWindow& child : children_) {
    if (child.id == id) return &child;
  }
  return nullptr;
}

HWND Win32FormWindow::ControlHandle(std::string_view name) const {
  const ChildWindow* child = ChildNamed(name);
  return child != nullptr ? child->handle : nullptr;
}

int Win32FormWindow::ControlId(std::string_view name) const {
  const ChildWindow* child = ChildNamed(name);
  // Ids start at kFirstControlId, so 0 cannot be mistaken for a control.
  return child != nullptr ? child->id : 0;
}

std::string Win32FormWindow::Text(std::string_view control) const {
  const ChildWindow* child = ChildNamed(control);
  // An unknown name reads as empty text, which the caller cannot tell from an empty control.
  return child != nullptr ? Narrow(WindowText(child->handle)) : std::string();
}

bool Win32FormWindow::IsSelected(std::string_view control) const {
  const ChildWindow* child = ChildNamed(control);
  return child != nullptr && SendMessageW(child->handle, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32FormWindow::AddEntries(std::string_view control,
                                 std::span<const std::string_view> entries) {
  const ChildWindow* child = ChildNamed(control);
  if (child == nullptr) return;
  for (std::string_view entry : entries) {
    const std::wstring text = Widen(entry);
    // The list has no sorting style, so entries are appended and the row numbers follow the order
    // of `entries`. `text` must live until the call returns, as the message carries just a pointer
    // to it.
    SendMessageW(child->handle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

void Win32FormWindow::AppendLines(std::string_view control,
                                  std::span<const std::string> lines) {
  const ChildWindow* child = ChildNamed(control);
  if (Win32ResultList* list = Win32ResultList::Of(child != nullptr ? child->handle : nullptr)) {
    list->AppendLines(lines);
  }
}

std::vector<std::string> Win32FormWindow::Lines(std::string_view control) const {
  const ChildWindow* child = ChildNamed(control);
  const Win32ResultList* list = Win32ResultList::Of(child != nullptr ? child->handle : nullptr);
  return list != nullptr ? list->Lines() : std::vector<std::string>();
}

void Win32FormWindow::ShowMessage(const Message& message) {
  const ThemedControls themed;
  const UINT icon = message.kind == MessageKind::Error ? MB_ICONERROR : MB_ICONINFORMATION;
  // The form's window is the owner, so it is disabled until the box is closed. The call returns
  // only then, but messages to the program's windows are still handled in the meantime.
  MessageBoxW(window_, Widen(message.text).c_str(), Widen(kProgramTitle).c_str(),
              MB_OK | icon);
}

void Win32FormWindow::Close() {
  // After the handler that asked has returned.
  PostMessageW(window_, WM_CLOSE, 0, 0);
}

void Win32FormWindow::Pick(const ChildWindow& combo) {
  // The notification can arrive while the field still has its old text, so the entry is taken from
  // the list by its row. A negative row means that nothing is selected.
  const auto row = SendMessageW(combo.handle, CB_GETCURSEL, 0, 0);
  if (row < 0) return;
  // The box shows the picked entry before the form reads it.
  const std::wstring entry = EntryText(combo.handle, static_cast<WPARAM>(row));
  SetWindowTextW(combo.handle, entry.c_str());
  form_.Click(*combo.control);
}

void Win32FormWindow::UpdateOptionTabStops(const Control& button) {
  // Of a frame's option buttons only the selected one is a tab stop.
  for (const ChildWindow& child : children_) {
    if (child.control->kind != ControlKind::OptionButton ||
        child.control->frame != button.frame) {
      continue;
    }
    // An automatic radio button updates the checks of its group before it reports the click, so
    // the states read here are the new ones. Going from A to B takes the tab stop from A and gives
    // it to B.
    const bool selected = SendMessageW(child.handle, BM_GETCHECK, 0, 0) == BST_CHECKED;
    const LONG style = GetWindowLongW(child.handle, GWL_STYLE);
    SetWindowLongW(child.handle, GWL_STYLE, selected ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  }
}

void Win32FormWindow::OnCommand(int id, WORD code, HWND) {
  if (id == IDOK) {
    // Enter, which the dialog manager reports as the default button's
    // command though no button is one: to the control that has the focus.
    if (const ChildWindow* focused = FocusedChild()) {
      const bool opened = focused->control->kind == ControlKind::ComboBox &&
                          SendMessageW(focused->handle, CB_GETDROPPEDSTATE, 0, 0) != 0;
      // While the list is open, Enter belongs to the list, so the form is not told of it.
      if (!opened) form_.EnterPressed(*focused->control);
    }
    return;
  }
  // Ids from the dialog manager other than IDOK, such as IDCANCEL for Escape, are below
  // kFirstControlId, match no child and are dropped here.
  const ChildWindow* child = ChildWithId(id);
  if (child == nullptr) return;
  const Control& control = *child->control;
  switch (control.kind) {
    case ControlKind::Button:
      if (code == BN_CLICKED) form_.Click(control);
      return;
    case ControlKind::OptionButton:
      if (code == BN_CLICKED) {
        UpdateOptionTabStops(control);
        form_.Click(control);
      }
      return;
    case ControlKind::LinkLabel:
      if (code == kLinkActivated) form_.Click(control);
      return;
    case ControlKind::ComboBox:
      // A pick: an entry chosen in the opened list, or the arrow keys or
      // the wheel on the closed box. Typing in its field is none.
      if (code == CBN_SELENDOK ||
          (code == CBN_SELCHANGE && !SendMessageW(child->handle, CB_GETDROPPEDSTATE, 0, 0))) {
        Pick(*child);
      }
      return;
    default:
      return;
  }
}

void Win32FormWindow::DrawPicture(const Control& control, const DRAWITEMSTRUCT& item) const {
  // Painted first, so that the part of the box the bitmap does not cover, or the whole box when
  // there is no bitmap, has the window's colour.
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  const auto found = pictures_.find(&control);
  if (found == pictures_.end()) return;
  HBITMAP picture = found->second;
  BITMAP size = {};
  GetObjectW(picture, sizeof size, &size);
  HDC source = CreateCompatibleDC(item.hDC);
  const HGDIOBJ old = SelectObject(source, picture);
  // Shown from its top-left corner at its own size, scaled with the
  // window's dots per inch; the box cuts off what does not fit.
  const int width = MulDiv(size.bmWidth, static_cast<int>(dpi_), 96);
  const int height = MulDiv(size.bmHeight, static_cast<int>(dpi_), 96);
  if (dpi_ == 96) {
    BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, width, height, source, 0, 0, SRCCOPY);
  } else {
    SetStretchBltMode(item.hDC, HALFTONE);
    // HALFTONE stretching uses a brush, and Windows requires its origin to be set after this mode
    // is chosen, or the pattern may be misaligned.
    SetBrushOrgEx(item.hDC, 0, 0, nullptr);
    StretchBlt(item.hDC, item.rcItem.left, item.rcItem.top, width, height, source, 0, 0,
               size.bmWidth, size.bmHeight, SRCCOPY);
  }
  // The bitmap is taken out of the device context before that is deleted, because pictures_ keeps
  // it for the next drawing and a selected bitmap cannot be deleted.
  SelectObject(source, old);
  DeleteDC(source);
}

LRESULT CALLBACK Win32FormWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Win32FormWindow*>(
        reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Win32FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Some messages, such as WM_GETMINMAXINFO, come before WM_NCCREATE has stored the object; they
  // get the default handling.
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // The window's last message. The link to the object is cut and the handles are forgotten, so
  // lookups by name find nothing from now on. The default procedure gets `window`, as window_ is
  // already null.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    self->children_.clear();
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT Win32FormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_CLOSE:
      // Not passed on, since the default procedure would destroy the window at once; the callback
      // decides instead.
      if (closed_) closed_(form_);
      return 0;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of the command for itself, so they are masked off:
      // 0x0012 still matches 0x0010.
      if ((wParam & 0xFFF0) == kStayOnTopCommand) {
        ToggleStayOnTop();
        return 0;
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        // IsChild also accepts deeper descendants, so a combo box's inner text field is remembered
        // as well.
        if (focus != nullptr && IsChild(window_, focus)) savedFocus_ = focus;
      } else if (savedFocus_ != nullptr && IsWindow(savedFocus_)) {
        SetFocus(savedFocus_);
      } else {
        FocusFirstTabStop();
      }
      // Returning here keeps the default procedure from moving the focus to the top-level window
      // itself.
      return 0;
    case WM_DPICHANGED: {
      Layout(HIWORD(wParam));
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      // Just the suggested corner is taken. The suggested size is a scaled one, while the new
      // layout may need another height, so FitClientArea works it out.
      const POINT at{suggested->left, suggested->top};
      FitClientArea(&at);
      return 0;
    }
    case WM_PRINTCLIENT: {
      // Themed controls draw their parent's background behind them.
      RECT client;
      GetClientRect(window_, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      auto dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      // The brush paints the control's background and matches the text background set above, so no
      // patch shows behind the letters. It is a system brush and must not be deleted.
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const ChildWindow* child = ChildWithId(static_cast<int>(item->CtlID));
      if (child != nullptr && child->control->kind == ControlKind::Picture) {
        DrawPicture(*child->control, *item);
        // TRUE reports the item as drawn; an owner-drawn item of another kind goes to the default
        // procedure.
        return TRUE;
      }
      break;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace kodelcalc
