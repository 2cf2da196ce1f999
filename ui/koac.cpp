/*
 * Describes the defense window as a control table and passes the texts of Text1 and Text2 to
 * ComputeDefenseDamage, whose outcome Present shows. The handler finds controls by name, so
 * renaming a row means changing it too.
 */
#include "ui/koac.h"

#include "calc/defense.h"

namespace kodelcalc {
namespace {

using enum ControlKind;

// Indexes 0 and 5 belong to labels, which TakesFocus rejects, so the focus starts on Text1.
const Control kControls[] = {
    {Label,   "Label1",   "현재 방어력 :", {240, 240, 1095, 255}, 0},
    {TextBox, "Text1",    "-95",          {1440, 200, 1215, 270}, 1, "Label1"},
    {Button,  "Command1", "계산하기",      {600, 2520, 1215, 375}, 2, {}, On(&koac::Command1_Click)},
    {Button,  "Command2", "닫기",          {2400, 2520, 1215, 375}, 3, {}, On(&koac::Close)},
    {ListBox, "List1",    "",             {480, 1080, 3375, 1140}, 4},
    {Label,   "Label2",   "받은 데미지 :", {240, 600, 1095, 255}, 5},
    {TextBox, "Text2",    "1000000",      {1440, 550, 1215, 270}, 6, "Label2"},
};

}  // namespace

const FormDescription koac::kForm = {
    "koac", "방어력 계산", {4395, 3090}, Placement::CentredOnScreen, kControls};

void koac::Command1_Click() {
  Present(ComputeDefenseDamage(View().Text("Text1"), View().Text("Text2"), Separators()));
}

}  // namespace kodelcalc
