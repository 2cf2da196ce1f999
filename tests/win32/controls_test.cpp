// kodelcalc.exe's controls used as a user uses them: typing and clicks,
// drop-down lists in which only a pick counts, option buttons, a list that
// never scrolls by itself, message boxes, the result file, the about
// window's links, the close box and the end of the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "expected_layouts.h"
#include "expected_messages.h"
#include "expected_results.h"
#include "report/code_page_949.h"
#include "test_program.h"
#include "win32/text.h"

#include <oleacc.h>

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;
using Lines = std::vector<std::string>;

class WindowTest : public ::testing::Test {
 protected:
  Win32FormWindow* Open(std::string_view name) { return OpenFromMain(program_, name); }

  HWND Control(const char* window, const char* control) {
    return program_.Control(window, control);
  }

  // Opens a drop-down list with a click on its arrow and clicks `entry`.
  void PickWithMouse(HWND box, std::string_view entry) {
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(box, &info));
    POINT arrow{(info.rcButton.left + info.rcButton.right) / 2,
                (info.rcButton.top + info.rcButton.bottom) / 2};
    ClientToScreen(box, &arrow);
    ClickAt(program_, arrow);
    ASSERT_TRUE(program_.PumpUntil([&] { return SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) != 0; }))
        << "the list did not open";
    const LRESULT row = SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(Widen(entry).c_str()));
    ASSERT_GE(row, 0) << "no entry " << entry;
    RECT item;
    SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(info.hwndList, &at);
    ClickAt(program_, at);
    EXPECT_TRUE(program_.PumpUntil([&] { return SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) == 0; }))
        << "the list did not close";
  }

  // A press of `window`'s Command1 that must be refused: its box's text.
  std::string PressRefused(const char* window) {
    const std::size_t before = ListLines(Control(window, "List1")).size();
    const ShownBox box = OnlyBox(program_, [&] { ClickOn(program_, Control(window, "Command1")); });
    EXPECT_EQ(ListLines(Control(window, "List1")).size(), before);
    return box.text;
  }

  // The lines a press of `window`'s Command1 added; fails on a message.
  Lines PressAccepted(const char* window) {
    const Lines before = ListLines(Control(window, "List1"));
    const std::vector<ShownBox> shown =
        AnswerBoxes(program_, [&] { ClickOn(program_, Control(window, "Command1")); });
    EXPECT_TRUE(shown.empty()) << shown.front().text;
    const Lines after = ListLines(Control(window, "List1"));
    return Lines(after.begin() + static_cast<long>(before.size()), after.end());
  }

  Win32Program program_;
};

TEST_F(WindowTest, TypedTextAndClicksGiveTheWindowsLines) {
  ASSERT_NE(Open("koti"), nullptr);
  TypeOver(program_, Control("koti", "Text2"), "40");
  EXPECT_EQ(PressAccepted("koti"),
            (Lines{"4.5초당 체력회복량 : 6999(.00%)", "풀체까지 걸리는 시간 : 639초"}));
  TypeOver(program_, Control("koti", "Text1"), "198");
  TypeOver(program_, Control("koti", "Text2"), "1");
  EXPECT_EQ(PressRefused("koti"), expected::kNoRecovery.text);

  ASSERT_NE(Open("kosg"), nullptr);
  TypeOver(program_, Control("kosg", "Text3"), "7");
  TypeOver(program_, Control("kosg", "Text4"), "1");
  EXPECT_EQ(PressAccepted("kosg"), (Lines{"7초당 1회 발사 기준 획득 경험치",
                                          "한발당 경험치(발석차/충차) : 5,400,000/10,800,000",
                                          "1분 동안 획득한 경험치(발석차) : .463억",
                                          "1분 동안 획득한 경험치(충차) : .926억"}));
  TypeOver(program_, Control("kosg", "Text1"), "순수");
  EXPECT_EQ(PressRefused("kosg"), expected::kPureHpNotNumber.text);

  ASSERT_NE(Open("kocl"), nullptr);
  EXPECT_EQ(PressAccepted("kocl"), (Lines{"환산된 경험치 :67,500,000,000.000",
                                          "15번의 풀경 및 3,075,490,544의 잔여 경험치"}));
}

TEST_F(WindowTest, AMessageBoxHasItsWindowTheTitleTheIconOfItsKindAndOneButton) {
  ASSERT_NE(Open("koac"), nullptr);
  TypeOver(program_, Control("koac", "Text1"), "300");
  TypeOver(program_, Control("koac", "Text2"), "abc");
  ShownBox box = OnlyBox(program_, [&] { ClickOn(program_, Control("koac", "Command1")); });
  EXPECT_EQ(box.text, expected::kDamageNotNumber.text);
  EXPECT_EQ(box.kind, MessageKind::Information);
  EXPECT_FALSE(box.unknownIcon);
  EXPECT_EQ(box.title, expected::kMessageTitle);
  EXPECT_EQ(box.buttons.size(), 1u);
  EXPECT_EQ(box.owner, program_.Window("koac")->Handle());

  TypeOver(program_, Control("koac", "Text2"), "1000");
  box = OnlyBox(program_, [&] { ClickOn(program_, Control("koac", "Command1")); });
  EXPECT_EQ(box.text, expected::kDefenseRange.text);
  EXPECT_EQ(box.kind, MessageKind::Error);
  EXPECT_FALSE(box.unknownIcon);
  EXPECT_TRUE(ListLines(Control("koac", "List1")).empty());

  // The box of a button whose calculator is still under development.
  if (const std::vector<std::string_view> unfinished = UnfinishedButtons(); !unfinished.empty()) {
    box = OnlyBox(program_,
                  [&] { ClickOn(program_, program_.Control("Kocalc", unfinished.front())); });
    EXPECT_EQ(box.text, expected::kUnderDevelopment.text);
    EXPECT_EQ(box.owner, program_.Window("Kocalc")->Handle());
  }
}

// What the system's theme draws comes from Common Controls 6: the text
// boxes, drop-down lists, option buttons and buttons of the calculators,
// and every message box. The main window's buttons are the system's own,
// which the program paints in the theme itself, so that it starts without
// loading Common Controls.
TEST_F(WindowTest, WhatTheThemeDrawsIsCommonControls6AndTheMainWindowDoesWithout) {
  EXPECT_FALSE(IsCommonControl6(Control("Kocalc", "kocalcac")));
  ASSERT_NE(Open("koac"), nullptr);
  EXPECT_TRUE(IsCommonControl6(Control("koac", "Text1")));
  EXPECT_TRUE(IsCommonControl6(Control("koac", "Command1")));
  ASSERT_NE(Open("kora"), nullptr);
  EXPECT_TRUE(IsCommonControl6(Control("kora", "Combo1")));
  ASSERT_NE(Open("koex"), nullptr);
  EXPECT_TRUE(IsCommonControl6(Control("koex", "op(0)")));
  EXPECT_TRUE(IsCommonControl6(Control("koex", "Frame1")));

  TypeOver(program_, Control("koac", "Text2"), "abc");
  EXPECT_TRUE(OnlyBox(program_, [&] { ClickOn(program_, Control("koac", "Command1")); })
                  .themedButtons);
  // The main window's own box too.
  if (const std::vector<std::string_view> unfinished = UnfinishedButtons(); !unfinished.empty()) {
    EXPECT_TRUE(OnlyBox(program_, [&] {
                  ClickOn(program_, program_.Control("Kocalc", unfinished.front()));
                }).themedButtons);
  }
}

TEST_F(WindowTest, TheListOnlyGrowsAndNeverScrollsByItself) {
  ASSERT_NE(Open("koac"), nullptr);
  HWND list = Control("koac", "List1");
  for (int press = 0; press < 8; ++press) {
    SendMessageW(Control("koac", "Command1"), BM_CLICK, 0, 0);
    program_.Pump();
  }
  EXPECT_EQ(ListLines(list).size(), 16u);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);
  EXPECT_NE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL, 0) << "no scroll bar to reach the rest";
}

TEST_F(WindowTest, OnlyAPickFromTheListCounts) {
  ASSERT_NE(Open("kora"), nullptr);
  HWND helmet = Control("kora", "Combo1");
  EXPECT_EQ(TextOf(helmet), "아이템 선택");
  EXPECT_EQ(SendMessageW(helmet, CB_GETCOUNT, 0, 0), 5);
  EXPECT_EQ(SendMessageW(helmet, CB_GETCURSEL, 0, 0), CB_ERR);

  // An exact entry name typed and confirmed with Enter, or left with Tab,
  // is no pick: Enter computes, and is refused.
  TypeOver(program_, helmet, "강철투구");
  EXPECT_EQ(OnlyBox(program_, [&] { PressKey(program_, VK_RETURN); }).text,
            expected::kNoHelmet.text);
  PressKey(program_, VK_TAB);
  EXPECT_EQ(SendMessageW(helmet, CB_GETCOUNT, 0, 0), 5);
  EXPECT_EQ(PressRefused("kora"), expected::kNoHelmet.text);

  // Picks with the mouse and with the arrow keys on the closed box.
  PickWithMouse(helmet, "세시투구");
  EXPECT_EQ(TextOf(helmet), "세시투구");
  HWND right = Control("kora", "Combo2");
  SetFocus(right);
  program_.Pump();
  for (int i = 0; i < 4; ++i) PressKey(program_, VK_DOWN);  // 강철패
  EXPECT_EQ(TextOf(right), "강철패");
  EXPECT_EQ(PressRefused("kora"), expected::kNoLeftHand.text);
  PickWithMouse(Control("kora", "Combo3"), "구리패");
  EXPECT_EQ(PressAccepted("kora"), (Lines{"해당 아이템의 아이템 내구도 보호율은", "66.000% 입니다."}));

  // Typed over, the box shows the text but the pick stands; Enter computes
  // with it.
  TypeOver(program_, helmet, "연홍투구");
  const std::size_t before = ListLines(Control("kora", "List1")).size();
  EXPECT_TRUE(AnswerBoxes(program_, [&] { PressKey(program_, VK_RETURN); }).empty());
  const Lines lines = ListLines(Control("kora", "List1"));
  ASSERT_EQ(lines.size(), before + 2);
  EXPECT_EQ(lines.back(), "66.000% 입니다.");
  EXPECT_EQ(TextOf(helmet), "연홍투구");
}

TEST_F(WindowTest, KeysInTheOpenedListPick) {
  ASSERT_NE(Open("kosu"), nullptr);
  HWND level = Control("kosu", "Combo1");
  EXPECT_EQ(TextOf(level), "선택");
  SetFocus(level);
  program_.Pump();
  PressKey(program_, VK_F4);
  ASSERT_TRUE(program_.PumpUntil([&] { return SendMessageW(level, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
  for (int i = 0; i < 4; ++i) PressKey(program_, VK_DOWN);
  PressKey(program_, VK_RETURN);
  ASSERT_TRUE(program_.PumpUntil([&] { return SendMessageW(level, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
  EXPECT_EQ(TextOf(level), "도제");
  EXPECT_EQ(PressAccepted("kosu"), (Lines{"강화성공율 : 50% + 강화성공율 수치",
                                          "내구도감소율(실패시) : 95% - 패널티감소 수치"}));
}

// Where the keys start in an opened drop-down list, as Windows' editable
// drop-down lists have it: the entry that begins with what the box shows is
// highlighted (ignoring case), or none; with none, the first arrow key
// highlights the first entry. Enter picks what is highlighted, or nothing.
TEST_F(WindowTest, KeysInAnOpenedListStartFromWhatTheBoxShows) {
  ASSERT_NE(Open("kora"), nullptr);
  HWND helmet = Control("kora", "Combo1");
  auto open = [&](HWND box) {
    SetFocus(box);
    program_.Pump();
    PressKey(program_, VK_F4);
    ASSERT_TRUE(program_.PumpUntil([&] { return SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
  };
  auto pick = [&](HWND box) {
    PressKey(program_, VK_RETURN);
    ASSERT_TRUE(program_.PumpUntil([&] { return SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
  };
  // The prompt begins no entry: F4, Down, Down, Enter picks the second.
  open(helmet);
  EXPECT_EQ(SendMessageW(helmet, CB_GETCURSEL, 0, 0), CB_ERR);
  PressKey(program_, VK_DOWN);
  PressKey(program_, VK_DOWN);
  pick(helmet);
  EXPECT_EQ(TextOf(helmet), "세시투구");
  // From the entry picked, Down goes on to the next.
  open(helmet);
  PressKey(program_, VK_DOWN);
  pick(helmet);
  EXPECT_EQ(TextOf(helmet), "연청투구");
  EXPECT_EQ(PressRefused("kora"), expected::kNoRightHand.text);

  // A typed beginning of an entry: opened, the list shows that entry, and
  // Enter picks it.
  HWND right = Control("kora", "Combo2");
  TypeOver(program_, right, "금");
  open(right);
  EXPECT_EQ(TextOf(right), "금장패");
  pick(right);
  EXPECT_EQ(SendMessageW(right, CB_GETCURSEL, 0, 0), 5);
  EXPECT_EQ(PressRefused("kora"), expected::kNoLeftHand.text);
  // Typed over a pick, the list starts from what the box shows, not from
  // the pick.
  TypeOver(program_, right, "강철");
  open(right);
  EXPECT_EQ(TextOf(right), "강철손목보호대");
  pick(right);
  EXPECT_EQ(SendMessageW(right, CB_GETCURSEL, 0, 0), 1);
  // A text that begins none: Enter closes the list and picks nothing.
  HWND left = Control("kora", "Combo3");
  TypeOver(program_, left, "없는");
  open(left);
  pick(left);
  EXPECT_EQ(SendMessageW(left, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(TextOf(left), "없는");
  EXPECT_EQ(PressRefused("kora"), expected::kNoLeftHand.text);
}

// An opened list shows twelve entries at most: kosu's ten whole, and a
// longer list twelve of them and a scroll bar for the rest.
TEST_F(WindowTest, AnOpenedListShowsItsEntriesUpToTwelve) {
  ASSERT_NE(Open("kosu"), nullptr);
  HWND level = Control("kosu", "Combo1");
  // Whole rows that the opened list shows, and whether it scrolls.
  auto shown = [&] {
    SetFocus(level);
    program_.Pump();
    PressKey(program_, VK_F4);
    EXPECT_TRUE(program_.PumpUntil([&] { return SendMessageW(level, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    GetComboBoxInfo(level, &info);
    RECT client;
    GetClientRect(info.hwndList, &client);
    const auto row = static_cast<LONG>(SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
    const bool scrolls = (GetWindowLongW(info.hwndList, GWL_STYLE) & WS_VSCROLL) != 0;
    PressKey(program_, VK_ESCAPE);
    EXPECT_TRUE(program_.PumpUntil([&] { return SendMessageW(level, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
    return std::pair(static_cast<int>(client.bottom / row), scrolls);
  };
  EXPECT_EQ(shown(), std::pair(10, false));
  for (const wchar_t* entry : {L"하나", L"둘", L"셋", L"넷", L"다섯"}) {
    SendMessageW(level, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  }
  EXPECT_EQ(shown(), std::pair(12, true));
}

TEST_F(WindowTest, AltDownOpensTheListAndTheArrowsThenMoveInIt) {
  ASSERT_NE(Open("kora"), nullptr);
  HWND helmet = Control("kora", "Combo1");
  SetFocus(helmet);
  program_.Pump();
  PressWithAlt(program_, VK_DOWN);
  ASSERT_TRUE(program_.PumpUntil([&] { return SendMessageW(helmet, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
  PressKey(program_, VK_DOWN);
  // Still in the list, and no menu open: not the system menu.
  GUITHREADINFO thread = {};
  thread.cbSize = sizeof thread;
  ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &thread));
  EXPECT_EQ(thread.flags & (GUI_INMENUMODE | GUI_SYSTEMMENUMODE | GUI_POPUPMENUMODE), 0u);
  EXPECT_NE(SendMessageW(helmet, CB_GETDROPPEDSTATE, 0, 0), 0);
  EXPECT_EQ(SendMessageW(helmet, CB_GETCURSEL, 0, 0), 0);
  PressKey(program_, VK_RETURN);
  ASSERT_TRUE(program_.PumpUntil([&] { return SendMessageW(helmet, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
  EXPECT_EQ(TextOf(helmet), "강철투구");
}

TEST_F(WindowTest, OptionButtonsAreOneGroupReachedAtTheSelectedOne) {
  ASSERT_NE(Open("koex"), nullptr);
  HWND first = Control("koex", "op(0)");
  HWND second = Control("koex", "op(1)");
  EXPECT_EQ(SendMessageW(first, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(GetFocus(), first);
  PressKey(program_, VK_RIGHT);
  EXPECT_EQ(GetFocus(), second);
  EXPECT_EQ(SendMessageW(second, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(PressAccepted("koex"), Lines{"22.00원"});
  // Tab now comes round to op(1), not op(0).
  SetFocus(Control("koex", "Command2"));
  program_.Pump();
  PressKey(program_, VK_TAB);
  EXPECT_EQ(GetFocus(), second);
  ClickOn(program_, first);
  EXPECT_EQ(PressAccepted("koex"), Lines{"4,545,454.55전"});
}

TEST_F(WindowTest, SavingWritesTheResultFileAndSaysSo) {
  ASSERT_NE(Open("komi"), nullptr);
  ClickOn(program_, Control("komi", "Command1"));
  const ShownBox box = OnlyBox(program_, [&] { ClickOn(program_, Control("komi", "Command2")); });
  EXPECT_EQ(box.text, expected::kSaved.text);
  EXPECT_EQ(box.kind, MessageKind::Information);
  const std::string text = expected::HeavenDefaultsSaved();
  EXPECT_EQ(FileBytes(program_.fixed.folder.path() / std::filesystem::path(u8"결과저장.txt")),
            ToCodePage949(text).value_or("(no code page 949)"));
}

TEST_F(WindowTest, ThePictureShowsTheCharactersPicture) {
  ASSERT_NE(Open("kointro"), nullptr);
  HWND picture = Control("kointro", "Picture1");
  program_.Pump(100);
  HDC dc = GetDC(picture);
  // Inside its sunken border: the sky at the top, the meadow lower down.
  const COLORREF sky = GetPixel(dc, 10, 10);
  const COLORREF meadow = GetPixel(dc, 10, 200 * static_cast<int>(program_.Window("kointro")->Dpi()) / 96);
  ReleaseDC(picture, dc);
  EXPECT_GT(GetBValue(sky), GetRValue(sky) + 40) << std::hex << sky;
  EXPECT_GT(GetGValue(meadow), GetRValue(meadow) + 40) << std::hex << meadow;
  EXPECT_NE(GetWindowLongW(picture, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
}

TEST_F(WindowTest, LinksOpenOnAClickEnterOrSpaceAndOtherLabelsDoNothing) {
  ASSERT_NE(Open("kointro"), nullptr);
  std::vector<std::string>& opened = program_.fixed.opened;
  ClickOn(program_, Control("kointro", "Label17"));
  EXPECT_EQ(opened, std::vector<std::string>{std::string(expected::kBlogPost)});
  ClickOn(program_, Control("kointro", "Label18"));
  ClickOn(program_, Control("kointro", "Label12"));
  ClickOn(program_, Control("kointro", "Picture1"));
  EXPECT_EQ(opened.size(), 1u);

  // The focus starts on the first link; Enter and Space open it, Tab moves on.
  opened.clear();
  EXPECT_EQ(GetFocus(), Control("kointro", "Label16"));
  PressKey(program_, VK_RETURN);
  PressKey(program_, VK_TAB);
  PressKey(program_, VK_SPACE);
  PressKey(program_, 'A');
  EXPECT_EQ(opened, (std::vector<std::string>{std::string(expected::kCharacterPage),
                                              std::string(expected::kBlogPost)}));

  program_.fixed.openerSucceeds = false;
  const ShownBox box = OnlyBox(program_, [&] { ClickOn(program_, Control("kointro", "Label4")); });
  EXPECT_EQ(box.text, expected::kCannotOpenWebPage.text);
  EXPECT_EQ(box.kind, MessageKind::Information);
  EXPECT_NE(program_.Window("kointro"), nullptr);
}

// A text a screen reader got, freed.
std::string Take(BSTR text) {
  std::string taken = text != nullptr ? Narrow(text) : std::string("(none)");
  SysFreeString(text);
  return taken;
}

TEST_F(WindowTest, ScreenReadersReadEachLinkAsALinkToItsAddressAndFollowIt) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  ASSERT_NE(Open("kointro"), nullptr);
  for (const expected::Link& link : expected::kLinks) {
    SCOPED_TRACE(link.label);
    HWND label = Control("kointro", std::string(link.label).c_str());
    IAccessible* object = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(label, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&object)),
              S_OK);
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    object->get_accName(self, &text);
    EXPECT_EQ(Take(text), TextOf(label));
    text = nullptr;
    object->get_accDescription(self, &text);
    EXPECT_EQ(Take(text), "웹 페이지 열기: " + std::string(link.address));
    text = nullptr;
    object->get_accDefaultAction(self, &text);
    EXPECT_EQ(Take(text), "열기");
    VARIANT role;
    VariantInit(&role);
    ASSERT_EQ(object->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_LINK);
    VARIANT state;
    VariantInit(&state);
    ASSERT_EQ(object->get_accState(self, &state), S_OK);
    EXPECT_NE(state.lVal & STATE_SYSTEM_LINKED, 0);
    EXPECT_NE(state.lVal & STATE_SYSTEM_FOCUSABLE, 0);
    // Followed as a click follows it.
    program_.fixed.opened.clear();
    EXPECT_EQ(object->accDoDefaultAction(self), S_OK);
    program_.Pump(50);
    EXPECT_EQ(program_.fixed.opened, std::vector<std::string>{std::string(link.address)});
    object->Release();
  }
  // A label without a link is no link: the system's own object.
  IAccessible* plain = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(Control("kointro", "Label18"),
                                       static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&plain)),
            S_OK);
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role;
  VariantInit(&role);
  ASSERT_EQ(plain->get_accRole(self, &role), S_OK);
  EXPECT_NE(role.lVal, ROLE_SYSTEM_LINK);
  plain->Release();
  CoUninitialize();
}

// The system menu's item "항상 위에 표시" (stay on top), and its check.
// Its access key T is taken by none of the system's own items.
struct StayOnTop {
  bool checked = false;
  bool onTop = false;
  std::string caption;
};

StayOnTop StayOnTopOf(HWND window) {
  HMENU menu = GetSystemMenu(window, FALSE);
  const int count = GetMenuItemCount(menu);
  StayOnTop found;
  wchar_t caption[64] = {};
  GetMenuStringW(menu, static_cast<UINT>(count - 1), caption, 64, MF_BYPOSITION);
  found.caption = Narrow(caption);
  found.checked = (GetMenuState(menu, static_cast<UINT>(count - 1), MF_BYPOSITION) & MF_CHECKED) != 0;
  found.onTop = (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  return found;
}

TEST_F(WindowTest, TheSystemMenuKeepsAWindowOnTopUntilItIsReopened) {
  for (const char* name : {"koac", "kointro"}) {
    SCOPED_TRACE(name);
    Win32FormWindow* window = Open(name);
    ASSERT_NE(window, nullptr);
    HWND handle = window->Handle();
    StayOnTop item = StayOnTopOf(handle);
    EXPECT_EQ(item.caption, "항상 위에 표시(&T)");
    EXPECT_FALSE(item.checked);
    EXPECT_FALSE(item.onTop);
    const UINT command = GetMenuItemID(GetSystemMenu(handle, FALSE),
                                       GetMenuItemCount(GetSystemMenu(handle, FALSE)) - 1);
    SendMessageW(handle, WM_SYSCOMMAND, command, 0);  // the item chosen
    item = StayOnTopOf(handle);
    EXPECT_TRUE(item.checked);
    EXPECT_TRUE(item.onTop);
    EXPECT_FALSE(StayOnTopOf(program_.Window("Kocalc")->Handle()).onTop);

    // A reopened window starts unchecked again.
    SendMessageW(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    program_.Pump();
    window = Open(name);
    ASSERT_NE(window, nullptr);
    item = StayOnTopOf(window->Handle());
    EXPECT_FALSE(item.checked);
    EXPECT_FALSE(item.onTop);
    SendMessageW(window->Handle(), WM_SYSCOMMAND, command, 0);
    SendMessageW(window->Handle(), WM_SYSCOMMAND, command, 0);  // and off again
    item = StayOnTopOf(window->Handle());
    EXPECT_FALSE(item.checked);
    EXPECT_FALSE(item.onTop);
  }
}

TEST_F(WindowTest, TheCloseBoxClosesAndTheProgramEndsWithItsLastWindow) {
  Win32FormWindow* defense = Open("koac");
  ASSERT_NE(defense, nullptr);
  TypeOver(program_, Control("koac", "Text1"), "50");
  SendMessageW(defense->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
  program_.Pump();
  EXPECT_EQ(program_.Window("koac"), nullptr);
  defense = Open("koac");
  ASSERT_NE(defense, nullptr);
  EXPECT_EQ(TextOf(Control("koac", "Text1")), "-95");

  SendMessageW(program_.Window("Kocalc")->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  program_.Pump();
  EXPECT_EQ(program_.Window("Kocalc"), nullptr);
  EXPECT_FALSE(program_.system.QuitAsked());
  EXPECT_EQ(PressAccepted("koac").size(), 2u);  // still working on its own
  ClickOn(program_, Control("koac", "Command2"));
  program_.Pump();
  EXPECT_EQ(program_.Window("koac"), nullptr);
  EXPECT_TRUE(program_.system.QuitAsked());
}

}  // namespace
}  // namespace kodelcalc
