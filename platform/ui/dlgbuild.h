// Lays a dialog template out on a page widget: one Qt control per template control,
// in tab order, at its place in pixels, with its id and its notifications sent to pOwner.
#pragma once

#include <QWidget>

#include "platform/ui/resources.h"

class CWnd;

void BuildDialogControls(QWidget* pPage, const DialogTemplate& tmpl, CWnd* pOwner);
