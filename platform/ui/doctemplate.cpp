/*
 * Creates a document and its frame from runtime classes and keeps the pair for a program with one
 * document. The first OpenDocumentFile builds both, starts the document and only then stores them;
 * later calls restart the stored document and leave the frame in place. The view class is not
 * created here but travels to the frame in the creation context. Titles come from one resource
 * string whose parts are split by newlines.
 */
#include "platform/ui/doctemplate.h"

#include "platform/core/diag.h"
#include "platform/core/trace.h"
#include "platform/ui/document.h"
#include "platform/ui/frame.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/winapp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                           const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
  CString text = LoadUiString(m_nIDResource);
  // Each pass drops one part from the front. With "Main\nAlbum", index 0 gives "Main", index 1
  // gives "Album", and index 2 finds no newline left, so the result is emptied and FALSE returned.
  for (int i = 0; i < index; ++i) {
    int newline = text.Find('\n');
    if (newline < 0) {
      rString.Empty();
      return FALSE;
    }
    text = text.Mid(newline + 1);
  }
  int newline = text.Find('\n');
  rString = newline < 0 ? text : text.Left(newline);
  return TRUE;
}

namespace {

// A new object of pClass when it is a kind of T with a creation function.
template <class T>
std::unique_ptr<T> CreateAs(const CRuntimeClass* pClass) {
  ASSERT(pClass != nullptr);
  std::unique_ptr<CObject> pObject(pClass->CreateObject());
  if (!pObject) {
    Trace("Error: %s cannot be created dynamically.\n", pClass->m_lpszClassName);
    return nullptr;
  }
  T* pTyped = dynamic_cast<T*>(pObject.get());
  ASSERT(pTyped != nullptr);
  if (pTyped == nullptr) return nullptr;
  // Ownership moves to the typed pointer only after the cast has succeeded; on the earlier returns
  // pObject still deletes the object.
  pObject.release();
  return std::unique_ptr<T>(pTyped);
}

}  // namespace

std::unique_ptr<CDocument> CDocTemplate::CreateNewDocument() {
  std::unique_ptr<CDocument> pDoc = CreateAs<CDocument>(m_pDocClass);
  if (pDoc) pDoc->m_pDocTemplate = this;
  return pDoc;
}

std::unique_ptr<CFrameWnd> CDocTemplate::CreateNewFrame(CDocument* pDoc) {
  std::unique_ptr<CFrameWnd> pFrame = CreateAs<CFrameWnd>(m_pFrameClass);
  if (!pFrame) return nullptr;
  CCreateContext context;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewDocTemplate = this;
  context.m_pCurrentFrame = pFrame.get();
  // The context is a local that lasts only for this call. When loading fails, pFrame destroys the
  // half-made frame on return.
  if (!pFrame->LoadFrame(m_nIDResource, &context)) {
    Trace("Warning: could not create a frame.\n");
    return nullptr;
  }
  return pFrame;
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString strTitle;
  // A part can be present yet empty, as index 1 of "Main\n" is, so success alone does not prove
  // there is a title.
  if (!GetDocString(strTitle, docName) || strTitle.IsEmpty()) strTitle = LoadUiString(IDS_UNTITLED);
  pDocument->SetTitle(strTitle);
}

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass,
                                       const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
  // The views leave the document as the frame goes.
  m_pFrame.reset();
  m_pOnlyDoc.reset();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
  ASSERT(lpszPathName == nullptr);  // the program keeps no documents in files
  if (m_pOnlyDoc) {                 // the one document starts afresh
    // On failure the document and its frame stay stored; only the caller learns of it, through the
    // null result.
    if (!m_pOnlyDoc->OnNewDocument()) return nullptr;
    SetDefaultTitle(m_pOnlyDoc.get());
    return m_pOnlyDoc.get();
  }
  std::unique_ptr<CDocument> pDoc = CreateNewDocument();
  std::unique_ptr<CFrameWnd> pFrame = pDoc ? CreateNewFrame(pDoc.get()) : nullptr;
  if (!pFrame) {
    AppMessageBox(IDP_FAILED_TO_CREATE_DOC);
    return nullptr;
  }
  SetDefaultTitle(pDoc.get());
  // Nothing is stored yet, so returning here discards both. pFrame was declared after pDoc and
  // goes first, the same order the destructor keeps.
  if (!pDoc->OnNewDocument()) {
    Trace("CDocument::OnNewDocument returned FALSE.\n");
    return nullptr;
  }
  m_pOnlyDoc = std::move(pDoc);
  m_pFrame = std::move(pFrame);
  CWinApp* pApp = GetApp();
  if (pApp != nullptr && pApp->m_pMainWnd == nullptr) pApp->m_pMainWnd = m_pFrame.get();
  // The initial update runs last, when the members and, if none was set before, the application's
  // main window already point to the new pair.
  m_pFrame->InitialUpdateFrame(m_pOnlyDoc.get(), bMakeVisible);
  return m_pOnlyDoc.get();
}
