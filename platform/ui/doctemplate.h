// Document templates: which document, frame and view classes go together, created by
// their run-time classes.
#pragma once

#include <memory>

#include "platform/core/cstring.h"
#include "platform/ui/cmdtarget.h"

class CDocument;
class CFrameWnd;
class CDocTemplate;

// What a new frame needs to make its view.
struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
 public:
  // The parts of string nIDResource, split at "\n", in this order.
  enum DocStringIndex {
    windowTitle,
    docName,
    fileNewName,
    filterName,
    filterExt,
    regFileTypeId,
    regFileTypeName,
  };
  BOOL GetDocString(CString& rString, DocStringIndex index) const;

  // No path: a new document. Returns it, or nullptr when creating it failed (the user
  // has been told).
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  UINT GetResourceID() const { return m_nIDResource; }

 protected:
  CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
               const CRuntimeClass* pViewClass);

  std::unique_ptr<CDocument> CreateNewDocument();
  // The frame with its view for pDoc; nullptr when creating it failed.
  std::unique_ptr<CFrameWnd> CreateNewFrame(CDocument* pDoc);
  void SetDefaultTitle(CDocument* pDocument);

  UINT m_nIDResource;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
};

// One document at a time, in one frame.
class CSingleDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CSingleDocTemplate)
 public:
  CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                     const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass);
  ~CSingleDocTemplate() override;  // the frame (with its views) first, then the document

  CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;

  CDocument* GetDocument() const { return m_pOnlyDoc.get(); }
  CFrameWnd* GetFrame() const { return m_pFrame.get(); }

 private:
  std::unique_ptr<CFrameWnd> m_pFrame;
  std::unique_ptr<CDocument> m_pOnlyDoc;
};
