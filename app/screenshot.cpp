// Saves a picture of the main window as the program shows it on a data source,
// with no display needed:
//
//   quillon_screenshot [--scale N] [--wider PIXELS] [--import-csv FILE.csv] FILE.png
//                      [DATA-SOURCE]
//
// (default data source: "Book CDs"). It starts the program, answers the
// data-source chooser with the data source named, chooses Connect, chooses the
// artist whose albums the form shows, steps through them to the end and back
// to the second (so that the status bar counts them), saves the window and
// exits (status 0 when the picture was written). --scale N draws it as on a
// desktop that scales by N (the picture is N times as large); --wider makes
// the window wider than the form by that many pixels. --import-csv saves the
// preview File, Import CSV... shows for that file instead, and imports nothing.
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QDialog>
#include <QFileInfo>

#include "albums/albview.h"
#include "albums/csvcollection.h"
#include "app/brantordoc.h"
#include "app/importcmd.h"
#include "app/albumapp.h"
#include "app/mainfrm.h"
#include "app/resource.h"
#include "platform/ui/importdlg.h"
#include "platform/ui/qtconv.h"

namespace {

class ScreenshotApp : public CAlbumApp {
 public:
  ScreenshotApp(const char* pszFile, const char* pszSource, int nWider, const char* pszCsv)
      : m_file(QString::fromLocal8Bit(pszFile)),
        m_source(QString::fromLocal8Bit(pszSource)),
        m_nWider(nWider),
        m_csv(pszCsv != nullptr ? pszCsv : "") {}

  BOOL InitInstance() override {
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [this] { AnswerChooser(); });
    chooser.start(10);
    CAlbumApp::InitInstance();
    chooser.stop();
    if (!m_bChosen || m_pMainWnd == nullptr) return Fail("the data source was not offered");
    QTimer::singleShot(0, [this] { Shoot(); });
    return TRUE;
  }

  int ExitInstance() override {
    int nStatus = CAlbumApp::ExitInstance();
    return nStatus != 0 ? nStatus : m_nStatus;
  }

 private:
  BOOL Fail(const char* pszWhy) {
    std::fprintf(stderr, "quillon_screenshot: %s\n", pszWhy);
    m_nStatus = 1;
    return FALSE;
  }

  void AnswerChooser() {
    auto* list = QApplication::activeModalWidget()
                     ? QApplication::activeModalWidget()->findChild<QTreeWidget*>("dataSources")
                     : nullptr;
    if (list == nullptr) return;
    const auto found = list->findItems(m_source, Qt::MatchExactly, 0);
    auto* buttons = list->window()->findChild<QDialogButtonBox*>();
    if (found.isEmpty() || buttons == nullptr) {
      list->window()->close();  // cancelled: the program goes on without a connection
      return;
    }
    list->setCurrentItem(found.first());
    m_bChosen = true;
    buttons->button(QDialogButtonBox::Ok)->click();
  }

  // The artist whose albums the form shows, chosen as the user would.
  static void ChooseShownArtist(CTaviAlbView* pView) {
    if (pView->m_pAlbumSet == nullptr || !pView->m_pAlbumSet->IsOpen()) return;
    CComboBox& combo = pView->m_artistCombo;
    for (int i = 0; i < combo.GetCount(); ++i) {
      if (static_cast<int>(combo.GetItemData(i)) != pView->m_pAlbumSet->m_ArtistIDParam) continue;
      combo.SetCurSel(i);
      pView->SendChildNotify(IDC_ARTIST_LIST, NOTIFY_COMBO_SELCONFIRMED);
      return;
    }
  }

  static void StepToTheEndAndBack(CMainFrame* pFrame) {
    QAction* next = pFrame->FindCommandAction(ID_RECORD_NEXT);
    for (int guard = 0; guard < 1000; ++guard) {
      pFrame->UpdateCommandUI();
      if (next == nullptr || !next->isEnabled()) break;
      pFrame->RunCommand(ID_RECORD_NEXT);
    }
    pFrame->RunCommand(ID_RECORD_FIRST);
    pFrame->RunCommand(ID_RECORD_NEXT);
  }

  void Shoot() {
    auto* pFrame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    pFrame->RunCommand(ID_FILE_CONNECT);
    if (auto* pView = dynamic_cast<CTaviAlbView*>(pFrame->GetActiveView()))
      ChooseShownArtist(pView);
    StepToTheEndAndBack(pFrame);
    pFrame->UpdateCommandUI();
    if (!m_csv.IsEmpty()) {
      ShootImportPreview(pFrame);
      OnAppExit();
      return;
    }
    // The album's cover is read a moment after its fields: the picture waits for it.
    if (auto* pView = dynamic_cast<CTaviAlbView*>(pFrame->GetActiveView())) {
      QElapsedTimer waited;
      waited.start();
      while (!pView->m_coverFrame.ShowsPicture() && waited.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // A new window takes at most two thirds of the screen, and the offscreen one is small.
    QMainWindow* pMain = pFrame->GetMainWindow();
    pMain->resize(pMain->sizeHint() + QSize(m_nWider, 0));
    QApplication::processEvents();
    if (!pMain->grab().toImage().save(m_file, "PNG")) Fail("the picture could not be saved");
    OnAppExit();
  }

  // The preview of the CSV file's import, saved and then cancelled.
  void ShootImportPreview(CMainFrame* pFrame) {
    auto* pDoc = dynamic_cast<CBrantorDoc*>(pFrame->GetActiveDocument());
    std::string text;
    CString strError;
    if (pDoc == nullptr || !ReadWholeFile(m_csv, text, strError)) {
      Fail("the CSV file could not be read");
      return;
    }
    std::string strReason;
    const ImportPlan plan = PlanFromCsv(text, strReason);
    QTimer preview;
    QObject::connect(&preview, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || dialog->objectName() != QStringLiteral("importReport")) return;
      if (!dialog->grab().toImage().save(m_file, "PNG")) Fail("the picture could not be saved");
      m_bShot = true;
      dialog->reject();
    });
    preview.start(50);
    RunImport(*pDoc, plan, QFileInfo(ToQString(m_csv)).fileName().toUtf8().constData());
    if (!m_bShot) Fail("the import showed no preview");
  }

  QString m_file;
  QString m_source;
  int m_nWider;
  CString m_csv;
  bool m_bShot = false;
  bool m_bChosen = false;
  int m_nStatus = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const char* pszScale = nullptr;
  const char* pszCsv = nullptr;
  int nWider = 0;
  int nArg = 1;
  for (; nArg + 1 < argc && std::strncmp(argv[nArg], "--", 2) == 0; nArg += 2) {
    if (std::strcmp(argv[nArg], "--scale") == 0 && std::atof(argv[nArg + 1]) > 0)
      pszScale = argv[nArg + 1];
    else if (std::strcmp(argv[nArg], "--wider") == 0 && std::atoi(argv[nArg + 1]) >= 0)
      nWider = std::atoi(argv[nArg + 1]);
    else if (std::strcmp(argv[nArg], "--import-csv") == 0)
      pszCsv = argv[nArg + 1];
    else
      break;
  }
  const int nLeft = argc - nArg;
  if (nLeft < 1 || nLeft > 2 || std::strncmp(argv[nArg], "--", 2) == 0) {
    std::fprintf(stderr,
                 "usage: quillon_screenshot [--scale N] [--wider PIXELS] [--import-csv FILE.csv] "
                 "FILE.png [DATA-SOURCE]\n");
    return 2;
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (pszScale != nullptr) qputenv("QT_SCALE_FACTOR", pszScale);
  ScreenshotApp app(argv[nArg], nLeft == 2 ? argv[nArg + 1] : "Book CDs", nWider, pszCsv);
  int nArgs = 1;
  char* args[] = {argv[0], nullptr};
  return RunApplication(nArgs, args);
}
