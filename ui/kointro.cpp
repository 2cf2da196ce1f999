#include "ui/kointro.h"

namespace kodelcalc {
namespace {

using enum ControlKind;

// Where the links lead. The blog's label shows the blog, and its link leads
// to the post on this version, where errors are reported in comments.
constexpr std::string_view kCharacterPage =
    "https://www.kodel.example/character?server=가람&name=푸른돌";
constexpr std::string_view kBlogPost =
    "https://blog.kodel.example/posts/kodel-calculator-0.2";
constexpr std::string_view kFanCommunity = "https://cafe.kodel.example/kodelusers";
constexpr std::string_view kUnionCommunity = "https://cafe.kodel.example/byeolbit";
constexpr std::string_view kFanSite = "https://village.kodel.example/";

// Top to bottom; the links take Tab in this order.
const Control kControls[] = {
    {Picture,   "Picture1", "kointro_picture.bmp", {120, 120, 2895, 4335}},
    {Label,     "Label1",   "제작자의.. 변(?)", {3240, 240, 1575, 255}},
    {Label,     "Label2",
     "코델 종합계산기에 두번째 업데이트가 이루어 졌습니다. 이번 기능에는 12가지 기능중 "
     "8개의 기능이 사용가능 합니다. 시험기간이라 언제 또 업데이트 할지는 미지수.. -_-;;;",
     {3240, 600, 5055, 615}},
    {Label,     "Label5",
     "계산식 검증을 도와준 은빛여우@가람 님께 고마움을 전합니다. 다음 업데이트도 기대해 주세요.",
     {3240, 1320, 4575, 375}},
    {Label,     "Label7",   "더욱 확장된 기능을 쓰시고 싶다면 IRC로 접속!", {3240, 1920, 4455, 255}},
    {Label,     "Label8",   "(서버 : irc.kodel.example / 채널 : #코델계산기)", {3240, 2160, 4815, 255}},
    {LinkLabel, "Label16",  "제작자 : Nebrix (푸른돌@가람)", {3360, 2640, 3015, 165}, 0, {},
     On(&kointro::Label16_Click), {}, kCharacterPage},
    {Label,     "Label9",   "제작언어 : C++", {3360, 2880, 2055, 255}},
    {Label,     "Label10",  "제작시간 : 2시간", {3360, 3120, 2055, 255}},
    {Label,     "Label15",  "버그문의는 블로그(주소클릭)에 방문하셔서 댓글 남겨주세요.",
     {3360, 3360, 5175, 255}},
    {Label,     "Label18",  "Blog :", {4670, 3840, 615, 225}},
    {LinkLabel, "Label17",  "blog.kodel.example", {5280, 3840, 2175, 255}, 1, {},
     On(&kointro::Label17_Click), {}, kBlogPost},
    {Label,     "Label12",  "코델 유저 모임 카페 :", {3360, 4080, 1935, 255}},
    {LinkLabel, "Label11",  "cafe.kodel.example/kodelusers", {5280, 4080, 3375, 255}, 2, {},
     On(&kointro::Label11_Click), {}, kFanCommunity},
    {Label,     "Label14",  "\"별빛\" 연합 카페 :", {3720, 4320, 1455, 255}},
    {LinkLabel, "Label13",  "cafe.kodel.example/byeolbit", {5280, 4320, 2775, 255}, 3, {},
     On(&kointro::Label13_Click), {}, kUnionCommunity},
    {Label,     "Label3",   "코델 마을 :", {4140, 4560, 1095, 255}},
    {LinkLabel, "Label4",   "village.kodel.example", {5280, 4560, 2775, 255}, 4, {},
     On(&kointro::Label4_Click), {}, kFanSite},
};

}  // namespace

const FormDescription kointro::kForm = {
    "kointro", "제작자 소개", {8790, 4935}, Placement::CentredOnScreen, kControls};

void kointro::Label16_Click() { OpenWebAddress(kCharacterPage); }
void kointro::Label17_Click() { OpenWebAddress(kBlogPost); }
void kointro::Label11_Click() { OpenWebAddress(kFanCommunity); }
void kointro::Label13_Click() { OpenWebAddress(kUnionCommunity); }
void kointro::Label4_Click() { OpenWebAddress(kFanSite); }

void kointro::OpenWebAddress(std::string_view address) {
  if (Services().openWebAddress(address)) return;
  View().ShowMessage(Message{"웹 페이지를 열 수 없습니다.", MessageKind::Information});
}

}  // namespace kodelcalc
