// The profile (INI) reader: any text parses, every read and write works on it, and the text it
// writes reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/profile_file.h"
#include "data/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace barvell::data;
    const std::string text = DecodeText(std::string_view(reinterpret_cast<const char*>(data), size));
    ProfileFile file;
    file.SetText(text);
    const std::string written = file.Text();
    for (const auto& section : file.ReadSections()) {
        if (!file.SectionExists(section))
            __builtin_trap();
        for (const auto& key : file.ReadSection(section)) {
            const auto value = file.Find(section, key);
            if (!value || file.ReadString(section, key, "\x01") != *value)
                __builtin_trap();
            file.ReadInteger(section, key, 7);
            file.ReadBool(section, key, true);
        }
    }
    ProfileFile again;
    again.SetText(written);
    if (again.Text() != written)
        __builtin_trap();

    // A written value reads back as ProfileValue of it, line ends becoming blanks.
    std::string value(text.substr(0, 40));
    file.WriteString("Fuzz", "Key", value);
    for (char& c : value) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    if (file.ReadString("Fuzz", "Key", "") != ProfileValue(value))
        __builtin_trap();
    file.WriteInteger("Fuzz", "Number", -12);
    if (file.ReadInteger("Fuzz", "Number", 0) != -12)
        __builtin_trap();
    file.DeleteKey("Fuzz", "Key");
    if (file.ValueExists("Fuzz", "Key"))
        __builtin_trap();
    file.EraseSection("Fuzz");
    if (file.SectionExists("Fuzz"))
        __builtin_trap();
    file.EraseAllSections();
    return 0;
}
