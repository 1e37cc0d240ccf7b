#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/workbook.h"

namespace barvell::exchange {

// A workbook in the old binary format (.xls), read with libfreexl. The constructor opens the file
// and lists its worksheets; it throws WorkbookError when the file is no readable workbook or is
// protected by a password. Numbers read as NumberCellText, dates and times as libfreexl gives
// them ("2024-05-01", "12:30:00").
class XlsWorkbook : public Workbook
{
  public:
    explicit XlsWorkbook(const std::filesystem::path& file);
    ~XlsWorkbook() override;
    XlsWorkbook(const XlsWorkbook&) = delete;
    XlsWorkbook& operator=(const XlsWorkbook&) = delete;

    const std::vector<std::string>& SheetNames() const override { return m_SheetNames; }
    SheetCells ReadSheet(int index) const override;

  private:
    const void* m_Handle = nullptr;
    std::vector<std::string> m_SheetNames;
};

} // namespace barvell::exchange
