#include "data/list_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "test_support.h"

namespace barvell::data {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

TableGrid LargeStockTable(const std::string& prefix, int rows)
{
    TableGrid sheets(TableKind::Stocks, rows + 1);
    for (int n = 1; n <= rows; ++n) {
        const std::string i = std::to_string(n);
        sheets.SetRow(n, {prefix + i, "Steel", std::to_string(1000 + n), "5", "12.5", "0", "comment " + i});
    }
    return sheets;
}

// A process that saves a list file over and over is killed at random moments: the file it was
// writing is afterwards always the complete old or the complete new file, never a mix, a
// truncated or an empty one.
TEST(CrashDuringSave, TargetIsAlwaysTheWholeOldOrTheWholeNewFile)
{
    TempFolder dir;
    const auto target = dir / "large.stk";
    const TableGrid first = LargeStockTable("first-", 5000);
    const TableGrid second = LargeStockTable("second-", 5000);
    ASSERT_EQ(SaveSheetsFile(second, target, false), "");
    const std::string secondBytes = ReadBytes(target);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(SaveSheetsFile(first, target, false), "");
    const auto saveTime = std::chrono::steady_clock::now() - started;
    const std::string firstBytes = ReadBytes(target);
    ASSERT_GT(firstBytes.size(), 300000u);

    // Kill moments spread over about two saves, so that some land before the first save ends.
    const auto window = std::chrono::duration_cast<std::chrono::microseconds>(saveTime * 2).count() + 1000;
    std::mt19937_64 rng(20261213);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int kills = 0;
    int sawFirst = 0;
    int sawSecond = 0;
    bool holdsFirst = true;
    // At least 50 kills however slow the build (sanitizers); more while the time allows.
    for (; kills < 300 && (kills < 50 || std::chrono::steady_clock::now() < deadline); ++kills) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Every save changes the file: the other version first.
            for (bool writeFirst = !holdsFirst;; writeFirst = !writeFirst)
                (void)SaveSheetsFile(writeFirst ? first : second, target, false);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % static_cast<uint64_t>(window)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::string now = ReadBytes(target);
        holdsFirst = now == firstBytes;
        if (now == firstBytes) {
            ++sawFirst;
        } else if (now == secondBytes) {
            ++sawSecond;
        } else {
            FAIL() << "after kill " << kills << " the file holds " << now.size()
                   << " bytes of neither version";
        }
    }
    ::testing::Test::RecordProperty("kills", kills);
    std::cout << kills << " kills, " << sawFirst << " times the first and " << sawSecond
              << " times the second version, one save " << saveTime / std::chrono::microseconds(1) << " us\n";
    EXPECT_GT(sawFirst, 0);
    EXPECT_GT(sawSecond, 0) << "no save completed before a kill: the check proved nothing";
}

} // namespace
} // namespace barvell::data
