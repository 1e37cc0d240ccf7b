#include "exchange/import_mapping.h"

namespace barvell::exchange {

ImportMapping::ImportMapping(std::string ignoreText, const std::vector<std::string>& columnTitles)
{
    m_Items.reserve(columnTitles.size() + 1);
    m_Items.push_back(std::move(ignoreText));
    m_Items.insert(m_Items.end(), columnTitles.begin(), columnTitles.end());
}

void ImportMapping::Select(int list, int index)
{
    m_Selected.at(static_cast<size_t>(list)) =
        index >= 0 && index < static_cast<int>(m_Items.size()) ? index : 0;
}

void ImportMapping::Load(const data::ProfileFile& mappingFile, data::TableKind kind)
{
    const std::string section = MappingSection(kind);
    for (int list = 0; list < ListCount; ++list)
        Select(list, mappingFile.ReadInteger(section, MappingKey(list), 0));
}

void ImportMapping::Store(data::ProfileFile& mappingFile, data::TableKind kind) const
{
    const std::string section = MappingSection(kind);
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
    return std::string("FIELD") + static_cast<char>('0' + number / 10 % 10) +
           static_cast<char>('0' + number % 10);
}

int SameFieldList(const std::vector<std::string>& fieldMap, std::string_view ignoreText)
{
    for (size_t i = 0; i < fieldMap.size(); ++i) {
        if (fieldMap[i] == ignoreText)
            continue;
        for (size_t j = i + 1; j < fieldMap.size(); ++j)
            if (fieldMap[i] == fieldMap[j])
                return static_cast<int>(j);
    }
    return -1;
}

} // namespace barvell::exchange
