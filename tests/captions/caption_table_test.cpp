/*
 * Tests for the built-in caption list, the CaptionTable built on it and the refresh that derives
 * on-screen texts from that table. The list tests compare a sampled subset against
 * CaptionEntries() by index, and check the counts of each kind and that keys are unique. The table
 * tests cover lookup by key, setters that refuse parts an entry does not store, and the editor
 * pair SelectItem/SetCaptionIndex. The refresh tests build a CaptionRefresh from a table and a
 * unit string and check that titles, words and control texts take the table's current texts,
 * including edits made before the call.
 */
#include "captions/caption_table.h"
#include "data/tables.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "captions/caption_entries.h"
#include "captions/caption_refresh.h"

namespace barvell::captions {
namespace {

// One expected row of the caption list: its position, key, kind and built-in caption and hint,
// with "" where the kind stores no such part.
struct ExpectedEntry
{
    // Zero-based position in CaptionEntries(); it must also be what FindCaptionEntry returns for
    // the key.
    int index;
    const char* key;
    EntryKind kind;
    const char* caption;
    const char* hint;
};

// A sample across every group of the list: first and last items, each heading, each kind, texts
// with "&", a vertical bar, double blanks, leading and trailing blanks.
const ExpectedEntry Sample[] = {
    {0, "----------MENU------------------", EntryKind::Heading, "", ""},
    {1, "Menu File", EntryKind::MenuCaption, "&File", ""},
    {2, "Menu Print Setup", EntryKind::MenuCaption, "P&rint Setup...", ""},
    {14, "Menu Contents", EntryKind::MenuCaption, "&Contents", ""},
    {15, "----------TAB-------------------", EntryKind::Heading, "", ""},
    {16, "Tab Stocks", EntryKind::CaptionAndHint, "Stocks", ""},
    {18, "Tab Configure", EntryKind::CaptionAndHint, "Settings", ""},
    {20, "----------BUTTON----------------", EntryKind::Heading, "", ""},
    {21, "Start Optimize Button", EntryKind::ToolbarHint, "", "Start optimize job"},
    {22, "Cut Tool Button", EntryKind::ToolbarHint, "",
     "Cut|Cuts the selection and puts it on the Clipboard"},
    {24, "Paste Tool Button", EntryKind::ToolbarHint, "", "Paste|Inserts Clipboard contents"},
    {25, "Help Tool Button", EntryKind::ToolbarHint, "", "Help"},
    {26, "Load File Button", EntryKind::CaptionAndHint, "Load",
     "Load a table file and replace all existing data"},
    {29, "Delete Button", EntryKind::CaptionAndHint, "Delete This Record", "Remove this record from list"},
    {34, "Material Type Setup Button", EntryKind::CaptionAndHint, "Timber Type Setup",
     "Add, delete or modify material type"},
    {37, "Undo Button", EntryKind::CaptionAndHint, "Undo", ""},
    {38, "----------MATERIAL--------------", EntryKind::Heading, "", ""},
    {39, "Total Length Caption", EntryKind::CaptionAndHint, "Total Length", ""},
    {42, "Part Label Caption", EntryKind::FreeText, "name", ""},
    {45, "Stock Label Caption", EntryKind::CaptionAndHint, "Name", ""},
    {49, "Stock Priority", EntryKind::FreeText, "priority", ""},
    {58, "sButtonDeleteEmpty", EntryKind::FreeText, "delete empty lines", ""},
    {60, "Layout Caption", EntryKind::CaptionAndHint, "Layouts", ""},
    {61, "----------GLOSSARY--------------", EntryKind::Heading, "", ""},
    {63, "Waste Length Caption", EntryKind::CaptionAndHint, "Left", ""},
    {72, "Used Pieces Qty", EntryKind::FreeText, "used quantity", ""},
    {73, "----------CONFIGURE-------------", EntryKind::Heading, "", ""},
    {75, "Order Optimize Caption", EntryKind::CaptionAndHint, "Order Optimize",
     "Use the panels in stock and find the best panels purchase plan"},
    {76, "Measure Caption", EntryKind::CaptionAndHint, "Measure", "mm, cm, dm, m,  inch, foot, etc"},
    {77, "Printer Font Size Caption", EntryKind::CaptionAndHint, "Size", ">=8"},
    {79, "Scrap Criteria Caption", EntryKind::CaptionAndHint, "Min. Length of reusable offcuts", ""},
    {86, "Ignore Caption", EntryKind::FreeText, "======", ""},
    {88, "Fastest to Max Utilization Speed Bar Caption", EntryKind::FreeText, " << faster  |  save more >> ",
     ""},
    {90, "CAP_FIND_BEST_DIMENSION", EntryKind::FreeText, "find best dimension", ""},
    {91, "Finding Best Dimension", EntryKind::CaptionAndHint, "Best Dimension", ""},
    {93, "Bundle Optimize", EntryKind::CaptionAndHint, "Bundle Optimize", ""},
    {94, "----------MESSAGE---------------", EntryKind::Heading, "", ""},
    {95, "MSG_STOCK_LABEL_CANT_BE_EMPTY", EntryKind::FreeText, "the field can not be empty", ""},
    {96, "MSG_STOCK_LENGTH_FORMAT_INVALID", EntryKind::FreeText, "the data of field is invalid", ""},
    {111, "MSG_CANT_GET_RESULT", EntryKind::FreeText, "can not get solution, please check the data.", ""},
    {113, "MSG_CANT_OPEN_FILE", EntryKind::FreeText, "File is not exist or file is being used", ""},
    {116, "MSG_ONE_STOCK_PER_TYPE_IN_FIND_DIMENSION", EntryKind::FreeText,
     ". only allow one record per material type.", ""},
    {117, "----------PRINT LABEL---------------", EntryKind::Heading, "", ""},
    {118, "MSG_INVALID_DATA", EntryKind::FreeText, "invalid data", ""},
    {119, "sPrintLabelInch", EntryKind::FreeText, "inch", ""},
    {121, "sPrintLabel", EntryKind::FreeText, "print label", ""},
    {139, "sLabelScheme", EntryKind::FreeText, "label scheme", ""},
    {143, "Distinct Label Caption", EntryKind::FreeText, "distinct", ""},
    {144, "Max Length Caption", EntryKind::FreeText, "maximum length", ""},
    {145, "Lower Bound Caption", EntryKind::FreeText, "lower bound", ""},
    {148, "Bars Caption", EntryKind::FreeText, "bars", ""},
    {149, "Plan Method Caption", EntryKind::CaptionAndHint, "Method",
     "standard: the quick search; optimal: plans with a proven lower bound and the gap to it"},
    {151, "Optimal Method Caption", EntryKind::FreeText, "optimal", ""},
    {153, "Menu Export Cutting Plan", EntryKind::MenuCaption, "Export Cutting &Plan...", ""},
    {161, "Tick Off Caption", EntryKind::FreeText, "tick off", ""},
    {162, "Stocks Short Caption", EntryKind::FreeText, "Bars to buy", ""},
    {164, "Menu Undo", EntryKind::MenuCaption, "&Undo", ""},
    {167, "Stop Optimize Button", EntryKind::ToolbarHint, "",
     "Stop|Stops the job and keeps the best plan found so far"},
};

// Each sampled row must match the list at its index, and looking up its key must give that same
// index back.
TEST(CaptionEntriesTest, ListHasEveryEntryInOrderWithItsDefaults)
{
    const auto entries = CaptionEntries();
    // Checked first with ASSERT, so a wrong size stops the test before Sample indexes such as 167
    // can read past the end.
    ASSERT_EQ(entries.size(), 168u);
    for (const ExpectedEntry& expected : Sample) {
        SCOPED_TRACE(expected.key);
        const auto& entry = entries[static_cast<std::size_t>(expected.index)];
        EXPECT_EQ(entry.key, expected.key);
        EXPECT_EQ(entry.kind, expected.kind);
        EXPECT_EQ(entry.defaultCaption, expected.caption);
        EXPECT_EQ(entry.defaultHint, expected.hint);
        EXPECT_EQ(FindCaptionEntry(expected.key), expected.index);
    }
}

// Counts each kind across the whole list. The five counts 8 + 6 + 43 + 18 + 93 add up to 168, the
// list size, so no entry falls outside these kinds.
TEST(CaptionEntriesTest, KindsAreCountedAndKeysAreUnique)
{
    int headings = 0, toolbar = 0, withHint = 0, menus = 0, freeTexts = 0;
    // Keys are stored lowercased so that two keys differing only in case collide here.
    std::set<std::string> lowerKeys;
    for (const CaptionEntry& entry : CaptionEntries()) {
        switch (entry.kind) {
        case EntryKind::Heading:
            ++headings;
            break;
        case EntryKind::ToolbarHint:
            ++toolbar;
            break;
        case EntryKind::CaptionAndHint:
            ++withHint;
            break;
        case EntryKind::MenuCaption:
            ++menus;
            break;
        case EntryKind::FreeText:
            ++freeTexts;
            break;
        }
        // Caption files match keys without regard to case, so keys must differ in more than case.
        std::string lower(entry.key);
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // insert().second is false when the lowercased key was already present, which means a
        // duplicate that ignores case.
        EXPECT_TRUE(lowerKeys.insert(lower).second) << entry.key;
        // A kind that does not store a caption (or a hint, below) must also have an empty default
        // for it, so no unused default can be written out.
        if (!StoresCaption(entry.kind)) {
            EXPECT_TRUE(entry.defaultCaption.empty()) << entry.key;
        }
        if (!StoresHint(entry.kind)) {
            EXPECT_TRUE(entry.defaultHint.empty()) << entry.key;
        }
    }
    EXPECT_EQ(headings, 8);
    EXPECT_EQ(toolbar, 6);
    EXPECT_EQ(withHint, 43);
    EXPECT_EQ(menus, 18);
    EXPECT_EQ(freeTexts, 93);
}

// Lookup matches the whole key exactly: a different case, a trailing blank or an empty key each
// gives -1.
TEST(CaptionEntriesTest, LookupIsExactAndCaseSensitive)
{
    EXPECT_EQ(FindCaptionEntry("tab stocks"), -1);
    EXPECT_EQ(FindCaptionEntry("Tab Stocks "), -1);
    EXPECT_EQ(FindCaptionEntry(""), -1);
    EXPECT_EQ(FindCaptionEntry("Tab Stocks"), 16);
}

// A default table holds one slot per list entry and answers getters from the built-in defaults.
TEST(CaptionTableTest, StartsWithDefaultsAndAnswersByKey)
{
    const CaptionTable table;
    EXPECT_EQ(table.Count(), 168);
    EXPECT_EQ(table.Text("MSG_STOCK_LENGTH_FORMAT_INVALID"), "the data of field is invalid");
    EXPECT_EQ(table.Caption("Stock Cost Caption"), "Price");
    EXPECT_EQ(table.Hint("Save As Button"), "Save data to a file with a different name");
    // Parts an entry does not store read as empty.
    EXPECT_EQ(table.Hint("Menu Exit"), "");
    EXPECT_EQ(table.Caption("Help Tool Button"), "");
    // For a toolbar entry Caption is empty while Text returns the hint, so Text does not read only
    // the caption.
    EXPECT_EQ(table.Text("Help Tool Button"), "Help");
    EXPECT_EQ(table.Text("MSG_NO_SUCH_KEY"), "");
    // Headings and unknown keys both give an empty text rather than failing.
    EXPECT_EQ(table.Text("----------TAB-------------------"), "");
    // Other libraries look texts up through the data layer's interface.
    const data::TextSource& source = table;
    // The same lookup reached through the data::TextSource base reference gives the table's text.
    EXPECT_EQ(source.Text("MSG_CANT_GET_RESULT"), "can not get solution, please check the data.");
    EXPECT_EQ(table.ItemText(0), "----------MENU------------------");
    // ItemText takes list positions 0..Count()-1; 168 (one past the end) and -1 give "".
    EXPECT_EQ(table.ItemText(168), "");
    EXPECT_EQ(table.ItemText(-1), "");
}

// The messages of settings boxes without an entry of their own still read as a text.
TEST(CaptionTableTest, MessagesWithoutEntryGiveTheirBuiltInText)
{
    // Message keys that have no list entry but still have a built-in text in the table.
    const std::pair<const char*, const char*> messages[] = {
        {"MSG_MIN_SCRAP_WIDTH_FORMAT_INVALID", "the data of field is invalid"},
        {"MSG_MIN_OFFCUT_SIZE_WIDTH_FORMAT_INVALID", "the data of field is invalid"},
        {"MSG_WIDTH_EDGE_FORMAT_INVALID", "the data of field is invalid"},
        {"MSG_LENGTH_EDGE_FORMAT_INVALID", "the data of field is invalid"},
        {"MSG_BLADE_WIDTH_FORMAT_INVALID", "blade width is invalid."},
        {"MSG_LAYOUT_IS_EMPTY", "Layout list is empty, please click optimize button in Toolsbar"},
    };
    CaptionTable table;
    for (const auto& [key, text] : messages) {
        // Fails with a reminder if one of these keys later gets a list entry, because the entry
        // would then supply the text.
        EXPECT_LT(FindCaptionEntry(key), 0) << key << " has an entry now: drop it from the built-in texts";
        EXPECT_EQ(table.Text(key), text) << key;
        // These texts can be read but not changed: SetCaption reports false because there is no
        // entry to hold the new value.
        EXPECT_FALSE(table.SetCaption(key, "changed")) << key;
    }
    // The fallback texts match keys exactly too, so the lowercased key finds nothing.
    EXPECT_EQ(table.Text("msg_min_scrap_width_format_invalid"), "") << "keys match exactly";
}

// The setters return true only for a known key whose kind stores that part. ResetToDefaults then
// restores the table to one equal to a fresh table.
TEST(CaptionTableTest, SettersRefuseUnknownKeysAndPartsNotStored)
{
    CaptionTable table;
    EXPECT_TRUE(table.SetCaption("Tab Stocks", "Bars"));
    EXPECT_TRUE(table.SetHint("Tab Stocks", "All bars"));
    EXPECT_FALSE(table.SetHint("Menu File", "x"));
    EXPECT_FALSE(table.SetCaption("Cut Tool Button", "x"));
    EXPECT_FALSE(table.SetCaption("----------TAB-------------------", "x"));
    // A key that differs only in case is refused, so the "Tab Stocks" values set above stay.
    EXPECT_FALSE(table.SetCaption("tab stocks", "x"));
    EXPECT_EQ(table.Caption("Tab Stocks"), "Bars");
    EXPECT_EQ(table.Hint("Tab Stocks"), "All bars");
    EXPECT_EQ(table.Hint("Menu File"), "");
    table.ResetToDefaults();
    EXPECT_EQ(table, CaptionTable());
}

// Editor moves: what the boxes show for each kind, and Confirm writing back only stored parts.
TEST(CaptionTableTest, EditorMovesFollowTheEntryKind)
{
    // Indexes of one entry of each editable kind, used with SelectItem and csEdit2Cap.
    CaptionTable table;
    const int tabStocks = FindCaptionEntry("Tab Stocks");
    const int menuFile = FindCaptionEntry("Menu File");
    const int freeText = FindCaptionEntry("sPrintLabel");
    const int toolbar = FindCaptionEntry("Cut Tool Button");

    // The two flags follow the parts the kind stores: caption and hint give true/true, menu and
    // free text true/false, toolbar false/true.
    EXPECT_EQ(table.SelectItem(tabStocks), (CaptionEditBoxes{"Stocks", "", true, true}));
    EXPECT_EQ(table.SelectItem(menuFile), (CaptionEditBoxes{"&File", "", true, false}));
    EXPECT_EQ(table.SelectItem(freeText), (CaptionEditBoxes{"print label", "", true, false}));
    EXPECT_EQ(table.SelectItem(toolbar),
              (CaptionEditBoxes{"", "Cut|Cuts the selection and puts it on the Clipboard", false, true}));
    // A heading and an index outside the list both give empty boxes with both flags true.
    EXPECT_EQ(table.SelectItem(0), (CaptionEditBoxes{"", "", true, true}));
    EXPECT_EQ(table.SelectItem(-1), (CaptionEditBoxes{"", "", true, true}));

    // One set of boxes is applied to three kinds; each keeps only the parts it stores.
    CaptionEditBoxes boxes{"Bars", "Bars on hand", true, true};
    table.SetCaptionIndex(tabStocks, CaptionSet::csEdit2Cap, nullptr, &boxes);
    table.SetCaptionIndex(menuFile, CaptionSet::csEdit2Cap, nullptr, &boxes);
    table.SetCaptionIndex(toolbar, CaptionSet::csEdit2Cap, nullptr, &boxes);
    EXPECT_EQ(table.Caption("Tab Stocks"), "Bars");
    EXPECT_EQ(table.Hint("Tab Stocks"), "Bars on hand");
    // A menu entry takes the caption box and drops the hint box; a toolbar entry, below, does the
    // reverse.
    EXPECT_EQ(table.Caption("Menu File"), "Bars");
    EXPECT_EQ(table.Hint("Menu File"), "");
    EXPECT_EQ(table.Hint("Cut Tool Button"), "Bars on hand");
    EXPECT_EQ(table.Caption("Cut Tool Button"), "");

    // Headings and indexes outside the list change nothing.
    const CaptionTable before = table;
    // Heading 0, -1 and Count() are all outside what csEdit2Cap writes, so the table must stay
    // equal to the copy.
    table.SetCaptionIndex(0, CaptionSet::csEdit2Cap, nullptr, &boxes);
    table.SetCaptionIndex(-1, CaptionSet::csEdit2Cap, nullptr, &boxes);
    table.SetCaptionIndex(table.Count(), CaptionSet::csEdit2Cap, nullptr, &boxes);
    // A null boxes pointer is also a no-op, even for an editable entry.
    table.SetCaptionIndex(tabStocks, CaptionSet::csEdit2Cap, nullptr, nullptr);
    EXPECT_EQ(table, before);
}

// Titles, words and control texts come from the table at the moment of the call. The unit string
// appears only in the best-dimension price title.
TEST(CaptionRefreshTest, TitlesWordsAndTwinsComeFromTheTable)
{
    CaptionTable table;
    CaptionRefresh refresh = RefreshCaption(table, "mm");
    EXPECT_EQ(refresh.stockTitles, (std::array<std::string, 7>{"Name", "Stocks Type", "Length", "Quantity",
                                                               "Price", "priority", "note"}));
    // The best-dimension titles differ at two places: index 3 uses the "Max Length Caption" free
    // text instead of Quantity, and index 4 is the price caption plus "/" plus the unit, e.g.
    // "Price" + "/" + "mm".
    EXPECT_EQ(refresh.stockTitlesBestDimension,
              (std::array<std::string, 7>{"Name", "Stocks Type", "Length", "maximum length", "Price/mm",
                                          "priority", "note"}));
    EXPECT_EQ(refresh.pieceTitles, (std::array<std::string, 6>{"name", "Stocks Type", "length", "quantity",
                                                               "maximum quantity", "note"}));
    EXPECT_EQ(refresh.words.stocks, "Stocks");
    EXPECT_EQ(refresh.words.patterns, "Layouts");
    EXPECT_EQ(refresh.words.totalQuantity, "Qty.");
    EXPECT_EQ(refresh.words.leftover, "scraps");
    EXPECT_EQ(refresh.words.yes, "yes");
    EXPECT_EQ(refresh.words.profiles, "Profiles");
    EXPECT_EQ(refresh.words.offcuts, "Offcuts");

    table.SetCaption("Stock Cost Caption", "Preis");
    table.SetCaption("Material Type Caption", "Werkstoff");
    table.SetCaption("Load File Button", "Laden");
    table.SetHint("Load File Button", "Datei laden");
    table.SetCaption("Tab Stocks", "Stangen");
    // A second refresh after the edits picks up the new texts, e.g. "Preis" + "/" + "cm" =
    // "Preis/cm", and the material type caption shows in both column sets.
    refresh = RefreshCaption(table, "cm");
    EXPECT_EQ(refresh.stockTitles[4], "Preis");
    EXPECT_EQ(refresh.stockTitlesBestDimension[4], "Preis/cm");
    EXPECT_EQ(refresh.stockTitles[1], "Werkstoff");
    EXPECT_EQ(refresh.pieceTitles[1], "Werkstoff");
    EXPECT_EQ(refresh.words.materialType, "Werkstoff");
    EXPECT_EQ(refresh.words.stocks, "Stangen");
    // The data layer builds the same titles from the table: with true and "in" it gives "Preis/in"
    // at index 4, as in the best-dimension set.
    EXPECT_EQ(data::StockColumnTitles(table, true, "in")[4], "Preis/in");

    // Returns a pointer into refresh.controls, or nullptr when no item names the control; the
    // pointer holds only until refresh is assigned again.
    auto find = [&](std::string_view control) -> const ControlText* {
        for (const ControlText& text : refresh.controls) {
            if (text.control == control)
                return &text;
        }
        return nullptr;
    };
    const ControlText* partsOpen = find("PartsOpen");
    ASSERT_NE(partsOpen, nullptr);
    EXPECT_EQ(partsOpen->caption, "Laden");
    // The control gets both parts of the "Load File Button" entry, so the caption and hint edited
    // above both show.
    EXPECT_EQ(partsOpen->hint, std::optional<std::string>("Datei laden"));
    const ControlText* undo = find("ButtonUndoPieceRecord");
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->caption, "Undo");
    // This control carries no hint, so the optional stays empty rather than holding "".
    EXPECT_FALSE(undo->hint.has_value());
    for (std::string_view control :
         {"ButtonImportSheets", "ButtonImportParts", "ButtonSheetsExportExcel", "ButtonPartsExportExcel",
          "ButtonExportReport", "ButtonPrintSheetLabel", "ButtonPrintPartLabel", "ButtonSheetsDeleteEmpty",
          "ButtonPartsDeleteEmpty", "LabeledEditOffcutsPrefix", "LabelOptimizeSpeedTrackbar",
          "CheckBoxBestDimension", "LabelTotalArea_Parts", "LabelQty_Parts", "PartsSave", "PartsSaveas",
          "PartsDelete", "PartsDeleteAll", "ButtonAppendPartsFromFile"}) {
        EXPECT_NE(find(control), nullptr) << control;
    }
    // Leading, trailing and double blanks of the free text reach the control unchanged.
    EXPECT_EQ(find("LabelOptimizeSpeedTrackbar")->caption, " << faster  |  save more >> ");
}

// The best-dimension box shows "CAP_FIND_BEST_DIMENSION"; a caption confirmed for
// "Finding Best Dimension" gives way to it at the refresh, its hint stays.
TEST(CaptionRefreshTest, BestDimensionCaptionFollowsItsFreeText)
{
    // A caption confirmed for "Finding Best Dimension" is overwritten by the refresh with the
    // "CAP_FIND_BEST_DIMENSION" free text. The hint is left as confirmed.
    CaptionTable table;
    const int index = FindCaptionEntry("Finding Best Dimension");
    CaptionEditBoxes boxes{"Beste Länge", "Sucht die beste Länge", true, true};
    table.SetCaptionIndex(index, CaptionSet::csEdit2Cap, nullptr, &boxes);
    const CaptionRefresh refresh = RefreshCaption(table, "mm");
    // The refresh writes into the table itself, not only into its result, so the edited caption is
    // lost after this call.
    EXPECT_EQ(table.Caption("Finding Best Dimension"), "find best dimension");
    EXPECT_EQ(table.Hint("Finding Best Dimension"), "Sucht die beste Länge");
    int seen = 0;
    for (const ControlText& text : refresh.controls) {
        if (text.control == "CheckBoxBestDimension") {
            EXPECT_EQ(text.caption, "find best dimension");
            ++seen;
        }
    }
    // The check box must appear exactly once among the controls, so a second item with another
    // caption cannot pass unnoticed.
    EXPECT_EQ(seen, 1);
}

// Hints split at the first "|": the short part comes before it and the long part after it. A hint
// with no bar serves as both.
TEST(CaptionRefreshTest, HintSplitsAtTheFirstBar)
{
    EXPECT_EQ(ShortHint("Cut|Cuts the selection"), "Cut");
    EXPECT_EQ(LongHint("Cut|Cuts the selection"), "Cuts the selection");
    EXPECT_EQ(ShortHint("Help"), "Help");
    EXPECT_EQ(LongHint("Help"), "Help");
    // Only the first bar splits, so "a|b|c" keeps "b|c" whole as the long hint.
    EXPECT_EQ(LongHint("a|b|c"), "b|c");
}

} // namespace
} // namespace barvell::captions
