// The engine's messages in the user's language. The engine is free of Qt and
// speaks English; where its message reaches the user it is translated here,
// found by its code. A driver's own words are shown as the driver said them.
#pragma once

#include "db/database.h"

// What the user is told of e: the engine's message translated, or the driver's.
CString UserMessageOf(const CDBException& e);
