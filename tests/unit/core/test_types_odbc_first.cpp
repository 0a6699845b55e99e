// The ODBC headers and the core's types must agree whichever comes first; this file puts
// the ODBC headers first, test_types_core_first.cpp the core.
#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <type_traits>

#include "platform/core/core.h"

namespace {

TEST(CoreTypes, OdbcHeadersFirst) {
  static_assert(std::is_same<DWORD, unsigned int>::value, "DWORD is 32-bit unsigned");
  static_assert(std::is_same<BOOL, int>::value, "BOOL is int");
  static_assert(std::is_same<LPTSTR, char*>::value, "8-bit text");
  BOOL flag = TRUE;
  EXPECT_EQ(1, flag);
  EXPECT_EQ(0, FALSE);
}

}  // namespace
