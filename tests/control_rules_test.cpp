// The rules of single kinds of control that every toolkit follows: where
// an opened drop-down list starts, which option button starts selected,
// where an option button lies in its window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/protection_rate.h"
#include "expected_layouts.h"
#include "form_fakes.h"
#include "ui/drop_down_list.h"
#include "ui/koex.h"
#include "ui/twips.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

std::vector<std::string> Entries(std::span<const ProtectionItem> items) {
  std::vector<std::string> names;
  for (const ProtectionItem& item : items) names.emplace_back(item.name);
  return names;
}

TEST(HighlightOnOpen, IsTheFirstEntryThatBeginsWithWhatTheBoxShows) {
  const std::vector<std::string> right = Entries(RightHandItems);
  const std::vector<std::string> latin{"Blog", "blue", "BLUE", "cafe", "Cafe au lait"};
  const std::size_t none = std::string::npos;
  const struct {
    const char* shown;
    const std::vector<std::string>& entries;
    std::size_t highlighted;
  } cases[] = {
      {"금", right, 5},  // 금장패
      {"금장패", right, 5},
      {"강철", right, 1},  // 강철손목보호대 before 강철패
      {"강철패", right, 3},
      {"오른손템 없음", right, 6},
      {"아이템 선택", right, none},  // the prompt
      {"", right, none},
      {" 금", right, none},  // a blank is no part of any entry's beginning
      {"금장패 ", right, none},
      {"금장패다", right, none},  // longer than the entry it begins like
      {"장패", right, none},      // inside an entry, not at its start
      {"bl", latin, 0},
      {"BLU", latin, 1},
      {"blue", latin, 1},
      {"CAFE", latin, 3},
      {"cafe ", latin, 4},
      {"x", latin, none},
      {"a", {}, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const std::optional<std::size_t> highlighted = HighlightOnOpen(c.entries, c.shown);
    EXPECT_EQ(highlighted.value_or(none), c.highlighted);
  }
}

TEST(OpenList, ShowsTheLongestListOfTheWindowsWhole) {
  FixedServices fixed;
  FakeDesktop desktop(fixed.services);
  desktop.StartProgram();
  std::size_t longest = 0;
  for (const ExpectedWindow* window : OpenedWindows()) {
    desktop.ViewOf("Kocalc")->Click(window->openedBy);
    const FakeView* view = desktop.ViewOf(window->name);
    ASSERT_NE(view, nullptr);
    for (const Control& control : desktop.Windows().FindOpen(window->name)->Description().controls) {
      if (control.kind == ControlKind::ComboBox) {
        longest = std::max(longest, view->Entries(control.name).size());
      }
    }
  }
  EXPECT_EQ(longest, 10u);  // kosu's levels: the lists were found
  EXPECT_LE(longest, static_cast<std::size_t>(kOpenListEntries));
}

using enum ControlKind;

// Two frames whose option buttons lie apart in the table, the second
// frame's listed first.
const Control kTwoFrames[] = {
    {Frame, "Frame2", "둘", {8, 8, 1500, 600}},
    {TextBox, "Text1", "", {0, 700, 900, 270}, 0},
    {OptionButton, "opA", "가", {8, 8, 600, 180}, 1, {}, nullptr, "Frame1"},
    {OptionButton, "opC", "다", {8, 248, 600, 180}, 2, {}, nullptr, "Frame2"},
    {OptionButton, "opB", "나", {720, 8, 600, 180}, 3, {}, nullptr, "Frame1"},
    {Frame, "Frame1", "하나", {1800, 240, 1500, 600}},
    {OptionButton, "opD", "라", {720, 240, 600, 180}, 4, {}, nullptr, "Frame2"},
    {Label, "Label1", "이름 :", {0, 1000, 900, 255}},
};
const FormDescription kTwoFramesForm{"test", "test", {3600, 1500}, Placement::SystemDefault,
                                     kTwoFrames};

TEST(StartsSelected, IsTheFirstOptionButtonOfEachFrameInTheTable) {
  const struct {
    const char* control;
    bool selected;
  } cases[] = {
      {"opA", true}, {"opB", false}, {"opC", true}, {"opD", false},
      {"Frame1", false}, {"Frame2", false}, {"Text1", false}, {"Label1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    EXPECT_EQ(StartsSelected(kTwoFramesForm, *FindControl(kTwoFramesForm, c.control)), c.selected);
  }
  // The one frame of option buttons of the windows.
  EXPECT_TRUE(StartsSelected(koex::kForm, *FindControl(koex::kForm, "op(0)")));
  EXPECT_FALSE(StartsSelected(koex::kForm, *FindControl(koex::kForm, "op(1)")));
}

TEST(PlaceInClientArea, IsAnOptionButtonsFramesPlacePlusItsOwnEachRounded) {
  const struct {
    const char* control;
    int dpi;
    PixelRect place;
  } cases[] = {
      {"opA", 96, {121, 17, 40, 12}},
      {"opB", 96, {168, 17, 40, 12}},
      // Frame2 at 8, 8 twips, half a pixel and more each way; opC 8, 248 in
      // it: 1 + 1 and 1 + 17 pixels, where 16 and 256 twips would be 1, 17.
      {"opC", 96, {2, 18, 40, 12}},
      {"opD", 96, {49, 17, 40, 12}},
      {"Frame1", 96, {120, 16, 100, 40}},
      {"Text1", 96, {0, 47, 60, 18}},
      {"opC", 192, {2, 34, 80, 24}},
      {"opA", 144, {181, 25, 60, 18}},
  };
  const Control& first = *FindControl(koex::kForm, "op(0)");
  const Control& second = *FindControl(koex::kForm, "op(1)");
  EXPECT_EQ(PlaceInClientArea(koex::kForm, first), (PixelRect{40, 33, 81, 12}));
  EXPECT_EQ(PlaceInClientArea(koex::kForm, second), (PixelRect{168, 33, 81, 12}));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " at " + std::to_string(c.dpi));
    EXPECT_EQ(PlaceInClientArea(kTwoFramesForm, *FindControl(kTwoFramesForm, c.control), c.dpi),
              c.place);
  }
}

}  // namespace
}  // namespace kodelcalc
