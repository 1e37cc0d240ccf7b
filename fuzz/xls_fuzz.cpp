// Old binary workbooks (.xls): any file opens or fails with a reason, every worksheet reads within
// the preview's bounds, and the preview's row rules hold on what was read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "exchange/excel_preview.h"
#include "exchange/workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace barvell::exchange;
    // The .xls reader works on a named file.
    char name[] = "/tmp/barvell-xls-fuzz-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        return 0;
    size_t written = 0;
    while (written < size) {
        const ssize_t n = write(fd, data + written, size - written);
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    close(fd);
    try {
        const auto workbook = OpenWorkbook(name);
        const int count = static_cast<int>(workbook->SheetNames().size());
        if (count == 0)
            __builtin_trap();
        for (int i = 0; i < count; ++i) {
            try {
                const SheetCells cells = workbook->ReadSheet(i);
                if (cells.rows.size() > static_cast<size_t>(MaxSheetRows) || cells.rowsBeyondLimit < 0)
                    __builtin_trap();
                PreviewGrid preview;
                FillPreviewFromSheet(preview, cells);
                if (preview.RowCount() > MaxSheetRows + 1)
                    __builtin_trap();
            } catch (const WorkbookError&) {
            }
        }
    } catch (const WorkbookError&) {
    }
    std::remove(name);
    return 0;
}
