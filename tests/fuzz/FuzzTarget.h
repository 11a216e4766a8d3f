// What a fuzz target gives the driver. A target is one source file that defines libFuzzer's entry
// point, LLVMFuzzerTestOneInput, so the same file also builds as a libFuzzer target with clang
// (-fsanitize=fuzzer); FuzzDriver.cpp is the driver this tree builds with g++ and runs in CTest. The
// driver runs the target's inputs one at a time on its own thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Runs one input; a fault aborts the process (a failed check, a sanitizer's report, a crash).
// Returns 0, as libFuzzer requires.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Pieces of the input language that random bytes seldom make (tags, section headers, a byte-order
// mark), which the driver splices into inputs as libFuzzer splices a dictionary's.
std::vector<std::string> FuzzDictionary();
