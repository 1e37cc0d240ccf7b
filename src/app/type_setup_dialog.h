#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace barvell::app {

// One entry of the dialog's check list.
struct TypeEntry
{
    std::string name;
    bool checked = false;
};

// The material type dialog (TFormSetupTypeString) without its widgets.
class TypeSetupDialog
{
  public:
    // Opening (ButtonTypeSetupClick step 1): TypeNames takes the entries of the table's type
    // editor, keeping its own order: its names the editor no longer offers go, names the editor
    // gained are appended in the editor's order. CheckedTypeNames does not change.
    static void TakeEditorItems(std::vector<std::string>& typeNames,
                                const std::vector<std::string>& editorItems);

    // Activation: clears the edit, fills the check list with typeNames in order, ticks every entry
    // equal to a name of checkedTypeNames, selects the first entry (none when empty).
    void Activate(const std::vector<std::string>& typeNames,
                  const std::vector<std::string>& checkedTypeNames);

    // Add: a non-empty edit text is appended as it stands (duplicates allowed), unticked.
    void Add();
    // Modify: with a non-empty edit text and a selected entry, the entry takes the text; its tick
    // stays.
    void Modify();
    // Delete: removes the selected entry; the entry now at that place (or the last) is selected.
    void Delete();
    // Remove All: empties the check list.
    void RemoveAll();
    // Close (the button showing "confirm"): copies the check list into the two lists.
    void Close(std::vector<std::string>& typeNames, std::vector<std::string>& checkedTypeNames) const;
    // Save: Close, then writes the file (normally "default.typ" in the start folder). Returns the
    // write's error text ("" on success); the lists are copied either way.
    [[nodiscard]] std::string Save(std::vector<std::string>& typeNames,
                                   std::vector<std::string>& checkedTypeNames,
                                   const std::filesystem::path& file) const;

    // The entry names in order (what PutTypeIntoList takes once the dialog exists).
    std::vector<std::string> EntryNames() const;

    std::string m_Edit;               // EditTypeString
    std::vector<TypeEntry> m_Entries; // CheckListBoxMaterialType
    int m_Selected = -1;              // selected entry, -1 none
};

} // namespace barvell::app
