/*
 * Keeps one hand-written table of windows and answers the tests' questions by filtering it, so no
 * second list has to be kept in step. OpenedWindows picks the rows that name an opening button,
 * Calculators narrows those to the rows with a List1, and UnfinishedButtons compares the main
 * window's focus order with the opening buttons. The pointers refer to rows of the static table
 * and the string views to literals, so callers may hold them while a test runs. A failed lookup
 * records a gtest failure and still returns a value, so these helpers don't stop the test that
 * calls them.
 */
#include "expected_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kodelcalc::testing {

// The function-local static is built on the first call, so it does not depend on the order in
// which source files are initialised. The vector is const and stays at its size, which keeps
// references and pointers to its rows good until static destruction at exit.
const std::vector<ExpectedWindow>& ExpectedWindows() {
  // A row follows the field order of ExpectedWindow, and the values are positional. A control's
  // optional fourth value is the label that names it; leaving it out makes namedBy empty, and
  // InputsOf then passes the control over. A focus list ends with the name it began with, so it
  // has one entry more than there are stops: koac has five stops and six entries.
  static const std::vector<ExpectedWindow> windows = {
      {"Kocalc", "코델 종합 계산기 for GUI by Nebrix (푸른돌@가람)", 458, 257, {},
       {{"kocalcac", {16, 24, 89, 41}, "방어력 계산"},
        {"kocalcmi", {128, 24, 89, 41}, "천명 경험치  계 산"},
        {"kocalcsg", {240, 24, 89, 41}, "공성 경험치  계 산"},
        {"kocalcex", {352, 24, 89, 41}, "캐시↔코돈   환산"},
        {"kocalccl", {16, 88, 89, 41}, "연대기 경험치 계 산"},
        {"kocalclv", {128, 88, 89, 41}, "승급 경험치  계 산"},
        {"kocalcti", {240, 88, 89, 41}, "재생력 계산"},
        {"kocalcra", {352, 88, 89, 41}, "내구 보호율  계 산"},
        {"intro", {368, 224, 81, 25}, "제작자 소개"},
        {"kocalctm", {16, 152, 89, 41}, "환수 부화시간 계 산"},
        {"kocalcsu", {128, 152, 89, 41}, "강화 성공율  계 산"},
        {"Label1", {16, 232, 161, 17}, "Ver 0.2 (2008. 04. 04)"},
        {"kocalcps", {240, 152, 89, 41}, "필살기 데미지 계 산"},
        {"kocalcmd", {352, 152, 89, 41}, "마법 데미지  계 산"}},
       {"kocalcac", "kocalcmi", "kocalcsg", "kocalcex", "kocalccl", "kocalclv", "kocalcti",
        "kocalcra", "intro", "kocalctm", "kocalcsu", "kocalcps", "kocalcmd", "kocalcac"}},

      {"koac", "방어력 계산", 293, 206, "kocalcac",
       {{"Label1", {16, 16, 73, 17}, "현재 방어력 :"},
        {"Text1", {96, 13, 81, 18}, "-95", "Label1"},
        {"Command1", {40, 168, 81, 25}, "계산하기"},
        {"Command2", {160, 168, 81, 25}, "닫기"},
        {"List1", {32, 72, 225, 76}, nullptr},
        {"Label2", {16, 40, 73, 17}, "받은 데미지 :"},
        {"Text2", {96, 37, 81, 18}, "1000000", "Label2"}},
       {"Text1", "Command1", "Command2", "List1", "Text2", "Text1"}},

      {"koti", "재생력 계산", 280, 206, "kocalcti",
       {{"Label1", {8, 19, 73, 17}, "순수 체력 :"},
        {"Text1", {88, 16, 81, 18}, "1000000", "Label1"},
        {"Label2", {8, 43, 73, 17}, "재생력 총합 :"},
        {"Text2", {88, 39, 81, 18}, "1400", "Label2"},
        {"List1", {24, 75, 225, 76}, nullptr},
        {"Command1", {32, 171, 81, 25}, "계산하기"},
        {"Command2", {152, 171, 81, 25}, "닫기"}},
       {"Text2", "List1", "Command2", "Command1", "Text1", "Text2"}},

      {"komi", "천명 경험치 계산", 298, 257, "kocalcmi",
       {{"Label1", {16, 19, 73, 17}, "순수 체력 :"},
        {"Text1", {88, 16, 81, 18}, "1000000", "Label1"},
        {"Label2", {16, 43, 73, 17}, "순수 마력 :"},
        {"Text2", {88, 39, 81, 18}, "1000000", "Label2"},
        {"List1", {8, 72, 281, 112}, nullptr},
        {"Command1", {8, 208, 81, 25}, "계산하기"},
        {"Command2", {108, 208, 81, 25}, "결과저장"},
        {"Command3", {208, 208, 81, 25}, "닫기"}},
       {"Text2", "Text1", "List1", "Command2", "Command1", "Command3", "Text2"}},

      {"kosg", "공성 경험치 계산", 324, 260, "kocalcsg",
       {{"Label1", {8, 19, 73, 17}, "순수 체력 :"},
        {"Text1", {80, 16, 81, 18}, "1000000", "Label1"},
        {"Label2", {8, 43, 73, 17}, "순수 마력 :"},
        {"Text2", {80, 39, 81, 18}, "1000000", "Label2"},
        {"Label3", {168, 19, 73, 17}, "발사시간 :"},
        {"Text3", {232, 16, 25, 18}, "2.5", "Label3"},
        {"Label5", {256, 19, 49, 25}, "초당 1회"},
        {"Label4", {168, 43, 73, 17}, "공경시간 :"},
        {"Text4", {232, 39, 25, 18}, "60", "Label4"},
        {"Label6", {256, 43, 25, 17}, "분"},
        {"List1", {8, 72, 305, 112}, nullptr},
        {"Command1", {16, 208, 81, 25}, "계산하기"},
        {"Command2", {120, 208, 81, 25}, "결과저장"},
        {"Command3", {224, 208, 81, 25}, "닫기"}},
       {"Command3", "Command1", "Command2", "List1", "Text1", "Text2", "Text3", "Text4",
        "Command3"}},

      {"kocl", "연대기 경험치 계산", 312, 245, "kocalccl",
       {{"Label1", {24, 19, 73, 17}, "순수 체력 :"},
        {"Text1", {96, 16, 81, 18}, "1000000", "Label1"},
        {"Label2", {24, 43, 73, 17}, "순수 마력 :"},
        {"Text2", {96, 39, 81, 18}, "1000000", "Label2"},
        {"Label3", {24, 68, 89, 17}, "연대기 경험치 :"},
        {"Text3", {120, 64, 81, 18}, "50000", "Label3"},
        {"List1", {16, 88, 281, 100}, nullptr},
        {"Command1", {16, 208, 81, 25}, "계산하기"},
        {"Command2", {116, 208, 81, 25}, "결과저장"},
        {"Command3", {216, 208, 81, 25}, "닫기"}},
       {"Command3", "Command1", "Command2", "List1", "Text1", "Text2", "Text3", "Command3"}},

      // Of the two option buttons, Tab stops only at the selected one.
      {"koex", "캐시↔코돈 환산", 312, 206, "kocalcex",
       {{"Frame1", {24, 16, 249, 41}, "환산 구분"},
        {"op(0)", {16, 17, 81, 12}, "캐시→코돈"},
        {"op(1)", {144, 17, 81, 12}, "코돈→캐시"},
        {"Label1", {24, 75, 73, 17}, "금액 :"},
        {"Text1", {64, 72, 81, 18}, "10000", "Label1"},
        {"Label2", {24, 99, 73, 17}, "비율 :"},
        {"Text2", {64, 96, 81, 18}, "500", "Label2"},
        {"Label3", {24, 123, 73, 17}, "비율2 :"},
        {"Text3", {64, 120, 81, 18}, "1.1", "Label3"},
        {"List1", {168, 72, 121, 112}, nullptr},
        {"Command1", {16, 160, 65, 25}, "계산하기"},
        {"Command2", {88, 160, 65, 25}, "닫기"}},
       {"op(0)", "Text1", "Text2", "Text3", "Command1", "List1", "Command2", "op(0)"}},

      {"kora", "내구 보호율 계산", 312, 206, "kocalcra",
       {{"Label1", {16, 27, 33, 17}, "투구 :"},
        {"Combo1", {64, 24, 121, 20}, "아이템 선택", "Label1"},
        {"Label2", {16, 59, 49, 17}, "오른손 : "},
        {"Combo2", {64, 56, 121, 20}, "아이템 선택", "Label2"},
        {"Label3", {16, 91, 33, 17}, "왼손 : "},
        {"Combo3", {64, 88, 121, 20}, "아이템 선택", "Label3"},
        {"Command1", {200, 24, 73, 25}, "계산하기"},
        {"Command2", {200, 64, 73, 25}, "닫기"},
        {"List1", {32, 128, 241, 64}, nullptr}},
       {"Combo1", "Combo2", "Combo3", "List1", "Command1", "Command2", "Combo1"}},

      {"kosu", "강화 성공율 계산", 287, 206, "kocalcsu",
       {{"Label1", {32, 27, 41, 17}, "재능 :"},
        {"Text1", {72, 24, 25, 18}, "10", "Label1"},
        {"Label2", {112, 27, 57, 17}, "생산레벨 :"},
        {"Combo1", {176, 24, 73, 20}, "선택", "Label2"},
        {"Command1", {48, 64, 73, 25}, "계산하기"},
        {"Command2", {160, 64, 73, 25}, "닫기"},
        {"List1", {8, 112, 265, 64}, nullptr}},
       {"Text1", "List1", "Combo1", "Command1", "Command2", "Text1"}},

      {"kointro", "제작자 소개", 586, 329, "intro",
       {{"Picture1", {8, 8, 193, 289}, nullptr},
        {"Label1", {216, 16, 105, 17}, "제작자의.. 변(?)"},
        {"Label2", {216, 40, 337, 41},
         "코델 종합계산기에 두번째 업데이트가 이루어 졌습니다. 이번 기능에는 12가지 기능중 "
         "8개의 기능이 사용가능 합니다. 시험기간이라 언제 또 업데이트 할지는 미지수.. -_-;;;"},
        {"Label5", {216, 88, 305, 25},
         "계산식 검증을 도와준 은빛여우@가람 님께 고마움을 전합니다. 다음 업데이트도 기대해 "
         "주세요."},
        {"Label7", {216, 128, 297, 17}, "더욱 확장된 기능을 쓰시고 싶다면 IRC로 접속!"},
        {"Label8", {216, 144, 321, 17}, "(서버 : irc.kodel.example / 채널 : #코델계산기)"},
        {"Label16", {224, 176, 201, 11}, "제작자 : Nebrix (푸른돌@가람)"},
        {"Label9", {224, 192, 137, 17}, "제작언어 : C++"},
        {"Label10", {224, 208, 137, 17}, "제작시간 : 2시간"},
        {"Label15", {224, 224, 345, 17},
         "버그문의는 블로그(주소클릭)에 방문하셔서 댓글 남겨주세요."},
        {"Label18", {311, 256, 41, 15}, "Blog :"},
        {"Label17", {352, 256, 145, 17}, "blog.kodel.example"},
        {"Label12", {224, 272, 129, 17}, "코델 유저 모임 카페 :"},
        {"Label11", {352, 272, 225, 17}, "cafe.kodel.example/kodelusers"},
        {"Label14", {248, 288, 97, 17}, "\"별빛\" 연합 카페 :"},
        {"Label13", {352, 288, 185, 17}, "cafe.kodel.example/byeolbit"},
        {"Label3", {276, 304, 73, 17}, "코델 마을 :"},
        {"Label4", {352, 304, 185, 17}, "village.kodel.example"}},
       {"Label16", "Label17", "Label11", "Label13", "Label4", "Label16"}},
  };
  return windows;
}

// Compares whole names, case included, and returns the first match, so two rows with one name
// would hide the second.
const ExpectedWindow& ExpectedWindowNamed(std::string_view name) {
  for (const ExpectedWindow& window : ExpectedWindows()) {
    if (window.name == name) return window;
  }
  // ADD_FAILURE marks the test as failed but does not leave the function, so a reference must
  // still be returned. The test then goes on with the first row's values, and later mismatches may
  // only be a consequence of this one.
  ADD_FAILURE() << "no expected layout of " << name;
  return ExpectedWindows().front();
}

std::vector<const ExpectedWindow*> OpenedWindows() {
  std::vector<const ExpectedWindow*> opened;
  for (const ExpectedWindow& window : ExpectedWindows()) {
    // The Kocalc row has {} as its opening button, which keeps the main window out. The pointer
    // goes to the row in the static table, not to a copy.
    if (!window.openedBy.empty()) opened.push_back(&window);
  }
  return opened;
}

std::vector<const ExpectedWindow*> Calculators() {
  std::vector<const ExpectedWindow*> calculators;
  for (const ExpectedWindow* window : OpenedWindows()) {
    const auto& controls = window->controls;
    // The result list is recognised by its name, List1, as the table holds no control types. The
    // about window kointro is opened by a button too, but has no List1 and drops out here: nine
    // opened windows give eight calculators.
    if (std::any_of(controls.begin(), controls.end(),
                    [](const ExpectedControl& control) { return control.name == "List1"; })) {
      calculators.push_back(window);
    }
  }
  return calculators;
}

std::vector<std::string_view> MainWindowButtons() {
  // Every control of the main window that takes the focus is a button; its
  // focus goes round once, back to the first.
  std::vector<std::string_view> buttons = ExpectedWindowNamed("Kocalc").focus;
  // The last focus entry repeats the first, kocalcac, so dropping it leaves each button once: 14
  // entries become 13. Only the local copy of the list is shortened, not the table's. The check is
  // needed because pop_back on an empty vector is undefined.
  if (!buttons.empty()) buttons.pop_back();
  return buttons;
}

std::vector<std::string_view> UnfinishedButtons() {
  std::vector<std::string_view> unfinished;
  // Held in one variable because each call of OpenedWindows builds a new vector, and begin() and
  // end() below must come from the same one.
  const std::vector<const ExpectedWindow*> opened = OpenedWindows();
  for (std::string_view button : MainWindowButtons()) {
    // A button counts as unfinished when no row names it in openedBy. With the present table that
    // leaves kocalclv, kocalctm, kocalcps and kocalcmd, in tab order. Adding a window's row takes
    // its button off this list.
    if (std::none_of(opened.begin(), opened.end(),
                     [&](const ExpectedWindow* window) { return window->openedBy == button; })) {
      unfinished.push_back(button);
    }
  }
  return unfinished;
}

std::vector<std::string_view> InputsOf(const ExpectedWindow& window) {
  std::vector<std::string_view> inputs;
  for (const ExpectedControl& control : window.controls) {
    // A control is an input if a label names it. In kosg this gives Text1 to Text4 and skips
    // Label5 and Label6, the units beside the boxes. An input entered without its label would be
    // left out silently.
    if (!control.namedBy.empty()) inputs.push_back(control.name);
  }
  return inputs;
}

// Looks for the caption because the name differs between windows: the close button is Command2 in
// koac but Command3 in komi.
std::string_view CloseButtonOf(const ExpectedWindow& window) {
  for (const ExpectedControl& control : window.controls) {
    // The null check must come first, since a string_view cannot be built from a null pointer; in
    // komi the search passes List1, whose text is null, before it reaches Command3. The
    // string_view makes this a comparison of the characters, not of pointers.
    if (control.text != nullptr && std::string_view(control.text) == "닫기") return control.name;
  }
  // A window without that caption, such as kointro, ends here: the test is marked as failed and
  // the caller gets an empty name.
  ADD_FAILURE() << window.name << " has no button 닫기";
  return {};
}

}  // namespace kodelcalc::testing
