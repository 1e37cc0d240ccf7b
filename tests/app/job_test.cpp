#include "app/job.h"

#include "app/workspace.h"
#include "app_test_support.h"
#include "data/list_files.h"
#include "data/table_grid.h"
#include "data/type_list.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace barvell::app {
namespace {

using testing::TempFolder;
using Rows = std::vector<std::vector<std::string>>;

class JobTest : public ::testing::Test
{
  protected:
    JobTest() : ws(folder.Path())
    {
        ws.Settings.Options.BladeWidth = "0";
        ws.Settings.Options.Measure = "mm";
        ws.Settings.Options.CostOptimize = false;
    }

    void SetTables(const Rows& stocks, const Rows& pieces)
    {
        for (size_t r = 0; r < stocks.size(); ++r)
            ws.Tables.Stocks().Grid.SetRow(static_cast<int>(r) + 1, stocks[r]);
        for (size_t r = 0; r < pieces.size(); ++r)
            ws.Tables.Pieces().Grid.SetRow(static_cast<int>(r) + 1, pieces[r]);
    }

    // Total pieces cut of a label over the result.
    int Cut(const std::string& label) const
    {
        int total = 0;
        for (const engine::TPacket& pattern : ws.Job.Result.Patterns.schemes)
            for (const engine::CountEntry& entry : pattern.counts)
                if (pattern.Piece(entry.index).p_lab == label)
                    total += entry.count * pattern.p_number;
        return total;
    }

    TempFolder folder;
    Workspace ws;
};

// The engine's own message texts are the caption table's defaults, so a job and a direct engine
// call word their refusals alike.
TEST(JobTexts, EngineDefaultsAreTheCaptionDefaults)
{
    EXPECT_TRUE(JobTexts::From(captions::CaptionTable{}).Engine == engine::EngineMessages{});
    captions::CaptionTable renamed;
    ASSERT_TRUE(renamed.SetCaption("Tab Stocks", "Bars"));
    EXPECT_EQ(JobTexts::From(renamed).Engine.TabStocks, "Bars");
}

TEST_F(JobTest, TwoMaterialTypesOneWithoutWantedPieces)
{
    SetTables({{"S1", "T", "6000", "3", "10"}, {"S2", "U", "3000", "2", "5"}},
              {{"A", "T", "2000", "3", "3"}, {"B", "U", "1000", "0", "0"}});
    const data::Outcome outcome = RunJobHere(ws);
    ASSERT_TRUE(outcome.Ok()) << outcome.message;
    EXPECT_EQ(outcome.tab, data::Tab::Report);
    EXPECT_EQ(ws.Job.JobError, "");
    EXPECT_EQ(ws.Job.Result.Messages, std::vector<std::string>{"------>  Stocks Type [U] Pieces'quantity=0"});
    ASSERT_EQ(ws.Job.Result.Patterns.Count(), 1);
    const engine::TPacket& pattern = ws.Job.Result.Patterns[0];
    EXPECT_EQ(pattern.MatType, "T");
    EXPECT_EQ(pattern.p_lab, "S1");
    EXPECT_EQ(pattern.p_number, 1);
    EXPECT_EQ(Cut("A"), 3);
    // The counted pieces carry the pattern's material type, as the report's tallies need.
    EXPECT_EQ(pattern.Piece(pattern.counts[0].index).MatType, "T");
    ASSERT_EQ(ws.Job.Result.Pieces.Count(), 1);
    EXPECT_EQ(ws.Job.Result.Pieces[0].MatType, "T");
    EXPECT_EQ(ws.Job.Result.Stocks.Count(), 1);
    EXPECT_FALSE(ws.Job.JobRunning);
    EXPECT_FALSE(ws.Report.Lists.ReportBox.empty());
}

TEST_F(JobTest, PieceLongerThanEveryStockOfItsTypeEndsTheJob)
{
    // The check covers pieces of every type, also of a type that is unchecked.
    ws.Settings.TypeNames = {"T", "U"};
    ws.Settings.CheckedTypeNames = {"T"};
    SetTables({{"S1", "T", "6000", "3"}}, {{"A", "T", "2000", "1"}, {"Long", "U", "12 1/2", "1"}});
    const data::Outcome outcome = RunJobHere(ws);
    const std::string expected =
        "ERROR :[Long] [U]12 1/2 is longer than all raw stocks or can NOT find any raw "
        "stocks with material type : [U]";
    EXPECT_EQ(outcome.message, expected);
    EXPECT_EQ(ws.Job.JobError, expected);
    EXPECT_TRUE(ws.Job.Result.Patterns.Empty());
    EXPECT_EQ(outcome.tab, data::Tab::None);
}

TEST_F(JobTest, PieceWithoutMaximumTakesNoPartInTheCheck)
{
    SetTables({{"S1", "T", "6000", "3"}}, {{"A", "T", "2000", "1"}, {"Huge", "T", "99999", "0", "0"}});
    EXPECT_TRUE(RunJobHere(ws).Ok());
    EXPECT_EQ(ws.Job.Result.Pieces.Count(), 1);
}

TEST_F(JobTest, OnlyUncheckedTypesGiveNoSolution)
{
    ws.Settings.TypeNames = {"T"};
    ws.Settings.CheckedTypeNames = {};
    SetTables({{"S1", "T", "6000", "3"}}, {{"A", "T", "2000", "1"}});
    EXPECT_EQ(RunJobHere(ws).message, "can not get solution, please check the data.");
    // No type was processed; the one left out is named with its pieces.
    EXPECT_EQ(ws.Job.Result.Messages,
              (std::vector<std::string>{"not optimised: type [T] is not ticked, 1 piece"}));
    EXPECT_EQ(ws.Job.Unticked, ws.Job.Result.Messages);
}

TEST_F(JobTest, TypeUnknownToTheListIsProcessed)
{
    ws.Settings.TypeNames = {"Other"};
    ws.Settings.CheckedTypeNames = {};
    SetTables({{"S1", "T", "6000", "3"}}, {{"A", "T", "2000", "1"}});
    EXPECT_TRUE(RunJobHere(ws).Ok());
}

TEST_F(JobTest, EngineRefusalsNameTheTableAndTheLabel)
{
    SetTables({{"S1", "T", "6000", "3"}, {"S1", "T", "5000", "3"}}, {{"A", "T", "2000", "1"}});
    EXPECT_EQ(RunJobHere(ws).message, "\"S1\" Name is not unique[Stocks-\"S1\"]");

    ws.Tables.Stocks().Grid.BlankDataRows();
    ws.Tables.Pieces().Grid.BlankDataRows();
    SetTables({{"S1", "T", "6000", "3"}}, {{"A", "T", "2000", "1"}, {"A", "T", "1000", "1"}});
    EXPECT_EQ(RunJobHere(ws).message, "Name is not unique [A]=[Pieces-\"A\"]");
}

TEST_F(JobTest, EdgeTrimLongerThanTheBarIsRefusedByTheEngine)
{
    ws.Settings.Options.WidthEdge = "3001"; // EdgeTrimLength: taken off both ends of every bar
    SetTables({{"S1", "T", "6000", "3"}}, {{"A", "T", "2000", "1"}});
    EXPECT_EQ(RunJobHere(ws).message, "the data of field is invalid [S1][Stocks-\"S1\"]");
}

TEST_F(JobTest, InvalidInputEndsTheJobWithThePlaceToGo)
{
    ws.Settings.Options.BladeWidth = "-1";
    SetTables({{"S1", "T", "6000", "3"}}, {{"A", "T", "2000", "1", "3"}});
    data::Outcome outcome = RunJobHere(ws);
    EXPECT_EQ(outcome.message, "['-1' is below 0]blade width is invalid.");
    EXPECT_EQ(outcome.tab, data::Tab::Settings);
    EXPECT_EQ(outcome.field, data::SettingsField::BladeWidth);
    EXPECT_FALSE(ws.Job.JobRunning);

    ws.Settings.Options.BladeWidth = "3";
    ws.Tables.Pieces().Grid.SetCell(data::PieceColumn::Qty, 1, "-2");
    outcome = RunJobHere(ws);
    EXPECT_EQ(outcome.message, "the data of field is invalid['-2' is below 0]");
    EXPECT_EQ(outcome.tab, data::Tab::Pieces);
    EXPECT_EQ(outcome.row, 1);
    EXPECT_EQ(outcome.col, data::PieceColumn::Qty);
}

// A blade width that fits 32 bits but leaves no room for the longest length once added to it is
// refused as the setting it is, not as a fault of every row.
TEST_F(JobTest, BladeWidthWithoutRoomForTheLongestLengthIsTooLarge)
{
    struct Case
    {
        const char* blade;
        const char* stockLength;
        bool accepted;
    };
    const Case cases[] = {
        {"2141483.647", "6000", true},  // 6000 + blade is exactly the largest value
        {"2141483.648", "6000", false}, // one unit more
        {"2147482.647", "0.5", true},   // a length below one unit counts as one (the bar width)
        {"2147482.648", "0.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blade);
        ws.Settings.Options.BladeWidth = c.blade;
        ws.Tables.Stocks().Grid.BlankDataRows();
        ws.Tables.Pieces().Grid.BlankDataRows();
        SetTables({{"S1", "T", c.stockLength, "3"}}, {{"A", "T", "0.5", "1"}});
        const data::Outcome outcome = RunJobHere(ws);
        if (c.accepted) {
            EXPECT_EQ(outcome.message.find("too large"), std::string::npos) << outcome.message;
            continue;
        }
        EXPECT_EQ(outcome.message, std::string("['") + c.blade + "' is too large]blade width is invalid.");
        EXPECT_EQ(outcome.tab, data::Tab::Settings);
        EXPECT_EQ(outcome.field, data::SettingsField::BladeWidth);
    }
}

TEST_F(JobTest, FailedJobLeavesNoResult)
{
    SetTables({{"S1", "T", "6000", "3"}}, {{"A", "T", "2000", "3"}});
    ASSERT_TRUE(RunJobHere(ws).Ok());
    ASSERT_FALSE(ws.Job.Result.Patterns.Empty());
    ws.Tables.Pieces().Grid.SetCell(data::PieceColumn::Length, 1, "7000");
    EXPECT_FALSE(RunJobHere(ws).Ok());
    EXPECT_TRUE(ws.Job.Result.Patterns.Empty());
    EXPECT_TRUE(ws.Job.Result.Stocks.Empty());
    // The failure came while processing a type: the shown report was emptied.
    EXPECT_TRUE(ws.Report.Lists.ReportBox.empty());
}

TEST_F(JobTest, BestDimensionAllowsOneStockRowPerType)
{
    ws.Tables.BestDimension = true;
    ws.Settings.Options.CostOptimize = true;
    SetTables(
        {{"S1", "T", "1000", "3000", "1"}, {"S2", "T", "1500", "3000", "1"}, {"R", "U", "1000", "3000", "2"}},
        {{"A", "T", "500", "1"}, {"B", "U", "1000", "2"}});
    const data::Outcome outcome = RunJobHere(ws);
    ASSERT_TRUE(outcome.Ok()) << outcome.message;
    EXPECT_EQ(
        ws.Job.Result.Messages,
        std::vector<std::string>{"------>  Stocks Type [T] \". only allow one record per material type.\""});
    // The pieces need 2000 units: the estimate lies in 1000..3000 and is the bar length chosen.
    ASSERT_EQ(ws.Job.Result.Patterns.Count(), 1);
    const engine::TPacket& pattern = ws.Job.Result.Patterns[0];
    EXPECT_EQ(pattern.MatType, "U");
    EXPECT_EQ(pattern.real_cx(0), 2000000);
    EXPECT_EQ(pattern.p_number, 1);
    EXPECT_EQ(Cut("B"), 2);
    // A best-dimension run switches cost optimisation off for the job.
    EXPECT_FALSE(ws.Job.Result.Settings.CostOptimize);
    EXPECT_FALSE(ws.Job.Settings.CostOptimize);
}

TEST_F(JobTest, BestDimensionProposesLengthsWhenTheEstimateIsOutOfRange)
{
    // Demand 3 x 900 = 2700 units, above the longest bar of 2000: the candidate lengths are
    // proposed by the length search and every one lies in 1000..2000.
    ws.Tables.BestDimension = true;
    SetTables({{"R", "U", "1000", "2000", "2"}}, {{"B", "U", "900", "3"}});
    const data::Outcome outcome = RunJobHere(ws);
    ASSERT_TRUE(outcome.Ok()) << outcome.message;
    EXPECT_EQ(Cut("B"), 3);
    for (const engine::TPacket& pattern : ws.Job.Result.Patterns.schemes) {
        EXPECT_GE(pattern.real_cx(0), 1000000);
        EXPECT_LE(pattern.real_cx(0), 2000000);
    }
}

TEST_F(JobTest, WritesTheInputSnapshot)
{
    ws.Settings.TypeNames = {"T", "U"};
    ws.Settings.CheckedTypeNames = {"T"};
    ws.Settings.Options.BladeWidth = "1/8";
    SetTables({{"S1", "T", "6000", "3", "", "", "c"}}, {{"A", "T", "2000", "1"}});
    ASSERT_TRUE(RunJobHere(ws).Ok());
    for (const char* name : {"dump.sht", "dump.prt", "dump.typ", "dump.opt"})
        EXPECT_TRUE(folder.Exists(name)) << name;

    data::TableGrid sheets(data::TableKind::Stocks);
    bool bestDimension = true;
    EXPECT_EQ(data::ReadListFile(sheets, folder / "dump.sht", bestDimension).records, 1);
    EXPECT_FALSE(bestDimension);
    // The snapshot is taken before the tables are read, so it holds the cells as the user left
    // them (the reader then sets the empty price and priority to 0).
    EXPECT_EQ(sheets.Row(1), (std::vector<std::string>{"S1", "T", "6000", "3", "", "", "c"}));
    EXPECT_EQ(ws.Tables.Stocks().Grid.Cell(data::StockColumn::Cost, 1), "0");
    std::vector<std::string> names;
    std::vector<std::string> checked;
    data::ReadTypeListFile(folder / "dump.typ", names, checked);
    EXPECT_EQ(names, ws.Settings.TypeNames);
    EXPECT_EQ(checked, ws.Settings.CheckedTypeNames);
    EXPECT_NE(folder.Read("dump.opt").find("BLADE_WIDTH=1/8"), std::string::npos);
    // The file-name boxes do not follow the snapshot.
    EXPECT_EQ(ws.Tables.Stocks().FileName, "");
}

TEST_F(JobTest, UnwritableSnapshotIsReportedAndTheJobStillRuns)
{
    std::filesystem::create_directory(folder / "dump.sht");
    SetTables({{"S1", "T", "6000", "3"}}, {{"A", "T", "2000", "3"}});
    std::string snapshotError;
    EXPECT_TRUE(RunJobHere(ws, {}, &snapshotError).Ok());
    EXPECT_TRUE(snapshotError.starts_with("Unable to write to ")) << snapshotError;
    EXPECT_NE(snapshotError.find("dump.sht"), std::string::npos);
    EXPECT_TRUE(folder.Exists("dump.prt"));
    EXPECT_TRUE(folder.Exists("dump.opt"));
    EXPECT_EQ(Cut("A"), 3);
}

TEST_F(JobTest, SameInputsGiveTheSameResult)
{
    Rows pieces;
    for (int i = 0; i < 12; ++i)
        pieces.push_back(
            {"P" + std::to_string(i), "T", std::to_string(310 + 97 * i), std::to_string(1 + i % 4)});
    SetTables({{"S1", "T", "6000", "20"}, {"S2", "T", "4500", "5"}}, pieces);
    ws.Settings.Options.BladeWidth = "3";
    ASSERT_TRUE(RunJobHere(ws).Ok());
    const std::vector<std::string> first = ws.Report.Lists.ReportLines;
    ASSERT_TRUE(RunJobHere(ws).Ok());
    EXPECT_EQ(ws.Report.Lists.ReportLines, first);
}

TEST_F(JobTest, EnginePartRunsOnAWorkerWithCopies)
{
    SetTables({{"S1", "T", "6000", "3"}}, {{"A", "T", "2000", "3"}});
    PreparedJob job = StartOptimize(ws);
    ASSERT_TRUE(job.Ok());
    EXPECT_TRUE(ws.Job.JobRunning);
    // The user keeps editing while the worker runs: the job works on its copies.
    int steps = 0;
    JobResult result;
    std::thread worker([&] { result = RunJob(job.Input, [&steps](engine::ProgressStep) { ++steps; }); });
    ws.Tables.Pieces().Grid.SetCell(data::PieceColumn::Length, 1, "9000");
    worker.join();
    EXPECT_GT(steps, 0);
    const data::Outcome outcome = ThreadDone(ws, std::move(result));
    EXPECT_TRUE(outcome.Ok());
    EXPECT_EQ(Cut("A"), 3);
    EXPECT_FALSE(ws.Job.JobRunning);
}

// Lines of the report that start with `word`.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, const std::string& word)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.rfind(word, 0) == 0)
            found.push_back(line);
    return found;
}

TEST_F(JobTest, OptimalPlansProveTheirBoundInTheReport)
{
    // 3+2+2 twice fills two bars of 7 exactly; filling greedily longest first needs a third.
    SetTables({{"S7", "T", "7", "10"}}, {{"A", "T", "3", "2"}, {"B", "T", "2", "4"}});
    ASSERT_TRUE(RunJobHere(ws).Ok());
    EXPECT_TRUE(LinesStartingWith(ws.Report.Lists.ReportLines, "lower bound").empty());
    EXPECT_FALSE(ws.Job.Result.Bound.Present);

    ws.Settings.Options.PlanMethod = "optimal";
    ASSERT_TRUE(RunJobHere(ws).Ok());
    int bars = 0;
    for (const engine::TPacket& pattern : ws.Job.Result.Patterns.schemes)
        bars += pattern.p_number;
    EXPECT_EQ(bars, 2);
    EXPECT_EQ(Cut("A"), 2);
    EXPECT_EQ(Cut("B"), 4);
    EXPECT_EQ(ws.Job.Result.StockLeft[0].p_number, 8);
    const auto bound = LinesStartingWith(ws.Report.Lists.ReportLines, "lower bound");
    const auto gap = LinesStartingWith(ws.Report.Lists.ReportLines, "gap to the lower bound");
    ASSERT_EQ(bound.size(), 1u);
    ASSERT_EQ(gap.size(), 1u);
    EXPECT_EQ(bound[0], "lower bound                             : 2 bars");
    EXPECT_EQ(gap[0], "gap to the lower bound                  : 0.0 % \u2014 optimal");
}

TEST_F(JobTest, OptimalPlansShowTheShortfallAndTheBoundInLength)
{
    // Two stock lengths, one bar on hand of each: the plan needs more and says so in the stock
    // left, the bound is a length.
    SetTables({{"S6", "T", "6000", "1"}, {"S4", "T", "4000", "1"}}, {{"A", "T", "2000", "9"}});
    ws.Settings.Options.PlanMethod = "Optimal";
    ASSERT_TRUE(RunJobHere(ws).Ok());
    EXPECT_EQ(Cut("A"), 9);
    int left = 0;
    for (const engine::T2DStock& stock : ws.Job.Result.StockLeft)
        left += stock.p_number;
    EXPECT_LT(left, 0);
    ASSERT_TRUE(ws.Job.Result.Bound.Present);
    EXPECT_EQ(ws.Job.Result.Bound.Kind, engine::CuttingResult::QualityBound::Unit::Length);
    EXPECT_EQ(ws.Job.Result.Bound.LowerBound, 18000000.0);
    EXPECT_GE(ws.Job.Result.Bound.Objective, ws.Job.Result.Bound.LowerBound);
    const auto bound = LinesStartingWith(ws.Report.Lists.ReportLines, "lower bound");
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0], "lower bound                             : 18000");
}

} // namespace
} // namespace barvell::app
