#include "app/kocalc.h"

#include <QLabel>

#include "app/window_lifecycle.h"
#include "ui/koac.h"
#include "ui/kocl.h"
#include "ui/koex.h"
#include "ui/kointro.h"
#include "ui/komi.h"
#include "ui/kora.h"
#include "ui/kosg.h"
#include "ui/kosu.h"
#include "ui/koti.h"
#include "ui/message_box.h"
#include "ui/twips.h"
#include "ui/window_frame.h"
#include "ui/wrapping_button.h"

namespace kodelcalc {
namespace {

// The client area's fixed place on the screen, in twips.
constexpr int kLeftTwips = 4380;
constexpr int kTopTwips = 6060;

}  // namespace

Kocalc::Kocalc(QWidget* parent) : QWidget(parent) {
  SetFixedWindowFrame(*this, "Kocalc",
                      QStringLiteral("코델 종합 계산기 for GUI by Nebrix (푸른돌@가람)"),
                      TwipsSize(6870, 3855));
  setGeometry(QRect(QPoint(Twips(kLeftTwips), Twips(kTopTwips)), size()));

  struct ButtonRow {
    const char* name;
    QString caption;
    QRect twips;
    void (Kocalc::*click)();
  };
  // In tab order.
  const ButtonRow rows[] = {
      {"kocalcac", QStringLiteral("방어력 계산"), {240, 360, 1335, 615}, &Kocalc::kocalcac_Click},
      {"kocalcmi", QStringLiteral("천명 경험치  계 산"), {1920, 360, 1335, 615}, &Kocalc::kocalcmi_Click},
      {"kocalcsg", QStringLiteral("공성 경험치  계 산"), {3600, 360, 1335, 615}, &Kocalc::kocalcsg_Click},
      {"kocalcex", QStringLiteral("캐시↔코돈   환산"), {5280, 360, 1335, 615}, &Kocalc::kocalcex_Click},
      {"kocalccl", QStringLiteral("연대기 경험치 계 산"), {240, 1320, 1335, 615}, &Kocalc::kocalccl_Click},
      {"kocalclv", QStringLiteral("승급 경험치  계 산"), {1920, 1320, 1335, 615}, &Kocalc::ShowUnderDevelopment},
      {"kocalcti", QStringLiteral("재생력 계산"), {3600, 1320, 1335, 615}, &Kocalc::kocalcti_Click},
      {"kocalcra", QStringLiteral("내구 보호율  계 산"), {5280, 1320, 1335, 615}, &Kocalc::kocalcra_Click},
      {"intro", QStringLiteral("제작자 소개"), {5520, 3360, 1215, 375}, &Kocalc::intro_Click},
      {"kocalctm", QStringLiteral("환수 부화시간 계 산"), {240, 2280, 1335, 615}, &Kocalc::ShowUnderDevelopment},
      {"kocalcsu", QStringLiteral("강화 성공율  계 산"), {1920, 2280, 1335, 615}, &Kocalc::kocalcsu_Click},
      {"kocalcps", QStringLiteral("필살기 데미지 계 산"), {3600, 2280, 1335, 615}, &Kocalc::ShowUnderDevelopment},
      {"kocalcmd", QStringLiteral("마법 데미지  계 산"), {5280, 2280, 1335, 615}, &Kocalc::ShowUnderDevelopment},
  };
  QWidget* previous = nullptr;
  for (const ButtonRow& row : rows) {
    auto* button = new WrappingPushButton(row.caption, this);
    button->setObjectName(QString::fromLatin1(row.name));
    button->setAutoDefault(false);
    button->setGeometry(TwipsRect(row.twips.x(), row.twips.y(),
                                  row.twips.width(), row.twips.height()));
    connect(button, &QPushButton::clicked, this, row.click);
    if (previous == nullptr) {
      button->setFocus();
    } else {
      setTabOrder(previous, button);
    }
    previous = button;
  }

  auto* label1 = new QLabel(QStringLiteral("Ver 0.2 (2008. 04. 04)"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->setTextFormat(Qt::PlainText);
  label1->setGeometry(TwipsRect(240, 3480, 2415, 255));
}

void Kocalc::kocalcac_Click() { OpenWindow(koac_); }
void Kocalc::kocalcmi_Click() { OpenWindow(komi_); }
void Kocalc::kocalcsg_Click() { OpenWindow(kosg_); }
void Kocalc::kocalcex_Click() { OpenWindow(koex_); }
void Kocalc::kocalccl_Click() { OpenWindow(kocl_); }
void Kocalc::kocalcti_Click() { OpenWindow(koti_); }
void Kocalc::kocalcra_Click() { OpenWindow(kora_); }
void Kocalc::kocalcsu_Click() { OpenWindow(kosu_); }
void Kocalc::intro_Click() { OpenWindow(kointro_); }

void Kocalc::ShowUnderDevelopment() {
  ShowMessage(this, Message{"개발중입니다.", MessageKind::Information});
}

}  // namespace kodelcalc
