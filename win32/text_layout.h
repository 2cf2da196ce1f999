#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "ui/form.h"
#include "ui/text_fit.h"

namespace kodelcalc {

// Measures the texts of a window's controls, all in the window's `font`,
// for FitTexts: one device context for them all, made once (a device
// context for each control would cost more than the window's making).
class TextMeasurer {
 public:
  TextMeasurer(HFONT font, UINT dpi);
  ~TextMeasurer();
  TextMeasurer(const TextMeasurer&) = delete;
  TextMeasurer& operator=(const TextMeasurer&) = delete;

  // What the text of `control` needs: its window `window`, given the font
  // and placed at `box` (pixels of the form's client area), measured as it
  // lays its text out. Labels, link labels and push buttons measure their
  // lines (LabelLines, CaptionLines) of their caption, which never changes;
  // text boxes and drop-down lists the one line they show, option buttons
  // and frames their caption's; lists and the picture have no text to fit.
  MeasuredControl Measure(HWND window, const Control& control, const PixelRect& box);

  // Narrows the margins inside `box` (a text box) as far as its text needs
  // to fit in its width, if it does not with the font's own: "2.5" in a box
  // 25 pixels wide.
  void FitTextBoxMargins(HWND box);

 private:
  int Width(std::string_view text) const;
  MeasuredControl OneLine(std::string_view text, const PixelRect& box, Insets insets,
                          TextAlignment alignment) const;

  HDC dc_;
  HGDIOBJ oldFont_;
  HFONT font_;
  UINT dpi_;
  TEXTMETRICW metrics_ = {};
  std::optional<Insets> buttonInsets_;  // the same for every push button
};

}  // namespace kodelcalc
