#pragma once

#include "ui/system_services.h"

namespace kodelcalc {

// Runs the computation behind each calculator window's "계산하기" once, on
// the window's default texts and first picks, in a window of its own that
// shows nothing and is then destroyed. The browser compiles a module's
// functions at their first call; run once the main window is up and the
// page is idle, this has that done before a user's first press, which
// would otherwise wait for it. Nothing is shown, saved or kept.
void WarmUpCalculators(const SystemServices& services);

}  // namespace kodelcalc
