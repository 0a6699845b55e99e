// The cover frame beside the album form's fields, and the checks a picture
// passes before it may become a cover: its size in bytes and in pixels, and a
// whole decoding by Qt's image readers under an allocation limit.
#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/wnd.h"

// The most bytes a cover may take: a scan of a sleeve at print quality fits.
constexpr size_t kMaxCoverBytes = 20u << 20;
// The most pixels a cover may have: decoded, they take 256 MiB, Qt's own
// allocation limit for one image.
constexpr long long kMaxCoverPixels = 64ll << 20;

// What a checked picture is.
struct CoverImageInfo {
  CString strMediaType;  // "image/png"
  int nWidth = 0;
  int nHeight = 0;
  CString strHash;  // SHA-256 of the bytes, lower-case hexadecimal
};

// Whether the bytes are a picture a cover may be: FALSE with the reason, in
// words for the user, when they are too many, not an image Qt reads, cut
// short or broken, or too many pixels.
BOOL CheckCoverImage(const std::string& bytes, CoverImageInfo& info, CString& strError);
// The picture as the frame shows it: decoded to at most 1024 pixels on its
// longer side, under the allocation limit; a null image when it cannot be.
QImage DecodeCoverForShowing(const std::string& bytes);
// Reads the file for a cover, refusing one larger than kMaxCoverBytes before
// reading it: FALSE with the reason.
BOOL ReadCoverFile(const CString& strPath, std::string& bytes, CString& strError);
// Asks for a picture file, offering the types Qt can read; empty when cancelled.
CString AskCoverFile();
// Shows the text, this user's picture and the one stored now side by side
// (nullptr: none), with the answers as buttons; returns the answer's index,
// the last one when the box is closed.
int CoverConflictBox(LPCTSTR lpszText, const std::string* pMine, const std::string* pStored,
                     const std::vector<CString>& answers);

class CoverWidget;

class CCoverFrame : public CWnd {
  DECLARE_DYNAMIC(CCoverFrame)
 public:
  CCoverFrame();
  ~CCoverFrame() override;

  // Puts the frame into the form's placeholder control nID, which it fills.
  BOOL CreateIn(int nID, CWnd* pForm);
  // The picture, scaled to fit and drawn at the screen's own resolution.
  void ShowPicture(const std::string& bytes);
  // An empty frame with its text ("No cover"), and why, as its tool tip.
  void ShowEmpty(const CString& strText, const CString& strWhy = CString());
  // Whether the frame may be given a picture by dropping or pasting now.
  void AcceptOffers(BOOL bAccept);
  // Pictures dropped or pasted come here: the bytes, or the reason none could be had.
  void SetOfferHandler(std::function<void(const std::string& bytes, const CString& strError)> fn);
  // Whether the clipboard holds something Paste could offer.
  static BOOL ClipboardHasPicture();
  // Offers what the clipboard holds, as a paste does.
  void PasteFromClipboard();
  BOOL HasFocus() const;
  // Runs fn once the form has shown its fields for a moment; a later call
  // replaces one not run yet, so quick steps read only the last album's cover.
  void RunSoon(std::function<void()> fn);
  // Whether a picture is drawn (not the empty frame).
  BOOL ShowsPicture() const;

 private:
  CoverWidget* Frame() const;
  QTimer m_soon;
  std::function<void()> m_fnSoon;
};
