/*
 * Holds the material type dialog's working state: the entry list with its ticks, the edit text and
 * the selected index. Activate fills the entries from the two name lists. Add, Modify, Delete and
 * RemoveAll change them through m_Edit and m_Selected. Close or Save then copies them back out
 * into the lists. TakeEditorItems works apart from that state, merging the table editor's names
 * into the type list before the dialog opens.
 */
#include "app/type_setup_dialog.h"

#include "data/type_list.h"

#include <algorithm>

namespace barvell::app {

void TypeSetupDialog::TakeEditorItems(std::vector<std::string>& typeNames,
                                      const std::vector<std::string>& editorItems)
{
    // The list keeps its own order: its names still offered by the editor stay where they are,
    // names the editor gained (typed into a table and added there) follow in the editor's order.
    std::vector<std::string> rest = editorItems;
    std::vector<std::string> kept;
    // Each match is erased from rest, so a name repeated in typeNames stays only as often as the
    // editor offers it. For example, typeNames {B, A, C} with editor {A, B, D} gives kept {B, A}
    // and rest {D}, so the result is {B, A, D}.
    for (const std::string& name : typeNames) {
        const auto found = std::find(rest.begin(), rest.end(), name);
        if (found == rest.end())
            continue;
        kept.push_back(name);
        rest.erase(found);
    }
    kept.insert(kept.end(), rest.begin(), rest.end());
    typeNames = std::move(kept);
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
    // With no entries the selection is -1, and Modify and Delete then do nothing.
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
    // After the erase, the index already points at the following entry; past the end it falls back
    // to the last one, so deleting entry 2 of 3 selects entry 1.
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
    // Both lists are rebuilt from the entries alone, so a tick for a name no longer listed is
    // dropped.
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
    return data::WriteTypeListFile(file, typeNames, checkedTypeNames);
}

std::vector<std::string> TypeSetupDialog::EntryNames() const
{
    std::vector<std::string> names;
    names.reserve(m_Entries.size());
    for (const auto& entry : m_Entries)
        names.push_back(entry.name);
    return names;
}

} // namespace barvell::app
