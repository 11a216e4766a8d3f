/*
 * Matches a key press against a fixed table of commands or against one given hot key. Both lookups
 * first reduce the engine's flags to Shift, Ctrl and Alt and then require equality, so one
 * modifier too many is no match.
 */
#include "client/BrowserKeys.h"

#include <windows.h>

#include "include/cef_keyboard_handler.h"

namespace {

struct KeyRow {
  int key;
  uint32_t modifiers;  // exactly these of Shift, Ctrl and Alt
  BrowserCommand command;
};

const uint32_t kCtrl = EVENTFLAG_CONTROL_DOWN;
const uint32_t kShift = EVENTFLAG_SHIFT_DOWN;

// Ctrl+Shift+'=' is Ctrl+'+' on keyboards whose plus sits above the equals sign.
const KeyRow kKeys[] = {
    {VK_F5, 0, BrowserCommand::kReload},
    {VK_F5, kCtrl, BrowserCommand::kReloadIgnoringCache},
    {VK_F5, kShift, BrowserCommand::kReloadIgnoringCache},
    {VK_OEM_PLUS, kCtrl, BrowserCommand::kZoomIn},
    {VK_OEM_PLUS, kCtrl | kShift, BrowserCommand::kZoomIn},
    {VK_ADD, kCtrl, BrowserCommand::kZoomIn},
    {VK_OEM_MINUS, kCtrl, BrowserCommand::kZoomOut},
    {VK_SUBTRACT, kCtrl, BrowserCommand::kZoomOut},
    {'0', kCtrl, BrowserCommand::kZoomReset},
    {VK_NUMPAD0, kCtrl, BrowserCommand::kZoomReset},
    {'M', kCtrl, BrowserCommand::kMute},
};

// The engine's flags also report such things as Caps Lock; left in, they would stop a plain F5
// from equalling its row's 0.
uint32_t Held(uint32_t modifiers) {
  return modifiers & (EVENTFLAG_SHIFT_DOWN | EVENTFLAG_CONTROL_DOWN | EVENTFLAG_ALT_DOWN);
}

}  // namespace

// Ctrl+Shift+M gives kNone, because the row for M holds Ctrl alone.
BrowserCommand BrowserKeys::CommandFor(int windowsKeyCode, uint32_t modifiers) {
  const uint32_t held = Held(modifiers);
  for (const KeyRow& row : kKeys)
    if (row.key == windowsKeyCode && row.modifiers == held) return row.command;
  return BrowserCommand::kNone;
}

bool BrowserKeys::IsPress(const HotKey& hotKey, int windowsKeyCode, uint32_t modifiers) {
  if (hotKey.modifiers & MOD_WIN || static_cast<UINT>(windowsKeyCode) != hotKey.key) return false;
  // A HotKey carries MOD_ bits, whose values differ from the EVENTFLAG_ ones, so they are
  // translated before the comparison.
  const uint32_t wanted = (hotKey.modifiers & MOD_SHIFT ? kShift : 0) | (hotKey.modifiers & MOD_CONTROL ? kCtrl : 0) |
                          (hotKey.modifiers & MOD_ALT ? static_cast<uint32_t>(EVENTFLAG_ALT_DOWN) : 0);
  return Held(modifiers) == wanted;
}
