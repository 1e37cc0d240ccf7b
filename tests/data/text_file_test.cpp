/*
 * Tests the text-file layer: decoding Windows-1252, UTF-8 with or without mark and marked UTF-16
 * into UTF-8, splitting lines, reading files with a size cap and a regular-file check, and writing
 * files atomically through a temporary file. Reads return a TextReadResult with the text, the
 * detected encoding and an error message. Writes return "" on success or "Unable to write to "
 * plus the path. Several tests use POSIX calls (mkfifo, setrlimit, signal) to force failures, then
 * check that the target and its folder are as they were.
 */
#include "data/text_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "test_support.h"

namespace barvell::data {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(TextDecoding, Windows1252FileReadsIntoUtf8)
{
    TempFolder dir;
    // "Caf\xE9 \x80 5\x9A" with the undefined bytes 0x81 and 0x9D in the middle.
    WriteBytes(dir / "cp.txt", std::string("Caf\xE9 \x80\x81\x9D \x96 \x9A\r\nLine2"));
    const TextReadResult read = ReadTextFile(dir / "cp.txt");
    ASSERT_TRUE(read.Ok()) << read.message;
    EXPECT_EQ(read.encoding, TextEncoding::Windows1252);
    // The undefined bytes 0x81 and 0x9D pass through as U+0081 and U+009D rather than failing the
    // read.
    EXPECT_EQ(read.text, "Caf\u00E9 \u20AC\u0081\u009D \u2013 \u0161\r\nLine2");
    EXPECT_EQ(SplitLines(read.text),
              (std::vector<std::string>{"Caf\u00E9 \u20AC\u0081\u009D \u2013 \u0161", "Line2"}));
}

TEST(TextDecoding, Utf16FilesWithByteOrderMarkRead)
{
    TempFolder dir;
    // "Bar \u00C4\U0001F600" + CR LF + "x", in UTF-16 LE and BE.
    const std::u16string units = u"Bar \u00C4\U0001F600\r\nx";
    std::string le = "\xFF\xFE";
    std::string be = "\xFE\xFF";
    for (char16_t u : units) {
        le += static_cast<char>(u & 0xFF);
        le += static_cast<char>(u >> 8);
        be += static_cast<char>(u >> 8);
        be += static_cast<char>(u & 0xFF);
    }
    WriteBytes(dir / "le.txt", le);
    WriteBytes(dir / "be.txt", be);
    const TextReadResult little = ReadTextFile(dir / "le.txt");
    EXPECT_EQ(little.text, "Bar \u00C4\U0001F600\r\nx");
    EXPECT_EQ(little.encoding, TextEncoding::Utf16Le);
    const TextReadResult big = ReadTextFile(dir / "be.txt");
    EXPECT_EQ(big.text, "Bar \u00C4\U0001F600\r\nx");
    EXPECT_EQ(big.encoding, TextEncoding::Utf16Be);
}

TEST(TextDecoding, Utf8WithAndWithoutMarkAndBrokenUtf16)
{
    TextEncoding encoding{};
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9", &encoding), "\u00E9t\u00E9");
    EXPECT_EQ(encoding, TextEncoding::Utf8Bom);
    EXPECT_EQ(DecodeText("\xC3\xA9t\xC3\xA9", &encoding), "\u00E9t\u00E9");
    EXPECT_EQ(encoding, TextEncoding::Utf8);
    // An overlong form is not UTF-8, so the bytes are Windows-1252.
    EXPECT_EQ(DecodeText("\xC0\xAF", &encoding), "\u00C0\u00AF");
    EXPECT_EQ(encoding, TextEncoding::Windows1252);
    // A lone surrogate and an odd trailing byte become replacement characters.
    EXPECT_EQ(DecodeText(std::string("\xFF\xFE\x00\xD8\x41\x00\x42", 7)), "\uFFFDA\uFFFD");
}

TEST(TextDecoding, LineSplitting)
{
    // SplitLines accepts CRLF, LF and lone CR and drops the empty piece after a final break, while
    // SplitLinesCrLfOrLf leaves a lone CR inside its line.
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd\r\n"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(SplitLines("").empty());
    EXPECT_EQ(SplitLinesCrLfOrLf("a\rb\r\nc\n"), (std::vector<std::string>{"a\rb", "c"}));
}

TEST(TextFileReading, MissingFileAndFolderAreReported)
{
    TempFolder dir;
    const TextReadResult missing = ReadTextFile(dir / "none.txt");
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.message.find("none.txt"), std::string::npos);
    // A folder passed as the file fails as well.
    EXPECT_FALSE(ReadTextFile(dir.Path()).Ok());
}

TEST(TextDecoding, MixedFileDecidesEveryLineOnItsOwn)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    // Each line is checked on its own: valid UTF-8 is kept and anything else is read as
    // Windows-1252. In the cut-sequence case both halves fall back while the third line decodes as
    // UTF-8, and in the last case one stray byte makes the whole line Windows-1252, including its
    // valid pair.
    const Case cases[] = {
        {"one Windows-1252 line among UTF-8 lines",
         "Stra\xC3\x9F"
         "e\r\nK\xE4se\r\n\xE2\x82\xAC 5\n",
         "Stra\u00DFe\r\nK\u00E4se\r\n\u20AC 5\n"},
        {"lone CR ends a line too", "\xC3\xA4\r\xE4\r\xC3\xA4", "\u00E4\r\u00E4\r\u00E4"},
        {"UTF-8 sequence cut by a line end",
         "a\xC3\n\xA4"
         "b\n\xC3\xB6",
         "a\u00C3\n\u00A4b\n\u00F6"},
        {"last line without line end", "\xC3\xA9t\xE9", "\u00C3\u00A9t\u00E9"},
        {"marked UTF-8 with a stray byte", "\xEF\xBB\xBF\xC3\xA4\r\n\x80", "\u00E4\r\n\u20AC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeText(c.bytes), c.expected) << c.name;
    TextEncoding encoding{};
    DecodeText("\xC3\xA4\n\xE4", &encoding);
    // The reported encoding describes the whole input, so one fallback line is enough to make it
    // Windows-1252.
    EXPECT_EQ(encoding, TextEncoding::Windows1252) << "not valid UTF-8 as a whole";
}

TEST(TextFileReading, OnlyRegularFilesWithinTheSizeCap)
{
    TempFolder dir;
    WriteBytes(dir / "small.txt", "12345678");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case
    {
        std::filesystem::path file;
        std::uintmax_t cap;
        const char* reason; // empty: read
    };
    // The cap is inclusive: 8 bytes read with a cap of 8 and fail with 7. /dev/zero and a FIFO are
    // refused as not regular files, and a path through a regular file reports no such file.
    const Case cases[] = {
        {dir / "small.txt", 8, ""},
        {dir / "small.txt", 7, "larger than"},
        {"/dev/zero", MaxInputFileBytes, "Not a regular file"},
        {dir / "pipe", MaxInputFileBytes, "Not a regular file"},
        {dir.Path(), MaxInputFileBytes, "Is a directory"},
        {dir / "none.txt", MaxInputFileBytes, "No such file or directory"},
        {dir / "small.txt" / "x", MaxInputFileBytes, "No such file or directory"},
    };
    for (const auto& c : cases) {
        // "stale" in the buffer shows that a failed read clears it and a successful one replaces
        // it.
        std::string bytes = "stale";
        const std::string error = ReadFileBytes(c.file, bytes, c.cap);
        if (*c.reason == '\0') {
            EXPECT_EQ(error, "") << c.file;
            EXPECT_EQ(bytes, "12345678");
            continue;
        }
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
        EXPECT_NE(error.find(c.file.string()), std::string::npos) << "names the file: " << error;
        EXPECT_TRUE(bytes.empty());
    }
    const TextReadResult device = ReadTextFile("/dev/zero");
    EXPECT_FALSE(device.Ok());
    EXPECT_TRUE(device.text.empty());
    EXPECT_NE(device.message.find("Not a regular file"), std::string::npos);
}

TEST(AtomicWrite, WritesCrLfLinesWithAndWithoutMark)
{
    TempFolder dir;
    // Every line, the last included, ends in CRLF, and true writes a UTF-8 byte order mark first.
    ASSERT_EQ(WriteTextLines(dir / "a.txt", {"one", "", "tw\u00F6"}, false), "");
    EXPECT_EQ(ReadBytes(dir / "a.txt"), "one\r\n\r\ntw\xC3\xB6\r\n");
    ASSERT_EQ(WriteTextLines(dir / "a.txt", {"x"}, true), "");
    EXPECT_EQ(ReadBytes(dir / "a.txt"), "\xEF\xBB\xBFx\r\n");
    // Nothing but the target is left in the folder.
    int files = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST(AtomicWrite, ParentThatIsAFileFailsWithTheMessage)
{
    TempFolder dir;
    WriteBytes(dir / "plain", "not a folder");
    const auto target = dir / "plain" / "list.stk";
    EXPECT_EQ(WriteFileAtomic(target, "data"), "Unable to write to " + target.string());
    EXPECT_EQ(ReadBytes(dir / "plain"), "not a folder");
}

TEST(AtomicWrite, FolderStandingAtTheTargetIsLeftAlone)
{
    TempFolder dir;
    std::filesystem::create_directory(dir / "default.opt");
    WriteBytes(dir / "default.opt" / "inside", "kept");
    const auto target = dir / "default.opt";
    // A folder standing at the target makes the write fail, and neither the folder nor its content
    // is touched.
    EXPECT_EQ(WriteFileAtomic(target, "[OPTION]\r\n"), "Unable to write to " + target.string());
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(ReadBytes(target / "inside"), "kept");
    int entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file may be left behind";
}

// A write that fails half-way (the file size limit is reached) keeps the old file whole.
TEST(AtomicWrite, WriteFailingHalfWayKeepsTheOldFile)
{
    TempFolder dir;
    const auto target = dir / "list.dst";
    WriteBytes(target, "old content");
    // Lowering RLIMIT_FSIZE to 4096 makes the 100000-byte write fail part-way. Ignoring SIGXFSZ
    // turns the limit into a write error instead of ending the process, and both are restored
    // right after the call, before any check runs.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string result = WriteFileAtomic(target, std::string(100000, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(result, "Unable to write to " + target.string());
    EXPECT_EQ(ReadBytes(target), "old content");
    int entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(AtomicWrite, KeepsPermissionsAndFollowsLinks)
{
    namespace fs = std::filesystem;
    TempFolder dir;
    const auto real = dir / "real.typ";
    WriteBytes(real, "old");
    // The mode is owner read/write plus group read and must survive the replacement; writing
    // through the symlink updates the file it points to and leaves the link a link.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);
    fs::create_symlink(real, dir / "link.typ");
    ASSERT_EQ(WriteFileAtomic(dir / "link.typ", "new"), "");
    EXPECT_TRUE(fs::is_symlink(dir / "link.typ"));
    EXPECT_EQ(ReadBytes(real), "new");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(PrivateTempFile, IsNewOwnerOnlyAndUnique)
{
    namespace fs = std::filesystem;
    // Each call must create a new, distinct, empty file in the system temp folder with the given
    // suffix and owner-only read/write; the test removes both afterwards.
    const fs::path a = CreatePrivateTempFile(".stk");
    const fs::path b = CreatePrivateTempFile(".stk");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.extension(), ".stk");
    EXPECT_EQ(a.parent_path(), fs::temp_directory_path());
    EXPECT_EQ(fs::status(a).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::file_size(a), 0u);
    fs::remove(a);
    fs::remove(b);
}

} // namespace
} // namespace barvell::data
