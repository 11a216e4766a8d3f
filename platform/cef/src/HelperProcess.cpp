// The helper role of the executable; main thread of a helper process only.
#include "HelperProcess.h"

#include <QCoreApplication>
#include <QtWebEngineCore/private/qtwebenginecoreglobal_p.h>
#include <cstring>
#include <fstream>
#include <iterator>

#include "CommandLine.h"
#include "qt/QtBridge.h"

namespace cefqt {

namespace {

constexpr const char* kTypePrefix = "--type=";

std::vector<std::string> ReadProcCmdline() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> argv;
  for (size_t start = 0; start < raw.size();) {
    const size_t end = raw.find('\0', start);
    argv.push_back(raw.substr(start, end - start));
    start = end == std::string::npos ? raw.size() : end + 1;
  }
  return argv;
}

// Chromium rewrites the process title inside the argv block it is given, so
// the strings live in one contiguous block owned by this process for good.
std::vector<const char*> ContiguousArgv(const std::vector<std::string>& argv) {
  static std::string block;
  for (const auto& arg : argv) block.append(arg).push_back('\0');
  std::vector<const char*> pointers;
  for (size_t offset = 0; offset < block.size(); offset += std::strlen(block.data() + offset) + 1)
    pointers.push_back(block.data() + offset);
  pointers.push_back(nullptr);
  return pointers;
}

// Switches go before a "--" that ends Chromium's switch list.
std::vector<std::string> WithSwitches(std::vector<std::string> argv, const std::vector<std::string>& extra) {
  auto end = argv.begin() + 1;
  while (end != argv.end() && *end != "--") ++end;
  argv.insert(end, extra.begin(), extra.end());
  return argv;
}

}  // namespace

std::vector<std::string> HelperProcess::StartArguments() {
  const auto& recorded = win32qt::RecordedArguments();
  return recorded.empty() ? ReadProcCmdline() : recorded;
}

HelperProcess::HelperProcess(std::vector<std::string> argv) : argv_(std::move(argv)) {}

std::string HelperProcess::ProcessType() const {
  for (size_t i = 1; i < argv_.size(); ++i) {
    if (argv_[i] == "--") break;
    if (argv_[i].rfind(kTypePrefix, 0) == 0) return argv_[i].substr(std::strlen(kTypePrefix));
  }
  return std::string();
}

// The switches reach the engine through the arguments handed to its main, which is where it reads
// its command line; the process's own /proc cmdline keeps what the engine launched it with, since
// making them show there would take a second start of the executable for every helper.
std::vector<std::string> HelperProcess::EngineArguments(CefRefPtr<CefApp> app) const {
  CefRefPtr<CommandLine> commandLine = new CommandLine(argv_);
  if (app) app->OnBeforeCommandLineProcessing(ProcessType(), commandLine.get());
  return WithSwitches(argv_, commandLine->AppendedSwitches());
}

int HelperProcess::Run(CefRefPtr<CefApp> app) { return RunEngineMain(EngineArguments(app)); }

int HelperProcess::RunEngineMain(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv = ContiguousArgv(arguments);
  int argc = int(argv.size()) - 1;
  // The engine reads its resource and locale paths through the core application.
  QCoreApplication core(argc, const_cast<char**>(argv.data()));
  return QtWebEngineCore::processMain(argc, argv.data());
}

}  // namespace cefqt
