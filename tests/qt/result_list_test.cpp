// The result list as a user uses it: selecting lines with the mouse and the
// keys, copying them to the real clipboard with Ctrl+C or from the context
// menu (opened by the right button, the menu key and Shift+F10), scrolling
// sideways to the end of the longest line. Selecting never reorders,
// removes or scrolls the lines.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTimer>
#include <functional>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "qt/form_window.h"
#include "qt/text.h"
#include "test_printers.h"
#include "test_program.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

#ifdef Q_OS_WIN
const QString kLineEnd = QStringLiteral("\r\n");
#else
const QString kLineEnd = QStringLiteral("\n");
#endif

// A context menu as the user saw it.
struct ShownMenu {
  QStringList texts;
  QStringList drawn;  // each entry as its style draws it: "caption\tkey"
  std::vector<bool> enabled;
  QPoint position;  // its top-left corner on the screen
};

// Keeps the text of each menu entry that it draws.
class MenuTextRecorder : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        element == CE_MenuItem && item != nullptr && item->menuItemType == QStyleOptionMenuItem::Normal) {
      drawn << item->text;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }

  mutable QStringList drawn;
};

// `menu`'s entries as it draws them.
QStringList DrawnEntries(QMenu& menu) {
  MenuTextRecorder recorder;
  menu.setStyle(&recorder);
  menu.grab();
  menu.setStyle(nullptr);
  return recorder.drawn;
}

// Runs `action`; each context menu it opens is read and then handed to
// `answer` (which clicks an entry or presses a key in it). Returns the menus
// in the order they opened.
std::vector<ShownMenu> AnswerMenus(const std::function<void()>& action,
                                   const std::function<void(QMenu&)>& answer) {
  std::vector<ShownMenu> shown;
  QPointer<QMenu> answered;
  QTimer watcher;
  watcher.setInterval(5);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || menu == answered || !menu->isVisible()) return;
    answered = menu;
    ShownMenu seen;
    for (QAction* entry : menu->actions()) {
      seen.texts << entry->text();
      seen.enabled.push_back(entry->isEnabled());
    }
    seen.position = menu->pos();
    seen.drawn = DrawnEntries(*menu);
    shown.push_back(seen);
    answer(*menu);
  });
  watcher.start();
  action();
  watcher.stop();
  return shown;
}

// Clicks the entry of `menu` whose text is `text`.
std::function<void(QMenu&)> ClickEntry(const QString& text) {
  return [text](QMenu& menu) {
    for (QAction* entry : menu.actions()) {
      if (entry->text() == text) {
        QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier,
                          menu.actionGeometry(entry).center());
        return;
      }
    }
    ADD_FAILURE() << "no entry " << text.toStdString();
    menu.close();
  };
}

// Presses `key` in `menu`: an access key, or Escape.
std::function<void(QMenu&)> PressInMenu(Qt::Key key) {
  return [key](QMenu& menu) { QTest::keyClick(&menu, key); };
}

const QString kCopy = QStringLiteral("복사(&C)");
const QString kCopyAll = QStringLiteral("모두 복사(&A)");
// Beside "복사", the key that copies in the list too; Ctrl+A only selects.
const QStringList kDrawnMenu{QStringLiteral("복사(&C)\tCtrl+C"), kCopyAll};

class ResultListTest : public WindowFromMainTest {
 protected:
  ResultListTest() : WindowFromMainTest("koac") {}

  void SetUp() override {
    WindowFromMainTest::SetUp();
    if (HasFatalFailure()) return;
    list_ = Find<QListWidget>(*window_, "List1");
    ASSERT_NE(list_, nullptr);
    QApplication::clipboard()->setText(kUntouched);
  }
  void TearDown() override {
    QApplication::clipboard()->clear();
    WindowFromMainTest::TearDown();
  }

  // Three presses of other inputs: six lines, each different.
  QStringList PressThreeTimes() {
    for (const auto& [defense, damage] : {std::pair{"-95", "1000000"}, {"0", "2000"},
                                          {"150", "35"}}) {
      TypeOver(*window_, "Text1", QString::fromLatin1(defense));
      TypeOver(*window_, "Text2", QString::fromLatin1(damage));
      Click(*window_, "Command1");
    }
    const QStringList lines = ListLines(*window_);
    EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), 6);
    return lines;
  }

  void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(list_->viewport(), button, modifiers,
                      list_->visualItemRect(list_->item(row)).center());
  }

  // A right click at `point` of the list's viewport, through the window as
  // the window system delivers it, so Qt makes a context menu event of it.
  void RightClickAt(const QPoint& point) {
    QTest::mouseClick(window_->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      list_->viewport()->mapTo(window_.data(), point));
  }

  QString Clipboard() const { return QApplication::clipboard()->text(); }

  std::vector<int> SelectedRows() const {
    std::vector<int> rows;
    for (int row = 0; row < list_->count(); ++row) {
      if (list_->item(row)->isSelected()) rows.push_back(row);
    }
    return rows;
  }

  const QString kUntouched = QStringLiteral("(what the clipboard held)");
  QListWidget* list_ = nullptr;
};

TEST_F(ResultListTest, CtrlCCopiesTheSelectedLinesFirstToLast) {
  const QStringList lines = PressThreeTimes();
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(list_->selectionMode(), QAbstractItemView::ExtendedSelection);
  const struct {
    const char* how;
    std::function<void()> select;
    std::vector<int> rows;
  } cases[] = {
      {"a click", [&] { ClickRow(1); }, {1}},
      {"Shift+click", [&] { ClickRow(1); ClickRow(3, Qt::ShiftModifier); }, {1, 2, 3}},
      {"Ctrl+click, not contiguous",
       [&] { ClickRow(0); ClickRow(2, Qt::ControlModifier); ClickRow(5, Qt::ControlModifier); },
       {0, 2, 5}},
      {"selected last to first", [&] { ClickRow(4); ClickRow(1, Qt::ControlModifier); }, {1, 4}},
      {"Ctrl+click takes one out",
       [&] { ClickRow(0); ClickRow(3, Qt::ShiftModifier); ClickRow(1, Qt::ControlModifier); },
       {0, 2, 3}},
      {"Shift+arrows",
       [&] {
         ClickRow(2);
         PressKey(list_, Qt::Key_Down, Qt::ShiftModifier);
         PressKey(list_, Qt::Key_Down, Qt::ShiftModifier);
       },
       {2, 3, 4}},
      {"Ctrl+A", [&] { list_->setFocus(); PressKey(list_, Qt::Key_A, Qt::ControlModifier); },
       {0, 1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    QApplication::clipboard()->setText(kUntouched);
    c.select();
    ASSERT_EQ(SelectedRows(), c.rows);
    PressKey(list_, Qt::Key_C, Qt::ControlModifier);
    QStringList copied;
    for (const int row : c.rows) copied << lines[row];
    EXPECT_EQ(Clipboard(), copied.join(kLineEnd));
    EXPECT_EQ(ListLines(*window_), lines);
  }

  // Plain text only, UTF-8 as the text/plain data.
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->formats(), QStringList{"text/plain"});
  EXPECT_EQ(data->data("text/plain"), lines.join(kLineEnd).toUtf8());
}

TEST_F(ResultListTest, AMouseDragSelectsTheLinesItCrosses) {
  PressThreeTimes();
  const QPoint from = list_->visualItemRect(list_->item(1)).center();
  const QPoint to = list_->visualItemRect(list_->item(3)).center();
  QTest::mousePress(list_->viewport(), Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(list_->viewport(), to);
  QTest::mouseRelease(list_->viewport(), Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 2, 3}));
}

// The keys move through a list far longer than its box; only they and the
// scroll bars scroll it.
TEST_F(ResultListTest, KeysMoveThroughALongListAndScrollToTheCurrentLine) {
  for (int press = 0; press < 100; ++press) Click(*window_, "Command1");
  ASSERT_EQ(list_->count(), 200);
  QScrollBar* vertical = list_->verticalScrollBar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return vertical->maximum() > 0; }));
  EXPECT_EQ(vertical->value(), 0);
  const auto rowOnTop = [&] { return list_->indexAt(QPoint(2, 2)).row(); };
  // The last line shown whole.
  const auto lastInView = [&] {
    int last = -1;
    for (int row = 0; row < list_->count(); ++row) {
      const QRect line = list_->visualItemRect(list_->item(row));
      if (line.top() >= 0 && line.bottom() < list_->viewport()->height()) last = row;
    }
    return last;
  };

  ClickRow(0);
  PressKey(list_, Qt::Key_End);
  EXPECT_EQ(list_->currentRow(), 199);
  EXPECT_EQ(vertical->value(), vertical->maximum());
  EXPECT_EQ(lastInView(), 199);

  PressKey(list_, Qt::Key_Home);
  EXPECT_EQ(list_->currentRow(), 0);
  EXPECT_EQ(rowOnTop(), 0);

  const int perPage = lastInView() + 1;
  PressKey(list_, Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_EQ(list_->currentRow(), perPage);
  std::vector<int> page(static_cast<std::size_t>(perPage + 1));
  std::iota(page.begin(), page.end(), 0);
  EXPECT_EQ(SelectedRows(), page);
  EXPECT_EQ(lastInView(), perPage);

  PressKey(list_, Qt::Key_Up);
  PressKey(list_, Qt::Key_Up);
  EXPECT_EQ(list_->currentRow(), perPage - 2);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{perPage - 2}));
  EXPECT_EQ(lastInView(), perPage);  // in view already: no scrolling
}

TEST_F(ResultListTest, WithNothingSelectedCtrlCCopiesNothing) {
  PressThreeTimes();
  list_->setFocus();
  PressKey(list_, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), kUntouched);
  ClickRow(2);
  ClickRow(2, Qt::ControlModifier);  // and out again
  ASSERT_TRUE(SelectedRows().empty());
  PressKey(list_, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), kUntouched);
}

TEST_F(ResultListTest, SelectingNeitherScrollsNorReordersAndLinesStillArriveBelow) {
  for (int press = 0; press < 10; ++press) Click(*window_, "Command1");
  const QStringList lines = ListLines(*window_);
  ASSERT_TRUE(QTest::qWaitFor([&] { return list_->verticalScrollBar()->maximum() > 0; }));
  ClickRow(0);
  ClickRow(1, Qt::ShiftModifier);
  PressKey(list_, Qt::Key_A, Qt::ControlModifier);
  PressKey(list_, Qt::Key_C, Qt::ControlModifier);
  ClickRow(1, Qt::ControlModifier);
  EXPECT_EQ(list_->verticalScrollBar()->value(), 0);
  EXPECT_EQ(list_->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(ListLines(*window_), lines);

  // A press with lines selected appends below, keeps the selection and
  // does not scroll.
  const std::vector<int> selected = SelectedRows();
  Click(*window_, "Command1");
  EXPECT_EQ(ListLines(*window_).mid(0, lines.size()), lines);
  EXPECT_EQ(ListLines(*window_).size(), lines.size() + 2);
  EXPECT_EQ(SelectedRows(), selected);
  EXPECT_EQ(list_->verticalScrollBar()->value(), 0);
  EXPECT_EQ(list_->indexAt(QPoint(2, 2)).row(), 0);
}

TEST_F(ResultListTest, TheRightButtonOpensTheMenuAndCopyCopiesTheSelection) {
  const QStringList lines = PressThreeTimes();
  ClickRow(1);
  ClickRow(3, Qt::ControlModifier);
  const QPoint onRow3 = list_->visualItemRect(list_->item(3)).center();
  std::vector<ShownMenu> menus = AnswerMenus([&] { RightClickAt(onRow3); }, ClickEntry(kCopy));
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].texts, (QStringList{kCopy, kCopyAll}));
  EXPECT_EQ(menus[0].drawn, kDrawnMenu);
  EXPECT_EQ(menus[0].enabled, (std::vector<bool>{true, true}));
  EXPECT_EQ(menus[0].position, list_->viewport()->mapToGlobal(onRow3));
  EXPECT_EQ(Clipboard(), lines[1] + kLineEnd + lines[3]);
  EXPECT_EQ(ListLines(*window_), lines);

  // Escape closes it and copies nothing.
  QApplication::clipboard()->setText(kUntouched);
  menus = AnswerMenus([&] { RightClickAt(onRow3); }, PressInMenu(Qt::Key_Escape));
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(Clipboard(), kUntouched);
}

TEST_F(ResultListTest, WithNothingSelectedCopyIsGreyedAndCopyAllCopiesEveryLine) {
  Click(*window_, "Command1");  // two lines, with room below them
  const QStringList lines = ListLines(*window_);
  const QPoint belowTheLines(4, list_->viewport()->height() - 4);
  ASSERT_EQ(list_->indexAt(belowTheLines).row(), -1);
  const std::vector<ShownMenu> menus =
      AnswerMenus([&] { RightClickAt(belowTheLines); }, ClickEntry(kCopyAll));
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].texts, (QStringList{kCopy, kCopyAll}));
  EXPECT_EQ(menus[0].enabled, (std::vector<bool>{false, true}));
  EXPECT_EQ(Clipboard(), lines.join(kLineEnd));
  EXPECT_TRUE(SelectedRows().empty());
}

TEST_F(ResultListTest, TheMenuKeyAndShiftF10OpenTheMenuBelowTheCurrentLine) {
  const QStringList lines = PressThreeTimes();
  ClickRow(4);
  ClickRow(2, Qt::ShiftModifier);
  const QPoint belowRow2 =
      list_->viewport()->mapToGlobal(list_->visualItemRect(list_->item(2)).bottomLeft());
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Qt::Key accessKey;
    QString copied;
  } cases[] = {
      {"the menu key, then C", Qt::Key_Menu, Qt::NoModifier, Qt::Key_C,
       QStringList{lines[2], lines[3], lines[4]}.join(kLineEnd)},
      {"Shift+F10, then A", Qt::Key_F10, Qt::ShiftModifier, Qt::Key_A, lines.join(kLineEnd)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QApplication::clipboard()->setText(kUntouched);
    const std::vector<ShownMenu> menus =
        AnswerMenus([&] { PressKey(list_, c.key, c.modifiers); }, PressInMenu(c.accessKey));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].texts, (QStringList{kCopy, kCopyAll}));
    EXPECT_EQ(menus[0].drawn, kDrawnMenu);
    EXPECT_EQ(menus[0].enabled, (std::vector<bool>{true, true}));
    EXPECT_EQ(menus[0].position, belowRow2 + QPoint(0, 1));
    EXPECT_EQ(Clipboard(), c.copied);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2, 3, 4}));
  }
}

// Appended lines of different lengths, the longest neither first nor last:
// scrolled to the right end, the list shows the whole longest line.
TEST_F(ResultListTest, TheHorizontalScrollBarReachesTheEndOfTheLongestLine) {
  auto* view = qobject_cast<QtFormWindow*>(window_.data());
  ASSERT_NE(view, nullptr);
  const std::string longest =
      "총 경험치(휴경 적용시) : 171.180억 (378.540억) 총 경험치(휴경 적용시) : 171.180억";
  const std::vector<std::string> first{"1굴", "2굴 경험치 : 691,200,000"};
  const std::vector<std::string> second{longest, "짧은 줄"};
  view->AppendLines("List1", first);
  view->AppendLines("List1", second);
  view->AppendLines("List1", std::vector<std::string>{"3굴 경험치 : 1,036,800,000"});
  ASSERT_EQ(list_->count(), 5);
  QListWidgetItem* item = list_->item(2);
  ASSERT_EQ(item->text(), FromUtf8(longest));
  const int textWidth = list_->fontMetrics().horizontalAdvance(item->text());
  ASSERT_GT(textWidth, list_->viewport()->width());

  QScrollBar* sideways = list_->horizontalScrollBar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return sideways->maximum() > 0; }));
  sideways->setValue(sideways->maximum());
  const QRect shown = list_->visualItemRect(item);
  EXPECT_GE(shown.width(), textWidth);
  EXPECT_LE(shown.right(), list_->viewport()->width() - 1);
  EXPECT_GE(shown.right(), list_->viewport()->width() - 1 - sideways->singleStep());
  // Every row still has the first row's height.
  EXPECT_EQ(list_->visualItemRect(list_->item(4)).height(),
            list_->visualItemRect(list_->item(0)).height());

  // Left and Right move the lines sideways, as in a list box; the current
  // line stays.
  ClickRow(2);
  const int right = sideways->value();
  PressKey(list_, Qt::Key_Left);
  EXPECT_EQ(sideways->value(), right - sideways->singleStep());
  PressKey(list_, Qt::Key_Right);
  EXPECT_EQ(sideways->value(), right);
  EXPECT_EQ(list_->currentRow(), 2);
}

}  // namespace
}  // namespace kodelcalc
