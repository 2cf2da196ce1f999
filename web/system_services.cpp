#include "web/system_services.h"

#include "web/page.h"

namespace kodelcalc {

SystemServices WebSystemServices() {
  SystemServices services;
  services.separators = [] {
    page::LocaleSeparators separators = page::Separators();
    NumberSeparators result;
    if (!separators.decimal.empty()) result.decimal = std::move(separators.decimal);
    result.grouping = std::move(separators.grouping);
    return result;
  };
  services.now = [] {
    page::Moment now = page::Now();
    return SaveMoment{std::move(now.date), std::move(now.time)};
  };
  services.resultFolder = ResultFolder(kDownloadFolder);
  services.openWebAddress = page::OpenTab;
  return services;
}

}  // namespace kodelcalc
