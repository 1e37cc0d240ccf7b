#include "printing/label_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barvell::printing {
namespace {

std::vector<std::string> Column(const LabelTable& t, int col)
{
    std::vector<std::string> out;
    for (int r = 1; r <= t.RowCount(); ++r)
        out.push_back(t.Value(r, col));
    return out;
}

const std::vector<std::string> Titles{"name", "type", "length", "note", "Layouts", "date", "time", "title"};

std::vector<std::string> Row(std::string name, std::string length = "1 X 1", std::string date = "d")
{
    return {std::move(name), "steel", std::move(length), "", "", std::move(date), "t", "p"};
}

TEST(LabelTable, SortsByTextsAndReversesOnlyOnTheSameColumn)
{
    LabelTable t;
    t.SetData(Titles, {Row("b", "100"), Row("a", "20"), Row("C", "9"), Row("a2", "100")});
    // The state starts on the first column, ascending: the first sort of it is descending.
    t.SortByColumn(0);
    EXPECT_EQ(Column(t, 0), (std::vector<std::string>{"b", "a2", "a", "C"}));
    EXPECT_TRUE(t.Descending());
    t.SortByColumn(0);
    EXPECT_EQ(Column(t, 0), (std::vector<std::string>{"C", "a", "a2", "b"}));
    // Another column keeps the direction; numbers sort as text and equal texts keep their order.
    t.SortByColumn(2);
    EXPECT_FALSE(t.Descending());
    EXPECT_EQ(Column(t, 2), (std::vector<std::string>{"100", "100", "20", "9"}));
    EXPECT_EQ(Column(t, 0), (std::vector<std::string>{"a2", "b", "a", "C"}));
    EXPECT_EQ(t.LastSortedColumn(), 2);
    // Columns that are not displayed do not sort.
    t.SortByColumn(6);
    EXPECT_EQ(t.LastSortedColumn(), 2);
    EXPECT_EQ(Column(t, 0), (std::vector<std::string>{"a2", "b", "a", "C"}));
}

TEST(LabelTable, DistinctKeepsOneOfEachDescending)
{
    LabelTable t;
    t.SetData(Titles, {Row("A"), Row("A"), Row("B"), Row("A")});
    t.Distinct();
    EXPECT_EQ(Column(t, 0), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(t.Row(1), Row("B"));
}

TEST(LabelTable, DistinctComparesTrimmedDisplayedColumnsOnly)
{
    LabelTable t;
    // Rows 1 and 2 differ only in a hidden column (the date): the same label. Row 3 differs in a
    // displayed column; row 4 equals row 3 once the blanks are removed.
    t.SetData(Titles, {Row("x", "5", "Monday"), Row("x", "5", "Tuesday"), Row("x", "6"), Row(" x ", "6 ")});
    t.Distinct();
    ASSERT_EQ(t.RowCount(), 2);
    EXPECT_EQ(Column(t, 2), (std::vector<std::string>{"5", "6"}));
    EXPECT_EQ(t.Value(1, 5), "Monday");
}

TEST(LabelTable, DistinctOfNoRowsLeavesNone)
{
    LabelTable t;
    t.SetData(Titles, {});
    t.Distinct();
    EXPECT_EQ(t.RowCount(), 0);
    EXPECT_EQ(t.Value(1, 0), "");
}

TEST(LabelTable, CellTextLooksAtTheFirstEightTitlesOnly)
{
    LabelTable t;
    std::vector<std::string> titles = Titles;
    titles.push_back("ninth");
    titles.push_back("name"); // a repeated title: the first column wins
    t.SetData(titles, {{"n", "ty", "l", "no", "la", "d", "ti", "pt", "nine", "second name"}});
    EXPECT_EQ(t.CellText(1, "name"), "n");
    EXPECT_EQ(t.CellText(1, "title"), "pt");
    EXPECT_EQ(t.CellText(1, "ninth"), "ninth");
    EXPECT_EQ(t.CellText(1, "NAME"), "NAME");
}

} // namespace
} // namespace barvell::printing
