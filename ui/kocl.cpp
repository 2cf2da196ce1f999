#include "ui/kocl.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "calc/chronicle_experience.h"
#include "ui/qt_text.h"

namespace kodelcalc {

kocl::kocl(QWidget* parent)
    : CalculatorWindow("kocl", QStringLiteral("연대기 경험치 계산"), QSize(4680, 3675),
                       parent) {
  QLabel* label1 = AddLabel("Label1", QStringLiteral("순수 체력 :"), {360, 285, 1095, 255});
  Text1 = AddTextBox("Text1", QStringLiteral("1000000"), {1440, 240, 1215, 270}, label1);
  QLabel* label2 = AddLabel("Label2", QStringLiteral("순수 마력 :"), {360, 645, 1095, 255});
  Text2 = AddTextBox("Text2", QStringLiteral("1000000"), {1440, 585, 1215, 270}, label2);
  QLabel* label3 = AddLabel("Label3", QStringLiteral("연대기 경험치 :"), {360, 1020, 1335, 255});
  Text3 = AddTextBox("Text3", QStringLiteral("50000"), {1800, 960, 1215, 270}, label3);
  QListWidget* list1 = AddResultList({240, 1320, 4215, 1500});
  QPushButton* command1 = AddComputeButton({240, 3120, 1215, 375});
  QPushButton* command2 = AddSaveButton({1740, 3120, 1215, 375});
  QPushButton* command3 = AddCloseButton("Command3", {3240, 3120, 1215, 375});

  SetTabOrder({command3, command1, command2, list1, Text1, Text2, Text3});
  connect(command1, &QPushButton::clicked, this, &kocl::Command1_Click);
  connect(command2, &QPushButton::clicked, this, &kocl::Command2_Click);
}

void kocl::Command1_Click() {
  Present(ComputeChronicleExperience(ToUtf8(Text1->text()), ToUtf8(Text2->text()),
                                     ToUtf8(Text3->text()), UserSeparators()));
}

void kocl::Command2_Click() {
  SaveResultList("연대기 경험치 계산 결과 (",
                 {{"입력된 체력 :", Text1},
                  {"입력된 마력 :", Text2},
                  {"입력된 연대기 경험치 :", Text3}});
}

}  // namespace kodelcalc
