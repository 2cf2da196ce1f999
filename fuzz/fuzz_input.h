#pragma once

// What every fuzz target shares: the input taken apart into fields, the
// separators it asks for, and the check that stops the run with a clear
// message when a property fails.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/calc_outcome.h"
#include "numeric/number_text.h"

namespace kodelcalc::fuzz {

// The input's bytes cut at each NUL byte: "-95\01000000" holds the fields
// "-95" and "1000000". A field that the input does not reach reads as "".
class Fields {
 public:
  Fields(const std::uint8_t* data, std::size_t size)
      : bytes_(reinterpret_cast<const char*>(data), size) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = bytes_.find('\0', start);
      if (end == std::string_view::npos) {
        fields_.push_back(bytes_.substr(start));
        break;
      }
      fields_.push_back(bytes_.substr(start, end - start));
      start = end + 1;
    }
  }

  std::size_t count() const { return fields_.size(); }
  std::string_view operator[](std::size_t i) const {
    return i < fields_.size() ? fields_[i] : std::string_view();
  }

  // The separators of fields `first` and `first + 1`, when the input has
  // them; else the Korean "." and ",". Either may be empty, any bytes, or
  // equal to the other: a caller must survive every pair.
  NumberSeparators SeparatorsFrom(std::size_t first) const {
    NumberSeparators separators;
    if (first < fields_.size()) separators.decimal = std::string(fields_[first]);
    if (first + 1 < fields_.size()) {
      separators.grouping = std::string(fields_[first + 1]);
    }
    return separators;
  }

 private:
  std::string_view bytes_;
  std::vector<std::string_view> fields_;
};

// Prints what failed with the values involved and aborts, which libFuzzer
// reports as a crash and saves the input that caused it.
[[noreturn]] inline void Fail(const char* property, std::string_view detail) {
  std::fprintf(stderr, "\nPROPERTY FAILED: %s\n%.*s\n", property,
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline void Check(bool holds, const char* property, std::string_view detail = {}) {
  if (!holds) Fail(property, detail);
}

// A text shown with its bytes escaped, for failure messages.
inline std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text.substr(0, 300)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
      out.push_back(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    }
  }
  if (text.size() > 300) out += "...";
  return out + "\" (" + std::to_string(text.size()) + " bytes)";
}

// The separators of a run as failure messages show them, each on a line of
// its own after the texts.
inline std::string DescribeSeparators(const NumberSeparators& separators) {
  return "\ndecimal " + Quoted(separators.decimal) + "\ngrouping " +
         Quoted(separators.grouping);
}

// A double with all its digits, for failure messages.
inline std::string Exact(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g (%a)", x, x);
  return buffer;
}

// True when `text` contains "NaN" or "Infinity", which a result line never
// may: they would mean a value that has no number.
inline bool NamesNoNumber(std::string_view text) {
  return text.find("NaN") != std::string_view::npos ||
         text.find("Infinity") != std::string_view::npos;
}

// `text` with "." and "," replaced by the separators given: what a Korean
// result text reads as under other separators.
inline std::string WithSeparators(std::string_view text,
                                  const NumberSeparators& separators) {
  std::string out;
  for (const char c : text) {
    if (c == '.') {
      out += separators.decimal;
    } else if (c == ',') {
      out += separators.grouping;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// A text that IsNumericText reads, under the Korean separators, as exactly
// the finite double x: 0.1 -> "0.10000000000000001".
inline std::string ExactText(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", x);
  return buffer;
}

// Checks that `outcome` is the refusal `expected` (text and kind).
inline void CheckRefusal(const CalcOutcome& outcome, const Message& expected,
                         std::string_view inputs) {
  if (!outcome.IsMessage()) {
    Fail("a refused input yields its message", std::string(inputs) +
                                                   "\nexpected: " + expected.text +
                                                   "\ngot lines instead");
  }
  Check(outcome.message() == expected, "a refused input yields its message",
        std::string(inputs) + "\nexpected: " + expected.text +
            "\ngot: " + outcome.message().text);
}

// Checks that `outcome` is result lines, one for each of `prefixes`, line i
// starting with prefixes[i]; with `koreanSeparators`, also that no line
// names a value that has no number (other separators may hold any bytes).
inline void CheckLines(const CalcOutcome& outcome,
                       const std::vector<std::string_view>& prefixes,
                       std::string_view inputs, bool koreanSeparators) {
  if (outcome.IsMessage()) {
    Fail("an accepted input yields result lines",
         std::string(inputs) + "\ngot message: " + outcome.message().text);
  }
  const std::vector<std::string>& lines = outcome.lines();
  Check(lines.size() == prefixes.size(), "an accepted input yields its lines",
        std::string(inputs) + "\nlines: " + std::to_string(lines.size()));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Check(lines[i].starts_with(prefixes[i]), "each line starts with its label",
          std::string(inputs) + "\nline: " + lines[i]);
    Check(!koreanSeparators || !NamesNoNumber(lines[i]), "no line shows NaN or Infinity",
          std::string(inputs) + "\nline: " + lines[i]);
  }
}

// The part of `line` between `prefix` and `suffix`; fails when the line
// does not start and end with them.
inline std::string_view Between(std::string_view line, std::string_view prefix,
                                std::string_view suffix, std::string_view inputs) {
  Check(line.size() >= prefix.size() + suffix.size() && line.starts_with(prefix) &&
            line.ends_with(suffix),
        "a line is its label, its value and its unit",
        std::string(inputs) + "\nline " + std::string(line) + "\nexpected " +
            std::string(prefix) + "..." + std::string(suffix));
  line.remove_prefix(prefix.size());
  line.remove_suffix(suffix.size());
  return line;
}

// The value of a FormatPattern text under the Korean separators, with
// `places` decimals: "1,000" -> 1000, "" -> 0, ".250" -> 0.25. Fails when
// the text does not have the pattern's form.
inline double PatternValue(std::string_view text, int places, std::string_view inputs) {
  const NumberPattern pattern = places == 0   ? NumberPattern::Whole
                                : places == 2 ? NumberPattern::TwoDecimals
                                              : NumberPattern::ThreeDecimals;
  const double value = TextToNumber(text, NumberSeparators{});
  Check(IsNumericText(text, NumberSeparators{}) || (places == 0 && text.empty()),
        "a pattern value is a number", std::string(inputs) + "\nvalue " + Quoted(text));
  Check(FormatPattern(value, pattern, NumberSeparators{}) == text,
        "a pattern value has its decimals and grouping",
        std::string(inputs) + "\nvalue " + Quoted(text));
  return value;
}

}  // namespace kodelcalc::fuzz
