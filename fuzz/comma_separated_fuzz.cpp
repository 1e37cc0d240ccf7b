// Comma-separated table files: any text parses, records written with the writer's quoting parse
// back to the same fields, and the separator detection and the table reader agree.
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

    // The separator: a comma unless the first line has none outside quotes; a file without
    // semicolons and tabs is always read with commas, as it always was.
    const char separator = DetectSeparator(text);
    if (separator != ',' && separator != ';' && separator != '\t')
        __builtin_trap();
    if (text.find_first_of(";\t") == std::string::npos && separator != ',')
        __builtin_trap();
    const auto separated = ParseCommaSeparated(text, separator);

    TableGrid grid(TableKind::Stocks, 3);
    const int rows = FillTableFromText(grid, text);
    if (rows != static_cast<int>(separated.size()) || grid.RowCount() < rows + 1)
        __builtin_trap();
    for (int row = 1; row <= rows; ++row)
        for (int col = 0; col < grid.ColCount(); ++col)
            if (grid.Cell(col, row).find('\0') != std::string::npos)
                __builtin_trap();
    return 0;
}
