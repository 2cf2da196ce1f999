#include "win32/system_services.h"

#include <objbase.h>
#include <shellapi.h>

#include "win32/text.h"

namespace kodelcalc {
namespace {

std::string LocaleText(const wchar_t* locale, LCTYPE item) {
  wchar_t text[32] = {};
  const int length = GetLocaleInfoEx(locale, item, text, 32);
  return length > 1 ? Narrow(std::wstring_view(text, static_cast<std::size_t>(length - 1)))
                    : std::string();
}

// The function `name` of the system's DLL `dll`, loaded from the system
// folder only; null when there is none.
template <typename Function>
Function* SystemFunction(const wchar_t* dll, const char* name) {
  HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

NumberSeparators UserSeparators(const wchar_t* locale) {
  NumberSeparators separators;
  if (std::string decimal = LocaleText(locale, LOCALE_SDECIMAL); !decimal.empty()) {
    separators.decimal = decimal;
  }
  separators.grouping = LocaleText(locale, LOCALE_STHOUSAND);
  return separators;
}

SaveMoment MomentTexts(const SYSTEMTIME& moment, const wchar_t* locale) {
  wchar_t date[96] = {};
  wchar_t time[96] = {};
  GetDateFormatEx(locale, DATE_SHORTDATE, &moment, nullptr, date, 96, nullptr);
  GetTimeFormatEx(locale, 0, &moment, nullptr, time, 96);
  return SaveMoment{Narrow(date), Narrow(time)};
}

bool OpenInDefaultBrowser(std::string_view address) {
  // The shell, and the single-threaded apartment it wants, only once an
  // address is opened: the main window needs neither, and loading the
  // shell's DLLs would hold back its start.
  static auto* const shellExecute = [] {
    if (auto* enter = SystemFunction<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx")) {
      enter(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    }
    return SystemFunction<decltype(ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
  }();
  if (shellExecute == nullptr) return false;
  const HINSTANCE result =
      shellExecute(nullptr, L"open", Widen(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // Values above 32 mean success.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

SystemServices Win32SystemServices() {
  SystemServices services;
  services.separators = [] { return UserSeparators(); };
  services.now = [] {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return MomentTexts(now);
  };
  // The working folder as the program starts, which Windows keeps from
  // being renamed or removed while the program runs.
  services.resultFolder = ResultFolder::WorkingFolder();
  services.openWebAddress = OpenInDefaultBrowser;
  return services;
}

}  // namespace kodelcalc
