#include "data/plain_text.h"

#include <algorithm>
#include <vector>

#include "data/text_file.h"
#include "data/text_util.h"

namespace barvell::data {

std::vector<std::vector<std::string>> ParseCommaSeparated(std::string_view text)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> fields;
    size_t i = 0;
    const size_t n = text.size();
    // Ends the field that stops at i: a comma starts the next field, a line end the next record.
    auto atFieldEnd = [&](size_t at) { return at >= n || text[at] == ',' || text[at] == '\n'; };
    while (i < n) {
        std::string field;
        bool quoted = false;
        if (text[i] == '"') {
            // A quoted field: up to the quote that is not doubled; it may hold commas and line
            // ends. Without a closing quote the field is read as plain text after all.
            std::string inner;
            size_t j = i + 1;
            bool closed = false;
            while (j < n) {
                if (text[j] == '"') {
                    if (j + 1 < n && text[j + 1] == '"') {
                        inner += '"';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                inner += text[j++];
            }
            if (closed) {
                quoted = true;
                field = std::move(inner);
                i = j;
            }
        }
        // Plain text (or what follows a closing quote): up to the next comma or line end.
        size_t stop = i;
        while (!atFieldEnd(stop))
            ++stop;
        std::string_view rest = text.substr(i, stop - i);
        if (stop < n && text[stop] == '\n' && !rest.empty() && rest.back() == '\r')
            rest.remove_suffix(1);
        if (quoted)
            field += rest;
        else
            field = std::string(rest);
        fields.push_back(std::move(field));
        i = stop;
        if (i >= n) {
            records.push_back(std::move(fields));
            break;
        }
        const char separator = text[i++];
        if (separator == '\n') {
            records.push_back(std::move(fields));
            fields.clear();
        } else if (i >= n) {
            // A comma at the very end: the record ends with an empty field.
            fields.emplace_back();
            records.push_back(std::move(fields));
        }
    }
    return records;
}

std::string CommaSeparatedField(std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(field);
    std::string out;
    out.reserve(field.size() + 2);
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

int FillTableFromText(TableGrid& grid, std::string_view text)
{
    grid.BlankDataRows();
    const std::vector<std::vector<std::string>> records = ParseCommaSeparated(text);
    int n = 0;
    for (const auto& fields : records) {
        ++n;
        if (n >= grid.RowCount())
            grid.Grow(std::max(TableGrid::GrowthStep, static_cast<int>(records.size()) - n + 1));
        for (int col = 0; col < grid.ColCount() && col < static_cast<int>(fields.size()); ++col)
            grid.SetCell(col, n, fields[static_cast<size_t>(col)]);
    }
    grid.SetRowCount(std::max(n + 1, 2));
    return n;
}

PlainTextReadResult ReadTableTxtFile(TableGrid& grid, const std::filesystem::path& file,
                                     const TextSource& texts)
{
    PlainTextReadResult result;
    std::string error;
    auto text = ReadTextFile(file, nullptr, &error);
    if (!text) {
        result.message = "[" + error + "]" + texts.Text("MSG_CANT_READ_IMPORT_TXT_FILE");
        return result;
    }
    result.lines = FillTableFromText(grid, *text);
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
            line += CommaSeparatedField(Trim(grid.Cell(col, row)));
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
