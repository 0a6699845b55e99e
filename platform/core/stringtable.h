// String resources: texts looked up by number, registered one table at a time.
#pragma once

#include <cstddef>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

struct StringResource {
  UINT id;
  const char* text;
};

// Adds a table to those registered before (the texts are copied). Registering an id
// twice is a programming error.
void AddStringResources(const StringResource* table, size_t count);

// FALSE, and out emptied, when no table has the id.
BOOL LoadStringResource(UINT id, CString& out);
CString LoadStringResource(UINT id);  // empty when absent
