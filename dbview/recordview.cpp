#include "dbview/recordview.h"

#include "dbview/dbmessages.h"
#include "platform/core/diag.h"
#include "platform/core/trace.h"
#include "platform/ui/winapp.h"

IMPLEMENT_DYNAMIC(CRecordView, CFormView)

IMPLEMENT_COMMAND_MAP(CRecordView, CFormView,
                      OnCommandExEntry<&CRecordView::OnMoveCommand>(ID_RECORD_FIRST),
                      OnEnableEntry<&CRecordView::EnableFirstCommand>(ID_RECORD_FIRST),
                      OnCommandExEntry<&CRecordView::OnMoveCommand>(ID_RECORD_PREV),
                      OnEnableEntry<&CRecordView::EnablePreviousCommand>(ID_RECORD_PREV),
                      OnCommandExEntry<&CRecordView::OnMoveCommand>(ID_RECORD_NEXT),
                      OnEnableEntry<&CRecordView::EnableNextCommand>(ID_RECORD_NEXT),
                      OnCommandExEntry<&CRecordView::OnMoveCommand>(ID_RECORD_LAST),
                      OnEnableEntry<&CRecordView::EnableLastCommand>(ID_RECORD_LAST))

namespace {

// What every record command needs first: no wait in progress and an open set, so that
// the tests after it never ask a closed set where it stands. Before the view's first
// update (while the window comes up) it has no set yet.
BOOL IsReady(CRecordset* pSet) {
  return pSet != nullptr && !CDatabase::IsWaitingForDataSource() && pSet->IsOpen();
}

BOOL HasNoRows(const CRecordset* pSet) { return pSet->AtEOF() && pSet->AtBOF(); }

BOOL HasCurrentRecord(const CRecordset* pSet) {
  return !pSet->AtEOF() && !pSet->AtBOF() && !pSet->AtDeletedRow();
}

// Opens the set as the view's own snapshot; the user hears of a database failure
// before it goes on to the platform.
void OpenBoundSet(CCmdTarget& view, CRecordset* pSet) {
  view.BeginWaitCursor();
  try {
    pSet->Open(CRecordset::snapshot, nullptr, CRecordset::optNone);
  } catch (CDBException* e) {
    view.EndWaitCursor();
    AppMessageBox(UserMessageOf(*e), MSG_OK | MSG_ICONEXCLAMATION);
    throw;
  } catch (CException*) {
    view.EndWaitCursor();
    throw;
  }
  view.EndWaitCursor();
}

void MoveBoundSet(CRecordset* pSet, UINT nIDMoveCommand) {
  switch (nIDMoveCommand) {
    case ID_RECORD_PREV:
      pSet->MoveToPrevious();
      if (pSet->AtBOF()) pSet->MoveToFirst();
      break;
    case ID_RECORD_FIRST:
      pSet->MoveToFirst();
      break;
    case ID_RECORD_NEXT:
      pSet->MoveToNext();
      if (!pSet->AtEOF()) break;
      if (pSet->AllowsScroll())
        pSet->MoveToLast();
      else
        pSet->MarkFieldNull(nullptr, TRUE);  // past the end the form shows empty fields
      break;
    case ID_RECORD_LAST:
      pSet->MoveToLast();
      break;
    default:
      ASSERT(FALSE);  // not a record command
  }
}

}  // namespace

CRecordView::CRecordView(LPCTSTR lpszTemplateName) : CFormView(lpszTemplateName) {}

CRecordView::CRecordView(UINT nIDTemplate) : CFormView(nIDTemplate) {}

CRecordView::~CRecordView() = default;

void CRecordView::AssertValid() const { CFormView::AssertValid(); }

void CRecordView::Dump(CDumpContext& dc) const { CFormView::Dump(dc); }

void CRecordView::OnInitialUpdate() {
  CRecordset* pSet = GetBoundRecordset();
  ASSERT(pSet != nullptr);
  if (!pSet->IsOpen()) OpenBoundSet(*this, pSet);
  CFormView::OnInitialUpdate();
}

BOOL CRecordView::OnMoveCommand(UINT nIDMoveCommand) {
  // No ODBC call may start while one is still executing: the move is dropped.
  if (CDatabase::IsWaitingForDataSource()) {
    if (TraceEnabled(TRACE_OPT_DATABASE)) Trace("Warning: ignored move request.\n");
    return TRUE;
  }
  CRecordset* pSet = GetBoundRecordset();
  // A refused value or a failed store keeps the record and the edit; the user has
  // been told. A set on no row (one a failed move could not read) has nothing to store.
  if (!SaveFormChanges()) return TRUE;
  try {
    MoveBoundSet(pSet, nIDMoveCommand);
  } catch (CException*) {
    // The set stands on no row now: the form shows it so, and the error goes
    // on to be shown.
    UpdateData(FALSE);
    throw;
  }
  UpdateData(FALSE);
  return TRUE;
}

BOOL CRecordView::SaveFormChanges() {
  CRecordset* pSet = GetBoundRecordset();
  if (CDatabase::IsWaitingForDataSource()) return FALSE;  // no ODBC call may start now
  if (!pSet->IsOpen() || !pSet->AllowsUpdate() || !HasCurrentRecord(pSet)) return TRUE;
  pSet->Edit();
  if (!UpdateData(TRUE)) return FALSE;
  try {
    pSet->Update();
  } catch (CDBException* e) {
    DBExceptionOwner owner(e);
    return OnStoreFailed(e);
  }
  return TRUE;
}

BOOL CRecordView::OnStoreFailed(CDBException* e) {
  AppMessageBox(UserMessageOf(*e), MSG_OK);
  return FALSE;
}

BOOL CRecordView::AtFirstRecord() {
  RowPosition position{};
  GetBoundRecordset()->PositionInfo(&position);
  return position.lRowNumber == 0;
}

BOOL CRecordView::OnRecord() {
  CRecordset* pSet = GetBoundRecordset();
  return pSet->IsOpen() && HasCurrentRecord(pSet);
}

BOOL CRecordView::AtLastRecord() {
  CRecordset* pSet = GetBoundRecordset();
  RowPosition position{};
  pSet->PositionInfo(&position);
  if (!position.bLastRowSeen) return FALSE;
  return pSet->RowsSeen() == position.lRowNumber + 1;
}

void CRecordView::EnableFirstCommand(CCmdUI* pCmdUI) {
  CRecordset* pSet = GetBoundRecordset();
  pCmdUI->Enable(IsReady(pSet) && pSet->AllowsScroll() && !HasNoRows(pSet) && !AtFirstRecord());
}

void CRecordView::EnablePreviousCommand(CCmdUI* pCmdUI) { EnableFirstCommand(pCmdUI); }

void CRecordView::EnableNextCommand(CCmdUI* pCmdUI) {
  CRecordset* pSet = GetBoundRecordset();
  pCmdUI->Enable(IsReady(pSet) && !HasNoRows(pSet) && !AtLastRecord());
}

void CRecordView::EnableLastCommand(CCmdUI* pCmdUI) {
  CRecordset* pSet = GetBoundRecordset();
  pCmdUI->Enable(IsReady(pSet) && pSet->AllowsScroll() && !HasNoRows(pSet) && !AtLastRecord());
}
