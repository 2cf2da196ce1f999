#pragma once

#include <string_view>

#include "ui/system_services.h"

namespace kodelcalc {

// The folder of the page's own in which a save writes its file; every file
// completed there is handed to the browser as a download.
inline constexpr std::string_view kDownloadFolder = "/downloads";

// The browser's services for the windows: the separators and the short
// date and long time forms of its locale (Intl), its clock, a new tab for a
// web address, and the download folder as the result folder.
SystemServices WebSystemServices();

}  // namespace kodelcalc
