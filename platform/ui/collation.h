// The user's collation: how the lists order names and how typing in them
// completes, in the language of LC_COLLATE (ICU's tailoring for it); the C and
// POSIX locales take the language-neutral Unicode order (CLDR root), not bytes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <vector>

struct UCollator;

class Collation {
 public:
  // The collation of a locale by its POSIX or ICU name ("fr_FR.UTF-8", "sv", "C").
  explicit Collation(const QString& localeName);
  ~Collation();
  Collation(const Collation&) = delete;
  Collation& operator=(const Collation&) = delete;

  // The collation of LC_COLLATE (else LC_ALL, else LANG) as Qt reads it; made once.
  static const Collation& User();

  // ICU's name of the tailoring in use: "root" for the language-neutral order.
  QString Name() const;

  // <0, 0 or >0 as a sorts before, with or after b.
  int Compare(QStringView a, QStringView b) const;

  // Sort keys: bytes compared with memcmp, the shorter first where one begins
  // the other. Two keys of one kind order as Compare does; a key of each kind
  // is not comparable, and FullKey gives the full key of a short one.
  //  - full: ICU's key, for every text;
  //  - short: for a text of printable ASCII only, one byte of its first level
  //    a letter, then its third level (case): made by table, where the
  //    collation orders those characters letter by letter (no letter of it
  //    joins another or stands for two, as in every tested language).
  // Where many texts need a full key, every text gets one. Many full keys are
  // made on several threads at once, each into a buffer of its own. A text
  // whose full key was made before (pKnownFull, one per text, empty where
  // none) takes a copy of it: ICU's keys cost ten times the table's.
  struct Key {
    unsigned buffer;  // which of the buffers holds it
    unsigned offset;
    unsigned length;
    bool bShort;
  };
  struct Keys {
    std::vector<QByteArray> buffers;
    std::vector<Key> keys;  // one per text, in order
    const char* Bytes(size_t i) const {
      return buffers[keys[i].buffer].constData() + keys[i].offset;
    }
  };
  Keys KeysOf(const std::vector<QStringView>& texts,
              const std::vector<QByteArrayView>* pKnownFull = nullptr) const;
  QByteArray FullKey(QStringView text) const;

  // The first level's key as a text of Latin-1 characters, one per byte: a
  // text begins with a prefix as its key begins with the prefix's key (where no
  // letter of the text joins the prefix's last in one), and the keys' order as
  // texts is the collation's order of the first level.
  QString PrimaryKeyText(QStringView text) const;

 private:
  static constexpr char16_t kFirstAscii = 0x20, kLastAscii = 0x7E;
  void AppendKey(const UCollator* pCollator, QStringView text, QByteArray& out) const;
  static void TakeKnownKeys(const std::vector<QByteArrayView>& known, Keys& keys,
                            std::vector<size_t>& full);
  qsizetype WriteShortKey(QStringView text, char* out) const;
  void MakeAsciiTable();

  UCollator* m_pCollator;
  UCollator* m_pPrimary;  // the same at the first level only
  // Per printable ASCII character: its rank at the first level (from 2, so
  // that the byte 1 parts the levels) and among those of its rank at the
  // third (from 1); unused unless the collation goes letter by letter there.
  unsigned char m_aPrimary[128] = {};
  unsigned char m_aTertiary[128] = {};
  bool m_bShortKeys = false;
};
