/*
 * Lays out the main window as a table and ties each button to a handler of Kocalc. A click bound
 * to Open reaches WindowLifecycle::OpenWindow, which creates the window or activates the one
 * already open; the remaining buttons end in one shared message. Open is instantiated here for
 * each listed window class, so the ui headers must supply the complete classes.
 */
#include "app/kocalc.h"

#include "ui/koac.h"
#include "ui/kocl.h"
#include "ui/koex.h"
#include "ui/kointro.h"
#include "ui/komi.h"
#include "ui/kora.h"
#include "ui/kosg.h"
#include "ui/kosu.h"
#include "ui/koti.h"

namespace kodelcalc {
namespace {

using enum ControlKind;

// Each button either opens its window or says its calculator is still
// under development.
const Control kControls[] = {
    {Button, "kocalcac", "방어력 계산",          {240, 360, 1335, 615}, 0, {}, On(&Kocalc::Open<koac>)},
    {Button, "kocalcmi", "천명 경험치  계 산",   {1920, 360, 1335, 615}, 1, {}, On(&Kocalc::Open<komi>)},
    {Button, "kocalcsg", "공성 경험치  계 산",   {3600, 360, 1335, 615}, 2, {}, On(&Kocalc::Open<kosg>)},
    {Button, "kocalcex", "캐시↔코돈   환산",    {5280, 360, 1335, 615}, 3, {}, On(&Kocalc::Open<koex>)},
    {Button, "kocalccl", "연대기 경험치 계 산",  {240, 1320, 1335, 615}, 4, {}, On(&Kocalc::Open<kocl>)},
    {Button, "kocalclv", "승급 경험치  계 산",   {1920, 1320, 1335, 615}, 5, {}, On(&Kocalc::ShowUnderDevelopment)},
    {Button, "kocalcti", "재생력 계산",          {3600, 1320, 1335, 615}, 6, {}, On(&Kocalc::Open<koti>)},
    {Button, "kocalcra", "내구 보호율  계 산",   {5280, 1320, 1335, 615}, 7, {}, On(&Kocalc::Open<kora>)},
    {Button, "intro",    "제작자 소개",          {5520, 3360, 1215, 375}, 8, {}, On(&Kocalc::Open<kointro>)},
    {Button, "kocalctm", "환수 부화시간 계 산",  {240, 2280, 1335, 615}, 9, {}, On(&Kocalc::ShowUnderDevelopment)},
    {Button, "kocalcsu", "강화 성공율  계 산",   {1920, 2280, 1335, 615}, 10, {}, On(&Kocalc::Open<kosu>)},
    {Label,  "Label1",   "Ver 0.2 (2008. 04. 04)", {240, 3480, 2415, 255}, 11},
    {Button, "kocalcps", "필살기 데미지 계 산",  {3600, 2280, 1335, 615}, 12, {}, On(&Kocalc::ShowUnderDevelopment)},
    {Button, "kocalcmd", "마법 데미지  계 산",   {5280, 2280, 1335, 615}, 13, {}, On(&Kocalc::ShowUnderDevelopment)},
};

}  // namespace

// The name is the key WindowLifecycle::FindOpen compares, so it must differ from that of every
// other form. Measures are fifteenths of a pixel at 96 dots per inch: 6870 by 3855 is 458 by 257
// pixels.
const FormDescription Kocalc::kForm = {
    "Kocalc", "코델 종합 계산기 for GUI by Nebrix (푸른돌@가람)", {6870, 3855},
    Placement::Fixed, kControls, {4380, 6060}};

// Four buttons share this handler; it never touches windows_, so the set of open windows stays as
// it was.
void Kocalc::ShowUnderDevelopment() {
  View().ShowMessage(Message{"개발중입니다.", MessageKind::Information});
}

}  // namespace kodelcalc
