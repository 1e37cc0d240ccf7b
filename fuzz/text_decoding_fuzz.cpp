// Text decoding of file bytes: any input decodes to well-formed UTF-8, and splitting it into lines
// loses no text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace barvell::data;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = DecodeText(bytes);
    if (!IsValidUtf8(text))
        __builtin_trap();
    if (!IsValidUtf8(DecodeUtf8Or1252Lines(bytes)) || !IsValidUtf8(Windows1252ToUtf8(bytes)))
        __builtin_trap();
    size_t kept = 0;
    for (const auto& line : SplitLines(text))
        kept += line.size();
    size_t breaks = 0;
    for (char c : text)
        breaks += c == '\r' || c == '\n';
    if (kept + breaks < text.size())
        __builtin_trap();
    for (const auto& line : SplitLinesCrLfOrLf(text)) {
        if (line.find('\n') != std::string::npos)
            __builtin_trap();
    }
    return 0;
}
