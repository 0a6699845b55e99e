/*
 * Links a document with its views: the list here and each view's back pointer change together, so
 * both ends agree. Changes travel along the list, data through OnUpdate and a new title through
 * each view to its parent frame. The base hooks keep no data and let a frame close.
 */
#include "platform/ui/document.h"

#include "platform/core/diag.h"
#include "platform/ui/frame.h"
#include "platform/ui/view.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() = default;

CDocument::~CDocument() {
  // Views outlive their document only while a frame is being torn down.
  while (!m_viewList.IsEmpty()) m_viewList.RemoveHead()->m_pDocument = nullptr;
}

void CDocument::AddView(CView* pView) {
  ASSERT(pView != nullptr && pView->m_pDocument == nullptr);
  m_viewList.AddTail(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  ASSERT(pView != nullptr && pView->m_pDocument == this);
  POSITION pos = m_viewList.Find(pView);
  if (pos != nullptr) m_viewList.RemoveAt(pos);
  pView->m_pDocument = nullptr;
}

POSITION CDocument::GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }

CView* CDocument::GetNextView(POSITION& rPosition) const { return m_viewList.GetNext(rPosition); }

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
    // GetNextView moves pos on before OnUpdate runs.
    CView* pView = GetNextView(pos);
    if (pView != pSender) pView->OnUpdate(pSender, lHint, pHint);
  }
}

BOOL CDocument::OnNewDocument() {
  // Emptying comes first, so a DeleteContents override that marks the document modified still
  // leaves a new one unmodified.
  DeleteContents();
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::DeleteContents() {}

BOOL CDocument::CanCloseFrame(CFrameWnd*) { return SaveModified(); }

BOOL CDocument::SaveModified() { return TRUE; }

void CDocument::SetTitle(LPCTSTR lpszTitle) {
  m_strTitle = lpszTitle;
  for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
    CView* pView = GetNextView(pos);
    // Views sharing a frame refresh its title once each; a view without a frame is skipped.
    if (CFrameWnd* pFrame = pView->GetParentFrame()) pFrame->OnUpdateFrameTitle(TRUE);
  }
}
