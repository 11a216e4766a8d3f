// A drag from another program of the player's, as a file manager makes one: an XDND source (the
// X drag-and-drop protocol, version 5) on a connection of its own to the current DISPLAY, which
// offers data under up to three types, drags it to a point of the screen, drops it there, answers
// the target's requests for the data, and reports what the target said. Calling thread only; each
// drag runs to its end (or deadline) inside Drag().
//
//   XdndSource::Offer files{{"text/uri-list", "file:///tmp/secret.txt\r\n"}};
//   XdndSource::Outcome outcome = XdndSource::Drag(files, 400, 300, std::chrono::seconds(10));
//   EXPECT_FALSE(outcome.accepted);
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class XdndSource {
 public:
  // MIME type and the bytes offered under it, at most three.
  using Offer = std::vector<std::pair<std::string, std::string>>;

  struct Outcome {
    // The window under the point that speaks XDND (XdndAware); 0 when there was none.
    unsigned long target = 0;
    // Every XdndStatus answer came, and whether any said the drop would be taken.
    bool answered = false;
    bool acceptedWhileOver = false;
    // The target's XdndFinished came, and whether it said it took the drop.
    bool finished = false;
    bool accepted = false;
    // The types the target asked to read, in the order it asked (the program reading what a drag
    // carries, or the page being handed it).
    std::vector<std::string> requested;
  };

  // Enters at the point, moves over it in a few steps, then drops there, whatever the target
  // answered, as a careless source might: a refused drop must stay refused.
  static Outcome Drag(const Offer& offer, int x, int y, std::chrono::milliseconds deadline);
};

}  // namespace testsupport
