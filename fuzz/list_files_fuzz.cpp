// Stock and piece list files: any content loads into both tables and merges into filled ones.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/list_files.h"
#include "data/profile_file.h"
#include "data/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace barvell::data;
    ProfileFile file;
    file.SetText(DecodeText(std::string_view(reinterpret_cast<const char*>(data), size)));

    TableGrid sheets(TableKind::Stocks, 4);
    bool bestDimension = false;
    const int stocks = ReadListProfile(sheets, file, bestDimension).records;
    if (stocks < 0 || sheets.RowCount() != stocks + 2)
        __builtin_trap();
    TableGrid parts(TableKind::Pieces, 4);
    const int pieces = ReadListProfile(parts, file, bestDimension).records;
    if (pieces < 0 || parts.RowCount() != pieces + 2)
        __builtin_trap();

    // Merging into the tables just loaded, and into small ones, never leaves the grid.
    (void)AppendListProfile(sheets, file);
    (void)AppendListProfile(parts, file);
    TableGrid small(TableKind::Pieces, 2);
    small.SetRow(1, {"A", "", "10", "1", "2", ""});
    (void)AppendListProfile(small, file);
    return 0;
}
