// The program at the desktop's scale factor: the toolbar's pictures and the
// icons come at the screen's scale (the larger pictures on a screen that
// scales by 2, not the small ones blown up), and the form keeps its layout in
// the desktop's units. It runs as every test does and once more with
// QT_SCALE_FACTOR=2 (gui.app.scale2x).
#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>

#include "albums/albview.h"
#include "app/mainfrm.h"
#include "app/resource.h"
#include "platform/ui/resources.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace apptest {
namespace {

QImage Argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

}  // namespace

TEST(AtTheDesktopScale, PicturesComeAtTheScreensScale) {
  LoadSample(Sqlite());
  Program program(Answers(Sqlite().dsn));
  program.TakeSeen();
  QWidget* window = program.MainWindow();
  const qreal wanted = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                           ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                           : 1.0;
  const qreal ratio = window->devicePixelRatioF();
  EXPECT_EQ(wanted, ratio);
  const int scale = ratio > 1.5 ? 2 : 1;

  QImage strip, strip2x;
  ASSERT_TRUE(LoadBitmapResource(IDR_MAINFRAME, strip, &strip2x));
  ASSERT_EQ(QSize(320, 30), strip2x.size());
  // The nine buttons take the first nine pictures in order.
  const UINT buttons[] = {ID_EDIT_CUT,    ID_EDIT_COPY,    ID_EDIT_PASTE,
                          ID_FILE_PRINT,  ID_RECORD_FIRST, ID_RECORD_PREV,
                          ID_RECORD_NEXT, ID_RECORD_LAST,  ID_APP_ABOUT};
  for (int i = 0; i < static_cast<int>(std::size(buttons)); ++i) {
    QAction* action = program.Frame()->FindCommandAction(buttons[i]);
    ASSERT_NE(nullptr, action);
    const QImage shown = action->icon().pixmap(QSize(16, 15), ratio).toImage();
    const QImage drawn =
        scale == 2 ? strip2x.copy(i * 32, 0, 32, 30) : strip.copy(i * 16, 0, 16, 15);
    EXPECT_EQ(Argb(drawn), Argb(shown)) << "button " << i;
  }
  // The 2x strip holds the same pictures: each pixel of the small one keeps
  // its colour in at least two of its four, the others rounding a diagonal.
  const QImage small = Argb(strip), large = Argb(strip2x);
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 160; ++x) {
      int kept = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
          kept += large.pixel(2 * x + dx, 2 * y + dy) == small.pixel(x, y);
      ASSERT_GE(kept, 2) << x << "," << y;
    }
  }

  EXPECT_EQ(QSize(32, 32) * scale, window->windowIcon().pixmap(QSize(32, 32), ratio).size());

  // The form in the desktop's units is the template's, at any scale.
  const DialogTemplate* form = FindDialogTemplate(IDD_ALBUM_FORM);
  QWidget* page = program.View()->GetFormPage();
  EXPECT_EQ(
      DialogUnitsToPixels(QRect(0, 0, form->cx, form->cy), DialogBaseUnits(page->font())).size(),
      page->minimumSize());
  EXPECT_EQ(window->size() * scale, window->grab().size());
  EXPECT_EQ(0, program.Exit());
}

}  // namespace apptest
