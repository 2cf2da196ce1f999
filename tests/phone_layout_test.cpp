// Every window as a phone shows it: its rows in reading order, derived from
// its description; where the page starts showing sheets; the keypad of each
// box.
#include "ui/phone_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "expected_layouts.h"
#include "form_fakes.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;
using enum ControlKind;

// Rows written as "Kind Control Control | Kind Control ...".
std::string Written(const std::vector<PhoneRow>& rows) {
  static const std::map<PhoneRowKind, std::string> kNames = {
      {PhoneRowKind::Field, "Field"},     {PhoneRowKind::Buttons, "Buttons"},
      {PhoneRowKind::Texts, "Texts"},     {PhoneRowKind::Frame, "Frame"},
      {PhoneRowKind::List, "List"},       {PhoneRowKind::Picture, "Picture"}};
  std::string written;
  for (const PhoneRow& row : rows) {
    if (!written.empty()) written += " | ";
    written += kNames.at(row.kind);
    for (const Control* control : row.controls) written += " " + std::string(control->name);
  }
  return written;
}

TEST(PhoneRows, EveryWindowReadsAsItsTableIsRead) {
  const std::map<std::string_view, std::string> expected = {
      {"Kocalc",
       "Buttons kocalcac kocalcmi | Buttons kocalcsg kocalcex | "
       "Buttons kocalccl kocalclv | Buttons kocalcti kocalcra | "
       "Buttons kocalctm kocalcsu | Buttons kocalcps kocalcmd | "
       "Texts Label1 | Buttons intro"},
      {"koac",
       "Field Label1 Text1 | Field Label2 Text2 | List List1 | Buttons Command1 Command2"},
      {"koti",
       "Field Label1 Text1 | Field Label2 Text2 | List List1 | Buttons Command1 Command2"},
      {"komi",
       "Field Label1 Text1 | Field Label2 Text2 | List List1 | "
       "Buttons Command1 Command2 Command3"},
      // Two columns of boxes, the left one first; the units after their boxes.
      {"kosg",
       "Field Label1 Text1 | Field Label2 Text2 | Field Label3 Text3 Label5 | "
       "Field Label4 Text4 Label6 | List List1 | Buttons Command1 Command2 Command3"},
      {"kocl",
       "Field Label1 Text1 | Field Label2 Text2 | Field Label3 Text3 | List List1 | "
       "Buttons Command1 Command2 Command3"},
      // The list right of the boxes and buttons comes after them.
      {"koex",
       "Frame Frame1 op(0) op(1) | Field Label1 Text1 | Field Label2 Text2 | "
       "Field Label3 Text3 | Buttons Command1 Command2 | List List1"},
      // The buttons' column right of the lists comes after them.
      {"kora",
       "Field Label1 Combo1 | Field Label2 Combo2 | Field Label3 Combo3 | "
       "Buttons Command1 | Buttons Command2 | List List1"},
      {"kosu",
       "Field Label1 Text1 | Field Label2 Combo1 | Buttons Command1 Command2 | List List1"},
      // The picture left of the texts first; each link after its label.
      {"kointro",
       "Picture Picture1 | Texts Label1 | Texts Label2 | Texts Label5 | Texts Label7 | "
       "Texts Label8 | Texts Label16 | Texts Label9 | Texts Label10 | Texts Label15 | "
       "Texts Label18 Label17 | Texts Label12 Label11 | Texts Label14 Label13 | "
       "Texts Label3 Label4"},
  };
  const std::vector<const FormDescription*> descriptions = EveryWindowsDescription();
  ASSERT_EQ(descriptions.size(), expected.size());
  for (const FormDescription* description : descriptions) {
    SCOPED_TRACE(description->name);
    ASSERT_TRUE(expected.contains(description->name));
    EXPECT_EQ(Written(PhoneRows(*description)), expected.at(description->name));
  }
}

TEST(PhoneRows, EveryControlOfEveryWindowIsShownOnce) {
  for (const FormDescription* description : EveryWindowsDescription()) {
    SCOPED_TRACE(description->name);
    std::map<const Control*, int> shown;
    for (const PhoneRow& row : PhoneRows(*description)) {
      for (const Control* control : row.controls) ++shown[control];
    }
    EXPECT_EQ(shown.size(), description->controls.size());
    for (const Control& control : description->controls) {
      EXPECT_EQ(shown[&control], 1) << control.name;
    }
  }
}

TEST(PhoneRows, ButtonsThatFollowEachOtherShareRowsOfAtMostThree) {
  // Buttons in one line of the window, 60 twips apart.
  const char* const names[] = {"B1", "B2", "B3", "B4", "B5", "B6", "B7"};
  const struct {
    std::size_t count;
    const char* rows;
  } cases[] = {
      {1, "Buttons B1"},
      {2, "Buttons B1 B2"},
      {3, "Buttons B1 B2 B3"},
      {4, "Buttons B1 B2 | Buttons B3 B4"},
      {5, "Buttons B1 B2 B3 | Buttons B4 B5"},
      {6, "Buttons B1 B2 B3 | Buttons B4 B5 B6"},
      {7, "Buttons B1 B2 B3 | Buttons B4 B5 | Buttons B6 B7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<Control> controls;
    for (std::size_t i = 0; i < c.count; ++i) {
      controls.push_back({Button, names[i], "단추", {static_cast<int>(i) * 1060, 0, 1000, 375}});
    }
    const FormDescription form{"test", "test", {}, Placement::SystemDefault, controls};
    EXPECT_EQ(Written(PhoneRows(form)), c.rows);
  }
}

TEST(PhoneRows, AUnitLabelIsOneThatStartsWhereItsBoxEnds) {
  const Control controls[] = {
      {Label, "Label1", "시간 :", {0, 40, 900, 255}},
      {TextBox, "Text1", "60", {1000, 0, 600, 270}, 0, "Label1"},
      // 120 twips right of the box: its unit.
      {Label, "Label2", "분", {1720, 40, 300, 255}},
      {Label, "Label3", "횟수 :", {0, 640, 900, 255}},
      {TextBox, "Text2", "3", {1000, 600, 600, 270}, 1, "Label3"},
      // 135 twips right of it: a text of its own.
      {Label, "Label4", "번", {1735, 640, 300, 255}},
      // On the line below the first box, where it ends: no unit either.
      {Label, "Label5", "참고", {1600, 300, 300, 255}},
  };
  const FormDescription form{"test", "test", {}, Placement::SystemDefault, controls};
  EXPECT_EQ(Written(PhoneRows(form)),
            "Field Label1 Text1 Label2 | Texts Label5 | Field Label3 Text2 | Texts Label4");
}

TEST(PhoneRows, PartsNoGapDividesAreReadInLinesByTheirTops) {
  // Each label reaches into the next one's line and column, as kointro's
  // links do: no cut either way.
  const Control controls[] = {
      {Label, "D", "넷", {1000, 500, 1000, 300}},
      {Label, "A", "하나", {0, 0, 1100, 300}},
      {Label, "C", "셋", {0, 280, 1100, 300}},
      {Label, "B", "둘", {1000, 20, 1000, 300}},
  };
  const FormDescription form{"test", "test", {}, Placement::SystemDefault, controls};
  EXPECT_EQ(Written(PhoneRows(form)), "Texts A B | Texts C | Texts D");
}

TEST(PhoneRows, AGapAcrossAsWideAsOneDownCutsAcross) {
  // A square of four buttons, 300 twips apart both ways: rows, not columns.
  const Control controls[] = {
      {Button, "B1", "1", {0, 0, 1000, 300}},    {Button, "B2", "2", {1300, 0, 1000, 300}},
      {Button, "B3", "3", {0, 600, 1000, 300}},  {Button, "B4", "4", {1300, 600, 1000, 300}},
  };
  const FormDescription rows{"test", "test", {}, Placement::SystemDefault, controls};
  EXPECT_EQ(Written(PhoneRows(rows)), "Buttons B1 B2 | Buttons B3 B4");
  // One twip further apart down: columns.
  const Control columns[] = {
      {Button, "B1", "1", {0, 0, 1000, 300}},    {Button, "B2", "2", {1301, 0, 1000, 300}},
      {Button, "B3", "3", {0, 600, 1000, 300}},  {Button, "B4", "4", {1301, 600, 1000, 300}},
  };
  const FormDescription down{"test", "test", {}, Placement::SystemDefault, columns};
  EXPECT_EQ(Written(PhoneRows(down)), "Buttons B1 | Buttons B3 | Buttons B2 | Buttons B4");
}

TEST(PhoneRows, AWindowWithoutControlsHasNoRows) {
  const FormDescription form{"test", "test", {}, Placement::SystemDefault, {}};
  EXPECT_TRUE(PhoneRows(form).empty());
}

TEST(ShowsSheets, NarrowPagesAndPhonesHeldSidewaysShowSheets) {
  const struct {
    const char* name;
    PageTraits page;
    bool sheets;
  } cases[] = {
      {"phone 360x640", {360, 640, true, 360}, true},
      {"phone 390x844", {390, 844, true, 390}, true},
      {"phone 412x915", {412, 915, true, 412}, true},
      {"phone held sideways", {844, 390, true, 390}, true},
      {"sideways, keyboard up", {915, 180, true, 412}, true},
      {"narrow desktop page", {599, 900, false, 1080}, true},
      {"600 wide desktop page", {600, 900, false, 1080}, false},
      {"tablet 768x1024", {768, 1024, true, 768}, false},
      {"tablet held sideways", {1024, 768, true, 768}, false},
      {"small tablet 600x960", {600, 960, true, 600}, false},
      {"touch screen with a short side of 500", {800, 500, true, 500}, false},
      {"desktop 1280x800", {1280, 800, false, 800}, false},
      {"low desktop page", {1024, 400, false, 1080}, false},
      {"a mouse on a small screen", {800, 480, false, 480}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShowsSheets(c.page), c.sheets) << c.name;
  }
}

TEST(KeypadOf, NumberBoxesTakeTheDecimalKeypadWhereItHasTheSeparator) {
  const Control positive{TextBox, "Text1", "1000000", {}};
  const Control fraction{TextBox, "Text3", "2.5", {}};
  const Control negative{TextBox, "Text1", "-95", {}};
  const Control empty{TextBox, "Text1", "", {}};
  const Control list{ComboBox, "Combo1", "아이템 선택", {}};
  const Control button{Button, "Command1", "계산하기", {}};
  const Control label{Label, "Label1", "순수 체력 :", {}};
  const NumberSeparators korean{".", ","};
  const NumberSeparators german{",", "."};
  const NumberSeparators swiss{".", "’"};
  const NumberSeparators arabic{"\u066b", "\u066c"};
  const struct {
    const char* name;
    const Control& control;
    NumberSeparators separators;
    Keypad keypad;
  } cases[] = {
      {"number, Korean", positive, korean, Keypad::Decimal},
      {"fraction, German", fraction, german, Keypad::Decimal},
      {"number, Swiss", positive, swiss, Keypad::Decimal},
      {"empty box", empty, korean, Keypad::Decimal},
      {"negative default", negative, korean, Keypad::Text},
      {"negative default, German", negative, german, Keypad::Text},
      {"Arabic separator", positive, arabic, Keypad::Text},
      {"drop-down list", list, korean, Keypad::Picker},
      {"drop-down list, Arabic", list, arabic, Keypad::Picker},
      {"button", button, korean, Keypad::None},
      {"label", label, korean, Keypad::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeypadOf(c.control, c.separators), c.keypad) << c.name;
  }
}

}  // namespace
}  // namespace kodelcalc
