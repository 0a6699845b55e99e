// Everything of the platform core in one include.
#pragma once

#include "platform/core/cbytearray.h"
#include "platform/core/cstring.h"
#include "platform/core/ctime.h"
#include "platform/core/diag.h"
#include "platform/core/exception.h"
#include "platform/core/host.h"
#include "platform/core/memblock.h"
#include "platform/core/memfile.h"
#include "platform/core/object.h"
#include "platform/core/ptrlist.h"
#include "platform/core/stringtable.h"
#include "platform/core/trace.h"
#include "platform/core/types.h"
