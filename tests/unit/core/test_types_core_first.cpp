/*
 * Pins the core's short type names to exact C++ types at compile time, above all DWORD and LONG,
 * which must stay 32 bits wide even where long has 64.
 */
#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <type_traits>

#include "platform/core/core.h"

namespace {

TEST(CoreTypes, CoreHeadersFirst) {
  static_assert(std::is_same<DWORD, unsigned int>::value && sizeof(DWORD) == 4, "");
  static_assert(std::is_same<LONG, int>::value && sizeof(LONG) == 4, "");
  static_assert(std::is_same<WORD, unsigned short>::value, "");
  static_assert(std::is_same<BYTE, unsigned char>::value, "");
  static_assert(std::is_same<UINT, unsigned int>::value, "");
  static_assert(std::is_same<LPCTSTR, const char*>::value, "");
  BOOL flag = TRUE;  // BOOL is the ODBC headers' macro from here on
  EXPECT_EQ(1, flag);
}

}  // namespace
