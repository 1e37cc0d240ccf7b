// OpenDocument spreadsheets: any "content.xml" opens or fails with a reason, and every table it
// lists reads within the preview's bounds, however large its repeat counts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/workbook.h"
#include "zip_parts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace barvell::exchange;
    const std::string content(reinterpret_cast<const char*>(data), size);
    const std::string package = barvell::fuzzing::BuildZip(
        {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}});
    try {
        const auto workbook = OpenWorkbookBytes(package);
        const int count = static_cast<int>(workbook->SheetNames().size());
        if (count == 0)
            __builtin_trap();
        for (int i = 0; i < count; ++i) {
            try {
                const SheetCells cells = workbook->ReadSheet(i);
                if (cells.rows.size() > static_cast<size_t>(MaxSheetRows))
                    __builtin_trap();
            } catch (const WorkbookError&) {
            }
        }
    } catch (const WorkbookError&) {
    }
    return 0;
}
