// Where a window's frame goes so that it lies inside the screen's available
// area. The main window's frame, as a fixed single border gives it at 100 %
// (3 pixels round, a 23-pixel title bar), is {289, 378, 464, 286}: its
// client area of 458 x 257 pixels has its top-left corner at (292, 404).
#include "ui/screen_fit.h"

#include <gtest/gtest.h>

#include "app/kocalc.h"
#include "test_printers.h"
#include "ui/kocl.h"
#include "ui/kora.h"

namespace kodelcalc {
namespace {

constexpr ScreenRect kMainWindow{289, 378, 464, 286};
// The same window at 200 %, in the screen's own pixels.
constexpr ScreenRect kMainWindowDoubled{578, 756, 928, 572};

TEST(FitOnScreen, KeepsWhatFitsAndMovesWhatDoesNotJustEnough) {
  const struct {
    const char* name;
    ScreenRect frame;
    ScreenRect available;
    ScreenRect fitted;
  } cases[] = {
      {"1280x1024 with a task bar", kMainWindow, {0, 0, 1280, 984}, kMainWindow},
      {"760x670", kMainWindow, {0, 0, 760, 670}, kMainWindow},
      {"753x664, fits just", kMainWindow, {0, 0, 753, 664}, kMainWindow},
      {"752x663, one pixel short each way", kMainWindow, {0, 0, 752, 663},
       {288, 377, 464, 286}},
      {"640x480", kMainWindow, {0, 0, 640, 480}, {176, 194, 464, 286}},
      {"1600x1000 at 200 %, task bar below", kMainWindowDoubled, {0, 0, 1600, 960},
       {578, 388, 928, 572}},
      {"1600x1000 at 200 %, as a toolkit of logical pixels sees it", kMainWindow,
       {0, 0, 800, 480}, {289, 194, 464, 286}},
      {"a centred window on 1280x1024", {434, 362, 412, 300}, {0, 0, 1280, 984},
       {434, 362, 412, 300}},
      {"filling the area exactly", {0, 0, 640, 480}, {0, 0, 640, 480}, {0, 0, 640, 480}},
      {"title bar above the screen's top", {100, -20, 400, 300}, {0, 0, 1280, 984},
       {100, 0, 400, 300}},
      {"left of the screen", {-50, 100, 400, 300}, {0, 0, 1280, 984}, {0, 100, 400, 300}},
      {"wider and taller than the area", {100, 100, 800, 600}, {0, 0, 640, 480},
       {0, 0, 800, 600}},
      {"wider only", {50, 60, 700, 200}, {0, 0, 640, 480}, {0, 60, 700, 200}},
      {"taller only, off the bottom", {50, 300, 200, 500}, {0, 0, 640, 480},
       {50, 0, 200, 500}},
      {"secondary screen left of the first, fits", {-1000, 100, 400, 300},
       {-1280, 0, 1280, 1024}, {-1000, 100, 400, 300}},
      {"secondary screen left of the first, over its right edge", {-100, 100, 400, 300},
       {-1280, 0, 1280, 1024}, {-400, 100, 400, 300}},
      {"secondary screen left of the first, over its left edge", {-1500, 50, 400, 300},
       {-1280, 0, 1280, 1024}, {-1280, 50, 400, 300}},
      {"secondary screen above the first", {100, -50, 400, 300}, {0, -768, 1024, 728},
       {100, -340, 400, 300}},
      {"offset screen, above and left of it", {1900, 150, 400, 300}, {1920, 200, 1280, 984},
       {1920, 200, 400, 300}},
      {"offset screen, below and right of it", {3000, 900, 400, 300}, {1920, 200, 1280, 984},
       {2800, 884, 400, 300}},
      {"offset screen, larger than it", {2000, 300, 1400, 1100}, {1920, 200, 1280, 984},
       {1920, 200, 1400, 1100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitOnScreen(c.frame, c.available), c.fitted);
  }
}

TEST(PlacedFrame, PutsEachPlacementWhereItsDescriptionSays) {
  const ScreenRect screen{0, 0, 1280, 984};
  const ScreenPoint cascaded{24, 24};
  const struct {
    const char* name;
    const FormDescription& description;
    FrameSize frame;
    ScreenRect available;
    std::optional<ScreenPoint> systemDefault;
    int dpi;
    std::optional<ScreenRect> placed;
  } cases[] = {
      // Fixed: the client area's corner at 292, 404 pixels at 96 dpi,
      // whatever the screen and the system say.
      {"fixed", Kocalc::kForm, {464, 286, 3, 26}, screen, cascaded, 96, kMainWindow},
      {"fixed, on a small screen", Kocalc::kForm, {464, 286, 3, 26}, {0, 0, 640, 480},
       std::nullopt, 96, kMainWindow},
      {"fixed, frameless", Kocalc::kForm, {458, 257, 0, 0}, screen, std::nullopt, 96,
       ScreenRect{292, 404, 458, 257}},
      {"fixed at 120 dpi", Kocalc::kForm, {580, 356, 4, 30}, screen, std::nullopt, 120,
       ScreenRect{361, 475, 580, 356}},
      {"fixed at 192 dpi", Kocalc::kForm, {928, 572, 6, 52}, screen, std::nullopt, 192,
       kMainWindowDoubled},
      // The page's frame drawn at half its size: its borders too.
      {"fixed, drawn at half size", Kocalc::kForm, {230, 141, 1, 13}, screen, std::nullopt,
       96, ScreenRect{291, 391, 230, 141}},
      // Centred: the whole frame, title bar and borders too.
      {"centred", kora::kForm, {320, 241, 3, 26}, screen, cascaded, 96,
       ScreenRect{480, 371, 320, 241}},
      {"centred, odd room left", kora::kForm, {320, 241, 3, 26}, {0, 0, 1281, 985},
       std::nullopt, 96, ScreenRect{480, 372, 320, 241}},
      {"centred on an offset screen", kora::kForm, {320, 241, 3, 26}, {1920, 200, 1280, 984},
       std::nullopt, 96, ScreenRect{2400, 571, 320, 241}},
      {"centred on a screen smaller than the frame", kora::kForm, {320, 241, 3, 26},
       {0, 0, 300, 201}, std::nullopt, 96, ScreenRect{-10, -20, 320, 241}},
      // The system's default: where it says, or left to it.
      {"system default, given", kocl::kForm, {320, 241, 3, 26}, screen, cascaded, 96,
       ScreenRect{24, 24, 320, 241}},
      {"system default, left to the system", kocl::kForm, {320, 241, 3, 26}, screen,
       std::nullopt, 96, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlacedFrame(c.description, c.frame, c.available, c.systemDefault, c.dpi),
              c.placed);
  }
}

TEST(PlaceFixed, KeepsThePlaceWhereTheAreaIsAsWideRightOfItAsLeftElseCentres) {
  // The main window's frame in the web page: 460 x 283 CSS pixels, its
  // client area's corner at 292, 404.
  constexpr ScreenRect kPage{291, 379, 460, 283};
  const struct {
    const char* name;
    ScreenRect available;
    ScreenRect placed;
  } cases[] = {
      {"desktop page 1280x800", {0, 0, 1280, 800}, kPage},
      {"1042 wide: as much room right as left", {0, 0, 1042, 700}, kPage},
      {"1041 wide: a pixel less right", {0, 0, 1041, 700}, {290, 208, 460, 283}},
      {"tablet 768x1024", {0, 0, 768, 1024}, {154, 370, 460, 283}},
      {"tablet held sideways", {0, 0, 1024, 768}, {282, 242, 460, 283}},
      {"offset area", {100, 50, 768, 1024}, {254, 420, 460, 283}},
      {"narrower than the window", {0, 0, 400, 300}, {-30, 8, 460, 283}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlaceFixed(kPage, c.available), c.placed);
  }
}

}  // namespace
}  // namespace kodelcalc
