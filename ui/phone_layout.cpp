#include "ui/phone_layout.h"

#include <algorithm>
#include <optional>

namespace kodelcalc {
namespace {

// Narrower pages than this are phones, however they are held.
constexpr int kPhoneWidth = 600;
// A touch screen whose shorter side is below this is a phone held sideways.
constexpr int kPhoneShortSide = 500;
// How far from a box's right edge a label may start and still give the
// box's unit: kosg's "초당 1회" starts one pixel inside its box.
constexpr int kUnitReach = 120;
// The most buttons side by side in a row of a phone's sheet.
constexpr std::size_t kButtonsPerRow = 3;

// Controls that are read together, and the box round them in the window's
// client area, in twips.
struct Item {
  std::vector<const Control*> controls;
  PhoneRowKind kind = PhoneRowKind::Texts;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

using Line = std::vector<const Item*>;

void Include(Item& item, const TwipsRect& box) {
  if (item.controls.empty()) {
    item.left = box.left;
    item.top = box.top;
    item.right = box.left + box.width;
    item.bottom = box.top + box.height;
  } else {
    item.left = std::min(item.left, box.left);
    item.top = std::min(item.top, box.top);
    item.right = std::max(item.right, box.left + box.width);
    item.bottom = std::max(item.bottom, box.top + box.height);
  }
}

bool IsBox(const Control& control) {
  return control.kind == ControlKind::TextBox || control.kind == ControlKind::ComboBox;
}

bool IsText(const Control& control) {
  return control.kind == ControlKind::Label || control.kind == ControlKind::LinkLabel;
}

// Whether some control of `description` is named by `label`.
bool NamesAControl(const FormDescription& description, const Control& label) {
  return std::any_of(description.controls.begin(), description.controls.end(),
                     [&](const Control& c) { return c.namedBy == label.name; });
}

// The box whose unit the label `label` gives, or null: the box that it
// overlaps from top to bottom and whose right edge is nearest its left edge,
// within kUnitReach.
const Control* UnitOf(const FormDescription& description, const Control& label) {
  const Control* found = nullptr;
  int nearest = kUnitReach + 1;
  for (const Control& box : description.controls) {
    if (!IsBox(box) || !box.frame.empty()) continue;
    const int right = box.twips.left + box.twips.width;
    const int distance = label.twips.left > right ? label.twips.left - right
                                                  : right - label.twips.left;
    const bool sameLine = label.twips.top < box.twips.top + box.twips.height &&
                          box.twips.top < label.twips.top + label.twips.height;
    if (sameLine && label.twips.left > box.twips.left && distance < nearest) {
      found = &box;
      nearest = distance;
    }
  }
  return found;
}

PhoneRowKind KindOf(const Control& control) {
  switch (control.kind) {
    case ControlKind::TextBox:
    case ControlKind::ComboBox:
      return PhoneRowKind::Field;
    case ControlKind::Button:
      return PhoneRowKind::Buttons;
    case ControlKind::ListBox:
      return PhoneRowKind::List;
    case ControlKind::Frame:
    case ControlKind::OptionButton:
      return PhoneRowKind::Frame;
    case ControlKind::Picture:
      return PhoneRowKind::Picture;
    case ControlKind::Label:
    case ControlKind::LinkLabel:
      break;
  }
  return PhoneRowKind::Texts;
}

// The window's controls put together into items, in the table's order.
std::vector<Item> ItemsOf(const FormDescription& description) {
  std::vector<Item> items;
  for (const Control& control : description.controls) {
    // Labels that name a box, units and option buttons go with their box
    // or frame.
    if (IsText(control) && (NamesAControl(description, control) ||
                            (control.kind == ControlKind::Label &&
                             UnitOf(description, control) != nullptr))) {
      continue;
    }
    if (control.kind == ControlKind::OptionButton) continue;
    Item item;
    item.kind = KindOf(control);
    if (const Control* label =
            control.namedBy.empty() ? nullptr : FindControl(description, control.namedBy)) {
      Include(item, label->twips);
      item.controls.push_back(label);
    }
    Include(item, control.twips);
    item.controls.push_back(&control);
    if (control.kind == ControlKind::Frame) {
      // Its option buttons, placed in the frame, as rows top to bottom.
      std::vector<const Control*> options;
      for (const Control& option : description.controls) {
        if (option.frame == control.name) options.push_back(&option);
      }
      std::stable_sort(options.begin(), options.end(), [](const Control* a, const Control* b) {
        return a->twips.top < b->twips.top;
      });
      item.controls.insert(item.controls.end(), options.begin(), options.end());
    }
    if (IsBox(control)) {
      for (const Control& unit : description.controls) {
        if (unit.kind == ControlKind::Label && !NamesAControl(description, unit) &&
            UnitOf(description, unit) == &control) {
          Include(item, unit.twips);
          item.controls.push_back(&unit);
        }
      }
    }
    items.push_back(std::move(item));
  }
  return items;
}

// The widest gap between the items' spans along one axis: where it starts
// and how wide it is; none where the spans leave no gap.
struct Gap {
  int start = 0;
  int width = 0;
};

template <typename Start, typename End>
std::optional<Gap> WidestGap(const std::vector<const Item*>& items, Start start, End end) {
  std::vector<const Item*> sorted = items;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const Item* a, const Item* b) { return start(*a) < start(*b); });
  std::optional<Gap> widest;
  int reached = end(*sorted.front());
  for (const Item* item : sorted) {
    if (start(*item) > reached && (!widest || start(*item) - reached > widest->width)) {
      widest = Gap{reached, start(*item) - reached};
    }
    reached = std::max(reached, end(*item));
  }
  return widest;
}

// Items that no gap divides, in lines by their tops: a line takes the
// items whose tops lie above the middle of its first item, left to right.
std::vector<Line> LinesByTops(std::vector<const Item*> items) {
  std::stable_sort(items.begin(), items.end(),
                   [](const Item* a, const Item* b) { return a->top < b->top; });
  std::vector<Line> lines;
  for (const Item* item : items) {
    if (lines.empty() ||
        item->top >= (lines.back().front()->top + lines.back().front()->bottom) / 2) {
      lines.push_back({item});
    } else {
      lines.back().push_back(item);
    }
  }
  for (Line& line : lines) {
    std::stable_sort(line.begin(), line.end(),
                     [](const Item* a, const Item* b) { return a->left < b->left; });
  }
  return lines;
}

std::vector<Line> Read(const std::vector<const Item*>& items) {
  if (items.size() <= 1) return items.empty() ? std::vector<Line>{} : std::vector<Line>{items};
  const std::optional<Gap> across = WidestGap(
      items, [](const Item& i) { return i.top; }, [](const Item& i) { return i.bottom; });
  const std::optional<Gap> down = WidestGap(
      items, [](const Item& i) { return i.left; }, [](const Item& i) { return i.right; });
  if (!across && !down) return LinesByTops(items);
  const bool cutAcross = across && (!down || across->width >= down->width);
  std::vector<const Item*> first;
  std::vector<const Item*> second;
  for (const Item* item : items) {
    const int end = cutAcross ? item->bottom : item->right;
    const Gap& gap = cutAcross ? *across : *down;
    (end <= gap.start ? first : second).push_back(item);
  }
  std::vector<Line> lines = Read(first);
  std::vector<Line> after = Read(second);
  if (!cutAcross && lines.size() == 1 && after.size() == 1) {
    // Side by side, each on one line: one line.
    lines.front().insert(lines.front().end(), after.front().begin(), after.front().end());
    return lines;
  }
  lines.insert(lines.end(), after.begin(), after.end());
  return lines;
}

// `count` buttons in rows of at most kButtonsPerRow, as even as they can
// be, the fuller rows first: how many go in each row.
std::vector<std::size_t> ButtonRows(std::size_t count) {
  const std::size_t rows = (count + kButtonsPerRow - 1) / kButtonsPerRow;
  std::vector<std::size_t> sizes;
  for (std::size_t row = 0; row < rows; ++row) {
    sizes.push_back(count / rows + (row < count % rows ? 1 : 0));
  }
  return sizes;
}

}  // namespace

bool ShowsSheets(const PageTraits& page) {
  return page.width < kPhoneWidth ||
         (page.coarsePointer && page.screenShortSide > 0 && page.screenShortSide < kPhoneShortSide);
}

std::vector<PhoneRow> PhoneRows(const FormDescription& description) {
  const std::vector<Item> items = ItemsOf(description);
  std::vector<const Item*> all;
  for (const Item& item : items) all.push_back(&item);

  std::vector<PhoneRow> rows;
  for (const Line& line : Read(all)) {
    for (std::size_t i = 0; i < line.size();) {
      const PhoneRowKind kind = line[i]->kind;
      std::size_t end = i + 1;
      if (kind == PhoneRowKind::Texts || kind == PhoneRowKind::Buttons) {
        while (end < line.size() && line[end]->kind == kind) ++end;
      }
      std::vector<const Control*> controls;
      for (std::size_t j = i; j < end; ++j) {
        controls.insert(controls.end(), line[j]->controls.begin(), line[j]->controls.end());
      }
      if (kind == PhoneRowKind::Buttons) {
        std::size_t at = 0;
        for (const std::size_t size : ButtonRows(controls.size())) {
          rows.push_back({kind, {controls.begin() + static_cast<std::ptrdiff_t>(at),
                                 controls.begin() + static_cast<std::ptrdiff_t>(at + size)}});
          at += size;
        }
      } else {
        rows.push_back({kind, std::move(controls)});
      }
      i = end;
    }
  }
  return rows;
}

Keypad KeypadOf(const Control& control, const NumberSeparators& separators) {
  switch (control.kind) {
    case ControlKind::TextBox:
      if (separators.decimal != "." && separators.decimal != ",") return Keypad::Text;
      if (control.text.starts_with('-')) return Keypad::Text;
      return Keypad::Decimal;
    case ControlKind::ComboBox:
      return Keypad::Picker;
    default:
      return Keypad::None;
  }
}

}  // namespace kodelcalc
