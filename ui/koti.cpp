#include "ui/koti.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "calc/regeneration.h"
#include "ui/qt_text.h"

namespace kodelcalc {

koti::koti(QWidget* parent)
    : CalculatorWindow("koti", QStringLiteral("재생력 계산"), QSize(4200, 3090),
                       parent) {
  QLabel* label1 = AddLabel("Label1", QStringLiteral("순수 체력 :"), {120, 285, 1095, 255});
  Text1 = AddTextBox("Text1", QStringLiteral("1000000"), {1320, 240, 1215, 270}, label1);
  QLabel* label2 = AddLabel("Label2", QStringLiteral("재생력 총합 :"), {120, 645, 1095, 255});
  Text2 = AddTextBox("Text2", QStringLiteral("1400"), {1320, 585, 1215, 270}, label2);
  QListWidget* list1 = AddResultList({360, 1125, 3375, 1140});
  QPushButton* command1 = AddComputeButton({480, 2565, 1215, 375});
  QPushButton* command2 = AddCloseButton("Command2", {2280, 2565, 1215, 375});

  SetTabOrder({Text2, list1, command2, command1, Text1});
  connect(command1, &QPushButton::clicked, this, &koti::Command1_Click);
}

void koti::Command1_Click() {
  Present(ComputeRegeneration(ToUtf8(Text1->text()), ToUtf8(Text2->text()),
                              UserSeparators()));
}

}  // namespace kodelcalc
