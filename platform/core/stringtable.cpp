/*
 * Keeps one map from id to text for the whole program; registration copies texts in, and lookups
 * build a CString from the stored copy.
 */
#include "platform/core/stringtable.h"

#include <map>
#include <string>

#include "platform/core/diag.h"

namespace {

std::map<UINT, std::string>& Table() {
  static std::map<UINT, std::string> table;
  return table;
}

}  // namespace

void AddStringResources(const StringResource* table, size_t count) {
  ASSERT(table != nullptr || count == 0);
  for (size_t i = 0; i < count; ++i) {
    // A null text is stored as an empty one. emplace does not overwrite, so an id already present
    // keeps its first text.
    bool added = Table().emplace(table[i].id, table[i].text ? table[i].text : "").second;
    ASSERT(added);  // each id has one text
    (void)added;
  }
}

BOOL LoadStringResource(UINT id, CString& out) {
  auto it = Table().find(id);
  if (it == Table().end()) {
    out.Empty();
    return FALSE;
  }
  out = CString(it->second.data(), static_cast<int>(it->second.size()));
  return TRUE;
}

CString LoadStringResource(UINT id) {
  CString text;
  LoadStringResource(id, text);
  return text;
}
