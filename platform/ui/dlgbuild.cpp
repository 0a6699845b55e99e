#include "platform/ui/dlgbuild.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/ui/collation.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/qtconv.h"
#include "platform/ui/translate.h"
#include "platform/ui/wnd.h"

namespace {

// Keeps a page's controls where the template places them at the template's
// width; on a wider page the stretching controls widen by the extra width and
// the following ones move right by it.
class WidthFollower : public QObject {
 public:
  WidthFollower(QWidget* pPage, int nTemplateWidth)
      : QObject(pPage), m_nTemplateWidth(nTemplateWidth) {
    pPage->installEventFilter(this);
  }
  void Add(QWidget* w, const QRect& r, DWORD dwStyle) {
    if (dwStyle & (CTL_STRETCH | CTL_FOLLOW)) m_controls.push_back({w, r, dwStyle});
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize)
      Place(std::max(0, static_cast<QWidget*>(watched)->width() - m_nTemplateWidth));
    return false;
  }

 private:
  void Place(int nExtra) {
    for (const Entry& entry : m_controls) {
      if (entry.pWidget.isNull()) continue;
      QRect r = entry.base;
      if (entry.dwStyle & CTL_STRETCH) r.setWidth(r.width() + nExtra);
      if (entry.dwStyle & CTL_FOLLOW) r.translate(nExtra, 0);
      entry.pWidget->setGeometry(r);
    }
  }
  struct Entry {
    QPointer<QWidget> pWidget;
    QRect base;
    DWORD dwStyle;
  };
  int m_nTemplateWidth;
  std::vector<Entry> m_controls;
};

struct BuildState {
  QWidget* pPage;
  CWnd* pOwner;
  QSize base;
  QButtonGroup* pRadioGroup = nullptr;  // the group the next radio button joins
  WidthFollower* pFollower = nullptr;
};

QWidget* MakeStatic(const DialogControl& c, BuildState& s) {
  auto* label = new QLabel(Translated(c.text), s.pPage);
  Qt::Alignment horizontal = (c.style & CTL_RIGHT)    ? Qt::AlignRight
                             : (c.style & CTL_CENTER) ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
  label->setAlignment(horizontal | Qt::AlignTop);
  label->setWordWrap(true);
  return label;
}

QWidget* MakeIcon(const DialogControl& c, BuildState& s) {
  auto* label = new QLabel(s.pPage);
  QIcon icon;
  // At the screen's scale, so that a 2x screen shows the larger picture.
  if (LoadIconResource(c.nResource, icon))
    label->setPixmap(icon.pixmap(QSize(32, 32), label->devicePixelRatioF()));
  return label;
}

QWidget* MakeEdit(const DialogControl& c, BuildState& s) {
  auto* edit = new QLineEdit(ToQString(c.text), s.pPage);
  edit->setReadOnly(c.style & CTL_READONLY);
  edit->setFrame(c.style & CTL_BORDER);
  CWnd* pOwner = s.pOwner;
  const int nID = c.nID;
  // Only what the user does: a text the program shows is no change.
  QObject::connect(edit, &QLineEdit::textEdited, edit,
                   [pOwner, nID] { pOwner->SendChildNotify(nID, NOTIFY_EDIT_CHANGE); });
  return edit;
}

// Completes typing with the first entry that begins with it as the user's
// collation compares them: the typed text and the entries are matched by the
// first level of their keys, and the entry's own text is put in.
class CollatingCompleter : public QCompleter {
 public:
  CollatingCompleter(ListModel* pModel, QObject* pParent) : QCompleter(pModel, pParent) {
    setCompletionMode(QCompleter::InlineCompletion);
    setCompletionRole(ListModel::kCompletionRole);
    setCaseSensitivity(Qt::CaseSensitive);  // the keys are bytes
    // A sorted list is in the keys' order too: the completer looks it up by halves.
    setModelSorting(pModel->IsSorted() ? QCompleter::CaseSensitivelySortedModel
                                       : QCompleter::UnsortedModel);
  }

  QStringList splitPath(const QString& path) const override {
    return {Collation::User().PrimaryKeyText(path)};
  }
  QString pathFromIndex(const QModelIndex& index) const override {
    return index.data(Qt::DisplayRole).toString();
  }
};

// A combo box that tells its owner before its drop-down shows, and, where it
// can be typed in, when the user stops typing: after a pause, or at Enter
// before the combo looks for the entry the text names. The owner may change
// the entries then, and the user sees or chooses among the new ones.
class NotifyingCombo : public QComboBox {
 public:
  NotifyingCombo(QWidget* pParent, CWnd* pOwner, int nID)
      : QComboBox(pParent), m_pOwner(pOwner), m_nID(nID) {}

  void WatchTyping() {
    QLineEdit* edit = lineEdit();
    if (edit == nullptr) return;
    m_pause.setSingleShot(true);
    m_pause.setInterval(kTypingPauseMs);
    connect(edit, &QLineEdit::textEdited, &m_pause, qOverload<>(&QTimer::start));
    connect(&m_pause, &QTimer::timeout, this,
            [this] { m_pOwner->SendChildNotify(m_nID, NOTIFY_COMBO_TYPINGPAUSED); });
    edit->installEventFilter(this);
  }

  void showPopup() override {
    m_pause.stop();
    const QPointer<NotifyingCombo> alive(this);
    m_pOwner->SendChildNotify(m_nID, NOTIFY_COMBO_DROPDOWN);
    if (alive) QComboBox::showPopup();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress && m_pause.isActive()) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_pause.stop();
        m_pOwner->SendChildNotify(m_nID, NOTIFY_COMBO_TYPINGPAUSED);
      }
    }
    return QComboBox::eventFilter(watched, event);
  }

 private:
  // Shorter than this, a pause between the keys of one name would end the typing.
  static constexpr int kTypingPauseMs = 600;
  CWnd* m_pOwner;
  int m_nID;
  QTimer m_pause;
};

QWidget* MakeCombo(const DialogControl& c, BuildState& s) {
  auto* combo = new NotifyingCombo(s.pPage, s.pOwner, c.nID);
  combo->setEditable(c.style & CTL_DROPDOWN);
  combo->WatchTyping();
  auto* model = new ListModel(c.style & CTL_SORT, combo);
  combo->setModel(model);
  if (combo->isEditable()) combo->setCompleter(new CollatingCompleter(model, combo));
  combo->setInsertPolicy(QComboBox::NoInsert);  // typing never adds an entry
  combo->setCurrentIndex(-1);
  CWnd* pOwner = s.pOwner;
  const int nID = c.nID;
  QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo,
                   [pOwner, nID](int) { pOwner->SendChildNotify(nID, NOTIFY_COMBO_SELCONFIRMED); });
  // After the combo's own handling, which chooses the entry the text names.
  if (QLineEdit* edit = combo->lineEdit())
    QObject::connect(edit, &QLineEdit::editingFinished, combo,
                     [pOwner, nID] { pOwner->SendChildNotify(nID, NOTIFY_COMBO_EDITDONE); });
  return combo;
}

QWidget* MakeList(const DialogControl& c, BuildState& s) {
  auto* list = new QListView(s.pPage);
  list->setModel(new ListModel(c.style & CTL_SORT, list));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return list;
}

QWidget* MakePushButton(const DialogControl& c, BuildState& s, bool bDefault) {
  auto* button = new QPushButton(Translated(c.text), s.pPage);
  button->setDefault(bDefault);
  button->setAutoDefault(bDefault);
  button->setProperty("quillonButtonStyle", bDefault ? BTN_DEFPUSHBUTTON : BTN_PUSHBUTTON);
  CWnd* pOwner = s.pOwner;
  const int nID = c.nID;
  QObject::connect(button, &QPushButton::clicked, button,
                   [pOwner, nID] { pOwner->SendChildNotify(nID, NOTIFY_BUTTON_CLICKED); });
  return button;
}

QWidget* MakeCheckBox(const DialogControl& c, BuildState& s, bool bThreeState) {
  auto* box = new QCheckBox(Translated(c.text), s.pPage);
  box->setTristate(bThreeState);
  box->setProperty("quillonButtonStyle", bThreeState ? BTN_AUTO3STATE : BTN_AUTOCHECKBOX);
  return box;
}

QWidget* MakeRadio(const DialogControl& c, BuildState& s) {
  auto* radio = new QRadioButton(Translated(c.text), s.pPage);
  radio->setAutoExclusive(false);  // its group does it; a page may hold several groups
  radio->setProperty("quillonButtonStyle", BTN_AUTORADIOBUTTON);
  if (s.pRadioGroup == nullptr || (c.style & CTL_GROUP)) s.pRadioGroup = new QButtonGroup(s.pPage);
  s.pRadioGroup->addButton(radio);
  return radio;
}

QWidget* MakeGroupBox(const DialogControl& c, BuildState& s) {
  auto* box = new QGroupBox(Translated(c.text), s.pPage);
  box->setProperty("quillonButtonStyle", BTN_GROUPBOX);
  return box;
}

QWidget* MakeControl(const DialogControl& c, BuildState& s) {
  if (c.kind != CtlKind::RadioButton) s.pRadioGroup = nullptr;
  switch (c.kind) {
    case CtlKind::Static:
      return MakeStatic(c, s);
    case CtlKind::Icon:
      return MakeIcon(c, s);
    case CtlKind::Edit:
      return MakeEdit(c, s);
    case CtlKind::ComboBox:
      return MakeCombo(c, s);
    case CtlKind::ListBox:
      return MakeList(c, s);
    case CtlKind::PushButton:
      return MakePushButton(c, s, false);
    case CtlKind::DefPushButton:
      return MakePushButton(c, s, true);
    case CtlKind::CheckBox:
      return MakeCheckBox(c, s, false);
    case CtlKind::ThreeStateBox:
      return MakeCheckBox(c, s, true);
    case CtlKind::RadioButton:
      return MakeRadio(c, s);
    case CtlKind::GroupBox:
      return MakeGroupBox(c, s);
  }
  return nullptr;
}

Qt::FocusPolicy FocusPolicyOf(const DialogControl& c) {
  if (c.kind == CtlKind::Static || c.kind == CtlKind::Icon || c.kind == CtlKind::GroupBox)
    return Qt::NoFocus;
  return (c.style & CTL_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

void PlaceControl(QWidget* w, const DialogControl& c, const BuildState& s) {
  QRect r = DialogUnitsToPixels(QRect(c.x, c.y, c.cx, c.cy), s.base);
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // The template's height includes the dropped-down list; the closed box keeps its own.
    // The list shows at least as many rows as a list a user scans by eye.
    constexpr int kDropDownRows = 15;
    const int closed = combo->sizeHint().height();
    const int itemHeight = std::max(1, combo->fontMetrics().height());
    combo->setMaxVisibleItems(std::max(kDropDownRows, (r.height() - closed) / itemHeight));
    r.setHeight(closed);
  }
  // A one-line edit in a taller box shows its text from the top, not the middle.
  if (auto* edit = qobject_cast<QLineEdit*>(w); edit && r.height() > 2 * edit->sizeHint().height())
    edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  w->setGeometry(r);
  if (s.pFollower != nullptr) s.pFollower->Add(w, r, c.style);
}

bool HasWidthFollowers(const DialogTemplate& tmpl) {
  return std::any_of(tmpl.controls.begin(), tmpl.controls.end(), [](const DialogControl& c) {
    return (c.style & (CTL_STRETCH | CTL_FOLLOW)) != 0;
  });
}

bool IsField(const DialogControl& c) {
  return c.kind == CtlKind::Edit || c.kind == CtlKind::ComboBox || c.kind == CtlKind::ListBox;
}

// Where a field shows on its row: a combo box's template height takes in its list.
int ShownHeight(const DialogControl& c) { return c.kind == CtlKind::ComboBox ? 14 : c.cy; }

// A label names the field beside it: the nearest edit, list or combo box to its
// right whose height takes in the label's middle. As the field's buddy it gives
// the field its accessible name, so a screen reader says "Album Title, edit",
// and its mnemonic, where it has one.
void NameFieldsByTheirLabels(const DialogTemplate& tmpl, const std::vector<QWidget*>& widgets) {
  for (size_t i = 0; i < tmpl.controls.size(); ++i) {
    const DialogControl& label = tmpl.controls[i];
    auto* pLabel = qobject_cast<QLabel*>(widgets[i]);
    if (label.kind != CtlKind::Static || pLabel == nullptr || label.text == nullptr ||
        *label.text == '\0')
      continue;
    const int middle = label.y + label.cy / 2;
    const int right = label.x + label.cx;
    int nearest = -1;
    for (size_t j = 0; j < tmpl.controls.size(); ++j) {
      const DialogControl& field = tmpl.controls[j];
      if (!IsField(field) || field.x < right || middle < field.y ||
          middle > field.y + ShownHeight(field))
        continue;
      if (nearest < 0 || field.x < tmpl.controls[nearest].x) nearest = static_cast<int>(j);
    }
    if (nearest < 0) continue;
    pLabel->setBuddy(widgets[nearest]);
    // A combo box would otherwise be named by the entry it shows.
    widgets[nearest]->setAccessibleName(pLabel->text().remove(QLatin1Char('&')));
  }
}

}  // namespace

void BuildDialogControls(QWidget* pPage, const DialogTemplate& tmpl, CWnd* pOwner) {
  pPage->setFont(DialogFont(tmpl));
  BuildState state{pPage, pOwner, DialogBaseUnits(pPage->font())};
  const QRect size = DialogUnitsToPixels(QRect(0, 0, tmpl.cx, tmpl.cy), state.base);
  if (HasWidthFollowers(tmpl)) state.pFollower = new WidthFollower(pPage, size.width());
  // The page owns its controls; their creation order is the tab order.
  std::vector<QWidget*> widgets;
  for (const DialogControl& c : tmpl.controls) {
    QWidget* w = MakeControl(c, state);
    widgets.push_back(w);
    w->setFont(pPage->font());
    SetDlgCtrlID(w, c.nID);
    w->setProperty("quillonGroupStart", (c.style & CTL_GROUP) != 0);
    w->setFocusPolicy(FocusPolicyOf(c));
    w->setEnabled(!(c.style & CTL_DISABLED));
    PlaceControl(w, c, state);
    w->show();
  }
  NameFieldsByTheirLabels(tmpl, widgets);
  pPage->resize(size.size());
}
