/*
 * Runs a private PulseAudio process and inspects it from outside through the command-line clients
 * pactl and parec. Start launches the daemon and polls until a client gets an answer; after that
 * the environment from ClientEnvironment directs a program to the same socket and sink. Streams
 * parses pactl's text listing, while LoudestSampleOver records the sink's monitor. Nothing is
 * cached: each query starts a new client process, so its result describes the server at that
 * moment.
 */
#include "support/SoundServer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace testsupport {
namespace {

// Shared by the sink module, the clients' PULSE_SINK and the name of the recorded monitor; they
// must agree.
const char kSink[] = "tessvane_test";

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t\r");
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// `value` of a pactl property line `name = "value"`, or empty.
std::string PropertyValue(const std::string& line, const std::string& name) {
  const std::string trimmed = Trimmed(line);
  if (trimmed.rfind(name + " = \"", 0) != 0) return "";
  // For `application.name = "Foo"` this skips 16 + 4 characters and leaves `Foo"`; the next line
  // drops the closing quote.
  const std::string rest = trimmed.substr(name.size() + 4);
  return rest.empty() ? "" : rest.substr(0, rest.size() - 1);
}

bool Yes(const std::string& line, const std::string& field) { return Trimmed(line) == field + ": yes"; }

bool Answers(const std::string& server) { return RunCommand({"pactl", "--server=" + server, "info"}).exitCode == 0; }

}  // namespace

SoundServer::SoundServer() : folder_("tessvane-sound-") {}

// Stops the daemon while folder_ still exists, as its socket and log are in there.
SoundServer::~SoundServer() { process_.Stop(); }

std::string SoundServer::Server() const { return "unix:" + (folder_ / "native").string(); }

bool SoundServer::Start() {
  for (const char* sub : {"home", "runtime"}) std::filesystem::create_directories(folder_ / sub);
  // Replaces the mode with 0700, since a runtime directory is meant for its owner alone.
  std::filesystem::permissions(folder_ / "runtime", std::filesystem::perms::owner_all);
  // No default script, no configuration of the machine's: only the sink and the socket.
  const std::vector<std::string> args = {
      "pulseaudio",
      "-n",
      "--daemonize=no",
      "--exit-idle-time=-1",
      "--use-pid-file=no",
      "--disable-shm=yes",
      "--log-target=file:" + (folder_ / "pulseaudio.log").string(),
      "-L",
      std::string("module-null-sink sink_name=") + kSink,
      "-L",
      "module-native-protocol-unix auth-anonymous=1 socket=" + (folder_ / "native").string(),
  };
  const std::map<std::string, std::string> environment = {{"HOME", (folder_ / "home").string()},
                                                          {"XDG_RUNTIME_DIR", (folder_ / "runtime").string()},
                                                          {"XDG_CONFIG_HOME", (folder_ / "home").string()},
                                                          {"DBUS_SESSION_BUS_ADDRESS", "disabled:"}};
  if (!process_.Start(args, environment)) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (Answers(Server())) return true;
    // A daemon that has exited cannot answer any more, so the rest of the ten seconds is not
    // waited out.
    if (!process_.Running()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::map<std::string, std::string> SoundServer::ClientEnvironment() const {
  return {{"PULSE_SERVER", Server()}, {"PULSE_SINK", kSink}};
}

std::vector<SoundServer::Stream> SoundServer::Streams() const {
  std::vector<Stream> streams;
  std::istringstream listing(RunCommand({"pactl", "--server=" + Server(), "list", "sink-inputs"}).output);
  for (std::string line; std::getline(listing, line);) {
    if (line.rfind("Sink Input #", 0) == 0) {
      streams.emplace_back();
      streams.back().index = std::atoi(line.c_str() + std::strlen("Sink Input #"));
      continue;
    }
    // Lines before the first header belong to no stream; later ones describe the stream added
    // last.
    if (streams.empty()) continue;
    Stream& stream = streams.back();
    // Sticks once set: the other lines of the block do not match and would otherwise reset it.
    stream.muted = stream.muted || Yes(line, "Mute");
    stream.corked = stream.corked || Yes(line, "Corked");
    if (const std::string name = PropertyValue(line, "application.name"); !name.empty()) stream.application = name;
    if (const std::string pid = PropertyValue(line, "application.process.id"); !pid.empty()) stream.processId = pid;
  }
  return streams;
}

int SoundServer::LoudestSampleOver(std::chrono::milliseconds span) const {
  // timeout takes fractional seconds: 500 ms becomes "0.500000".
  const std::string seconds = std::to_string(static_cast<double>(span.count()) / 1000.0);
  // timeout exits with 124 when the span ran out; another code means the recording ended early or
  // did not run.
  const CommandResult recorded = RunCommand({"timeout", "-s", "INT", seconds, "parec", "--server=" + Server(),
                                             "--device=" + std::string(kSink) + ".monitor", "--raw", "--format=s16le",
                                             "--channels=1", "--rate=8000", "--latency-msec=50"});
  // Stopped by the timeout, as meant: an empty recording is a sink that played nothing, as a null
  // sink without streams does.
  if (recorded.exitCode != 124) return -1;
  int loudest = 0;
  // Two bytes make one mono sample; with 5 bytes the loop reads at 0 and 2 and leaves the odd last
  // byte. memcpy avoids an unaligned read.
  for (size_t at = 0; at + 1 < recorded.output.size(); at += 2) {
    int16_t sample = 0;
    std::memcpy(&sample, recorded.output.data() + at, sizeof sample);
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  return loudest;
}

std::string SoundServer::Report() const {
  std::ifstream log(folder_ / "pulseaudio.log");
  std::ostringstream out;
  out << "sound server log:\n"
      << log.rdbuf() << "\nsink inputs:\n"
      << RunCommand({"pactl", "--server=" + Server(), "list", "sink-inputs"}).output;
  return out.str();
}

std::string Describe(const std::vector<SoundServer::Stream>& streams) {
  std::ostringstream out;
  // One muted stream gives, say, `1 stream(s); #3 'Foo' pid 42 muted`.
  out << streams.size() << " stream(s)";
  for (const auto& s : streams) {
    out << "; #" << s.index << " '" << s.application << "' pid " << s.processId << (s.muted ? " muted" : "")
        << (s.corked ? " corked" : "") << (s.Playing() ? " playing" : "");
  }
  return out.str();
}

}  // namespace testsupport
