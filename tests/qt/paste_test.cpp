// Pasting into the boxes with Ctrl+V, as a user does. Absurd input in every
// box of every calculator, a million characters: the box keeps what it can
// hold and the compute press answers at once, with its message or its
// lines; nothing hangs. Text with line breaks or NUL characters: the boxes
// are single-line, so a paste keeps what comes before its first line break,
// no NUL enters, and the result file gets no split line and no 0x00 byte.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "expected_layouts.h"
#include "expected_messages.h"
#include "expected_results.h"
#include "qt/text.h"
#include "report/code_page_949.h"
#include "test_printers.h"
#include "test_program.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

// Time a press may take, pasted text and all, under the sanitizers too.
constexpr qint64 kPressBoundMs = 3000;
constexpr qsizetype kMillion = 1000000;

struct Pasted {
  const char* what;
  QString text;
};

// A million nines (far beyond the double range), and a 5 with a million
// blanks after it (a number, once the blanks are read past).
std::vector<Pasted> PastedTexts() {
  return {{"a million nines", QString(kMillion, QLatin1Char('9'))},
          {"5 and a million blanks", QStringLiteral("5") + QString(kMillion, QLatin1Char(' '))}};
}

// The text field of the box `name`: a text box, or an editable list's.
QLineEdit* TextFieldOf(const QWidget& window, const char* name) {
  if (auto* list = window.findChild<QComboBox*>(QString::fromLatin1(name))) {
    return list->lineEdit();
  }
  return Find<QLineEdit>(window, name);
}

class PasteTest : public MainWindowTest {
 protected:
  void TearDown() override {
    QApplication::clipboard()->clear();
    MainWindowTest::TearDown();
  }
};

TEST_F(PasteTest, AMillionCharactersInAnyBoxGetAnAnswerAtOnce) {
  for (const ExpectedWindow* calculator : Calculators()) {
    for (std::string_view boxName : InputsOf(*calculator)) {
      for (const Pasted& pasted : PastedTexts()) {
        SCOPED_TRACE(std::string(calculator->name) + " " + std::string(boxName) + ": " +
                     pasted.what);
        QPointer<QWidget> window = OpenFrom(*main_, calculator->name);
        ASSERT_NE(window, nullptr);
        QLineEdit* box = TextFieldOf(*window, std::string(boxName).c_str());
        ASSERT_NE(box, nullptr);

        QApplication::clipboard()->setText(pasted.text);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // The box holds as much of it as its length limit lets it.
        const qsizetype held = std::min(pasted.text.size(), qsizetype{box->maxLength()});
        EXPECT_EQ(box->text().size(), held);
        EXPECT_EQ(box->text(), pasted.text.left(held));

        const qsizetype linesBefore = ListLines(*window).size();
        QElapsedTimer timer;
        timer.start();
        const std::vector<ShownMessage> shown =
            AnswerMessages([&] { Click(*window, "Command1"); });
        const qint64 elapsed = timer.elapsed();
        const qsizetype added = ListLines(*window).size() - linesBefore;
        EXPECT_LT(elapsed, kPressBoundMs) << "the press took " << elapsed << " ms";
        // Exactly one answer: one message and no lines, or lines and no message.
        EXPECT_TRUE((shown.size() == 1 && added == 0) || (shown.empty() && added > 0))
            << shown.size() << " messages, " << added << " lines";
        EXPECT_EQ(box->text().size(), held) << "the press changed the box";
        window->close();
        Settle();
      }
    }
  }
}

// Pastes `text` with Ctrl+V into `box`, where the cursor is.
void Paste(QLineEdit* box, const QString& text) {
  QApplication::clipboard()->setText(text);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

const QChar kNul(0);

TEST_F(PasteTest, APasteKeepsWhatComesBeforeItsFirstLineBreakAndNoNul) {
  QPointer<QWidget> window = OpenFrom(*main_, "komi");
  ASSERT_NE(window, nullptr);
  QLineEdit* box = Find<QLineEdit>(*window, "Text1");
  const struct {
    const char* name;
    QString pasted;
    QString held;
  } cases[] = {
      {"CR LF", "12\r\n34", "501200"},
      {"LF", "12\n34", "501200"},
      {"CR", "12\r34", "501200"},
      {"line separator", QStringLiteral("12\u202834"), "501200"},
      {"paragraph separator", QStringLiteral("12\u202934"), "501200"},
      {"a NUL", QStringLiteral("1") + kNul + QStringLiteral("2"), "501200"},
      {"a NUL and a break", QStringLiteral("1") + kNul + QStringLiteral("2\r\n") + kNul,
       "501200"},
      {"a break first", "\r\n34", "5000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TypeOver(box, "5000");
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_Right);
    Paste(box, c.pasted);
    EXPECT_EQ(box->text(), c.held);
    EXPECT_EQ(box->cursorPosition(), c.held.size() - 2) << "the cursor follows the paste";
  }
  // Over a selection, as over the whole text after Ctrl+A.
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  Paste(box, "1000000\r\n2000000\r\n");
  EXPECT_EQ(box->text(), "1000000");
}

TEST_F(PasteTest, ADropDownListsTextFieldIsSingleLineToo) {
  QPointer<QWidget> window = OpenFrom(*main_, "kora");
  ASSERT_NE(window, nullptr);
  auto* list = Find<QComboBox>(*window, "Combo1");
  list->setFocus();
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
  Paste(list->lineEdit(), QStringLiteral("강철") + kNul + QStringLiteral("투구\r\n세시투구"));
  EXPECT_EQ(list->currentText(), "강철투구");
  EXPECT_EQ(list->currentIndex(), -1);  // still no pick
}

TEST_F(PasteTest, PastedBreaksAndNulsNeverReachTheResultFile) {
  QPointer<QWidget> window = OpenFrom(*main_, "komi");
  ASSERT_NE(window, nullptr);
  QLineEdit* hp = Find<QLineEdit>(*window, "Text1");
  QLineEdit* mp = Find<QLineEdit>(*window, "Text2");
  hp->setFocus();
  QTest::keyClick(hp, Qt::Key_A, Qt::ControlModifier);
  Paste(hp, "1000000\r\n999");
  mp->setFocus();
  QTest::keyClick(mp, Qt::Key_A, Qt::ControlModifier);
  Paste(mp, QStringLiteral("10") + kNul + QStringLiteral("00000"));
  EXPECT_EQ(hp->text(), "1000000");
  EXPECT_EQ(mp->text(), "1000000");
  Click(*window, "Command1");
  const ShownMessage saved = OnlyMessage([&] { Click(*window, "Command2"); });
  EXPECT_EQ(saved.text, FromUtf8(expected::kSaved.text));

  const std::string bytes =
      FileBytes(program_->fixed.folder.path() / std::filesystem::path(u8"결과저장.txt"));
  EXPECT_EQ(bytes.find('\0'), std::string::npos);
  const std::string text = expected::HeavenDefaultsSaved();
  EXPECT_EQ(bytes, ToCodePage949(text).value_or("(no code page 949)"));
}

}  // namespace
}  // namespace kodelcalc
