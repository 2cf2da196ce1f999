// ToCodePage949 through the C library's iconv; the conversion named "CP949"
// is Microsoft's code page, with every Hangul syllable.
#include <errno.h>
#include <iconv.h>

#include <array>
#include <cstdint>
#include <memory>

#include "report/code_page_949.h"

namespace kodelcalc {
namespace {

struct IconvCloser {
  void operator()(void* descriptor) const { iconv_close(descriptor); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

// The length of the UTF-8 sequence at the start of `text` (not empty), or 1
// when it does not start with a well-formed sequence.
std::size_t SequenceLength(const char* text, std::size_t size) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  if (length > size) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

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
    // sequence. It becomes "?" and the conversion goes on after it.
    const std::size_t skipped = SequenceLength(in, inLeft);
    out += '?';
    in += skipped;
    inLeft -= skipped;
  }
  return out;
}

}  // namespace kodelcalc
