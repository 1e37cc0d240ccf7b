#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../data/test_support.h"
#include "data/table_grid.h"

namespace barvell::exchange::testing {

using data::testing::ReadBytes;
using data::testing::TempDir;
using data::testing::WriteBytes;

// Runs a Python script with Debian's interpreter (which has openpyxl; a python3 earlier on PATH
// may not). Arguments are file paths from the test's own temporary folder. Returns what the
// script printed; a failing script fails the test.
inline std::string RunPython(const TempDir& dir, const std::string& script,
                             const std::vector<std::string>& args = {})
{
    const auto scriptFile = dir / "script.py";
    const auto outputFile = dir / "script.out";
    WriteBytes(scriptFile, script);
    std::string command = "/usr/bin/python3 '" + scriptFile.string() + "'";
    for (const auto& arg : args)
        command += " '" + arg + "'";
    command += " > '" + outputFile.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = ReadBytes(outputFile);
    EXPECT_EQ(status, 0) << "python failed:\n" << output;
    return output;
}

// A table whose data rows are the given rows (row 1 = rows[0]); header titles from titles.
inline data::TableGrid MakeTable(data::TableKind kind, const std::vector<std::string>& titles,
                                 const std::vector<std::vector<std::string>>& rows, int rowCount = 0)
{
    data::TableGrid grid(kind, rowCount > 0 ? rowCount : static_cast<int>(rows.size()) + 2);
    grid.SetRow(0, titles);
    for (size_t r = 0; r < rows.size(); ++r)
        grid.SetRow(static_cast<int>(r) + 1, rows[r]);
    return grid;
}

inline const std::vector<std::string>& StockTitles()
{
    static const std::vector<std::string> titles{"Name",  "Stocks Type", "Length", "Quantity",
                                                 "Price", "priority",    "note"};
    return titles;
}

inline const std::vector<std::string>& PieceTitles()
{
    static const std::vector<std::string> titles{"name",     "Stocks Type",      "length",
                                                 "quantity", "maximum quantity", "note"};
    return titles;
}

} // namespace barvell::exchange::testing
