/*
 * Loads a delimited text file into the preview grid. The file's bytes are read and rejected if
 * they are a workbook. Otherwise they are decoded and split on the detected separator, one record
 * per preview row. NUL characters are stripped and reported in a single warning.
 */
#include "exchange/csv_preview.h"

#include "data/plain_text.h"
#include "data/text_file.h"

namespace barvell::exchange {

std::string ReadCSVFile_utf8(PreviewGrid& preview, const std::filesystem::path& file,
                             std::vector<std::string>* warnings)
{
    std::string bytes;
    std::string error = data::ReadFileBytes(file, bytes);
    if (!error.empty())
        return error;
    // The workbook test runs on the raw bytes, before decoding.
    if (const std::string_view kind = data::WorkbookKind(bytes); !kind.empty())
        return "the file " + file.string() + " is " + std::string(kind) +
               ", not a comma-separated file: open it as a workbook";
    const std::string text = data::DecodeText(bytes);
    const char separator = data::DetectSeparator(text);
    // The preview is touched only after the read and the workbook test pass, so a failure leaves
    // it unchanged.
    preview.Clear();
    preview.SetDecimalComma(separator == ';');
    int r = 0;
    int nulRows = 0;
    int firstNulRow = 0;
    for (const auto& fields : data::ParseCommaSeparated(text, separator)) {
        if (r >= preview.RowCount())
            preview.SetRowCount(preview.RowCount() + PreviewGrid::GrowthStep);
        PreviewGrid::Row cells;
        bool nul = false;
        // Fields beyond the row's fixed cell count are dropped.
        for (size_t c = 0; c < fields.size() && c < cells.size(); ++c) {
            cells[c] = fields[c];
            // A cell cannot hold a NUL character: a later write would cut the text there.
            if (cells[c].find('\0') != std::string::npos) {
                std::erase(cells[c], '\0');
                nul = true;
            }
        }
        if (nul && nulRows++ == 0)
            firstNulRow = r + 1;
        preview.SetRowCells(r, std::move(cells));
        ++r;
    }
    if (warnings && nulRows > 0)
        warnings->push_back(file.string() + ": NUL characters were dropped from " + std::to_string(nulRows) +
                            (nulRows == 1 ? " line" : " lines") + ", the first line " +
                            std::to_string(firstNulRow));
    return {};
}

} // namespace barvell::exchange
