// Base types, handles, points, rectangles and sizes (what windef.h, minwindef.h, winnt.h and
// basetsd.h hold on Windows). Declarations only: no thread or ownership rules of their own.
#pragma once

#include <cstddef>
#include <cstdint>

#ifndef WINAPI
#define WINAPI
#endif
#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef APIENTRY
#define APIENTRY
#endif
#ifndef __stdcall
#define __stdcall
#endif
#ifndef __cdecl
#define __cdecl
#endif
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif

// ---------------------------------------------------------------- types
typedef int BOOL;
typedef unsigned char BYTE;
typedef BYTE BOOLEAN;
// The integer types have fixed widths because `long` is 64 bits on 64-bit Linux but 32 on Windows;
// LONG and DWORD must stay 32 bits for the packing macros below and for sign tests on HRESULT.
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef int INT;
typedef unsigned int UINT;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef ULONG_PTR SIZE_T;
// Message parameters are pointer-sized, so a pointer can travel in one. Storing it in a LONG or
// DWORD on the way would cut off its upper half.
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef LONG HRESULT;
typedef WORD ATOM;
typedef DWORD COLORREF;
typedef float FLOAT;

typedef char CHAR;
// wchar_t is usually 32 bits on Linux and 16 on Windows, so buffer sizes in bytes must be computed
// with sizeof(WCHAR).
typedef wchar_t WCHAR;
typedef WCHAR TCHAR;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef WCHAR* LPWSTR;
typedef WCHAR* PWSTR;
typedef const WCHAR* LPCWSTR;
typedef const WCHAR* PCWSTR;
typedef LPWSTR LPTSTR;
typedef LPCWSTR LPCTSTR;
typedef void VOID;
typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BOOL* LPBOOL;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;
typedef BYTE* LPBYTE;

// A 64-bit count in two halves, as file sizes and disk space come.
union ULARGE_INTEGER {
  struct {
    DWORD LowPart;
    DWORD HighPart;
  } u;
  ULONGLONG QuadPart;
};
typedef ULARGE_INTEGER* PULARGE_INTEGER;

typedef void* HANDLE;
// Each handle gets its own dummy struct, so passing an HDC where an HWND is expected fails to
// compile. HANDLE is plain void* and gives no such check.
#define TESSVANE_DECLARE_HANDLE(name) \
  struct name##__ {                   \
    int unused;                       \
  };                                  \
  typedef struct name##__* name
TESSVANE_DECLARE_HANDLE(HWND);
TESSVANE_DECLARE_HANDLE(HINSTANCE);
TESSVANE_DECLARE_HANDLE(HICON);
TESSVANE_DECLARE_HANDLE(HDC);
TESSVANE_DECLARE_HANDLE(HBRUSH);
TESSVANE_DECLARE_HANDLE(HMENU);
TESSVANE_DECLARE_HANDLE(HMONITOR);
TESSVANE_DECLARE_HANDLE(HFONT);
TESSVANE_DECLARE_HANDLE(HBITMAP);
TESSVANE_DECLARE_HANDLE(HPEN);
TESSVANE_DECLARE_HANDLE(HRGN);
TESSVANE_DECLARE_HANDLE(HKEY);
#undef TESSVANE_DECLARE_HANDLE
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;
typedef void* HGDIOBJ;

#define TRUE 1
#define FALSE 0
#ifndef NULL
#define NULL nullptr
#endif
#define CONST const
#define MAX_PATH 260

// The right and bottom edges lie just outside the rectangle, so the width is right - left: 10 to
// 30 is 20 wide.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
typedef RECT* LPRECT;
typedef RECT* PRECT;
typedef const RECT* LPCRECT;

struct POINT {
  LONG x;
  LONG y;
};
typedef POINT* LPPOINT;
typedef POINT* PPOINT;

struct SIZE {
  LONG cx;
  LONG cy;
};
typedef SIZE* LPSIZE;

// The result is unsigned: a coordinate of -10 comes out as 65526. Use GET_X_LPARAM and
// GET_Y_LPARAM for mouse points.
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
// The low part comes first: MAKEWORD(0x34, 0x12) is 0x1234.
#define MAKEWORD(a, b) ((WORD)(((BYTE)(((DWORD_PTR)(a)) & 0xff)) | ((WORD)((BYTE)(((DWORD_PTR)(b)) & 0xff))) << 8))
// Low word first again: MAKELONG(0x5678, 0x1234) is 0x12345678. A high word of 0x8000 or more
// makes the LONG negative.
#define MAKELONG(a, b) \
  ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
#define TEXT(quote) L##quote
#define UNREFERENCED_PARAMETER(p) (void)(p)
#ifndef _countof
// Works on true arrays only; for a pointer, including an array parameter, it divides the pointer's
// size instead.
#define _countof(a) (sizeof(a) / sizeof((a)[0]))
#endif
#define ARRAYSIZE(a) (sizeof(a) / sizeof((a)[0]))
