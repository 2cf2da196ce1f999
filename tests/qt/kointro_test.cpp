// The about window as Qt shows it: the picture, link labels that look like the others and act on a click, Enter or Space,
// and the system's browser behind them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QDesktopServices>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QUrl>
#include <string>
#include <vector>

#include "expected_messages.h"
#include "expected_results.h"
#include "qt/message_box.h"
#include "qt/system_services.h"
#include "qt/text.h"
#include "test_printers.h"
#include "test_program.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;
using Addresses = std::vector<std::string>;

using expected::kLinks;
// Owned strings, so they can be listed in an Addresses value and handed to the opener as they are.
const std::string kCharacterPage(expected::kCharacterPage);
const std::string kBlogPost(expected::kBlogPost);

// Presses and releases the left button in the middle of the label. A missing label fails the test,
// but the assertion returns only from this helper: the caller goes on.
void ClickLabel(const QWidget& window, const char* name) {
  auto* label = Find<QLabel>(window, name);
  ASSERT_NE(label, nullptr);
  QTest::mouseClick(label, Qt::LeftButton);
}

class AboutWindowTest : public WindowFromMainTest {
 protected:
  AboutWindowTest() : WindowFromMainTest("kointro") {}

  // A reference to the record itself, so a test that clears it starts counting afresh.
  Addresses& Opened() { return program_->fixed.opened; }
};

TEST_F(AboutWindowTest, PictureIsAColourPictureOfItsSize) {
  auto* picture = Find<QLabel>(*window_, "Picture1");
  ASSERT_NE(picture, nullptr);
  const QImage image = picture->pixmap().toImage();
  EXPECT_EQ(image.size(), QSize(197, 287));
  // Sky, meadow, cape, status bars: many hues, not a grey or blank picture.
  QSet<int> hues;
  // Every third pixel in each direction is enough to judge the colours.
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) {
      const QColor colour = image.pixelColor(x, y);
      // Greyish and dark pixels are skipped, since their hue says little; pure grey has hue -1 and
      // saturation 0, so it never gets in. The rest fall into twelve bins of 30 degrees: hue 215
      // gives bin 7.
      if (colour.hsvSaturation() > 100 && colour.value() > 60) hues << colour.hsvHue() / 30;
    }
  }
  EXPECT_GE(hues.size(), 4);
  EXPECT_EQ(picture->frameStyle(), QFrame::WinPanel | QFrame::Sunken);
}

TEST_F(AboutWindowTest, LinksLookLikeTheOtherLabels) {
  // The yardstick is a label that opens nothing when clicked, as the next test checks.
  const auto* plain = Find<QLabel>(*window_, "Label18");
  ASSERT_NE(plain, nullptr);
  for (const expected::Link& link : kLinks) {
    SCOPED_TRACE(link.label);
    const auto* label = Find<QLabel>(*window_, std::string(link.label).c_str());
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->font().underline());
    EXPECT_EQ(label->font(), plain->font());
    EXPECT_EQ(label->palette(), plain->palette());
    EXPECT_EQ(label->cursor().shape(), plain->cursor().shape());
  }
}

TEST_F(AboutWindowTest, AClickOnALinkOpensItsAddressAndOnAnyOtherLabelNothing) {
  for (const expected::Link& link : kLinks) {
    SCOPED_TRACE(link.label);
    // Emptied for each link, so the comparison below also catches an address opened twice or left
    // from the link before.
    Opened().clear();
    EXPECT_TRUE(AnswerMessages([&] { ClickLabel(*window_, std::string(link.label).c_str()); }).empty());
    EXPECT_EQ(Opened(), Addresses{std::string(link.address)});
  }
  // Not cleared between these clicks: an address opened by any one of them would still be there at
  // the end.
  Opened().clear();
  for (const char* name : {"Label18", "Label12", "Label14", "Label3", "Label1", "Picture1"}) {
    ClickLabel(*window_, name);
  }
  EXPECT_TRUE(Opened().empty());
  Settle();
  EXPECT_EQ(OpenTopLevel("kointro"), window_.data());
}

TEST_F(AboutWindowTest, ReleasingTheButtonOffTheLinkOpensNothing) {
  auto* label = Find<QLabel>(*window_, "Label11");
  ASSERT_NE(label, nullptr);
  QTest::mousePress(label, Qt::LeftButton);
  // Released 5 pixels beyond the label's right edge, after a press inside it. The right click that
  // follows is inside the label, and must open nothing either.
  QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() + 5, 5));
  QTest::mouseClick(label, Qt::RightButton);
  EXPECT_TRUE(Opened().empty());
}

TEST_F(AboutWindowTest, AFailedOpeningSaysSoInAMessageBox) {
  // Set before the click, so that the opener reports failure and the window has to show its
  // message.
  program_->fixed.openerSucceeds = false;
  const ShownMessage shown = OnlyMessage([&] { ClickLabel(*window_, "Label13"); });
  EXPECT_EQ(shown.text, FromUtf8(expected::kCannotOpenWebPage.text));
  EXPECT_EQ(shown.icon, QMessageBox::Information);
  EXPECT_EQ(shown.title, FromUtf8(expected::kMessageTitle));
  EXPECT_EQ(shown.buttons, QStringList{"확인"});
  Settle();
  EXPECT_EQ(OpenTopLevel("kointro"), window_.data());
}

TEST_F(AboutWindowTest, KeyboardReachesEveryLinkAndOpensIt) {
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->objectName(), "Label16");
  // Return acts on the link that has the focus at the start, Tab moves on to the next one, and
  // Space acts there. The order of the two addresses expected below therefore checks the tab order
  // too.
  QTest::keyClick(focused, Qt::Key_Return);
  QTest::keyClick(focused, Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);  // not a key that opens
  EXPECT_EQ(Opened(), (Addresses{kCharacterPage, kBlogPost}));
}

TEST_F(AboutWindowTest, ScreenReadersHearWhereEachLinkLeads) {
  for (const expected::Link& link : kLinks) {
    SCOPED_TRACE(link.label);
    auto* label = Find<QLabel>(*window_, std::string(link.label).c_str());
    ASSERT_NE(label, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), label->text());
    EXPECT_EQ(accessible->text(QAccessible::Description),
              QStringLiteral("웹 페이지 열기: ") + FromUtf8(link.address));
  }
}

// Catches what the system's opener hands to the desktop, in place of a
// browser.
class DesktopUrlRecorder : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> opened;

 public slots:
  // Must stay a slot with this name and parameter: setUrlHandler is given the name as text and the
  // call is resolved at run time.
  void Open(const QUrl& address) { opened.push_back(address); }
};

TEST(SystemWebOpener, HandsTheAddressToTheDesktop) {
  DesktopUrlRecorder recorder;
  // Diverts https addresses only; another scheme would still go to the real desktop.
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "Open");
  const SystemServices services = QtSystemServices();
  // EXPECT, not ASSERT: a failure here must not skip the removal of the handler below.
  EXPECT_TRUE(services.openWebAddress(kCharacterPage));
  EXPECT_TRUE(services.openWebAddress(kBlogPost));
  // The handler holds for the whole process, and the recorder lives only as long as this test.
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  EXPECT_EQ(recorder.opened, (std::vector<QUrl>{QUrl(FromUtf8(kCharacterPage)),
                                                QUrl(FromUtf8(kBlogPost))}));
}

}  // namespace
}  // namespace kodelcalc

#include "kointro_test.moc"
