#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kodelcalc {

// The icon of a message box: Information for a text that is not a number,
// Error for a value out of range or a choice not made.
enum class MessageKind { Information, Error };

// One message for the user: its exact text (UTF-8) and its icon.
struct Message {
  std::string text;
  MessageKind kind = MessageKind::Information;

  friend bool operator==(const Message&, const Message&) = default;
};

// What one press of a compute button yields: either one message, which the
// window shows and nothing else changes, or result lines in order, which the
// window appends to its result list.
class CalcOutcome {
 public:
  static CalcOutcome Refuse(std::string text, MessageKind kind) {
    return CalcOutcome(Message{std::move(text), kind});
  }
  static CalcOutcome Lines(std::vector<std::string> lines) {
    return CalcOutcome(std::move(lines));
  }

  bool IsMessage() const { return std::holds_alternative<Message>(value_); }
  // Only when IsMessage().
  const Message& message() const { return std::get<Message>(value_); }
  // Only when !IsMessage(); never empty.
  const std::vector<std::string>& lines() const {
    return std::get<std::vector<std::string>>(value_);
  }

 private:
  explicit CalcOutcome(Message message) : value_(std::move(message)) {}
  explicit CalcOutcome(std::vector<std::string> lines)
      : value_(std::move(lines)) {}

  std::variant<Message, std::vector<std::string>> value_;
};

}  // namespace kodelcalc
