/*
 * Maps a key press to a browser command through a fixed table. CommandFor reduces the modifiers to
 * Shift, Ctrl and Alt, then returns the command of the first row whose key and modifiers both
 * match; a press without a row gives kNone.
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

}  // namespace

BrowserCommand BrowserKeys::CommandFor(int windowsKeyCode, uint32_t modifiers) {
  // Other flags, such as Caps Lock, would break the exact comparison below. Ctrl+F5 with Caps Lock
  // on still reloads ignoring the cache, while Ctrl+Shift+F5 matches no row.
  const uint32_t held = modifiers & (EVENTFLAG_SHIFT_DOWN | EVENTFLAG_CONTROL_DOWN | EVENTFLAG_ALT_DOWN);
  for (const KeyRow& row : kKeys)
    if (row.key == windowsKeyCode && row.modifiers == held) return row.command;
  return BrowserCommand::kNone;
}
