#pragma once

// Resource ids shared by kodelcalc.rc and the code.

// The manifest of the themed Common Controls 6 (common_controls.manifest),
// activated by ThemedControls; not one that the system reads by itself.
#define KODELCALC_COMMON_CONTROLS_MANIFEST 101
