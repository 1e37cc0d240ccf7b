#include "data/list_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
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

// The whole file as one of the two versions, or a description of what it holds instead.
::testing::AssertionResult WholeVersion(const std::string& now, const std::string& first,
                                        const std::string& second)
{
    if (now == first || now == second)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the file holds " << now.size() << " bytes of neither version";
}

// A process that saves a list file over and over is killed at random moments: the file it was
// writing is afterwards always the complete old or the complete new file, never a mix, a
// truncated or an empty one. Which of the two it is depends on where the kill lands and is not
// asserted.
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

    // Kill moments spread over about two saves, so that some land inside the first save.
    const auto window = std::chrono::duration_cast<std::chrono::microseconds>(saveTime * 2).count() + 1000;
    std::mt19937_64 rng(20261213);
    bool holdsFirst = true;
    for (int kill = 0; kill < 60; ++kill) {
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
        ASSERT_TRUE(WholeVersion(now, firstBytes, secondBytes)) << "after kill " << kill;
        holdsFirst = now == firstBytes;
    }
}

// A save that returned has replaced the file whole, even when its process dies right after.
TEST(CrashDuringSave, AFinishedSaveSurvivesTheKill)
{
    TempFolder dir;
    const auto target = dir / "large.stk";
    const TableGrid first = LargeStockTable("first-", 2000);
    const TableGrid second = LargeStockTable("second-", 2000);
    ASSERT_EQ(SaveSheetsFile(first, target, false), "");
    ASSERT_EQ(SaveSheetsFile(second, target, false), "");
    const std::string secondBytes = ReadBytes(target);
    ASSERT_EQ(SaveSheetsFile(first, target, false), "");

    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool saved = SaveSheetsFile(second, target, false).empty();
        const char byte = saved ? '1' : '0';
        (void)!::write(done[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(done[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(done[0]);
    ::close(done[1]);
    ASSERT_EQ(byte, '1');
    EXPECT_EQ(ReadBytes(target), secondBytes);
}

} // namespace
} // namespace barvell::data
