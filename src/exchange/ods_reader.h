#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "exchange/workbook.h"

namespace barvell::exchange {

class ZipArchive;

// An OpenDocument spreadsheet (.ods): the tables of "content.xml" in document order. Repeated
// rows and cells are expanded as far as the preview reaches; float, percentage and currency
// cells read by their value, booleans as "TRUE"/"FALSE", dates and times by their stored value,
// everything else by its paragraphs (joined by line breaks). The constructor parses the content
// once; it throws WorkbookError when the package holds no spreadsheet.
class OdsWorkbook : public Workbook
{
  public:
    explicit OdsWorkbook(std::shared_ptr<const ZipArchive> zip);

    const std::vector<std::string>& SheetNames() const override { return m_SheetNames; }
    SheetCells ReadSheet(int index) const override;

  private:
    std::shared_ptr<const ZipArchive> m_Zip;
    pugi::xml_document m_Content;
    std::vector<pugi::xml_node> m_Tables;
    std::vector<std::string> m_SheetNames;
};

} // namespace barvell::exchange
