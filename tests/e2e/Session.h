// One run of tessvane for an end-to-end test: a private application-data folder, the process,
// and what the player sees of it on the test's display. Main thread of the test only; the
// destructor stops the program and removes the folder.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/TessvaneProcess.h"
#include "support/DevTools.h"

namespace e2e {

constexpr std::chrono::milliseconds kDeadline{20000};
// How long something that must not happen is given to happen late: a second start of a program,
// an answer to a click that should have none.
constexpr std::chrono::milliseconds kNothingMoreSpan{3000};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

// How a session starts the program.
struct SessionOptions {
  // The application-data folder below the session's scratch folder, or elsewhere when absolute
  // (sessions of one player share it); it need not exist.
  std::string config = "config";
  // The title of the start and game windows.
  std::string windowTitle = "Varnholt";
  std::string executable = TESSVANE_EXECUTABLE;
  // A part of the login page's address, by which its page is found.
  std::string loginPage = "login.html";
  // Files the application-data folder holds before the program starts (name -> content), such as
  // the player's settings file.
  std::map<std::string, std::string> configFiles;
  // Further environment for the program (the engine's switches, for one).
  std::map<std::string, std::string> environment;
  // The program's command line after its name.
  std::vector<std::string> arguments;
  // As players run it: the engine's sandbox on and, when the tests run as root, as an unprivileged
  // user, from a copy of the executable with its skin/ and demo/ in the scratch folder.
  bool asAPlayer = false;
};

class Session {
 public:
  explicit Session(const std::string& config = "config", const std::string& executable = TESSVANE_EXECUTABLE);
  explicit Session(const SessionOptions& options);
  ~Session();

  bool WaitForStartWindow();
  bool WaitForLoginWindow();
  bool WaitForGameWindow();
  // The login page window shown at its size with its page loaded and painted, as a player sees
  // it before clicking into it.
  bool WaitForLoginPageShown();
  // Looked up afresh each time: Qt gives a window a new native window when, for example, a
  // browser view arrives in it. Only mapped windows are found. The start window, the game
  // window and a page's dialog share their title; the game window is the one with an owner, the
  // dialog the one whose owner has an owner.
  unsigned long StartWindow() const;
  unsigned long LoginWindow() const;
  unsigned long GameWindow() const;
  // A page's alert, confirm or prompt, over the game window or the login page window.
  unsigned long DialogWindow() const;
  Rect StartWindowRect() const { return WindowRect(StartWindow()); }
  Rect LoginWindowRect() const { return WindowRect(LoginWindow()); }
  Rect GameWindowRect() const { return WindowRect(GameWindow()); }

  // Clicks a title-bar button of the start window, as laid out by the shipped skin.
  void ClickStartButton(const std::string& name);
  // Clicks at a point of the login page (page coordinates).
  void ClickLoginPage(int x, int y);
  // Clicks the login page's Enter button once, as a player logging in does, once the login page
  // is shown.
  void ClickEnter();
  // Clicks Enter once and waits for the game window; false when it does not show in time.
  bool EnterGame();
  // Clicks a title-bar button of the game window, as laid out by the shipped skin.
  void ClickGameButton(const std::string& name);
  // The game page's viewport as the page itself measures it ("1437x866"), or empty.
  std::string GameViewport() const;
  // The pages of the program's browsers, as the engine reports them.
  const testsupport::DevTools& Pages() const { return devTools_; }
  // Has every page collect its garbage, as a memory reading must first that is to count what the
  // program and its pages keep, not what a page's script engine has not yet got round to freeing;
  // false when a page did not within the deadline.
  bool CollectPagesGarbage();

  static Rect WindowRect(unsigned long window);
  // The window the window manager has made active (_NET_ACTIVE_WINDOW); 0 when none.
  static unsigned long ActiveWindow();
  // The window's WM_TRANSIENT_FOR, the window it is owned by; 0 when it has none.
  static unsigned long OwnerOf(unsigned long window);
  // Whether the window manager lists the window in the taskbar; nothing while it does not
  // manage the window (not yet, or the window is gone).
  static std::optional<bool> TaskbarListing(unsigned long window);
  // The listing of the window `window` names, looked up afresh until the manager has it.
  static std::optional<bool> EventualTaskbarListing(const std::function<unsigned long()>& window);

  TessvaneProcess& Process() { return *process_; }
  std::string ConfigFolder() const { return config_; }
  std::string Log() const { return process_->Log(); }
  // The program's top-level windows as the X server has them (name, geometry, map state), for
  // a failure message that has to say what the player would have seen.
  std::string DescribeWindows() const;

 private:
  bool WaitForWindow(const std::string& name);
  unsigned long FindWindow(const std::string& name) const;

  // The user a player's session runs as when the tests run as root, after handing it the scratch
  // folder and a copy of the executable there; nothing otherwise.
  std::optional<RunAs> PrepareUnprivilegedRun(std::string* executable, std::map<std::string, std::string>* environment);

  testsupport::DevTools devTools_;
  std::string loginPage_;
  // The start and game windows' title as a pattern of WindowSearch.
  std::string windowName_;
  std::string scratch_;
  std::string config_;
  std::unique_ptr<TessvaneProcess> process_;
};

}  // namespace e2e
