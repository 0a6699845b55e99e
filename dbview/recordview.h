// CRecordView: a form that shows the current record of one record set, moves
// it with the four record commands and enables them by the set's position.
#pragma once

#include "db/database.h"
#include "dbview/fieldexchange.h"
#include "platform/ui/cmdtarget.h"
#include "platform/ui/view.h"

// The record commands.
constexpr UINT ID_RECORD_FIRST = 59648;
constexpr UINT ID_RECORD_LAST = 59649;
constexpr UINT ID_RECORD_NEXT = 59650;
constexpr UINT ID_RECORD_PREV = 59651;

class CRecordView : public CFormView {
  DECLARE_DYNAMIC(CRecordView)
 public:
  explicit CRecordView(LPCTSTR lpszTemplateName);
  explicit CRecordView(UINT nIDTemplate);
  ~CRecordView() override;

  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;

  // Opens the record set when nobody has, then fills the form.
  void OnInitialUpdate() override;

  // The record set the view shows; never none.
  virtual CRecordset* GetBoundRecordset() = 0;
  // Saves the form into the current record, then moves. TRUE when handled.
  virtual BOOL OnMoveCommand(UINT nIDMoveCommand);
  // Stores what was typed into the current record, as a move does before it moves.
  // FALSE when a value was refused or the store failed: the user has been told and
  // the form keeps everything typed.
  virtual BOOL SaveFormChanges();
  // A store of the form failed: the base shows the database's message. TRUE when the
  // override resolved it (the record is stored after all).
  virtual BOOL OnStoreFailed(CDBException* e);

  BOOL AtFirstRecord();
  BOOL AtLastRecord();
  // Whether the set stands on a record the form can show and store into: not past
  // either end, not deleted, not a row a failed move could not read.
  BOOL OnRecord();

  void EnableFirstCommand(CCmdUI* pCmdUI);
  void EnablePreviousCommand(CCmdUI* pCmdUI);
  void EnableNextCommand(CCmdUI* pCmdUI);
  void EnableLastCommand(CCmdUI* pCmdUI);

  DECLARE_COMMAND_MAP()
};
