#include "ui/text_fit.h"

#include <algorithm>
#include <numeric>

namespace kodelcalc {
namespace {

int Bottom(const PixelRect& rect) { return rect.top + rect.height; }
int Right(const PixelRect& rect) { return rect.left + rect.width; }

bool Empty(const PixelRect& rect) { return rect.width <= 0 || rect.height <= 0; }

bool SpansOverlap(int start, int end, int otherStart, int otherEnd) {
  return start < otherEnd && otherStart < end;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return !Empty(a) && !Empty(b) && SpansOverlap(a.left, Right(a), b.left, Right(b)) &&
         SpansOverlap(a.top, Bottom(a), b.top, Bottom(b));
}

int TextAreaHeight(const MeasuredControl& control, int boxHeight) {
  return boxHeight - control.insets.top - control.insets.bottom;
}

// Where `control` draws its text when its box is `box`.
PixelRect TextIn(const MeasuredControl& control, const PixelRect& box) {
  if (control.textHeight <= 0) return {};
  const int areaWidth = box.width - control.insets.left - control.insets.right;
  int left = box.left + control.insets.left;
  int top = box.top + control.insets.top;
  if (control.alignment == TextAlignment::Centre) left += (areaWidth - control.textWidth) / 2;
  if (control.alignment != TextAlignment::TopLeft) {
    top += (TextAreaHeight(control, box.height) - control.textHeight) / 2;
  }
  return PixelRect{left, top, control.textWidth, control.textHeight};
}

// What a placed control keeps free of other texts: its own text, and the
// parts its box grew by, unless its box at its table's place lies over that
// text already (kosg's Text3 reaches one pixel into the label beside it).
struct Placed {
  PixelRect box;  // at its table's place, moved down as its row was
  PixelRect text;
  PixelRect grownAbove;
  PixelRect grownBelow;
};

// `control`, moved down by `shift`, with its box grown to hold its text.
FittedControl Grow(const MeasuredControl& control, int shift, std::span<const Placed> placed) {
  PixelRect box = control.box;
  box.top += shift;
  const int missing = control.textHeight - TextAreaHeight(control, box.height);
  if (control.textHeight > 0 && missing > 0) {
    const bool downward = control.lines > 1 && control.alignment == TextAlignment::TopLeft;
    const int above = downward ? 0 : missing / 2;
    int top = box.top - above;
    // Not over a text higher up: from below it at most.
    for (const Placed& other : placed) {
      if (!Overlap(box, other.text) &&
          SpansOverlap(box.left, Right(box), other.text.left, Right(other.text)) &&
          SpansOverlap(top, box.top, other.text.top, Bottom(other.text))) {
        top = std::min(box.top, std::max(top, Bottom(other.text)));
      }
    }
    box.top = top;
    box.height += missing;
  }
  return FittedControl{box, TextIn(control, box)};
}

// How far `fitted` must move down so that its text lies below every text
// and grown part of `placed` that it overlaps.
int ClearanceNeeded(const FittedControl& fitted, std::span<const Placed> placed) {
  int needed = 0;
  for (const Placed& other : placed) {
    if (Overlap(fitted.text, other.text)) {
      needed = std::max(needed, Bottom(other.text) - fitted.text.top);
    }
    if (Overlap(fitted.text, other.box)) continue;
    for (const PixelRect& grown : {other.grownAbove, other.grownBelow}) {
      if (Overlap(fitted.text, grown)) needed = std::max(needed, Bottom(grown) - fitted.text.top);
    }
  }
  return needed;
}

Placed Keep(const FittedControl& fitted, const PixelRect& before) {
  Placed kept{before, fitted.text, {}, {}};
  if (fitted.box.top < before.top) {
    kept.grownAbove = {fitted.box.left, fitted.box.top, fitted.box.width,
                       before.top - fitted.box.top};
  }
  if (Bottom(fitted.box) > Bottom(before)) {
    kept.grownBelow = {fitted.box.left, Bottom(before), fitted.box.width,
                       Bottom(fitted.box) - Bottom(before)};
  }
  return kept;
}

}  // namespace

FittedLayout FitTexts(std::span<const MeasuredControl> controls, int clientHeight) {
  std::vector<std::size_t> order(controls.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return controls[a].box.top < controls[b].box.top;
  });

  FittedLayout layout;
  layout.controls.resize(controls.size());
  std::vector<Placed> placed;
  int shift = 0;  // how far the rows so far have moved down
  for (std::size_t rowStart = 0; rowStart < order.size();) {
    std::size_t rowEnd = rowStart;
    while (rowEnd < order.size() &&
           controls[order[rowEnd]].box.top == controls[order[rowStart]].box.top) {
      ++rowEnd;
    }
    // The row moves down until none of its texts overlaps what lies above;
    // each move puts a text below another, so it ends.
    for (bool moved = true; moved;) {
      int needed = 0;
      for (std::size_t i = rowStart; i < rowEnd; ++i) {
        layout.controls[order[i]] = Grow(controls[order[i]], shift, placed);
        needed = std::max(needed, ClearanceNeeded(layout.controls[order[i]], placed));
      }
      shift += needed;
      moved = needed > 0;
    }
    for (std::size_t i = rowStart; i < rowEnd; ++i) {
      PixelRect before = controls[order[i]].box;
      before.top += shift;
      placed.push_back(Keep(layout.controls[order[i]], before));
    }
    rowStart = rowEnd;
  }

  layout.clientHeight = clientHeight + shift;
  for (const FittedControl& fitted : layout.controls) {
    layout.clientHeight = std::max(layout.clientHeight, Bottom(fitted.box));
  }
  return layout;
}

}  // namespace kodelcalc
