#pragma once

#include <QString>

class QApplication;

namespace kodelcalc {

// The user-interface font of the program: the system's own family at 9
// points, the size the layouts were drawn for. The program's texts are
// Korean: where fontconfig chooses the fonts, a family that names no font
// ("Sans Serif") becomes the one fontconfig gives Korean text
// (KoreanFamilyFor), so that the digits and Latin letters of a text are
// drawn in the font of its Hangul and not in a second one, as under a
// Korean locale. That family is taken once the first window is exposed,
// before any text is measured: fontconfig's start, which takes a few
// milliseconds, would otherwise hold back the first window. A font the
// application was given meanwhile (as the tests give theirs) is kept.
void ApplyUiFont(QApplication& application);

// The family of the font fontconfig gives Korean text asked for in
// `family`: `family` itself where it is a name of that font (an installed
// family, with or without Hangul, as a user may have chosen it), and
// otherwise the first name of the font chosen. Without fontconfig,
// `family`.
//   "Sans Serif" (DejaVu Sans first, NanumGothic installed) -> "NanumGothic"
//   "NanumGothic" -> "NanumGothic"; "DejaVu Sans" -> "DejaVu Sans"
QString KoreanFamilyFor(const QString& family);

}  // namespace kodelcalc
