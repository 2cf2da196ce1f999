#include "ui/kosg.h"

#include "calc/siege_experience.h"

namespace kodelcalc {
namespace {

using enum ControlKind;

const Control kControls[] = {
    {Label,   "Label1",   "순수 체력 :", {120, 285, 1095, 255}},
    {TextBox, "Text1",    "1000000",    {1200, 240, 1215, 270}, 4, "Label1"},
    {Label,   "Label2",   "순수 마력 :", {120, 645, 1095, 255}},
    {TextBox, "Text2",    "1000000",    {1200, 585, 1215, 270}, 5, "Label2"},
    {Label,   "Label3",   "발사시간 :",  {2520, 285, 1095, 255}},
    {TextBox, "Text3",    "2.5",        {3480, 240, 375, 270}, 6, "Label3"},
    {Label,   "Label5",   "초당 1회",    {3840, 285, 735, 375}},
    {Label,   "Label4",   "공경시간 :",  {2520, 645, 1095, 255}},
    {TextBox, "Text4",    "60",         {3480, 585, 375, 270}, 7, "Label4"},
    {Label,   "Label6",   "분",          {3840, 645, 375, 255}},
    {ListBox, "List1",    "",           {120, 1080, 4575, 1680}, 3},
    {Button,  "Command1", "계산하기",    {240, 3120, 1215, 375}, 1, {}, On(&kosg::Command1_Click)},
    {Button,  "Command2", "결과저장",    {1800, 3120, 1215, 375}, 2, {}, On(&kosg::Command2_Click)},
    {Button,  "Command3", "닫기",        {3360, 3120, 1215, 375}, 0, {}, On(&kosg::Close)},
};

}  // namespace

const FormDescription kosg::kForm = {
    "kosg", "공성 경험치 계산", {4860, 3900}, Placement::CentredOnScreen, kControls};

void kosg::Command1_Click() {
  Present(ComputeSiegeExperience(View().Text("Text1"), View().Text("Text2"),
                                 View().Text("Text3"), View().Text("Text4"), Separators()));
}

// The interval and the span appear only inside the result lines.
void kosg::Command2_Click() {
  SaveResultList("공성 경험치 계산 결과 (",
                 {{"입력된 체력 :", "Text1"}, {"입력된 마력 :", "Text2"}});
}

}  // namespace kodelcalc
