// CDocument: the data a frame's views show; it knows its views.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/ptrlist.h"
#include "platform/ui/cmdtarget.h"

class CView;
class CDocTemplate;
class CFrameWnd;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
 public:
  CDocument();
  ~CDocument() override;

  void AddView(CView* pView);
  void RemoveView(CView* pView);
  POSITION GetFirstViewPosition() const;
  CView* GetNextView(POSITION& rPosition) const;

  // OnUpdate on every view but pSender.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

  // The new-document step: empties the document; FALSE stops the creation.
  virtual BOOL OnNewDocument();
  virtual void DeleteContents();
  // Asked before pFrame closes: FALSE keeps it open. The base asks SaveModified.
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
  // Keeps what the user changed before the document goes; FALSE when it could not
  // be kept (the user has been told). The base: TRUE.
  virtual BOOL SaveModified();

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR lpszTitle);  // the frame titles follow
  BOOL IsModified() const { return m_bModified; }
  void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

 private:
  friend class CDocTemplate;
  CTypedPtrList<CView> m_viewList;
  CString m_strTitle;
  BOOL m_bModified = FALSE;
  CDocTemplate* m_pDocTemplate = nullptr;
};
