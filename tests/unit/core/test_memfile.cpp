/*
 * Tests the memory file and the archive that stores values to it and loads them back. A storing
 * archive collects bytes in its own buffer and passes them on when closed or destroyed, which is
 * why storing sits in an inner scope or ends with Close. The file is then rewound with SeekToBegin
 * before a loading archive reads it. Values carry no names, so they must be loaded in the order
 * and with the types in which they were stored. The helpers at file level supply test bytes and
 * turn raised exceptions into comparable causes.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/cbytearray.h"
#include "platform/core/memfile.h"

namespace {

std::vector<BYTE> Bytes(size_t n, BYTE fill) { return std::vector<BYTE>(n, fill); }

// The buffer grows to what is written, rounded up to the grow size, and at
// least doubles: a long value written a piece at a time is not copied once per piece.
TEST(CoreMemFile, BufferGrowsInStepsOfTheGrowSizeAndAtLeastDoubles) {
  // One row gives the grow size, the writes and the resulting sizes. In the last row 512 needs
  // 1024 and the third write needs 1536, giving 2048; the fifth needs 2560, which rounds to 3072,
  // but doubling gives 4096 and wins. With a grow size of 0 nothing is rounded: 250 stays 250,
  // then 255 doubles it to 500.
  struct Case {
    UINT growBytes;
    std::vector<UINT> writes;  // sizes written one after the other
    DWORD length;
    DWORD bufferSize;
  };
  const Case cases[] = {
      {1024, {1}, 1, 1024},
      {1024, {1024}, 1024, 1024},
      {1024, {1024, 1}, 1025, 2048},
      {1024, {3000}, 3000, 3072},
      {1024, {500, 500, 500}, 1500, 2048},
      {100, {250}, 250, 300},
      {0, {250, 5}, 255, 500},
      {1024, {512, 512, 512, 512, 512}, 2560, 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("grow " + std::to_string(c.growBytes) + ", length " + std::to_string(c.length));
    CMemFile file(c.growBytes);
    // Nothing is allocated before the first write.
    EXPECT_EQ(0u, file.GetBufferSize());
    for (UINT n : c.writes) file.Write(Bytes(n, 7).data(), n);
    EXPECT_EQ(c.length, file.GetLength());
    EXPECT_EQ(c.length, file.GetPosition());
    EXPECT_EQ(c.bufferSize, file.GetBufferSize());
  }
}

TEST(CoreMemFile, ReadWriteAndSeek) {
  CMemFile file;
  file.Write("abcdef", 6);
  EXPECT_EQ(0, file.Seek(0, CFile::begin));
  char got[8] = {};
  EXPECT_EQ(4u, file.Read(got, 4));
  EXPECT_STREQ("abcd", got);
  EXPECT_EQ(2u, file.Read(got, 8));  // only what is left
  EXPECT_EQ(0u, file.Read(got, 8));
  // Three back from the end at 6 is 3, and one further is 4, so "XY" replaces "ef" without
  // lengthening the file.
  EXPECT_EQ(3, file.Seek(-3, CFile::end));
  EXPECT_EQ(4, file.Seek(1, CFile::current));
  file.Write("XY", 2);
  file.SeekToBegin();
  EXPECT_EQ(6u, file.Read(got, 6));
  EXPECT_EQ(0, std::memcmp("abcdXY", got, 6));

  // Writing past the end leaves a gap of zero bytes.
  EXPECT_EQ(10, file.Seek(4, CFile::current));
  file.Write("Z", 1);
  EXPECT_EQ(11u, file.GetLength());
  file.SeekToBegin();
  char all[11];
  file.Read(all, 11);
  EXPECT_EQ(0, std::memcmp("abcdXY\0\0\0\0Z", all, 11));
}

TEST(CoreMemFile, SetLengthAndClose) {
  CMemFile file;
  file.Write("abcdef", 6);
  file.SetLength(2);
  EXPECT_EQ(2u, file.GetLength());
  EXPECT_EQ(2u, file.GetPosition());  // moved back inside
  file.SetLength(5);                  // the old "cde" must not come back
  file.SeekToBegin();
  char got[5];
  EXPECT_EQ(5u, file.Read(got, 5));
  EXPECT_EQ(0, std::memcmp("ab\0\0\0", got, 5));
  file.Close();
  EXPECT_EQ(0u, file.GetLength());
  EXPECT_EQ(0u, file.GetBufferSize());
  file.Write("again", 5);  // usable after Close
  EXPECT_EQ(5u, file.GetLength());
}

TEST(CoreMemFile, GrowingPastFourGigabytesRaisesMemoryException) {
  CMemFile file;
  // Position 0xFFFFFFF0 plus 32 bytes is 0x100000010, which does not fit a 32-bit length and would
  // wrap round to 16. The write has to raise instead, and neither the seek nor the failed write
  // may change the length.
  file.Seek(0xFFFFFFF0L, CFile::begin);
  char block[32] = {};
  try {
    file.Write(block, sizeof block);
    ADD_FAILURE() << "no exception";
  } catch (CException* e) {
    ExceptionOwner owner(e);
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CMemoryException)));
  }
  EXPECT_EQ(0u, file.GetLength());
}

TEST(CoreMemFile, SeekBeforeTheStartIsAProgrammingError) {
#ifdef NDEBUG
  // With NDEBUG defined the assert macro expands to nothing, so there would be no abort for the
  // death test to see.
  GTEST_SKIP() << "assertions are off";
#else
  CMemFile file;
  file.Write("ab", 2);
  EXPECT_DEATH(file.Seek(-3, CFile::end), "Assertion failed");
#endif
}

// Every value type, with strings shorter and longer than the archive's buffer.
void StoreAll(CArchive& ar) {
  // LoadAndCheckAll must read exactly this sequence, so a value added here has to be added there
  // at the same place. The function address is a pointer value that can be compared after loading
  // because both halves run in one process.
  ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0xBEEF) << static_cast<short>(-12345)
     << static_cast<LONG>(INT_MIN) << 0x7FFFFFFF << static_cast<DWORD>(0xDEADBEEF) << LLONG_MIN
     << ULLONG_MAX << 1.25f << FLT_MIN << 3.141592653589793 << -DBL_MAX
     << reinterpret_cast<const void*>(&StoreAll) << CString() << CString("short")
     << CString(std::string(2000, 'q').c_str()) << CString("nul\0inside", 10) << "literal";
}

void LoadAndCheckAll(CArchive& ar) {
  BYTE b = 0;
  WORD w = 0;
  short s = 0;
  LONG l = 0;
  int i = 0;
  DWORD dw = 0;
  long long ll = 0;
  unsigned long long ull = 0;
  float f1 = 0, f2 = 0;
  double d1 = 0, d2 = 0;
  const void* p = nullptr;
  // The string that will receive the empty text starts as "x", so the load has to clear it and
  // cannot pass by doing nothing.
  CString empty("x"), shortText, longText, withNul, literal;
  ar >> b >> w >> s >> l >> i >> dw >> ll >> ull >> f1 >> f2 >> d1 >> d2 >> p >> empty >>
      shortText >> longText >> withNul >> literal;
  EXPECT_EQ(0xAB, b);
  EXPECT_EQ(0xBEEF, w);
  EXPECT_EQ(-12345, s);
  EXPECT_EQ(INT_MIN, l);
  EXPECT_EQ(0x7FFFFFFF, i);
  EXPECT_EQ(0xDEADBEEFu, dw);
  EXPECT_EQ(LLONG_MIN, ll);
  EXPECT_EQ(ULLONG_MAX, ull);
  EXPECT_EQ(1.25f, f1);
  EXPECT_EQ(FLT_MIN, f2);
  EXPECT_EQ(3.141592653589793, d1);
  EXPECT_EQ(-DBL_MAX, d2);
  EXPECT_EQ(reinterpret_cast<const void*>(&StoreAll), p);
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_STREQ("short", shortText);
  EXPECT_EQ(std::string(2000, 'q'), std::string(longText.GetString()));
  EXPECT_EQ(10, withNul.GetLength());
  EXPECT_EQ(0, std::memcmp("nul\0inside", withNul.GetString(), 10));
  EXPECT_STREQ("literal", literal);
}

TEST(CoreArchive, RoundTripOfEveryType) {
  // Buffers of 1 and 7 bytes are smaller than an eight-byte value, which forces single values to
  // be split over several fills. The 2000-character string exceeds all three sizes.
  for (int bufSize : {1, 7, 512}) {
    SCOPED_TRACE("buffer " + std::to_string(bufSize));
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store, bufSize);
      EXPECT_TRUE(ar.IsStoring());
      EXPECT_FALSE(ar.IsLoading());
      StoreAll(ar);
      ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, bufSize);
    EXPECT_TRUE(ar.IsLoading());
    LoadAndCheckAll(ar);
  }
}

// Reads from a loading archive over the given bytes and reports the exception's cause.
int CauseOfReading(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read) {
  // The bytes go into a file as they are, so damaged input can be fed to the reader. The result is
  // none when read returns normally, m_cause for an archive exception, and -1 for an exception of
  // another class.
  CMemFile file;
  if (!bytes.empty()) file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  try {
    read(ar);
  } catch (CException* e) {
    ExceptionOwner owner(e);
    if (!e->IsKindOf(RUNTIME_CLASS(CArchiveException))) return -1;
    return static_cast<CArchiveException*>(e)->m_cause;
  }
  return CArchiveException::none;
}

// Builds a stored string by hand: a DWORD count followed by the characters. The count is
// independent of the text, so LengthThen(10, "abcde") promises ten characters and supplies five.
std::vector<BYTE> LengthThen(DWORD n, const char* text) {
  size_t len = std::strlen(text);
  std::vector<BYTE> bytes(sizeof n + len);
  std::memcpy(bytes.data(), &n, sizeof n);
  std::memcpy(bytes.data() + sizeof n, text, len);
  return bytes;
}

TEST(CoreArchive, ReadingPastTheEndRaises) {
  auto readInt = [](CArchive& ar) {
    int v;
    ar >> v;
  };
  auto readDouble = [](CArchive& ar) {
    double v;
    ar >> v;
  };
  auto readByte = [](CArchive& ar) {
    BYTE v;
    ar >> v;
  };
  auto readText = [](CArchive& ar) {
    CString v;
    ar >> v;
  };
  // The damaged length 0xFFFFFFFF must end as endOfFile like any other short text. An attempt to
  // reserve that much first could raise a memory exception, which would show up as -1.
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
    std::function<void(CArchive&)> read;
    int cause;
  };
  const Case cases[] = {
      {"int from nothing", {}, readInt, CArchiveException::endOfFile},
      {"int from three bytes", {1, 2, 3}, readInt, CArchiveException::endOfFile},
      {"double from four bytes", {1, 2, 3, 4}, readDouble, CArchiveException::endOfFile},
      {"byte present", {9}, readByte, CArchiveException::none},
      {"text cut short", LengthThen(10, "abcde"), readText, CArchiveException::endOfFile},
      {"damaged huge length", LengthThen(0xFFFFFFFF, "abc"), readText,
       CArchiveException::endOfFile},
      {"text complete", LengthThen(3, "abc"), readText, CArchiveException::none},
  };
  for (const Case& c : cases) EXPECT_EQ(c.cause, CauseOfReading(c.bytes, c.read)) << c.what;

  // Raw Read reports a short count instead of raising.
  CMemFile file;
  file.Write("ab", 2);
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  char got[4];
  EXPECT_EQ(2u, ar.Read(got, 4));
  EXPECT_EQ(0u, ar.Read(got, 4));
}

TEST(CoreArchive, StoringArchiveFlushesWhenDestroyed) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << 1 << 2;
    // Two ints of four bytes are waiting in the archive; the destructor at the end of the scope
    // writes them, giving a length of 8.
    EXPECT_EQ(0u, file.GetLength());  // still in the archive's buffer
  }
  EXPECT_EQ(8u, file.GetLength());
}

// A long value after a few bytes: in order, and the file grown once to hold it.
TEST(CoreArchive, ABlockLargerThanTheBufferIsWrittenInOneStep) {
  CMemFile file(1024);
  std::vector<BYTE> block(5 << 20);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<BYTE>(i * 7);
  {
    CArchive ar(&file, CArchive::store);
    ar << BYTE{1} << DWORD{static_cast<DWORD>(block.size())};
    ar.Write(block.data(), static_cast<UINT>(block.size()));
    ar << BYTE{2};
  }
  // The extra 6 bytes are the leading BYTE, the DWORD length and the closing BYTE. Before the
  // closing one the file holds 5,242,885 bytes, and rounding up to a multiple of 1024 gives
  // 5,243,904, so the last byte still fits without another doubling.
  EXPECT_EQ(file.GetLength(), block.size() + 6);
  EXPECT_LT(file.GetBufferSize(), 2 * block.size());  // not doubled past it
  file.SeekToBegin();
  CArchive in(&file, CArchive::load);
  BYTE first = 0, last = 0;
  DWORD length = 0;
  in >> first >> length;
  std::vector<BYTE> back(length);
  EXPECT_EQ(in.Read(back.data(), length), length);
  in >> last;
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
  EXPECT_TRUE(back == block);
}

TEST(CoreArchive, ClosingALoadingArchiveGivesBackWhatWasReadAhead) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << 1 << 2 << 3;
  }
  file.SeekToBegin();
  int v = 0;
  {
    CArchive first(&file, CArchive::load);
    first >> v;
    // The archive may have taken all 12 bytes into its buffer to deliver one int. Close has to set
    // the file back to just after that int, position 4, so that the second archive continues with
    // 2.
    first.Close();
  }
  EXPECT_EQ(1, v);
  EXPECT_EQ(4u, file.GetPosition());
  CArchive second(&file, CArchive::load);
  second >> v;
  EXPECT_EQ(2, v);
}

TEST(CoreArchive, LoadingIntoABoundStringKeepsItsBuffer) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << CString("saved text");
  }
  CString column;
  char* buffer = column.GetBuffer(255);
  column.ReleaseBuffer(0);
  // From here on the buffer address is fixed, so loading has to write the ten characters into it
  // and may not swap in a new buffer.
  column.LockBuffer();
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  ar >> column;
  EXPECT_STREQ("saved text", column);
  EXPECT_EQ(buffer, column.GetString());
  column.UnlockBuffer();
}

TEST(CoreArchive, ByteArraySerializes) {
  CByteArray original;
  for (int i = 0; i < 1500; ++i) original.Add(static_cast<BYTE>(i * 7));
  CByteArray empty;
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    original.Serialize(ar);
    empty.Serialize(ar);
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CByteArray loaded, loadedEmpty;
  // Starts with one element, so loading the empty array has to remove it.
  loadedEmpty.Add(1);
  loaded.Serialize(ar);
  loadedEmpty.Serialize(ar);
  EXPECT_TRUE(loaded == original);
  EXPECT_EQ(0, loadedEmpty.GetSize());
}

}  // namespace
