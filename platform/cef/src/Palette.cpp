// The skin's colours and their names in style sheets; pure, any thread.
#include "skin/Palette.h"

#include <cctype>
#include <cstdio>

namespace skin {

namespace {

// Compares the whole name, case included; null tells Paint that the text after a '$' names no
// colour.
const Named* Find(std::string_view name) {
  for (const Named& named : kNamed)
    if (named.name == name) return &named;
  return nullptr;
}

// Where a run of the characters `accepts` takes ends, from `at` on.
size_t RunEnd(std::string_view text, size_t at, int (*accepts)(int)) {
  while (at < text.size() && (accepts(static_cast<unsigned char>(text[at])) || text[at] == '-')) ++at;
  return at;
}

int IsDigit(int c) { return std::isdigit(c); }
int IsNameCharacter(int c) { return std::islower(c); }

}  // namespace

std::string Hex(Colour colour) {
  // Exactly '#', six digits and the closing zero: 255, 128, 0 gives "#ff8000".
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}

std::string Rgba(Colour colour, int percent) {
  return "rgba(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," + std::to_string(colour.blue) +
         "," + std::to_string(percent) + "%)";
}

std::string Paint(std::string_view sheet) {
  std::string painted;
  size_t at = 0;
  for (size_t mark = sheet.find('$'); mark != std::string_view::npos; mark = sheet.find('$', at)) {
    painted.append(sheet.substr(at, mark - at));
    // The name is the longest run of lower-case letters and hyphens, so a hyphen straight after a
    // name counts as part of it.
    const size_t nameEnd = RunEnd(sheet, mark + 1, IsNameCharacter);
    const Named* named = Find(sheet.substr(mark + 1, nameEnd - mark - 1));
    if (!named) {
      // Only the '$' is copied; the search resumes just behind it, so the unknown name follows as
      // plain text and the loop moves on.
      painted += '$';
      at = mark + 1;
      continue;
    }
    const bool translucent = nameEnd < sheet.size() && sheet[nameEnd] == '/';
    const size_t percentEnd = translucent ? RunEnd(sheet, nameEnd + 1, IsDigit) : nameEnd;
    // For a known name ab, "$ab/40;" has nameEnd 3 and percentEnd 6, giving 40%. Without digits
    // the slash is not consumed: the colour is painted as hex and "/" stays.
    if (translucent && percentEnd > nameEnd + 1) {
      painted += Rgba(named->colour, std::stoi(std::string(sheet.substr(nameEnd + 1, percentEnd - nameEnd - 1))));
      at = percentEnd;
      continue;
    }
    painted += Hex(named->colour);
    at = nameEnd;
  }
  painted.append(sheet.substr(at));
  return painted;
}

}  // namespace skin
