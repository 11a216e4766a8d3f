// The application object: what it does to each process's command line, and its reference
// counting as the engine and its creator share it. (That the switches reach the engine's real
// sub-processes is checked end to end.)
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/SimpleApp.h"
#include "config/Settings.h"
#include "include/cef_command_line.h"
#include "support/ScratchFolder.h"

#include <fstream>

namespace {

using Switches = std::map<std::string, std::string>;

Switches SwitchesOf(CefRefPtr<CefCommandLine> command_line) {
  CefCommandLine::SwitchMap found;
  command_line->GetSwitches(found);
  Switches switches;
  for (const auto& [name, value] : found) switches[name.ToString()] = value.ToString();
  return switches;
}

std::vector<std::string> ArgumentsOf(CefRefPtr<CefCommandLine> command_line) {
  CefCommandLine::ArgumentList found;
  command_line->GetArguments(found);
  std::vector<std::string> arguments;
  for (const CefString& argument : found) arguments.push_back(argument.ToString());
  return arguments;
}

// A command line as the engine starts a process of `process_type` with it ("" for the browser
// process): switches with values of its own and an argument.
CefRefPtr<CefCommandLine> EngineCommandLine(const std::string& process_type) {
  std::vector<std::string> argv = {"/usr/lib/tessvane/tessvane", "--lang=de", "--user-data-dir=/home/p/.config"};
  if (!process_type.empty()) argv.push_back("--type=" + process_type);
  argv.push_back("https://varnholt.example/");
  std::vector<const char*> pointers;
  for (const std::string& argument : argv) pointers.push_back(argument.c_str());
  CefRefPtr<CefCommandLine> command_line = CefCommandLine::CreateCommandLine();
  command_line->InitFromArgv(static_cast<int>(pointers.size()), pointers.data());
  return command_line;
}

// What the object adds, for every process type the same, never a value and never at the cost
// of what the engine put there.
TEST(SimpleApp, EveryProcessGainsTheSameValuelessSwitchesAndKeepsItsOwnCommandLine) {
  std::optional<Switches> firstAdded;
  for (const char* process_type : {"", "renderer", "gpu-process", "utility", "zygote"}) {
    SCOPED_TRACE(std::string("process type '") + process_type + "'");
    CefRefPtr<CefCommandLine> command_line = EngineCommandLine(process_type);
    const std::string program = command_line->GetProgram().ToString();
    const Switches before = SwitchesOf(command_line);
    const std::vector<std::string> arguments = ArgumentsOf(command_line);

    CefRefPtr<SimpleApp> app(new SimpleApp);
    app->OnBeforeCommandLineProcessing(process_type, command_line);

    EXPECT_EQ(program, command_line->GetProgram().ToString());
    EXPECT_EQ(arguments, ArgumentsOf(command_line));
    Switches added = SwitchesOf(command_line);
    for (const auto& [name, value] : before) {
      EXPECT_EQ(value, added[name]) << "--" << name << " was changed";
      added.erase(name);
    }
    EXPECT_FALSE(added.empty()) << "no switch added";
    for (const auto& [name, value] : added) EXPECT_EQ("", value) << "--" << name << " was given a value";
    if (!firstAdded) firstAdded = added;
    EXPECT_EQ(*firstAdded, added) << "a process type was looked at";
  }
}

// The player's graphics path reaches the browser process as the engine's own switch, which hands it
// on to the processes it starts; those get nothing of it from the object.
TEST(SimpleApp, TheBrowserProcessGainsThePlayersGraphicsSwitch) {
  const struct {
    const char* setting;
    const char* browserSwitch;  // null: none beyond the three
  } cases[] = {
      {"auto", nullptr},
      {"software", "disable-gpu"},
      {"opengl", "ignore-gpu-blocklist"},
  };
  const Switches everyProcess = [] {
    CefRefPtr<CefCommandLine> command_line = CefCommandLine::CreateCommandLine();
    CefRefPtr<SimpleApp>(new SimpleApp)->OnBeforeCommandLineProcessing("renderer", command_line);
    return SwitchesOf(command_line);
  }();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    testsupport::ScratchFolder scratch{"simple-app"};
    std::ofstream(scratch.Path() / "tessvane.ini") << "[Settings]\nGraphics=" << c.setting << "\n";
    OpenPlayerSettings(scratch.Path().wstring() + L"/");
    for (const char* process_type : {"", "renderer", "gpu-process"}) {
      SCOPED_TRACE(std::string("process type '") + process_type + "'");
      CefRefPtr<CefCommandLine> command_line = CefCommandLine::CreateCommandLine();
      CefRefPtr<SimpleApp>(new SimpleApp)->OnBeforeCommandLineProcessing(process_type, command_line);
      Switches expected = everyProcess;
      if (c.browserSwitch && std::string(process_type).empty()) expected[c.browserSwitch] = "";
      EXPECT_EQ(expected, SwitchesOf(command_line));
    }
  }
  PlayerSettings() = Settings(std::wstring());
}

class CountedApp : public SimpleApp {
 public:
  explicit CountedApp(int* deletions) : deletions_(deletions) {}
  ~CountedApp() override { ++*deletions_; }

 private:
  int* deletions_;
};

// The creator's reference and the engine's come and go in any order; the object goes exactly
// when the last one does, and says so.
TEST(SimpleApp, LastReleaseDeletesExactlyOnce) {
  enum class Op { AddRef, Release };
  struct Step {
    const char* what;
    Op op;
    int references;  // held after the step
  };
  const Step steps[] = {
      {"the creator takes one", Op::AddRef, 1},      {"the engine takes one", Op::AddRef, 2},
      {"the engine takes another", Op::AddRef, 3},   {"the engine drops one", Op::Release, 2},
      {"the creator drops its own", Op::Release, 1}, {"the engine drops the last", Op::Release, 0},
  };
  int deletions = 0;
  SimpleApp* app = new CountedApp(&deletions);
  for (const Step& step : steps) {
    if (step.op == Op::AddRef) {
      app->AddRef();
    } else {
      EXPECT_EQ(step.references == 0, app->Release()) << step.what << ": whether that was the last";
    }
    EXPECT_EQ(step.references == 0 ? 1 : 0, deletions) << step.what;
    if (step.references > 0) {
      EXPECT_EQ(step.references == 1, app->HasOneRef()) << step.what;
    }
  }
}

// The engine holds the browser-process handler it is given as a reference to the object itself:
// it keeps the object alive after the creator lets go, and the object goes with the last one.
TEST(SimpleApp, ItsBrowserProcessHandlerIsItselfAndSharesItsCount) {
  int deletions = 0;
  CefRefPtr<SimpleApp> app(new CountedApp(&deletions));
  CefRefPtr<CefBrowserProcessHandler> handler = app->GetBrowserProcessHandler();
  ASSERT_TRUE(handler);
  EXPECT_FALSE(app->HasOneRef()) << "the handler holds a reference of the object's own count";

  app = nullptr;
  EXPECT_EQ(0, deletions) << "gone while the engine still holds its handler";
  handler = nullptr;
  EXPECT_EQ(1, deletions);

  CefRefPtr<SimpleApp> other(new SimpleApp);
  EXPECT_EQ(nullptr, other->GetRenderProcessHandler().get()) << "no handler for the engine's other processes";
  EXPECT_EQ(nullptr, other->GetResourceBundleHandler().get());
}

}  // namespace
