// ComputeProtectionRate on any three slot values with any separators: each
// slot either a value the window can hold (0 for nothing chosen, or the
// rate of an entry of its list) or any double at all.
//   input: one byte per slot: below 0x80 it picks the slot's value from
//   {0, the list's rates}; else the next 8 bytes are the double's bits.
//   Then fields: decimal separator, grouping separator (optional)
// Properties: the first slot still 0 is refused with its exact text; three
// chosen slots give the two lines, the rate under other separators differing
// only in its separators. For values the window can hold, the rate is
// 100 x (1 - (1 - h)(1 - r)(1 - l)) to three decimals, worked out here in
// whole numbers of hundredths.

#include <array>
#include <span>

#include "calc/protection_rate.h"
#include "fuzz/fuzz_target.h"

namespace kodelcalc::fuzz {
namespace {

constexpr std::string_view kFirstLine = "해당 아이템의 아이템 내구도 보호율은";
constexpr std::string_view kUnit = "% 입니다.";

struct Slot {
  double value = 0;
  bool held = true;  // a value the window can hold
  int hundredths = 0;  // its protection in hundredths, when held
};

Slot ReadSlot(const std::uint8_t*& data, std::size_t& size,
              std::span<const ProtectionItem> items) {
  Slot slot;
  if (size == 0) return slot;
  const std::uint8_t pick = *data++;
  --size;
  if (pick < 0x80) {
    const std::size_t index = pick % (items.size() + 1);
    if (index == 0) return slot;  // nothing chosen
    slot.value = items[index - 1].rate;
    slot.hundredths =
        slot.value == NoItemMarker ? 0 : static_cast<int>(std::lround(slot.value * 100));
    return slot;
  }
  std::uint8_t bits[8] = {};
  const std::size_t taken = size < 8 ? size : 8;
  std::memcpy(bits, data, taken);
  data += taken;
  size -= taken;
  std::memcpy(&slot.value, bits, sizeof slot.value);
  slot.held = false;
  return slot;
}

}  // namespace
}  // namespace kodelcalc::fuzz

void kodelcalc::fuzz::FuzzOne(const std::uint8_t* data, std::size_t size) {
  const Slot helmet = ReadSlot(data, size, HelmetItems);
  const Slot right = ReadSlot(data, size, RightHandItems);
  const Slot left = ReadSlot(data, size, LeftHandItems);
  const Fields fields(data, size);
  const NumberSeparators separators =
      fields.count() > 1 || !fields[0].empty() ? fields.SeparatorsFrom(0) : NumberSeparators{};
  const std::string inputs = "helmet " + Exact(helmet.value) + "\nright " + Exact(right.value) +
                             "\nleft " + Exact(left.value) + DescribeSeparators(separators);

  const CalcOutcome outcome =
      ComputeProtectionRate(helmet.value, right.value, left.value, separators);
  if (helmet.value == 0 || right.value == 0 || left.value == 0) {
    CheckRefusal(outcome,
                 helmet.value == 0  ? expected::kNoHelmet
                 : right.value == 0 ? expected::kNoRightHand
                                    : expected::kNoLeftHand,
                 inputs);
    return;
  }
  const bool held = helmet.held && right.held && left.held;
  CheckLines(outcome, {kFirstLine, ""}, inputs, false);
  const CalcOutcome korean =
      ComputeProtectionRate(helmet.value, right.value, left.value, NumberSeparators{});
  CheckLines(korean, {kFirstLine, ""}, inputs, held);
  Check(outcome.lines()[0] == kFirstLine && korean.lines()[0] == kFirstLine,
        "the first line is its fixed text", inputs + "\n" + outcome.lines()[0]);
  const std::string_view rate = Between(korean.lines()[1], "", kUnit, inputs);
  Check(Between(outcome.lines()[1], "", kUnit, inputs) == WithSeparators(rate, separators),
        "separators change only the separators of the rate", inputs + "\n" + outcome.lines()[1]);
  if (!held) return;

  // 100 x (1 - U) in units of 0.0001 %: 10^6 - (100 - h)(100 - r)(100 - l).
  const long tenThousandths = 1000000L - static_cast<long>(100 - helmet.hundredths) *
                                             (100 - right.hundredths) * (100 - left.hundredths);
  const long thousandths = (tenThousandths + 5) / 10;  // half away from zero
  char expected[32];
  std::snprintf(expected, sizeof expected, "%ld.%03ld", thousandths / 1000, thousandths % 1000);
  std::string_view expectedText = expected;
  if (expectedText.starts_with("0.")) expectedText.remove_prefix(1);  // ".000"
  Check(rate == expectedText, "the rate is the combined protection to three decimals",
        inputs + "\n" + korean.lines()[1] + "\nexpected " + std::string(expectedText));
}
