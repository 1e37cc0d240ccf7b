#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/biff_formulas.h"
#include "exchange/workbook.h"

namespace barvell::exchange {

// A workbook in the old binary format (.xls), read with libfreexl. The constructor opens the file
// and lists its worksheets; it throws WorkbookError when the file is no readable workbook or is
// protected by a password. Numbers read as NumberCellText, dates and times as libfreexl gives
// them ("2024-05-01", "12:30:00"). A formula cell reads as the result the spreadsheet stored
// (as .xlsx and .ods do); one without a stored result is refused, naming the sheet, row and column.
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
    // The stored results of each worksheet's formula cells (libfreexl leaves them empty).
    std::vector<SheetFormulas> m_Formulas;
};

} // namespace barvell::exchange
