#include "ui/kosg.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "calc/siege_experience.h"
#include "ui/qt_text.h"

namespace kodelcalc {

kosg::kosg(QWidget* parent)
    : CalculatorWindow("kosg", QStringLiteral("공성 경험치 계산"), QSize(4860, 3900),
                       parent) {
  QLabel* label1 = AddLabel("Label1", QStringLiteral("순수 체력 :"), {120, 285, 1095, 255});
  Text1 = AddTextBox("Text1", QStringLiteral("1000000"), {1200, 240, 1215, 270}, label1);
  QLabel* label2 = AddLabel("Label2", QStringLiteral("순수 마력 :"), {120, 645, 1095, 255});
  Text2 = AddTextBox("Text2", QStringLiteral("1000000"), {1200, 585, 1215, 270}, label2);
  QLabel* label3 = AddLabel("Label3", QStringLiteral("발사시간 :"), {2520, 285, 1095, 255});
  Text3 = AddTextBox("Text3", QStringLiteral("2.5"), {3480, 240, 375, 270}, label3);
  AddLabel("Label5", QStringLiteral("초당 1회"), {3840, 285, 735, 375});
  QLabel* label4 = AddLabel("Label4", QStringLiteral("공경시간 :"), {2520, 645, 1095, 255});
  Text4 = AddTextBox("Text4", QStringLiteral("60"), {3480, 585, 375, 270}, label4);
  AddLabel("Label6", QStringLiteral("분"), {3840, 645, 375, 255});
  QListWidget* list1 = AddResultList({120, 1080, 4575, 1680});
  QPushButton* command1 = AddComputeButton({240, 3120, 1215, 375});
  QPushButton* command2 = AddSaveButton({1800, 3120, 1215, 375});
  QPushButton* command3 = AddCloseButton("Command3", {3360, 3120, 1215, 375});

  SetTabOrder({command3, command1, command2, list1, Text1, Text2, Text3, Text4});
  connect(command1, &QPushButton::clicked, this, &kosg::Command1_Click);
  connect(command2, &QPushButton::clicked, this, &kosg::Command2_Click);
}

void kosg::Command1_Click() {
  Present(ComputeSiegeExperience(ToUtf8(Text1->text()), ToUtf8(Text2->text()),
                                 ToUtf8(Text3->text()), ToUtf8(Text4->text()),
                                 UserSeparators()));
}

// The interval and the span appear only inside the result lines.
void kosg::Command2_Click() {
  SaveResultList("공성 경험치 계산 결과 (",
                 {{"입력된 체력 :", Text1}, {"입력된 마력 :", Text2}});
}

}  // namespace kodelcalc
