// Names of registered window messages and the numbers this process gave them; any thread (one
// mutex guards the table). Numbers stay valid for the process's life.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace win32 {

class RegisteredMessages {
 public:
  // Registered messages are string atoms, as on Windows: past the class atoms' first 256.
  static constexpr UINT kFirst = MAXINTATOM + 0x100;
  static constexpr UINT kLast = 0xFFFF;

  // The number of `name`: the same for every call of this process. 0 when the range is spent.
  static UINT Register(const std::wstring& name);
  // The name `message` was registered under; none for a number no name was given.
  static std::optional<std::wstring> NameOf(UINT message);
  // The number registered for `name`, without registering it.
  static std::optional<UINT> Find(const std::wstring& name);
};

}  // namespace win32
