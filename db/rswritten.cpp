// The set's own writes, shown where the driver's static cursor does not show
// them: it returns an updated row with its old values and a deleted row as a
// live one. Each written row is known by the image the driver returns for it
// (its fields and length indicators after the fetch) and shown as written.
// Only sets that have written anything pay for this, per fetched row.
#include <algorithm>
#include <cstring>

#include "db/dbinternal.h"

namespace {

std::vector<BYTE> FileBytes(CMemFile& file) {
  std::vector<BYTE> bytes(file.GetLength());
  file.SeekToBegin();
  if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

}  // namespace

BOOL CRecordset::TracksOwnWrites() const {
  return !m_pDatabase->m_bCursorShowsOwnUpdates || !m_pDatabase->m_bCursorShowsOwnDeletes;
}

// The fields of the current record in the edit buffer's form.
std::vector<BYTE> CRecordset::StoreFields() {
  CMemFile file(1024);
  {
    CArchive archive(&file, CArchive::store, 512);
    CFieldTransfer fx(CFieldTransfer::xferStore, this);
    fx.m_pEditArchive = &archive;
    TransferFields(&fx);
    archive.Close();
  }
  return FileBytes(file);
}

std::vector<BYTE> CRecordset::RowImage() {
  std::vector<BYTE> image = StoreFields();
  const BYTE* pLengths = reinterpret_cast<const BYTE*>(m_plColumnLength.get());
  image.insert(image.end(), pLengths, pLengths + m_nFields * sizeof(SQLLEN));
  return image;
}

void CRecordset::MatchWrittenRow() {
  m_nCurrentWritten = -1;
  const std::vector<BYTE> image = RowImage();
  for (size_t i = 0; i < m_writtenRows.size(); ++i) {
    if (m_writtenRows[i].key != image) continue;
    m_nCurrentWritten = static_cast<int>(i);
    if (m_writtenRows[i].bDeleted && !m_pDatabase->m_bCursorShowsOwnDeletes)
      m_wRowStatus = SQL_ROW_DELETED;
    return;
  }
}

void CRecordset::ShowWrittenRow() {
  if (m_nCurrentWritten < 0 || m_pDatabase->m_bCursorShowsOwnUpdates) return;
  const WrittenRow& row = m_writtenRows[m_nCurrentWritten];
  if (row.bDeleted) return;
  CMemFile file(1024);
  file.Write(row.record.data(), static_cast<UINT>(row.record.size()));
  file.SeekToBegin();
  CArchive archive(&file, CArchive::load, 512);
  ClearColumnStatus();  // the load adds the saved bits
  CFieldTransfer fx(CFieldTransfer::xferLoad, this);
  fx.m_pEditArchive = &archive;
  TransferFields(&fx);
  std::copy(row.lengths.begin(), row.lengths.end(), m_plColumnLength.get());
  for (UINT n = 1; n <= m_nFields; ++n)
    RemoveFieldStatus(n, FIELD_FLAG_DIRTY, CFieldTransfer::fieldColumn);
}

// After a write: the current row is now known as written (or deleted).
void CRecordset::RememberWrite(const std::vector<SQLLEN>& lengths) {
  if (!TracksOwnWrites()) return;
  if (m_nCurrentWritten < 0) {
    WrittenRow row;
    row.key = m_nEditMode == modeEdit ? m_editKey : RowImage();
    m_writtenRows.push_back(std::move(row));
    m_nCurrentWritten = static_cast<int>(m_writtenRows.size() - 1);
  }
  WrittenRow& row = m_writtenRows[m_nCurrentWritten];
  if (m_nEditMode == modeNone) {
    row.bDeleted = TRUE;
    return;
  }
  row.record = StoreFields();
  row.lengths = lengths;
}

void CRecordset::ForgetWrites() {
  m_writtenRows.clear();
  m_nCurrentWritten = -1;
  m_editKey.clear();
}
