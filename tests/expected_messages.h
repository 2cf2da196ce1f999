#pragma once

// The messages that the calculators, the result file writer and the windows
// give, as the tests and fuzz targets expect them: each text and its kind
// written once.
// They are written out here, not taken from calc/ or report/, so that a word
// changed there fails the tests.

#include <filesystem>
#include <string>
#include <string_view>

#include "numeric/calc_outcome.h"

namespace kodelcalc::expected {

// The title of every message box.
inline constexpr std::string_view kMessageTitle = "코델 종합 계산기";

// Pure HP and MP: the heaven, siege and chronicle experience calculators;
// the regeneration calculator gives kPureHpNotNumber too.
inline const Message kPureHpNotNumber{"순수 체력은 숫자로만 입력되어야 합니다.",
                                      MessageKind::Information};
inline const Message kPureMpNotNumber{"순수 마력은 숫자로만 입력되어야 합니다.",
                                      MessageKind::Information};
inline const Message kPureHpRange{"계산 가능한 체력의 범위가 아닙니다.", MessageKind::Error};
inline const Message kPureMpRange{"계산 가능한 마력의 범위가 아닙니다.", MessageKind::Error};

// Defense: the damage that a defense value lets through.
inline const Message kDefenseNotNumber{"방어력은 숫자로만 입력되어야 합니다.",
                                       MessageKind::Information};
inline const Message kDamageNotNumber{"데미지는 숫자로만 입력되어야 합니다.",
                                      MessageKind::Information};
inline const Message kDefenseRange{"방어력의 범위를 넘어섰습니다. 범위는 -200~200까지입니다.",
                                   MessageKind::Error};
inline const Message kDamageRange{"데미지의 범위를 넘어섰습니다. 범위는 1~2억까지입니다.",
                                  MessageKind::Error};

// Siege experience: its interval and span, after the pure HP and MP.
inline const Message kIntervalNotNumber{"발사시간은 숫자로만 입력되어야 합니다.",
                                        MessageKind::Information};
inline const Message kSpanNotNumber{"공경시간은 숫자로만 입력되어야 합니다.",
                                    MessageKind::Information};
inline const Message kIntervalZero{"발사시간은 0이 될 수 없습니다.", MessageKind::Error};
inline const Message kSiegeBeyondRange{"계산 가능한 발사시간 또는 공경시간의 범위가 아닙니다.",
                                       MessageKind::Error};

// Chronicle experience: its chronicle experience, besides the pure HP and MP.
inline const Message kChronicleNotNumber{"연대기 경험치는 숫자로만 입력되어야 합니다.",
                                         MessageKind::Information};
inline const Message kChronicleRange{
    "계산 가능한 연대기 경험치의 범위가 아닙니다. 범위는 1~50000 까지 입니다.",
    MessageKind::Error};

// Regeneration: its HP range differs in wording from the pure HP range.
inline const Message kRegenNotNumber{"재생력의 총합은 숫자로만 입력되어야 합니다.",
                                     MessageKind::Information};
inline const Message kRegenHpRange{"계산 가능한 체력의 범위를 넘어섰습니다.", MessageKind::Error};
inline const Message kRegenRange{
    "계산 가능한 재생력의 수치를 넘어섰습니다. 범위는 1~5000까지 입니다.", MessageKind::Error};
inline const Message kNoRecovery{
    "4.5초당 체력회복량이 0이므로 풀체까지 걸리는 시간을 계산할 수 없습니다.",
    MessageKind::Error};

// Cash conversion: one range message for all three values.
inline const Message kAmountNotNumber{"금액은 숫자로만 입력되어야 합니다.",
                                      MessageKind::Information};
inline const Message kRatioNotNumber{"비율은 숫자로만 입력되어야 합니다.",
                                     MessageKind::Information};
inline const Message kRatio2NotNumber{"비율2는 숫자로만 입력되어야 합니다.",
                                      MessageKind::Information};
inline const Message kCashRange{"계산가능한 범위를 넘어섰습니다.", MessageKind::Error};

// Protection rate: a slot with nothing chosen.
inline const Message kNoHelmet{
    "투구아이템이 선택되지 않았습니다. 투구가 없는경우는 '투구 없음'을 선택하여 주시기 바랍니다.",
    MessageKind::Error};
inline const Message kNoRightHand{
    "오른손아이템이 선택되지 않았습니다. 오른손아이템이 없는경우는 '오른손템 없음'을 선택하여 "
    "주시기 바랍니다.",
    MessageKind::Error};
inline const Message kNoLeftHand{
    "왼손아이템이 선택되지 않았습니다. 왼손아이템이 없는경우는 '왼손템 없음'을 선택하여 주시기 "
    "바랍니다.",
    MessageKind::Error};

// Enhancement: every refusal is an Error, the texts not numbers included.
inline const Message kNoTalent{"재능을 입력하여 주십시요.", MessageKind::Error};
inline const Message kTalentNotNumber{"입력된 재능이 숫자가 아닙니다.", MessageKind::Error};
inline const Message kTalentRange{"입력된 재능이 올바르지 않습니다. 범위는 1~100 입니다.",
                                  MessageKind::Error};
inline const Message kNoLevel{"생산레벨이 선택되지 않았습니다.", MessageKind::Error};

// The result file: nothing to save, saved, and the first line of a save
// that failed, with the reason where one is known.
inline const Message kNoResults{"출력된 결과가 존재하지 않습니다.", MessageKind::Error};
inline const Message kSaved{"'결과저장.txt' 로 저장되었습니다.", MessageKind::Information};
inline const Message kNotSaved{"결과를 '결과저장.txt' 로 저장하지 못했습니다.",
                               MessageKind::Error};
inline const Message kNoWriteAccess{
    "결과를 '결과저장.txt' 로 저장하지 못했습니다. 쓰기 권한이 없습니다.", MessageKind::Error};
inline const Message kDiskFull{
    "결과를 '결과저장.txt' 로 저장하지 못했습니다. 디스크 공간이 부족합니다.",
    MessageKind::Error};
inline const Message kFolderHasTheName{
    "결과를 '결과저장.txt' 로 저장하지 못했습니다. 같은 이름의 폴더가 있습니다.",
    MessageKind::Error};
inline const Message kFolderMissing{
    "결과를 '결과저장.txt' 로 저장하지 못했습니다. 저장할 폴더가 없습니다.", MessageKind::Error};
inline const Message kFileInUse{
    "결과를 '결과저장.txt' 로 저장하지 못했습니다. 다른 프로그램이 파일을 사용하고 있습니다.",
    MessageKind::Error};
inline const Message kInputOutputError{
    "결과를 '결과저장.txt' 로 저장하지 못했습니다. 입출력 오류가 발생했습니다.",
    MessageKind::Error};
inline const Message kTooManyLinks{
    "결과를 '결과저장.txt' 로 저장하지 못했습니다. 심볼릭 링크가 너무 많이 이어져 있습니다.",
    MessageKind::Error};
inline const Message kNameTooLong{
    "결과를 '결과저장.txt' 로 저장하지 못했습니다. 파일 이름이나 경로가 너무 깁니다.",
    MessageKind::Error};
inline const Message kFileTooLarge{
    "결과를 '결과저장.txt' 로 저장하지 못했습니다. 파일이 64 MiB보다 커서 덮어쓸 수 없습니다.",
    MessageKind::Error};

// A failed save's whole message: one of the ten above as its first line,
// and on a second line the folder the save was tried in, which the tests
// give as an absolute path without "." or ".." steps (and a removed folder
// with " (삭제됨)" after it).
inline Message NotSavedIn(const Message& firstLine, const std::filesystem::path& folder) {
  const std::u8string where = folder.u8string();
  return Message{firstLine.text + "\n폴더: " + std::string(where.begin(), where.end()),
                 firstLine.kind};
}

// The main window's unfinished calculators; the about window's links.
inline const Message kUnderDevelopment{"개발중입니다.", MessageKind::Information};
inline const Message kCannotOpenWebPage{"웹 페이지를 열 수 없습니다.",
                                        MessageKind::Information};

}  // namespace kodelcalc::expected
