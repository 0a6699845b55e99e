// The user's collation: how the lists order names and how typing in them
// completes, in the language of LC_COLLATE (ICU's tailoring for it); the C and
// POSIX locales take the language-neutral Unicode order (CLDR root), not bytes.
#pragma once

#include <QByteArray>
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

  // Sort keys: bytes whose order (memcmp, then the shorter first) is Compare's.
  // Many texts are keyed on several threads at once, each into a buffer of its own.
  struct Key {
    unsigned buffer;  // which of the buffers holds it
    unsigned offset;
    unsigned length;
  };
  struct Keys {
    std::vector<QByteArray> buffers;
    std::vector<Key> keys;  // one per text, in order
    const char* Bytes(size_t i) const {
      return buffers[keys[i].buffer].constData() + keys[i].offset;
    }
  };
  Keys KeysOf(const std::vector<QStringView>& texts) const;

  // Whether text begins with prefix ignoring case and accents as the language
  // does (the first level of the collation): "Émile" begins with "emi" in
  // French; in Swedish "Östen" does not begin with "o".
  bool StartsWith(QStringView text, QStringView prefix) const;
  // The first level's key as a text of Latin-1 characters, one per byte: a
  // text begins with a prefix as its key begins with the prefix's key (where no
  // letter of the text joins the prefix's last in one), and the keys' order as
  // texts is the collation's order of the first level.
  QString PrimaryKeyText(QStringView text) const;

 private:
  void AppendKey(const UCollator* pCollator, QStringView text, QByteArray& out) const;

  UCollator* m_pCollator;
  UCollator* m_pPrimary;  // the same at the first level only
};
