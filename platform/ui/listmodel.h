// The entries of a list or combo box: text and item data, kept in text order when
// the control sorts. Inserting at the sorted place shifts the entries after it, so a
// large list is filled in one step (Fill) rather than entry by entry.
#pragma once

#include <QAbstractListModel>
#include <QString>
#include <vector>

#include "platform/ui/uitypes.h"

struct ListModelEntry {
  QString text;
  DWORD_PTR data = 0;
};

class ListModel : public QAbstractListModel {
 public:
  ListModel(bool bSorted, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  bool IsSorted() const { return m_bSorted; }
  int Count() const { return static_cast<int>(m_entries.size()); }
  bool IsValid(int nIndex) const { return nIndex >= 0 && nIndex < Count(); }
  const ListModelEntry& At(int nIndex) const { return m_entries[nIndex]; }

  int Add(const QString& text);  // the new entry's index
  // Adds all the entries; in a sorted list each lands where Add would have put it.
  void Fill(std::vector<ListModelEntry> entries);
  void SetData(int nIndex, DWORD_PTR data);
  void Clear();

  // The first entry after nStartAfter (-1: from the top), wrapping round, whose text begins
  // with (or, exact, equals) text, ignoring case; LIST_ERR when none.
  int Find(int nStartAfter, const QString& text, bool bExact) const;

 private:
  std::vector<ListModelEntry> m_entries;
  bool m_bSorted;
};
