#include "web/window_system.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ui/phone_layout.h"
#include "ui/twips.h"
#include "web/page.h"

namespace kodelcalc {
namespace {

// Where the page puts windows that the system would place.
constexpr int kCascadeStart = 24;
constexpr int kCascadeStep = 26;
constexpr int kCascadeSteps = 8;

// The scale a window of `frame`'s size is drawn at: 1, or smaller as a
// whole where the page is narrower or lower than the window.
double ScaleOf(const ScreenRect& frame, const PageTraits& viewport) {
  if (viewport.width <= 0 || viewport.height <= 0) return 1;
  return std::min({1.0, static_cast<double>(viewport.width) / frame.width,
                   static_cast<double>(viewport.height) / frame.height});
}

// The page's viewport and screen, as ShowsSheets reads them.
PageTraits PageNow() {
  const page::Viewport viewport = page::ViewportSize();
  return PageTraits{viewport.width, viewport.height, viewport.coarse != 0,
                    viewport.screenShortSide};
}

}  // namespace

WebWindowSystem::WebWindowSystem(std::function<void()> quit) : quit_(std::move(quit)) {}

void WebWindowSystem::Create(Form& form) {
  const int number = nextNumber_++;
  auto window = std::make_unique<WebFormWindow>(
      number, form,
      [this](Form& closing) { Closed(closing); },
      [this, number](const Message& message) { ShowMessage(number, message); });
  windows_[number] = Shown{std::move(window), {}, 1};
}

WebFormWindow* WebWindowSystem::WindowNumbered(int number) const {
  const auto found = windows_.find(number);
  return found == windows_.end() ? nullptr : found->second.window.get();
}

void WebWindowSystem::ShowNew(Form& form) {
  for (auto& [number, shown] : windows_) {
    if (&shown.window->form() != &form) continue;
    const FormDescription& description = form.Description();
    const page::FrameInsets insets = page::InsetsOf(number);
    const PageTraits viewport = PageNow();
    ShowAs(viewport);
    shown.frame = ScreenRect{
        0, 0, TwipsToPixels(description.client.width) + insets.left + insets.right,
        shown.window->ClientHeight() + insets.top + insets.bottom};
    // Where it goes as it is drawn, at the scale the page allows; the page
    // puts the windows that the system would place cascaded from the top
    // left, one title bar further for each, as desktops do.
    const double scale = ScaleOf(shown.frame, viewport);
    const FrameSize drawn{static_cast<int>(std::floor(shown.frame.width * scale)),
                          static_cast<int>(std::floor(shown.frame.height * scale)),
                          static_cast<int>(std::lround(insets.left * scale)),
                          static_cast<int>(std::lround(insets.top * scale))};
    std::optional<ScreenPoint> cascaded;
    if (description.placement == Placement::SystemDefault) {
      const int step = defaultPlaced_++ % kCascadeSteps;
      const int corner = kCascadeStart + step * kCascadeStep;
      cascaded = ScreenPoint{corner, corner};
    }
    const ScreenRect area{0, 0, viewport.width, viewport.height};
    ScreenRect placed = PlacedFrame(description, drawn, area, cascaded).value_or(ScreenRect{});
    // A fixed place by the page's right edge (a tablet) is centred instead.
    if (description.placement == Placement::Fixed) placed = PlaceFixed(placed, area);
    Fit(shown, placed.left, placed.top);
    page::ShowWindow(number, shown.window->FirstFocus());
    return;
  }
}

void WebWindowSystem::ShowAs(const PageTraits& page) {
  const bool sheets = ShowsSheets(page);
  if (sheets_ && *sheets_ == sheets) return;
  sheets_ = sheets;
  page::SetSheets(sheets);
}

void WebWindowSystem::Fit(Shown& shown, int left, int top) {
  const PageTraits viewport = PageNow();
  shown.scale = ScaleOf(shown.frame, viewport);
  const int width = static_cast<int>(std::floor(shown.frame.width * shown.scale));
  const int height = static_cast<int>(std::floor(shown.frame.height * shown.scale));
  const ScreenRect fitted =
      FitOnScreen(ScreenRect{left, top, width, height},
                  ScreenRect{0, 0, viewport.width, viewport.height});
  shown.frame.left = fitted.left;
  shown.frame.top = fitted.top;
  page::PlaceWindow(shown.window->Number(), fitted.left, fitted.top, shown.scale);
}

void WebWindowSystem::Activate(Form& form) {
  for (const auto& [number, shown] : windows_) {
    if (&shown.window->form() == &form) page::ActivateWindow(number);
  }
}

void WebWindowSystem::Destroy(std::unique_ptr<Form> form) {
  for (auto found = windows_.begin(); found != windows_.end(); ++found) {
    if (&found->second.window->form() != form.get()) continue;
    page::RemoveWindow(found->first);
    // The pair destroys its second member first, so the window goes before the form it refers to.
    closing_.emplace_back(std::move(form), std::move(found->second.window));
    windows_.erase(found);
    return;
  }
}

void WebWindowSystem::Moved(int number, int left, int top) {
  const auto found = windows_.find(number);
  if (found == windows_.end()) return;
  // Stored as the page reports it; the next Fit starts from here.
  found->second.frame.left = left;
  found->second.frame.top = top;
}

void WebWindowSystem::ViewportChanged() {
  ShowAs(PageNow());
  for (auto& [number, shown] : windows_) Fit(shown, shown.frame.left, shown.frame.top);
}

void WebWindowSystem::ShowMessage(int number, const Message& message) {
  messages_.emplace_back(number, message);
  if (!messageShown_) ShowNextMessage();
}

void WebWindowSystem::ShowNextMessage() {
  if (messages_.empty()) return;
  // Copied, not bound by reference, because pop_front destroys the queue's entry before the page
  // call uses it.
  const auto [number, message] = messages_.front();
  messages_.pop_front();
  messageShown_ = true;
  page::ShowMessage(number, kProgramTitle, message.text, message.kind == MessageKind::Error);
}

void WebWindowSystem::MessageDismissed() {
  // Cleared first; ShowNextMessage sets it again if another message waits.
  messageShown_ = false;
  ShowNextMessage();
}

}  // namespace kodelcalc
