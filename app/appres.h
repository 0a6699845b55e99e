// The program's resources as its own data: menu, accelerators, strings, toolbar
// strip, icons, the About box and the version block.
#pragma once

#include "platform/core/types.h"

// Registers every resource of the shell (and the album form), once per process.
void RegisterAppResources();

// The version block: what the program says of itself.
struct VersionBlock {
  WORD fileVersion[4];
  WORD productVersion[4];
  DWORD fileFlagsMask;
  DWORD fileFlags;
  DWORD fileOS;
  DWORD fileType;
  DWORD fileSubtype;
  const char* blockName;  // language and code page of the strings
  WORD translation[2];
  struct Entry {
    const char* name;
    const char* value;
  };
  Entry strings[9];
};
const VersionBlock& AppVersionBlock();
// The value of a string entry of the block; empty when there is none.
const char* VersionString(const char* name);
