#pragma once

#include <string>
#include <string_view>

namespace kodelcalc {

// The windows work on UTF-8; the Windows API on UTF-16. A broken UTF-8
// sequence becomes U+FFFD, as MultiByteToWideChar makes it.
//   Widen("방어력") -> L"방어력";  Narrow(L"확인") -> "확인"
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace kodelcalc
