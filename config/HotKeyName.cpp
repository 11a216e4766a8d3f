/*
 * Translates between a hot key's written name and its modifier bits and virtual-key code. Parse
 * splits the text at each '+', reads every part but the last as a modifier and the last as the
 * key, and stops at the first part it does not know.
 */
#include "config/HotKeyName.h"

#include <cwctype>
#include <vector>

#include "config/WideText.h"

namespace {

struct ModifierName {
  const wchar_t* name;
  UINT modifier;
};

// ModifierOf lowers the player's text before comparing, so the names here must be lower case.
const ModifierName kModifiers[] = {
    {L"ctrl", MOD_CONTROL}, {L"control", MOD_CONTROL}, {L"alt", MOD_ALT},
    {L"shift", MOD_SHIFT},  {L"win", MOD_WIN},         {L"super", MOD_WIN},
};

std::wstring Trimmed(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

std::vector<std::wstring> Parts(const std::wstring& name) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (size_t plus = name.find(L'+'); plus != std::wstring::npos; plus = name.find(L'+', start)) {
    parts.push_back(Trimmed(name.substr(start, plus - start)));
    start = plus + 1;
  }
  // Runs even without a '+', so the list has at least one part for Parse to take as the key.
  // "Ctrl+" ends in an empty part, which KeyOf refuses.
  parts.push_back(Trimmed(name.substr(start)));
  return parts;
}

std::optional<UINT> ModifierOf(const std::wstring& part) {
  for (const ModifierName& m : kModifiers) {
    if (Lower(part) == m.name) return m.modifier;
  }
  return std::nullopt;
}

// The virtual-key code of a key name, 0 for a name the hot key cannot use.
UINT KeyOf(const std::wstring& part) {
  const std::wstring lower = Lower(part);
  if (lower.size() == 1 && std::iswalpha(lower[0]) && lower[0] < 0x80) return std::towupper(lower[0]);
  if (lower.size() == 1 && std::iswdigit(lower[0])) return lower[0];
  if (lower.size() < 2 || lower.size() > 3 || lower[0] != L'f') return 0;
  const std::wstring digits = lower.substr(1);
  // A leading zero is refused, so "f0" and "f01" name no key.
  if (digits.find_first_not_of(L"0123456789") != std::wstring::npos || digits[0] == L'0') return 0;
  // At most two digits arrive here, so the conversion cannot overflow; "f12" gives VK_F1 + 11 and
  // "f13" gives 0.
  const int number = std::stoi(digits);
  return number >= 1 && number <= 12 ? VK_F1 + static_cast<UINT>(number - 1) : 0;
}

bool IsFunctionKey(UINT key) { return key >= VK_F1 && key <= VK_F12; }

}  // namespace

HotKeyName::Parsed HotKeyName::Parse(const std::wstring& name) {
  // Neither a hot key nor an error: callers tell "none" from a bad name by the empty error.
  if (Lower(Trimmed(name)) == L"none") return {};
  const std::vector<std::wstring> parts = Parts(name);
  HotKey hotKey;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::optional<UINT> modifier = ModifierOf(parts[i]);
    if (!modifier) return {std::nullopt, L"unknown modifier name \"" + parts[i] + L"\""};
    hotKey.modifiers |= *modifier;
  }
  hotKey.key = KeyOf(parts.back());
  if (!hotKey.key) return {std::nullopt, L"unknown key name \"" + parts.back() + L"\""};
  // Shift alone is not enough for a letter or digit: "Shift+B" is refused, while "Shift+F5"
  // passes.
  if (!IsFunctionKey(hotKey.key) && !(hotKey.modifiers & (MOD_CONTROL | MOD_ALT | MOD_WIN)))
    return {std::nullopt, L"\"" + parts.back() + L"\" needs Ctrl, Alt or Win with it"};
  return {hotKey, {}};
}

std::wstring HotKeyName::Name(const HotKey& hotKey) {
  // One spelling for each modifier, in a fixed order: "super+ctrl+b" is shown as "Ctrl+Win+B".
  static const ModifierName kShown[] = {
      {L"Ctrl", MOD_CONTROL}, {L"Alt", MOD_ALT}, {L"Shift", MOD_SHIFT}, {L"Win", MOD_WIN}};
  std::wstring name;
  for (const ModifierName& m : kShown) {
    if (hotKey.modifiers & m.modifier) name += std::wstring(m.name) + L"+";
  }
  if (IsFunctionKey(hotKey.key)) return name + L"F" + std::to_wstring(hotKey.key - VK_F1 + 1);
  return name + static_cast<wchar_t>(hotKey.key);
}
