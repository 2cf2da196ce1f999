// Each calculator window's handlers, driven through a fake view as a user
// drives the real window: type, pick, press, and read the list and the
// messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_messages.h"
#include "expected_results.h"
#include "form_fakes.h"
#include "test_printers.h"
#include "ui/koac.h"
#include "ui/kocl.h"
#include "ui/koex.h"
#include "ui/komi.h"
#include "ui/kora.h"
#include "ui/kosg.h"
#include "ui/kosu.h"
#include "ui/koti.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;
using Lines = std::vector<std::string>;

// A freshly opened window of class Window, loaded, with fixed services.
template <typename Window>
class FormTest : public ::testing::Test {
 protected:
  // The body runs after all members are built, so Form_Load runs with the view already in place.
  FormTest() { form_.Form_Load(); }

  // One press of Command1 that must be refused: its one message. Fails
  // when lines were added or not exactly one message was shown.
  Message PressRefused() {
    // Only the count is compared here; the tests read the input boxes themselves to see that a
    // refusal left them alone.
    const std::size_t before = view_.ListLines().size();
    view_.Click("Command1");
    EXPECT_EQ(view_.ListLines().size(), before) << "a refused press added lines";
    std::vector<Message> shown = view_.TakeMessages();
    EXPECT_EQ(shown.size(), 1u);
    // EXPECT_EQ lets the test go on after a failure, so an empty list must not reach front().
    return shown.empty() ? Message{} : shown.front();
  }

  // One press of Command1 that must be accepted: the lines it added.
  Lines PressAccepted() {
    // A copy, so that the press cannot change what the later list is compared with.
    const Lines before = view_.ListLines();
    view_.Click("Command1");
    EXPECT_EQ(view_.TakeMessages(), std::vector<Message>{});
    const Lines after = view_.ListLines();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()))
        << "earlier lines changed";
    // Only the new lines are returned, which lets a test press repeatedly and compare each press
    // by itself. The cast gives the iterator a signed offset.
    return Lines(after.begin() + static_cast<long>(before.size()), after.end());
  }

  // The order of these three members matters: form_ takes the services of fixed_, and view_ takes
  // form_, so each must be built before the next. Destruction runs the other way round.
  FixedServices fixed_;
  Window form_{fixed_.services};
  FakeView view_{form_, fixed_.separators};
};

using DefenseForm = FormTest<koac>;

// The second press repeats the first with unchanged inputs, so equal lines must be appended again
// rather than merged or replaced.
TEST_F(DefenseForm, EveryPressAppendsTwoLinesBelowTheEarlierOnes) {
  EXPECT_EQ(PressAccepted(), (Lines{"데미지 감소율 : 72.4375%", "실제 데미지 : 275,625"}));
  EXPECT_EQ(PressAccepted(), (Lines{"데미지 감소율 : 72.4375%", "실제 데미지 : 275,625"}));
  view_.Type("Text1", "-200");
  // With the whole damage taken away, the second line ends after its label: a remaining damage of
  // zero is written without a digit.
  EXPECT_EQ(PressAccepted(), (Lines{"데미지 감소율 : 100%", "실제 데미지 : "}));
  EXPECT_EQ(view_.ListLines().size(), 6u);
}

TEST_F(DefenseForm, ARefusedPressShowsOneMessageAndChangesNothing) {
  PressAccepted();
  // The rows also fix the order of the checks. 300 lies beyond the 200.5 that is refused for its
  // range, yet with "abc" beside it the damage text is reported first, so both texts must be
  // numbers before a range counts. "1,000" gets the range message, not the number one, because the
  // comma is read as digit grouping.
  const struct {
    const char* defense;
    const char* damage;
    Message message;
  } cases[] = {
      {"", "", expected::kDefenseNotNumber},
      {"300", "abc", expected::kDamageNotNumber},
      {"-95", "2억", expected::kDamageNotNumber},
      {"200.5", "1000", expected::kDefenseRange},
      {"1,000", "1000", expected::kDefenseRange},
      {"0", "200000001", expected::kDamageRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.defense) + " / " + c.damage);
    view_.Type("Text1", c.defense);
    view_.Type("Text2", c.damage);
    EXPECT_EQ(PressRefused(), c.message);
    EXPECT_EQ(view_.Text("Text1"), c.defense);
    EXPECT_EQ(view_.Text("Text2"), c.damage);
  }
  // The two lines of the accepted press at the start are all that remains after six refusals.
  EXPECT_EQ(view_.ListLines().size(), 2u);
}

using RegenerationForm = FormTest<koti>;

TEST_F(RegenerationForm, EveryPressAppendsTwoLines) {
  EXPECT_EQ(PressAccepted(), (Lines{"4.5초당 체력회복량 : 75000(7.00%)",
                                    "풀체까지 걸리는 시간 : 58초"}));
  view_.Type("Text2", "40");
  EXPECT_EQ(PressAccepted(),
            (Lines{"4.5초당 체력회복량 : 6999(.00%)", "풀체까지 걸리는 시간 : 639초"}));
  view_.Type("Text1", "5000000");
  view_.Type("Text2", "5000");
  // The seconds fit whole steps of 4.5 seconds: 5000000 / 1275000 is 3.92, cut to 3, and 3 * 4.5
  // is 13.5, shown as 13.
  EXPECT_EQ(PressAccepted(), (Lines{"4.5초당 체력회복량 : 1275000(25.00%)",
                                    "풀체까지 걸리는 시간 : 13초"}));
}

TEST_F(RegenerationForm, ARefusedPressShowsOneMessageAndChangesNothing) {
  // "abc" in both boxes reports the first box, and "0" beside "abc" reports the second, so number
  // checks run ahead of range checks. The last row holds two plain numbers and is refused with a
  // message of its own, for inputs that give no recovery.
  const struct {
    const char* hp;
    const char* regen;
    Message message;
  } cases[] = {
      {"abc", "abc", expected::kPureHpNotNumber},
      {"0", "abc", expected::kRegenNotNumber},
      {"0.5", "1400", expected::kRegenHpRange},
      {"1000000", "5000.5", expected::kRegenRange},
      {"198", "1", expected::kNoRecovery},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hp) + " / " + c.regen);
    view_.Type("Text1", c.hp);
    view_.Type("Text2", c.regen);
    EXPECT_EQ(PressRefused(), c.message);
    EXPECT_EQ(view_.Text("Text1"), c.hp);
  }
  EXPECT_TRUE(view_.ListLines().empty());
}

// The reference only binds to the shared list and makes no copy of it.
const Lines& kHeavenDefaults = expected::kHeavenDefaultLines;

using HeavenForm = FormTest<komi>;

TEST_F(HeavenForm, ComputesAndRefuses) {
  EXPECT_EQ(PressAccepted(), kHeavenDefaults);
  EXPECT_EQ(PressAccepted(), kHeavenDefaults);
  // Two faults at once: the 0 is out of range and "abc" is no number. The number message comes
  // first, and the range message appears only once the second box is mended.
  view_.Type("Text1", "0");
  view_.Type("Text2", "abc");
  EXPECT_EQ(PressRefused(), expected::kPureMpNotNumber);
  view_.Type("Text2", "1");
  EXPECT_EQ(PressRefused(), expected::kPureHpRange);
  view_.Type("Text1", "1");
  // The smallest whole inputs. The total of a few thousand is far below a thousandth of 억
  // (100,000), so it shows as .000, without a zero before the point.
  EXPECT_EQ(PressAccepted(),
            (Lines{"1굴 경험치 : 346", "2굴 경험치 : 691", "3굴 경험치 : 1,037",
                   "클리어 경험치 : 1,350", "총 경험치(휴경 적용시) : .000억 (.000억)"}));
  // Three accepted presses of five lines each; the two refused ones added none.
  EXPECT_EQ(view_.ListLines().size(), 15u);
}

using SiegeForm = FormTest<kosg>;

TEST_F(SiegeForm, ComputesAndRefusesTheIntervalAndSpan) {
  // The totals follow from the shots: 60 minutes are 3600 seconds, at 2.5 seconds a shot 1440
  // shots, and 1440 * 5,400,000 is 7,776,000,000, which is 77.760억. The second engine's shot is
  // worth twice as much, and so is its total.
  EXPECT_EQ(PressAccepted(), (Lines{"2.5초당 1회 발사 기준 획득 경험치",
                                    "한발당 경험치(발석차/충차) : 5,400,000/10,800,000",
                                    "60분 동안 획득한 경험치(발석차) : 77.760억",
                                    "60분 동안 획득한 경험치(충차) : 155.520억"}));
  view_.Type("Text3", "7");
  view_.Type("Text4", "1");
  // Shots are not cut to whole ones: 60 / 7 is 8.571, times 5,400,000 gives about 46,285,714, or
  // .463억. Eight whole shots would give .432억.
  EXPECT_EQ(PressAccepted(), (Lines{"7초당 1회 발사 기준 획득 경험치",
                                    "한발당 경험치(발석차/충차) : 5,400,000/10,800,000",
                                    "1분 동안 획득한 경험치(발석차) : .463억",
                                    "1분 동안 획득한 경험치(충차) : .926억"}));
  // A zero interval has its own message, apart from a text that is no number. In the last row
  // 1e307 still fits a double, but the same span in seconds, 6e308, does not, so the press is
  // refused instead of listing an infinite result.
  const struct {
    const char* interval;
    const char* span;
    Message message;
  } refusals[] = {
      {"", "60", expected::kIntervalNotNumber},
      {"2.5", "한시간", expected::kSpanNotNumber},
      {"0", "60", expected::kIntervalZero},
      {"1", "1e307", expected::kSiegeBeyondRange},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(std::string(r.interval) + " / " + r.span);
    view_.Type("Text3", r.interval);
    view_.Type("Text4", r.span);
    EXPECT_EQ(PressRefused(), r.message);
  }
  EXPECT_EQ(view_.ListLines().size(), 8u);
}

using ChronicleForm = FormTest<kocl>;

TEST_F(ChronicleForm, ComputesAndRefuses) {
  EXPECT_EQ(PressAccepted(), (Lines{"환산된 경험치 :67,500,000,000.000",
                                    "15번의 풀경 및 3,075,490,544의 잔여 경험치"}));
  // The text that is no number is reported although the other box holds 0; the range message needs
  // numbers in both boxes.
  view_.Type("Text1", "0");
  view_.Type("Text3", "abc");
  EXPECT_EQ(PressRefused(), expected::kChronicleNotNumber);
  view_.Type("Text1", "1000000");
  view_.Type("Text3", "50001");
  EXPECT_EQ(PressRefused(), expected::kChronicleRange);
  EXPECT_EQ(view_.ListLines().size(), 2u);
}

using CashForm = FormTest<koex>;

TEST_F(CashForm, TheSelectedOptionButtonGivesTheDirection) {
  EXPECT_TRUE(view_.IsSelected("op(0)"));
  EXPECT_FALSE(view_.IsSelected("op(1)"));
  // Both directions fit an amount of 10000 with the ratios 500 and 1.1: 10000 * 500 / 1.1 is
  // 4,545,454.55, and 10000 * 1.1 / 500 is 22.00.
  EXPECT_EQ(PressAccepted(), Lines{"4,545,454.55전"});
  view_.Select("op(1)");
  EXPECT_EQ(PressAccepted(), Lines{"22.00원"});
  view_.Select("op(1)");  // a second click keeps it selected
  // An amount of zero is accepted in both directions, unlike the ratio 0.5, which is refused
  // below.
  view_.Type("Text1", "0");
  EXPECT_EQ(PressAccepted(), Lines{".00원"});
  view_.Select("op(0)");
  EXPECT_EQ(PressAccepted(), Lines{".00전"});
}

TEST_F(CashForm, ARefusedPressShowsOneMessageAndChangesNothing) {
  // The boxes are checked from first to third, so "abc" in the first two reports the amount.
  // 3000000 exceeds the amount limit, but the third box's "abc" is reported before it. Each of the
  // last three rows puts a different box out of range, and all share one message.
  const struct {
    const char* amount;
    const char* ratio;
    const char* ratio2;
    Message message;
  } cases[] = {
      {"", "500", "1.1", expected::kAmountNotNumber},
      {"abc", "abc", "1.1", expected::kAmountNotNumber},
      {"10000", "5백", "1.1", expected::kRatioNotNumber},
      {"3000000", "500", "abc", expected::kRatio2NotNumber},
      {"2000000.01", "500", "1.1", expected::kCashRange},
      {"10000", "0.5", "1.1", expected::kCashRange},
      {"10000", "500", "2000001", expected::kCashRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.amount) + " / " + c.ratio + " / " + c.ratio2);
    view_.Type("Text1", c.amount);
    view_.Type("Text2", c.ratio);
    view_.Type("Text3", c.ratio2);
    EXPECT_EQ(PressRefused(), c.message);
    EXPECT_EQ(view_.Text("Text1"), c.amount);
  }
}

// The order is part of the test, since the load step must fill the boxes in exactly this order.
// The hand list leaves out its "none" entry because that is worded differently for each hand.
const Lines kHelmets{"강철투구", "세시투구", "연청투구", "연홍투구", "투구 없음"};
const Lines kHands{"청동손목보호대", "강철손목보호대", "구리패",
                   "강철패",         "은장패",         "금장패"};

class ProtectionForm : public FormTest<kora> {
 protected:
  // The value line of an accepted press, after its fixed first line.
  std::string PressForRate() {
    const Lines lines = PressAccepted();
    EXPECT_EQ(lines.size(), 2u);
    // An ASSERT cannot be used in a function that returns a value, so this return guards the two
    // accesses below when the count is wrong.
    if (lines.size() != 2) return {};
    EXPECT_EQ(lines[0], "해당 아이템의 아이템 내구도 보호율은");
    return lines[1];
  }
};

TEST_F(ProtectionForm, TheLoadStepFillsTheListsInOrderWithNothingPicked) {
  EXPECT_EQ(view_.Entries("Combo1"), kHelmets);
  Lines right = kHands;
  right.push_back("오른손템 없음");
  Lines left = kHands;
  left.push_back("왼손템 없음");
  EXPECT_EQ(view_.Entries("Combo2"), right);
  EXPECT_EQ(view_.Entries("Combo3"), left);
  for (const char* box : {"Combo1", "Combo2", "Combo3"}) {
    EXPECT_EQ(view_.Text(box), "아이템 선택") << box;
  }
}

// Each press names the first slot still open, and the picks made before a refused press survive
// it.
TEST_F(ProtectionForm, AsksForTheSlotsInOrder) {
  EXPECT_EQ(PressRefused(), expected::kNoHelmet);
  view_.Pick("Combo1", "강철투구");
  EXPECT_EQ(PressRefused(), expected::kNoRightHand);
  view_.Pick("Combo2", "청동손목보호대");
  EXPECT_EQ(PressRefused(), expected::kNoLeftHand);
  view_.Pick("Combo3", "청동손목보호대");
  // The unprotected shares multiply: the figures fit 30% for the helmet and 10% for each hand, so
  // 0.7 * 0.9 * 0.9 = 0.567 stays unprotected and 43.3% is protected.
  EXPECT_EQ(PressForRate(), "43.300% 입니다.");
}

TEST_F(ProtectionForm, PicksGiveTheCombinedRate) {
  // The second row shows one item alone, as both "none" entries add nothing. Picking all three
  // "none" entries is a full choice and gives .000%, not a refusal.
  const struct {
    const char* helmet;
    const char* right;
    const char* left;
    const char* line;
  } cases[] = {
      {"세시투구", "강철패", "구리패", "66.000% 입니다."},
      {"투구 없음", "청동손목보호대", "왼손템 없음", "10.000% 입니다."},
      {"강철투구", "강철손목보호대", "구리패", "49.425% 입니다."},
      {"연홍투구", "금장패", "금장패", "85.300% 입니다."},
      {"투구 없음", "오른손템 없음", "왼손템 없음", ".000% 입니다."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.helmet) + " / " + c.right + " / " + c.left);
    view_.Pick("Combo1", c.helmet);
    view_.Pick("Combo2", c.right);
    view_.Pick("Combo3", c.left);
    EXPECT_EQ(PressForRate(), c.line);
  }
  // A press changes no slot: the "none" entries still count as chosen.
  EXPECT_EQ(PressForRate(), ".000% 입니다.");
}

TEST_F(ProtectionForm, TypingIsNoChoice) {
  // An exact entry name typed into the box, with no pick.
  view_.Type("Combo1", "강철투구");
  EXPECT_EQ(PressRefused(), expected::kNoHelmet);

  // Typed over a pick, the box shows the text but the pick stands; a pick
  // handler that finds a text naming no entry leaves the slot as it was.
  view_.Pick("Combo1", "강철투구");
  view_.Pick("Combo2", "청동손목보호대");
  view_.Pick("Combo3", "청동손목보호대");
  // This helmet would raise the rate to 75.7%, so the 43.3% expected below proves that the pick
  // counts and not the text.
  view_.Type("Combo1", "연홍투구");
  view_.Type("Combo2", "아무거나");
  view_.Click("Combo2");
  view_.Type("Combo3", "");
  EXPECT_EQ(PressForRate(), "43.300% 입니다.");
  EXPECT_EQ(view_.Text("Combo1"), "연홍투구");

  // A later pick of the entry whose name stands typed in the box counts.
  view_.Pick("Combo1", "연홍투구");
  // Only the helmet changed: 0.3 * 0.9 * 0.9 = 0.243 stays unprotected, hence 75.7%.
  EXPECT_EQ(PressForRate(), "75.700% 입니다.");
}

class EnhancementForm : public FormTest<kosu> {
 protected:
  // The loss is passed as text because it can have a fraction, as in "99.75", and must match digit
  // for digit; the rate is a whole number.
  static Lines LinesOf(int rate, const std::string& loss) {
    return {"강화성공율 : " + std::to_string(rate) + "% + 강화성공율 수치",
            "내구도감소율(실패시) : " + loss + "% - 패널티감소 수치"};
  }
};

TEST_F(EnhancementForm, TheLoadStepFillsTheTenLevelsWithNonePicked) {
  EXPECT_EQ(view_.Entries("Combo1"), (Lines{"왕초보", "초보", "견습", "도제", "숙련", "전문",
                                            "장인", "명장인", "대장인", "절대장인"}));
  EXPECT_EQ(view_.Text("Combo1"), "선택");
  EXPECT_EQ(PressRefused(), expected::kNoLevel);
}

TEST_F(EnhancementForm, ChecksTheTalentBeforeTheLevel) {
  // No level is picked in any row, so the level message can appear only when the talent has passed
  // its own checks, as 10 does. An empty box and a single blank get different messages: the first
  // counts as no talent, the second as a text that is no number.
  const struct {
    const char* talent;
    Message message;
  } cases[] = {
      {"", expected::kNoTalent},
      {" ", expected::kTalentNotNumber},
      {"열", expected::kTalentNotNumber},
      {"0", expected::kTalentRange},
      {"-5", expected::kTalentRange},
      {"100.5", expected::kTalentRange},
      {"10", expected::kNoLevel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.talent);
    view_.Type("Text1", c.talent);
    EXPECT_EQ(PressRefused(), c.message);
    EXPECT_EQ(view_.Text("Text1"), c.talent);
  }
}

TEST_F(EnhancementForm, APickedLevelAndATalentGiveTheTwoLines) {
  view_.Pick("Combo1", "도제");
  EXPECT_EQ(PressAccepted(), LinesOf(50, "95"));
  view_.Pick("Combo1", "절대장인");
  // The level stays picked from here on, so the rate remains 80 while the talent moves only the
  // loss line.
  view_.Type("Text1", "100");
  EXPECT_EQ(PressAccepted(), LinesOf(80, "50"));
  view_.Type("Text1", "1");
  EXPECT_EQ(PressAccepted(), LinesOf(80, "100.5"));
  view_.Type("Text1", "0.5");
  EXPECT_EQ(PressAccepted(), LinesOf(80, "99.75"));
  // A refused press keeps the picked level.
  view_.Type("Text1", "");
  EXPECT_EQ(PressRefused(), expected::kNoTalent);
  view_.Type("Text1", "11");
  EXPECT_EQ(PressAccepted(), LinesOf(80, "95.5"));
}

TEST_F(EnhancementForm, TypedLevelNamesAreNoChoice) {
  view_.Type("Combo1", "장인");
  EXPECT_EQ(PressRefused(), expected::kNoLevel);
  view_.Pick("Combo1", "견습");
  // The typed name is itself a valid level, so the unchanged rate of 45 shows that the earlier
  // pick still counts.
  view_.Type("Combo1", "명장인");
  EXPECT_EQ(PressAccepted(), LinesOf(45, "95"));
  view_.Type("Combo1", "아무거나");
  // Runs the pick handler while the box holds a text that names no level; the picked one must
  // stay.
  view_.Click("Combo1");
  EXPECT_EQ(PressAccepted(), LinesOf(45, "95"));
}

}  // namespace
}  // namespace kodelcalc
