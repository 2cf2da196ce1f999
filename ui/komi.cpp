#include "ui/komi.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "calc/heaven_experience.h"
#include "ui/qt_text.h"

namespace kodelcalc {

komi::komi(QWidget* parent)
    : CalculatorWindow("komi", QStringLiteral("천명 경험치 계산"), QSize(4470, 3855),
                       parent) {
  QLabel* label1 = AddLabel("Label1", QStringLiteral("순수 체력 :"), {240, 285, 1095, 255});
  Text1 = AddTextBox("Text1", QStringLiteral("1000000"), {1320, 240, 1215, 270}, label1);
  QLabel* label2 = AddLabel("Label2", QStringLiteral("순수 마력 :"), {240, 645, 1095, 255});
  Text2 = AddTextBox("Text2", QStringLiteral("1000000"), {1320, 585, 1215, 270}, label2);
  QListWidget* list1 = AddResultList({120, 1080, 4215, 1680});
  QPushButton* command1 = AddComputeButton({120, 3120, 1215, 375});
  QPushButton* command2 = AddSaveButton({1615, 3120, 1215, 375});
  QPushButton* command3 = AddCloseButton("Command3", {3120, 3120, 1215, 375});

  SetTabOrder({Text2, Text1, list1, command2, command1, command3});
  connect(command1, &QPushButton::clicked, this, &komi::Command1_Click);
  connect(command2, &QPushButton::clicked, this, &komi::Command2_Click);
}

void komi::Command1_Click() {
  Present(ComputeHeavenExperience(ToUtf8(Text1->text()), ToUtf8(Text2->text()),
                                  UserSeparators()));
}

void komi::Command2_Click() {
  SaveResultList("천명 경험치 계산 결과 (",
                 {{"입력된 체력 :", Text1}, {"입력된 마력 :", Text2}});
}

}  // namespace kodelcalc
