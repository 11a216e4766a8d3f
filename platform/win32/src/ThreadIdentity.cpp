#include "ThreadIdentity.h"

#include <unistd.h>

#include <utility>

namespace win32 {

namespace {

thread_local int tEngineCallbackDepth = 0;

// Thread ids stay below 2^22 on Linux, so this bit names a thread no real one can be.
constexpr DWORD kEngineUiThreadBit = 0x40000000u;

}  // namespace

DWORD ThreadIdentity::Real() { return static_cast<DWORD>(gettid()); }

DWORD ThreadIdentity::Seen() { return tEngineCallbackDepth > 0 ? Real() | kEngineUiThreadBit : Real(); }

void ThreadIdentity::EnterEngineCallback() { ++tEngineCallbackDepth; }

void ThreadIdentity::LeaveEngineCallback() { --tEngineCallbackDepth; }

int ThreadIdentity::SuspendEngineCallbacks() { return std::exchange(tEngineCallbackDepth, 0); }

void ThreadIdentity::ResumeEngineCallbacks(int depth) { tEngineCallbackDepth = depth; }

}  // namespace win32
