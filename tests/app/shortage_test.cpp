/*
 * Checks what the cutting job does when the stock holds too few bars. A fixed timber workshop runs
 * through the whole job, the report, Update All and a list-file save and reload, under both
 * planning methods. Thirty generated workshops are planned directly with the engine, under both
 * methods and both cost settings. UsedBars and CutPieces fold a result's patterns into per-label
 * counts, which the assertions compare with the input rows. The checks require that bars on hand
 * are cut before any is bought, that purchases name only the standard row, and that no quantity
 * ends below zero.
 */
#include "app/job.h"
#include "app/report.h"
#include "app/startup.h"
#include "app/table_commands.h"
#include "app/update_after_cutting.h"
#include "app/workspace.h"
#include "app_test_support.h"
#include "data/list_files.h"
#include "data/text_util.h"
#include "engine/cutting.h"
#include "engine/packet.h"
#include "engine/pubfunc.h"
#include "optimal/engine_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace barvell::app {
namespace {

using testing::TempFolder;

// Bars of each stock label a result uses.
std::map<std::string, int64_t> UsedBars(const engine::CuttingResult& result)
{
    // Each pattern is cut p_number times, so it adds that many bars to its stock label. A label
    // that no pattern uses is absent from the map rather than 0.
    std::map<std::string, int64_t> used;
    for (const engine::TPacket& pattern : result.Patterns.schemes)
        used[pattern.p_lab] += pattern.p_number;
    return used;
}

// Pieces cut per piece label. A count entry says how many of one piece a pattern holds, and the
// pattern repeats p_number times. So a pattern holding 2 of B05 and cut on 3 bars adds 6 to B05.
// Widening the count to int64_t first makes the product 64-bit.
std::map<std::string, int64_t> CutPieces(const engine::CuttingResult& result)
{
    std::map<std::string, int64_t> cut;
    for (const engine::TPacket& pattern : result.Patterns.schemes)
        for (const engine::CountEntry& e : pattern.counts)
            cut[pattern.Piece(e.index).p_lab] += int64_t{e.count} * pattern.p_number;
    return cut;
}

// The workshop of a timber yard: eight standard bars of 4800 and two rows of offcuts an earlier
// Update All entered, far too few bars for 22 kinds of batten. Cost Optimize is on.
class TimberWorkshop : public ::testing::TestWithParam<const char*>
{
  protected:
    // Rows are filled from row 1, because row 0 of each grid holds the column captions.
    TimberWorkshop() : ws(folder.Path())
    {
        ws.Settings.Options.BladeWidth = "3";
        ws.Settings.Options.Measure = "mm";
        ws.Settings.Options.CostOptimize = true;
        ws.Settings.Options.OffcutsPrefix = "R-";
        // The method word comes from the test parameter, so the same checks run for "standard" and
        // "optimal". A time limit of 1 second keeps the optimal run short.
        ws.Settings.Options.PlanMethod = GetParam();
        ws.Settings.Options.PlanTimeLimit = 1;
        data::TableGrid& stocks = ws.Tables.Stocks().Grid;
        stocks.SetRow(1, {"TB-4800", "Timber", "4800", "8", "12", "0", ""});
        // The offcut rows' last cell begins with a blank. This is why the reload check further
        // down compares against trimmed text.
        stocks.SetRow(2, {"R-1647_1", "Timber", "1647", "3", "4.117", "0", " TB-4800"});
        stocks.SetRow(3, {"R-2397_1", "Timber", "2397", "1", "5.993", "0", " TB-4800"});
        data::TableGrid& pieces = ws.Tables.Pieces().Grid;
        pieces.Grow(data::TableGrid::GrowthStep * 2);
        // Labels run from B01 to B22, with the zero padding the first nine. Lengths run from 610
        // to 2269 in steps of 79, and the quantity cycles 1, 2, 3, with the maximum equal to the
        // wanted quantity. That makes 43 battens totalling 62175, against 45738 on hand (8×4800 +
        // 3×1647 + 2397), so bars must be bought.
        for (int k = 0; k < 22; ++k) {
            const std::string label = std::string("B") + (k < 9 ? "0" : "") + std::to_string(k + 1);
            const std::string qty = std::to_string(1 + k % 3);
            pieces.SetRow(k + 1, {label, "Timber", std::to_string(610 + 79 * k), qty, qty, ""});
        }
    }

    TempFolder folder;
    Workspace ws;
};

TEST_P(TimberWorkshop, UsesTheBarsOnHandAndBuysOnlyStandardBars)
{
    // JobError holds the reason when the job does not succeed.
    ASSERT_TRUE(RunJobHere(ws).Ok()) << ws.Job.JobError;
    const engine::CuttingResult& result = ws.Job.Result;

    // Every batten is cut: each fits a standard bar.
    for (int row = 1; row <= 22; ++row)
        EXPECT_EQ(CutPieces(result)[ws.Tables.Pieces().Grid.Cell(0, row)],
                  std::stoi(ws.Tables.Pieces().Grid.Cell(3, row)));
    EXPECT_TRUE(result.Uncut.empty());
    const std::map<std::string, int64_t> used = UsedBars(result);
    // The offcut rows may be cut at most as often as they are on hand: 3 bars and 1 bar. A label
    // absent from the map counts as 0, because at() would throw on it.
    EXPECT_LE(used.count("R-1647_1") ? used.at("R-1647_1") : 0, 3);
    EXPECT_LE(used.count("R-2397_1") ? used.at("R-2397_1") : 0, 1);
    // Exactly one purchase line, and it names the standard row rather than an offcut row.
    ASSERT_EQ(result.Purchases.size(), 1u);
    const engine::Purchase& purchase = result.Purchases.front();
    EXPECT_EQ(purchase.Label, "TB-4800");
    EXPECT_EQ(purchase.MaterialType, "Timber");
    EXPECT_EQ(purchase.LengthText, "4800");
    // All eight bars on hand are cut before any is bought.
    EXPECT_EQ(used.at("TB-4800"), 8 + purchase.Bars);
    EXPECT_GT(purchase.Bars, 0);

    // The report lists the purchase under the used quantity.
    const std::vector<std::string>& lines = ws.Report.Lists.ReportLines;
    // The purchase table must follow directly after the used-quantity line of the report.
    const auto usedLine = std::find_if(
        lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("used Qty.: "); });
    ASSERT_NE(usedLine, lines.end());
    // At least four lines from that point make usedLine[1] to usedLine[3] valid.
    ASSERT_GE(lines.end() - usedLine, 4);
    EXPECT_EQ(usedLine[1], "Bars to buy:");
    EXPECT_EQ(usedLine[2], "Name                Stocks Type         Length    Quantity  ");
    // Name and Stocks Type are twenty characters wide, while Length and Quantity are ten. So the
    // expected row pads the bar count with blanks to ten characters.
    std::string bars = std::to_string(purchase.Bars);
    bars.resize(10, ' ');
    EXPECT_EQ(usedLine[3], "TB-4800             Timber              4800      " + bars);
    // ShortageWarnings builds one warning per purchase, worded from the refreshed word table.
    EXPECT_EQ(ShortageWarnings(result, ws.Settings.Refreshed.words),
              std::vector<std::string>{"Bars to buy: \"TB-4800\" of type \"Timber\", length 4800: " +
                                       std::to_string(purchase.Bars) + " bars"});

    // Update All writes no negative quantity: the standard bars end at 0, the offcut rows lose
    // what was cut from them, and the offcuts of every bar (bought ones too) are entered.
    const UpdateOutcome updated = UpdateAllTables(ws);
    // The message explains any status other than Updated.
    ASSERT_EQ(updated.status, UpdateStatus::Updated) << updated.outcome.message;
    const data::TableGrid& stocks = ws.Tables.Stocks().Grid;
    // Row 1 is TB-4800. All 8 bars on hand are cut, so it ends at 0, not at minus the bought bars.
    EXPECT_EQ(stocks.Cell(data::StockColumn::Qty, 1), "0");
    // Row 0 holds captions. Rows with an empty quantity are skipped, because stoi throws on empty
    // text.
    for (int row = 1; row < stocks.RowCount(); ++row) {
        const std::string qty = stocks.Cell(data::StockColumn::Qty, row);
        if (!qty.empty()) {
            EXPECT_GE(std::stoi(qty), 0) << "row " << row;
        }
    }

    // The saved list file loads back whole, without a warning.
    const std::filesystem::path file = folder / "after.stk";
    // SaveSheetsFile returns an empty string when the write succeeds.
    ASSERT_EQ(data::SaveSheetsFile(stocks, file, false), "");
    // Loading refills the workspace's stock grid, which stocks refers to, so the state as saved is
    // copied first.
    const data::TableGrid saved = stocks;
    const data::Outcome loaded = LoadSheetsFile(ws, file);
    EXPECT_TRUE(loaded.Ok()) << loaded.message;
    // (A list file keeps no blanks at the ends of a value.)
    const data::TableGrid& reloaded = ws.Tables.Stocks().Grid;
    for (int row = 1; row < saved.RowCount(); ++row) {
        // The reloaded grid may have fewer rows. Any row it lacks must have been blank before the
        // save.
        if (row >= reloaded.RowCount()) {
            EXPECT_TRUE(saved.RowBlank(row)) << "row " << row;
            continue;
        }
        for (int col = 0; col < data::StockColumn::Count; ++col)
            EXPECT_EQ(reloaded.Cell(col, row), data::Trim(saved.Cell(col, row)))
                << "row " << row << ", column " << col;
    }
}

// Runs each TimberWorkshop test once per planning method word.
INSTANTIATE_TEST_SUITE_P(Methods, TimberWorkshop, ::testing::Values("standard", "optimal"));

// A generated shortage workshop of one material type: one or two standard rows (sometimes none),
// one to three offcut rows, a few piece types of which more is wanted than the stock holds.
engine::CuttingInput ShortageWorkshop(unsigned seed)
{
    // The seed fixes the whole random sequence, so a given seed builds the same workshop on every
    // run and a failure can be replayed from it.
    std::mt19937 rng(seed);
    auto between = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    engine::CuttingInput input;
    input.OffcutPrefix = "R-";
    // Lengths enter the engine multiplied by 1000, with the plain number kept as text.
    auto add = [&input](const std::string& label, int length, int quantity, int priority) {
        input.Stocks.push_back(
            {label, "T", length * 1000, std::to_string(length), 0, quantity, length * 2, priority, ""});
    };
    // One draw in five (a 0 from 0..4) leaves out the standard rows. Otherwise there are one or
    // two, and their quantity may be 0.
    const int standardRows = between(0, 4) == 0 ? 0 : between(1, 2);
    int longest = 0;
    for (int s = 0; s < standardRows; ++s) {
        const int length = between(2000, 6000);
        add("S" + std::to_string(s + 1), length, between(0, 3), between(0, 1));
        longest = std::max(longest, length);
    }
    const int offcutRows = between(1, 3);
    for (int s = 0; s < offcutRows; ++s) {
        const int length = between(600, 3000);
        // Offcut labels start with the "R-" prefix, so IsOffcutRow treats them as offcuts. They
        // get priority 0 and 1 to 3 bars each.
        add("R-" + std::to_string(length) + "_" + std::to_string(s + 1), length, between(1, 3), 0);
        longest = std::max(longest, length);
    }
    const int pieceTypes = between(2, 7);
    for (int i = 0; i < pieceTypes; ++i) {
        // Every offcut is at least 600, so the upper bound is the longest row minus 10. Each piece
        // therefore fits some row, though that row may run out.
        const int length = between(200, std::max(300, longest - 10));
        const int wanted = between(1, 6);
        // The maximum is the wanted quantity plus 0 to 2. For example, wanted 4 with draws 1 and 2
        // gives a maximum of 6, while a first draw of 0 gives 4.
        input.Pieces.push_back({"P" + std::to_string(i + 1), "T", length * 1000, std::to_string(length),
                                wanted + between(0, 1) * between(0, 2), wanted, ""});
    }
    return input;
}

// optimal picks the planner passed to engine::Optimize, and costOptimize sets the engine setting
// of the same name.
struct PropertyCase
{
    bool optimal;
    bool costOptimize;
};

class ShortageProperty : public ::testing::TestWithParam<PropertyCase>
{
};

TEST_P(ShortageProperty, PlansUseTheStockFirstAndBuyOnlyStandardBars)
{
    // 3000 is a 3-wide blade at the ×1000 scale that ShortageWorkshop uses.
    constexpr int32_t Blade = 3000;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const engine::CuttingInput input = ShortageWorkshop(seed);
        engine::EngineSettings settings;
        settings.BladeWidth = Blade;
        settings.CostOptimize = GetParam().costOptimize;
        settings.SpeedLevel = 0;
        // The planner stays empty for the standard case. The optimal case wraps optimal::PlanType
        // with a work limit from PlanOptions::WorkFor(0.05).
        engine::TypePlanner method;
        if (GetParam().optimal)
            method = [](const engine::TypeRows& rows, const engine::EngineSettings& settings) {
                optimal::PlanOptions options;
                options.workLimit = optimal::PlanOptions::WorkFor(0.05);
                optimal::Plan plan;
                return optimal::PlanType(rows, settings, options, plan);
            };
        const engine::CuttingOutcome outcome = engine::Optimize(input, settings, method);
        ASSERT_TRUE(outcome.Ok()) << outcome.Refusal;
        const engine::CuttingResult& result = outcome.Result;

        // The stock rows are rebuilt as panels only to ask StandardBar which row is the standard
        // one. It returns an index into input.Stocks, or a negative value when there is none.
        engine::TPanels stocks;
        for (const engine::StockRow& row : input.Stocks) {
            engine::T2DStock stock;
            stock.p_lab = row.Label;
            stock.p_cx = row.Length;
            stock.Priority = row.Priority;
            stocks.AddPanel(stock);
        }
        const int standard = engine::StandardBar(stocks, input.OffcutPrefix);
        std::map<std::string, int64_t> bought;
        for (const engine::Purchase& purchase : result.Purchases) {
            bought[purchase.Label] += purchase.Bars;
            // A purchase is only allowed when a standard row exists.
            ASSERT_GE(standard, 0);
            EXPECT_EQ(purchase.Label, input.Stocks[static_cast<size_t>(standard)].Label);
            EXPECT_FALSE(engine::IsOffcutRow(purchase.Label, input.OffcutPrefix));
        }

        // Feasible against the stock and the purchase list.
        std::map<std::string, int64_t> used = UsedBars(result);
        for (const engine::StockRow& row : input.Stocks)
            EXPECT_LE(used[row.Label], row.Quantity + bought[row.Label]) << row.Label;
        for (const engine::TPacket& pattern : result.Patterns.schemes)
            EXPECT_LE(pattern.UsedLength(), pattern.p_cx) << pattern.p_lab;
        std::map<std::string, int64_t> uncut;
        for (const engine::UncutPiece& piece : result.Uncut)
            uncut[piece.Label] = piece.Missing;
        std::map<std::string, int64_t> cut = CutPieces(result);
        for (const engine::PieceRow& piece : input.Pieces) {
            // The cut count stays within the larger of the maximum and wanted quantities. Cut plus
            // reported missing must cover the wanted quantity.
            EXPECT_LE(cut[piece.Label], std::max(piece.MaxQuantity, piece.WantedQuantity)) << piece.Label;
            EXPECT_GE(cut[piece.Label] + uncut[piece.Label], piece.WantedQuantity) << piece.Label;
            // A piece left uncut fits neither a bar left on hand nor a standard bar.
            if (uncut[piece.Label] > 0 && standard >= 0) {
                EXPECT_GT(int64_t{piece.Length}, int64_t{input.Stocks[static_cast<size_t>(standard)].Length})
                    << piece.Label;
            }
        }

        // No row is used beyond its quantity while another row has bars left that hold one of its
        // patterns.
        for (const engine::StockRow& over : input.Stocks) {
            // Rows used within their quantity need no check.
            if (used[over.Label] <= over.Quantity)
                continue;
            for (const engine::TPacket& pattern : result.Patterns.schemes) {
                if (pattern.p_lab != over.Label)
                    continue;
                for (const engine::StockRow& other : input.Stocks) {
                    if (used[other.Label] < other.Quantity) {
                        // For each pattern cut from an overdrawn row, every row with bars left
                        // must be too short for it. That is, the pattern's used length exceeds
                        // that row's length plus one blade width.
                        EXPECT_GT(pattern.UsedLength(), int64_t{other.Length} + Blade)
                            << over.Label << " overdrawn while " << other.Label << " has bars left";
                    }
                }
            }
        }
    }
}

// Four cases, which the generator below names StandardLength, StandardCost, OptimalLength and
// OptimalCost.
INSTANTIATE_TEST_SUITE_P(Methods, ShortageProperty,
                         ::testing::Values(PropertyCase{false, false}, PropertyCase{false, true},
                                           PropertyCase{true, false}, PropertyCase{true, true}),
                         [](const auto& info) {
                             return std::string(info.param.optimal ? "Optimal" : "Standard") +
                                    (info.param.costOptimize ? "Cost" : "Length");
                         });

} // namespace
} // namespace barvell::app

namespace barvell::app {
namespace {

// A stock list file that an earlier build's Update All left with negative quantities loads whole:
// those quantities read as 0, with one warning naming every such row, and the totals count them.
TEST(NegativeStockQuantity, ALoadedListFileReadsItAsZeroWithAWarning)
{
    TempFolder folder;
    Workspace ws(folder.Path());
    // CRLF-separated sections. Two rows hold quantities below zero: -15 and -13.
    const std::filesystem::path file = folder.Write(
        "old.stk", "[OPTIONS]\r\nISBESTDIMENSION=0\r\n"
                   "[SHEET1]\r\nLABEL=TB-4800\r\nTYPE=Timber\r\nLENGTH=4800\r\nQTY=2\r\nCOST=12\r\n"
                   "[SHEET2]\r\nLABEL=R-1647_1\r\nTYPE=Timber\r\nLENGTH=1647\r\nQTY=-15\r\nCOST=4\r\n"
                   "[SHEET3]\r\nLABEL=R-2397_1\r\nTYPE=Timber\r\nLENGTH=2397\r\nQTY=-13\r\nCOST=6\r\n");
    const data::Outcome loaded = LoadSheetsFile(ws, file);
    // One message lists every negative row with the value read. The tab, row and column point to
    // the first such row, at its quantity cell.
    EXPECT_EQ(loaded.message, "Quantities below 0 in the stock list are read as 0 (more bars were used than "
                              "were in stock): row 2 \"R-1647_1\" (-15), row 3 \"R-2397_1\" (-13)");
    EXPECT_EQ(loaded.tab, data::Tab::Stocks);
    EXPECT_EQ(loaded.row, 2);
    EXPECT_EQ(loaded.col, data::StockColumn::Qty);
    EXPECT_EQ(ws.Tables.Stocks().Grid.Cell(data::StockColumn::Qty, 2), "0");
    EXPECT_EQ(ws.Tables.Stocks().Grid.Cell(data::StockColumn::Qty, 3), "0");
    // The grid now differs from the file, so it counts as modified.
    EXPECT_TRUE(ws.Tables.Stocks().Grid.Modified());
    // The zeroed rows add nothing, leaving a quantity of 2 and a length of 2×4800 = 9600.
    EXPECT_EQ(ws.Tables.Stocks().Totals.quantity, "2");
    EXPECT_EQ(ws.Tables.Stocks().Totals.length, "9600");

    // A file without a negative quantity loads without a word.
    ASSERT_EQ(data::SaveSheetsFile(ws.Tables.Stocks().Grid, folder / "new.stk", false), "");
    EXPECT_TRUE(LoadSheetsFile(ws, folder / "new.stk").Ok());
}

} // namespace
} // namespace barvell::app
