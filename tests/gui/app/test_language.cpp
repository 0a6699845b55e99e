// The program in the user's language: the artist list in the order of the
// collation of LC_COLLATE, and the texts in the language of the messages.
// ctest runs the tests of a locale once per locale of their tables
// (tests/gui/app/CMakeLists.txt sets LC_ALL); under any other locale they skip.
// Every shipped translation gives each menu's items keys of their own.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTranslator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "albums/csvcollection.h"
#include "app/appres.h"
#include "app/resource.h"
#include "db/database.h"
#include "dbview/dbmessages.h"
#include "platform/ui/resources.h"
#include "platform/ui/translate.h"
#include "tests/gui/app/program.h"
#include "tests/gui/app/sources.h"

namespace apptest {
namespace {

// Artists beside the sample's whose places differ between the languages: Å and
// Ö are letters of their own after Z in Swedish, accented A and O in German,
// French and the language-neutral order.
const std::vector<std::string> kMoreArtists = {
    "INSERT INTO Artist (ArtistID, FirstName, LastName) VALUES (40, 'Östen', 'Berg')",
    "INSERT INTO Artist (ArtistID, FirstName, LastName) VALUES (41, 'Åsa', 'Nilsson')",
    "INSERT INTO Artist (ArtistID, FirstName, LastName) VALUES (42, 'Olle', 'Dahl')",
    "INSERT INTO Artist (ArtistID, FirstName, LastName) VALUES (43, 'Zara', 'Ott')",
    "INSERT INTO Artist (ArtistID, FirstName, LastName) VALUES (44, 'émile', 'Durand')"};

// The language-neutral order: an accent and a case after the plain letter at
// the same place, Han after Latin.
const std::vector<std::string> kNeutral = {
    "Ada Quintero",   "Åsa Nilsson",          "émile Durand",
    "Émile Durand",   "Felix Arendt",         "Hazel Nkemelu",
    "Ines Moreau",    "Ivana Stojanović",     "Julius Bramwell",
    "Lena Harrow",    "Marcus Dell",          "Miriam Oakes",
    "Olle Dahl",      "Oskar Lindqvist",      "Östen Berg",
    "Priya Sandoval", "Rosa Calloway",        "Sigríður Ólafsdóttir",
    "Teodor Vasko",   "The Halyard Brothers", "Zara Ott",
    "美空 小林"};
// Swedish: Å and Ö after Z.
const std::vector<std::string> kSwedish = {"Ada Quintero",     "émile Durand",
                                           "Émile Durand",     "Felix Arendt",
                                           "Hazel Nkemelu",    "Ines Moreau",
                                           "Ivana Stojanović", "Julius Bramwell",
                                           "Lena Harrow",      "Marcus Dell",
                                           "Miriam Oakes",     "Olle Dahl",
                                           "Oskar Lindqvist",  "Priya Sandoval",
                                           "Rosa Calloway",    "Sigríður Ólafsdóttir",
                                           "Teodor Vasko",     "The Halyard Brothers",
                                           "Zara Ott",         "Åsa Nilsson",
                                           "Östen Berg",       "美空 小林"};

// The list's order under each locale of the table (the collation ICU uses).
const std::map<std::string, std::vector<std::string>>& Orders() {
  static const std::map<std::string, std::vector<std::string>> orders = {
      {"C", kNeutral},      // root
      {"fr_FR", kNeutral},  // fr: as root
      {"de_DE", kNeutral},  // de: as root
      {"sv_SE", kSwedish},  // sv
  };
  return orders;
}

TEST(InTheUsersLanguage, TheArtistListIsInTheOrderOfTheCollation) {
  const std::string locale = QLocale::system().collation().name().toStdString();
  const auto found = Orders().find(locale);
  if (found == Orders().end()) GTEST_SKIP() << "no order listed for the locale " << locale;
  const Source& source = Sqlite();
  LoadSample(source);
  Execute(source, kMoreArtists);
  Program program(Answers(source.dsn));
  EXPECT_EQ(found->second, program.ArtistEntries()) << locale;
  EXPECT_EQ(0, program.Exit());
}

// What the program says in each language: its first menu, a message of the
// engine, and a text the translation leaves in English.
struct Spoken {
  std::string fileMenu;
  std::string cancelled;  // the engine's message for a stopped call
  std::string idle;       // the status bar when idle
  std::string badCsv;     // the import's reason for a file it cannot read (free of Qt)
};

const std::map<std::string, Spoken>& Languages() {
  static const std::map<std::string, Spoken> languages = {
      {"de",
       {"&Datei", "Der Vorgang wurde abgebrochen, bevor die Datenquelle ihn beendet hatte.",
        "Bereit",
        "Die Datei lässt sich nicht als CSV lesen: Zeile 2: ein Feld in Anführungszeichen ist "
        "nicht geschlossen."}},
      {"fr",
       {"&Fichier", "L'opération a été annulée avant que la source de données ne l'ait terminée.",
        "Prêt",
        "Le fichier ne peut pas être lu comme CSV : ligne 2 : un champ entre guillemets n'est pas "
        "fermé."}},
  };
  return languages;
}

TEST(InTheUsersLanguage, MenusAndMessagesAreTranslatedAndTheRestIsEnglish) {
  const std::string language = QLocale::languageToCode(QLocale::system().language()).toStdString();
  const auto found = Languages().find(language);
  if (found == Languages().end()) GTEST_SKIP() << "no texts listed for the language " << language;
  const Source& source = Sqlite();
  LoadSample(source);
  Program program(Answers(source.dsn));
  const QList<QAction*> menus = program.MainWindow()->findChild<QMenuBar*>()->actions();
  ASSERT_FALSE(menus.isEmpty());
  EXPECT_EQ(found->second.fileMenu, menus.first()->text().toStdString());
  EXPECT_EQ(found->second.idle, program.PaneText(ID_SEPARATOR));
  // The engine's message translated; a driver's words as the driver said them.
  CDBException cancelled(DBERR_CANCELLED);
  cancelled.m_strMessage = "The operation was cancelled before the data source finished it.";
  EXPECT_EQ(found->second.cancelled, UserMessageOf(cancelled).GetString());
  CDBException driver(SQL_ERROR);
  driver.m_strMessage = "The operation was cancelled before the data source finished it.";
  EXPECT_EQ(driver.m_strMessage, UserMessageOf(driver));
  std::string strError;
  PlanFromCsv("AlbumID\n\"NQ001\n", strError);
  EXPECT_EQ(found->second.badCsv, strError);
  // A text no translation holds shows in English.
  EXPECT_EQ("A text no translation holds.",
            Translated("A text no translation holds.").toStdString());
  EXPECT_EQ(0, program.Exit());
}

// The key of a menu text: the letter after its single "&", folded; none: 0.
char32_t KeyOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return QChar::toCaseFolded(text.mid(i + 1).toUcs4().front());
  }
  return 0;
}

// No two items of a menu, and no two menus of the bar, on one key, in English
// and in every shipped translation; every item and menu has its key.
TEST(EveryTranslation, GivesEachMenuItemAKeyOfItsOwn) {
  RegisterAppResources();
  ASSERT_NE(nullptr, FindMenuResource(IDR_MAINFRAME));
  for (const char* language : {"", "de", "fr"}) {
    QTranslator translator;
    if (*language != '\0') {
      ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/quillon_%1.qm").arg(language)))
          << language;
      QCoreApplication::installTranslator(&translator);
    }
    std::set<char32_t> barKeys;
    for (const MenuPopupDef& popup : *FindMenuResource(IDR_MAINFRAME)) {
      const QString title = Translated(popup.title);
      const char32_t titleKey = KeyOf(title);
      EXPECT_NE(0u, titleKey) << language << ": " << title.toStdString();
      EXPECT_TRUE(barKeys.insert(titleKey).second) << language << ": " << title.toStdString();
      std::set<char32_t> keys;
      for (const MenuItemDef& item : popup.items) {
        if (item.text == nullptr || *item.text == '\0') continue;
        const QString text = Translated(item.text);
        const char32_t key = KeyOf(text.left(text.indexOf('\t')));
        if (key == 0) continue;  // an item without a key takes none from another
        EXPECT_TRUE(keys.insert(key).second)
            << language << ": " << title.toStdString() << " / " << text.toStdString();
      }
    }
    QCoreApplication::removeTranslator(&translator);
  }
}

// The same in each dialog whose labels and buttons carry keys: the
// data-source chooser, the login, Find and the artist's names.
TEST(EveryTranslation, GivesEachDialogsLabelsKeysOfTheirOwn) {
  const std::vector<std::vector<const char*>> dialogs = {
      {"&Data sources:", "Open Collection &File...", "&New Collection..."},
      {"&User name:", "&Password:"},
      {"Album &title or artist's name contains:", "&Find", "&Show"},
      {"&First name:", "&Last name:"},
  };
  for (const char* language : {"", "de", "fr"}) {
    QTranslator translator;
    if (*language != '\0') {
      ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/quillon_%1.qm").arg(language)))
          << language;
      QCoreApplication::installTranslator(&translator);
    }
    for (const std::vector<const char*>& dialog : dialogs) {
      std::set<char32_t> keys;
      for (const char* text : dialog) {
        const QString shown = Translated(text);
        const char32_t key = KeyOf(shown);
        EXPECT_NE(0u, key) << language << ": " << shown.toStdString();
        EXPECT_TRUE(keys.insert(key).second) << language << ": " << shown.toStdString();
      }
    }
    QCoreApplication::removeTranslator(&translator);
  }
}

}  // namespace
}  // namespace apptest
