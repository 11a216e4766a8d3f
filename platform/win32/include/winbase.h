// Process, thread, time, error, module, file and string services of kernel32. Thread and
// ownership: any thread; the last error is kept per thread; callers own the buffers they pass.
#pragma once

#include <cstring>
#include <cwchar>

#include "windef.h"

#define INFINITE 0xFFFFFFFFu
#define MAXINTATOM 0xC000
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define ZeroMemory(p, n) std::memset((p), 0, (n))
#define CopyMemory(d, s, n) std::memcpy((d), (s), (n))

// ---------------------------------------------------------------- the program's entry point
int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nShowCmd);

// ---------------------------------------------------------------- command line and local memory
typedef void* HLOCAL;
// The process's whole command line, program name first, each argument quoted as the C runtime
// reads it back; the text belongs to the process.
LPWSTR WINAPI GetCommandLineW();
// Frees memory this layer handed out to be released with it; returns NULL.
HLOCAL WINAPI LocalFree(HLOCAL memory);
#define GetCommandLine GetCommandLineW

// ---------------------------------------------------------------- process, thread, errors and time
DWORD WINAPI GetCurrentThreadId();
DWORD WINAPI GetCurrentProcessId();
DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD error);
void WINAPI Sleep(DWORD milliseconds);
DWORD WINAPI GetTickCount();
ULONGLONG WINAPI GetTickCount64();
typedef struct _SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
} SYSTEMTIME, *PSYSTEMTIME, *LPSYSTEMTIME;
// The time of day in the local time zone, to the millisecond.
void WINAPI GetLocalTime(LPSYSTEMTIME time);
HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName);
DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

// ---------------------------------------------------------------- files
BOOL WINAPI CreateDirectoryW(LPCWSTR path, void* securityAttributes);
DWORD WINAPI GetFileAttributesW(LPCWSTR path);
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080
// The room on the disk that holds `directory`: what the caller may still write, the disk's size and
// all it has free; any of the three may be null.
BOOL WINAPI GetDiskFreeSpaceExW(LPCWSTR directory, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER total,
                                PULARGE_INTEGER totalFree);

// Files are written through a handle: CreateFileW opens one (GENERIC_WRITE only; CREATE_NEW fails
// with ERROR_FILE_EXISTS when the name is taken, CREATE_ALWAYS replaces), WriteFile writes all it
// is given or fails with the cause, CloseHandle closes it. Sharing modes, security attributes,
// flags, templates and overlapped writes are not available and are ignored.
#define GENERIC_WRITE 0x40000000u
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
HANDLE WINAPI CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, void* securityAttributes,
                          DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, void* overlapped);
BOOL WINAPI DeleteFileW(LPCWSTR fileName);

// ---------------------------------------------------------------- profile (INI) files
// A missing file, section or key reads as the default. With a null section (or key) the buffer gets the
// section (or key) names, each ended by a null, the list by a second one. Values come trimmed, without
// one pair of enclosing quotes. A write replaces the whole file at once; a null key removes the section,
// a null value the key.
DWORD WINAPI GetPrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR defaultValue, LPWSTR returned,
                                      DWORD size, LPCWSTR fileName);
UINT WINAPI GetPrivateProfileIntW(LPCWSTR appName, LPCWSTR keyName, INT defaultValue, LPCWSTR fileName);
BOOL WINAPI WritePrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR value, LPCWSTR fileName);

// ---------------------------------------------------------------- wide string helpers
inline int lstrlenW(LPCWSTR s) { return s ? static_cast<int>(std::wcslen(s)) : 0; }
inline int lstrcmpW(LPCWSTR a, LPCWSTR b) { return std::wcscmp(a ? a : L"", b ? b : L""); }
int WINAPI lstrcmpiW(LPCWSTR a, LPCWSTR b);
inline LPWSTR lstrcpynW(LPWSTR dst, LPCWSTR src, int max) {
  if (max <= 0) return dst;
  std::wcsncpy(dst, src ? src : L"", static_cast<size_t>(max - 1));
  dst[max - 1] = L'\0';
  return dst;
}

// ---------------------------------------------------------------- neutral names (UNICODE build)
#define GetModuleHandle GetModuleHandleW
#define GetModuleFileName GetModuleFileNameW
#define CreateDirectory CreateDirectoryW
#define GetFileAttributes GetFileAttributesW
#define GetDiskFreeSpaceEx GetDiskFreeSpaceExW
#define CreateFile CreateFileW
#define DeleteFile DeleteFileW
#define GetPrivateProfileString GetPrivateProfileStringW
#define GetPrivateProfileInt GetPrivateProfileIntW
#define WritePrivateProfileString WritePrivateProfileStringW
#define lstrlen lstrlenW
#define lstrcmp lstrcmpW
#define lstrcmpi lstrcmpiW
#define lstrcpyn lstrcpynW

// ---------------------------------------------------------------- named mutexes and handles
// A named mutex is shared by every process that opens the name; GetLastError() is
// ERROR_ALREADY_EXISTS when another handle already held it. A holder's death frees the name.
HANDLE WINAPI CreateMutexW(void* mutexAttributes, BOOL initialOwner, LPCWSTR name);
BOOL WINAPI CloseHandle(HANDLE handle);
#define CreateMutex CreateMutexW

// ---------------------------------------------------------------- debugging output
// Writes the text as one line to the process's diagnostics (standard error here).
void WINAPI OutputDebugStringW(LPCWSTR text);
#define OutputDebugString OutputDebugStringW
