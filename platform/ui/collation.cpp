// The user's collation over ICU, chosen by the locale Qt reads for collation.
#include "platform/ui/collation.h"

#include <unicode/ucol.h>
#include <unicode/uset.h>

#include <QLocale>
#include <algorithm>
#include <thread>

namespace {

// ICU keys 100,000 names in some 50 ms on one core, about as long as the rest
// of the list's refill: a large list of names beyond ASCII is keyed on a few
// cores at once.
constexpr size_t kTextsPerThread = 16384;
constexpr unsigned kMostThreads = 4;
// A short key meeting a full one in the sort needs its own full key, made
// then; where more than one name in 64 needs a full key, nearly every short
// one would meet one, and all are keyed in full at once (on the threads).
constexpr size_t kTextsPerFullKey = 64;

bool IsPrintableAsciiText(QStringView text) {
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
  return true;
}

// ICU's name for the locale: the C and POSIX locales take the root order.
QByteArray IcuLocaleOf(const QString& localeName) {
  const QLocale locale(localeName);
  if (locale.language() == QLocale::C) return QByteArray();
  return locale.name().toLatin1();
}

UCollator* OpenCollator(const QByteArray& icuLocale, UColAttributeValue strength) {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* pCollator = ucol_open(icuLocale.constData(), &status);
  if (U_FAILURE(status)) {  // a name ICU cannot read at all: the root order
    status = U_ZERO_ERROR;
    pCollator = ucol_open("", &status);
  }
  ucol_setStrength(pCollator, strength);
  return pCollator;
}

const UChar* Units(QStringView text) { return reinterpret_cast<const UChar*>(text.utf16()); }

int32_t Length(QStringView text) { return static_cast<int32_t>(text.size()); }

}  // namespace

Collation::Collation(const QString& localeName)
    : m_pCollator(OpenCollator(IcuLocaleOf(localeName), UCOL_TERTIARY)),
      m_pPrimary(OpenCollator(IcuLocaleOf(localeName), UCOL_PRIMARY)) {
  MakeAsciiTable();
}

namespace {

bool IsPrintableAscii(UChar32 c) { return c >= 0x20 && c <= 0x7E; }

// Whether some contraction or prefix rule of the collation is made of printable
// ASCII only, or one such character expands to more than one weight: then
// ASCII texts are not ordered letter by letter.
bool JoinsOrExpandsAscii(const UCollator* pCollator) {
  UErrorCode status = U_ZERO_ERROR;
  USet* pJoined = uset_openEmpty();
  USet* pExpanded = uset_openEmpty();
  ucol_getContractionsAndExpansions(pCollator, pJoined, pExpanded, true, &status);
  bool bFound = U_FAILURE(status);
  for (UChar32 c = 0x20; c <= 0x7E && !bFound; ++c) bFound = uset_contains(pExpanded, c);
  UChar aText[64];
  const int32_t nItems = uset_getItemCount(pJoined);
  for (int32_t i = 0; i < nItems && !bFound; ++i) {
    UChar32 start = 0, end = 0;
    UErrorCode itemStatus = U_ZERO_ERROR;
    const int32_t nLength = uset_getItem(pJoined, i, &start, &end, aText, 64, &itemStatus);
    if (nLength <= 0 || U_FAILURE(itemStatus)) continue;  // a range of single characters
    bFound = std::all_of(aText, aText + nLength, [](UChar u) { return IsPrintableAscii(u); });
  }
  uset_close(pExpanded);
  uset_close(pJoined);
  return bFound;
}

bool OrdersLetterByLetter(const UCollator* pCollator) {
  UErrorCode status = U_ZERO_ERROR;
  const bool bPlain =
      ucol_getAttribute(pCollator, UCOL_ALTERNATE_HANDLING, &status) == UCOL_NON_IGNORABLE &&
      ucol_getAttribute(pCollator, UCOL_NUMERIC_COLLATION, &status) == UCOL_OFF &&
      ucol_getAttribute(pCollator, UCOL_CASE_LEVEL, &status) == UCOL_OFF;
  return U_SUCCESS(status) && bPlain && !JoinsOrExpandsAscii(pCollator);
}

int CompareOne(const UCollator* pCollator, UChar a, UChar b) {
  return ucol_strcoll(pCollator, &a, 1, &b, 1);
}

}  // namespace

// Ranks the printable ASCII characters by the collation itself: by the first
// level, then, among those equal there, by the third. The table serves only
// where every character weighs at the first level and those equal there are
// equal at the second (accents), as ICU's weights are for ASCII.
void Collation::MakeAsciiTable() {
  if (!OrdersLetterByLetter(m_pCollator)) return;
  UErrorCode status = U_ZERO_ERROR;
  UCollator* pSecondary = ucol_clone(m_pCollator, &status);
  if (U_FAILURE(status)) return;
  ucol_setStrength(pSecondary, UCOL_SECONDARY);
  std::vector<UChar> chars;
  for (UChar c = kFirstAscii; c <= kLastAscii; ++c) chars.push_back(c);
  std::stable_sort(chars.begin(), chars.end(),
                   [this](UChar a, UChar b) { return CompareOne(m_pCollator, a, b) < 0; });
  bool bUsable = true;
  unsigned nPrimary = 1, nTertiary = 1;
  for (size_t i = 0; i < chars.size() && bUsable; ++i) {
    const UChar c = chars[i];
    const UChar none = 0;
    bUsable = ucol_strcoll(m_pPrimary, &c, 1, &none, 0) != 0;  // it weighs
    if (i > 0 && CompareOne(m_pPrimary, chars[i - 1], c) == 0) {
      bUsable = bUsable && CompareOne(pSecondary, chars[i - 1], c) == 0;
      if (CompareOne(m_pCollator, chars[i - 1], c) != 0) ++nTertiary;
    } else {
      ++nPrimary;
      nTertiary = 1;
    }
    m_aPrimary[c] = static_cast<unsigned char>(nPrimary);
    m_aTertiary[c] = static_cast<unsigned char>(nTertiary);
  }
  ucol_close(pSecondary);
  m_bShortKeys = bUsable && nPrimary < 256;
}

// The first level's ranks, the byte 1, the third level's ranks, at out (room
// for 2 n + 1 bytes); its length, or -1 for a text with a character beyond
// printable ASCII.
qsizetype Collation::WriteShortKey(QStringView text, char* out) const {
  const qsizetype n = text.size();
  const QChar* units = text.data();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = units[i].unicode();
    if (c < kFirstAscii || c > kLastAscii) return -1;
    out[i] = static_cast<char>(m_aPrimary[c]);
  }
  out[n] = 1;
  for (qsizetype i = 0; i < n; ++i)
    out[n + 1 + i] = static_cast<char>(m_aTertiary[units[i].unicode()]);
  return 2 * n + 1;
}

QByteArray Collation::FullKey(QStringView text) const {
  QByteArray key;
  AppendKey(m_pCollator, text, key);
  return key;
}

Collation::~Collation() {
  ucol_close(m_pPrimary);
  ucol_close(m_pCollator);
}

const Collation& Collation::User() {
  static const Collation user(QLocale::system().collation().name());
  return user;
}

QString Collation::Name() const {
  UErrorCode status = U_ZERO_ERROR;
  const char* pszName = ucol_getLocaleByType(m_pCollator, ULOC_ACTUAL_LOCALE, &status);
  return U_SUCCESS(status) && pszName != nullptr ? QString::fromLatin1(pszName) : QString();
}

int Collation::Compare(QStringView a, QStringView b) const {
  return ucol_strcoll(m_pCollator, Units(a), Length(a), Units(b), Length(b));
}

// The key without ICU's closing NUL.
void Collation::AppendKey(const UCollator* pCollator, QStringView text, QByteArray& out) const {
  const qsizetype start = out.size();
  qsizetype room = std::max<qsizetype>(4 * text.size() + 8, 16);
  for (;;) {
    out.resize(start + room);
    const int32_t nLength =
        ucol_getSortKey(pCollator, Units(text), Length(text),
                        reinterpret_cast<uint8_t*>(out.data() + start), static_cast<int32_t>(room));
    if (nLength <= room) {
      out.resize(start + std::max(nLength - 1, 0));
      return;
    }
    room = nLength;
  }
}

// The full keys known for texts of full into a buffer of their own; full
// keeps the texts still to be keyed.
void Collation::TakeKnownKeys(const std::vector<QByteArrayView>& known, Keys& keys,
                              std::vector<size_t>& full) {
  qsizetype room = 0;
  for (size_t i : full) room += known[i].size();
  if (room == 0) return;
  const unsigned nBuffer = static_cast<unsigned>(keys.buffers.size());
  QByteArray& buffer = keys.buffers.emplace_back();
  buffer.reserve(room);
  size_t nLeft = 0;
  for (size_t i : full) {
    if (known[i].isEmpty()) {
      full[nLeft++] = i;
      continue;
    }
    keys.keys[i] = {nBuffer, static_cast<unsigned>(buffer.size()),
                    static_cast<unsigned>(known[i].size()), false};
    buffer.append(known[i]);
  }
  full.resize(nLeft);
}

// The short keys first, in one buffer, where few texts need a full key; then
// ICU's keys of the other texts, shared out among threads when there are many.
Collation::Keys Collation::KeysOf(const std::vector<QStringView>& texts,
                                  const std::vector<QByteArrayView>* pKnownFull) const {
  Keys keys;
  keys.keys.resize(texts.size());
  std::vector<size_t> full;
  const size_t nBeyondAscii = static_cast<size_t>(std::count_if(
      texts.begin(), texts.end(), [](QStringView text) { return !IsPrintableAsciiText(text); }));
  if (m_bShortKeys && nBeyondAscii * kTextsPerFullKey <= texts.size()) {
    qsizetype room = 0;
    for (QStringView text : texts) room += 2 * text.size() + 1;
    QByteArray& buffer = keys.buffers.emplace_back(room, Qt::Uninitialized);
    qsizetype used = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
      const qsizetype length = WriteShortKey(texts[i], buffer.data() + used);
      if (length < 0) {
        full.push_back(i);
        continue;
      }
      keys.keys[i] = {0, static_cast<unsigned>(used), static_cast<unsigned>(length), true};
      used += length;
    }
    buffer.truncate(used);
  } else {
    full.resize(texts.size());
    for (size_t i = 0; i < full.size(); ++i) full[i] = i;
  }
  if (pKnownFull != nullptr) TakeKnownKeys(*pKnownFull, keys, full);
  const unsigned nThreads = static_cast<unsigned>(std::clamp<size_t>(
      std::min<size_t>(full.size() / kTextsPerThread, std::thread::hardware_concurrency()), 1,
      kMostThreads));
  const unsigned nFirstBuffer = static_cast<unsigned>(keys.buffers.size());
  keys.buffers.resize(nFirstBuffer + nThreads);
  // Each thread keys its own run of texts with a collator of its own.
  auto keyRun = [&](unsigned nRun) {
    const size_t first = full.size() * nRun / nThreads;
    const size_t end = full.size() * (nRun + 1) / nThreads;
    UErrorCode status = U_ZERO_ERROR;
    UCollator* pOwn = nRun == 0 ? nullptr : ucol_clone(m_pCollator, &status);
    const UCollator* pCollator = pOwn != nullptr ? pOwn : m_pCollator;
    const unsigned nBuffer = nFirstBuffer + nRun;
    QByteArray& buffer = keys.buffers[nBuffer];
    for (size_t k = first; k < end; ++k) {
      const qsizetype offset = buffer.size();
      AppendKey(pCollator, texts[full[k]], buffer);
      keys.keys[full[k]] = {nBuffer, static_cast<unsigned>(offset),
                            static_cast<unsigned>(buffer.size() - offset), false};
    }
    if (pOwn != nullptr) ucol_close(pOwn);
  };
  std::vector<std::thread> helpers;
  for (unsigned nRun = 1; nRun < nThreads; ++nRun) helpers.emplace_back(keyRun, nRun);
  keyRun(0);
  for (std::thread& helper : helpers) helper.join();
  return keys;
}

QString Collation::PrimaryKeyText(QStringView text) const {
  QByteArray key;
  AppendKey(m_pPrimary, text, key);
  return QString::fromLatin1(key);
}
