#include "data/plain_text.h"

#include <algorithm>
#include <vector>

#include "data/text_file.h"
#include "data/text_util.h"

namespace barvell::data {

PlainTextReadResult ReadTableTxtFile(TableGrid& grid, const std::filesystem::path& file,
                                     const TextSource& texts)
{
    PlainTextReadResult result;
    grid.BlankDataRows();
    std::string error;
    auto text = ReadTextFile(file, nullptr, &error);
    if (!text) {
        result.message = "[" + error + "]" + texts.Text("MSG_CANT_READ_IMPORT_TXT_FILE");
        return result;
    }
    const std::vector<std::string> lines = SplitLinesCrLfOrLf(*text);
    int n = 0;
    for (const auto& line : lines) {
        ++n;
        if (n >= grid.RowCount())
            grid.Grow();
        std::string_view rest = line;
        for (int col = 0; col < grid.ColCount(); ++col) {
            const size_t comma = rest.find(',');
            if (comma == std::string_view::npos) {
                grid.SetCell(col, n, std::string(rest));
                break;
            }
            grid.SetCell(col, n, std::string(rest.substr(0, comma)));
            rest.remove_prefix(comma + 1);
        }
    }
    grid.SetRowCount(std::max(n + 1, 2));
    result.lines = n;
    result.disableSave = true;
    return result;
}

PlainTextReadResult ReadSheetsTXTFile(TableGrid& sheets, const std::filesystem::path& file,
                                      const TextSource& texts)
{
    return ReadTableTxtFile(sheets, file, texts);
}

PlainTextReadResult ReadPartsTXTFile(TableGrid& parts, const std::filesystem::path& file,
                                     const TextSource& texts)
{
    return ReadTableTxtFile(parts, file, texts);
}

std::string WriteTableTxtFile(const TableGrid& grid, const std::filesystem::path& file, bool withTitles)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(grid.RowCount()));
    for (int row = withTitles ? 0 : 1; row < grid.RowCount(); ++row) {
        std::string line;
        for (int col = 0; col < grid.ColCount(); ++col) {
            line += Trim(grid.Cell(col, row));
            line += ',';
        }
        lines.push_back(std::move(line));
    }
    return WriteTextLines(file, lines, true);
}

std::string WriteSheetsTxtFile(const TableGrid& sheets, const std::filesystem::path& file, bool withTitles)
{
    return WriteTableTxtFile(sheets, file, withTitles);
}

std::string WritePartsTxtFile(const TableGrid& parts, const std::filesystem::path& file, bool withTitles)
{
    return WriteTableTxtFile(parts, file, withTitles);
}

} // namespace barvell::data
