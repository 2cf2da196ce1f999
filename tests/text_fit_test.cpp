// Where the controls of a window go so that no text is cut and no text
// overlaps another: boxes that grow for their text, and rows that move down
// for the text above them. The figures are those of kodelcalc's windows at
// 96 dpi with a font whose line is 17 pixels high.
#include "ui/text_fit.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_printers.h"

namespace kodelcalc {
namespace {

using enum TextAlignment;

// A label's lines from its top left corner.
MeasuredControl Label(PixelRect box, int width, int lines, int lineHeight = 17) {
  return MeasuredControl{box, {}, width, lines * lineHeight, lines, TopLeft};
}

// A single-line text box with a two-pixel border round its text.
MeasuredControl TextBox(PixelRect box, int width, int lineHeight = 17) {
  return MeasuredControl{box, {2, 2, 2, 2}, width, lineHeight, 1, TopLeft};
}

TEST(FitTexts, WhatFitsKeepsItsBoxAndShowsItsTextAsItIsAligned) {
  const std::vector<MeasuredControl> controls = {
      Label({16, 16, 73, 17}, 64, 1),
      TextBox({96, 13, 81, 21}, 30),
      // An option button: its circle left of its caption, centred.
      {{40, 60, 81, 25}, {16, 0, 0, 0}, 56, 17, 1, MiddleLeft},
      // A push button's two lines in its bevel.
      {{16, 100, 89, 41}, {3, 3, 3, 3}, 66, 34, 2, Centre},
      // A list shows no text of its own.
      {{32, 150, 225, 76}, {}, 0, 0, 0, TopLeft},
  };
  const FittedLayout layout = FitTexts(controls, 257);
  ASSERT_EQ(layout.controls.size(), controls.size());
  for (std::size_t i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(layout.controls[i].box, controls[i].box) << i;
  }
  EXPECT_EQ(layout.controls[0].text, (PixelRect{16, 16, 64, 17}));
  EXPECT_EQ(layout.controls[1].text, (PixelRect{98, 15, 30, 17}));
  EXPECT_EQ(layout.controls[2].text, (PixelRect{56, 64, 56, 17}));
  EXPECT_EQ(layout.controls[3].text, (PixelRect{27, 103, 66, 34}));
  EXPECT_EQ(layout.controls[4].text, PixelRect{});
  EXPECT_EQ(layout.clientHeight, 257);
}

TEST(FitTexts, ATextTallerThanItsBoxGrowsItAboutItsCentreOrALabelDownward) {
  const struct {
    const char* name;
    MeasuredControl control;
    PixelRect box;
    PixelRect text;
  } cases[] = {
      // The credit line: an 11-pixel box for a 17-pixel line.
      {"one line", Label({224, 176, 201, 11}, 156, 1), {224, 173, 201, 17},
       {224, 173, 156, 17}},
      // 18 pixels with their border leave 14 for the line: one more above,
      // two more below.
      {"a text box", TextBox({96, 13, 81, 18}, 30), {96, 12, 81, 21}, {98, 14, 30, 17}},
      {"an option button", {{152, 33, 81, 12}, {16, 0, 0, 0}, 56, 17, 1, MiddleLeft},
       {152, 31, 81, 17}, {168, 31, 56, 17}},
      {"lines of a label", Label({216, 88, 305, 25}, 300, 2), {216, 88, 305, 34},
       {216, 88, 300, 34}},
      {"a button's lines", {{16, 24, 89, 41}, {3, 3, 3, 3}, 70, 40, 2, Centre},
       {16, 22, 89, 46}, {25, 25, 70, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FittedLayout layout = FitTexts(std::vector{c.control}, 257);
    EXPECT_EQ(layout.controls[0].box, c.box);
    EXPECT_EQ(layout.controls[0].text, c.text);
    EXPECT_EQ(layout.clientHeight, 257);
  }
}

TEST(FitTexts, WhatGrowsAboutItsCentreLeavesTheTextAboveItUncovered) {
  // koex's frame caption, and an option button just below it: grown about
  // its centre it would start at 31, over the caption's last two rows.
  const std::vector<MeasuredControl> controls = {
      {{24, 16, 249, 41}, {8, 0, 0, 0}, 55, 17, 1, TopLeft},
      {{40, 33, 81, 12}, {16, 0, 0, 0}, 56, 17, 1, MiddleLeft},
      // Further right, no text above it: about its centre.
      {{300, 33, 81, 12}, {16, 0, 0, 0}, 56, 17, 1, MiddleLeft},
  };
  const FittedLayout layout = FitTexts(controls, 206);
  EXPECT_EQ(layout.controls[0].box, controls[0].box);
  EXPECT_EQ(layout.controls[1].box, (PixelRect{40, 33, 81, 17}));
  EXPECT_EQ(layout.controls[1].text, (PixelRect{56, 33, 56, 17}));
  EXPECT_EQ(layout.controls[2].box, (PixelRect{300, 31, 81, 17}));
  EXPECT_EQ(layout.clientHeight, 206);
}

TEST(FitTexts, ATextThatWouldOverlapOneAboveMovesDownWithEverythingBelowIt) {
  const std::vector<MeasuredControl> controls = {
      {{8, 8, 193, 289}, {}, 0, 0, 0, TopLeft},  // the picture, beside them all
      Label({216, 40, 337, 41}, 330, 3),         // three lines reach 91
      Label({216, 88, 305, 25}, 300, 2),         // from 88 it would overlap
      Label({216, 128, 297, 17}, 280, 1),
      Label({352, 256, 145, 17}, 120, 1),        // lower, in another column
  };
  const FittedLayout layout = FitTexts(controls, 329);
  EXPECT_EQ(layout.controls[0].box, controls[0].box);
  EXPECT_EQ(layout.controls[1].box, (PixelRect{216, 40, 337, 51}));
  EXPECT_EQ(layout.controls[2].box, (PixelRect{216, 91, 305, 34}));
  EXPECT_EQ(layout.controls[3].box, (PixelRect{216, 131, 297, 17}));
  EXPECT_EQ(layout.controls[4].box, (PixelRect{352, 259, 145, 17}));
  EXPECT_EQ(layout.clientHeight, 332);
}

TEST(FitTexts, RowsOfLinesTallerThanTheirPitchMoveTogether) {
  // kointro's address rows, 16 pixels apart, each a name and an address; a
  // line is 17 pixels. Only the addresses lie under one another, and the
  // names move with them.
  const std::vector<MeasuredControl> controls = {
      Label({311, 256, 41, 15}, 30, 1),    // "Blog :", a 15-pixel box
      Label({352, 256, 145, 17}, 120, 1),  // its address
      Label({224, 272, 129, 17}, 103, 1),  // a site's name
      Label({352, 272, 225, 17}, 190, 1),  // its address
      Label({248, 288, 97, 17}, 80, 1),
      Label({352, 288, 185, 17}, 180, 1),
  };
  const FittedLayout layout = FitTexts(controls, 329);
  EXPECT_EQ(layout.controls[0].box, (PixelRect{311, 255, 41, 17}));
  EXPECT_EQ(layout.controls[1].box, controls[1].box);
  EXPECT_EQ(layout.controls[2].box, (PixelRect{224, 273, 129, 17}));
  EXPECT_EQ(layout.controls[3].box, (PixelRect{352, 273, 225, 17}));
  EXPECT_EQ(layout.controls[4].box, (PixelRect{248, 290, 97, 17}));
  EXPECT_EQ(layout.controls[5].box, (PixelRect{352, 290, 185, 17}));
  EXPECT_EQ(layout.clientHeight, 331);
}

TEST(FitTexts, APartThatGrewOverATextBelowMovesThatTextDown) {
  // A text box grown about its centre reaches 2 pixels into the label
  // below it, though the two texts would not touch.
  const std::vector<MeasuredControl> controls = {
      TextBox({96, 13, 81, 18}, 30),
      Label({96, 32, 73, 17}, 60, 1),
  };
  const FittedLayout layout = FitTexts(controls, 206);
  EXPECT_EQ(layout.controls[0].box, (PixelRect{96, 12, 81, 21}));
  EXPECT_EQ(layout.controls[1].box, (PixelRect{96, 33, 73, 17}));
  EXPECT_EQ(layout.clientHeight, 207);
}

TEST(FitTexts, ABoxOverATextAtItsTablePlaceGrowsOverItWithoutMovingIt) {
  // kosg's Text3 reaches a pixel into the label beside it, "초당 1회".
  const std::vector<MeasuredControl> controls = {
      TextBox({232, 16, 25, 18}, 17),
      Label({256, 19, 49, 25}, 43, 1),
      // Further down, under the text box, a label it does not reach.
      Label({232, 35, 49, 17}, 40, 1),
  };
  const FittedLayout layout = FitTexts(controls, 260);
  EXPECT_EQ(layout.controls[0].box, (PixelRect{232, 15, 25, 21}));
  EXPECT_EQ(layout.controls[1].box, controls[1].box);
  EXPECT_EQ(layout.controls[2].box, (PixelRect{232, 36, 49, 17}));
  EXPECT_EQ(layout.clientHeight, 261);
}

TEST(FitTexts, AControlGrownPastTheBottomMakesTheClientAreaTaller) {
  const std::vector<MeasuredControl> controls = {
      Label({16, 240, 161, 11}, 118, 1),
  };
  const FittedLayout layout = FitTexts(controls, 250);
  EXPECT_EQ(layout.controls[0].box, (PixelRect{16, 237, 161, 17}));
  EXPECT_EQ(layout.clientHeight, 254);
}

}  // namespace
}  // namespace kodelcalc
