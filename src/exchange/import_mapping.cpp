/*
 * Keeps the selection of the eleven mapping lists over one shared item list (the ignore text, then
 * the table's column titles) and moves it to and from one profile-file section per table kind.
 * Load reads each key, falls back to 0 for what the lists do not hold, and gathers every malformed
 * or repeated value into one message; Store writes the indices back. FieldMap turns the selections
 * into the titles that the import matches, and SameFieldList and AmbiguousTitles check that
 * matching by title cannot confuse two columns.
 */
#include "exchange/import_mapping.h"

#include <optional>

#include "data/text_util.h"

namespace barvell::exchange {

ImportMapping::ImportMapping(std::string ignoreText, const std::vector<std::string>& columnTitles)
{
    m_Items.reserve(columnTitles.size() + 1);
    m_Items.push_back(std::move(ignoreText));
    m_Items.insert(m_Items.end(), columnTitles.begin(), columnTitles.end());
}

void ImportMapping::Select(int list, int index)
{
    // A list index outside 0 to 10 throws std::out_of_range from at(). An item index outside the
    // items falls back to 0: with 8 titles (9 items), index 9 or -1 selects the ignore text.
    m_Selected.at(static_cast<size_t>(list)) =
        index >= 0 && index < static_cast<int>(m_Items.size()) ? index : 0;
}

std::string ImportMapping::Load(const data::ProfileFile& mappingFile, data::TableKind kind)
{
    const std::string section = MappingSection(kind);
    std::string problems;
    auto problem = [&problems](const std::string& text) {
        problems += (problems.empty() ? "" : "; ") + text;
    };
    const int columns = static_cast<int>(m_Items.size()) - 1;
    for (int list = 0; list < ListCount; ++list) {
        const std::string key = MappingKey(list);
        const int index = mappingFile.ReadInteger(section, key, 0);
        const std::optional<std::string> text = mappingFile.Find(section, key);
        // A value is reported when it is out of range, or when its trimmed stored text is not the
        // plain decimal form of the integer read, so text such as "3a" is reported whatever it
        // reads as; a missing key is never reported.
        if (text && (index < 0 || index > columns || std::to_string(index) != data::Trim(*text)))
            problem(key + "=" + *text + " names no column (0 for none, 1 to " + std::to_string(columns) +
                    ")");
        // The selection is made even after a report: an out-of-range index becomes 0, and an
        // in-range one is kept.
        Select(list, index);
    }
    // Unselected lists may repeat. Each repeated pair is reported, so three keys naming one column
    // give three reports.
    for (int i = 0; i < ListCount; ++i) {
        if (Selected(i) == 0)
            continue;
        for (int j = i + 1; j < ListCount; ++j)
            if (Selected(j) == Selected(i))
                problem(MappingKey(i) + " and " + MappingKey(j) + " both name column " +
                        std::to_string(Selected(i)) + " (\"" + m_Items[static_cast<size_t>(Selected(i))] +
                        "\")");
    }
    if (problems.empty())
        return {};
    return "the mapping file " + mappingFile.Path().string() + ", section [" + section + "]: " + problems;
}

std::string ImportMapping::AmbiguousTitles() const
{
    for (size_t i = 0; i < m_Items.size(); ++i) {
        for (size_t j = i + 1; j < m_Items.size(); ++j) {
            if (m_Items[i] != m_Items[j])
                continue;
            // A match with item 0 means a title equals the ignore text. Only the first equal pair
            // found is reported.
            if (i == 0)
                return "column " + std::to_string(j) + " has the title \"" + m_Items[j] +
                       "\", which is also the text for a column that is not imported: give it another "
                       "title in the caption file";
            return "columns " + std::to_string(i) + " and " + std::to_string(j) + " have the same title \"" +
                   m_Items[i] +
                   "\", so the import cannot tell them apart: give them different titles in the "
                   "caption file";
        }
    }
    return {};
}

void ImportMapping::Store(data::ProfileFile& mappingFile, data::TableKind kind) const
{
    const std::string section = MappingSection(kind);
    // All eleven keys are written, zeros included, overwriting whatever the section held for them.
    for (int list = 0; list < ListCount; ++list)
        mappingFile.WriteInteger(section, MappingKey(list), Selected(list));
}

std::vector<std::string> ImportMapping::FieldMap() const
{
    std::vector<std::string> map;
    map.reserve(ListCount);
    for (int list = 0; list < ListCount; ++list)
        map.push_back(m_Items[static_cast<size_t>(Selected(list))]);
    return map;
}

std::filesystem::path MappingFilePath(const std::filesystem::path& startFolder)
{
    return startFolder / "default";
}

std::string MappingSection(data::TableKind kind)
{
    return kind == data::TableKind::Stocks ? "SHEET_FIELDS" : "PART_FIELDS";
}

std::string MappingKey(int list)
{
    const int number = list + 1;
    // The number is written as two digits: list 0 gives "FIELD01", and list 10 gives "FIELD11".
    return std::string("FIELD") + static_cast<char>('0' + number / 10 % 10) +
           static_cast<char>('0' + number % 10);
}

int SameFieldList(const std::vector<std::string>& fieldMap, std::string_view ignoreText)
{
    for (size_t i = 0; i < fieldMap.size(); ++i) {
        // A list set to the ignore text is never the first of a pair; e.g. {"A", ignore, "B", "A"}
        // returns 3.
        if (fieldMap[i] == ignoreText)
            continue;
        for (size_t j = i + 1; j < fieldMap.size(); ++j)
            if (fieldMap[i] == fieldMap[j])
                return static_cast<int>(j);
    }
    return -1;
}

} // namespace barvell::exchange
