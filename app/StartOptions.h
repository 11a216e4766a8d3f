// What the player asked for on the command line: a profile, the help or the version. Made by the
// entry function on the main thread from the arguments after the program name; a plain value.
#pragma once

#include <string>
#include <vector>

class StartOptions {
 public:
  enum class Action { kRun, kHelp, kVersion, kRefuse };

  // Switches other than ours are left to the browser engine, which reads the same command line;
  // nothing after "--" is ours.
  static StartOptions Parse(const std::vector<std::wstring>& arguments);
  static const char* HelpText();

  Action action = Action::kRun;
  // Empty for the default profile.
  std::wstring profile;
  // Why the command line was refused, for the player's terminal.
  std::string refusal;

 private:
  // Returns false when the parse is decided (help, version, a refusal).
  bool TakeProfile(const std::wstring& name);
  bool Refuse(std::string why);
  bool m_bProfileGiven = false;
};
