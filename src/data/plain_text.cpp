/*
 * Reads and writes the stocks and pieces tables as separated text. Reading takes the file's bytes
 * and refuses a workbook by its leading signature. It then decodes the text, picks the separator
 * from the first line, splits the text into records and fills grid rows from row 1 down. On the
 * way it drops NUL characters and, in semicolon files, turns decimal commas in number columns into
 * the program's decimal separator. Writing trims each cell, quotes it when needed and ends every
 * field with a comma, so a written file always reads back as comma-separated.
 */
#include "data/plain_text.h"

#include <algorithm>
#include <vector>

#include "data/text_file.h"
#include "data/text_util.h"
#include "engine/pubfunc.h"

namespace barvell::data {

// Example: a,"b ""x""",c CR LF d gives the records {a, b "x", c} and {d}. Empty text gives no
// records, and a line end at the very end adds no empty record.
std::vector<std::vector<std::string>> ParseCommaSeparated(std::string_view text, char separator)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> fields;
    size_t i = 0;
    const size_t n = text.size();
    // Ends the field that stops at i: a separator starts the next field, a line end (LF, CR LF or
    // a lone CR) the next record.
    auto atFieldEnd = [&](size_t at) {
        return at >= n || text[at] == separator || text[at] == '\n' || text[at] == '\r';
    };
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
            // Unclosed: i is left at the quote, so the plain scan below keeps the quote as text
            // and stops at the first separator or line end.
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
        // Text between a closing quote and the separator is kept: "ab"cd reads as abcd.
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
        // The separator or line end is consumed here; CR LF counts as one line end, so it never
        // makes an empty record.
        const char end = text[i++];
        if (end == '\r' && i < n && text[i] == '\n')
            ++i;
        if (end == '\n' || end == '\r') {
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

// Quotes only a field holding a comma, quote, CR or LF, and doubles each inner quote: a"b becomes
// "a""b". ParseCommaSeparated reads either form back as a"b.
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

// Counts separators on the first line only, outside quoted fields. Example: 6000,5;2 has 1 comma,
// which stands between digits, and 1 semicolon, so it gives ';'. The text a,b gives ','. With no
// separators at all the result is ','. Semicolons win a tie with tabs.
char DetectSeparator(std::string_view text)
{
    size_t commas = 0, decimalCommas = 0, semicolons = 0, tabs = 0;
    bool inQuotes = false;
    auto digit = [&text](size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // A quote opens a field only at its start; inside a quoted field "" is one quote.
            if (!inQuotes && (i == 0 || text[i - 1] == ',' || text[i - 1] == ';' || text[i - 1] == '\t'))
                inQuotes = true;
            else if (inQuotes && i + 1 < text.size() && text[i + 1] == '"')
                ++i;
            else if (inQuotes)
                inQuotes = false;
            continue;
        }
        if (inQuotes)
            continue;
        // A line end inside a quoted field does not end the count; only one outside quotes does.
        if (c == '\n' || c == '\r')
            break;
        commas += c == ',';
        decimalCommas += c == ',' && i > 0 && digit(i - 1) && digit(i + 1);
        semicolons += c == ';';
        tabs += c == '\t';
    }
    // A semicolon or tab file's first line may hold decimal commas ("6000,5"): commas that all
    // stand between digits do not make it a comma file.
    if (commas > 0 && (commas != decimalCommas || (semicolons == 0 && tabs == 0)))
        return ',';
    if (semicolons == 0 && tabs == 0)
        return ',';
    return semicolons >= tabs ? ';' : '\t';
}

// Only these columns get decimal-comma conversion in semicolon files; text columns keep their
// commas.
bool IsNumberColumn(TableKind kind, int col)
{
    if (kind == TableKind::Stocks)
        return col == StockColumn::Length || col == StockColumn::Qty || col == StockColumn::Cost;
    return col == PieceColumn::Length || col == PieceColumn::Qty || col == PieceColumn::MaxQty;
}

// Example: " 6000,5 " becomes " 6000" + DecimalSeparator() + "5 ", with its blanks kept. "1,2,3",
// "12," and "abc" come back unchanged, while ",5" is converted.
std::string DecimalCommaNumber(const std::string& field)
{
    // Digits, one comma, digits (a sign before, blanks around), as a comma-decimal spreadsheet
    // writes a number; anything else stays as it is.
    const size_t first = field.find_first_not_of(' ');
    const size_t last = field.find_last_not_of(' ');
    if (first == std::string::npos)
        return field;
    size_t i = first;
    if (field[i] == '-' || field[i] == '+')
        ++i;
    size_t comma = std::string::npos;
    size_t digits = 0;
    for (; i <= last; ++i) {
        if (field[i] >= '0' && field[i] <= '9') {
            ++digits;
        } else if (field[i] == ',' && comma == std::string::npos) {
            comma = i;
        } else {
            return field;
        }
    }
    if (comma == std::string::npos || comma == last || digits == 0)
        return field;
    std::string number = field;
    number.replace(comma, 1, engine::DecimalSeparator());
    return number;
}

// Matches the file's leading bytes against two workbook signatures. Any other start gives an empty
// view, which callers test with empty().
std::string_view WorkbookKind(std::string_view bytes)
{
    if (bytes.starts_with(std::string_view("PK\x03\x04", 4)))
        return "a workbook (.xlsx, .xlsm or .ods: a zip package)";
    if (bytes.starts_with(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return "a workbook (.xls)";
    return {};
}

// Row 0 holds the titles, so record k lands in row k. Fields beyond ColCount are dropped, and
// cells a short record does not reach stay blank from BlankDataRows. Returns the number of records
// read.
int FillTableFromText(TableGrid& grid, std::string_view text, std::vector<std::string>* warnings)
{
    grid.BlankDataRows();
    const char separator = DetectSeparator(text);
    std::vector<std::vector<std::string>> records = ParseCommaSeparated(text, separator);
    int n = 0;
    int nulRows = 0;
    int firstNulRow = 0;
    for (auto& fields : records) {
        ++n;
        if (n >= grid.RowCount())
            grid.Grow(std::max(TableGrid::GrowthStep, static_cast<int>(records.size()) - n + 1));
        bool nul = false;
        for (int col = 0; col < grid.ColCount() && col < static_cast<int>(fields.size()); ++col) {
            std::string& field = fields[static_cast<size_t>(col)];
            // A cell cannot hold a NUL character: a later write would cut the text there.
            if (field.find('\0') != std::string::npos) {
                std::erase(field, '\0');
                nul = true;
            }
            if (separator == ';' && IsNumberColumn(grid.Kind(), col))
                field = DecimalCommaNumber(field);
            grid.SetCell(col, n, std::move(field));
        }
        // The post-increment is 0 only for the first row with a NUL, so firstNulRow keeps that
        // row.
        if (nul && nulRows++ == 0)
            firstNulRow = n;
    }
    // Empty text still leaves the title row and one blank data row, because the count is never
    // below 2.
    grid.SetRowCount(std::max(n + 1, 2));
    if (warnings && nulRows > 0)
        warnings->push_back("NUL characters were dropped from " + std::to_string(nulRows) +
                            (nulRows == 1 ? " row" : " rows") + ", the first row " +
                            std::to_string(firstNulRow));
    return n;
}

// On a read error or a workbook, the reason is put in brackets before the localized message and
// the grid is left untouched. Otherwise each warning is prefixed with the file path, and a
// successful read always sets disableSave.
PlainTextReadResult ReadTableTxtFile(TableGrid& grid, const std::filesystem::path& file,
                                     const TextSource& texts)
{
    PlainTextReadResult result;
    std::string bytes;
    std::string error = ReadFileBytes(file, bytes);
    if (error.empty() && !WorkbookKind(bytes).empty())
        error = "the file " + file.string() + " is " + std::string(WorkbookKind(bytes)) +
                ", not a comma-separated file: give it the workbook's extension to read it as a workbook";
    if (!error.empty()) {
        result.message = "[" + error + "]" + texts.Text("MSG_CANT_READ_IMPORT_TXT_FILE");
        return result;
    }
    std::vector<std::string> warnings;
    result.lines = FillTableFromText(grid, DecodeText(bytes), &warnings);
    for (const std::string& warning : warnings)
        result.warnings.push_back(file.string() + ": " + warning);
    result.disableSave = true;
    return result;
}

// Stocks and pieces share one reader; the grid's Kind() decides which columns count as numbers.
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

// Row 0, the titles, is written only when withTitles is set. Each cell is trimmed and followed by
// a comma, so cells a, b and "" make the line a,b,, and ParseCommaSeparated reads that back as
// four fields, the last one empty.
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
