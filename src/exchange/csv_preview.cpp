#include "exchange/csv_preview.h"

#include "data/plain_text.h"
#include "data/text_file.h"

namespace barvell::exchange {

std::string ReadCSVFile_utf8(PreviewGrid& preview, const std::filesystem::path& file)
{
    std::string error;
    const auto text = data::ReadTextFile(file, nullptr, &error);
    if (!text)
        return error;
    preview.Clear();
    int r = 0;
    for (const auto& fields : data::ParseCommaSeparated(*text)) {
        if (r >= preview.RowCount())
            preview.SetRowCount(preview.RowCount() + PreviewGrid::GrowthStep);
        PreviewGrid::Row cells;
        for (size_t c = 0; c < fields.size() && c < cells.size(); ++c)
            cells[c] = fields[c];
        preview.SetRowCells(r, std::move(cells));
        ++r;
    }
    return {};
}

} // namespace barvell::exchange
