// ToCodePage949 through the C library's iconv; the conversion named "CP949"
// is Microsoft's code page, with every Hangul syllable.
#include <errno.h>
#include <iconv.h>

#include <array>
#include <cstdint>
#include <memory>

#include "report/code_page_949.h"
#include "report/utf8_sequence.h"

namespace kodelcalc {
namespace {

struct IconvCloser {
  void operator()(void* descriptor) const { iconv_close(descriptor); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

}  // namespace

std::optional<std::string> ToCodePage949(std::string_view utf8) {
  iconv_t opened = iconv_open("CP949", "UTF-8");
  if (opened == reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1))) {
    return std::nullopt;
  }
  const IconvHandle converter(opened);

  std::string input(utf8);
  char* in = input.data();
  std::size_t inLeft = input.size();
  std::string out;
  std::array<char, 512> buffer;
  while (inLeft > 0) {
    char* next = buffer.data();
    std::size_t outLeft = buffer.size();
    const std::size_t result = iconv(opened, &in, &inLeft, &next, &outLeft);
    out.append(buffer.data(), static_cast<std::size_t>(next - buffer.data()));
    if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ or EINVAL: a character the code page lacks, or a broken
    // sequence. It becomes a blank when it is a space, else "?", and the
    // conversion goes on after it.
    const std::size_t skipped =
        Utf8SequenceLength(std::string_view(in, inLeft));
    out += IsSpaceSeparatorOutsideCodePage949(std::string_view(in, skipped)) ? ' ' : '?';
    in += skipped;
    inLeft -= skipped;
  }
  return out;
}

}  // namespace kodelcalc
