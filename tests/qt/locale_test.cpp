// The user's locale in the Qt program: the time a save writes, and the
// default texts of the calculators under German and French separators.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLineEdit>
#include <QLocale>
#include <QTimeZone>

#include "qt/system_services.h"
#include "qt/text.h"
#include "test_printers.h"
#include "test_program.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

TEST(WithoutTimeZone, DropsTheZoneAndTheBlanksBeforeIt) {
  const struct {
    const char* format;
    const char* kept;
  } cases[] = {
      {"AP h시 m분 s초 t", "AP h시 m분 s초"},  // Korean
      {"HH:mm:ss t", "HH:mm:ss"},              // German, French, Russian
      {"h:mm:ss AP t", "h:mm:ss AP"},          // English (United States)
      {"H時mm分ss秒 t", "H時mm分ss秒"},        // Japanese
      {"t HH:mm:ss", "HH:mm:ss"},              // Chinese: the zone first
      {"H:mm:ss (t)", "H:mm:ss"},              // Spanish, Persian
      {"H:mm:ss 'ч'. t", "H:mm:ss 'ч'."},      // Bulgarian, quoted text
      {"HH:mm:ss tttt", "HH:mm:ss"},
      {"HH:mm:ss  tt", "HH:mm:ss"},
      {"HH 'at' t", "HH 'at'"},                // a t inside quotes stays
      {"HH 'o''clock t' t", "HH 'o''clock t'"},
      {"HH:mm:ss", "HH:mm:ss"},                // no zone
      {"오후 h:mm:ss", "오후 h:mm:ss"},
      {"t", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(WithoutTimeZone(QString::fromUtf8(c.format)), QString::fromUtf8(c.kept));
  }
}

TEST(SaveMomentOf, WritesTheShortDateAndTheLongTimeWithoutTheZone) {
  const QDateTime at(QDate(2008, 4, 4), QTime(6, 45, 42), QTimeZone::utc());
  const QDateTime evening(QDate(2008, 4, 4), QTime(15, 4, 5), QTimeZone(9 * 3600));
  const struct {
    QLocale locale;
    QDateTime at;
    const char* date;
    const char* time;
  } cases[] = {
      {QLocale(QLocale::Korean, QLocale::SouthKorea), at, "08. 4. 4.", "오전 6시 45분 42초"},
      {QLocale(QLocale::Korean, QLocale::SouthKorea), evening, "08. 4. 4.", "오후 3시 4분 5초"},
      {QLocale(QLocale::German, QLocale::Germany), at, "04.04.08", "06:45:42"},
      {QLocale(QLocale::English, QLocale::UnitedStates), at, "4/4/08", "6:45:42 AM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.locale.name()) + " " + ToUtf8(c.at.toString(Qt::ISODate)));
    const SaveMoment moment = SaveMomentOf(c.locale, c.at);
    EXPECT_EQ(moment.date, c.date);
    EXPECT_EQ(moment.time, c.time);
  }
}

// The default texts that are numbers ("1.1" in koex, "2.5" in kosg) read
// in the user's separators, and the default press gives the numbers it
// gives under Korean ones, written with the user's separators.
class LocaleDefaultsTest : public MainWindowTest {
 protected:
  struct Defaults {
    QString ratio2;          // koex's Text3
    QStringList cashLine;    // koex's default press
    QString interval;        // kosg's Text3
    QStringList siegeLines;  // kosg's default press
  };

  Defaults Open(const NumberSeparators& separators) {
    program_->fixed.separators = separators;
    Defaults shown;
    QWidget* cash = OpenFrom(*main_, "koex");
    if (cash == nullptr) return shown;
    shown.ratio2 = Find<QLineEdit>(*cash, "Text3")->text();
    EXPECT_TRUE(AnswerMessages([&] { Click(*cash, "Command1"); }).empty());
    shown.cashLine = ListLines(*cash);
    cash->close();
    QWidget* siege = OpenFrom(*main_, "kosg");
    if (siege == nullptr) return shown;
    shown.interval = Find<QLineEdit>(*siege, "Text3")->text();
    EXPECT_TRUE(AnswerMessages([&] { Click(*siege, "Command1"); }).empty());
    shown.siegeLines = ListLines(*siege);
    siege->close();
    Settle();
    return shown;
  }
};

TEST_F(LocaleDefaultsTest, GermanAndFrenchReadTheDefaultsAsKoreanDoes) {
  const struct {
    const char* name;
    NumberSeparators separators;
    const char* ratio2;
    const char* cashLine;
    const char* interval;
    QStringList siegeLines;
  } cases[] = {
      {"Korean", {".", ","}, "1.1", "4,545,454.55전", "2.5",
       {"2.5초당 1회 발사 기준 획득 경험치", "한발당 경험치(발석차/충차) : 5,400,000/10,800,000",
        "60분 동안 획득한 경험치(발석차) : 77.760억", "60분 동안 획득한 경험치(충차) : 155.520억"}},
      {"German", {",", "."}, "1,1", "4.545.454,55전", "2,5",
       {"2,5초당 1회 발사 기준 획득 경험치", "한발당 경험치(발석차/충차) : 5.400.000/10.800.000",
        "60분 동안 획득한 경험치(발석차) : 77,760억", "60분 동안 획득한 경험치(충차) : 155,520억"}},
      {"French", {",", "\u202F"}, "1,1", "4\u202F545\u202F454,55전", "2,5",
       {"2,5초당 1회 발사 기준 획득 경험치",
        "한발당 경험치(발석차/충차) : 5\u202F400\u202F000/10\u202F800\u202F000",
        "60분 동안 획득한 경험치(발석차) : 77,760억", "60분 동안 획득한 경험치(충차) : 155,520억"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Defaults shown = Open(c.separators);
    EXPECT_EQ(shown.ratio2, QString::fromUtf8(c.ratio2));
    EXPECT_EQ(shown.cashLine, QStringList{QString::fromUtf8(c.cashLine)});
    EXPECT_EQ(shown.interval, QString::fromUtf8(c.interval));
    EXPECT_EQ(shown.siegeLines, c.siegeLines);
  }
}

}  // namespace
}  // namespace kodelcalc
