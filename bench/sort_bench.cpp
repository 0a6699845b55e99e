// The artist list's sort of 100,000 names in the user's collation (the
// collation of LC_COLLATE: its keys, as ListModelTexts::Sort makes them)
// beside the sort it replaced (the bytes of the case-folded text), and the
// list's refill (emptied and filled again with the same names, as
// FillArtistList does, the full keys kept from the fill before), on two sets
// of names: all in ASCII, as the start-up bench's collection holds them, and
// one in ten with letters beyond it, as a European collection holds them. The
// names come in ArtistID order, as the list reads them. Not a test: it prints
// the medians and exits 0 unless a sort loses names.
#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/collation.h"
#include "platform/ui/listmodel.h"

namespace {

using Clock = std::chrono::steady_clock;

const int kNames = 100000;
const int kRounds = 9;

// The start-up bench's names (bench/app_bench.cpp), the accented ones with a
// first name beyond ASCII in place of every tenth.
ListModelTexts Names(bool bAccented) {
  static const char* const kAccented[] = {"Émile", "Åsa",   "Zoë",    "Łukasz", "Ødegaard",
                                          "Šimon", "Ítalo", "Jürgen", "Çelik",  "Renée"};
  ListModelTexts texts;
  for (long i = 1; i <= kNames; ++i) {
    const std::string first = bAccented && i % 10 == 0
                                  ? std::string(kAccented[(i / 10) % 10]) + std::to_string(i % 997)
                                  : "First" + std::to_string((i * 7919) % 100003);
    const std::string name = first + " Last" + std::to_string((i * 48271) % 99991);
    texts.AppendUtf8(name.data(), static_cast<qsizetype>(name.size()), static_cast<DWORD_PTR>(i));
  }
  return texts;
}

// ---- the sort it replaced: keys of the case-folded text, compared as bytes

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

char* PutKey(char* out, QStringView text) {
  const qsizetype n = text.size();
  const QChar* p = text.data();
  char16_t any = 0;
  for (qsizetype i = 0; i < n; ++i) any |= p[i].unicode();
  if (any < 0x80) {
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

struct ByteItem {
  quint64 head;
  size_t offset;
  quint32 length;
  quint32 position;
};

// The entries' order by the byte sort, as the list's Sort made it before.
std::vector<quint32> ByteSort(const ListModelTexts& texts) {
  const qsizetype n = texts.Count();
  std::unique_ptr<char[]> keys(new char[3 * static_cast<size_t>(texts.Units()) + 1]);
  std::vector<ByteItem> items;
  items.reserve(static_cast<size_t>(n));
  char* end = keys.get();
  for (qsizetype i = 0; i < n; ++i) {
    char* const key = end;
    end = PutKey(key, texts.Text(i));
    items.push_back({0, static_cast<size_t>(key - keys.get()), static_cast<quint32>(end - key),
                     static_cast<quint32>(i)});
  }
  size_t shared = items.empty() ? 0 : items.front().length;
  for (const ByteItem& item : items) {
    size_t i = 0;
    while (i < shared && i < item.length && keys[item.offset + i] == keys[items.front().offset + i])
      ++i;
    shared = i;
  }
  for (ByteItem& item : items)
    for (size_t i = shared; i < shared + 8; ++i)
      item.head = (item.head << 8) |
                  (i < item.length ? static_cast<unsigned char>(keys[item.offset + i]) : 0);
  const char* const base = keys.get();
  const size_t from = shared + 8;
  std::stable_sort(items.begin(), items.end(), [base, from](const ByteItem& a, const ByteItem& b) {
    if (a.head != b.head) return a.head < b.head;
    if (a.length <= from || b.length <= from) return a.length < b.length;
    const int c = std::memcmp(base + a.offset + from, base + b.offset + from,
                              std::min(a.length, b.length) - from);
    return c != 0 ? c < 0 : a.length < b.length;
  });
  std::vector<quint32> order;
  order.reserve(items.size());
  for (const ByteItem& item : items) order.push_back(item.position);
  return order;
}

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

struct Figures {
  double collated;
  double bytes;
  double refill;
};

// Each round sorts a fresh copy; the two sorts take turns, so that the
// machine's load meets both alike.
Figures TimeSorts(const ListModelTexts& names) {
  std::vector<double> collated, bytes, refill;
  ListModel list(true, nullptr);
  list.Fill(names);
  for (int round = 0; round < kRounds; ++round) {
    ListModelTexts copy = names;
    Clock::time_point start = Clock::now();
    copy.Sort();
    collated.push_back(Milliseconds(Clock::now() - start));
    start = Clock::now();
    const std::vector<quint32> order = ByteSort(names);
    bytes.push_back(Milliseconds(Clock::now() - start));
    ListModelTexts again = names;
    start = Clock::now();
    list.Clear();
    list.Fill(std::move(again));
    refill.push_back(Milliseconds(Clock::now() - start));
    if (copy.Count() != names.Count() || order.size() != static_cast<size_t>(names.Count()) ||
        list.Count() != names.Count())
      throw std::runtime_error("a sort lost names");
  }
  return {Median(collated), Median(bytes), Median(refill)};
}

}  // namespace

int main(int argc, char** argv) try {
  QCoreApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // the figures as the other benches print them
  std::printf("The artist list's sort of %d names, collation %s (LC_COLLATE %s), median of %d\n",
              kNames, Collation::User().Name().toLocal8Bit().constData(),
              QLocale::system().collation().name().toLocal8Bit().constData(), kRounds);
  for (bool bAccented : {false, true}) {
    const Figures figures = TimeSorts(Names(bAccented));
    std::printf(
        "  %s\n    sort by collation keys %6.1f ms, byte sort %6.1f ms; refill's sort "
        "%6.1f ms\n",
        bAccented ? "one name in ten beyond ASCII:" : "names in ASCII:", figures.collated,
        figures.bytes, figures.refill);
  }
  return 0;
} catch (const std::exception& e) {
  std::fprintf(stderr, "quillon_sort_bench: %s\n", e.what());
  return 1;
}
