// The user-interface font: where the system names no font of its own, the
// one fontconfig gives Korean text, so that the digits and Latin letters of
// a text are drawn in the font of its Hangul.
#include "qt/ui_font.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QString>
#include <ios>

#include "test_program.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

bool HasHangul(const QString& family) {
  return QFontDatabase::writingSystems(family).contains(QFontDatabase::Korean);
}

// Its own glyphs, not those of a font Qt falls back to.
TEST(KoreanFamilyFor, AGenericNameBecomesAFontWithTheGlyphsOfHangulAndLatin) {
  const QString text = QStringLiteral("Ver 0.2 (2008. 04. 04) 방어력 계산 for GUI by Nebrix");
  for (const char* generic : {"Sans Serif", "sans-serif", "serif", "monospace"}) {
    SCOPED_TRACE(generic);
    const QString family = KoreanFamilyFor(QString::fromLatin1(generic));
    const QRawFont font = QRawFont::fromFont(QFont(family));
    EXPECT_EQ(font.familyName(), family);
    for (const QChar character : text) {
      EXPECT_TRUE(font.supportsCharacter(character))
          << family.toStdString() << " lacks U+" << std::hex << int{character.unicode()};
    }
  }
}

// A family that is installed is a font the user may have chosen: it stays,
// with or without Hangul (Qt then draws the Hangul from another font).
TEST(KoreanFamilyFor, AnInstalledFamilyStays) {
  QStringList installed;
  for (const char* korean : {"NanumGothic", "Noto Sans CJK KR", "UnDotum"}) {
    installed << QString::fromLatin1(korean);
  }
  // Qt adds its foundry to a name that several foundries give a font ("C059
  // [UKWN]"); fontconfig knows the name alone.
  for (const QString& family : QFontDatabase::families()) {
    if (!HasHangul(family) && QFontDatabase::isSmoothlyScalable(family) &&
        !family.contains(u'[')) {
      installed << family;
      break;
    }
  }
  ASSERT_EQ(installed.size(), 4) << "no installed font without Hangul";
  for (const QString& family : installed) {
    SCOPED_TRACE(family.toStdString());
    ASSERT_TRUE(QFontDatabase::hasFamily(family))
        << "the font is not installed (fonts-nanum, fonts-noto-cjk, fonts-unfonts-core)";
    EXPECT_EQ(KoreanFamilyFor(family), family);
  }
}

// Once the main window is on the screen, its version label, all digits and
// Latin letters, and its buttons are in a font with Hangul, the same one.
TEST_F(MainWindowTest, TextsAreInTheFontOfTheirHangul) {
  auto* label = Find<QLabel>(*main_, "Label1");
  auto* button = Find<QPushButton>(*main_, "kocalcac");
  ASSERT_NE(label, nullptr);
  ASSERT_NE(button, nullptr);
  const QString family = QFontInfo(label->font()).family();
  EXPECT_TRUE(HasHangul(family)) << family.toStdString();
  EXPECT_EQ(QFontInfo(button->font()).family(), family);
  EXPECT_EQ(label->font().pointSize(), 9);
}

}  // namespace
}  // namespace kodelcalc
