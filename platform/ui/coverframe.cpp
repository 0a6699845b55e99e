// The cover frame and the checks of a cover's picture (see coverframe.h).
#include "platform/ui/coverframe.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

#include "platform/ui/qtconv.h"
#include "platform/ui/translate.h"
#include "platform/ui/uistrings.h"
#include "platform/ui/winapp.h"

namespace {

// Qt's readers refuse to allocate more for one image than this (MiB).
constexpr int kAllocationLimitMiB = 256;
// The largest side a picture is decoded to for the frame: sharp in a frame
// twice its usual size at desktop scale 2, and small in memory.
constexpr int kShownSide = 1024;
// How long the form shows an album's fields before its cover is read.
constexpr int kReadDelayMs = 40;

// Refers to the string's bytes without copying them, so the string must outlive the result and
// stay unchanged meanwhile.
QByteArray View(const std::string& bytes) {
  return QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size()));
}

// In the user's language, with its decimal sign.
CString Megabytes(size_t nBytes) {
  // Counts in units of 1,048,576 bytes with one decimal: 25,000,000 bytes give 23.8, or 23,8 where
  // the language uses a comma.
  return FromQString(Translated(QT_TRANSLATE_NOOP("Quillon", "%1 MiB"))
                         .arg(QLocale().toString(static_cast<double>(nBytes) / (1 << 20), 'f', 1)));
}

// Every reader works on a buffer over the bytes, with the allocation limit.
class PictureReader {
 public:
  // The buffer points to m_data and the reader to m_buffer, so the members' order matters: they
  // are destroyed in reverse, the reader first. The bytes are not copied and must outlive this
  // object.
  explicit PictureReader(const std::string& bytes) : m_data(View(bytes)), m_buffer(&m_data) {
    m_buffer.open(QIODevice::ReadOnly);
    m_reader.setDevice(&m_buffer);
    m_reader.setAllocationLimit(kAllocationLimitMiB);
    // Turns the picture as its orientation data says, but only in read(): size() before that is
    // the stored size, and width and height may come out swapped.
    m_reader.setAutoTransform(true);
  }
  QImageReader& operator*() { return m_reader; }
  QImageReader* operator->() { return &m_reader; }

 private:
  QByteArray m_data;
  QBuffer m_buffer;
  QImageReader m_reader;
};

// An invalid size passes, as some readers cannot tell the size before decoding; CheckCoverImage
// therefore tests again on the decoded image. The product is taken in 64 bits, since sides of
// 65,536 x 65,536 would overflow an int.
BOOL TooManyPixels(QSize size) {
  return size.isValid() && static_cast<long long>(size.width()) * size.height() > kMaxCoverPixels;
}

CString PixelsText(QSize size) {
  CString text;
  return FromQString(
      Translated(QT_TRANSLATE_NOOP(
                     "Quillon",
                     "The picture is %1 x %2 pixels; a cover may have at most 64 million (8192 x "
                     "8192)."))
          .arg(size.width())
          .arg(size.height()));
}

// A JPEG file ends with its end-of-image marker; Qt's reader shows a file cut
// short as a whole picture, grey below the cut.
BOOL LooksCutShort(const QByteArray& format, const std::string& bytes) {
  if (format != "jpeg") return FALSE;
  // Searched from the end, so bytes that follow the marker do no harm. A marker before offset 2
  // does not count, as a JPEG's first two bytes are its start marker.
  const size_t nEnd = bytes.rfind("\xFF\xD9");
  return nEnd == std::string::npos || nEnd < 2;
}

}  // namespace

// Returns a null image when the picture is too large or unreadable, and callers show a text
// instead. A picture within the shown side keeps its own size; it is not enlarged here.
QImage DecodeCoverForShowing(const std::string& bytes) {
  PictureReader reader(bytes);
  const QSize size = reader->size();
  if (TooManyPixels(size)) return QImage();
  const QSize fit(kShownSide, kShownSide);
  // Readers that can scale while decoding never build the full image: 4000 x 3000 is read straight
  // to 1024 x 768.
  if (size.isValid() && (size.width() > kShownSide || size.height() > kShownSide) &&
      reader->supportsOption(QImageIOHandler::ScaledSize))
    reader->setScaledSize(size.scaled(fit, Qt::KeepAspectRatio));
  QImage image = reader->read();
  // Catches what was decoded in full, because the reader cannot scale or did not know the size
  // beforehand.
  if (!image.isNull() && (image.width() > kShownSide || image.height() > kShownSide))
    image = image.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image;
}

namespace {

// The image scaled into a box of the given size in device-independent pixels,
// drawn at the screen's resolution.
QPixmap PixmapFitting(const QImage& image, QSize box, qreal dpr) {
  // Scales to device pixels and then marks the pixmap with the ratio, so that it draws at layout
  // size. A 1024 x 768 image for a 200 x 200 box at ratio 1.5 becomes 300 x 225 pixels, drawn as
  // 200 x 150. Small images are enlarged to fit.
  if (image.isNull() || box.isEmpty()) return QPixmap();
  const QSize device = (QSizeF(box) * dpr).toSize();
  QPixmap pixmap = QPixmap::fromImage(
      image.scaled(image.size().scaled(device, Qt::KeepAspectRatio), Qt::IgnoreAspectRatio,
                   Qt::SmoothTransformation));
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

// A still picture handed over as image data (a paste, a drop from a browser)
// is stored as PNG.
BOOL EncodePng(const QImage& image, std::string& bytes, CString& strError) {
  // Refused before the work of encoding. A null image has 0 pixels, passes here and is caught by
  // the isNull test below.
  if (TooManyPixels(image.size())) {
    strError = PixelsText(image.size());
    return FALSE;
  }
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  if (image.isNull() || !image.save(&buffer, "PNG")) {
    strError = FromQString(Translated(
        QT_TRANSLATE_NOOP("Quillon", "The picture offered could not be made into a PNG file.")));
    return FALSE;
  }
  bytes.assign(data.constData(), static_cast<size_t>(data.size()));
  return TRUE;
}

// The first local file of a drop or a paste, or the image data; the reason
// when the data holds neither.
BOOL PictureOffered(const QMimeData* pData, std::string& bytes, CString& strError) {
  // Files come before image data, so a picture file keeps its own bytes instead of being made into
  // a PNG. The first local file decides: if it cannot be read, its error is the answer and the
  // image data is not tried. Web addresses are passed over.
  if (pData != nullptr && pData->hasUrls()) {
    for (const QUrl& url : pData->urls())
      if (url.isLocalFile()) return ReadCoverFile(FromQString(url.toLocalFile()), bytes, strError);
  }
  if (pData != nullptr && pData->hasImage())
    return EncodePng(qvariant_cast<QImage>(pData->imageData()), bytes, strError);
  strError = FromQString(Translated(
      QT_TRANSLATE_NOOP("Quillon", "What was offered is neither a picture nor a picture file.")));
  return FALSE;
}

}  // namespace

// Goes from cheap tests to costly ones: byte count, header, pixel count, then a full decode. info
// is filled only once all have passed; on failure strError holds the reason.
BOOL CheckCoverImage(const std::string& bytes, CoverImageInfo& info, CString& strError) {
  if (bytes.empty()) {
    strError = FromQString(
        Translated(QT_TRANSLATE_NOOP("Quillon", "The file is empty: it holds no picture.")));
    return FALSE;
  }
  if (bytes.size() > kMaxCoverBytes) {
    strError = FromQString(
        Translated(
            QT_TRANSLATE_NOOP("Quillon", "The picture takes %1; a cover may take at most 20 MiB."))
            .arg(ToQString(Megabytes(bytes.size()))));
    return FALSE;
  }
  PictureReader reader(bytes);
  if (!reader->canRead()) {
    strError = FromQString(Translated(QT_TRANSLATE_NOOP(
        "Quillon",
        "This is not a picture Quillon can read (PNG, JPEG, GIF, BMP and the other types of Set "
        "Cover's list).")));
    return FALSE;
  }
  // Asked before read(), since afterwards the reader may no longer name a format.
  const QByteArray format = reader->format();
  // The size from the header refuses a huge picture before memory is taken for its pixels.
  if (TooManyPixels(reader->size())) {
    strError = PixelsText(reader->size());
    return FALSE;
  }
  // canRead looks only at how the data begins; damage further on shows only when the whole picture
  // is decoded.
  const QImage image = reader->read();
  if (image.isNull() || LooksCutShort(format, bytes)) {
    const QString why = image.isNull()
                            ? reader->errorString()
                            : Translated(QT_TRANSLATE_NOOP("Quillon", "it ends too soon"));
    strError = FromQString(
        Translated(QT_TRANSLATE_NOOP("Quillon",
                                     "The picture cannot be read (%1): the file may be cut short "
                                     "or damaged."))
            .arg(why));
    return FALSE;
  }
  // Needed for formats whose reader gave no size before decoding.
  if (TooManyPixels(image.size())) {
    strError = PixelsText(image.size());
    return FALSE;
  }
  const QMimeType type = QMimeDatabase().mimeTypeForData(View(bytes));
  // The type comes from the content, not from a file name. If the database's answer is not an
  // image type, the reader's format is used, so "webp" gives "image/webp".
  info.strMediaType = FromQString(type.name().startsWith(QLatin1String("image/"))
                                      ? type.name()
                                      : QStringLiteral("image/") + QString::fromLatin1(format));
  // The size after turning: a photo stored as 4000 x 3000 with a quarter turn is noted as 3000 x
  // 4000.
  info.nWidth = image.width();
  info.nHeight = image.height();
  // The hash covers the file's bytes, not its pixels, so the same picture saved in another format
  // has another hash.
  info.strHash = FromQString(QString::fromLatin1(
      QCryptographicHash::hash(View(bytes), QCryptographicHash::Sha256).toHex()));
  return TRUE;
}

// Tests only that the file opens and its size; whether it holds a picture is for CheckCoverImage.
// An empty file succeeds with empty bytes, and on failure bytes stays as it was.
BOOL ReadCoverFile(const CString& strPath, std::string& bytes, CString& strError) {
  QFile file(ToQString(strPath));
  if (!file.open(QIODevice::ReadOnly)) {
    strError = FromQString(Translated(QT_TRANSLATE_NOOP("Quillon", "Quillon cannot read %1: %2."))
                               .arg(ToQString(strPath), file.errorString()));
    return FALSE;
  }
  if (static_cast<unsigned long long>(file.size()) > kMaxCoverBytes) {
    strError = FromQString(
        Translated(QT_TRANSLATE_NOOP("Quillon", "%1 takes %2; a cover may take at most 20 MiB."))
            .arg(ToQString(strPath), ToQString(Megabytes(static_cast<size_t>(file.size())))));
    return FALSE;
  }
  // Read to one byte past the limit: a file that grows meanwhile is still refused.
  const QByteArray data = file.read(static_cast<qint64>(kMaxCoverBytes) + 1);
  if (static_cast<size_t>(data.size()) > kMaxCoverBytes) {
    strError = FromQString(
        Translated(QT_TRANSLATE_NOOP("Quillon",
                                     "%1 takes more than 20 MiB; a cover may take at most 20 MiB."))
            .arg(ToQString(strPath)));
    return FALSE;
  }
  bytes.assign(data.constData(), static_cast<size_t>(data.size()));
  return TRUE;
}

// An empty string means the user cancelled. The filters are the types Qt's readers report, so the
// list follows the image formats installed.
CString AskCoverFile() {
  QFileDialog dialog(DialogParentWidget(), Translated(QT_TRANSLATE_NOOP("Quillon", "Set Cover")));
  dialog.setFileMode(QFileDialog::ExistingFile);
  QStringList types;
  for (const QByteArray& type : QImageReader::supportedMimeTypes()) types << QString::fromLatin1(type);
  dialog.setMimeTypeFilters(types);
  // Only picks the filter shown first, so it has to come after the filters are set.
  dialog.selectMimeTypeFilter(QStringLiteral("image/png"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return CString();
  return FromQString(dialog.selectedFiles().front());
}

// ---- the frame's widget

class CoverWidget : public QFrame {
 public:
  explicit CoverWidget(QWidget* pParent) : QFrame(pParent) {
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(Translated(QT_TRANSLATE_NOOP("Quillon", "Album cover")));
    setMinimumSize(64, 64);
  }

  void Show(QImage image) {
    m_image = std::move(image);
    // A null pixmap makes the next paint scale the new image; otherwise the old picture would stay
    // while the size is the same.
    m_pixmap = QPixmap();
    update();
  }
  void ShowText(const QString& text, const QString& why) {
    // The image has to go, as paintEvent draws the text only when there is none.
    Show(QImage());
    m_text = text;
    setToolTip(why);
  }
  const QImage& Image() const { return m_image; }
  const QString& Text() const { return m_text; }

  // Drops and pastes both depend on this flag.
  bool m_bAccepts = false;
  std::function<void(const std::string&, const CString&)> m_fnOffer;

  void Offer(const QMimeData* pData) {
    if (!m_fnOffer) return;
    std::string bytes;
    CString strError;
    const BOOL bGot = PictureOffered(pData, bytes, strError);
    // Qt's event loop must not be crossed by an exception.
    try {
      // The handler gets either bytes or a reason. It should go by the reason, because an empty
      // file arrives as empty bytes without an error.
      m_fnOffer(bGot ? bytes : std::string(), bGot ? CString() : strError);
    } catch (CException* e) {
      ReportException(e, IDP_INTERNAL_FAILURE);
    }
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect box = contentsRect().adjusted(4, 4, -4, -4);
    if (m_image.isNull()) {
      painter.setPen(palette().color(QPalette::PlaceholderText));
      painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, m_text);
      return;
    }
    const qreal dpr = devicePixelRatioF();
    // The scaled pixmap is kept between paints and made again after a resize or a move to a screen
    // of another ratio. The box is remembered apart because the pixmap is usually smaller than it
    // in one direction.
    if (m_pixmap.isNull() || m_pixmap.devicePixelRatio() != dpr || m_pixmapBox != box.size()) {
      m_pixmap = PixmapFitting(m_image, box.size(), dpr);
      m_pixmapBox = box.size();
    }
    // Back from device to layout pixels to centre the picture: 300 x 225 at ratio 1.5 is 200 x
    // 150, placed 25 below the top of a 200 x 200 box.
    const QSize shown = (QSizeF(m_pixmap.size()) / dpr).toSize();
    painter.drawPixmap(QRect(QPoint(box.x() + (box.width() - shown.width()) / 2,
                                    box.y() + (box.height() - shown.height()) / 2),
                             shown),
                       m_pixmap);
  }
  void dragEnterEvent(QDragEnterEvent* event) override {
    const QMimeData* pData = event->mimeData();
    // Looks only at the kinds of data offered; files are read at the drop, where a useless one
    // yields a reason.
    if (m_bAccepts && (pData->hasUrls() || pData->hasImage())) event->acceptProposedAction();
  }
  void dropEvent(QDropEvent* event) override {
    if (!m_bAccepts) return;
    event->acceptProposedAction();
    Offer(event->mimeData());
  }

 private:
  QImage m_image;
  QPixmap m_pixmap;
  QSize m_pixmapBox;
  QString m_text;
};

// ---- CCoverFrame

IMPLEMENT_DYNAMIC(CCoverFrame, CWnd)

CCoverFrame::CCoverFrame() {
  m_soon.setSingleShot(true);
  m_soon.setInterval(kReadDelayMs);
  QObject::connect(&m_soon, &QTimer::timeout, [this] {
    // Taken out and cleared before it runs, so the function may call RunSoon again without its new
    // request being wiped. The explicit null is needed because a moved-from std::function is in no
    // particular state.
    std::function<void()> fn = std::move(m_fnSoon);
    m_fnSoon = nullptr;
    if (!fn) return;
    try {
      fn();
    } catch (CException* e) {
      ReportException(e, IDP_INTERNAL_FAILURE);
    }
  });
}

CCoverFrame::~CCoverFrame() = default;

// The cast is unchecked, so nothing but the widget made by CreateIn may be attached. It gives null
// before that, which the other methods test for.
CoverWidget* CCoverFrame::Frame() const { return static_cast<CoverWidget*>(GetSafeWidget()); }

// Fills the form's placeholder with the frame. FALSE means there is no such placeholder or the
// frame already exists, and nothing has changed.
BOOL CCoverFrame::CreateIn(int nID, CWnd* pForm) {
  QWidget* pPlace = pForm->GetDlgItemWidget(nID);
  if (pPlace == nullptr || Frame() != nullptr) return FALSE;
  auto* pLayout = new QVBoxLayout(pPlace);  // owned by the placeholder
  pLayout->setContentsMargins(0, 0, 0, 0);
  auto* pWidget = new CoverWidget(pPlace);
  pLayout->addWidget(pWidget);
  // Left on for good; whether a drop is taken is decided by m_bAccepts, which starts as false.
  pWidget->setAcceptDrops(true);
  Attach(pWidget);  // the placeholder owns it
  return TRUE;
}

void CCoverFrame::ShowPicture(const std::string& bytes) {
  if (Frame() == nullptr) return;
  QImage image = DecodeCoverForShowing(bytes);
  if (image.isNull()) {
    ShowEmpty(FromQString(Translated(QT_TRANSLATE_NOOP("Quillon", "Cover not readable"))),
              FromQString(Translated(QT_TRANSLATE_NOOP(
                  "Quillon", "The stored picture is not one Quillon can show."))));
    return;
  }
  // Removes the reason an earlier ShowEmpty may have left as the tool tip.
  Frame()->setToolTip(QString());
  Frame()->Show(std::move(image));
}

void CCoverFrame::ShowEmpty(const CString& strText, const CString& strWhy) {
  if (Frame() != nullptr) Frame()->ShowText(ToQString(strText), ToQString(strWhy));
}

void CCoverFrame::AcceptOffers(BOOL bAccept) {
  if (Frame() != nullptr) Frame()->m_bAccepts = bAccept != FALSE;
}

// The handler is stored in the widget, as is the flag of AcceptOffers, so a call before CreateIn
// has no effect.
void CCoverFrame::SetOfferHandler(
    std::function<void(const std::string& bytes, const CString& strError)> fn) {
  if (Frame() != nullptr) Frame()->m_fnOffer = std::move(fn);
}

// Says only that pasting is worth a try: a copied file counts even if it is no picture, and the
// paste then reports why.
BOOL CCoverFrame::ClipboardHasPicture() {
  const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
  return pData != nullptr && (pData->hasImage() || pData->hasUrls());
}

void CCoverFrame::PasteFromClipboard() {
  if (Frame() != nullptr && Frame()->m_bAccepts)
    Frame()->Offer(QGuiApplication::clipboard()->mimeData());
}

BOOL CCoverFrame::HasFocus() const { return Frame() != nullptr && Frame()->hasFocus(); }

// A new call replaces the waiting function and starts the delay over. Of three calls 20 ms apart
// only the last runs, 40 ms after it was made, so paging quickly through albums does not read each
// cover.
void CCoverFrame::RunSoon(std::function<void()> fn) {
  m_fnSoon = std::move(fn);
  m_soon.start();
}

BOOL CCoverFrame::ShowsPicture() const { return Frame() != nullptr && !Frame()->Image().isNull(); }

// ---- the conflict box

namespace {

// A null pBytes means there is no cover, while bytes that cannot be decoded are shown as not
// readable. The column has no parent until the caller adds it to a layout.
QWidget* PictureColumn(const QString& caption, const char* pszName, const std::string* pBytes) {
  auto* pColumn = new QWidget;
  auto* pLayout = new QVBoxLayout(pColumn);
  pLayout->addWidget(new QLabel(caption));
  auto* pPicture = new QLabel;
  pPicture->setObjectName(QLatin1String(pszName));
  pPicture->setFixedSize(200, 200);
  pPicture->setAlignment(Qt::AlignCenter);
  pPicture->setFrameShape(QFrame::StyledPanel);
  const QImage image = pBytes != nullptr ? DecodeCoverForShowing(*pBytes) : QImage();
  if (image.isNull())
    pPicture->setText(pBytes != nullptr ? Translated(QT_TRANSLATE_NOOP("Quillon", "Not readable"))
                                        : Translated(QT_TRANSLATE_NOOP("Quillon", "No cover")));
  else
    pPicture->setPixmap(PixmapFitting(image, QSize(192, 192), pPicture->devicePixelRatioF()));
  pLayout->addWidget(pPicture);
  return pColumn;
}

}  // namespace

// Returns the index of the chosen answer. Closing the box or pressing Escape counts as the last
// answer, so callers must put the one that suits this at the end.
int CoverConflictBox(LPCTSTR lpszText, const std::string* pMine, const std::string* pStored,
                     const std::vector<CString>& answers) {
  ASSERT(!answers.empty());
  CWinApp* pApp = GetApp();
  QDialog box(DialogParentWidget());
  box.setObjectName(QStringLiteral("coverConflict"));
  box.setWindowTitle(ToQString(pApp ? pApp->GetAppName() : LoadUiString(IDS_APP_TITLE)));
  auto* pLayout = new QVBoxLayout(&box);
  auto* pText = new QLabel(ToQString(lpszText));
  pText->setObjectName(QStringLiteral("coverConflictText"));
  pText->setWordWrap(true);
  pLayout->addWidget(pText);
  auto* pPictures = new QHBoxLayout;
  pPictures->addWidget(
      PictureColumn(Translated(QT_TRANSLATE_NOOP("Quillon", "Yours")), "coverMine", pMine));
  pPictures->addWidget(PictureColumn(Translated(QT_TRANSLATE_NOOP("Quillon", "Stored now")),
                                     "coverStored", pStored));
  pLayout->addLayout(pPictures);
  auto* pButtons = new QHBoxLayout;
  pButtons->addStretch();
  const int nLast = static_cast<int>(answers.size()) - 1;
  for (int i = 0; i <= nLast; ++i) {
    auto* pButton = new QPushButton(ToQString(answers[static_cast<size_t>(i)]));
    // Results start at 1 because a dismissed dialog gives 0. With three answers, a click on the
    // second gives 2 and returns 1, while Escape gives 0 and returns 2, the last.
    QObject::connect(pButton, &QPushButton::clicked, &box, [&box, i] { box.done(i + 1); });
    if (i == 0) pButton->setDefault(true);
    pButtons->addWidget(pButton);
  }
  pLayout->addLayout(pButtons);
  const int nResult = box.exec();
  return nResult >= 1 && nResult <= nLast + 1 ? nResult - 1 : nLast;
}
