#include "ui/koex.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "calc/cash_conversion.h"
#include "ui/qt_text.h"
#include "ui/twips.h"

namespace kodelcalc {
namespace {

// A frame whose caption sits on its top line, as in classic Windows forms,
// so that option buttons placed just below the caption stay inside it.
QGroupBox* AddFrame(QWidget& window, const char* name, const QString& caption,
                    QRect twips) {
  auto* frame = new QGroupBox(caption, &window);
  frame->setObjectName(QString::fromLatin1(name));
  frame->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  frame->setStyleSheet(QStringLiteral(
      "QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
      "QGroupBox::title { subcontrol-origin: margin; left: 6px;"
      " padding: 0px 2px; background-color: palette(window); }"));
  return frame;
}

// An option button of `frame`, placed in twips relative to the frame. The
// option buttons of one frame form one group: exactly one is selected.
QRadioButton* AddOptionButton(QGroupBox& frame, const char* name,
                              const QString& caption, QRect twips) {
  auto* button = new QRadioButton(caption, &frame);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  return button;
}

}  // namespace

koex::koex(QWidget* parent)
    : CalculatorWindow("koex", QStringLiteral("캐시↔코돈 환산"), QSize(4680, 3090),
                       parent) {
  QGroupBox* frame1 = AddFrame(*this, "Frame1", QStringLiteral("환산 구분"), {360, 240, 3735, 615});
  op[0] = AddOptionButton(*frame1, "op(0)", QStringLiteral("캐시→코돈"), {240, 260, 1215, 180});
  op[1] = AddOptionButton(*frame1, "op(1)", QStringLiteral("코돈→캐시"), {2160, 260, 1215, 180});
  op[0]->setChecked(true);

  QLabel* label1 = AddLabel("Label1", QStringLiteral("금액 :"), {360, 1125, 1095, 255});
  Text1 = AddTextBox("Text1", QStringLiteral("10000"), {960, 1080, 1215, 270}, label1);
  QLabel* label2 = AddLabel("Label2", QStringLiteral("비율 :"), {360, 1485, 1095, 255});
  Text2 = AddTextBox("Text2", QStringLiteral("500"), {960, 1440, 1215, 270}, label2);
  QLabel* label3 = AddLabel("Label3", QStringLiteral("비율2 :"), {360, 1845, 1095, 255});
  Text3 = AddTextBox("Text3", QStringLiteral("1.1"), {960, 1800, 1215, 270}, label3);
  QListWidget* list1 = AddResultList({2520, 1080, 1815, 1680});
  QPushButton* command1 = AddComputeButton({240, 2400, 975, 375});
  QPushButton* command2 = AddCloseButton("Command2", {1320, 2400, 975, 375});

  SetTabOrder({op[0], Text1, Text2, Text3, command1, list1, command2, op[1]});
  connect(command1, &QPushButton::clicked, this, &koex::Command1_Click);
}

void koex::Command1_Click() {
  const ConversionDirection direction = op[1]->isChecked()
                                            ? ConversionDirection::GameMoneyToCash
                                            : ConversionDirection::CashToGameMoney;
  Present(ComputeCashConversion(ToUtf8(Text1->text()), ToUtf8(Text2->text()),
                                ToUtf8(Text3->text()), direction,
                                UserSeparators()));
}

}  // namespace kodelcalc
