// A program that imports UxTheme.dll at its start and does nothing to keep
// a planted copy out, as kodelcalc.exe once did; it exits with what
// IsAppThemed answers (0 or 1 from the system's UxTheme.dll).
#include <windows.h>

#include <uxtheme.h>

int main() { return IsAppThemed(); }
