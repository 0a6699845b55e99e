// The data-source chooser and the login dialog, and the connect-string pairs they edit.
#include <sql.h>
#include <sqlext.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/collections.h"
#include "platform/ui/qtconv.h"
#include "platform/ui/qthost.h"
#include "platform/ui/translate.h"
#include "platform/ui/winapp.h"

namespace {

// An environment of its own, only for listing: the engine's is not made before a connect.
class ListingEnvironment {
 public:
  // A failed allocation leaves the null handle, which ListDataSources tests and the destructor
  // skips.
  ListingEnvironment() {
    if (!SQL_SUCCEEDED(::SQLAllocEnv(&m_henv))) m_henv = SQL_NULL_HENV;
  }
  ~ListingEnvironment() {
    if (m_henv != SQL_NULL_HENV) ::SQLFreeEnv(m_henv);
  }
  // A copy would free the same handle a second time.
  ListingEnvironment(const ListingEnvironment&) = delete;
  ListingEnvironment& operator=(const ListingEnvironment&) = delete;
  SQLHENV Handle() const { return m_henv; }

 private:
  SQLHENV m_henv = SQL_NULL_HENV;
};

// Appends the sources of one scope to out. SQL_FETCH_NEXT goes on in the scope that the first call
// chose, so after SQL_FETCH_FIRST_USER only user sources come. The end of the list and an error
// both stop the loop, and what was read until then stays. A description too long for its buffer is
// cut but still listed, as success with info counts as success.
void ListFrom(SQLHENV henv, SQLUSMALLINT nFirst, BOOL bSystem, std::vector<DataSourceInfo>& out) {
  SQLCHAR szName[SQL_MAX_DSN_LENGTH + 1];
  SQLCHAR szDescription[256];
  SQLSMALLINT cbName = 0;
  SQLSMALLINT cbDescription = 0;
  SQLUSMALLINT nDirection = nFirst;
  while (SQL_SUCCEEDED(::SQLDataSources(henv, nDirection, szName, sizeof szName, &cbName,
                                        szDescription, sizeof szDescription, &cbDescription))) {
    out.push_back({reinterpret_cast<const char*>(szName),
                   reinterpret_cast<const char*>(szDescription), bSystem});
    // Without this the same first source would be fetched for ever.
    nDirection = SQL_FETCH_NEXT;
  }
}

// The list asks for the width of its columns at their contents' width, so
// that the dialog opens with every name and driver readable.
void FitColumnsToContents(QTreeWidget* list) {
  // Needs the rows and header labels in place, as it measures them. The last section must not
  // stretch, or its size would take in spare room instead of its contents. resizeSections sets the
  // widths at once so that they can be summed below; the resize mode then keeps them fitted.
  QHeaderView* header = list->header();
  header->setStretchLastSection(false);
  header->resizeSections(QHeaderView::ResizeToContents);
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The frame counts on both sides, and the scroll bar's width is reserved even while it is
  // hidden. With a frame of 1, a bar of 14 and columns of 200, 80 and 50, the minimum is 2 + 14 +
  // 330 = 346.
  int width = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < list->columnCount(); ++column) width += header->sectionSize(column);
  list->setMinimumWidth(width);
}

}  // namespace

// User sources come before system ones, and a name found in both scopes is not merged here.
// Without an environment the list is empty, and no error is reported.
std::vector<DataSourceInfo> ListDataSources() {
  std::vector<DataSourceInfo> sources;
  ListingEnvironment env;
  if (env.Handle() == SQL_NULL_HENV) return sources;
  ListFrom(env.Handle(), SQL_FETCH_FIRST_USER, FALSE, sources);
  ListFrom(env.Handle(), SQL_FETCH_FIRST_SYSTEM, TRUE, sources);
  return sources;
}

namespace {

constexpr int kConnectRole = Qt::UserRole;  // a row's connect-string part

// Giving the list as parent appends the row and hands it to the list to delete. The connect string
// travels unseen as data of column 0, where ChooseDataSource reads it back, so the shown texts can
// change freely.
void AddChooserRow(QTreeWidget* list, const QString& name, const QString& driver,
                   const QString& type, const CString& strConnect) {
  auto* item = new QTreeWidgetItem(list);
  item->setText(0, name);
  item->setText(1, driver);
  item->setText(2, type);
  item->setData(0, kConnectRole, ToQString(strConnect));
}

// The name is quoted so that one holding a semicolon stays a single value: "a;b" gives
// "DSN={a;b}".
CString DataSourceConnect(const CString& strName) { return "DSN=" + QuoteConnectValue(strName); }

void AddDataSourceRow(QTreeWidget* list, const DataSourceInfo& source) {
  AddChooserRow(list, ToQString(source.name), ToQString(source.description),
                source.bSystem ? Translated(QT_TRANSLATE_NOOP("Quillon", "System"))
                               : Translated(QT_TRANSLATE_NOOP("Quillon", "User")),
                DataSourceConnect(source.name));
}

// A remembered file by its name and its folder (the home folder as "~"), so that
// two files of one name in two folders can be told apart.
QString FileRowName(const QFileInfo& file) {
  // The separator is part of the test so that only whole folder names match: with the home folder
  // /home/u, /home/u/music becomes ~/music, but /home/user2 stays as it is.
  QString folder = QDir::toNativeSeparators(file.absolutePath());
  const QString home = QDir::toNativeSeparators(QDir::homePath());
  if (folder == home || folder.startsWith(home + QDir::separator()))
    folder = '~' + folder.mid(home.size());
  // Both texts go into one arg call, so a "%2" inside a file name is not taken for the place of
  // the folder.
  return QStringLiteral("%1 (%2)").arg(file.fileName(), folder);
}

// The collections opened last come first: data sources still listed, files still
// there. The other data sources follow as the driver manager lists them.
void FillChooser(QTreeWidget* list) {
  // A working copy: remembered sources are taken out of it as they get their rows, and what is
  // left fills the end of the list.
  std::vector<DataSourceInfo> sources = ListDataSources();
  for (const RememberedCollection& remembered : RememberedCollections()) {
    if (remembered.bFile) {
      CString strConnect;
      const QFileInfo file(ToQString(remembered.name));
      // A file that is gone or whose path the driver cannot take gets no row, but it stays in the
      // settings and shows again once it is back.
      if (!file.isFile() || !MakeCollectionFileConnect(remembered.name, strConnect)) continue;
      AddChooserRow(list, FileRowName(file), QString::fromUtf8(kCollectionFileDriver),
                    Translated(QT_TRANSLATE_NOOP("Quillon", "File")), strConnect);
      // The row just added is the last one. Its tip gives the full path, which the row itself
      // shortens.
      list->topLevelItem(list->topLevelItemCount() - 1)->setToolTip(0, file.absoluteFilePath());
      continue;
    }
    // Names are compared exactly, and the first match is taken: where a user and a system source
    // share a name, the user's moves up and the system's stays among the rest.
    auto found = std::find_if(sources.begin(), sources.end(),
                              [&](const DataSourceInfo& s) { return s.name == remembered.name; });
    if (found == sources.end()) continue;
    AddDataSourceRow(list, *found);
    // Erased only after its row is made, since found refers into the vector. Without the erase the
    // source would be listed again below.
    sources.erase(found);
  }
  for (const DataSourceInfo& source : sources) AddDataSourceRow(list, source);
}

QString CollectionFilter() {
  return Translated(
      QT_TRANSLATE_NOOP("Quillon", "Collections (*.db *.sqlite *.sqlite3);;All files (*)"));
}

// Both file buttons come through here, so a refused path gets the same message from either and
// leaves the chooser open.
BOOL CollectionConnect(const QString& path, CString& strConnect) {
  if (MakeCollectionFileConnect(FromQString(path), strConnect)) return TRUE;
  AppMessageBox(
      FromQString(Translated(QT_TRANSLATE_NOOP("Quillon",
                                               "Quillon cannot open %1: the SQLite driver takes no "
                                               "file whose path holds a semicolon (;)."))
                      .arg(path)),
      MSG_OK);
  return FALSE;
}

// "Open Collection File...": an existing file; whether it holds a collection is
// found when it is opened.
BOOL OpenCollectionFile(QWidget* pParent, CString& strChoice) {
  // An empty path means that the user cancelled; FALSE then returns to the chooser without a
  // message.
  const QString path = QFileDialog::getOpenFileName(
      pParent, Translated(QT_TRANSLATE_NOOP("Quillon", "Open Collection File")), QString(),
      CollectionFilter());
  return !path.isEmpty() && CollectionConnect(path, strChoice);
}

// "New Collection...": a new file with the tables, empty or with the sample, named
// with ".db" when the name given has no extension. An existing file is never replaced.
BOOL NewCollection(QWidget* pParent, CString& strChoice) {
  // The file dialog must not ask about overwriting, since an existing file is refused below
  // whatever the answer.
  QString path = QFileDialog::getSaveFileName(
      pParent, Translated(QT_TRANSLATE_NOOP("Quillon", "New Collection")), QString(),
      CollectionFilter(), nullptr, QFileDialog::DontConfirmOverwrite);
  if (path.isEmpty()) return FALSE;
  // Done before the test for an existing file, so that the test sees the final name: "albums" is
  // checked as "albums.db". A name such as "my.music" already has a suffix and is kept.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".db");
  if (QFileInfo::exists(path)) {
    AppMessageBox(
        FromQString(Translated(QT_TRANSLATE_NOOP("Quillon",
                                                 "%1 already exists. A new collection needs a "
                                                 "file name of its own."))
                        .arg(path)),
        MSG_OK);
    return FALSE;
  }
  // The connect string is made before the file, so no file is created at a path the driver could
  // not open. It reaches strChoice only after the maker succeeds, as a filled strChoice means a
  // choice to ChooseDataSource.
  CString strConnect;
  if (!CollectionConnect(path, strConnect)) return FALSE;
  const int nAnswer =
      AppMessageBox(FromQString(Translated(QT_TRANSLATE_NOOP(
                        "Quillon", "Put the sample albums into the new collection?"))),
                    MSG_YESNOCANCEL | MSG_ICONQUESTION);
  if (nAnswer == ID_CANCEL) return FALSE;
  CString strError;
  // Called without a test for an empty maker, which would throw: ChooseDataSource adds this button
  // only when a maker is set.
  if (!GetCollectionMaker()(FromQString(path), nAnswer == ID_YES, strError)) {
    AppMessageBox(strError, MSG_OK);
    return FALSE;
  }
  strChoice = strConnect;
  return TRUE;
}

QPushButton* AddFileButton(QDialog& dialog, QDialogButtonBox* buttons, const QString& text,
                           const QString& objectName, BOOL (*choose)(QWidget*, CString&),
                           CString& strChoice) {
  // The action role does not close the dialog by itself, so a cancelled or failed choice leaves
  // the chooser open. Only when choose returns TRUE does done end exec as accepted.
  QPushButton* button = buttons->addButton(text, QDialogButtonBox::ActionRole);
  button->setObjectName(objectName);
  // Push buttons in a dialog are auto-default, so Enter on a focused one would press it; this
  // leaves Enter to the OK button.
  button->setAutoDefault(false);
  // strChoice is captured by reference and written when the button is clicked, so the caller's
  // variable must live as long as the dialog runs.
  QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, choose, &strChoice] {
    if (choose(&dialog, strChoice)) dialog.done(QDialog::Accepted);
  });
  return button;
}

}  // namespace

// Runs the chooser and gives back a connect string without "ODBC;", either from a file button or
// from the current row. When it returns FALSE, strChoice is left as it was.
BOOL ChooseDataSource(QWidget* pParent, CString& strChoice) {
  QDialog dialog(pParent);
  dialog.setWindowTitle(Translated(QT_TRANSLATE_NOOP("Quillon", "Select Data Source")));
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(Translated(QT_TRANSLATE_NOOP("Quillon", "&Data sources:")), &dialog);
  layout->addWidget(label);
  auto* list = new QTreeWidget(&dialog);
  list->setObjectName(QStringLiteral("dataSources"));
  list->setAccessibleName(Translated(QT_TRANSLATE_NOOP("Quillon", "Data sources")));
  label->setBuddy(list);
  list->setRootIsDecorated(false);
  list->setHeaderLabels({Translated(QT_TRANSLATE_NOOP("Quillon", "Name")),
                         Translated(QT_TRANSLATE_NOOP("Quillon", "Driver")),
                         Translated(QT_TRANSLATE_NOOP("Quillon", "Type"))});
  FillChooser(list);
  FitColumnsToContents(list);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addWidget(buttons);
  CString strFileChoice;  // set by the file buttons, which close the dialog themselves
  AddFileButton(dialog, buttons,
                Translated(QT_TRANSLATE_NOOP("Quillon", "Open Collection &File...")),
                QStringLiteral("openCollectionFile"), OpenCollectionFile, strFileChoice);
  if (GetCollectionMaker())
    AddFileButton(dialog, buttons, Translated(QT_TRANSLATE_NOOP("Quillon", "&New Collection...")),
                  QStringLiteral("newCollection"), NewCollection, strFileChoice);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  // Disabled first, then enabled by the signal when a row becomes current. The connection must
  // stand before setCurrentItem below, whose signal enables OK for the first row; with an empty
  // list OK stays disabled and only the file buttons lead on.
  ok->setEnabled(false);
  QObject::connect(list, &QTreeWidget::currentItemChanged, ok,
                   [ok](QTreeWidgetItem* current) { ok->setEnabled(current != nullptr); });
  QObject::connect(list, &QTreeWidget::itemActivated, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
  list->setFocus();

  if (dialog.exec() != QDialog::Accepted) return FALSE;
  // Looked at before the list, because the first row is current from the start, even when a file
  // button closed the dialog.
  if (!strFileChoice.IsEmpty()) {
    strChoice = strFileChoice;
    return TRUE;
  }
  if (list->currentItem() == nullptr) return FALSE;
  strChoice = FromQString(list->currentItem()->data(0, kConnectRole).toString());
  return TRUE;
}

// strUser fills its field beforehand; the password field starts empty whatever strPassword holds.
// Both are written only when the dialog is accepted, so a cancel keeps the caller's values. The
// sentence is shown, and the driver's own message is its tip.
BOOL AskLogin(QWidget* pParent, const CString& strSentence, const CString& driverMessage,
              CString& strUser, CString& strPassword) {
  QDialog dialog(pParent);
  dialog.setWindowTitle(Translated(QT_TRANSLATE_NOOP("Quillon", "Login")));
  auto* layout = new QVBoxLayout(&dialog);
  auto* message = new QLabel(ToQString(strSentence), &dialog);
  message->setToolTip(ToQString(driverMessage));
  message->setObjectName(QStringLiteral("message"));
  message->setWordWrap(true);
  layout->addWidget(message);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  auto* user = new QLineEdit(ToQString(strUser), &dialog);
  user->setObjectName(QStringLiteral("user"));
  auto* password = new QLineEdit(&dialog);
  password->setObjectName(QStringLiteral("password"));
  password->setEchoMode(QLineEdit::Password);
  form->addRow(Translated(QT_TRANSLATE_NOOP("Quillon", "&User name:")), user);
  form->addRow(Translated(QT_TRANSLATE_NOOP("Quillon", "&Password:")), password);
  // Named without the labels' colons: a screen reader says "Password, password text".
  user->setAccessibleName(Translated(QT_TRANSLATE_NOOP("Quillon", "User name")));
  password->setAccessibleName(Translated(QT_TRANSLATE_NOOP("Quillon", "Password")));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  (strUser.IsEmpty() ? user : password)->setFocus();

  if (dialog.exec() != QDialog::Accepted) return FALSE;
  strUser = FromQString(user->text());
  strPassword = FromQString(password->text());
  return TRUE;
}

namespace {

// value serves lookups, while raw lets RemoveConnectKey put the kept pairs back with their own
// spelling and braces. A piece without '=' has all its text as key and an empty value.
struct ConnectPair {
  CString key;    // trimmed
  CString value;  // without braces
  CString raw;    // the pair as written
};

// Reads a value in braces from text[i] == '{'; "}}" stands for '}'. i ends after it.
CString ReadBracedValue(const CString& text, int& i) {
  // "{a}}b}" gives "a}b": the doubled brace adds one and is stepped over, the single one ends the
  // value. Without a closing brace the value runs to the end of the text, and i ends at its
  // length.
  CString value;
  const int n = text.GetLength();
  for (++i; i < n; ++i) {
    if (text[i] != '}') {
      value += text[i];
    } else if (i + 1 < n && text[i + 1] == '}') {
      value += '}';
      ++i;
    } else {
      ++i;
      break;
    }
  }
  return value;
}

// Cuts the text at semicolons outside braces. "DSN=x;PWD={a;b}" gives DSN with "x", then PWD with
// "a;b" and the raw text "PWD={a;b}". Braces count only directly after the '=', and an unbraced
// value keeps its spaces, unlike the key.
std::vector<ConnectPair> SplitConnect(const CString& text) {
  std::vector<ConnectPair> pairs;
  const int n = text.GetLength();
  int i = 0;
  while (i < n) {
    const int start = i;
    while (i < n && text[i] != '=' && text[i] != ';') ++i;
    ConnectPair pair;
    pair.key = text.Mid(start, i - start);
    pair.key.TrimLeft();
    pair.key.TrimRight();
    if (i < n && text[i] == '=') {
      ++i;
      if (i < n && text[i] == '{') {
        // Anything between the closing brace and the next semicolon is left out of value but stays
        // in raw.
        pair.value = ReadBracedValue(text, i);
        while (i < n && text[i] != ';') ++i;
      } else {
        const int valueStart = i;
        while (i < n && text[i] != ';') ++i;
        pair.value = text.Mid(valueStart, i - valueStart);
      }
    }
    pair.raw = text.Mid(start, i - start);
    if (i < n) ++i;  // the ';'
    // Empty pieces, as from ";;", are dropped.
    if (!pair.raw.IsEmpty()) pairs.push_back(pair);
  }
  return pairs;
}

}  // namespace

// The reverse of ReadBracedValue: "a}b" becomes "{a}}b}", while an opening brace inside is not
// doubled. A value with no semicolon or brace comes back unchanged.
CString QuoteConnectValue(const CString& value) {
  if (value.Find(';') < 0 && value.Find('{') < 0 && value.Find('}') < 0) return value;
  CString quoted("{");
  for (int i = 0; i < value.GetLength(); ++i) {
    quoted += value[i];
    if (value[i] == '}') quoted += '}';
  }
  quoted += '}';
  return quoted;
}

// The key is matched without regard to case, and the first pair wins where a key is repeated. A
// missing key and an empty value both give an empty string, so callers cannot tell them apart.
CString GetConnectValue(const CString& strConnect, LPCTSTR lpszKey) {
  for (const ConnectPair& pair : SplitConnect(strConnect))
    if (pair.key.CompareNoCase(lpszKey) == 0) return pair.value;
  return CString();
}

// Drops every pair with the key, not just the first. The rest is joined anew with single
// semicolons, so empty pieces and a closing semicolon go too: "A=1;;PWD=x;B=2;" without PWD is
// "A=1;B=2".
void RemoveConnectKey(CString& strConnect, LPCTSTR lpszKey) {
  CString kept;
  for (const ConnectPair& pair : SplitConnect(strConnect)) {
    if (pair.key.CompareNoCase(lpszKey) == 0) continue;
    if (!kept.IsEmpty()) kept += ';';
    kept += pair.raw;
  }
  strConnect = kept;
}

// Does not look for an earlier pair of the same key, and GetConnectValue would go on returning
// that one: to replace a value, call RemoveConnectKey first. A semicolon is added only where one
// is needed, so "A=1" and "A=1;" give the same result.
void AppendConnectPair(CString& strConnect, LPCTSTR lpszKey, const CString& value) {
  if (!strConnect.IsEmpty() && strConnect[strConnect.GetLength() - 1] != ';') strConnect += ';';
  strConnect += lpszKey;
  strConnect += '=';
  strConnect += QuoteConnectValue(value);
}
