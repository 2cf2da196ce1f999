#include "ui/kosu.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "calc/enhancement.h"
#include "ui/choice_combo_box.h"
#include "ui/qt_text.h"

namespace kodelcalc {

kosu::kosu(QWidget* parent)
    : CalculatorWindow("kosu", QStringLiteral("강화 성공율 계산"), QSize(4305, 3090),
                       parent) {
  QLabel* label1 = AddLabel("Label1", QStringLiteral("재능 :"), {480, 405, 615, 255});
  Text1 = AddTextBox("Text1", QStringLiteral("10"), {1080, 360, 375, 270}, label1);
  QLabel* label2 = AddLabel("Label2", QStringLiteral("생산레벨 :"), {1680, 405, 855, 255});
  Combo1 = AddComboBox("Combo1", QStringLiteral("선택"), {2640, 360, 1095, 300}, label2);
  QPushButton* command1 = AddComputeButton({720, 960, 1095, 375});
  QPushButton* command2 = AddCloseButton("Command2", {2400, 960, 1095, 375});
  QListWidget* list1 = AddResultList({120, 1680, 3975, 960});

  SetTabOrder({Text1, list1, Combo1, command1, command2});
  connect(Combo1, &QComboBox::activated, this, &kosu::Combo1_Click);
  connect(command1, &QPushButton::clicked, this, &kosu::Command1_Click);
  Form_Load();
}

void kosu::Form_Load() {
  QStringList names;
  for (const ProductionLevel& level : ProductionLevels) names << FromUtf8(level.name);
  Combo1->AddEntries(names);
}

void kosu::Combo1_Click() {
  if (auto rate = FindLevelRate(ToUtf8(Combo1->currentText()))) LevelSuccessRate = *rate;
}

void kosu::Command1_Click() {
  Present(ComputeEnhancementRates(ToUtf8(Text1->text()), LevelSuccessRate,
                                  UserSeparators()));
}

}  // namespace kodelcalc
