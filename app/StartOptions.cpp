/*
 * Turns the player's arguments into one decision: run with a profile, show the help or version, or
 * refuse. Parse reads them left to right and stops at the first help, version or refusal, so later
 * arguments cannot change the outcome. Arguments it does not know are skipped without a message.
 * TakeProfile and Refuse write into the options being built, and their false tells Parse to return
 * them as they are.
 */
#include "app/StartOptions.h"

#include "config/Profile.h"

namespace {

const wchar_t kProfileSwitch[] = L"--profile";
const wchar_t kProfilePrefix[] = L"--profile=";

// A refused name is shown as typed where it is plain text, shortened and with anything a
// terminal would act on replaced, so the message itself stays readable.
std::string Shown(const std::wstring& name) {
  const size_t kShownLength = 40;
  std::string shown;
  for (size_t i = 0; i < name.size() && i < kShownLength; ++i) {
    const wchar_t c = name[i];
    shown += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
  }
  // A name of 50 characters shows its first 40, then "... (50 characters)"; one of exactly 40 is
  // shown whole.
  if (name.size() > kShownLength) shown += "... (" + std::to_string(name.size()) + " characters)";
  return "\"" + shown + "\"";
}

struct Decisive {
  const wchar_t* argument;
  StartOptions::Action action;
};

const Decisive kDecisive[] = {
    {L"--help", StartOptions::Action::kHelp},
    {L"-h", StartOptions::Action::kHelp},
    {L"--version", StartOptions::Action::kVersion},
};

}  // namespace

StartOptions StartOptions::Parse(const std::vector<std::wstring>& arguments) {
  StartOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::wstring& argument = arguments[i];
    if (argument == L"--") break;
    for (const Decisive& row : kDecisive) {
      if (argument != row.argument) continue;
      options.action = row.action;
      return options;
    }
    if (argument.starts_with(kProfilePrefix)) {
      // std::size counts the terminating null, hence the 1 taken off: the prefix is 10 characters
      // long, so --profile=second leaves "second".
      if (!options.TakeProfile(argument.substr(std::size(kProfilePrefix) - 1))) return options;
      continue;
    }
    if (argument != kProfileSwitch) continue;
    if (i + 1 == arguments.size()) {
      options.Refuse("--profile needs a name, as in --profile second");
      return options;
    }
    // Stepping past the name keeps the loop from reading it as a switch: in --profile --help,
    // "--help" is taken as the name and no help is shown.
    if (!options.TakeProfile(arguments[++i])) return options;
  }
  return options;
}

bool StartOptions::TakeProfile(const std::wstring& name) {
  // The flag counts uses of the switch, so repeating even the same name is refused.
  if (m_bProfileGiven) return Refuse("--profile is given more than once; run one copy per profile");
  m_bProfileGiven = true;
  if (!Profile::IsValidName(name)) {
    return Refuse(Shown(name) + " is not a profile name: use 1 to " + std::to_string(Profile::kMaxNameLength) +
                  " letters (a-z, A-Z), digits, '-' or '_', not starting with '-'");
  }
  profile = name;
  return true;
}

bool StartOptions::Refuse(std::string why) {
  action = Action::kRefuse;
  // Drops a name accepted earlier: after --profile a --profile b, the refused options carry no
  // profile.
  profile.clear();
  refusal = std::move(why);
  return false;
}

const char* StartOptions::HelpText() {
  return "Usage: tessvane [--profile NAME] [browser engine switches]\n"
         "Plays Varnholt in windows of its own.\n"
         "\n"
         "  --profile NAME  play another account: NAME has its own login, cache and settings,\n"
         "                  and runs side by side with the other profiles. NAME is 1 to 32\n"
         "                  letters (a-z, A-Z), digits, '-' or '_', not starting with '-'.\n"
         "                  Without it, the default profile runs.\n"
         "  -h, --help      show this help and end\n"
         "  --version       show the version and end\n"
         "\n"
         "Starting a profile that is already running brings its window to the front.\n"
         "Other arguments are left to the browser engine, untouched.\n";
}
