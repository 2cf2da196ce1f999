// Each window's description against the window the user must see, and the
// rules every toolkit builds from: creation order, tab order, default texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/kocalc.h"
#include "expected_layouts.h"
#include "form_fakes.h"
#include "ui/caption_wrap.h"
#include "ui/koac.h"
#include "ui/kocl.h"
#include "ui/koex.h"
#include "ui/kora.h"
#include "ui/kosg.h"
#include "ui/kosu.h"
#include "ui/twips.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

// The decimal separator stands first and the thousands separator second, in the same order as the
// German pair below, which turns 2.5 into 2,5.
const NumberSeparators kKorean{".", ","};

// The focus when the window opens and after each Tab, round once: the tab
// order, where of each frame's option buttons only the one selected at
// first, the first of the frame, is a stop.
std::vector<std::string_view> FocusRound(const FormDescription& description) {
  std::vector<std::string_view> names;
  for (const Control* stop : TabOrder(description)) {
    if (stop->kind == ControlKind::OptionButton) {
      // This search cannot come back empty, because stop is itself one of the description's
      // controls and matches its own frame, so the result may be dereferenced.
      const auto first = std::find_if(
          description.controls.begin(), description.controls.end(),
          [&](const Control& control) { return control.frame == stop->frame; });
      // Addresses are compared, not names: this works because TabOrder returns pointers to the
      // description's own controls. If it returned copies, every option button would be skipped
      // here.
      if (&*first != stop) continue;
    }
    names.push_back(stop->name);
  }
  // Repeating the first name closes the round, as the expected focus lists do. A form without
  // stops keeps an empty list, since front() of an empty vector is undefined.
  if (!names.empty()) names.push_back(names.front());
  return names;
}

// Descriptions() goes from the expected layouts to the program, so it cannot notice a window that
// the layouts lack. This test goes the other way, from each button of the main window to whatever
// it opens.
TEST(FormDescription, TheExpectedLayoutsHoldEveryWindowTheMainWindowOpens) {
  FixedServices fixed;
  FakeDesktop desktop(fixed.services);
  desktop.StartProgram();
  for (std::string_view button : MainWindowButtons()) {
    SCOPED_TRACE(button);
    desktop.ViewOf("Kocalc")->Click(button);
    // OpenNames returns a list of its own, so closing windows inside the loop does not disturb the
    // iteration.
    for (const std::string& name : desktop.OpenNames()) {
      if (name == "Kocalc") continue;
      EXPECT_EQ(ExpectedWindowNamed(name).openedBy, button)
          << button << " opens " << name << ", which the expected layouts lack";
      // Each opened window is closed before the next click, so that the windows found in a round
      // can be put down to that round's button alone.
      desktop.Windows().CloseWindow(*desktop.Windows().FindOpen(name));
    }
    desktop.Settle();
  }
}

TEST(FormDescription, EveryWindowIsDescribedAsTheUserSeesIt) {
  const std::vector<const FormDescription*> descriptions = EveryWindowsDescription();
  ASSERT_EQ(descriptions.size(), ExpectedWindows().size());
  for (const FormDescription* description : descriptions) {
    SCOPED_TRACE(description->name);
    const ExpectedWindow& expected = ExpectedWindowNamed(description->name);
    EXPECT_EQ(description->title, expected.title);
    EXPECT_EQ(TwipsToPixels(description->client.width), expected.width);
    EXPECT_EQ(TwipsToPixels(description->client.height), expected.height);
    EXPECT_EQ(description->controls.size(), expected.controls.size());
    for (const ExpectedControl& control : expected.controls) {
      SCOPED_TRACE(control.name);
      const Control* described = FindControl(*description, control.name);
      ASSERT_NE(described, nullptr);
      EXPECT_EQ(ToPixels(described->twips),
                (PixelRect{control.pixels.left, control.pixels.top, control.pixels.width,
                           control.pixels.height}));
      if (control.text != nullptr) {
        EXPECT_EQ(InitialText(*described, kKorean), control.text);
      } else {
        EXPECT_TRUE(described->kind == ControlKind::ListBox ||
                    described->kind == ControlKind::Picture);
      }
      EXPECT_EQ(described->namedBy, control.namedBy);
    }
  }
}

TEST(FormDescription, TabOrderFollowsEachForm) {
  for (const FormDescription* description : EveryWindowsDescription()) {
    SCOPED_TRACE(description->name);
    EXPECT_EQ(FocusRound(*description), ExpectedWindowNamed(description->name).focus);
  }
}

TEST(TabOrder, LeavesOutWhatOnlyShowsAndKeepsTheTablesOrderForEqualIndexes) {
  using enum ControlKind;
  // Label1, Picture1 and Frame1 have tab indexes but are no stops, and Text1 is left out for
  // having none. That leaves Command1 at 1, Label2 at 3, and Command2 and List1 both at 4, which
  // keep the order of this table. A LinkLabel does take part, unlike a plain Label.
  const Control controls[] = {
      {Label, "Label1", "이름 :", {}, 0},
      {Picture, "Picture1", "picture.bmp", {}, 1},
      {Frame, "Frame1", "구분", {}, 2},
      {Button, "Command2", "닫기", {}, 4},
      {LinkLabel, "Label2", "링크", {}, 3},
      {TextBox, "Text1", "", {}},  // no tab index
      {Button, "Command1", "계산하기", {}, 1},
      {ListBox, "List1", "", {}, 4},
  };
  const FormDescription form{"test", "test", {}, Placement::SystemDefault, controls};
  std::vector<std::string_view> names;
  for (const Control* control : TabOrder(form)) names.push_back(control->name);
  EXPECT_EQ(names, (std::vector<std::string_view>{"Command1", "Label2", "Command2", "List1"}));
}

TEST(FormDescription, PlacementsAreThoseOfTheWindows) {
  EXPECT_EQ(Kocalc::kForm.placement, Placement::Fixed);
  // The client area's top-left corner at 292, 404 pixels.
  EXPECT_EQ(TwipsToPixels(Kocalc::kForm.fixedAt.left), 292);
  EXPECT_EQ(TwipsToPixels(Kocalc::kForm.fixedAt.top), 404);
  EXPECT_EQ(kocl::kForm.placement, Placement::SystemDefault);
  for (const FormDescription* description : EveryWindowsDescription()) {
    if (description == &Kocalc::kForm || description == &kocl::kForm) continue;
    SCOPED_TRACE(description->name);
    EXPECT_EQ(description->placement, Placement::CentredOnScreen);
  }
}

TEST(CreationOrder, EachInputComesJustAfterTheLabelThatNamesIt) {
  for (const FormDescription* description : EveryWindowsDescription()) {
    SCOPED_TRACE(description->name);
    const std::vector<const Control*> order = CreationOrder(*description);
    ASSERT_EQ(order.size(), description->controls.size());
    for (const Control& control : description->controls) {
      EXPECT_EQ(std::count(order.begin(), order.end(), &control), 1) << control.name;
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
      const Control& control = *order[i];
      if (!control.namedBy.empty()) {
        ASSERT_GT(i, 0u) << control.name;
        EXPECT_EQ(order[i - 1]->name, control.namedBy) << control.name;
      }
      if (!control.frame.empty()) {
        const auto frame = std::find_if(order.begin(), order.begin() + static_cast<long>(i),
                                        [&](const Control* c) { return c->name == control.frame; });
        EXPECT_NE(frame, order.begin() + static_cast<long>(i))
            << control.name << " comes before its frame";
      }
    }
  }
}

TEST(CreationOrder, FollowsTheTabOrderThenTheRest) {
  auto names = [](const FormDescription& description) {
    std::vector<std::string_view> result;
    for (const Control* control : CreationOrder(description)) result.push_back(control->name);
    return result;
  };
  // The tab order here is Text1, Command1, Command2, List1, Text2. Labels are no stops, so each is
  // put in just before the box it names: Label1 before Text1, Label2 before Text2.
  EXPECT_EQ(names(koac::kForm),
            (std::vector<std::string_view>{"Label1", "Text1", "Command1", "Command2", "List1",
                                           "Label2", "Text2"}));
  // Label5 and Label6 come after every tab stop and its label, as the rest that the test's name
  // speaks of.
  EXPECT_EQ(names(kosg::kForm),
            (std::vector<std::string_view>{"Command3", "Command1", "Command2", "List1", "Label1",
                                           "Text1", "Label2", "Text2", "Label3", "Text3",
                                           "Label4", "Text4", "Label5", "Label6"}));
  // Frame1 is no tab stop either, yet it is created ahead of its option buttons op(0) and op(1).
  EXPECT_EQ(names(koex::kForm),
            (std::vector<std::string_view>{"Frame1", "op(0)", "op(1)", "Label1", "Text1",
                                           "Label2", "Text2", "Label3", "Text3", "Command1",
                                           "List1", "Command2"}));
}

TEST(InitialText, DefaultNumbersAreWrittenWithTheUsersDecimalSeparator) {
  const NumberSeparators german{",", "."};
  // The thousands separator here is a narrow no-break space, three bytes in UTF-8, so a separator
  // need not be a single char.
  const NumberSeparators french{",", "\u202f"};
  const struct {
    const FormDescription* form;
    const char* control;
    const char* korean;
    const char* german;
  } cases[] = {
      {&kosg::kForm, "Text3", "2.5", "2,5"},
      {&koex::kForm, "Text3", "1.1", "1,1"},
      {&kosg::kForm, "Text1", "1000000", "1000000"},
      {&koac::kForm, "Text1", "-95", "-95"},
      {&kora::kForm, "Combo1", "아이템 선택", "아이템 선택"},
      {&kosu::kForm, "Combo1", "선택", "선택"},
      {&koac::kForm, "Label1", "현재 방어력 :", "현재 방어력 :"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.form->name) + " " + c.control);
    const Control* control = FindControl(*c.form, c.control);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(InitialText(*control, kKorean), c.korean);
    EXPECT_EQ(InitialText(*control, german), c.german);
    // The French texts equal the German ones because only the decimal separator matters to a
    // default text: 1000000 is written without grouping, and texts that are no numbers stay as
    // they are.
    EXPECT_EQ(InitialText(*control, french), c.german);
  }
}

TEST(WrapAtBlanks, BreaksOnlyAtBlanksAndDropsThem) {
  // Em 12: a syllable is 12 pixels, a blank 6. "천명 경험치" is 66 pixels,
  // "천명 경험치  계" 90, the whole caption 108.
  const std::string caption = "천명 경험치  계 산";
  using Lines = std::vector<std::string>;
  // At width 85, adding the two blanks and "계" to the first 66 pixels would give 90, so the line
  // breaks there and both blanks vanish. At 65 even "천명 경험치" is a pixel too wide, while "경험치  계"
  // takes 36 + 12 + 12 = 60 and keeps its inner blanks. An empty caption still gives one empty
  // line, not an empty list.
  const struct {
    std::string caption;
    int width;
    Lines lines;
  } cases[] = {
      {caption, 85, {"천명 경험치", "계 산"}},
      {caption, 66, {"천명 경험치", "계 산"}},
      {caption, 65, {"천명", "경험치  계", "산"}},
      {caption, 90, {"천명 경험치  계", "산"}},
      {caption, 108, {caption}},
      // A word wider than the button stands on its own line.
      {caption, 1, {"천명", "경험치", "계", "산"}},
      {"Ver 0.2", 24, {"Ver", "0.2"}},
      {"캐시↔코돈   환산", 73, {"캐시↔코돈", "환산"}},
      {"계산하기", 73, {"계산하기"}},
      {"", 50, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption + " in " + std::to_string(c.width));
    EXPECT_EQ(WrapAtBlanks(c.caption, 12, c.width), c.lines);
  }
}

TEST(WrapAtBlanks, LinesFitTheWidthTheFontGivesThem) {
  // A proportional font: 11 pixels a syllable, 3 a blank, 5 anything else.
  const TextWidth measure = [](std::string_view line) {
    int width = 0;
    for (std::size_t i = 0; i < line.size();) {
      const auto byte = static_cast<unsigned char>(line[i]);
      if (byte >= 0x80) {
        width += 11;
        i += 3;
      } else {
        width += line[i] == ' ' ? 3 : 5;
        i += 1;
      }
    }
    return width;
  };
  using Lines = std::vector<std::string>;
  const struct {
    std::string text;
    int width;
    Lines lines;
  } cases[] = {
      // "왼손 :" is 30 pixels; its last blank takes no room at the end.
      {"왼손 : ", 30, {"왼손 :"}},
      // A colon stays with the word before it: "왼손 :" is one word wider
      // than the box, which stands alone.
      {"왼손 : ", 29, {"왼손 :"}},
      // Breaks between words only, never inside one: "전합니다." stays whole.
      {"님께 고마움을 전합니다. 다음", 80, {"님께 고마움을", "전합니다. 다음"}},
      {"님께 고마움을 전합니다. 다음", 50, {"님께", "고마움을", "전합니다.", "다음"}},
      // A word wider than the box stands alone.
      {"cafe.kodel.example/kodelusers", 40, {"cafe.kodel.example/kodelusers"}},
      {"  Blog :  ", 100, {"Blog :"}},
      // A word of closing marks alone goes with the word before it: no line
      // starts with one. "\"별빛\" 연합 카페" is 82 pixels, with " :" 90.
      {"\"별빛\" 연합 카페 :", 85, {"\"별빛\" 연합", "카페 :"}},
      {"\"별빛\" 연합 카페 :", 90, {"\"별빛\" 연합 카페 :"}},
      {"현재 방어력 :", 62, {"현재", "방어력 :"}},
      {"연합 카페  :", 50, {"연합", "카페  :"}},
      {"카페 :", 20, {"카페 :"}},
      {"(서버 : irc.kodel.example / 채널 : #코델계산기)", 33,
       {"(서버 :", "irc.kodel.example", "/", "채널 :", "#코델계산기)"}},
      {"기다려 주세요 ...", 75, {"기다려", "주세요 ..."}},
      {"가나 다라 。", 50, {"가나", "다라 。"}},
      {"가나 다라 :)", 50, {"가나", "다라 :)"}},
      // A word that only starts with one is a word like any other.
      {"보기 .kodel", 30, {"보기", ".kodel"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
    EXPECT_EQ(WrapAtBlanks(c.text, c.width, measure), c.lines);
  }
}

// Pixels are twips times dots per inch divided by 1440, rounded to the nearest whole number: 200
// twips give 13.33 and so 13 at the default 96.
TEST(Twips, ScaleWithTheDotsPerInch) {
  EXPECT_EQ(TwipsToPixels(240), 16);
  EXPECT_EQ(TwipsToPixels(200), 13);
  EXPECT_EQ(TwipsToPixels(1335), 89);
  EXPECT_EQ(TwipsToPixels(4380), 292);
  EXPECT_EQ(TwipsToPixels(200, 192), 27);  // 26.67
  EXPECT_EQ(TwipsToPixels(1335, 192), 178);
  EXPECT_EQ(TwipsToPixels(165, 144), 17);  // 16.5, halves up
}

}  // namespace
}  // namespace kodelcalc
