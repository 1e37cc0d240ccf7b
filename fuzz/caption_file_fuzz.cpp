// Caption files: any content overlays the caption table, the refresh reads it, and the entries the
// file names, written to a caption file, read back to the same texts (line ends inside a text
// become blanks, as in every profile value).
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "captions/caption_entries.h"
#include "captions/caption_refresh.h"
#include "captions/caption_table.h"
#include "data/profile_file.h"
#include "data/text_file.h"

namespace {

using namespace barvell;

bool HasLineEnd(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// Indexes of the entries a caption file names (keys match without regard to case). Reading only
// these gives the same table as reading every entry, which keeps one run short.
std::vector<int> NamedEntries(const data::ProfileFile& file)
{
    static const std::multimap<std::string, int> byKey = [] {
        std::multimap<std::string, int> keys;
        const auto entries = captions::CaptionEntries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            keys.emplace(Lower(entries[i].key), static_cast<int>(i));
        return keys;
    }();
    std::set<int> named;
    for (const std::string_view section : {captions::CaptionSection, captions::HintSection}) {
        for (const std::string& key : file.ReadSection(section)) {
            const auto [first, last] = byKey.equal_range(Lower(key));
            for (auto it = first; it != last; ++it)
                named.insert(it->second);
        }
    }
    return {named.begin(), named.end()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built once: every run starts from a copy instead of rebuilding the defaults.
    static const captions::CaptionTable defaults;

    data::ProfileFile file;
    file.SetText(data::DecodeText(std::string_view(reinterpret_cast<const char*>(data), size)));
    const std::vector<int> named = NamedEntries(file);
    captions::CaptionTable table = defaults;
    for (const int i : named)
        table.SetCaptionIndex(i, captions::CaptionSet::csFile2Cap, &file);
    captions::CaptionTable refreshed = table;
    captions::RefreshCaption(refreshed, "mm");

    data::ProfileFile out;
    for (const int i : named)
        table.CapToFile(i, out);
    data::ProfileFile reread;
    reread.SetText(out.Text());
    captions::CaptionTable again = defaults;
    for (const int i : NamedEntries(reread))
        again.SetCaptionIndex(i, captions::CaptionSet::csFile2Cap, &reread);
    for (const int i : named) {
        captions::CaptionEditBoxes written;
        captions::CaptionEditBoxes read;
        table.CapToEdit(i, written);
        again.CapToEdit(i, read);
        if ((!HasLineEnd(written.caption) && read.caption != written.caption) ||
            (!HasLineEnd(written.hint) && read.hint != written.hint))
            __builtin_trap();
    }
    return 0;
}
