// The user's collation over ICU, chosen by the locale Qt reads for collation.
#include "platform/ui/collation.h"

#include <unicode/ucol.h>

#include <QLocale>
#include <algorithm>
#include <thread>

namespace {

// Keying 100,000 names takes some 50 ms on one core, about as long as the rest
// of the list's refill: a large list is keyed on a few cores at once.
constexpr size_t kTextsPerThread = 16384;
constexpr unsigned kMostThreads = 4;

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
      m_pPrimary(OpenCollator(IcuLocaleOf(localeName), UCOL_PRIMARY)) {}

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

Collation::Keys Collation::KeysOf(const std::vector<QStringView>& texts) const {
  const size_t nTexts = texts.size();
  const unsigned nThreads = static_cast<unsigned>(std::clamp<size_t>(
      std::min<size_t>(nTexts / kTextsPerThread, std::thread::hardware_concurrency()), 1,
      kMostThreads));
  Keys keys;
  keys.buffers.resize(nThreads);
  keys.keys.resize(nTexts);
  // Each thread keys its own run of texts with a collator of its own.
  auto keyRun = [&](unsigned nRun) {
    const size_t first = nTexts * nRun / nThreads;
    const size_t end = nTexts * (nRun + 1) / nThreads;
    UErrorCode status = U_ZERO_ERROR;
    UCollator* pOwn = nRun == 0 ? nullptr : ucol_clone(m_pCollator, &status);
    const UCollator* pCollator = pOwn != nullptr ? pOwn : m_pCollator;
    QByteArray& buffer = keys.buffers[nRun];
    qsizetype units = 0;
    for (size_t i = first; i < end; ++i) units += texts[i].size();
    buffer.reserve(3 * units + 8 * static_cast<qsizetype>(end - first));
    for (size_t i = first; i < end; ++i) {
      const qsizetype offset = buffer.size();
      AppendKey(pCollator, texts[i], buffer);
      keys.keys[i] = {nRun, static_cast<unsigned>(offset),
                      static_cast<unsigned>(buffer.size() - offset)};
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

bool Collation::StartsWith(QStringView text, QStringView prefix) const {
  return PrimaryKeyText(text).startsWith(PrimaryKeyText(prefix));
}
