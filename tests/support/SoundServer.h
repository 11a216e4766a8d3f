// A PulseAudio sound server of the test's own: a null sink that plays into nothing, a socket and
// a runtime folder of its own, so a program under test plays there and the test reads, as the
// sound server has them, the program's streams and the sound they make. Made, asked and destroyed on
// the test's main thread; the object owns the server and its folder and stops and removes both.
//
//   testsupport::SoundServer sound;
//   ASSERT_TRUE(sound.Start()) << sound.Report();
//   options.environment = sound.ClientEnvironment();    // the program plays here
//   sound.Streams()                                     // its sink inputs: muted, corked
//   sound.LoudestSampleOver(500ms)                      // what the sink played meanwhile
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

namespace testsupport {

class SoundServer {
 public:
  // One sink input: a stream a client plays into the sink.
  struct Stream {
    int index = -1;
    bool muted = false;
    bool corked = false;
    std::string application;  // application.name
    std::string processId;    // application.process.id
    // Playing as a listener would hear it: neither muted nor corked (paused).
    bool Playing() const { return !muted && !corked; }
  };

  SoundServer();
  ~SoundServer();
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  // Starts the server and waits until it answers; false when it does not (see Report).
  bool Start();
  // What a client needs in its environment to play into this server and no other.
  std::map<std::string, std::string> ClientEnvironment() const;
  // The sink inputs the server has now.
  std::vector<Stream> Streams() const;
  // The loudest sample the sink played over `span` (0 to 32767; 0 is silence, or nothing played),
  // read from its monitor; -1 when it could not be read.
  int LoudestSampleOver(std::chrono::milliseconds span) const;
  // The server's log and its streams as pactl lists them, for a failure message.
  std::string Report() const;

 private:
  std::string Server() const;

  ScratchFolder folder_;
  ChildProcess process_;
};

std::string Describe(const std::vector<SoundServer::Stream>& streams);

}  // namespace testsupport
