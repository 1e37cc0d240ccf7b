/*
 * Tests ProfileFile, an INI-style key store that is filled from text or loaded from a path, read
 * as strings, integers and booleans, edited in place and saved. Most cases build a file in memory
 * with FromText and compare either the values read or the whole Text() after edits. The I/O cases
 * use a TempFolder so that Load, Save and SaveAs work on real files. Together they fix
 * case-insensitive names, first-match lookup, value trimming and unquoting, byte-for-byte keeping
 * of untouched lines, CRLF output and Windows-1252 input.
 */
#include "data/profile_file.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace barvell::data {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Builds the file only through SetText, with no path, so parsing can be checked without touching
// the disk.
ProfileFile FromText(std::string_view text)
{
    ProfileFile file;
    file.SetText(text);
    return file;
}

TEST(ProfileRead, NamesMatchWithoutCaseAndTheFirstEqualKeyWins)
{
    // The two headers differ only in case and merge into one section, so ReadSections lists it
    // once under its first spelling and ReadSection lists Label once.
    const ProfileFile file =
        FromText("[Sheet1]\r\nLabel=first\r\nLABEL=second\r\n[SHEET1]\r\nlabel=third\r\nQty=4\r\n");
    // Three Label keys differ only in case and the first one wins; Qty comes from the second
    // header, so a repeated header still adds keys that are new.
    EXPECT_EQ(file.ReadString("sheet1", "label", "-"), "first");
    EXPECT_EQ(file.ReadString("SHEET1", "QTY", "-"), "4");
    EXPECT_TRUE(file.SectionExists("sHeEt1"));
    EXPECT_FALSE(file.SectionExists("SHEET2"));
    EXPECT_EQ(file.ReadString("SHEET2", "LABEL", "dflt"), "dflt");
    EXPECT_EQ(file.ReadSections(), (std::vector<std::string>{"Sheet1"}));
    EXPECT_EQ(file.ReadSection("sheet1"), (std::vector<std::string>{"Label", "Qty"}));
}

TEST(ProfileRead, ValuesLoseBlanksAndOnePairOfQuotes)
{
    struct Case
    {
        const char* line;
        const char* value;
    };
    // Blanks are trimmed before unquoting, and a quote is removed only when the same character
    // opens and closes the value. Only one pair goes: "\"\"twice\"\"" keeps its inner quotes. In "
    // K  =  a = b " the line splits at the first '=' and both sides are trimmed.
    const Case cases[] = {
        {"K=  padded  ", "padded"},
        {"K=\"quoted\"", "quoted"},
        {"K='single'", "single"},
        {"K=\"\"twice\"\"", "\"twice\""},
        {"K=\"open", "\"open"},
        {"K='mixed\"", "'mixed\""},
        {"K=", ""},
        {"  K  =  a = b ", "a = b"},
        {"K=\" inner \"", " inner "},
    };
    for (const auto& c : cases) {
        const ProfileFile file = FromText(std::string("[S]\n") + c.line + "\n");
        EXPECT_EQ(file.ReadString("S", "K", "missing"), c.value) << c.line;
    }
}

TEST(ProfileRead, CommentsAndStrayLinesAreNotKeys)
{
    // K=before lies above any header, so it belongs to no section; lines starting with ';', lines
    // without '=' and lines with an empty key are all skipped.
    const ProfileFile file =
        FromText("K=before\r\n; note\r\n[S]\r\n;K=commented\r\njust text\r\n=novalue\r\n");
    EXPECT_FALSE(file.ValueExists("S", "K"));
    EXPECT_FALSE(file.ValueExists("S", ";K"));
    EXPECT_TRUE(file.ReadSection("S").empty());
}

TEST(ProfileRead, IntegersAndBooleans)
{
    struct Case
    {
        const char* value;
        int32_t expected;
    };
    // The default -99 comes back for anything that is not a plain decimal integer inside the int32
    // range after trimming: trailing letters, a decimal point, an inner blank, a hex prefix, a
    // lone or doubled sign, and one past INT32_MAX.
    const Case cases[] = {
        {"12", 12},
        {"-7", -7},
        {"+3", 3},
        {"12abc", -99},
        {"1.5", -99},
        {"2 5", -99},
        {"abc", -99},
        {"", -99},
        {" 42 ", 42},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", -99},
        {"99999999999999999999", -99},
        {"-", -99},
        {"0x10", -99},
        {"+-1", -99},
    };
    for (const auto& c : cases) {
        const ProfileFile file = FromText(std::string("[S]\nK=") + c.value + "\n");
        EXPECT_EQ(file.ReadInteger("S", "K", -99), c.expected) << c.value;
    }
    const ProfileFile file = FromText("[S]\nOn=1\nOff=0\nTwo=2\nText=yes\n");
    EXPECT_TRUE(file.ReadBool("S", "On", false));
    EXPECT_FALSE(file.ReadBool("S", "Off", true));
    // Any non-zero integer reads as true, while "yes" is no integer, so the default is returned
    // whichever it is, as the next two checks show.
    EXPECT_TRUE(file.ReadBool("S", "Two", false));
    EXPECT_TRUE(file.ReadBool("S", "Text", true));
    EXPECT_FALSE(file.ReadBool("S", "Text", false));
    EXPECT_TRUE(file.ReadBool("S", "Missing", true));
}

TEST(ProfileWrite, ReplacesInPlaceAppendsKeysAndSectionsAndKeepsOtherLinesByteForByte)
{
    const std::string original = "; options of the workshop\r\n"
                                 "[OPTION]\r\n"
                                 "Blade_Width = 3   \r\n"
                                 "; the unit\r\n"
                                 "MEASURE=\"mm\"\r\n"
                                 "\r\n"
                                 "[Other]\r\n"
                                 "x=1\r\n";
    ProfileFile file = FromText(original);
    // Section and key match without case; the line is rewritten as key=value with the file's
    // spelling of the key and without the padding.
    file.WriteString("option", "BLADE_WIDTH", "4");
    file.WriteString("OPTION", "MEASURE", "mm"); // reads the same: line untouched
    // A new key in an existing section goes after that section's last key, ahead of the blank line
    // before [Other].
    file.WriteString("OPTION", "NEWKEY", "v");
    // An unknown section is appended at the end with its header, and WriteBool writes true as 1.
    file.WriteInteger("NEW", "N", 5);
    file.WriteBool("NEW", "B", true);
    EXPECT_EQ(file.Text(), "; options of the workshop\r\n"
                           "[OPTION]\r\n"
                           "Blade_Width=4\r\n"
                           "; the unit\r\n"
                           "MEASURE=\"mm\"\r\n"
                           "NEWKEY=v\r\n"
                           "\r\n"
                           "[Other]\r\n"
                           "x=1\r\n"
                           "[NEW]\r\n"
                           "N=5\r\n"
                           "B=1\r\n");
}

TEST(ProfileWrite, UnchangedFileSavesByteForByteAndLineEndsBecomeCrLf)
{
    TempFolder dir;
    // The value line reads as "v ; trailing", so ';' inside a value is not a comment. Writing that
    // same value leaves the line alone, and Save reproduces every original byte.
    const std::string original = "[A]\r\nk = v ; trailing\r\n\r\n;c\r\n[B]\r\n";
    WriteBytes(dir / "a.ini", original);
    ProfileFile file(dir / "a.ini");
    file.WriteString("A", "k", "v ; trailing");
    ASSERT_EQ(file.Save(), "");
    EXPECT_EQ(ReadBytes(dir / "a.ini"), original);

    // LF line ends become CRLF on Save even when nothing was edited.
    WriteBytes(dir / "lf.ini", "[A]\nk=v\n");
    ProfileFile lf(dir / "lf.ini");
    ASSERT_EQ(lf.Save(), "");
    EXPECT_EQ(ReadBytes(dir / "lf.ini"), "[A]\r\nk=v\r\n");
}

TEST(ProfileWrite, EraseSectionDeleteKeyAndValuesWithLineEnds)
{
    // EraseSection removes both [A] and [a] with their keys; the line "top" above every header
    // survives EraseAllSections too.
    ProfileFile file = FromText("top\r\n[A]\r\nk=1\r\n[B]\r\nk=2\r\nj=3\r\n[a]\r\nk=4\r\n");
    file.EraseSection("A");
    EXPECT_EQ(file.Text(), "top\r\n[B]\r\nk=2\r\nj=3\r\n");
    file.DeleteKey("b", "K");
    EXPECT_EQ(file.Text(), "top\r\n[B]\r\nj=3\r\n");
    // CRLF in a written value becomes two spaces and LF one space, as the expected read shows, so
    // a value cannot start a new line or a section header.
    file.WriteString("B", "j", "line1\r\nline2\n[X]");
    EXPECT_FALSE(file.SectionExists("X"));
    EXPECT_EQ(file.ReadString("B", "j", ""), "line1  line2 [X]");
    file.EraseAllSections();
    EXPECT_EQ(file.Text(), "top\r\n");
}

TEST(ProfileFileIo, MissingFileReadsEmptyAndSaveFailureKeepsOldFile)
{
    TempFolder dir;
    ProfileFile missing;
    // Loading a missing file returns a message but leaves an empty file that can still be used and
    // keeps the path.
    EXPECT_NE(missing.Load(dir / "none.ini"), "");
    EXPECT_TRUE(missing.ReadSections().empty());
    EXPECT_EQ(missing.Path(), dir / "none.ini");

    WriteBytes(dir / "blocker", "x");
    ProfileFile file;
    file.WriteString("S", "K", "V");
    // The parent of this path is a regular file, so SaveAs fails with a message naming the path,
    // and the blocking file keeps its byte.
    const auto bad = dir / "blocker" / "out.ini";
    EXPECT_EQ(file.SaveAs(bad), "Unable to write to " + bad.string());
    EXPECT_EQ(ReadBytes(dir / "blocker"), "x");
}

TEST(ProfileFileIo, ReadsWindows1252Files)
{
    TempFolder dir;
    // The literal is split so that the hex escape stops after two digits and does not swallow the
    // letters that follow; these bytes are not UTF-8, so they are read as Windows-1252 and
    // returned as UTF-8.
    WriteBytes(dir / "old.typ", "[TYPE0]\r\nSTRING=Fl\xE4"
                                "che \x80\r\n");
    ProfileFile file(dir / "old.typ");
    EXPECT_EQ(file.ReadString("TYPE0", "STRING", ""), "Fl\u00E4che \u20AC");
}

} // namespace
} // namespace barvell::data
