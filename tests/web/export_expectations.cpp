// Writes what the browser tests expect, as JSON on standard output, from
// the same sources as the other toolkits' tests: every window's expected
// layout (place, size, text, naming label, focus order), the main window's
// buttons that open no window, the messages, the
// lines and result file of 천명 experience with its defaults, and the about
// window's links. Nothing here is written a second time.
#include <cstdio>
#include <string>
#include <string_view>

#include "expected_layouts.h"
#include "expected_messages.h"
#include "expected_results.h"
#include "form_fakes.h"

namespace {

using namespace kodelcalc;
namespace testing = kodelcalc::testing;

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string MessageJson(const Message& message) {
  return "{\"text\": " + Quoted(message.text) + ", \"kind\": " +
         Quoted(message.kind == MessageKind::Error ? "error" : "information") + "}";
}

std::string WindowJson(const testing::ExpectedWindow& window) {
  std::string out = "{\"name\": " + Quoted(window.name) + ", \"title\": " + Quoted(window.title) +
                    ", \"width\": " + std::to_string(window.width) +
                    ", \"height\": " + std::to_string(window.height) +
                    ", \"openedBy\": " + Quoted(window.openedBy) + ", \"controls\": [";
  bool first = true;
  for (const testing::ExpectedControl& control : window.controls) {
    if (!first) out += ", ";
    first = false;
    out += "{\"name\": " + Quoted(control.name) +
           ", \"left\": " + std::to_string(control.pixels.left) +
           ", \"top\": " + std::to_string(control.pixels.top) +
           ", \"width\": " + std::to_string(control.pixels.width) +
           ", \"height\": " + std::to_string(control.pixels.height) +
           ", \"text\": " + (control.text == nullptr ? std::string("null") : Quoted(control.text)) +
           ", \"namedBy\": " + Quoted(control.namedBy) + "}";
  }
  out += "], \"focus\": [";
  first = true;
  for (const std::string_view name : window.focus) {
    if (!first) out += ", ";
    first = false;
    out += Quoted(name);
  }
  return out + "]}";
}

}  // namespace

int main() {
  std::string out = "{\"windows\": [";
  bool first = true;
  for (const kodelcalc::testing::ExpectedWindow& window : kodelcalc::testing::ExpectedWindows()) {
    if (!first) out += ",\n  ";
    first = false;
    out += WindowJson(window);
  }
  out += "],\n \"unfinishedButtons\": [";
  first = true;
  for (const std::string_view button : kodelcalc::testing::UnfinishedButtons()) {
    if (!first) out += ", ";
    first = false;
    out += Quoted(button);
  }
  out += "],\n \"messageTitle\": " + Quoted(kodelcalc::expected::kMessageTitle);
  const struct {
    std::string_view name;
    const kodelcalc::Message& message;
  } messages[] = {
      {"underDevelopment", kodelcalc::expected::kUnderDevelopment},
      {"defenseNotNumber", kodelcalc::expected::kDefenseNotNumber},
      {"noHelmet", kodelcalc::expected::kNoHelmet},
      {"noLeftHand", kodelcalc::expected::kNoLeftHand},
      {"noTalent", kodelcalc::expected::kNoTalent},
      {"noResults", kodelcalc::expected::kNoResults},
      {"saved", kodelcalc::expected::kSaved},
  };
  out += ",\n \"messages\": {";
  first = true;
  for (const auto& m : messages) {
    if (!first) out += ", ";
    first = false;
    out += Quoted(m.name) + ": " + MessageJson(m.message);
  }
  out += "},\n \"heavenDefaultLines\": [";
  first = true;
  for (const std::string& line : kodelcalc::expected::kHeavenDefaultLines) {
    if (!first) out += ", ";
    first = false;
    out += Quoted(line);
  }
  // The file saved at the tests' fixed moment; the browser tests put the
  // browser's own forms of their moment in its place.
  out += "],\n \"heavenSaved\": " + Quoted(kodelcalc::expected::HeavenDefaultsSaved());
  const kodelcalc::SaveMoment moment = kodelcalc::testing::FixedServices().moment;
  out += ",\n \"savedMoment\": " + Quoted(moment.date + " " + moment.time);
  out += ",\n \"links\": [";
  first = true;
  for (const kodelcalc::expected::Link& link : kodelcalc::expected::kLinks) {
    if (!first) out += ", ";
    first = false;
    out += "{\"label\": " + Quoted(link.label) + ", \"address\": " + Quoted(link.address) + "}";
  }
  out += "]}\n";
  std::fputs(out.c_str(), stdout);
  return 0;
}
