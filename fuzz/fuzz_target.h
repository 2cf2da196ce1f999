#pragma once

// The opening every fuzz target shares: libFuzzer's entry point, which
// hands each input to the target's FuzzOne, and what the targets check
// with. A target includes this once, in its own file, and defines FuzzOne;
// in its body the names of kodelcalc and kodelcalc::fuzz are in scope.
//   void kodelcalc::fuzz::FuzzOne(const std::uint8_t* data, std::size_t size) {
//     const Fields fields(data, size);
//     ...
//   }

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "tests/expected_messages.h"

namespace kodelcalc::fuzz {

// Checks the target's properties on one input of `size` bytes at `data`;
// returns when they hold, and stops the run with Fail when one does not.
void FuzzOne(const std::uint8_t* data, std::size_t size);

}  // namespace kodelcalc::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kodelcalc::fuzz::FuzzOne(data, size);
  return 0;
}
