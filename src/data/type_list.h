#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace barvell::data {

// The material type list file (".typ"): "HEAD"/"NUMBER", then "TYPE0", "TYPE1", ... each with
// "STRING" (the name) and "CHECK" (1 when selected for optimising).

// ReadTypeListFile: empties both lists, then reads NUMBER names (default "NOSTR", selected unless
// CHECK reads 0). A missing file gives two empty lists. NUMBER is taken as at most
// MaxTypeNames so that a damaged file cannot exhaust memory.
inline constexpr int MaxTypeNames = 100000;
void ReadTypeListFile(const std::filesystem::path& file, std::vector<std::string>& typeNames,
                      std::vector<std::string>& checkedTypeNames);

// WriteTypeListFile: replaces every section of the file with the lists (CHECK "1" for a name that
// equals an entry of checkedTypeNames, case-sensitively). Atomic: returns "" or
// "Unable to write to <file>".
[[nodiscard]] std::string WriteTypeListFile(const std::filesystem::path& file,
                                            const std::vector<std::string>& typeNames,
                                            const std::vector<std::string>& checkedTypeNames);

// Orders names as the type list editor of the tables keeps its items: alphabetically without
// regard to case (then by code units), equal names kept in their order.
void SortTypeItems(std::vector<std::string>& items);

// PutTypeIntoList: the items of the type list editor, from the dialog's entries once the dialog
// has been opened (dialogEntries non-null), else from typeNames; sorted.
std::vector<std::string> PutTypeIntoList(const std::vector<std::string>& typeNames,
                                         const std::vector<std::string>* dialogEntries = nullptr);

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
    // Opening (ButtonTypeSetupClick step 1): TypeNames becomes the entries of the table's type
    // editor, in their order; CheckedTypeNames does not change.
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

} // namespace barvell::data
