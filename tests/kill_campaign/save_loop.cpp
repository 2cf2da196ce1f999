// The saves that tests/kill_campaign/kill_campaign.py kills at random
// moments: saves a list of `lines` result lines into the working folder,
// again and again, each save of the next generation, and reports each save
// once it is done. Every generation's file is known in advance, so a file
// that is any one of them whole is an old or a new file, and anything else
// is a file that a kill broke.
//   save_loop <first generation> <lines> [saves]
// prints "ready" once it starts saving, then "saved <generation>" after
// each save that succeeded, or "failed <generation>: <message>" and ends
// with status 1 after one that failed; it saves until it is killed, or
// `saves` times.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "report/result_file_writer.h"
#include "report/result_folder.h"

namespace {

// The title prefix of generation `generation`; the date and time are fixed.
std::string TitlePrefix(long generation) {
  return "kill campaign, generation " + std::to_string(generation) + " (";
}

// Line i of generation `generation`, about 50 bytes.
std::string ResultLine(long generation, long i) {
  return "클리어 경험치 : " + std::to_string(1350000000 + i) + " (세대 " +
         std::to_string(generation) + ")";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: save_loop <first generation> <lines> [saves]\n");
    return 2;
  }
  const long first = std::strtol(argv[1], nullptr, 10);
  const long lines = std::strtol(argv[2], nullptr, 10);
  const long saves = argc == 4 ? std::strtol(argv[3], nullptr, 10) : -1;
  const kodelcalc::ResultFileWriter writer(
      kodelcalc::ResultFolder::WorkingFolder(),
      [] { return kodelcalc::SaveMoment{"2008-04-04", "오후 3:04:05"}; },
      kodelcalc::NumberSeparators{".", ","});
  std::vector<std::string> list(static_cast<std::size_t>(lines));
  std::printf("ready\n");
  std::fflush(stdout);
  for (long generation = first; saves < 0 || generation < first + saves; ++generation) {
    for (long i = 0; i < lines; ++i) list[static_cast<std::size_t>(i)] = ResultLine(generation, i);
    const kodelcalc::Message message = writer.SaveResults(TitlePrefix(generation), {}, list);
    if (message.kind != kodelcalc::MessageKind::Information) {
      std::printf("failed %ld: %s\n", generation, message.text.c_str());
      return 1;
    }
    std::printf("saved %ld\n", generation);
    std::fflush(stdout);
  }
  return 0;
}
