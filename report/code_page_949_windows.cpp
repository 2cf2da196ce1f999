// ToCodePage949 through Windows' own conversions, one UTF-8 sequence at a
// time: UTF-8 to UTF-16, then UTF-16 to code page 949 with no best fit, so
// that "é" becomes "?" and not "e", and a character of two UTF-16 units
// ("😀") becomes one "?", not two.
#include <windows.h>

#include <array>

#include "report/code_page_949.h"
#include "report/utf8_sequence.h"

namespace kodelcalc {
namespace {

constexpr UINT kCodePage949 = 949;

// The code page 949 bytes of one UTF-8 sequence; "?" when the sequence is
// broken (an overlong form, a surrogate) or the code page lacks its
// character, but a blank for a space that it lacks.
std::string ConvertSequence(std::string_view sequence) {
  const std::string lacking = IsSpaceSeparatorOutsideCodePage949(sequence) ? " " : "?";
  std::array<wchar_t, 2> wide{};
  const int units = MultiByteToWideChar(
      CP_UTF8, MB_ERR_INVALID_CHARS, sequence.data(),
      static_cast<int>(sequence.size()), wide.data(),
      static_cast<int>(wide.size()));
  if (units == 0) return "?";
  std::array<char, 4> bytes{};
  BOOL usedDefault = FALSE;
  const int length = WideCharToMultiByte(
      kCodePage949, WC_NO_BEST_FIT_CHARS, wide.data(), units, bytes.data(),
      static_cast<int>(bytes.size()), "?", &usedDefault);
  if (length == 0 || usedDefault) return lacking;
  return std::string(bytes.data(), static_cast<std::size_t>(length));
}

}  // namespace

std::optional<std::string> ToCodePage949(std::string_view utf8) {
  if (!IsValidCodePage(kCodePage949)) return std::nullopt;
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const std::size_t length = Utf8SequenceLength(utf8);
    out += ConvertSequence(utf8.substr(0, length));
    utf8.remove_prefix(length);
  }
  return out;
}

}  // namespace kodelcalc
