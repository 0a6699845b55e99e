// Basic integer and text-pointer types shared by the engine and the platform layer.
// They match the ODBC headers' own typedefs exactly, so both may be included in any order.
#pragma once

#ifndef BOOL
typedef int BOOL;  // the ODBC headers #define BOOL int: the guard lets either come first
#endif
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef unsigned int UINT;
typedef unsigned int DWORD;  // 32-bit; the ODBC headers' typedef on 64-bit Linux
typedef int LONG;            // the 32-bit signed "long" of record fields
typedef const char* LPCTSTR;
typedef char* LPTSTR;
