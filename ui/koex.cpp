/*
 * Describes the conversion window and computes from three text boxes and a direction chosen with
 * two option buttons. The selected button is read at each press, so changing it alone computes
 * nothing. Although op(1) has the last tab index, CreationOrder places it with Frame1 and op(0),
 * because a frame's buttons are created as one group.
 */
#include "ui/koex.h"

#include "calc/cash_conversion.h"

namespace kodelcalc {
namespace {

using enum ControlKind;

// The option buttons' places are relative to Frame1.
const Control kControls[] = {
    {Frame,        "Frame1",   "환산 구분",  {360, 240, 3735, 615}},
    {OptionButton, "op(0)",    "캐시→코돈",  {240, 260, 1215, 180}, 0, {}, nullptr, "Frame1"},
    {OptionButton, "op(1)",    "코돈→캐시",  {2160, 260, 1215, 180}, 7, {}, nullptr, "Frame1"},
    {Label,        "Label1",   "금액 :",     {360, 1125, 1095, 255}},
    {TextBox,      "Text1",    "10000",     {960, 1080, 1215, 270}, 1, "Label1"},
    {Label,        "Label2",   "비율 :",     {360, 1485, 1095, 255}},
    {TextBox,      "Text2",    "500",       {960, 1440, 1215, 270}, 2, "Label2"},
    {Label,        "Label3",   "비율2 :",    {360, 1845, 1095, 255}},
    {TextBox,      "Text3",    "1.1",       {960, 1800, 1215, 270}, 3, "Label3"},
    {ListBox,      "List1",    "",          {2520, 1080, 1815, 1680}, 5},
    {Button,       "Command1", "계산하기",   {240, 2400, 975, 375}, 4, {}, On(&koex::Command1_Click)},
    {Button,       "Command2", "닫기",       {1320, 2400, 975, 375}, 6, {}, On(&koex::Close)},
};

}  // namespace

// The description refers to kControls through a span and copies no rows, so the table has to live
// as long as kForm.
const FormDescription koex::kForm = {
    "koex", "캐시↔코돈 환산", {4680, 3090}, Placement::CentredOnScreen, kControls};

void koex::Command1_Click() {
  // Only op(1) is asked about: any other state means cash to game money, as at the start, when
  // op(0) is selected for coming first in the table.
  const ConversionDirection direction = View().IsSelected("op(1)")
                                            ? ConversionDirection::GameMoneyToCash
                                            : ConversionDirection::CashToGameMoney;
  Present(ComputeCashConversion(View().Text("Text1"), View().Text("Text2"),
                                View().Text("Text3"), direction, Separators()));
}

}  // namespace kodelcalc
