// kodelcalc.exe in a folder where DLLs of the names it uses were planted:
// it starts, draws its main window, and loads none of them. A program that
// imports such a DLL at start shows that the planted one would be taken.
// Under Wine the planted DLLs are preferred to its own (native first), as
// Windows prefers a program's folder for DLLs that are not known DLLs.
#include <gtest/gtest.h>
#include <windows.h>

#include <psapi.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kodelcalc {
namespace {

// The folder that the build filled beside this program: kodelcalc.exe,
// unguarded_program.exe, and planted_dll.dll as UxTheme.dll and
// COMCTL32.dll.
std::filesystem::path PlantingFolder() {
  std::wstring self(MAX_PATH, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), MAX_PATH));
  return std::filesystem::path(self).parent_path() / L"dll-planting";
}

const wchar_t kMarker[] = L"planted-dll-loaded";

// While it lives, Wine prefers DLLs found on the search path (the planted
// ones) to its own UxTheme.dll and COMCTL32.dll in `program`, as Windows
// does for every DLL that is not a known DLL; Windows itself ignores the
// setting.
class NativeFirst {
 public:
  explicit NativeFirst(const std::wstring& program)
      : key_(L"Software\\Wine\\AppDefaults\\" + program + L"\\DllOverrides") {
    for (const wchar_t* dll : {L"uxtheme", L"comctl32"}) {
      RegSetKeyValueW(HKEY_CURRENT_USER, key_.c_str(), dll, REG_SZ, L"native,builtin",
                      sizeof L"native,builtin");
    }
  }
  ~NativeFirst() { RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str()); }
  NativeFirst(const NativeFirst&) = delete;
  NativeFirst& operator=(const NativeFirst&) = delete;

 private:
  std::wstring key_;
};

// A program started in `folder`, with the planted DLLs preferred where Wine
// would take its own; ended when the object goes, if it still runs.
class Started {
 public:
  Started(const std::filesystem::path& folder, const std::wstring& program)
      : preferred_(program) {
    std::wstring command = L"\"" + (folder / program).wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE,
                              CREATE_NO_WINDOW, nullptr, folder.c_str(), &startup, &process_);
  }
  ~Started() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 1);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  bool started() const { return started_; }
  HANDLE process() const { return process_.hProcess; }
  DWORD id() const { return process_.dwProcessId; }

 private:
  NativeFirst preferred_;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

// The paths of the modules loaded in `process`, lower case.
std::vector<std::wstring> LoadedModules(HANDLE process) {
  HMODULE modules[512];
  DWORD size = 0;
  std::vector<std::wstring> paths;
  if (!K32EnumProcessModules(process, modules, sizeof modules, &size)) return paths;
  for (DWORD i = 0; i < size / sizeof(HMODULE) && i < 512; ++i) {
    wchar_t path[MAX_PATH] = L"";
    if (K32GetModuleFileNameExW(process, modules[i], path, MAX_PATH) == 0) continue;
    CharLowerW(path);
    paths.emplace_back(path);
  }
  return paths;
}

bool Loaded(const std::vector<std::wstring>& modules, const std::wstring& name) {
  for (const std::wstring& path : modules) {
    if (std::filesystem::path(path).filename() == name) return true;
  }
  return false;
}

// Closes every top-level window of the process `id`.
void CloseWindowsOf(DWORD id) {
  EnumWindows(
      [](HWND window, LPARAM process) -> BOOL {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == static_cast<DWORD>(process)) PostMessageW(window, WM_CLOSE, 0, 0);
        return TRUE;
      },
      static_cast<LPARAM>(id));
}

// Clicks the button captioned `caption` on a top-level window of the process
// `id`; false when there is none.
bool ClickButtonOf(DWORD id, const wchar_t* caption) {
  struct Search {
    DWORD id;
    const wchar_t* caption;
    HWND button = nullptr;
  } search{id, caption};
  EnumWindows(
      [](HWND window, LPARAM found) -> BOOL {
        auto& wanted = *reinterpret_cast<Search*>(found);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != wanted.id) return TRUE;
        wanted.button = FindWindowExW(window, nullptr, L"Button", wanted.caption);
        return wanted.button == nullptr;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.button != nullptr && PostMessageW(search.button, BM_CLICK, 0, 0);
}

TEST(DllPlanting, ProgramThatImportsAtStartTakesThePlantedDll) {
  const std::filesystem::path folder = PlantingFolder();
  std::filesystem::remove(folder / kMarker);
  const Started program(folder, L"unguarded_program.exe");
  ASSERT_TRUE(program.started()) << GetLastError();
  ASSERT_EQ(WaitForSingleObject(program.process(), 20000), WAIT_OBJECT_0);
  DWORD exitCode = 0;
  GetExitCodeProcess(program.process(), &exitCode);
  EXPECT_EQ(exitCode, 42u) << "the system's UxTheme.dll answered";
  EXPECT_TRUE(std::filesystem::exists(folder / kMarker));
  std::filesystem::remove(folder / kMarker);
}

TEST(DllPlanting, KodelcalcTakesItsDllsFromTheSystemOnly) {
  const std::filesystem::path folder = PlantingFolder();
  std::filesystem::remove(folder / kMarker);
  const Started program(folder, L"kodelcalc.exe");
  ASSERT_TRUE(program.started()) << GetLastError();
  WaitForInputIdle(program.process(), 20000);
  // UxTheme.dll loads once the main window draws its buttons, COMCTL32.dll
  // once a window with its controls opens: the defense calculator, from its
  // button on the main window.
  std::vector<std::wstring> modules;
  bool opened = false;
  for (int waited = 0; waited < 200; ++waited) {
    modules = LoadedModules(program.process());
    if (Loaded(modules, L"uxtheme.dll") && !opened) {
      opened = ClickButtonOf(program.id(), L"방어력 계산");
    }
    if (Loaded(modules, L"uxtheme.dll") && Loaded(modules, L"comctl32.dll")) break;
    if (WaitForSingleObject(program.process(), 100) != WAIT_TIMEOUT) break;
  }
  ASSERT_EQ(WaitForSingleObject(program.process(), 0), static_cast<DWORD>(WAIT_TIMEOUT))
      << "kodelcalc.exe ended at its start";
  EXPECT_TRUE(Loaded(modules, L"uxtheme.dll"));
  EXPECT_TRUE(Loaded(modules, L"comctl32.dll"));
  std::wstring ownFolder = folder.wstring();
  CharLowerW(ownFolder.data());
  for (const std::wstring& path : modules) {
    if (std::filesystem::path(path).filename() == L"kodelcalc.exe") continue;
    EXPECT_NE(std::filesystem::path(path).parent_path().wstring(), ownFolder)
        << std::filesystem::path(path).filename().string() << " came from the program's folder";
  }
  EXPECT_FALSE(std::filesystem::exists(folder / kMarker));

  CloseWindowsOf(program.id());
  EXPECT_EQ(WaitForSingleObject(program.process(), 20000), WAIT_OBJECT_0);
}

}  // namespace
}  // namespace kodelcalc
