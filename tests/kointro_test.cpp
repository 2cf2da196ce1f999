/*
 * Tests the about window as a real widget, in two set-ups. AboutWindowTest builds kointro directly
 * and gives it an opener that records addresses in opened_ and answers with openerSucceeds_, so
 * both outcomes can be played without a browser. AboutFromMainWindowTest opens it through the main
 * window and catches what the default opener passes to QDesktopServices. Appearance snapshots,
 * taken before and after clicks, show whether the window changed. DesktopUrlRecorder declares
 * Q_OBJECT in a source file, which is why the .moc file is included at the end.
 */
#include "ui/kointro.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "app/kocalc.h"
#include "app/window_lifecycle.h"
#include "ui/message_box.h"
#include "widget_support.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;

const QUrl kCharacterPage(
    QStringLiteral("https://www.kodel.example/character?server=가람&name=푸른돌"));
const QUrl kBlogPost(QStringLiteral("https://blog.kodel.example/posts/kodel-calculator-0.2"));
const QUrl kFanCommunity(QStringLiteral("https://cafe.kodel.example/kodelusers"));
const QUrl kUnionCommunity(QStringLiteral("https://cafe.kodel.example/byeolbit"));
const QUrl kFanSite(QStringLiteral("https://village.kodel.example/"));

// The rows copy the QUrl objects above. Objects at namespace scope in one source file are
// initialised from top to bottom, so this table has to stay below them.
const struct LinkCase {
  const char* label;
  QUrl address;
} kLinks[] = {
    {"Label16", kCharacterPage}, {"Label17", kBlogPost}, {"Label11", kFanCommunity},
    {"Label13", kUnionCommunity}, {"Label4", kFanSite},
};

// Everything the user sees of the window, to check that a click on a label
// changes none of it.
struct Appearance {
  QRect geometry;
  bool visible = false;
  QStringList texts;

  // The defaulted comparison goes member by member, so a field added to Appearance is compared
  // without further work.
  friend bool operator==(const Appearance&, const Appearance&) = default;
};

// Each text is stored with its label's object name, so a failed comparison tells which label
// changed. Picture1 is a QLabel too and adds an entry, but its pixmap is not compared.
Appearance AppearanceOf(const QWidget& window) {
  Appearance seen{window.geometry(), window.isVisible(), {}};
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    seen.texts << label->objectName() + QStringLiteral("=") + label->text();
  }
  return seen;
}

// The ASSERT leaves just this helper when the label is missing, and the calling test runs on. The
// click lands in the middle of the label.
void ClickLabel(const QWidget& window, const char* name) {
  auto* label = Find<QLabel>(window, name);
  ASSERT_NE(label, nullptr);
  QTest::mouseClick(label, Qt::LeftButton);
}

// The about window with an opener that records each address it is given
// and succeeds or fails as the test says.
class AboutWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The opener captures the fixture and writes to opened_, so the window must not take clicks
    // after the fixture is gone; TearDown() closes it in time.
    window_ = new kointro([this](const QUrl& address) {
      opened_.push_back(address);
      return openerSucceeds_;
    });
    // The window deletes itself when closed, so the fixture holds it in a QPointer, which turns
    // null at that moment, and has no delete of its own.
    window_->setAttribute(Qt::WA_DeleteOnClose);
    // The placement is applied before the window is shown, and the wait for exposure ensures that
    // it is on screen before a test sends it mouse or key events.
    PlaceNewWindow(*window_, kointro::kPlacement);
    ShowAndActivate(*window_);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
  }
  void TearDown() override { CloseAllWindows(); }

  QPointer<kointro> window_;
  std::vector<QUrl> opened_;
  // Read afresh at each click, so a test can switch between failure and success while the window
  // stays open.
  bool openerSucceeds_ = true;
};

TEST_F(AboutWindowTest, HasItsFixedFrameAndNoButtons) {
  EXPECT_EQ(window_->objectName(), "kointro");
  EXPECT_EQ(window_->windowTitle(), "제작자 소개");
  EXPECT_EQ(window_->size(), QSize(586, 329));  // 8790 x 4935 twips
  EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
  EXPECT_FALSE(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window_->windowFlags() & Qt::WindowCloseButtonHint);
  // No buttons and no text fields: the links are labels, and closing is left to the title bar.
  EXPECT_TRUE(window_->findChildren<QAbstractButton*>().isEmpty());
  EXPECT_TRUE(window_->findChildren<QLineEdit*>().isEmpty());
}

TEST_F(AboutWindowTest, ShowsEveryLabelInItsPlaceWithItsText) {
  // Twips / 15, halves up: 3240 -> 216, 5055 -> 337, 165 -> 11.
  const struct {
    const char* name;
    QRect pixels;
    const char* text;
  } labels[] = {
      {"Label1", {216, 16, 105, 17}, "제작자의.. 변(?)"},
      {"Label2", {216, 40, 337, 41},
       "코델 종합계산기에 두번째 업데이트가 이루어 졌습니다. 이번 기능에는 12가지 기능중 "
       "8개의 기능이 사용가능 합니다. 시험기간이라 언제 또 업데이트 할지는 미지수.. -_-;;;"},
      {"Label5", {216, 88, 305, 25},
       "계산식 검증을 도와준 은빛여우@가람 님께 고마움을 전합니다. 다음 업데이트도 기대해 "
       "주세요."},
      {"Label7", {216, 128, 297, 17}, "더욱 확장된 기능을 쓰시고 싶다면 IRC로 접속!"},
      {"Label8", {216, 144, 321, 17}, "(서버 : irc.kodel.example / 채널 : #코델계산기)"},
      {"Label16", {224, 176, 201, 11}, "제작자 : Nebrix (푸른돌@가람)"},
      {"Label9", {224, 192, 137, 17}, "제작언어 : C++ (Qt)"},
      {"Label10", {224, 208, 137, 17}, "제작시간 : 2시간"},
      {"Label15", {224, 224, 345, 17}, "버그문의는 블로그(주소클릭)에 방문하셔서 댓글 남겨주세요."},
      {"Label18", {311, 256, 41, 15}, "Blog :"},
      {"Label17", {352, 256, 145, 17}, "blog.kodel.example"},
      {"Label12", {224, 272, 129, 17}, "코델 유저 모임 카페 :"},
      {"Label11", {352, 272, 225, 17}, "cafe.kodel.example/kodelusers"},
      {"Label14", {248, 288, 97, 17}, "\"별빛\" 연합 카페 :"},
      {"Label13", {352, 288, 185, 17}, "cafe.kodel.example/byeolbit"},
      {"Label3", {276, 304, 73, 17}, "코델 마을 :"},
      {"Label4", {352, 304, 185, 17}, "village.kodel.example"},
  };
  for (const auto& c : labels) {
    SCOPED_TRACE(c.name);
    auto* label = Find<QLabel>(*window_, c.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), c.pixels);
    EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
    // Plain text keeps Qt from interpreting a label's content as markup, and word wrap lets the
    // long notes run over several lines.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(label->wordWrap());
  }
  // The picture box, and nothing else besides the labels.
  auto* picture = Find<QLabel>(*window_, "Picture1");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->geometry(), QRect(8, 8, 193, 289));
  // findChildren() searches the whole tree, so the 17 rows plus the picture must account for all
  // 18 widgets. A new label without a row here fails the test.
  EXPECT_EQ(window_->findChildren<QWidget*>().size(), std::size(labels) + 1);
}

// Each text fits its box: no line is wider than the box, the long notes run
// over several lines, and the box cuts off at most the blank space above the
// capitals and half the descent below the last line (the feet of "(", "@",
// "g", "y"). The credit line's 11-pixel box holds a 14-pixel line only so.
TEST_F(AboutWindowTest, EveryTextFitsItsBox) {
  const QFontMetrics metrics(window_->font());
  for (const QLabel* label : window_->findChildren<QLabel*>()) {
    if (label->objectName() == "Picture1") continue;
    SCOPED_TRACE(label->objectName().toStdString());
    const QRect box = label->contentsRect();
    // The height of 1000 is mere headroom; the box's width is what forces the wrapping. A single
    // word wider than the box cannot be wrapped and shows up as a needed width above the box's.
    const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 1000),
                                              Qt::TextWordWrap, label->text());
    EXPECT_LE(needed.width(), box.width());
    const int lines = needed.height() / metrics.lineSpacing();
    if (label->objectName() == "Label2" || label->objectName() == "Label5") {
      EXPECT_GE(lines, 2);
    } else {
      EXPECT_EQ(lines, 1);
    }
    // Where the text starts, counted from the top of the box. Centring a 14-pixel line in an
    // 11-pixel box gives (11 - 14) / 2 = -1.5, so 1.5 pixels are lost at either end. Dividing by
    // 2.0 keeps that half pixel. Labels without vertical centring are taken to start at 0.
    const double top = label->alignment() & Qt::AlignVCenter
                           ? (box.height() - needed.height()) / 2.0
                           : 0.0;
    // The top of the capitals lies the ascent minus the capital height below the start of the
    // line; up to one pixel of them may be lost.
    EXPECT_GE(top + metrics.ascent() - metrics.capHeight(), -1.0) << "tops cut off";
    // Each line after the first moves the baseline down by one line spacing, so a two-line text
    // adds it once.
    const double lastBaseline = top + (lines - 1) * metrics.lineSpacing() + metrics.ascent();
    EXPECT_LE(lastBaseline + metrics.descent() / 2.0, box.height()) << "last line cut off";
  }
}

TEST_F(AboutWindowTest, PictureIsAColourPictureOfItsSize) {
  auto* picture = Find<QLabel>(*window_, "Picture1");
  ASSERT_NE(picture, nullptr);
  const QImage image = picture->pixmap().toImage();
  EXPECT_EQ(image.size(), QSize(197, 287));
  // Sky, meadow, cape, status bars: many hues, not a grey or blank picture.
  QSet<int> hues;
  // Every third pixel in both directions is enough: 66 columns by 96 rows, 6336 samples.
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) {
      const QColor colour = image.pixelColor(x, y);
      // Dull and dark pixels are skipped, because their hue means little and a pure grey has none
      // (Qt reports -1). Dividing by 30 sorts the hues 0 to 359 into 12 groups, so 200 and 209
      // both count as group 6, and small shades of one colour do not pass for many.
      if (colour.hsvSaturation() > 100 && colour.value() > 60) hues << colour.hsvHue() / 30;
    }
  }
  EXPECT_GE(hues.size(), 4);
}

// Label18 is plain text and serves as the pattern. Font, colours and pointer shape must match it,
// so a link cannot be told apart by looking at it.
TEST_F(AboutWindowTest, LinksLookLikeTheOtherLabels) {
  const auto* plain = Find<QLabel>(*window_, "Label18");
  ASSERT_NE(plain, nullptr);
  for (const LinkCase& link : kLinks) {
    SCOPED_TRACE(link.label);
    const auto* label = Find<QLabel>(*window_, link.label);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->font().underline());
    EXPECT_EQ(label->font(), plain->font());
    EXPECT_EQ(label->palette(), plain->palette());
    EXPECT_EQ(label->cursor().shape(), plain->cursor().shape());
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
  }
}

TEST_F(AboutWindowTest, EachLinkOpensItsOwnAddressAndChangesNothing) {
  const Appearance before = AppearanceOf(*window_);
  for (const LinkCase& link : kLinks) {
    SCOPED_TRACE(link.label);
    opened_.clear();
    // AnswerMessages() returns the message boxes that came up during the click; an empty result
    // means that the link opened silently.
    EXPECT_TRUE(AnswerMessages([&] { ClickLabel(*window_, link.label); }).empty());
    EXPECT_EQ(opened_, std::vector<QUrl>{link.address});
    EXPECT_EQ(AppearanceOf(*window_), before);
  }
}

TEST_F(AboutWindowTest, CreditLineOpensTheCharacterPageAndBlogLineThePost) {
  ClickLabel(*window_, "Label16");
  ClickLabel(*window_, "Label17");
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_EQ(opened_[0], kCharacterPage);
  // Different hosts rule out that the credit line merely leads to another page of the blog.
  EXPECT_NE(opened_[0].host(), kBlogPost.host());
  // The blog's label shows the blog; its link is one post on it.
  EXPECT_EQ(opened_[1], kBlogPost);
  EXPECT_EQ(opened_[1].host(), Find<QLabel>(*window_, "Label17")->text());
  EXPECT_NE(opened_[1].toString(), Find<QLabel>(*window_, "Label17")->text());
}

TEST_F(AboutWindowTest, LabelsWithoutALinkDoNothing) {
  const Appearance before = AppearanceOf(*window_);
  for (const char* name : {"Label18", "Label12", "Label14", "Label3", "Label1", "Label2",
                           "Label15", "Picture1"}) {
    SCOPED_TRACE(name);
    // Picture1 is in the list as well, since it is a QLabel and could be given a click handler
    // just like the others.
    EXPECT_TRUE(AnswerMessages([&] { ClickLabel(*window_, name); }).empty());
  }
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(AppearanceOf(*window_), before);
}

TEST_F(AboutWindowTest, ReleasingTheButtonOffTheLinkOpensNothing) {
  auto* label = Find<QLabel>(*window_, "Label11");
  ASSERT_NE(label, nullptr);
  QTest::mousePress(label, Qt::LeftButton);
  // The release falls 5 pixels beyond the label's right edge, so press and release do not make a
  // click. The right button is tried next, inside the label, and must not open the page either.
  QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() + 5, 5));
  QTest::mouseClick(label, Qt::RightButton);
  EXPECT_TRUE(opened_.empty());
}

TEST_F(AboutWindowTest, EveryClickOpensThePageAgainAndTheWindowStays) {
  const Appearance before = AppearanceOf(*window_);
  for (int click = 0; click < 3; ++click) ClickLabel(*window_, "Label17");
  EXPECT_EQ(opened_, (std::vector<QUrl>{kBlogPost, kBlogPost, kBlogPost}));
  // Settling gives a pending close time to take effect. As the window deletes itself on closing, a
  // pointer that is still set proves that it stayed open.
  Settle();
  EXPECT_FALSE(window_.isNull());
  EXPECT_EQ(OpenTopLevel("kointro"), window_.data());
  EXPECT_EQ(AppearanceOf(*window_), before);
}

TEST_F(AboutWindowTest, AFailedOpeningSaysSoAndTheWindowStays) {
  openerSucceeds_ = false;
  const Appearance before = AppearanceOf(*window_);
  for (int click = 0; click < 2; ++click) {
    SCOPED_TRACE(click);
    // OnlyMessage() yields the one message of this click; the loop shows that a repeated failure
    // is reported again and not swallowed.
    const ShownMessage shown = OnlyMessage([&] { ClickLabel(*window_, "Label13"); });
    EXPECT_EQ(shown.text, "웹 페이지를 열 수 없습니다.");
    EXPECT_EQ(shown.icon, QMessageBox::Information);
    EXPECT_EQ(shown.title, kProgramTitle);
    EXPECT_EQ(shown.buttons, QStringList{"확인"});
  }
  // Both attempts reached the opener with the same address, so a failure does not disable the
  // link.
  EXPECT_EQ(opened_, (std::vector<QUrl>{kUnionCommunity, kUnionCommunity}));
  Settle();
  EXPECT_EQ(OpenTopLevel("kointro"), window_.data());
  EXPECT_EQ(AppearanceOf(*window_), before);

  // The other links still try their pages.
  openerSucceeds_ = true;
  ClickLabel(*window_, "Label4");
  EXPECT_EQ(opened_.back(), kFanSite);
}

TEST_F(AboutWindowTest, KeyboardReachesEveryLinkAndOpensIt) {
  // Five Tabs give six names, and the fifth returns to Label16. The keys below therefore start
  // from the first link.
  EXPECT_EQ(FocusSequence(*window_, 5),
            (QStringList{"Label16", "Label17", "Label11", "Label13", "Label4", "Label16"}));
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::keyClick(focused, Qt::Key_Return);
  QTest::keyClick(focused, Qt::Key_Tab);
  // The focus widget is asked for again because the Tab has moved it from Label16 to Label17.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);  // not a key that opens
  EXPECT_EQ(opened_, (std::vector<QUrl>{kCharacterPage, kBlogPost}));
}

TEST_F(AboutWindowTest, ScreenReadersHearWhereEachLinkLeads) {
  for (const LinkCase& link : kLinks) {
    SCOPED_TRACE(link.label);
    auto* label = Find<QLabel>(*window_, link.label);
    ASSERT_NE(label, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), label->text());
    // toString() gives the readable form of the address, with the Korean letters of the query
    // instead of percent codes.
    EXPECT_EQ(accessible->text(QAccessible::Description),
              QStringLiteral("웹 페이지 열기: ") + link.address.toString());
  }
}

// Catches what the default opener hands to the desktop, in place of a
// browser.
class DesktopUrlRecorder : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> opened;

 public slots:
  // QDesktopServices calls this slot by its name as text. Renaming it, or taking it out of the
  // slots section, still compiles but breaks the delivery at run time.
  void Open(const QUrl& address) { opened.push_back(address); }
};

// The about window as the main window opens it, with the default opener.
class AboutFromMainWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    // The handler is registered before the main window exists and removed after it is gone. No
    // click in between can start a real browser, and the desktop services are not left pointing at
    // a destroyed recorder_.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder_, "Open");
    MainWindowTest::SetUp();
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  }

  DesktopUrlRecorder recorder_;
};

TEST_F(AboutFromMainWindowTest, OpensCentredOnTheScreenAndOnlyOnce) {
  Click(*main_, "intro");
  QWidget* window = OpenTopLevel("kointro");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_EQ(window->windowTitle(), "제작자 소개");
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // One pixel of tolerance covers the rounding when a window and a screen of different parity are
  // centred on whole pixels.
  EXPECT_LE(std::abs(window->geometry().center().x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(window->geometry().center().y() - screen.center().y()), 1);

  // Moved off the centre on purpose: if the second click opened the window anew or placed it
  // again, the geometry would no longer match.
  window->move(window->pos() + QPoint(20, 10));
  const QRect moved = window->geometry();
  Click(*main_, "intro");
  Settle();
  EXPECT_EQ(CountOpen("kointro"), 1);
  EXPECT_EQ(OpenTopLevel("kointro"), window);
  EXPECT_EQ(window->geometry(), moved);

  // A QPointer is needed to see the deletion, as the raw pointer would go on holding the old
  // address. Once the window is gone, the button must open a new one.
  QPointer<QWidget> closing = window;
  window->close();  // the title bar's close box
  Settle();
  EXPECT_TRUE(closing.isNull());
  Click(*main_, "intro");
  EXPECT_EQ(CountOpen("kointro"), 1);
}

TEST_F(AboutFromMainWindowTest, HandsEachLinkToTheDefaultBrowser) {
  Click(*main_, "intro");
  QWidget* window = OpenTopLevel("kointro");
  ASSERT_NE(window, nullptr);
  std::vector<QUrl> expected;
  for (const LinkCase& link : kLinks) {
    ClickLabel(*window, link.label);
    expected.push_back(link.address);
  }
  // One comparison covers the addresses, their order and the absence of extra openings.
  EXPECT_EQ(recorder_.opened, expected);
  EXPECT_EQ(OpenTopLevel("kointro"), window);
}

}  // namespace
}  // namespace kodelcalc

#include "kointro_test.moc"
