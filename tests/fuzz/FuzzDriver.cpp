// A deterministic mutation driver for one fuzz target, built with the tree's own compiler: every
// file of the corpus folders first, then inputs mutated from them (bytes flipped, inserted, removed
// and repeated, pieces of the target's dictionary spliced in, two inputs crossed) by a generator
// seeded from the command line, so a run is the same run on every machine and a failure found once
// is found again:
//
//   fuzz_layout --runs 20000 --seed 1 [--max-len BYTES] [--most-seconds S] CORPUS_FOLDER...
//
// Before each input the driver keeps it where a fault can reach it: a crash, a sanitizer's report or
// a failed check writes it to fuzz-failure-<target>.bin in the working folder, and the driver says
// which run it was. Main thread only.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

// Inputs grow no larger than this unless told (--max-len): a large input is no more likely to find a
// fault, only slower.
constexpr size_t kMostBytes = 1 << 17;
// The mutants kept to build on: small ones, and not so many that the pool outgrows the memory.
constexpr size_t kMostPooledBytes = 1 << 14;
constexpr size_t kMostPooled = 1024;

struct Options {
  long runs = 1000;
  unsigned long seed = 1;
  double mostSeconds = 60;
  size_t maxLength = kMostBytes;
  std::vector<std::string> corpus;
  std::string name = "target";
};

// The input being run, for the fault handlers.
std::string g_current;
std::string g_failurePath;
long g_run = -1;

void WriteCurrentInput() {
  const int fd = open(g_failurePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  for (size_t written = 0; written < g_current.size();) {
    const ssize_t n = write(fd, g_current.data() + written, g_current.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  close(fd);
  char line[256];
  const int length =
      std::snprintf(line, sizeof line, "fuzz: run %ld failed; its input is in %s\n", g_run, g_failurePath.c_str());
  if (length > 0) write(STDERR_FILENO, line, static_cast<size_t>(length));
}

void OnFatalSignal(int signal) {
  WriteCurrentInput();
  ::signal(signal, SIG_DFL);
  raise(signal);
}

}  // namespace

// The sanitizers call this before they end the process.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

Options Parse(int argc, char** argv) {
  Options options;
  options.name = fs::path(argv[0]).filename().string();
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--runs" && hasValue)
      options.runs = std::atol(argv[++i]);
    else if (argument == "--seed" && hasValue)
      options.seed = std::strtoul(argv[++i], nullptr, 10);
    else if (argument == "--max-len" && hasValue)
      options.maxLength = std::min<size_t>(kMostBytes, std::strtoul(argv[++i], nullptr, 10));
    else if (argument == "--most-seconds" && hasValue)
      options.mostSeconds = std::atof(argv[++i]);
    else
      options.corpus.push_back(argument);
  }
  return options;
}

std::vector<std::string> ReadCorpus(const std::vector<std::string>& folders, size_t maxLength) {
  std::vector<fs::path> files;
  for (const std::string& folder : folders) {
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> inputs;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    inputs.push_back(bytes.str().substr(0, maxLength));
  }
  return inputs;
}

class Mutator {
 public:
  Mutator(unsigned long seed, std::vector<std::string> dictionary, size_t maxLength)
      : random_(seed), dictionary_(std::move(dictionary)), maxLength_(maxLength) {}

  std::string Mutate(const std::vector<std::string>& pool) {
    std::string input = pool[Below(pool.size())];
    const size_t steps = 1 + Below(4);
    for (size_t i = 0; i < steps; ++i) Step(input, pool);
    if (input.size() > maxLength_) input.resize(maxLength_);
    return input;
  }

 private:
  size_t Below(size_t bound) { return bound == 0 ? 0 : std::uniform_int_distribution<size_t>(0, bound - 1)(random_); }
  size_t At(const std::string& input) { return Below(input.size() + 1); }

  void Step(std::string& input, const std::vector<std::string>& pool) {
    switch (Below(7)) {
      case 0:
        if (!input.empty()) input[Below(input.size())] ^= static_cast<char>(1 << Below(8));
        break;
      case 1: input.insert(At(input), 1, static_cast<char>(Below(256))); break;
      case 2:
        if (!input.empty()) input.erase(Below(input.size()), 1 + Below(16));
        break;
      case 3:
        if (!dictionary_.empty()) input.insert(At(input), dictionary_[Below(dictionary_.size())]);
        break;
      case 4: {  // a piece repeated, as nesting or a long file is made
        const size_t from = Below(input.size() + 1);
        const std::string piece = input.substr(from, 1 + Below(64));
        const size_t times = 1 + Below(Below(2) ? 8 : 2000);
        std::string repeated;
        for (size_t i = 0; i < times && repeated.size() < maxLength_; ++i) repeated += piece;
        input.insert(from, repeated);
        break;
      }
      case 5: {  // crossed with another input
        const std::string& other = pool[Below(pool.size())];
        input = input.substr(0, At(input)) + other.substr(Below(other.size() + 1));
        break;
      }
      default:
        if (!input.empty()) input[Below(input.size())] = "\n\r\t =[]<>/\"';#\0"[Below(15)];
        break;
    }
  }

  std::mt19937_64 random_;
  std::vector<std::string> dictionary_;
  size_t maxLength_;
};

void Run(const std::string& input) {
  g_current = input;
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  g_failurePath = (fs::current_path() / ("fuzz-failure-" + options.name + ".bin")).string();
  for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::signal(signal, OnFatalSignal);
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(WriteCurrentInput);

  std::vector<std::string> pool = ReadCorpus(options.corpus, options.maxLength);
  if (pool.empty()) pool.push_back(std::string());
  const size_t corpusSize = pool.size();
  const auto start = std::chrono::steady_clock::now();
  for (const std::string& input : pool) Run(input);
  Mutator mutator(options.seed, FuzzDictionary(), options.maxLength);
  long run = 0;
  for (; run < options.runs; ++run) {
    g_run = run;
    const std::string input = mutator.Mutate(pool);
    Run(input);
    // A few of the mutants join the pool, so mutations build on each other.
    if (run % 16 == 0 && pool.size() < kMostPooled && input.size() <= kMostPooledBytes) pool.push_back(input);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (spent.count() > options.mostSeconds) break;
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  std::printf("fuzz: %s ran %zu corpus inputs and %ld mutants (seed %lu) in %.1f s\n", options.name.c_str(), corpusSize,
              run, options.seed, spent.count());
  return 0;
}
