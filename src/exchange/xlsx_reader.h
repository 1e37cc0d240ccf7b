#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exchange/workbook.h"

namespace pugi {
class xml_node;
}

namespace barvell::exchange {

class ZipArchive;

// An Office Open XML workbook (.xlsx, .xlsm): the worksheets named in the workbook part, in its
// order (chart and dialog sheets are not worksheets and are left out), with shared strings,
// inline strings, numbers, booleans, error values and formula results. The constructor reads the
// workbook part and the shared strings; it throws WorkbookError when the package is no workbook.
class XlsxWorkbook : public Workbook
{
  public:
    explicit XlsxWorkbook(std::shared_ptr<const ZipArchive> zip);

    const std::vector<std::string>& SheetNames() const override { return m_SheetNames; }
    SheetCells ReadSheet(int index) const override;

  private:
    // The text of a cell element <c>: its shared or inline string, TRUE/FALSE, or its number.
    std::string CellText(const pugi::xml_node& c) const;

    std::shared_ptr<const ZipArchive> m_Zip;
    std::vector<std::string> m_SheetNames;
    std::vector<std::string> m_SheetParts;
    std::vector<std::string> m_SharedStrings;
};

// Decodes the "_xHHHH_" escapes of Office Open XML strings ("_x000D_" is a carriage return,
// "_x005F_" an underscore).
std::string DecodeOoxmlEscapes(std::string_view text);

} // namespace barvell::exchange
