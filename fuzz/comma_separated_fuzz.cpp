// Comma-separated table files: any text parses, and records written with the writer's quoting
// parse back to the same fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/plain_text.h"
#include "data/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace barvell::data;
    const std::string text = DecodeText(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto records = ParseCommaSeparated(text);

    std::string written;
    for (const auto& fields : records) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                written += ',';
            written += CommaSeparatedField(fields[i]);
        }
        written += "\r\n";
    }
    if (ParseCommaSeparated(written) != records)
        __builtin_trap();

    TableGrid grid(TableKind::Stocks, 3);
    const int rows = FillTableFromText(grid, text);
    if (rows != static_cast<int>(records.size()) || grid.RowCount() < rows + 1)
        __builtin_trap();
    return 0;
}
