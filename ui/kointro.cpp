#include "ui/kointro.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPixmap>
#include <utility>

#include "ui/character_picture.h"
#include "ui/link_label.h"
#include "ui/message_box.h"
#include "ui/twips.h"
#include "ui/window_frame.h"

namespace kodelcalc {
namespace {

// Where the links lead. The blog's label shows the blog, and its link leads
// to the post on this version, where errors are reported in comments.
const QString kCharacterPage =
    QStringLiteral("https://www.kodel.example/character?server=가람&name=푸른돌");
const QString kBlogPost =
    QStringLiteral("https://blog.kodel.example/posts/kodel-calculator-0.2");
const QString kFanCommunity = QStringLiteral("https://cafe.kodel.example/kodelusers");
const QString kUnionCommunity = QStringLiteral("https://cafe.kodel.example/byeolbit");
const QString kFanSite = QStringLiteral("https://village.kodel.example/");

// Places `label` as the form's labels are: plain text from the top left,
// wrapped within its width. A text taller than its box (the credit line has
// an 11-pixel box for a 14-pixel line) is centred vertically instead, so
// that the box cuts off the blank space above and below the letters rather
// than their feet.
void PlaceLabel(QLabel& label, const char* name, QRect twips) {
  label.setObjectName(QString::fromLatin1(name));
  label.setTextFormat(Qt::PlainText);
  label.setWordWrap(true);
  label.setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  const bool tooTall = label.heightForWidth(label.width()) > label.height();
  label.setAlignment(Qt::AlignLeft | (tooTall ? Qt::AlignVCenter : Qt::AlignTop));
}

}  // namespace

bool OpenInDefaultBrowser(const QUrl& address) {
  return QDesktopServices::openUrl(address);
}

kointro::kointro(QWidget* parent) : kointro(OpenInDefaultBrowser, parent) {}

kointro::kointro(WebOpener openWebAddress, QWidget* parent)
    : QWidget(parent), openWebAddress_(std::move(openWebAddress)) {
  SetFixedWindowFrame(*this, "kointro", QStringLiteral("제작자 소개"),
                      TwipsSize(8790, 4935));

  auto* picture1 = new QLabel(this);
  picture1->setObjectName(QStringLiteral("Picture1"));
  picture1->setGeometry(TwipsRect(120, 120, 2895, 4335));
  picture1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picture1->setPixmap(QPixmap::fromImage(DrawCharacterPicture()));

  struct LabelRow {
    const char* name;
    QString text;
    QRect twips;
    void (kointro::*click)();  // null for a label without a link
    const QString* address;
  };
  // Top to bottom; the links take Tab in this order.
  const LabelRow rows[] = {
      {"Label1", QStringLiteral("제작자의.. 변(?)"), {3240, 240, 1575, 255}, nullptr, nullptr},
      {"Label2",
       QStringLiteral("코델 종합계산기에 두번째 업데이트가 이루어 졌습니다. 이번 기능에는 "
                      "12가지 기능중 8개의 기능이 사용가능 합니다. 시험기간이라 언제 또 "
                      "업데이트 할지는 미지수.. -_-;;;"),
       {3240, 600, 5055, 615}, nullptr, nullptr},
      {"Label5",
       QStringLiteral("계산식 검증을 도와준 은빛여우@가람 님께 고마움을 전합니다. "
                      "다음 업데이트도 기대해 주세요."),
       {3240, 1320, 4575, 375}, nullptr, nullptr},
      {"Label7", QStringLiteral("더욱 확장된 기능을 쓰시고 싶다면 IRC로 접속!"),
       {3240, 1920, 4455, 255}, nullptr, nullptr},
      {"Label8", QStringLiteral("(서버 : irc.kodel.example / 채널 : #코델계산기)"),
       {3240, 2160, 4815, 255}, nullptr, nullptr},
      {"Label16", QStringLiteral("제작자 : Nebrix (푸른돌@가람)"), {3360, 2640, 3015, 165},
       &kointro::Label16_Click, &kCharacterPage},
      {"Label9", QStringLiteral("제작언어 : C++ (Qt)"), {3360, 2880, 2055, 255}, nullptr, nullptr},
      {"Label10", QStringLiteral("제작시간 : 2시간"), {3360, 3120, 2055, 255}, nullptr, nullptr},
      {"Label15", QStringLiteral("버그문의는 블로그(주소클릭)에 방문하셔서 댓글 남겨주세요."),
       {3360, 3360, 5175, 255}, nullptr, nullptr},
      {"Label18", QStringLiteral("Blog :"), {4670, 3840, 615, 225}, nullptr, nullptr},
      {"Label17", QStringLiteral("blog.kodel.example"), {5280, 3840, 2175, 255},
       &kointro::Label17_Click, &kBlogPost},
      {"Label12", QStringLiteral("코델 유저 모임 카페 :"), {3360, 4080, 1935, 255}, nullptr, nullptr},
      {"Label11", QStringLiteral("cafe.kodel.example/kodelusers"), {5280, 4080, 3375, 255},
       &kointro::Label11_Click, &kFanCommunity},
      {"Label14", QStringLiteral("\"별빛\" 연합 카페 :"), {3720, 4320, 1455, 255}, nullptr, nullptr},
      {"Label13", QStringLiteral("cafe.kodel.example/byeolbit"), {5280, 4320, 2775, 255},
       &kointro::Label13_Click, &kUnionCommunity},
      {"Label3", QStringLiteral("코델 마을 :"), {4140, 4560, 1095, 255}, nullptr, nullptr},
      {"Label4", QStringLiteral("village.kodel.example"), {5280, 4560, 2775, 255},
       &kointro::Label4_Click, &kFanSite},
  };
  for (const LabelRow& row : rows) {
    if (row.click == nullptr) {
      PlaceLabel(*new QLabel(row.text, this), row.name, row.twips);
      continue;
    }
    auto* link = new LinkLabel(row.text, this);
    PlaceLabel(*link, row.name, row.twips);
    // Screen readers read the text as the name; the description says where
    // it leads.
    link->setAccessibleDescription(QStringLiteral("웹 페이지 열기: ") + *row.address);
    connect(link, &LinkLabel::activated, this, row.click);
  }
}

void kointro::Label16_Click() { OpenWebAddress(QUrl(kCharacterPage)); }
void kointro::Label17_Click() { OpenWebAddress(QUrl(kBlogPost)); }
void kointro::Label11_Click() { OpenWebAddress(QUrl(kFanCommunity)); }
void kointro::Label13_Click() { OpenWebAddress(QUrl(kUnionCommunity)); }
void kointro::Label4_Click() { OpenWebAddress(QUrl(kFanSite)); }

void kointro::OpenWebAddress(const QUrl& address) {
  if (openWebAddress_(address)) return;
  ShowMessage(this, Message{"웹 페이지를 열 수 없습니다.", MessageKind::Information});
}

}  // namespace kodelcalc
