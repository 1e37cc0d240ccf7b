/*
 * Reads Office Open XML workbooks from a zip archive. The constructor follows the package
 * relationships to the workbook part. It then follows the workbook's relationships to each
 * worksheet part and to the shared-string part, keeping sheet names, part names and decoded shared
 * strings. ReadSheet parses one worksheet part on demand and places each cell text by its row and
 * column references. CellText turns a <c> element into text according to its type attribute.
 * DecodeOoxmlEscapes undoes the "_xHHHH_" escapes in every string value read.
 */
#include "exchange/xlsx_reader.h"

#include <map>
#include <stdexcept>

#include "data/text_util.h"
#include "exchange/xml_parts.h"
#include "exchange/zip_archive.h"

namespace barvell::exchange {

namespace {

// One relationship, kept in the map that ReadRelationships returns under its Id; target is already
// resolved against the source part's folder.
struct Relationship
{
    std::string type;
    std::string target; // resolved part name
};

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The relationships of a part: "xl/workbook.xml" has them in "xl/_rels/workbook.xml.rels".
std::map<std::string, Relationship> ReadRelationships(const ZipArchive& zip, std::string_view partName)
{
    const std::string folder = PartFolder(partName);
    // For the package itself (an empty part name) the folder is empty, and this gives
    // "_rels/.rels".
    const std::string relsName = folder + "_rels/" + std::string(partName.substr(folder.size())) + ".rels";
    std::map<std::string, Relationship> rels;
    const std::string bytes = zip.Read(relsName, true);
    // Empty bytes give an empty map, so callers treat the part as having no relationships.
    if (bytes.empty())
        return rels;
    pugi::xml_document doc;
    ParsePart(doc, bytes, relsName);
    for (pugi::xml_node rel : Child(doc, "Relationships").children()) {
        if (!IsNamed(rel, "Relationship"))
            continue;
        // External targets point outside the package and have no part to read.
        if (std::string_view(Attribute(rel, "TargetMode").value()) == "External")
            continue;
        // emplace keeps the first relationship when an Id is duplicated.
        rels.emplace(Attribute(rel, "Id").value(),
                     Relationship{Attribute(rel, "Type").value(),
                                  ResolvePartTarget(folder, Attribute(rel, "Target").value())});
    }
    return rels;
}

std::string WorkbookPartName(const ZipArchive& zip)
{
    // Walks the package relationships in Id order and takes the first officeDocument target that
    // exists. A package without one falls back to xl/workbook.xml.
    for (const auto& [id, rel] : ReadRelationships(zip, ""))
        if (EndsWith(rel.type, "/officeDocument") && zip.Contains(rel.target))
            return rel.target;
    if (zip.Contains("xl/workbook.xml"))
        return "xl/workbook.xml";
    throw WorkbookError("the file is a zip archive but not a workbook");
}

// The text of a string item (<si>, <is>): its <t> or the <t> of its runs; phonetic runs (<rPh>)
// are not part of the text.
std::string StringItemText(const pugi::xml_node& item)
{
    std::string text;
    // Example: <si><r><t>ab</t></r><rPh><t>x</t></rPh><r><t>c</t></r></si> gives "abc". Only
    // direct <t> children and the first <t> of each run count.
    for (pugi::xml_node child : item.children()) {
        if (IsNamed(child, "t"))
            text += child.text().get();
        else if (IsNamed(child, "r"))
            text += Child(child, "t").text().get();
    }
    return DecodeOoxmlEscapes(text);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string DecodeOoxmlEscapes(std::string_view text)
{
    // Text with no "_x" cannot hold an escape and is returned as a copy.
    if (text.find("_x") == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // An escape needs seven characters: "_x", four hex digits and "_". For example, "_x000D_"
        // gives code 0x000D, which is appended as UTF-8, and i moves past all seven. Anything
        // else, such as "_x00G1_", is copied one character at a time.
        if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
            unsigned code = 0;
            bool hex = true;
            for (size_t k = 2; k < 6; ++k) {
                const int v = HexValue(text[i + k]);
                if (v < 0) {
                    hex = false;
                    break;
                }
                code = code * 16 + static_cast<unsigned>(v);
            }
            // Surrogate halves are no characters of their own; keep such an escape as written.
            if (hex && !(code >= 0xD800 && code <= 0xDFFF)) {
                data::AppendUtf8(out, code);
                i += 7;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

XlsxWorkbook::XlsxWorkbook(std::shared_ptr<const ZipArchive> zip) : m_Zip(std::move(zip))
{
    const std::string workbookPart = WorkbookPartName(*m_Zip);
    const auto rels = ReadRelationships(*m_Zip, workbookPart);

    pugi::xml_document workbook;
    ParsePart(workbook, m_Zip->Read(workbookPart), workbookPart);
    const pugi::xml_node root = Child(workbook, "workbook");
    if (!root)
        throw WorkbookError("damaged workbook: the part " + workbookPart + " holds no workbook");
    for (pugi::xml_node sheet : Child(root, "sheets").children()) {
        if (!IsNamed(sheet, "sheet"))
            continue;
        // Each sheet's relationship id must name a relationship of the workbook part, and a
        // missing one throws. A relationship of another type only skips the sheet, so m_SheetNames
        // and m_SheetParts stay aligned index for index.
        const auto rel = rels.find(PrefixedAttribute(sheet, "id").value());
        if (rel == rels.end())
            throw WorkbookError(std::string("damaged workbook: the sheet \"") +
                                Attribute(sheet, "name").value() + "\" has no part");
        if (!EndsWith(rel->second.type, "/worksheet"))
            continue;
        m_SheetNames.emplace_back(Attribute(sheet, "name").value());
        m_SheetParts.push_back(rel->second.target);
    }
    // A workbook holding only chart or dialog sheets ends up here too.
    if (m_SheetNames.empty())
        throw WorkbookError("the workbook has no worksheet");

    std::string sharedPart;
    // If several sharedStrings relationships exist, the last one in Id order is used.
    for (const auto& [id, rel] : rels)
        if (EndsWith(rel.type, "/sharedStrings"))
            sharedPart = rel.target;
    if (sharedPart.empty() && m_Zip->Contains("xl/sharedStrings.xml"))
        sharedPart = "xl/sharedStrings.xml";
    if (!sharedPart.empty()) {
        pugi::xml_document shared;
        ParsePart(shared, m_Zip->Read(sharedPart), sharedPart);
        // Cells of type "s" index this vector, so it must follow the order of the <si> items;
        // other children are skipped.
        for (pugi::xml_node si : Child(shared, "sst").children())
            if (IsNamed(si, "si"))
                m_SharedStrings.push_back(StringItemText(si));
    }
}

SheetCells XlsxWorkbook::ReadSheet(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_SheetParts.size()))
        throw std::out_of_range("worksheet " + std::to_string(index) + " does not exist");
    const std::string& part = m_SheetParts[static_cast<size_t>(index)];
    pugi::xml_document doc;
    ParsePart(doc, m_Zip->Read(part), part);
    const pugi::xml_node sheetData = Child(Child(doc, "worksheet"), "sheetData");

    SheetCells cells;
    long long rowNumber = 0;
    for (pugi::xml_node row : sheetData.children()) {
        if (!IsNamed(row, "row"))
            continue;
        // Rows without a number, with a number no sheet has (above 1048576) or with one that does
        // not go forward follow the row before them: every row is read, in file order.
        const long long r = Attribute(row, "r").as_llong(0);
        // Example: rows numbered 3, then unnumbered, then 2 become rows 3, 4 and 5. Since
        // rowNumber always increases, each slot of rows is written at most once.
        rowNumber = r > rowNumber && r <= MaxSheetRowNumber ? r : rowNumber + 1;
        PreviewGrid::Row values;
        // col starts at -1, so a first cell without a usable reference lands in column 0. A cell
        // with a malformed reference takes the column after the one before it.
        int col = -1;
        for (pugi::xml_node c : row.children()) {
            if (!IsNamed(c, "c"))
                continue;
            int refCol = 0, refRow = 0;
            if (const pugi::xml_attribute ref = Attribute(c, "r");
                ref && ParseCellReference(ref.value(), refCol, refRow))
                col = refCol;
            else
                ++col;
            // Cells past ColCount are skipped before CellText, so they are never converted and
            // cannot throw.
            if (col >= PreviewGrid::ColCount)
                continue;
            values[static_cast<size_t>(col)] = CellText(c);
        }
        // Rows past the limit are only counted, and only when they hold text.
        if (rowNumber > MaxSheetRows) {
            if (RowHasText(values))
                ++cells.rowsBeyondLimit;
            continue;
        }
        // Rows with no text are not stored. A stored row grows rows with empty rows over the gap;
        // a sheet whose only row is row 5 gives five entries, the first four empty.
        if (values != PreviewGrid::Row{}) {
            if (cells.rows.size() < static_cast<size_t>(rowNumber))
                cells.rows.resize(static_cast<size_t>(rowNumber));
            cells.rows[static_cast<size_t>(rowNumber - 1)] = std::move(values);
        }
    }
    return cells;
}

std::string XlsxWorkbook::CellText(const pugi::xml_node& c) const
{
    const std::string_view type = Attribute(c, "t").value();
    const pugi::xml_node value = Child(c, "v");
    if (type == "s") {
        // A missing or non-numeric <v> gives -1 and throws like an index past the end.
        const long long i = value.text().as_llong(-1);
        if (i < 0 || i >= static_cast<long long>(m_SharedStrings.size()))
            throw WorkbookError("damaged workbook: cell " + std::string(Attribute(c, "r").value()) +
                                " names a shared string that does not exist");
        return m_SharedStrings[static_cast<size_t>(i)];
    }
    if (type == "inlineStr")
        return StringItemText(Child(c, "is"));
    if (type == "b") {
        if (!value)
            return {};
        // Any value other than "0" reads as TRUE.
        return std::string_view(value.text().get()) == "0" ? "FALSE" : "TRUE";
    }
    // String results, error values and "d" values are kept as text, with escapes decoded.
    if (type == "str" || type == "e" || type == "d")
        return DecodeOoxmlEscapes(value.text().get());
    // Any other type, including a cell without t, is taken as a number. An empty <v> or text
    // NumberCellText cannot parse comes back as it stands.
    return NumberCellText(std::string_view(value.text().get()));
}

} // namespace barvell::exchange
