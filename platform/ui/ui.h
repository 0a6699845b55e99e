// Everything of the windowing layer in one include.
#pragma once

#include "platform/ui/cmdtarget.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/doctemplate.h"
#include "platform/ui/document.h"
#include "platform/ui/frame.h"
#include "platform/ui/qthost.h"
#include "platform/ui/resources.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/uitypes.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"
#include "platform/ui/wnd.h"
