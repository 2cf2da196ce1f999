// The three experience calculators, komi, kosg and kocl, opened from the
// main window and used as a user does: compute, edit, save, and read the
// saved file.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "app/kocalc.h"
#include "report/code_page_949.h"
#include "ui/kocl.h"
#include "ui/komi.h"
#include "ui/kosg.h"
#include "widget_support.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

// These texts are compared whole with what the message box shows, so a changed space or full stop
// fails the tests.
const QString kSaved = "'결과저장.txt' 로 저장되었습니다.";
const QString kNoResults = "출력된 결과가 존재하지 않습니다.";
const QString kNotSaved = "결과를 '결과저장.txt' 로 저장하지 못했습니다.";
// Last line of a saved file; SaveAndExpectFile puts an empty line before it.
const QString kCredit = "Made by Nebrix (푸른돌@가람)";

// Computed from 1,000,000 in both boxes. The tests below use the same five lines scaled: inputs of
// 5,000,000 give five times these values, and 34.236억 becomes 171.180억.
const QStringList kHeavenDefaults{
    "1굴 경험치 : 345,600,000",
    "2굴 경험치 : 691,200,000",
    "3굴 경험치 : 1,036,800,000",
    "클리어 경험치 : 1,350,000,000",
    "총 경험치(휴경 적용시) : 34.236억 (75.708억)",
};
// One shot every 2.5 seconds for 60 minutes is 3600 / 2.5 = 1440 shots. At 5,400,000 a shot that
// is 7,776,000,000, shown as 77.760억 because 억 is 100,000,000; the second kind earns twice as
// much.
const QStringList kSiegeDefaults{
    "2.5초당 1회 발사 기준 획득 경험치",
    "한발당 경험치(발석차/충차) : 5,400,000/10,800,000",
    "60분 동안 획득한 경험치(발석차) : 77.760억",
    "60분 동안 획득한 경험치(충차) : 155.520억",
};
// The first line is 50,000 times the 1,350,000 that a chronicle experience of 1 gives in
// ChronicleSavesThreeInputs.
const QStringList kChronicleDefaults{
    "환산된 경험치 :67,500,000,000.000",
    "15번의 풀경 및 3,075,490,544의 잔여 경험치",
};

// The main window is open, and the working directory is an empty folder of
// the test's own, where the save buttons write.
class ExperienceWindowTest : public MainWindowTest {
 protected:
  // The working directory is changed before the base fixture sets up, so the main window and
  // whatever it opens run in the temporary folder from the start. The old path has to be read
  // before the change, as TearDown goes back to it.
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    savedWorkingDirectory_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    MainWindowTest::SetUp();
  }
  // Runs in the reverse order of SetUp. Going back to the old directory also matters for the
  // clean-up: folder_ is deleted when the fixture is destroyed, after TearDown, and Windows does
  // not delete a directory that is still the current one.
  void TearDown() override {
    MainWindowTest::TearDown();
    QDir::setCurrent(savedWorkingDirectory_);
  }

  // Clicks the main window's button and gives the window it opened.
  QWidget* Open(const char* button, const char* window) {
    Click(*main_, button);
    QWidget* opened = OpenTopLevel(window);
    // ASSERT_NE cannot be used in a function that returns a value, so a missing window is recorded
    // here and null is returned. Callers check the pointer with ASSERT_NE before they use it.
    EXPECT_NE(opened, nullptr) << window << " did not open";
    if (opened != nullptr) {
      // Callers read the focus and the position next, which need a window that is really on
      // screen.
      EXPECT_TRUE(QTest::qWaitForWindowExposed(opened));
    }
    return opened;
  }

  // The click is passed as a function, so that OnlyMessage can run it and catch the message box it
  // brings up. Presses that should show no message, such as a successful compute, use Click
  // directly.
  static ShownMessage Press(QWidget& window, const char* button) {
    return OnlyMessage([&] { Click(window, button); });
  }

  // Built from folder_ and not from the current directory, so a save that went elsewhere shows up
  // as a missing file.
  QString ResultFilePath() const { return QDir(folder_.path()).filePath("결과저장.txt"); }

  // The result file's bytes, or "(missing)".
  std::string FileBytes() const {
    QFile file(ResultFilePath());
    // The marker tells a missing file from an empty one, which would give an empty string. The
    // file is opened without QIODevice::Text, so CR LF arrives unchanged and the comparison covers
    // the line ends.
    if (!file.open(QIODevice::ReadOnly)) return "(missing)";
    return file.readAll().toStdString();
  }

  // Presses the save button of `window` and checks that the file holds
  // exactly the title prefix with the moment of the press, `inputs` and
  // `results` in code page 949, as the saving message said.
  void SaveAndExpectFile(QWidget& window, const QString& titlePrefix,
                         const QStringList& inputs, const QStringList& results) {
    // The program reads the clock itself during the press, so the test can't know the exact
    // moment. It takes the time on both sides and accepts a file stamped with either.
    const QDateTime before = QDateTime::currentDateTime();
    const ShownMessage shown = Press(window, "Command2");
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_EQ(shown.text, kSaved);
    EXPECT_EQ(shown.icon, QMessageBox::Information);

    // Builds the whole expected file for one moment, with the date in the system locale's short
    // format and the time in its long one. The expected text thus follows the settings of the
    // machine that runs the test.
    auto fileAt = [&](const QDateTime& moment) {
      const QLocale locale = QLocale::system();
      QStringList lines{titlePrefix +
                            locale.toString(moment.date(), QLocale::ShortFormat) + " " +
                            locale.toString(moment.time(), QLocale::LongFormat) + ")",
                        ""};
      // Besides the results there are the title, the credit, three empty lines and the inputs. Two
      // inputs therefore give n + 7 lines for n results, and three inputs n + 8.
      lines << inputs << "" << results << "" << kCredit;
      // join puts CR LF only between lines, so the last line's own is added here. If the text has
      // no form in code page 949 the result is empty, which does not match a file with content.
      return ToCodePage949((lines.join("\r\n") + "\r\n").toStdString()).value_or("");
    };
    const std::string bytes = FileBytes();
    // The clock may pass a second between the two readings.
    if (bytes != fileAt(before)) {
      EXPECT_EQ(bytes, fileAt(after));
    }
    // Hidden entries are listed too, so a temporary file left behind by the save would fail the
    // test as well.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"결과저장.txt"});
  }

  // gtest builds a new fixture for each test, so every test starts with an empty folder and no
  // saved file passes from one to the next.
  QTemporaryDir folder_;
  QString savedWorkingDirectory_;
};

// One row of kLayouts: `button` is clicked in the main window, and `window` is the name then
// looked for among the top-level windows.
struct LayoutCase {
  const char* button;
  const char* window;
  const char* title;
  QSize size;
  std::vector<ControlLayout> controls;
  QStringList focus;  // from the window's opening, Tab after Tab, round once
};

// Twips / 15, halves up.
const LayoutCase kLayouts[] = {
    {"kocalcmi", "komi", "천명 경험치 계산", {298, 257},
     {{"Label1", {16, 19, 73, 17}, "순수 체력 :"},
      {"Text1", {88, 16, 81, 18}, "1000000"},
      {"Label2", {16, 43, 73, 17}, "순수 마력 :"},
      {"Text2", {88, 39, 81, 18}, "1000000"},
      {"List1", {8, 72, 281, 112}, nullptr},
      {"Command1", {8, 208, 81, 25}, "계산하기"},
      {"Command2", {108, 208, 81, 25}, "결과저장"},
      {"Command3", {208, 208, 81, 25}, "닫기"}},
     {"Text2", "Text1", "List1", "Command2", "Command1", "Command3", "Text2"}},
    {"kocalcsg", "kosg", "공성 경험치 계산", {324, 260},
     {{"Label1", {8, 19, 73, 17}, "순수 체력 :"},
      {"Text1", {80, 16, 81, 18}, "1000000"},
      {"Label2", {8, 43, 73, 17}, "순수 마력 :"},
      {"Text2", {80, 39, 81, 18}, "1000000"},
      {"Label3", {168, 19, 73, 17}, "발사시간 :"},
      {"Text3", {232, 16, 25, 18}, "2.5"},
      {"Label5", {256, 19, 49, 25}, "초당 1회"},
      {"Label4", {168, 43, 73, 17}, "공경시간 :"},
      {"Text4", {232, 39, 25, 18}, "60"},
      {"Label6", {256, 43, 25, 17}, "분"},
      {"List1", {8, 72, 305, 112}, nullptr},
      {"Command1", {16, 208, 81, 25}, "계산하기"},
      {"Command2", {120, 208, 81, 25}, "결과저장"},
      {"Command3", {224, 208, 81, 25}, "닫기"}},
     {"Command3", "Command1", "Command2", "List1", "Text1", "Text2", "Text3", "Text4",
      "Command3"}},
    {"kocalccl", "kocl", "연대기 경험치 계산", {312, 245},
     {{"Label1", {24, 19, 73, 17}, "순수 체력 :"},
      {"Text1", {96, 16, 81, 18}, "1000000"},
      {"Label2", {24, 43, 73, 17}, "순수 마력 :"},
      {"Text2", {96, 39, 81, 18}, "1000000"},
      {"Label3", {24, 68, 89, 17}, "연대기 경험치 :"},
      {"Text3", {120, 64, 81, 18}, "50000"},
      {"List1", {16, 88, 281, 100}, nullptr},
      {"Command1", {16, 208, 81, 25}, "계산하기"},
      {"Command2", {116, 208, 81, 25}, "결과저장"},
      {"Command3", {216, 208, 81, 25}, "닫기"}},
     {"Command3", "Command1", "Command2", "List1", "Text1", "Text2", "Text3", "Command3"}},
};

TEST_F(ExperienceWindowTest, EachWindowHasItsLayoutAndTabOrder) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.window);
    QWidget* window = Open(c.button, c.window);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(window->size(), c.size);
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    ExpectControls(*window, c.controls);
    EXPECT_TRUE(ListLines(*window).isEmpty());
    // The list holds the focus at opening and one entry after each Tab, so the number of Tabs is
    // one less than its size: seven entries for komi take six Tabs.
    EXPECT_EQ(FocusSequence(*window, static_cast<int>(c.focus.size()) - 1), c.focus);
    // Closed before the next row, so that the next window's focus is read without this one still
    // open.
    window->close();
    Settle();
  }
}

// Where the system puts a window cannot be foretold, so kocl is checked only through its constant
// at compile time, while the two centred windows are also measured on screen.
TEST_F(ExperienceWindowTest, HeavenAndSiegeOpenCentredAndChronicleWhereTheSystemPutsIt) {
  static_assert(komi::kPlacement == Placement::CentredOnScreen);
  static_assert(kosg::kPlacement == Placement::CentredOnScreen);
  static_assert(kocl::kPlacement == Placement::SystemDefault);
  // The available geometry leaves out areas such as a taskbar, so this is the centre of the usable
  // area, not of the whole screen.
  const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
  for (const auto& [button, name] : {std::pair{"kocalcmi", "komi"}, std::pair{"kocalcsg", "kosg"}}) {
    SCOPED_TRACE(name);
    QWidget* window = Open(button, name);
    ASSERT_NE(window, nullptr);
    // manhattanLength adds the horizontal and the vertical distance. The limit of 2 allows for
    // centres rounded to whole pixels: one pixel off in both directions passes, two and one does
    // not.
    EXPECT_LE((window->geometry().center() - screenCentre).manhattanLength(), 2);
  }
}

TEST_F(ExperienceWindowTest, LabelsNameTheirBoxes) {
  QWidget* siege = Open("kocalcsg", "kosg");
  ASSERT_NE(siege, nullptr);
  // Compared as pointers: the buddy must be that very box, not one that looks the same.
  EXPECT_EQ(Find<QLabel>(*siege, "Label3")->buddy(), Find<QLineEdit>(*siege, "Text3"));
  EXPECT_EQ(Find<QLabel>(*siege, "Label4")->buddy(), Find<QLineEdit>(*siege, "Text4"));
  QWidget* chronicle = Open("kocalccl", "kocl");
  ASSERT_NE(chronicle, nullptr);
  EXPECT_EQ(Find<QLabel>(*chronicle, "Label3")->buddy(), Find<QLineEdit>(*chronicle, "Text3"));
}

TEST_F(ExperienceWindowTest, HeavenComputesAndRefuses) {
  QWidget* window = Open("kocalcmi", "komi");
  ASSERT_NE(window, nullptr);
  Click(*window, "Command1");
  Click(*window, "Command1");
  // A compute appends to the list and does not clear it, so two presses give the five lines twice.
  EXPECT_EQ(ListLines(*window), kHeavenDefaults + kHeavenDefaults);

  // Both boxes are wrong, 0 by its range and "abc" by not being a number. The message about Text2
  // shows that both texts are checked to be numbers before any range is checked.
  TypeOver(*window, "Text1", "0");
  TypeOver(*window, "Text2", "abc");
  ShownMessage shown = Press(*window, "Command1");
  EXPECT_EQ(shown.text, "순수 마력은 숫자로만 입력되어야 합니다.");
  EXPECT_EQ(shown.icon, QMessageBox::Information);
  TypeOver(*window, "Text2", "1");
  shown = Press(*window, "Command1");
  EXPECT_EQ(shown.text, "계산 가능한 체력의 범위가 아닙니다.");
  EXPECT_EQ(shown.icon, QMessageBox::Critical);
  // Still the ten lines of the first two presses: a refusal adds nothing.
  EXPECT_EQ(ListLines(*window).size(), 10);

  TypeOver(*window, "Text1", "1");
  Click(*window, "Command1");
  // With 1 in both boxes the values are a millionth of the defaults, rounded to whole numbers:
  // 345.6 gives 346, 691.2 gives 691 and 1036.8 gives 1,037. The total is too small for three
  // decimals of 억, and no zero is written before the point.
  EXPECT_EQ(ListLines(*window).mid(10),
            (QStringList{"1굴 경험치 : 346", "2굴 경험치 : 691", "3굴 경험치 : 1,037",
                         "클리어 경험치 : 1,350",
                         "총 경험치(휴경 적용시) : .000억 (.000억)"}));
}

TEST_F(ExperienceWindowTest, SiegeComputesAndRefusesTheIntervalAndSpan) {
  QWidget* window = Open("kocalcsg", "kosg");
  ASSERT_NE(window, nullptr);
  Click(*window, "Command1");
  EXPECT_EQ(ListLines(*window), kSiegeDefaults);

  // An interval that does not divide the span shows that parts of a shot count: 60 / 7 is about
  // 8.571 shots, and times 5,400,000 that gives .463억. Eight whole shots would give .432억.
  TypeOver(*window, "Text3", "7");
  TypeOver(*window, "Text4", "1");
  Click(*window, "Command1");
  EXPECT_EQ(ListLines(*window).mid(4),
            (QStringList{"7초당 1회 발사 기준 획득 경험치",
                         "한발당 경험치(발석차/충차) : 5,400,000/10,800,000",
                         "1분 동안 획득한 경험치(발석차) : .463억",
                         "1분 동안 획득한 경험치(충차) : .926억"}));

  // Each row has one wrong value beside a valid one, so the message can only be about that value.
  // The last span, 1e307, is a number and passes the first check, but in seconds it would be
  // 6e308, more than a double can hold.
  const struct {
    const char* interval;
    const char* span;
    const char* message;
    QMessageBox::Icon icon;
  } refusals[] = {
      {"", "60", "발사시간은 숫자로만 입력되어야 합니다.", QMessageBox::Information},
      {"2.5", "한시간", "공경시간은 숫자로만 입력되어야 합니다.", QMessageBox::Information},
      {"0", "60", "발사시간은 0이 될 수 없습니다.", QMessageBox::Critical},
      {"1", "1e307", "계산 가능한 발사시간 또는 공경시간의 범위가 아닙니다.", QMessageBox::Critical},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(std::string(r.interval) + " / " + r.span);
    // Both boxes are typed anew for every row, so no row depends on the one before.
    TypeOver(*window, "Text3", QString::fromUtf8(r.interval));
    TypeOver(*window, "Text4", QString::fromUtf8(r.span));
    const ShownMessage shown = Press(*window, "Command1");
    EXPECT_EQ(shown.text, QString::fromUtf8(r.message));
    EXPECT_EQ(shown.icon, r.icon);
  }
  EXPECT_EQ(ListLines(*window).size(), 8);
}

TEST_F(ExperienceWindowTest, ChronicleComputesAndRefuses) {
  QWidget* window = Open("kocalccl", "kocl");
  ASSERT_NE(window, nullptr);
  Click(*window, "Command1");
  EXPECT_EQ(ListLines(*window), kChronicleDefaults);

  // As in the heaven window, a text that is not a number is reported before a value out of range,
  // even when the latter stands in an earlier box.
  TypeOver(*window, "Text1", "0");
  TypeOver(*window, "Text3", "abc");
  ShownMessage shown = Press(*window, "Command1");
  EXPECT_EQ(shown.text, "연대기 경험치는 숫자로만 입력되어야 합니다.");
  EXPECT_EQ(shown.icon, QMessageBox::Information);
  TypeOver(*window, "Text1", "1000000");
  // One above the limit. The default of 50000 computed above is the limit itself, so both sides of
  // the border are covered.
  TypeOver(*window, "Text3", "50001");
  shown = Press(*window, "Command1");
  EXPECT_EQ(shown.text, "계산 가능한 연대기 경험치의 범위가 아닙니다. 범위는 1~50000 까지 입니다.");
  EXPECT_EQ(shown.icon, QMessageBox::Critical);
  EXPECT_EQ(ListLines(*window).size(), 2);
}

TEST_F(ExperienceWindowTest, HeavenSavesItsEditedInputsAboveTheEarlierResults) {
  QWidget* window = Open("kocalcmi", "komi");
  ASSERT_NE(window, nullptr);
  Click(*window, "Command1");
  // Typed after the compute and not computed again: the save must take the inputs from the boxes
  // as they stand and the results from the list. A text that is not a number is saved as typed,
  // while a number gets its thousands separators.
  TypeOver(*window, "Text1", "abc");
  SaveAndExpectFile(*window, "천명 경험치 계산 결과 (",
                    {"입력된 체력 :abc", "입력된 마력 :1,000,000"}, kHeavenDefaults);
  // Saving changes neither the texts nor the list.
  EXPECT_EQ(Find<QLineEdit>(*window, "Text1")->text(), "abc");
  EXPECT_EQ(ListLines(*window), kHeavenDefaults);

  // A second save rewrites the whole file.
  TypeOver(*window, "Text1", "5000000");
  TypeOver(*window, "Text2", "5000000");
  Click(*window, "Command1");
  // The list still holds the first five lines, so the second file has ten results under the new
  // inputs.
  SaveAndExpectFile(*window, "천명 경험치 계산 결과 (",
                    {"입력된 체력 :5,000,000", "입력된 마력 :5,000,000"},
                    kHeavenDefaults + QStringList{"1굴 경험치 : 1,728,000,000",
                                                  "2굴 경험치 : 3,456,000,000",
                                                  "3굴 경험치 : 5,184,000,000",
                                                  "클리어 경험치 : 6,750,000,000",
                                                  "총 경험치(휴경 적용시) : 171.180억 (378.540억)"});
}

TEST_F(ExperienceWindowTest, SiegeSaveReplacesTheHeavenSave) {
  QWidget* heaven = Open("kocalcmi", "komi");
  ASSERT_NE(heaven, nullptr);
  Click(*heaven, "Command1");
  // This save leaves a file behind for the siege save to replace.
  ASSERT_EQ(Press(*heaven, "Command2").text, kSaved);

  QWidget* siege = Open("kocalcsg", "kosg");
  ASSERT_NE(siege, nullptr);
  TypeOver(*siege, "Text3", "2.50");
  Click(*siege, "Command1");
  QStringList lines = kSiegeDefaults;
  // The interval is repeated as typed, so 2.50 keeps its last zero. Its value is the same as 2.5,
  // and the other three lines stay as they are.
  lines[0] = "2.50초당 1회 발사 기준 획득 경험치";
  // Four result lines, n + 7 in the file; the interval and span are no inputs.
  SaveAndExpectFile(*siege, "공성 경험치 계산 결과 (",
                    {"입력된 체력 :1,000,000", "입력된 마력 :1,000,000"}, lines);
}

TEST_F(ExperienceWindowTest, ChronicleSavesThreeInputs) {
  QWidget* window = Open("kocalccl", "kocl");
  ASSERT_NE(window, nullptr);
  Click(*window, "Command1");
  TypeOver(*window, "Text3", "1");
  Click(*window, "Command1");
  // Two computes, four lines, n + 8 in the file.
  SaveAndExpectFile(*window, "연대기 경험치 계산 결과 (",
                    {"입력된 체력 :1,000,000", "입력된 마력 :1,000,000",
                     "입력된 연대기 경험치 :1"},
                    kChronicleDefaults + QStringList{"환산된 경험치 :1,350,000.000",
                                                     "0번의 풀경 및 1,350,000의 잔여 경험치"});
}

TEST_F(ExperienceWindowTest, SavingWithNoResultsTouchesNoFile) {
  for (const auto& [button, name] :
       {std::pair{"kocalcmi", "komi"}, std::pair{"kocalcsg", "kosg"},
        std::pair{"kocalccl", "kocl"}}) {
    SCOPED_TRACE(name);
    QWidget* window = Open(button, name);
    ASSERT_NE(window, nullptr);
    // Makes the compute on the next line fail, so the list is still empty when the save button is
    // pressed.
    TypeOver(*window, "Text1", "abc");
    Press(*window, "Command1");  // refused: still no results
    const ShownMessage shown = Press(*window, "Command2");
    EXPECT_EQ(shown.text, kNoResults);
    EXPECT_EQ(shown.icon, QMessageBox::Critical);
    EXPECT_EQ(FileBytes(), "(missing)");
  }

  // With a file from an earlier save, it stays byte for byte.
  QWidget* heaven = OpenTopLevel("komi");
  TypeOver(*heaven, "Text1", "1000000");
  Click(*heaven, "Command1");
  ASSERT_EQ(Press(*heaven, "Command2").text, kSaved);
  const std::string earlier = FileBytes();
  // The siege window is still open from the loop, with an empty list after its refused compute.
  EXPECT_EQ(Press(*OpenTopLevel("kosg"), "Command2").text, kNoResults);
  EXPECT_EQ(FileBytes(), earlier);
}

TEST_F(ExperienceWindowTest, FailedSaveSaysSoAndKeepsTheFolderAsItWas) {
  // A folder that holds the result file's name cannot be replaced by a file.
  ASSERT_TRUE(QDir(folder_.path()).mkdir("결과저장.txt"));
  QWidget* window = Open("kocalcmi", "komi");
  ASSERT_NE(window, nullptr);
  Click(*window, "Command1");
  const ShownMessage shown = Press(*window, "Command2");
  EXPECT_EQ(shown.text, kNotSaved);
  EXPECT_EQ(shown.icon, QMessageBox::Critical);
  EXPECT_EQ(shown.buttons, QStringList{"확인"});
  // entryList also gives folders, so the one entry here is the folder made above, with no
  // temporary file beside it.
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"결과저장.txt"});
  EXPECT_EQ(ListLines(*window), kHeavenDefaults);
}

TEST_F(ExperienceWindowTest, ReopeningStartsFromTheDefaults) {
  QWidget* window = Open("kocalcsg", "kosg");
  ASSERT_NE(window, nullptr);
  // Changed from its default, so that the 60 read after reopening can't be a value left over from
  // this window.
  TypeOver(*window, "Text4", "10");
  Click(*window, "Command1");
  Click(*main_, "kocalcsg");  // only brings it forward
  EXPECT_EQ(CountOpen("kosg"), 1);
  // The four lines are still there, so the second click neither cleared nor replaced the window.
  EXPECT_EQ(ListLines(*window).size(), 4);
  Click(*window, "Command3");
  // Pending events are handled before the count, as a closed window may not be gone at once.
  Settle();
  EXPECT_EQ(CountOpen("kosg"), 0);
  QWidget* reopened = Open("kocalcsg", "kosg");
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(Find<QLineEdit>(*reopened, "Text4")->text(), "60");
  EXPECT_TRUE(ListLines(*reopened).isEmpty());
}

}  // namespace
}  // namespace kodelcalc
