/*
 * Holds the fixed, ordered list of caption entries as a constant array and answers which kinds of
 * entry store a caption or a hint. CaptionEntries hands that array out as a span, and
 * FindCaptionEntry maps a key to its position in it. It does so through a hash index built on the
 * first call. That position is what CaptionTable uses to index its own caption and hint vectors,
 * so the array order, the index and the table's slots always agree.
 */
#include "captions/caption_entries.h"

#include <unordered_map>

namespace barvell::captions {

namespace {

// List order is meaningful: an entry's index is its position here, and loading, saving and the
// table's parallel vectors all follow it. For example, "Menu File" is index 1 because the MENU
// heading is index 0. Inserting an entry shifts every later index. Keys must be distinct, and that
// includes the heading keys. FindCaptionEntry keeps only the first of two equal keys, so a later
// duplicate could never be reached by key. The kind decides which default is used. A
// CaptionAndHint entry such as "Print Font Setup Button" still has a hint slot, which starts
// empty. ToolbarHint defaults may hold "Short|Long", split later by ShortHint and LongHint.
constexpr CaptionEntry BuiltInEntries[] = {
    {"----------MENU------------------", EntryKind::Heading, "", ""},
    {"Menu File", EntryKind::MenuCaption, "&File", ""},
    {"Menu Print Setup", EntryKind::MenuCaption, "P&rint Setup...", ""},
    {"Menu Support", EntryKind::MenuCaption, "&Support", ""},
    {"Menu Update", EntryKind::MenuCaption, "&Update", ""},
    {"Menu Exit", EntryKind::MenuCaption, "E&xit", ""},
    {"Menu Edit", EntryKind::MenuCaption, "&Edit", ""},
    {"Menu Cut", EntryKind::MenuCaption, "Cu&t", ""},
    {"Menu Copy", EntryKind::MenuCaption, "&Copy", ""},
    {"Menu Paste", EntryKind::MenuCaption, "&Paste", ""},
    {"Menu Help", EntryKind::MenuCaption, "&Help", ""},
    {"Menu About", EntryKind::MenuCaption, "&About...", ""},
    {"Menu Online", EntryKind::MenuCaption, "&Online", ""},
    {"Menu Question", EntryKind::MenuCaption, "&Question", ""},
    {"Menu Contents", EntryKind::MenuCaption, "&Contents", ""},
    {"----------TAB-------------------", EntryKind::Heading, "", ""},
    {"Tab Stocks", EntryKind::CaptionAndHint, "Stocks", ""},
    {"Tab Pieces", EntryKind::CaptionAndHint, "Pieces", ""},
    {"Tab Configure", EntryKind::CaptionAndHint, "Settings", ""},
    {"Tab Report", EntryKind::CaptionAndHint, "Report", ""},
    {"----------BUTTON----------------", EntryKind::Heading, "", ""},
    {"Start Optimize Button", EntryKind::ToolbarHint, "", "Start optimize job"},
    {"Cut Tool Button", EntryKind::ToolbarHint, "", "Cut|Cuts the selection and puts it on the Clipboard"},
    {"Copy Tool Button", EntryKind::ToolbarHint, "",
     "Copy|Copies the selection and puts it on the Clipboard"},
    {"Paste Tool Button", EntryKind::ToolbarHint, "", "Paste|Inserts Clipboard contents"},
    {"Help Tool Button", EntryKind::ToolbarHint, "", "Help"},
    {"Load File Button", EntryKind::CaptionAndHint, "Load",
     "Load a table file and replace all existing data"},
    {"Save File Button", EntryKind::CaptionAndHint, "Save", "Save data to a file"},
    {"Save As Button", EntryKind::CaptionAndHint, "Save As...", "Save data to a file with a different name"},
    {"Delete Button", EntryKind::CaptionAndHint, "Delete This Record", "Remove this record from list"},
    {"Delete All Button", EntryKind::CaptionAndHint, "Delete All Records", "Remove all records from list"},
    {"Print Font Setup Button", EntryKind::CaptionAndHint, "Font", ""},
    {"Print Report Button", EntryKind::CaptionAndHint, "Print", "Print Summary Report"},
    {"Update Stocks Button", EntryKind::CaptionAndHint, "Update Sheets", ""},
    {"Material Type Setup Button", EntryKind::CaptionAndHint, "Timber Type Setup",
     "Add, delete or modify material type"},
    {"Append Data File Button", EntryKind::CaptionAndHint, "Append",
     "Load a table file and merge its data with the existing data"},
    {"Update All Data Button", EntryKind::CaptionAndHint, "Update All", ""},
    {"Undo Button", EntryKind::CaptionAndHint, "Undo", ""},
    {"----------MATERIAL--------------", EntryKind::Heading, "", ""},
    {"Total Length Caption", EntryKind::CaptionAndHint, "Total Length", ""},
    {"Total Qty Caption", EntryKind::CaptionAndHint, "Qty.", ""},
    {"Total Cost Caption", EntryKind::CaptionAndHint, "Cost", ""},
    {"Part Label Caption", EntryKind::FreeText, "name", ""},
    {"Part Length Caption", EntryKind::FreeText, "length", ""},
    {"Part Qty Caption", EntryKind::FreeText, "quantity", ""},
    {"Stock Label Caption", EntryKind::CaptionAndHint, "Name", ""},
    {"Stock Length Caption", EntryKind::CaptionAndHint, "Length", ""},
    {"Stock Qty Caption", EntryKind::CaptionAndHint, "Quantity", ""},
    {"Stock Cost Caption", EntryKind::CaptionAndHint, "Price", ""},
    {"Stock Priority", EntryKind::FreeText, "priority", ""},
    {"Print Font Name Caption", EntryKind::CaptionAndHint, "Name", ""},
    {"Confirm Data Caption", EntryKind::FreeText, "confirm", ""},
    {"Cancel Data Caption", EntryKind::FreeText, "cancel", ""},
    {"Add Material Type Caption", EntryKind::FreeText, "add", ""},
    {"Delete Material Type Caption", EntryKind::FreeText, "delete", ""},
    {"Modify Material Type Caption", EntryKind::FreeText, "modify", ""},
    {"Remove All Material Type Caption", EntryKind::FreeText, "remove all", ""},
    {"Save Material Type Caption", EntryKind::FreeText, "save", ""},
    {"sButtonDeleteEmpty", EntryKind::FreeText, "delete empty lines", ""},
    {"Left Caption", EntryKind::FreeText, "scraps", ""},
    {"Layout Caption", EntryKind::CaptionAndHint, "Layouts", ""},
    {"----------GLOSSARY--------------", EntryKind::Heading, "", ""},
    {"Comment Caption", EntryKind::FreeText, "note", ""},
    {"Waste Length Caption", EntryKind::CaptionAndHint, "Left", ""},
    {"Stock Utilization Caption", EntryKind::CaptionAndHint, "Utilization", ""},
    {"Usable Length Caption", EntryKind::FreeText, "recyclable X dimension", ""},
    {"TRUE Caption", EntryKind::FreeText, "yes", ""},
    {"FALSE Caption", EntryKind::FreeText, "no", ""},
    {"Stock USED Caption", EntryKind::FreeText, "used", ""},
    {"Stock REST Caption", EntryKind::FreeText, "surplus", ""},
    {"Total Cost", EntryKind::FreeText, "total price", ""},
    {"Max Pieces Qty", EntryKind::FreeText, "maximum quantity", ""},
    {"Used Pieces Qty", EntryKind::FreeText, "used quantity", ""},
    {"----------CONFIGURE-------------", EntryKind::Heading, "", ""},
    {"Cost Optimize Caption", EntryKind::CaptionAndHint, "Cost Optimize", "Find the Minimum Cost solution"},
    {"Order Optimize Caption", EntryKind::CaptionAndHint, "Order Optimize",
     "Use the panels in stock and find the best panels purchase plan"},
    {"Measure Caption", EntryKind::CaptionAndHint, "Measure", "mm, cm, dm, m,  inch, foot, etc"},
    {"Printer Font Size Caption", EntryKind::CaptionAndHint, "Size", ">=8"},
    {"Blade Width Caption", EntryKind::CaptionAndHint, "Blade Width", "Part to part gap"},
    {"Scrap Criteria Caption", EntryKind::CaptionAndHint, "Min. Length of reusable offcuts", ""},
    {"Scrap Min. Length Caption", EntryKind::CaptionAndHint, "Min. Length", ""},
    {"Material Type Caption", EntryKind::CaptionAndHint, "Stocks Type", ""},
    {"Printer Font Setup Caption", EntryKind::CaptionAndHint, "Printer", ""},
    {"Print Title Caption", EntryKind::CaptionAndHint, "Print on title", ""},
    {"Import Caption", EntryKind::FreeText, "import", ""},
    {"Export Caption", EntryKind::FreeText, "export", ""},
    {"Ignore Caption", EntryKind::FreeText, "======", ""},
    {"Offcuts Prefix Caption", EntryKind::FreeText, "scraps prefix", ""},
    {"Fastest to Max Utilization Speed Bar Caption", EntryKind::FreeText, " << faster  |  save more >> ", ""},
    {"Scale Size Caption", EntryKind::CaptionAndHint, "Scale Size", ""},
    {"CAP_FIND_BEST_DIMENSION", EntryKind::FreeText, "find best dimension", ""},
    {"Finding Best Dimension", EntryKind::CaptionAndHint, "Best Dimension", ""},
    {"Report all raw material", EntryKind::CaptionAndHint, "Stocks List", ""},
    {"Bundle Optimize", EntryKind::CaptionAndHint, "Bundle Optimize", ""},
    {"----------MESSAGE---------------", EntryKind::Heading, "", ""},
    {"MSG_STOCK_LABEL_CANT_BE_EMPTY", EntryKind::FreeText, "the field can not be empty", ""},
    {"MSG_STOCK_LENGTH_FORMAT_INVALID", EntryKind::FreeText, "the data of field is invalid", ""},
    {"MSG_STOCK_QTY_FORMAT_INVALID", EntryKind::FreeText, "the data of field is invalid", ""},
    {"MSG_STOCK_COST_FORMAT_INVALID", EntryKind::FreeText, "the data of field is invalid", ""},
    {"MSG_STOCK_PRIORITY_FORMAT_INVALID", EntryKind::FreeText, "the data of field is invalid", ""},
    {"MSG_PIECE_LABEL_CANT_BE_EMPTY", EntryKind::FreeText, "the field can not be empty", ""},
    {"MSG_PIECE_LENGTH_FORMAT_INVALID", EntryKind::FreeText, "the data of field is invalid", ""},
    {"MSG_PIECE_QTY_FORMAT_INVALID", EntryKind::FreeText, "the data of field is invalid", ""},
    {"MSG_OPEN_FILE_TITLE", EntryKind::FreeText, "open a file", ""},
    {"MSG_SAVE_FILE_TITLE", EntryKind::FreeText, "save to file", ""},
    {"MSG_SAVE_AS_FILE_TITLE", EntryKind::FreeText, "save as", ""},
    {"MSG_STOCK_DATA_IS_EMPTY", EntryKind::FreeText, "raw stock list is empty", ""},
    {"MSG_PIECE_DATA_IS_EMPTY", EntryKind::FreeText, "pieces list is empty", ""},
    {"MSG_MIN_SCRAP_LENGTH_FORMAT_INVALID", EntryKind::FreeText, "the data of field is invalid", ""},
    {"MSG_CANT_READ_IMPORT_TXT_FILE", EntryKind::FreeText, "Can not read file", ""},
    {"MSG_LABEL_ISNT_UNIQUE", EntryKind::FreeText, "Name is not unique", ""},
    {"MSG_CANT_GET_RESULT", EntryKind::FreeText, "can not get solution, please check the data.", ""},
    {"MSG_TOTAL_PIECE_LENGTH_LARGER_THAN_STOCK_LENGTH", EntryKind::FreeText,
     "can not get solution, please check the data.", ""},
    {"MSG_CANT_OPEN_FILE", EntryKind::FreeText, "File is not exist or file is being used", ""},
    {"MSG_NEED_INSTALL_EXCEL", EntryKind::FreeText, "EXCEL is not installed", ""},
    {"MSG_NEED_EXCEL", EntryKind::FreeText, "need EXCEL", ""},
    {"MSG_ONE_STOCK_PER_TYPE_IN_FIND_DIMENSION", EntryKind::FreeText,
     ". only allow one record per material type.", ""},
    {"----------PRINT LABEL---------------", EntryKind::Heading, "", ""},
    {"MSG_INVALID_DATA", EntryKind::FreeText, "invalid data", ""},
    {"sPrintLabelInch", EntryKind::FreeText, "inch", ""},
    {"sPrintLabelMm", EntryKind::FreeText, "mm", ""},
    {"sPrintLabel", EntryKind::FreeText, "print label", ""},
    {"sPrintLabelColumnQty", EntryKind::FreeText, "column", ""},
    {"sPrintLabelRowQty", EntryKind::FreeText, "row", ""},
    {"sPrintLabelHoriGap", EntryKind::FreeText, "interval", ""},
    {"sPrintLabelVertGap", EntryKind::FreeText, "interval", ""},
    {"sPrintLabelWidthMarge", EntryKind::FreeText, "margin", ""},
    {"sPrintLabelLengthMarge", EntryKind::FreeText, "margin", ""},
    {"sPrintLabelEnableTitle", EntryKind::FreeText, "enable", ""},
    {"sPrintLabelTopTitleWidth", EntryKind::FreeText, "dimension", ""},
    {"sPrintLabelLeftTitleLength", EntryKind::FreeText, "dimension", ""},
    {"sPrintLabelRow", EntryKind::FreeText, "row", ""},
    {"sPrintLabelCol", EntryKind::FreeText, "column", ""},
    {"sPrintLabelPrintSetup", EntryKind::FreeText, "printer setup", ""},
    {"sPrintLabelPrintAll", EntryKind::FreeText, "print all", ""},
    {"sPrintLabelPrintSelected", EntryKind::FreeText, "print selected", ""},
    {"sPrintLabelFrom", EntryKind::FreeText, "print from", ""},
    {"sPrintLabelFromRow", EntryKind::FreeText, "row", ""},
    {"sPrintLabelFromCol", EntryKind::FreeText, "column", ""},
    {"sLabelScheme", EntryKind::FreeText, "label scheme", ""},
    {"sPrintLabelPreview", EntryKind::FreeText, "preview", ""},
    {"Date Caption", EntryKind::FreeText, "date", ""},
    {"Time Caption", EntryKind::FreeText, "time", ""},
    {"Distinct Label Caption", EntryKind::FreeText, "distinct", ""},
    {"Max Length Caption", EntryKind::FreeText, "maximum length", ""},
    {"Lower Bound Caption", EntryKind::FreeText, "lower bound", ""},
    {"Gap Caption", EntryKind::FreeText, "gap to the lower bound", ""},
    {"Optimal Caption", EntryKind::FreeText, "optimal", ""},
    {"Bars Caption", EntryKind::FreeText, "bars", ""},
    {"Plan Method Caption", EntryKind::CaptionAndHint, "Method",
     "standard: the quick search; optimal: plans with a proven lower bound and the gap to it"},
    {"Standard Method Caption", EntryKind::FreeText, "standard", ""},
    {"Optimal Method Caption", EntryKind::FreeText, "optimal", ""},
    {"Plan Time Limit Caption", EntryKind::CaptionAndHint, "Time limit (s)",
     "How long the optimal method may plan; the same tables and limit give the same plan"},
    {"Menu Export Cutting Plan", EntryKind::MenuCaption, "Export Cutting &Plan...", ""},
    {"Cutting Plan Caption", EntryKind::FreeText, "Cutting plan", ""},
    {"Diagrams Caption", EntryKind::FreeText, "Diagrams", ""},
    {"Report Text Caption", EntryKind::FreeText, "Text", ""},
    {"Offcut Caption", EntryKind::FreeText, "offcut", ""},
    {"Waste Caption", EntryKind::FreeText, "waste", ""},
    {"Saw Kerf Caption", EntryKind::FreeText, "saw kerf", ""},
    {"Offcuts Kept Caption", EntryKind::FreeText, "offcuts kept", ""},
    {"Tick Off Caption", EntryKind::FreeText, "tick off", ""},
    {"Stocks Short Caption", EntryKind::FreeText, "Bars to buy", ""},
    {"MSG_PLAN_NOT_FOUND", EntryKind::FreeText, "the optimal method found no plan within its time limit", ""},
};

} // namespace

// True for CaptionAndHint, MenuCaption and FreeText, and false for ToolbarHint and Heading. For
// example, "Cut Tool Button" is a ToolbarHint, so CaptionTable never reads, writes or returns a
// caption for it, even though its slot exists.
bool StoresCaption(EntryKind kind)
{
    // Heading is deliberately absent, so heading rows never take a caption from a file or the
    // editor.
    return kind == EntryKind::CaptionAndHint || kind == EntryKind::MenuCaption || kind == EntryKind::FreeText;
}

// True only for CaptionAndHint and ToolbarHint. MenuCaption and FreeText entries such as "Menu
// File" store no hint. CaptionAndHint is the only kind for which both this and StoresCaption hold,
// and Heading is the only kind for which neither does.
bool StoresHint(EntryKind kind)
{
    return kind == EntryKind::CaptionAndHint || kind == EntryKind::ToolbarHint;
}

// Returns a view over the static array rather than a copy. The string_views in each entry
// therefore refer to literals that live for the whole program. CaptionTable sizes its vectors from
// this span's length.
std::span<const CaptionEntry> CaptionEntries()
{
    // The array converts to a span of its full length, headings included.
    return BuiltInEntries;
}

// Exact, case-sensitive match on the whole key. A key with a different case or extra blanks gives
// -1. Keys of the table's separate built-in messages also give -1.
int FindCaptionEntry(std::string_view key)
{
    // Built once; the map only reads afterwards, so lookups from any thread are safe.
    static const std::unordered_map<std::string_view, int> index = [] {
        // Keys are string_views into the array's literals, so building the map copies no text, and
        // the views never dangle.
        std::unordered_map<std::string_view, int> map;
        // The cast to int matches the return type, and -1 stays free as the not-found value.
        for (int i = 0; i < static_cast<int>(std::size(BuiltInEntries)); ++i) {
            // emplace does not overwrite an existing key, so for a repeated key the first index
            // wins.
            map.emplace(BuiltInEntries[i].key, i);
        }
        // The filled map becomes the static index; this lambda runs only on the first call.
        return map;
    }();
    // Heading keys are found like any other key. Callers then reject them by kind, not by a failed
    // lookup.
    const auto it = index.find(key);
    // Callers test for a negative result before using it as an index into CaptionEntries or the
    // table's vectors.
    return it == index.end() ? -1 : it->second;
}

} // namespace barvell::captions
