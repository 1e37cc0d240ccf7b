#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/profile_file.h"
#include "data/table_grid.h"

namespace barvell::exchange {

// The eleven mapping lists of the import dialog (ComboBox1 ... ComboBox11). Every list holds the
// same items: the "Ignore Caption" text (item 0: the preview column is not imported), then the
// table's column titles in column order (item k: table column k - 1).
class ImportMapping
{
  public:
    static constexpr int ListCount = 11;

    ImportMapping(std::string ignoreText, const std::vector<std::string>& columnTitles);

    const std::vector<std::string>& Items() const { return m_Items; }
    const std::string& IgnoreText() const { return m_Items.front(); }
    int Selected(int list) const { return m_Selected.at(static_cast<size_t>(list)); }
    // An index outside the items selects item 0 (not imported).
    void Select(int list, int index);

    // Reads the selections from the table's section of the mapping file, list k from key k
    // (default 0). A stored index that the lists do not hold reads as 0. Returns "" when every
    // stored value names a column once, else a message naming the file, section and keys: a
    // value that is no column index, two keys naming the same column.
    std::string Load(const data::ProfileFile& mappingFile, data::TableKind kind);

    // The import matches table columns by their titles: "" when the titles and the ignore text all
    // differ, else a message naming the columns (1-based) and the title they share.
    std::string AmbiguousTitles() const;
    // Writes every list's selected index to the table's section, list k under key k.
    void Store(data::ProfileFile& mappingFile, data::TableKind kind) const;

    // ImportFieldMap: the selected text of every list, in order.
    std::vector<std::string> FieldMap() const;

  private:
    std::vector<std::string> m_Items;
    std::array<int, ListCount> m_Selected{};
};

// The mapping file "default" (no extension) in the start folder.
std::filesystem::path MappingFilePath(const std::filesystem::path& startFolder);
// "SHEET_FIELDS" or "PART_FIELDS".
std::string MappingSection(data::TableKind kind);
// "FIELD01" ... "FIELD11" for list 0 ... 10.
std::string MappingKey(int list);

// The check of UpdateToStrList: -1 when the map is accepted, else the index of the later of the
// first two lists (in the order i < j, j searched for each i) that name the same table column;
// that list gets the focus and the user sees "MSG_SAME_FIELD_ERROR". The ignore text may repeat.
int SameFieldList(const std::vector<std::string>& fieldMap, std::string_view ignoreText);

} // namespace barvell::exchange
