/*
 * Reads the worksheets of an OpenDocument spreadsheet package into SheetCells rows of eleven
 * texts. OdsWorkbook parses content.xml once in its constructor and keeps one node per table;
 * those nodes point into m_Content and stay valid as long as the object does. ReadSheet runs a
 * SheetWalk over one table. The walk descends into row groups, expands repeated rows and cells,
 * and turns each cell into text through CellText and AppendParagraphText. It stores rows only up
 * to MaxSheetRows and counts the non-blank ones beyond that, up to MaxSheetRowNumber.
 */
#include "exchange/ods_reader.h"

#include <algorithm>
#include <stdexcept>

#include "exchange/xml_parts.h"
#include "exchange/zip_archive.h"

namespace barvell::exchange {

namespace {

// Reads a repeat count attribute: at least 1; huge counts are fine, callers clamp them.
long long Repeats(const pugi::xml_node& node, std::string_view attribute)
{
    // A missing attribute reads as 1, and any count below 1 becomes 1, so every row or cell takes
    // at least one place.
    const long long n = Attribute(node, attribute).as_llong(1);
    return n < 1 ? 1 : n;
}

// Deeper nesting of spans or row groups than this is not met in real files; it is cut off so that
// a crafted file cannot exhaust the stack.
constexpr int MaxNesting = 64;

void AppendParagraphText(const pugi::xml_node& node, std::string& text, int depth = 0)
{
    // Text nested deeper than MaxNesting is dropped rather than read.
    if (depth > MaxNesting)
        return;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        } else if (child.type() == pugi::node_element) {
            const std::string_view name = LocalName(child.name());
            if (name == "s") {
                // A run of spaces is capped at 1024, so a huge c attribute cannot inflate the cell
                // text.
                const long long n = std::min<long long>(Repeats(child, "c"), 1024);
                text.append(static_cast<size_t>(n), ' ');
            } else if (name == "tab") {
                text += '\t';
            } else if (name == "line-break") {
                text += '\n';
            } else if (name == "annotation" || name == "note") {
                // Comments are not part of the cell's text.
            } else {
                // Any other element, such as a span or a link, contributes the text inside it.
                AppendParagraphText(child, text, depth + 1);
            }
        }
    }
}

std::string CellText(const pugi::xml_node& cell)
{
    // A typed cell reads from its value attribute; when that attribute is missing, the code falls
    // through to the displayed paragraphs below.
    std::string_view type = Attribute(cell, "value-type").value();
    if (type == "float" || type == "percentage" || type == "currency") {
        if (const pugi::xml_attribute value = Attribute(cell, "value"))
            return NumberCellText(std::string_view(value.value()));
    } else if (type == "boolean") {
        if (const pugi::xml_attribute value = Attribute(cell, "boolean-value"))
            return std::string_view(value.value()) == "true" ? "TRUE" : "FALSE";
    } else if (type == "date") {
        if (const pugi::xml_attribute value = Attribute(cell, "date-value"))
            return value.value();
    } else if (type == "time") {
        if (const pugi::xml_attribute value = Attribute(cell, "time-value"))
            return value.value();
    }
    std::string text;
    bool first = true;
    for (pugi::xml_node p : cell.children()) {
        // Only p and h children count, joined by one line break each: paragraphs "a" and "b" give
        // "a\nb", and a cell with neither gives "".
        if (!IsNamed(p, "p") && !IsNamed(p, "h"))
            continue;
        if (!first)
            text += '\n';
        first = false;
        AppendParagraphText(p, text);
    }
    return text;
}

struct SheetWalk
{
    SheetCells& cells;
    long long nextRow = 1; // sheet row number of the next row element

    // Rows below MaxSheetRows are only counted; past the last row a sheet can have there is
    // nothing more to count.
    bool Done() const { return nextRow > MaxSheetRowNumber; }

    void Row(const pugi::xml_node& row)
    {
        const long long repeat = Repeats(row, "number-rows-repeated");
        PreviewGrid::Row values;
        bool any = false;
        // col counts the preview columns filled. Covered cells of a merge take their place as
        // well, so the columns stay aligned with the sheet.
        long long col = 0;
        for (pugi::xml_node cell : row.children()) {
            if (col >= PreviewGrid::ColCount)
                break;
            if (!IsNamed(cell, "table-cell") && !IsNamed(cell, "covered-table-cell"))
                continue;
            const long long span = Repeats(cell, "number-columns-repeated");
            const std::string text = CellText(cell);
            // A repeated cell fills span columns but never goes past the eleventh, so a huge span
            // costs at most eleven copies.
            for (long long k = 0; k < span && col < PreviewGrid::ColCount; ++k, ++col)
                values[static_cast<size_t>(col)] = text;
            any = any || !text.empty();
        }
        // last is the final sheet row of this repeated block that is kept, cut off at
        // MaxSheetRows.
        const long long last = std::min<long long>(nextRow + repeat - 1, MaxSheetRows);
        if (any && RowHasText(values)) {
            const long long end = std::min<long long>(nextRow + repeat - 1, MaxSheetRowNumber);
            // Rows of the block after MaxSheetRows, up to the sheet's last possible row, are
            // counted as left out. With M = MaxSheetRows, a non-blank block that starts at M - 1
            // and repeats 5 times covers M - 1 to M + 3 and adds 3.
            cells.rowsBeyondLimit +=
                std::max<long long>(0, end - std::max<long long>(nextRow, MaxSheetRows + 1LL) + 1);
        }
        // A block that starts beyond the limit is only counted. A kept block with any non-empty
        // text fills rows nextRow to last, and rows skipped before it stay blank after the resize.
        if (any && nextRow <= MaxSheetRows) {
            if (cells.rows.size() < static_cast<size_t>(last))
                cells.rows.resize(static_cast<size_t>(last));
            for (long long r = nextRow; r <= last; ++r)
                cells.rows[static_cast<size_t>(r - 1)] = values;
        }
        // The step is capped at MaxSheetRowNumber + 1, so Done holds after a huge repeat and
        // nextRow cannot overflow.
        nextRow = nextRow + std::min<long long>(repeat, MaxSheetRowNumber + 1LL);
    }

    // Rows may sit in row groups, header rows and row blocks, nested.
    void Rows(const pugi::xml_node& parent, int depth = 0)
    {
        if (depth > MaxNesting)
            return;
        for (pugi::xml_node child : parent.children()) {
            // The walk stops once nextRow has passed the sheet's last row, leaving later elements
            // unread.
            if (Done())
                return;
            if (IsNamed(child, "table-row"))
                Row(child);
            else if (IsNamed(child, "table-row-group") || IsNamed(child, "table-header-rows") ||
                     IsNamed(child, "table-rows"))
                Rows(child, depth + 1);
        }
    }
};

} // namespace

OdsWorkbook::OdsWorkbook(std::shared_ptr<const ZipArchive> zip) : m_Zip(std::move(zip))
{
    ParsePart(m_Content, m_Zip->Read("content.xml"), "content.xml");
    // The part must hold document-content, then body, then spreadsheet; otherwise the package is
    // rejected.
    const pugi::xml_node spreadsheet =
        Child(Child(Child(m_Content, "document-content"), "body"), "spreadsheet");
    if (!spreadsheet)
        throw WorkbookError("the file is an OpenDocument file but not a spreadsheet");
    for (pugi::xml_node table : spreadsheet.children()) {
        if (!IsNamed(table, "table"))
            continue;
        // A table without a name attribute gets an empty sheet name. Names and nodes stay
        // index-aligned for ReadSheet.
        m_Tables.push_back(table);
        m_SheetNames.emplace_back(Attribute(table, "name").value());
    }
    if (m_Tables.empty())
        throw WorkbookError("the workbook has no worksheet");
}

SheetCells OdsWorkbook::ReadSheet(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_Tables.size()))
        throw std::out_of_range("worksheet " + std::to_string(index) + " does not exist");
    SheetCells cells;
    // Each call walks the table afresh from sheet row 1 into new cells.
    SheetWalk walk{cells};
    walk.Rows(m_Tables[static_cast<size_t>(index)]);
    return cells;
}

} // namespace barvell::exchange
