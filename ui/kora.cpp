#include "ui/kora.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <span>

#include "calc/protection_rate.h"
#include "ui/choice_combo_box.h"
#include "ui/qt_text.h"

namespace kodelcalc {
namespace {

QStringList NamesOf(std::span<const ProtectionItem> items) {
  QStringList names;
  for (const ProtectionItem& item : items) names << FromUtf8(item.name);
  return names;
}

// Sets `slot` to the rate of the entry that `box` shows, when it names one.
void TakePick(const ChoiceComboBox& box, std::span<const ProtectionItem> items,
              double& slot) {
  if (auto rate = FindItemRate(items, ToUtf8(box.currentText()))) slot = *rate;
}

}  // namespace

kora::kora(QWidget* parent)
    : CalculatorWindow("kora", QStringLiteral("내구 보호율 계산"), QSize(4680, 3090),
                       parent) {
  const QString prompt = QStringLiteral("아이템 선택");
  QLabel* label1 = AddLabel("Label1", QStringLiteral("투구 :"), {240, 405, 495, 255});
  Combo1 = AddComboBox("Combo1", prompt, {960, 360, 1815, 300}, label1);
  QLabel* label2 = AddLabel("Label2", QStringLiteral("오른손 : "), {240, 885, 735, 255});
  Combo2 = AddComboBox("Combo2", prompt, {960, 840, 1815, 300}, label2);
  QLabel* label3 = AddLabel("Label3", QStringLiteral("왼손 : "), {240, 1365, 495, 255});
  Combo3 = AddComboBox("Combo3", prompt, {960, 1320, 1815, 300}, label3);
  QPushButton* command1 = AddComputeButton({3000, 360, 1095, 375});
  QPushButton* command2 = AddCloseButton("Command2", {3000, 960, 1095, 375});
  QListWidget* list1 = AddResultList({480, 1920, 3615, 960});

  SetTabOrder({Combo1, Combo2, Combo3, list1, command1, command2});
  connect(Combo1, &QComboBox::activated, this, &kora::Combo1_Click);
  connect(Combo2, &QComboBox::activated, this, &kora::Combo2_Click);
  connect(Combo3, &QComboBox::activated, this, &kora::Combo3_Click);
  connect(command1, &QPushButton::clicked, this, &kora::Command1_Click);
  Form_Load();
}

void kora::Form_Load() {
  Combo1->AddEntries(NamesOf(HelmetItems));
  Combo2->AddEntries(NamesOf(RightHandItems));
  Combo3->AddEntries(NamesOf(LeftHandItems));
}

void kora::Combo1_Click() { TakePick(*Combo1, HelmetItems, HelmetRate); }
void kora::Combo2_Click() { TakePick(*Combo2, RightHandItems, RightHandRate); }
void kora::Combo3_Click() { TakePick(*Combo3, LeftHandItems, LeftHandRate); }

void kora::Command1_Click() {
  Present(ComputeProtectionRate(HelmetRate, RightHandRate, LeftHandRate,
                                UserSeparators()));
}

}  // namespace kodelcalc
