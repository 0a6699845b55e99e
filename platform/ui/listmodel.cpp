#include "platform/ui/listmodel.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace {

bool TextBefore(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

bool IsAscii(const char* pch, qsizetype nBytes) {
  unsigned char any = 0;
  for (qsizetype i = 0; i < nBytes; ++i) any |= static_cast<unsigned char>(pch[i]);
  return any < 0x80;
}

bool IsAscii(const QChar* p, qsizetype n) {
  char16_t any = 0;
  for (qsizetype i = 0; i < n; ++i) any |= p[i].unicode();
  return any < 0x80;
}

// Sort keys: each text case-folded as QString::toCaseFolded folds it, one
// character for one, and each UTF-16 unit of that written as UTF-8 writes a
// character of its value. The bytes of two keys compare as the units of the
// folded texts do, which is how QString::compare without case orders the texts,
// and a name in ASCII takes one byte a letter.
char FoldedAscii(char16_t c) { return static_cast<char>(c >= u'A' && c <= u'Z' ? c + 0x20 : c); }

char* PutUnit(char* out, char16_t u) {
  if (u < 0x80) {
    *out++ = static_cast<char>(u);
  } else if (u < 0x800) {
    *out++ = static_cast<char>(0xC0 | (u >> 6));
    *out++ = static_cast<char>(0x80 | (u & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | (u >> 12));
    *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (u & 0x3F));
  }
  return out;
}

// Writes the key of text at out, which has room for three bytes a unit; returns its end.
char* PutKey(char* out, QStringView text) {
  const qsizetype n = text.size();
  const QChar* p = text.data();
  if (IsAscii(p, n)) {  // most names: one byte a letter, in one tight loop
    for (qsizetype i = 0; i < n; ++i) out[i] = FoldedAscii(p[i].unicode());
    return out + n;
  }
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i].unicode();
    if (c < 0x80) {
      *out++ = FoldedAscii(c);
    } else if (QChar::isHighSurrogate(c) && i + 1 < n && p[i + 1].isLowSurrogate()) {
      const char32_t ucs4 = QChar::surrogateToUcs4(c, p[i + 1].unicode());
      char32_t folded = QChar::toCaseFolded(ucs4);
      if (!QChar::requiresSurrogates(folded)) folded = ucs4;
      out = PutUnit(PutUnit(out, QChar::highSurrogate(folded)), QChar::lowSurrogate(folded));
      ++i;
    } else {
      const char32_t folded = QChar::toCaseFolded(char32_t{c});
      out = PutUnit(out, QChar::requiresSurrogates(folded) ? c : static_cast<char16_t>(folded));
    }
  }
  return out;
}

// An entry in the sort: the first eight bytes of its key after those all keys
// share, so that most comparisons are one of two numbers; the key itself for ties.
struct SortItem {
  quint64 head;
  size_t offset;  // of the key
  quint32 length;
  quint32 position;  // the entry's place before the sort
};

class SortKeys {
 public:
  explicit SortKeys(const ListModelTexts& texts) {
    const qsizetype n = texts.Count();
    m_items.reserve(static_cast<size_t>(n));
    // Room enough, written only as far as the keys go.
    m_keys.reset(new char[3 * static_cast<size_t>(texts.Units()) + 1]);
    char* const begin = m_keys.get();
    char* end = begin;
    for (qsizetype i = 0; i < n; ++i) {
      char* const key = end;
      end = PutKey(key, texts.Text(i));
      m_items.push_back({0, static_cast<size_t>(key - begin), static_cast<quint32>(end - key),
                         static_cast<quint32>(i)});
    }
    m_shared = SharedLength();
    for (SortItem& item : m_items) item.head = Head(item);
  }

  std::vector<SortItem>& Items() { return m_items; }

  bool operator()(const SortItem& a, const SortItem& b) const {
    if (a.head != b.head) return a.head < b.head;
    const size_t from = m_shared + 8;
    if (a.length <= from || b.length <= from) return a.length < b.length;
    const int c = std::memcmp(m_keys.get() + a.offset + from, m_keys.get() + b.offset + from,
                              std::min(a.length, b.length) - from);
    return c != 0 ? c < 0 : a.length < b.length;
  }

 private:
  size_t SharedLength() const {
    if (m_items.empty()) return 0;
    const char* first = m_keys.get() + m_items.front().offset;
    size_t shared = m_items.front().length;
    for (const SortItem& item : m_items) {
      const char* key = m_keys.get() + item.offset;
      size_t i = 0;
      while (i < shared && i < item.length && key[i] == first[i]) ++i;
      shared = i;
    }
    return shared;
  }

  quint64 Head(const SortItem& item) const {
    quint64 head = 0;
    for (size_t i = m_shared; i < m_shared + 8; ++i)
      head =
          (head << 8) | (i < item.length ? static_cast<unsigned char>(m_keys[item.offset + i]) : 0);
    return head;
  }

  std::unique_ptr<char[]> m_keys;
  std::vector<SortItem> m_items;
  size_t m_shared = 0;  // bytes at the start of every key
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

// Entries that come in order already are only checked.
void ListModelTexts::Sort() {
  if (m_entries.size() < 2) return;
  SortKeys keys(*this);
  std::vector<SortItem>& items = keys.Items();
  if (std::is_sorted(items.begin(), items.end(), std::cref(keys))) return;
  std::stable_sort(items.begin(), items.end(), std::cref(keys));
  std::vector<Entry> sorted;
  sorted.reserve(m_entries.size());
  for (const SortItem& item : items) sorted.push_back(m_entries[item.position]);
  m_entries.swap(sorted);
}

ListModel::ListModel(bool bSorted, QObject* parent)
    : QAbstractListModel(parent), m_bSorted(bSorted) {}

int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !IsValid(index.row())) return QVariant();
  if (role == Qt::DisplayRole || role == Qt::EditRole) return Text(index.row());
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
  m_entries.Insert(row, text);
  endInsertRows();
  return row;
}

void ListModel::Fill(ListModelTexts entries) {
  beginResetModel();
  m_entries.Take(std::move(entries));
  if (m_bSorted) m_entries.Sort();
  endResetModel();
}

void ListModel::SetData(int nIndex, DWORD_PTR data) { m_entries.SetData(nIndex, data); }

void ListModel::Clear() {
  beginResetModel();
  m_entries.Clear();
  endResetModel();
}

int ListModel::Find(int nStartAfter, const QString& text, bool bExact) const {
  const int n = Count();
  if (n == 0) return LIST_ERR;
  const int first = IsValid(nStartAfter) ? nStartAfter + 1 : 0;
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    const QStringView entry = m_entries.Text(i);
    const bool match = bExact ? entry.compare(text, Qt::CaseInsensitive) == 0
                              : entry.startsWith(text, Qt::CaseInsensitive);
    if (match) return i;
  }
  return LIST_ERR;
}

int ListModel::FindData(DWORD_PTR data) const {
  for (int i = 0; i < Count(); ++i)
    if (m_entries.Data(i) == data) return i;
  return LIST_ERR;
}
