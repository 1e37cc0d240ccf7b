#include "data/type_list.h"

#include <algorithm>

#include "data/profile_file.h"
#include "data/text_util.h"

namespace barvell::data {

void ReadTypeListFile(const std::filesystem::path& path, std::vector<std::string>& typeNames,
                      std::vector<std::string>& checkedTypeNames)
{
    typeNames.clear();
    checkedTypeNames.clear();
    ProfileFile file(path);
    const int count = std::min(file.ReadInteger("HEAD", "NUMBER", 0), MaxTypeNames);
    for (int i = 0; i < count; ++i) {
        const std::string section = "TYPE" + std::to_string(i);
        std::string name = file.ReadString(section, "STRING", "NOSTR");
        if (file.ReadBool(section, "CHECK", true))
            checkedTypeNames.push_back(name);
        typeNames.push_back(std::move(name));
    }
}

std::string WriteTypeListFile(const std::filesystem::path& path, const std::vector<std::string>& typeNames,
                              const std::vector<std::string>& checkedTypeNames)
{
    ProfileFile file(path);
    file.EraseAllSections();
    file.WriteInteger("HEAD", "NUMBER", static_cast<int32_t>(typeNames.size()));
    for (size_t i = 0; i < typeNames.size(); ++i) {
        const std::string section = "TYPE" + std::to_string(i);
        const bool checked = std::find(checkedTypeNames.begin(), checkedTypeNames.end(), typeNames[i]) !=
                             checkedTypeNames.end();
        file.WriteString(section, "STRING", typeNames[i]);
        file.WriteBool(section, "CHECK", checked);
    }
    return file.Save();
}

void SortTypeItems(std::vector<std::string>& items)
{
    std::stable_sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
        const std::string la = AsciiLower(a);
        const std::string lb = AsciiLower(b);
        if (la != lb)
            return la < lb;
        return a < b;
    });
}

std::vector<std::string> PutTypeIntoList(const std::vector<std::string>& typeNames,
                                         const std::vector<std::string>* dialogEntries)
{
    std::vector<std::string> items = dialogEntries ? *dialogEntries : typeNames;
    SortTypeItems(items);
    return items;
}

void TypeSetupDialog::TakeEditorItems(std::vector<std::string>& typeNames,
                                      const std::vector<std::string>& editorItems)
{
    typeNames = editorItems;
}

void TypeSetupDialog::Activate(const std::vector<std::string>& typeNames,
                               const std::vector<std::string>& checkedTypeNames)
{
    m_Edit.clear();
    m_Entries.clear();
    for (const auto& name : typeNames) {
        const bool checked =
            std::find(checkedTypeNames.begin(), checkedTypeNames.end(), name) != checkedTypeNames.end();
        m_Entries.push_back(TypeEntry{name, checked});
    }
    m_Selected = m_Entries.empty() ? -1 : 0;
}

void TypeSetupDialog::Add()
{
    if (!m_Edit.empty())
        m_Entries.push_back(TypeEntry{m_Edit, false});
}

void TypeSetupDialog::Modify()
{
    if (!m_Edit.empty() && m_Selected >= 0 && m_Selected < static_cast<int>(m_Entries.size()))
        m_Entries[static_cast<size_t>(m_Selected)].name = m_Edit;
}

void TypeSetupDialog::Delete()
{
    if (m_Selected < 0 || m_Selected >= static_cast<int>(m_Entries.size()))
        return;
    m_Entries.erase(m_Entries.begin() + m_Selected);
    if (m_Entries.empty())
        m_Selected = -1;
    else if (m_Selected >= static_cast<int>(m_Entries.size()))
        m_Selected = static_cast<int>(m_Entries.size()) - 1;
}

void TypeSetupDialog::RemoveAll()
{
    m_Entries.clear();
    m_Selected = -1;
}

void TypeSetupDialog::Close(std::vector<std::string>& typeNames,
                            std::vector<std::string>& checkedTypeNames) const
{
    typeNames.clear();
    checkedTypeNames.clear();
    for (const auto& entry : m_Entries) {
        typeNames.push_back(entry.name);
        if (entry.checked)
            checkedTypeNames.push_back(entry.name);
    }
}

std::string TypeSetupDialog::Save(std::vector<std::string>& typeNames,
                                  std::vector<std::string>& checkedTypeNames,
                                  const std::filesystem::path& file) const
{
    Close(typeNames, checkedTypeNames);
    return WriteTypeListFile(file, typeNames, checkedTypeNames);
}

std::vector<std::string> TypeSetupDialog::EntryNames() const
{
    std::vector<std::string> names;
    names.reserve(m_Entries.size());
    for (const auto& entry : m_Entries)
        names.push_back(entry.name);
    return names;
}

} // namespace barvell::data
