// Absurd input pasted into every box of every calculator: a million
// characters, pasted with Ctrl+V as a user would. The box keeps what it can
// hold and the compute press answers at once, with its message or its
// lines; nothing hangs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <vector>

#include "widget_support.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

// Time a press may take, pasted text and all, under the sanitizers too.
constexpr qint64 kPressBoundMs = 3000;
constexpr qsizetype kMillion = 1000000;

struct Calculator {
  const char* button;  // on the main window
  const char* window;
  std::vector<const char*> boxes;  // text boxes and editable lists
};

const Calculator kCalculators[] = {
    {"kocalcac", "koac", {"Text1", "Text2"}},
    {"kocalcti", "koti", {"Text1", "Text2"}},
    {"kocalcmi", "komi", {"Text1", "Text2"}},
    {"kocalcsg", "kosg", {"Text1", "Text2", "Text3", "Text4"}},
    {"kocalccl", "kocl", {"Text1", "Text2", "Text3"}},
    {"kocalcex", "koex", {"Text1", "Text2", "Text3"}},
    {"kocalcsu", "kosu", {"Text1", "Combo1"}},
    {"kocalcra", "kora", {"Combo1", "Combo2", "Combo3"}},
};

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
  for (const Calculator& calculator : kCalculators) {
    for (const char* boxName : calculator.boxes) {
      for (const Pasted& pasted : PastedTexts()) {
        SCOPED_TRACE(std::string(calculator.window) + " " + boxName + ": " + pasted.what);
        QPointer<QWidget> window = OpenFrom(*main_, calculator.button, calculator.window);
        ASSERT_NE(window, nullptr);
        QLineEdit* box = TextFieldOf(*window, boxName);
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

}  // namespace
}  // namespace kodelcalc
