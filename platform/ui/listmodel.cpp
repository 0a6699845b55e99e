#include "platform/ui/listmodel.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/ui/collation.h"

namespace {

bool TextBefore(QStringView a, QStringView b) { return Collation::User().Compare(a, b) < 0; }

bool IsAscii(const char* pch, qsizetype nBytes) {
  unsigned char any = 0;
  for (qsizetype i = 0; i < nBytes; ++i) any |= static_cast<unsigned char>(pch[i]);
  return any < 0x80;
}

// An entry in the sort: the first eight bytes of its collation key after those
// all keys share, so that most comparisons are one of two numbers; the key
// itself for ties.
struct SortItem {
  quint64 head;
  const char* key;
  quint32 length : 31;
  quint32 bShort : 1;  // the key is the collation's short one (printable ASCII)
  quint32 position;    // the entry's place before the sort
};

class SortKeys {
 public:
  SortKeys(const ListModelTexts& texts, const std::vector<QByteArrayView>* pKnownFull)
      : m_texts(texts) {
    const qsizetype n = texts.Count();
    std::vector<QStringView> views;
    views.reserve(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) views.push_back(texts.Text(i));
    m_keys = Collation::User().KeysOf(views, pKnownFull);
    m_items.reserve(static_cast<size_t>(n));
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
      const Collation::Key& key = m_keys.keys[i];
      m_items.push_back({0, m_keys.Bytes(i), key.length, key.bShort, static_cast<quint32>(i)});
    }
    m_shared = SharedLength();
    for (SortItem& item : m_items) item.head = Head(item);
  }

  std::vector<SortItem>& Items() { return m_items; }
  // The full keys, by the entries as they were given, for the list's next
  // fill; none where every key is short.
  void Keep(std::vector<ListModelTexts::Entry>&& given, KeptKeys& kept) {
    kept = KeptKeys();
    const bool bAnyFull = std::any_of(m_items.begin(), m_items.end(),
                                      [](const SortItem& item) { return !item.bShort; });
    if (!bAnyFull) return;
    kept.entries = std::move(given);
    kept.keys = std::move(m_keys);
  }

  bool operator()(const SortItem& a, const SortItem& b) const {
    if (a.bShort != b.bShort) return FullKeyOf(a) < FullKeyOf(b);
    if (a.head != b.head) return a.head < b.head;
    const size_t from = m_shared + 8;
    if (a.length <= from || b.length <= from) return a.length < b.length;
    const int c = std::memcmp(a.key + from, b.key + from, std::min(a.length, b.length) - from);
    return c != 0 ? c < 0 : a.length < b.length;
  }

 private:
  // The full key of an entry, made the first time a name in ASCII meets one
  // beyond it: in a list mostly of one kind, for few entries.
  QByteArray FullKeyOf(const SortItem& item) const {
    if (!item.bShort) return QByteArray::fromRawData(item.key, static_cast<qsizetype>(item.length));
    QByteArray& key = m_fullKeys[item.position];
    if (key.isEmpty()) key = Collation::User().FullKey(m_texts.Text(item.position));
    return key;
  }

  size_t SharedLength() const {
    if (m_items.empty()) return 0;
    const char* first = m_items.front().key;
    size_t shared = m_items.front().length;
    for (const SortItem& item : m_items) {
      size_t i = 0;
      while (i < shared && i < item.length && item.key[i] == first[i]) ++i;
      shared = i;
    }
    return shared;
  }

  quint64 Head(const SortItem& item) const {
    quint64 head = 0;
    for (size_t i = m_shared; i < m_shared + 8; ++i)
      head = (head << 8) | (i < item.length ? static_cast<unsigned char>(item.key[i]) : 0);
    return head;
  }

  const ListModelTexts& m_texts;
  Collation::Keys m_keys;
  std::vector<SortItem> m_items;
  size_t m_shared = 0;                                         // bytes at the start of every key
  mutable std::unordered_map<quint32, QByteArray> m_fullKeys;  // by position
};

}  // namespace

void ListModelTexts::Reserve(qsizetype nEntries, qsizetype nTextUnits) {
  m_entries.reserve(static_cast<size_t>(nEntries));
  m_texts.reserve(nTextUnits);
}

void ListModelTexts::Append(QStringView text, DWORD_PTR data) {
  m_entries.push_back({m_texts.size(), text.size(), data});
  m_texts.append(text);
}

void ListModelTexts::AppendUtf8(const char* pch, qsizetype nBytes, DWORD_PTR data) {
  if (!IsAscii(pch, nBytes)) {
    Append(QString::fromUtf8(pch, nBytes), data);
    return;
  }
  const qsizetype offset = m_texts.size();
  m_texts.resize(offset + nBytes);
  QChar* out = m_texts.data() + offset;
  for (qsizetype i = 0; i < nBytes; ++i)
    out[i] = QChar(char16_t(static_cast<unsigned char>(pch[i])));
  m_entries.push_back({offset, nBytes, data});
}

void ListModelTexts::Take(ListModelTexts&& other) {
  if (m_entries.empty()) {
    m_texts = std::move(other.m_texts);
    m_entries = std::move(other.m_entries);
    other.Clear();
    return;
  }
  const qsizetype shift = m_texts.size();
  m_texts.append(other.m_texts);
  m_entries.reserve(m_entries.size() + other.m_entries.size());
  for (Entry e : other.m_entries) m_entries.push_back({e.offset + shift, e.length, e.data});
  other.Clear();
}

void ListModelTexts::Insert(qsizetype nIndex, QStringView text) {
  m_entries.insert(m_entries.begin() + nIndex, Entry{m_texts.size(), text.size(), 0});
  m_texts.append(text);
}

void ListModelTexts::Clear() {
  m_texts = QString();
  m_entries = std::vector<Entry>();
}

namespace {

// Per entry of texts, the full key kept for an entry of before with the same
// data and text (the key is the text's: a text alike is all that matters);
// empty where there is none. Both are walked in the order of their data.
std::vector<QByteArrayView> KnownFullKeys(const ListModelTexts& texts, const KeptKeys& before) {
  std::vector<QByteArrayView> known;
  const std::vector<ListModelTexts::Entry>& kept = before.entries;
  if (kept.empty() || before.texts.isEmpty()) return known;
  known.resize(static_cast<size_t>(texts.Count()));
  size_t j = 0;
  for (qsizetype i = 0; i < texts.Count() && j < kept.size();) {
    const DWORD_PTR data = texts.Data(i);
    if (data < kept[j].data) {
      ++i;
    } else if (kept[j].data < data) {
      ++j;
    } else {
      const Collation::Key& key = before.keys.keys[j];
      const QStringView text = QStringView(before.texts).mid(kept[j].offset, kept[j].length);
      if (!key.bShort && text == texts.Text(i))
        known[static_cast<size_t>(i)] =
            QByteArrayView(before.keys.Bytes(j), static_cast<qsizetype>(key.length));
      ++i;
      ++j;
    }
  }
  return known;
}

}  // namespace

// Entries that come in order already are only checked.
void ListModelTexts::Sort(const KeptKeys* pBefore, KeptKeys* pKeep) {
  if (m_entries.size() < 2) {
    if (pKeep != nullptr) *pKeep = KeptKeys();
    return;
  }
  const std::vector<QByteArrayView> known =
      pBefore != nullptr ? KnownFullKeys(*this, *pBefore) : std::vector<QByteArrayView>();
  // The known keys are copied here: pKeep may be pBefore.
  SortKeys keys(*this, known.empty() ? nullptr : &known);
  std::vector<SortItem>& items = keys.Items();
  std::vector<Entry> given;
  if (std::is_sorted(items.begin(), items.end(), std::cref(keys))) {
    if (pKeep != nullptr) given = m_entries;
  } else {
    std::stable_sort(items.begin(), items.end(), std::cref(keys));
    given.reserve(m_entries.size());
    for (const SortItem& item : items) given.push_back(m_entries[item.position]);
    m_entries.swap(given);
  }
  if (pKeep != nullptr) keys.Keep(std::move(given), *pKeep);
}

ListModel::ListModel(bool bSorted, QObject* parent)
    : QAbstractListModel(parent), m_bSorted(bSorted) {}

int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !IsValid(index.row())) return QVariant();
  if (role == Qt::DisplayRole || role == Qt::EditRole) return Text(index.row());
  if (role == kCompletionRole) return Collation::User().PrimaryKeyText(m_entries.Text(index.row()));
  return QVariant();
}

int ListModel::Add(const QString& text) {
  int row = Count();
  if (m_bSorted) {
    // After the equal texts already there: entries of the same text keep their order.
    int first = 0;
    while (first < row) {
      const int middle = first + (row - first) / 2;
      if (TextBefore(text, m_entries.Text(middle)))
        row = middle;
      else
        first = middle + 1;
    }
  }
  beginInsertRows(QModelIndex(), row, row);
  m_kept = KeptKeys();  // the texts kept would no longer be the keys' alone
  m_entries.Insert(row, text);
  endInsertRows();
  return row;
}

// A list emptied and filled again (a refill) keys again only the names it did
// not hold.
void ListModel::Fill(ListModelTexts entries) {
  beginResetModel();
  const bool bRefill = m_entries.Count() == 0 && !m_kept.texts.isEmpty();
  m_entries.Take(std::move(entries));
  if (m_bSorted)
    m_entries.Sort(bRefill ? &m_kept : nullptr, &m_kept);
  else
    m_kept = KeptKeys();
  endResetModel();
}

void ListModel::SetData(int nIndex, DWORD_PTR data) { m_entries.SetData(nIndex, data); }

// The entries go; their full keys wait for the next fill with their texts.
void ListModel::Clear() {
  beginResetModel();
  if (!m_kept.entries.empty() && m_entries.Count() > 0) m_kept.texts = m_entries.Buffer();
  m_entries.Clear();
  endResetModel();
}

int ListModel::Find(int nStartAfter, const QString& text, bool bExact) const {
  const int n = Count();
  if (n == 0) return LIST_ERR;
  const int first = IsValid(nStartAfter) ? nStartAfter + 1 : 0;
  const QString prefixKey = bExact ? QString() : Collation::User().PrimaryKeyText(text);
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    const QStringView entry = m_entries.Text(i);
    const bool match = bExact ? entry.compare(text, Qt::CaseInsensitive) == 0
                              : Collation::User().PrimaryKeyText(entry).startsWith(prefixKey);
    if (match) return i;
  }
  return LIST_ERR;
}

int ListModel::FindData(DWORD_PTR data) const {
  for (int i = 0; i < Count(); ++i)
    if (m_entries.Data(i) == data) return i;
  return LIST_ERR;
}
