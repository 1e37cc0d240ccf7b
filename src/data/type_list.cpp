/*
 * Reads and writes the material type list profile file and orders its names for the list editor.
 * Reading rebuilds both lists from the HEAD count and the numbered TYPE sections. Writing clears
 * the file, writes one section per name with its check flag, then saves. PutTypeIntoList takes the
 * dialog's entries when given, else the stored names, and sorts them.
 */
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
    // A negative NUMBER leaves count at or below zero, so nothing is read.
    const int count = std::min(file.ReadInteger("HEAD", "NUMBER", 0), MaxTypeNames);
    for (int i = 0; i < count; ++i) {
        const std::string section = "TYPE" + std::to_string(i);
        std::string name = file.ReadString(section, "STRING", "NOSTR");
        // Duplicate names are each pushed, into both lists when checked.
        if (file.ReadBool(section, "CHECK", true))
            checkedTypeNames.push_back(name);
        typeNames.push_back(std::move(name));
    }
}

std::string WriteTypeListFile(const std::filesystem::path& path, const std::vector<std::string>& typeNames,
                              const std::vector<std::string>& checkedTypeNames)
{
    ProfileFile file(path);
    // Erasing first drops old TYPE sections past the new count, e.g. TYPE2 to TYPE4 when five
    // names shrink to two.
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
        // Case-equal names fall back to byte order, so "ABC" sorts before "abc".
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

} // namespace barvell::data
