// Office Open XML workbooks: the parts of a package, as the fuzzer writes them, open or fail with
// a reason, and every sheet they list reads within the preview's bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/workbook.h"
#include "zip_parts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace barvell::exchange;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    static const std::vector<std::string> names{
        "_rels/.rels",          "xl/workbook.xml",          "xl/_rels/workbook.xml.rels",
        "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"};
    const std::string package = barvell::fuzzing::BuildZip(barvell::fuzzing::SplitParts(input, names));
    try {
        const auto workbook = OpenWorkbookBytes(package);
        const int count = static_cast<int>(workbook->SheetNames().size());
        if (count == 0)
            __builtin_trap(); // a workbook without worksheets must have been refused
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
