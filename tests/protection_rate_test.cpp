/*
 * Checks the item lists for helmet, right hand and left hand, the lookup of a rate by item name,
 * and the combined protection rate. A name goes through FindItemRate to a rate, and the three
 * rates go into ComputeProtectionRate, which returns either a refusal naming a slot or a heading
 * with a value line. Two special rates matter throughout: 0 means that nothing was chosen, and
 * NoItemMarker means that "no item" was chosen and protects nothing. The last test compares the
 * whole set of combinations with a separate calculation in integers.
 */
#include "calc/protection_rate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/expected_messages.h"
#include "tests/test_printers.h"

namespace kodelcalc {
namespace {

const NumberSeparators kKorean{".", ","};

constexpr const char* kHeading = "해당 아이템의 아이템 내구도 보호율은";

// value() throws when the name is not in the list, so a misspelt name in a table fails the test
// instead of passing as a rate of 0.
double Helmet(std::string_view name) { return FindItemRate(HelmetItems, name).value(); }
double Right(std::string_view name) { return FindItemRate(RightHandItems, name).value(); }
double Left(std::string_view name) { return FindItemRate(LeftHandItems, name).value(); }

TEST(ProtectionItems, ListTheEntriesInOrderWithTheirRates) {
  const std::vector<std::pair<std::string_view, double>> helmets = {
      {"강철투구", 0.3}, {"세시투구", 0.5}, {"연청투구", 0.7},
      {"연홍투구", 0.7}, {"투구 없음", 77.0}};
  // Has to stop the test on a mismatch, since the loop indexes both lists up to this size.
  ASSERT_EQ(HelmetItems.size(), helmets.size());
  for (std::size_t i = 0; i < helmets.size(); ++i) {
    EXPECT_EQ(HelmetItems[i].name, helmets[i].first);
    EXPECT_EQ(HelmetItems[i].rate, helmets[i].second);
  }
  const std::vector<std::pair<std::string_view, double>> hands = {
      {"청동손목보호대", 0.1}, {"강철손목보호대", 0.15}, {"구리패", 0.15},
      {"강철패", 0.2},         {"은장패", 0.25},         {"금장패", 0.3}};
  // The extra entry is the "no item" one at the end, checked separately because its name differs
  // between the hands.
  ASSERT_EQ(RightHandItems.size(), hands.size() + 1);
  ASSERT_EQ(LeftHandItems.size(), hands.size() + 1);
  for (std::size_t i = 0; i < hands.size(); ++i) {
    EXPECT_EQ(RightHandItems[i].name, hands[i].first);
    EXPECT_EQ(RightHandItems[i].rate, hands[i].second);
    EXPECT_EQ(LeftHandItems[i].name, hands[i].first);
    EXPECT_EQ(LeftHandItems[i].rate, hands[i].second);
  }
  EXPECT_EQ(RightHandItems.back().name, "오른손템 없음");
  EXPECT_EQ(RightHandItems.back().rate, NoItemMarker);
  EXPECT_EQ(LeftHandItems.back().name, "왼손템 없음");
  EXPECT_EQ(LeftHandItems.back().rate, NoItemMarker);
  EXPECT_EQ(NoItemMarker, 77.0);
}

TEST(FindItemRate, MatchesWholeNamesExactly) {
  EXPECT_EQ(FindItemRate(HelmetItems, "강철투구"), 0.3);
  EXPECT_EQ(FindItemRate(HelmetItems, "투구 없음"), NoItemMarker);
  EXPECT_EQ(FindItemRate(RightHandItems, "오른손템 없음"), NoItemMarker);
  // Extra or missing spaces, part of a name and the entry of another slot must all find nothing;
  // there is no trimming and no prefix match.
  for (const char* name : {"", "강철투구 ", " 강철투구", "강철", "투구없음",
                           "아이템 선택", "왼손템 없음"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FindItemRate(HelmetItems, name), std::nullopt);
    EXPECT_EQ(FindItemRate(RightHandItems, name), std::nullopt);
  }
  EXPECT_EQ(FindItemRate(LeftHandItems, "오른손템 없음"), std::nullopt);
}

TEST(ComputeProtectionRate, NamesTheFirstSlotNotChosen) {
  const struct {
    double helmet, right, left;
    Message message;
  } cases[] = {
      {0, 0, 0, expected::kNoHelmet},
      {0, 0.1, 0.1, expected::kNoHelmet},
      {0.3, 0, 0, expected::kNoRightHand},
      {NoItemMarker, 0, NoItemMarker, expected::kNoRightHand},
      {0.3, 0.1, 0, expected::kNoLeftHand},
      {NoItemMarker, NoItemMarker, 0, expected::kNoLeftHand},
  };
  for (const auto& c : cases) {
    // Spelled in full because plain Message in this namespace is the type of the field above.
    SCOPED_TRACE(::testing::Message() << c.helmet << " / " << c.right << " / " << c.left);
    const CalcOutcome outcome = ComputeProtectionRate(c.helmet, c.right, c.left, kKorean);
    EXPECT_TRUE(IsRefusal(outcome, c.message));
  }
}

TEST(ComputeProtectionRate, WritesTheCombinedRateWithThreeDecimals) {
  // The rates combine by multiplying the unprotected parts: for 0.3, 0.1 and 0.1 that is 1 - 0.7 *
  // 0.9 * 0.9 = 0.433, shown as 43.300%. A "no item" slot contributes a factor of 1. Two rows swap
  // the hands and must give the same rate.
  const struct {
    const char* helmet;
    const char* right;
    const char* left;
    const char* valueLine;
  } cases[] = {
      {"강철투구", "청동손목보호대", "청동손목보호대", "43.300% 입니다."},
      // The double is 65.99999999999999.
      {"세시투구", "강철패", "구리패", "66.000% 입니다."},
      // The double is 9.999999999999998: rounded, not cut.
      {"투구 없음", "청동손목보호대", "왼손템 없음", "10.000% 입니다."},
      {"강철투구", "강철손목보호대", "구리패", "49.425% 입니다."},
      {"연홍투구", "금장패", "금장패", "85.300% 입니다."},
      {"연청투구", "금장패", "금장패", "85.300% 입니다."},
      {"투구 없음", "오른손템 없음", "왼손템 없음", ".000% 입니다."},
      {"투구 없음", "오른손템 없음", "은장패", "25.000% 입니다."},
      {"세시투구", "오른손템 없음", "왼손템 없음", "50.000% 입니다."},
      {"강철투구", "구리패", "강철손목보호대", "49.425% 입니다."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.helmet) + " / " + c.right + " / " + c.left);
    const CalcOutcome outcome =
        ComputeProtectionRate(Helmet(c.helmet), Right(c.right), Left(c.left), kKorean);
    EXPECT_TRUE(HasLines(outcome, {kHeading, c.valueLine}));
  }
}

TEST(ComputeProtectionRate, EveryCombinationOfTheListsShowsItsExactRate) {
  // Worked out in whole numbers: the rates in hundredths, the unprotected
  // part in millionths, the combined rate in thousandths of a percent.
  for (const ProtectionItem& h : HelmetItems) {
    for (const ProtectionItem& r : RightHandItems) {
      for (const ProtectionItem& l : LeftHandItems) {
        SCOPED_TRACE(std::string(h.name) + " / " + std::string(r.name) + " / " +
                     std::string(l.name));
        // The marker has to be caught first, or it would count as 7700 hundredths. Adding 0.5
        // before the cast guards against a product that falls just below a whole number.
        auto hundredths = [](double rate) {
          return rate == NoItemMarker ? 0 : static_cast<long>(rate * 100 + 0.5);
        };
        // For 0.3, 0.15 and 0.15 this is 70 * 85 * 85 = 505750, which leaves 494250 protected, or
        // 49425 thousandths: "49.425%".
        const long unprotected = (100 - hundredths(h.rate)) *
                                 (100 - hundredths(r.rate)) *
                                 (100 - hundredths(l.rate));  // in 1e-6
        // Makes sure that three decimals hold the rate exactly, so the division below loses
        // nothing.
        ASSERT_EQ((1000000 - unprotected) % 10, 0);
        const long thousandths = (1000000 - unprotected) / 10;  // of a percent
        std::string expected = std::to_string(thousandths % 1000);
        // Pads the decimals to three digits: 66000 leaves "0", which becomes "000". The remainder
        // has at most three digits, so the count cannot go below zero.
        expected.insert(0, 3 - expected.size(), '0');
        // A whole part of zero is left out, as in ".000%" for three empty slots.
        expected = (thousandths >= 1000 ? std::to_string(thousandths / 1000) : "") +
                   "." + expected + "% 입니다.";
        const CalcOutcome outcome = ComputeProtectionRate(h.rate, r.rate, l.rate, kKorean);
        EXPECT_TRUE(HasLines(outcome, {kHeading, expected}));
      }
    }
  }
}

}  // namespace
}  // namespace kodelcalc
