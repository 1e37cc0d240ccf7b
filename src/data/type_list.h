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

} // namespace barvell::data
