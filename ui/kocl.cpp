/*
 * Describes the chronicle experience window and connects its two actions: Command1 computes from
 * the three text boxes and adds to List1, and Command2 saves those boxes with the list. Both
 * handlers read the boxes afresh, so a save does not depend on the texts used by the last
 * calculation.
 */
#include "ui/kocl.h"

#include "calc/chronicle_experience.h"

namespace kodelcalc {
namespace {

using enum ControlKind;

// Tab indexes, not row order, decide the focus: it starts on Command3 with 0, then goes to
// Command1, Command2, List1 and the text boxes.
const Control kControls[] = {
    {Label,   "Label1",   "순수 체력 :",     {360, 285, 1095, 255}},
    {TextBox, "Text1",    "1000000",        {1440, 240, 1215, 270}, 4, "Label1"},
    {Label,   "Label2",   "순수 마력 :",     {360, 645, 1095, 255}},
    {TextBox, "Text2",    "1000000",        {1440, 585, 1215, 270}, 5, "Label2"},
    {Label,   "Label3",   "연대기 경험치 :", {360, 1020, 1335, 255}},
    {TextBox, "Text3",    "50000",          {1800, 960, 1215, 270}, 6, "Label3"},
    {ListBox, "List1",    "",               {240, 1320, 4215, 1500}, 3},
    {Button,  "Command1", "계산하기",        {240, 3120, 1215, 375}, 1, {}, On(&kocl::Command1_Click)},
    {Button,  "Command2", "결과저장",        {1740, 3120, 1215, 375}, 2, {}, On(&kocl::Command2_Click)},
    {Button,  "Command3", "닫기",            {3240, 3120, 1215, 375}, 0, {}, On(&kocl::Close)},
};

}  // namespace

const FormDescription kocl::kForm = {
    "kocl", "연대기 경험치 계산", {4680, 3675}, Placement::SystemDefault, kControls};

void kocl::Command1_Click() {
  Present(ComputeChronicleExperience(View().Text("Text1"), View().Text("Text2"),
                                     View().Text("Text3"), Separators()));
}

void kocl::Command2_Click() {
  SaveResultList("연대기 경험치 계산 결과 (", {{"입력된 체력 :", "Text1"},
                                              {"입력된 마력 :", "Text2"},
                                              {"입력된 연대기 경험치 :", "Text3"}});
}

}  // namespace kodelcalc
