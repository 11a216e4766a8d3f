// The program's own window messages, numbered from WM_USER: who sends each, who receives it and
// what it carries. Constants only; the threads are those of the sender and the receiver named.
#pragma once

#include <windows.h>

// Posted by the game window to its owner, the start window, once the game window is gone,
// whichever way it was closed. wParam and lParam are 0.
#define WM_GAME_CLOSED (WM_USER + 1003)

// Sent synchronously by the browser client, on the engine's thread, to the start window
// (g_hMainWnd) when a navigation carries a game marker. lParam points to the game address, a
// zero-terminated wide string valid only during the send; wParam is 0.
#define WM_ENTER_GAME (WM_USER + 1004)

// Sent by the notification area to the game window for mouse events on the boss key's icon.
// lParam is the mouse message (WM_LBUTTONUP, WM_LBUTTONDBLCLK, ...); wParam is the icon's id.
#define WM_TRAY_NOTIFY (WM_USER + 1005)

// Posted by the full-screen bar to its owner, the game window, to leave full screen. wParam and
// lParam are 0.
#define WM_EXIT_FULLSCREEN (WM_USER + 1006)

// Posted by the browser client to the window its pages' full-screen keys go to when a page's
// element enters (wParam 1) or leaves (wParam 0) the page's own full screen. lParam is 0.
#define WM_PAGE_FULLSCREEN (WM_USER + 1007)

// Posted by the game browser's client to the game window whenever the page's zoom is set (a zoom
// key, the wheel, a page of another site). wParam is the zoom in percent; lParam is 0.
#define WM_ZOOM_CHANGED (WM_USER + 1010)

// Posted by the game browser's client to the game window when the page's main frame goes to another
// address: the window then gives the page its site's zoom (SimpleHandler::ApplySiteZoom), on its own
// thread, which the settings belong to. wParam and lParam are 0.
#define WM_PAGE_ADDRESS_CHANGED (WM_USER + 1012)

// Posted by the game window to itself to lay itself out once the messages already queued (a system
// command, a resize) have been carried out. wParam and lParam are 0.
#define WM_GAME_LAYOUT (WM_USER + 1011)

// Posted by the game page's DevTools observer (SimpleDevToolsObserver), on the engine's thread, to the
// game window with the outcome of a DevTools method it ran: lParam is a DevToolsAnswer made with new,
// which the window deletes; wParam is 0.
#define WM_DEVTOOLS_ANSWER (WM_USER + 1014)

// The name of the message (RegisterWindowMessageW) that keeps the boss keys of all the player's
// running copies together: the game window holding the boss key's hot key broadcasts it
// (HWND_BROADCAST) to the top-level windows of every copy, and a game window that could not take
// the hot key asks with it who holds it. wParam is a BossKeyCall; lParam is 0.
#define BOSS_KEY_MESSAGE_NAME L"VarnholtBossKey"

// What a boss key message asks of the game windows that get it.
enum BossKeyCall : WPARAM {
  kBossKeyShowAll = 0,   // bring a game hidden by the boss key back
  kBossKeyHideAll = 1,   // hide a shown game, as the boss key does
  kBossKeyWhoHolds = 2,  // the window holding the hot key answers kBossKeyHeld
  kBossKeyHeld = 3,      // a copy of the player's holds the hot key
};

// The commands a WM_COMMAND from a key carries (HIWORD(wParam) 1, lParam 0) when the browser client
// posts a key pressed in the game page to the game window: Ctrl+M mutes or unmutes the game, the
// zoom keys zoom in, out and back to 100 %. The window carries them out on its own thread, which
// the settings they change belong to.
#define IDM_GAME_MUTE 40001
#define IDM_GAME_ZOOM_IN 40002
#define IDM_GAME_ZOOM_OUT 40003
#define IDM_GAME_ZOOM_RESET 40004

// The commands of the game window's menu and of its tray icon's menu, as WM_COMMAND carries them
// from a menu (HIWORD(wParam) 0); mute is IDM_GAME_MUTE in both.
#define IDM_GAME_SCREENSHOT 40005
#define IDM_GAME_CLEAR_CACHE 40006
#define IDM_GAME_ALWAYS_ON_TOP 40007
#define IDM_GAME_FULL_SCREEN 40008
#define IDM_TRAY_SHOW_GAME 40009
#define IDM_TRAY_QUIT 40010

// Posted by the game window to its owner, the start window, when the player quits from the tray
// icon's menu: the program ends as the start window's close button ends it. wParam and lParam are 0.
#define WM_END_PROGRAM (WM_USER + 1013)
