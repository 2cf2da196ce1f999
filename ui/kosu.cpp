#include "ui/kosu.h"

#include <string_view>
#include <vector>

#include "calc/enhancement.h"

namespace kodelcalc {
namespace {

using enum ControlKind;

const Control kControls[] = {
    {Label,    "Label1",   "재능 :",     {480, 405, 615, 255}},
    {TextBox,  "Text1",    "10",        {1080, 360, 375, 270}, 0, "Label1"},
    {Label,    "Label2",   "생산레벨 :", {1680, 405, 855, 255}},
    {ComboBox, "Combo1",   "선택",       {2640, 360, 1095, 300}, 2, "Label2", On(&kosu::Combo1_Click)},
    {Button,   "Command1", "계산하기",   {720, 960, 1095, 375}, 3, {}, On(&kosu::Command1_Click)},
    {Button,   "Command2", "닫기",       {2400, 960, 1095, 375}, 4, {}, On(&kosu::Close)},
    {ListBox,  "List1",    "",          {120, 1680, 3975, 960}, 1},
};

}  // namespace

const FormDescription kosu::kForm = {
    "kosu", "강화 성공율 계산", {4305, 3090}, Placement::CentredOnScreen, kControls};

void kosu::Form_Load() {
  std::vector<std::string_view> names;
  for (const ProductionLevel& level : ProductionLevels) names.push_back(level.name);
  View().AddEntries("Combo1", names);
}

// A pick sets the level the box shows; a text that names no level leaves
// the level as it was.
void kosu::Combo1_Click() {
  LevelSuccessRate = FindLevelRate(View().Text("Combo1")).value_or(LevelSuccessRate);
}

void kosu::Command1_Click() {
  Present(ComputeEnhancementRates(View().Text("Text1"), LevelSuccessRate, Separators()));
}

}  // namespace kodelcalc
