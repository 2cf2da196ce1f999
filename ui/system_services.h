#pragma once

#include <functional>
#include <string_view>

#include "numeric/number_text.h"
#include "report/result_file_writer.h"
#include "report/result_folder.h"

namespace kodelcalc {

// What the windows take from the system, handed to them by the toolkit so
// that nothing inside reads it: each toolkit passes the system's own, and
// tests pass fixed ones.
struct SystemServices {
  // The decimal and grouping separators of the user's locale, asked at
  // each press, so a changed setting counts from the next press on.
  std::function<NumberSeparators()> separators;

  // The moment of a save, in the user's short date and long time forms.
  std::function<SaveMoment()> now;

  // The folder of the result file: the desktop toolkits give the working
  // folder as the program found it at start (ResultFolder::WorkingFolder);
  // "." is the working folder as it is at each save.
  ResultFolder resultFolder;

  // Hands a web address to the user's default browser and returns at once;
  // false when it could not be handed on.
  std::function<bool(std::string_view address)> openWebAddress;
};

}  // namespace kodelcalc
