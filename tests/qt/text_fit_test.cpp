// Every text of the Qt program whole, in its own user-interface font and in
// three Korean fonts of different metrics, at the scale factor the run was
// set up with (QT_SCALE_FACTOR; the runs cover 1, 1.25, 1.5 and 2): for
// every control of every window, its text, broken into lines as the control
// breaks it and measured with QFontMetrics in the control's font, lies
// inside what the control shows it in; no two texts overlap; and a box that
// is taller than its table says is no taller than its text needs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "expected_layouts.h"
#include "qt/form_window.h"
#include "qt/text_layout.h"
#include "qt/ui_font.h"
#include "qt/wrapping_button.h"
#include "qt/wrapping_label.h"
#include "ui/twips.h"
#include "test_program.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

// A control's text as the user sees it, in the window's coordinates.
struct ShownText {
  std::string_view name;
  QRect text;   // what its lines cover
  QRect shown;  // where the control shows text
};

QRect InWindow(const QWidget& control, const QRect& rect) {
  return rect.translated(control.mapTo(control.window(), QPoint(0, 0)));
}

// Lines broken at blanks only: each a run of `text`'s words, in order, and
// between two of them only blanks; and no line but the first starts with a
// mark that closes the words before it, as a colon alone on a line would.
::testing::AssertionResult BrokenAtBlanksOnly(const QString& text, const QStringList& lines) {
  qsizetype at = 0;
  for (const QString& line : lines) {
    if (at > 0 && !line.isEmpty() && QStringLiteral(":;,.!?)]}").contains(line.front())) {
      return ::testing::AssertionFailure()
             << "\"" << line.toStdString() << "\" starts a line of \"" << text.toStdString() << "\"";
    }
    while (at < text.size() && text[at] == u' ') ++at;
    if (line.isEmpty() || text.mid(at, line.size()) != line ||
        (at + line.size() < text.size() && text[at + line.size()] != u' ')) {
      return ::testing::AssertionFailure()
             << "\"" << line.toStdString() << "\" breaks \"" << text.toStdString() << "\"";
    }
    at += line.size();
  }
  while (at < text.size() && text[at] == u' ') ++at;
  if (at != text.size()) return ::testing::AssertionFailure() << "lines lose a part";
  return ::testing::AssertionSuccess();
}

// A line edit's one line where it draws it (its cursor's height and place,
// as input methods are told) and as wide as its text.
ShownText LineOf(std::string_view name, const QLineEdit& edit) {
  const QRect cursor = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const QRect area = TextArea(edit);
  const QRect line(area.left(), cursor.top(), edit.fontMetrics().horizontalAdvance(edit.text()),
                   edit.fontMetrics().height());
  return ShownText{name, InWindow(edit, line), InWindow(edit, area)};
}

std::optional<ShownText> TextOfControl(const Control& control, QWidget& widget) {
  const QFontMetrics metrics = widget.fontMetrics();
  switch (control.kind) {
    case ControlKind::Label:
    case ControlKind::LinkLabel: {
      const auto& label = static_cast<const WrappingLabel&>(widget);
      const QStringList lines = label.PaintedLines();
      EXPECT_TRUE(BrokenAtBlanksOnly(label.text(), lines));
      const QRect shown = label.contentsRect();
      QRect tall = shown;
      tall.setHeight(1 << 16);
      return ShownText{control.name,
                       InWindow(label, metrics.boundingRect(tall, Qt::AlignLeft | Qt::AlignTop,
                                                            lines.join(u'\n'))),
                       InWindow(label, shown)};
    }
    case ControlKind::Button: {
      const auto& button = static_cast<const WrappingPushButton&>(widget);
      const QStringList lines = button.PaintedLines();
      EXPECT_TRUE(BrokenAtBlanksOnly(button.text(), lines));
      const QRect shown = button.CaptionRect();
      return ShownText{control.name,
                       InWindow(button, metrics.boundingRect(shown, Qt::AlignCenter,
                                                             lines.join(u'\n'))),
                       InWindow(button, shown)};
    }
    case ControlKind::TextBox:
      return LineOf(control.name, static_cast<const QLineEdit&>(widget));
    case ControlKind::ComboBox: {
      const auto& combo = static_cast<const QComboBox&>(widget);
      EXPECT_NE(combo.lineEdit(), nullptr);
      if (combo.lineEdit() == nullptr) return std::nullopt;
      EXPECT_TRUE(combo.rect().contains(combo.lineEdit()->geometry()));
      return LineOf(control.name, *combo.lineEdit());
    }
    case ControlKind::OptionButton: {
      const auto& button = static_cast<const QRadioButton&>(widget);
      const QRect shown = TextArea(button);
      const QRect text(shown.left(), shown.top() + (shown.height() - metrics.height()) / 2,
                       metrics.horizontalAdvance(button.text()), metrics.height());
      return ShownText{control.name, InWindow(button, text), InWindow(button, shown)};
    }
    case ControlKind::Frame: {
      const auto& frame = static_cast<const QGroupBox&>(widget);
      const QRect title = TitleArea(frame);
      const QRect text(title.topLeft(),
                       QSize(metrics.horizontalAdvance(frame.title()), metrics.height()));
      return ShownText{control.name, InWindow(frame, text), InWindow(frame, frame.rect())};
    }
    case ControlKind::ListBox:
    case ControlKind::Picture:
      return std::nullopt;
  }
  return std::nullopt;
}

std::string Text(const QRect& rect) {
  return "{" + std::to_string(rect.x()) + ", " + std::to_string(rect.y()) + ", " +
         std::to_string(rect.width()) + ", " + std::to_string(rect.height()) + "}";
}

// Each window of the program, opened with the application font `family`.
void CheckEveryWindow(const QString& family) {
  QtProgram program;
  QWidget* main = OpenTopLevel("Kocalc");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
  for (const ExpectedWindow& expected : ExpectedWindows()) {
    SCOPED_TRACE(expected.name);
    QWidget* window = expected.openedBy.empty() ? main : OpenFrom(*main, expected.name);
    ASSERT_NE(window, nullptr);
    auto* form = qobject_cast<QtFormWindow*>(window);
    ASSERT_NE(form, nullptr);
    EXPECT_GE(window->height(), expected.height);
    std::vector<ShownText> texts;
    for (const Control& control : form->form().Description().controls) {
      SCOPED_TRACE(control.name);
      auto* widget = Find<QWidget>(*window, std::string(control.name).c_str());
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(QFontInfo(widget->font()).family(), family);
      EXPECT_TRUE(window->rect().contains(InWindow(*widget, widget->rect())))
          << Text(InWindow(*widget, widget->rect())) << " is not inside the window";
      const std::optional<ShownText> shown = TextOfControl(control, *widget);
      if (!shown) continue;
      EXPECT_LE(shown->text.width(), shown->shown.width())
          << Text(shown->text) << " is wider than " << Text(shown->shown);
      EXPECT_LE(shown->text.height(), shown->shown.height())
          << Text(shown->text) << " is taller than " << Text(shown->shown);
      // Grown for its text, by no more than it needs.
      if (control.kind != ControlKind::Frame &&
          widget->height() > TwipsToPixels(control.twips.height)) {
        EXPECT_EQ(shown->text.height(), shown->shown.height()) << "grown to " << widget->height();
      }
      texts.push_back(*shown);
    }
    for (std::size_t a = 0; a < texts.size(); ++a) {
      for (std::size_t b = a + 1; b < texts.size(); ++b) {
        EXPECT_FALSE(texts[a].text.intersects(texts[b].text))
            << texts[a].name << " " << Text(texts[a].text) << " overlaps " << texts[b].name
            << " " << Text(texts[b].text);
      }
    }
    if (!expected.openedBy.empty()) {
      window->close();
      Settle();
    }
  }
  CloseAllWindows();
}

TEST(TextFitTest, EveryTextLiesWholeInWhatItsControlShowsAndOverlapsNoOther) {
  const QFont before = QApplication::font();
  {
    // The program's own: taken as its first window is exposed.
    SCOPED_TRACE("the user-interface font");
    CheckEveryWindow(KoreanFamilyFor(before.family()));
  }
  for (const char* family : {"NanumGothic", "Noto Sans CJK KR", "UnDotum"}) {
    SCOPED_TRACE(family);
    QFont font(QString::fromUtf8(family));
    font.setPointSize(9);
    ASSERT_EQ(QFontInfo(font).family(), font.family())
        << "the font is not installed (fonts-nanum, fonts-noto-cjk, fonts-unfonts-core)";
    QApplication::setFont(font);
    CheckEveryWindow(font.family());
  }
  QApplication::setFont(before);
}

}  // namespace
}  // namespace kodelcalc
