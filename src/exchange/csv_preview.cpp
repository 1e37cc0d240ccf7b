#include "exchange/csv_preview.h"

#include "data/text_file.h"

namespace barvell::exchange {

PreviewGrid::Row SplitPreviewLine(std::string_view line)
{
    PreviewGrid::Row cells;
    std::string_view rest = line;
    for (auto& cell : cells) {
        const size_t comma = rest.find(',');
        if (comma == std::string_view::npos) {
            cell = std::string(rest);
            break;
        }
        cell = std::string(rest.substr(0, comma));
        rest.remove_prefix(comma + 1);
    }
    return cells;
}

std::string ReadCSVFile_utf8(PreviewGrid& preview, const std::filesystem::path& file)
{
    std::string error;
    const auto text = data::ReadTextFile(file, nullptr, &error);
    if (!text)
        return error;
    preview.Clear();
    int r = 0;
    for (const auto& line : data::SplitLinesCrLfOrLf(*text)) {
        if (r >= preview.RowCount())
            preview.SetRowCount(preview.RowCount() + PreviewGrid::GrowthStep);
        preview.SetRowCells(r, SplitPreviewLine(line));
        ++r;
    }
    return {};
}

} // namespace barvell::exchange
