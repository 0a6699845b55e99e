#include "platform/ui/listmodel.h"

#include <algorithm>
#include <iterator>

namespace {

bool TextBefore(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// The order TextBefore gives, with each text's case-folded form made once per
// entry rather than twice per comparison: a list of 100,000 names sorts in a
// fraction of the time.
void SortEntries(std::vector<ListModelEntry>& entries) {
  std::vector<std::pair<QString, size_t>> keys;
  keys.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) keys.emplace_back(entries[i].text.toCaseFolded(), i);
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ListModelEntry> sorted;
  sorted.reserve(entries.size());
  for (const auto& key : keys) sorted.push_back(std::move(entries[key.second]));
  entries.swap(sorted);
}

}  // namespace

ListModel::ListModel(bool bSorted, QObject* parent)
    : QAbstractListModel(parent), m_bSorted(bSorted) {}

int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !IsValid(index.row())) return QVariant();
  if (role == Qt::DisplayRole || role == Qt::EditRole) return m_entries[index.row()].text;
  return QVariant();
}

int ListModel::Add(const QString& text) {
  auto where = m_entries.end();
  if (m_bSorted) {
    // After the equal texts already there: entries of the same text keep their order.
    where = std::upper_bound(
        m_entries.begin(), m_entries.end(), text,
        [](const QString& t, const ListModelEntry& e) { return TextBefore(t, e.text); });
  }
  const int row = static_cast<int>(std::distance(m_entries.begin(), where));
  beginInsertRows(QModelIndex(), row, row);
  m_entries.insert(where, ListModelEntry{text, 0});
  endInsertRows();
  return row;
}

void ListModel::Fill(std::vector<ListModelEntry> entries) {
  beginResetModel();
  m_entries.reserve(m_entries.size() + entries.size());
  std::move(entries.begin(), entries.end(), std::back_inserter(m_entries));
  if (m_bSorted) SortEntries(m_entries);
  endResetModel();
}

void ListModel::SetData(int nIndex, DWORD_PTR data) { m_entries[nIndex].data = data; }

void ListModel::Clear() {
  beginResetModel();
  m_entries.clear();
  endResetModel();
}

int ListModel::Find(int nStartAfter, const QString& text, bool bExact) const {
  const int n = Count();
  if (n == 0) return LIST_ERR;
  const int first = IsValid(nStartAfter) ? nStartAfter + 1 : 0;
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    const QString& entry = m_entries[i].text;
    const bool match = bExact ? QString::compare(entry, text, Qt::CaseInsensitive) == 0
                              : entry.startsWith(text, Qt::CaseInsensitive);
    if (match) return i;
  }
  return LIST_ERR;
}
