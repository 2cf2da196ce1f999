#include "ui/koti.h"

#include "calc/regeneration.h"

namespace kodelcalc {
namespace {

using enum ControlKind;

const Control kControls[] = {
    {Label,   "Label1",   "순수 체력 :",   {120, 285, 1095, 255}},
    {TextBox, "Text1",    "1000000",      {1320, 240, 1215, 270}, 4, "Label1"},
    {Label,   "Label2",   "재생력 총합 :", {120, 645, 1095, 255}},
    {TextBox, "Text2",    "1400",         {1320, 585, 1215, 270}, 0, "Label2"},
    {ListBox, "List1",    "",             {360, 1125, 3375, 1140}, 1},
    {Button,  "Command1", "계산하기",      {480, 2565, 1215, 375}, 3, {}, On(&koti::Command1_Click)},
    {Button,  "Command2", "닫기",          {2280, 2565, 1215, 375}, 2, {}, On(&koti::Close)},
};

}  // namespace

const FormDescription koti::kForm = {
    "koti", "재생력 계산", {4200, 3090}, Placement::CentredOnScreen, kControls};

void koti::Command1_Click() {
  Present(ComputeRegeneration(View().Text("Text1"), View().Text("Text2"), Separators()));
}

}  // namespace kodelcalc
