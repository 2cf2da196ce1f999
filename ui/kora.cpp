#include "ui/kora.h"

#include <span>
#include <string_view>
#include <vector>

#include "calc/protection_rate.h"

namespace kodelcalc {
namespace {

using enum ControlKind;

const Control kControls[] = {
    {Label,    "Label1",   "투구 :",       {240, 405, 495, 255}},
    {ComboBox, "Combo1",   "아이템 선택",  {960, 360, 1815, 300}, 0, "Label1", On(&kora::Combo1_Click)},
    {Label,    "Label2",   "오른손 : ",    {240, 885, 735, 255}},
    {ComboBox, "Combo2",   "아이템 선택",  {960, 840, 1815, 300}, 1, "Label2", On(&kora::Combo2_Click)},
    {Label,    "Label3",   "왼손 : ",      {240, 1365, 495, 255}},
    {ComboBox, "Combo3",   "아이템 선택",  {960, 1320, 1815, 300}, 2, "Label3", On(&kora::Combo3_Click)},
    {Button,   "Command1", "계산하기",     {3000, 360, 1095, 375}, 4, {}, On(&kora::Command1_Click)},
    {Button,   "Command2", "닫기",         {3000, 960, 1095, 375}, 5, {}, On(&kora::Close)},
    {ListBox,  "List1",    "",            {480, 1920, 3615, 960}, 3},
};

std::vector<std::string_view> NamesOf(std::span<const ProtectionItem> items) {
  std::vector<std::string_view> names;
  for (const ProtectionItem& item : items) names.push_back(item.name);
  return names;
}

}  // namespace

const FormDescription kora::kForm = {
    "kora", "내구 보호율 계산", {4680, 3090}, Placement::CentredOnScreen, kControls};

void kora::Form_Load() {
  View().AddEntries("Combo1", NamesOf(HelmetItems));
  View().AddEntries("Combo2", NamesOf(RightHandItems));
  View().AddEntries("Combo3", NamesOf(LeftHandItems));
}

// A pick sets the slot to the entry the box shows; a text that names no
// entry leaves the slot as it was.
void kora::Combo1_Click() {
  HelmetRate = FindItemRate(HelmetItems, View().Text("Combo1")).value_or(HelmetRate);
}
void kora::Combo2_Click() {
  RightHandRate = FindItemRate(RightHandItems, View().Text("Combo2")).value_or(RightHandRate);
}
void kora::Combo3_Click() {
  LeftHandRate = FindItemRate(LeftHandItems, View().Text("Combo3")).value_or(LeftHandRate);
}

void kora::Command1_Click() {
  Present(ComputeProtectionRate(HelmetRate, RightHandRate, LeftHandRate, Separators()));
}

}  // namespace kodelcalc
