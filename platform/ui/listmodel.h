// The entries of a list or combo box: text and item data, kept in text order when
// the control sorts. Inserting at the sorted place shifts the entries after it, so a
// large list is filled in one step (Fill) rather than entry by entry.
//
// The texts of all entries lie one after another in one buffer and each entry
// names its piece: a list of 100,000 names is two allocations, sorting moves
// small records rather than texts, and emptying the list frees two blocks.
#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringView>
#include <vector>

#include "platform/ui/collation.h"
#include "platform/ui/uitypes.h"

struct KeptKeys;

// Entries side by side: their texts in one buffer, each entry a piece of it.
class ListModelTexts {
 public:
  struct Entry {
    qsizetype offset;  // of its text in the buffer
    qsizetype length;
    DWORD_PTR data;
  };

  void Reserve(qsizetype nEntries, qsizetype nTextUnits);
  void Append(QStringView text, DWORD_PTR data);
  // The UTF-8 text converted as QString::fromUtf8 would.
  void AppendUtf8(const char* pch, qsizetype nBytes, DWORD_PTR data);
  // Takes every entry of other after its own.
  void Take(ListModelTexts&& other);
  void Insert(qsizetype nIndex, QStringView text);  // with no data
  void Clear();
  // Puts the entries in the order of their texts in the user's collation;
  // entries of equal text keep their order. An entry of pBefore's with the
  // same data and text lends its full key; pKeep takes the full keys made.
  void Sort(const KeptKeys* pBefore = nullptr, KeptKeys* pKeep = nullptr);

  qsizetype Count() const { return static_cast<qsizetype>(m_entries.size()); }
  qsizetype Units() const { return m_texts.size(); }  // of all texts together
  QStringView Text(qsizetype nIndex) const {
    return QStringView(m_texts).mid(m_entries[nIndex].offset, m_entries[nIndex].length);
  }
  DWORD_PTR Data(qsizetype nIndex) const { return m_entries[nIndex].data; }
  void SetData(qsizetype nIndex, DWORD_PTR data) { m_entries[nIndex].data = data; }
  const QString& Buffer() const { return m_texts; }  // every text, where the entries say

 private:
  QString m_texts;
  std::vector<Entry> m_entries;
};

// The full collation keys of a sorted list's entries, kept for its next fill:
// a name read again is not keyed by ICU again (the table's short keys are
// cheaper to make than to find, and are not kept). A refill reads the names
// in the order the fill before did (by their ids), so the kept entries are
// met in step with the new ones, the data of each telling where they part.
struct KeptKeys {
  Collation::Keys keys;                        // per entry, in the order it was given
  std::vector<ListModelTexts::Entry> entries;  // those entries, in that order
  QString texts;                               // where their texts lie, once the list is emptied
};

class ListModel : public QAbstractListModel {
 public:
  // The role the completer matches typing by: the first level of an entry's
  // collation key, so that the list completes as it sorts.
  static constexpr int kCompletionRole = Qt::UserRole + 1;

  ListModel(bool bSorted, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  bool IsSorted() const { return m_bSorted; }
  int Count() const { return static_cast<int>(m_entries.Count()); }
  bool IsValid(int nIndex) const { return nIndex >= 0 && nIndex < Count(); }
  QString Text(int nIndex) const { return m_entries.Text(nIndex).toString(); }
  DWORD_PTR Data(int nIndex) const { return m_entries.Data(nIndex); }

  int Add(const QString& text);  // the new entry's index
  // Adds all the entries; in a sorted list each lands where Add would have put it.
  void Fill(ListModelTexts entries);
  void SetData(int nIndex, DWORD_PTR data);
  void Clear();

  // The first entry after nStartAfter (-1: from the top), wrapping round, whose text begins
  // with text as the user's collation compares them, ignoring case and accents (or,
  // exact, equals it ignoring case); LIST_ERR when none.
  int Find(int nStartAfter, const QString& text, bool bExact) const;
  // The first entry that holds data; LIST_ERR when none.
  int FindData(DWORD_PTR data) const;

 private:
  ListModelTexts m_entries;
  KeptKeys m_kept;
  bool m_bSorted;
};
