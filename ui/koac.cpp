#include "ui/koac.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "calc/defense.h"
#include "ui/qt_text.h"

namespace kodelcalc {

koac::koac(QWidget* parent)
    : CalculatorWindow("koac", QStringLiteral("방어력 계산"), QSize(4395, 3090),
                       parent) {
  QLabel* label1 = AddLabel("Label1", QStringLiteral("현재 방어력 :"), {240, 240, 1095, 255});
  Text1 = AddTextBox("Text1", QStringLiteral("-95"), {1440, 200, 1215, 270}, label1);
  QPushButton* command1 = AddComputeButton({600, 2520, 1215, 375});
  QPushButton* command2 = AddCloseButton("Command2", {2400, 2520, 1215, 375});
  QListWidget* list1 = AddResultList({480, 1080, 3375, 1140});
  QLabel* label2 = AddLabel("Label2", QStringLiteral("받은 데미지 :"), {240, 600, 1095, 255});
  Text2 = AddTextBox("Text2", QStringLiteral("1000000"), {1440, 550, 1215, 270}, label2);

  SetTabOrder({Text1, command1, command2, list1, Text2});
  connect(command1, &QPushButton::clicked, this, &koac::Command1_Click);
}

void koac::Command1_Click() {
  Present(ComputeDefenseDamage(ToUtf8(Text1->text()), ToUtf8(Text2->text()),
                               UserSeparators()));
}

}  // namespace kodelcalc
