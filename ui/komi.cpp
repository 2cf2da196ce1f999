#include "ui/komi.h"

#include "calc/heaven_experience.h"

namespace kodelcalc {
namespace {

using enum ControlKind;

const Control kControls[] = {
    {Label,   "Label1",   "순수 체력 :", {240, 285, 1095, 255}},
    {TextBox, "Text1",    "1000000",    {1320, 240, 1215, 270}, 1, "Label1"},
    {Label,   "Label2",   "순수 마력 :", {240, 645, 1095, 255}},
    {TextBox, "Text2",    "1000000",    {1320, 585, 1215, 270}, 0, "Label2"},
    {ListBox, "List1",    "",           {120, 1080, 4215, 1680}, 2},
    {Button,  "Command1", "계산하기",    {120, 3120, 1215, 375}, 4, {}, On(&komi::Command1_Click)},
    {Button,  "Command2", "결과저장",    {1615, 3120, 1215, 375}, 3, {}, On(&komi::Command2_Click)},
    {Button,  "Command3", "닫기",        {3120, 3120, 1215, 375}, 5, {}, On(&komi::Close)},
};

}  // namespace

const FormDescription komi::kForm = {
    "komi", "천명 경험치 계산", {4470, 3855}, Placement::CentredOnScreen, kControls};

void komi::Command1_Click() {
  Present(ComputeHeavenExperience(View().Text("Text1"), View().Text("Text2"), Separators()));
}

void komi::Command2_Click() {
  SaveResultList("천명 경험치 계산 결과 (",
                 {{"입력된 체력 :", "Text1"}, {"입력된 마력 :", "Text2"}});
}

}  // namespace kodelcalc
