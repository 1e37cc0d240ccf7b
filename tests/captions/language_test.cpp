/*
 * Exercises the language chooser on files written into each test's fresh folder. ListLanguages
 * turns folder entries into the names offered, and ChosenLanguage maps a list index to a name.
 * ApplyLanguage overlays that name's file onto a CaptionTable and writes the whole table to
 * "default.cap". The checks cover the table, the outcome's refresh and message, and "default.cap"
 * read back as a restart would read it.
 */
#include "captions/language.h"

#include <gtest/gtest.h>

#include "folder_fixture.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "captions/caption_file.h"
#include "data/text_file.h"

namespace barvell::captions {
namespace {

namespace fs = std::filesystem;

using LanguageTest = FolderTest;

TEST_F(LanguageTest, ListOffersCaptionFilesAndFoldersButNotDefault)
{
    // Only names ending in ".cap", in any case, are offered, with that ending removed.
    // "notes.txt", "french.cap.bak" and "cap" are not offered, "default.cap.cap" gives
    // "default.cap", ".cap" gives the empty name, and "z.Cap" with "z.cap" give a single "z".
    // Lower-case "default" is dropped whatever the case of its extension, while "Default.cap"
    // stays as "Default".
    for (const char* name :
         {"English.cap", "deutsch.cap", "default.cap", "Default.cap", ".cap", "notes.txt", "french.cap.bak",
          "default.cap.cap", "espa\xC3\xB1ol.cap", "y.CAP", "z.Cap", "z.cap", "cap", "default.CAP"}) {
        Write(name, "[CAPTION]\r\n");
    }
    // A folder ending in ".cap" is offered like a file, as "x"; the folder without that ending is
    // not.
    fs::create_directory(m_dir / "x.cap");
    fs::create_directory(m_dir / "folder");
    // Sorted without regard to case: "Default" before "deutsch" before "English".
    const std::vector<std::string> expected = {
        "", "Default", "default.cap", "deutsch", "English", "espa\xC3\xB1ol", "x", "y", "z"};
    EXPECT_EQ(ListLanguages(m_dir), expected);
}

TEST_F(LanguageTest, EmptyOrMissingFolderOffersNothing)
{
    EXPECT_TRUE(ListLanguages(m_dir).empty());
    // A folder holding only "default.cap" offers nothing, and a folder that does not exist gives
    // an empty list rather than failing.
    Write("default.cap", "[CAPTION]\r\n");
    EXPECT_TRUE(ListLanguages(m_dir).empty());
    EXPECT_TRUE(ListLanguages(m_dir / "absent").empty());
}

TEST_F(LanguageTest, OkTakesTheSelectedItemOnly)
{
    const std::vector<std::string> items = {"Default", "English"};
    EXPECT_EQ(ChosenLanguage(items, 1), "English");
    EXPECT_EQ(ChosenLanguage(items, 0), "Default");
    // An index outside the list, whether negative or past the end, gives the empty name, as does
    // any index into an empty list.
    EXPECT_EQ(ChosenLanguage(items, -1), "");
    EXPECT_EQ(ChosenLanguage(items, 2), "");
    EXPECT_EQ(ChosenLanguage({}, 0), "");
}

// Choosing a language overlays its texts (the others keep their present texts) and copies the
// whole table into "default.cap", so the next start shows the same texts.
TEST_F(LanguageTest, ChoosingALanguageWritesDefaultCap)
{
    Write("Deutsch.cap",
          "[CAPTION]\r\nTab Stocks=Stangen\r\nCAP_FIND_BEST_DIMENSION=beste L\xC3\xA4nge finden\r\n"
          "[HINT]\r\nLoad File Button=Tabelle laden\r\n");
    CaptionTable table;
    // Deutsch.cap names no "Tab Pieces", so this earlier edit must survive the overlay.
    table.SetCaption("Tab Pieces", "edited before");
    const LanguageOutcome outcome = ApplyLanguage(table, m_dir, "Deutsch", "mm");
    ASSERT_TRUE(outcome.refresh.has_value());
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(outcome.refresh->words.stocks, "Stangen");
    EXPECT_EQ(table.Caption("Tab Stocks"), "Stangen");
    EXPECT_EQ(table.Caption("Tab Pieces"), "edited before");
    EXPECT_EQ(table.Hint("Load File Button"), "Tabelle laden");
    // The file's key CAP_FIND_BEST_DIMENSION lands under the table key "Finding Best Dimension",
    // so file keys and table keys need not match.
    EXPECT_EQ(table.Caption("Finding Best Dimension"), "beste L\xC3\xA4nge finden");

    ASSERT_TRUE(fs::is_regular_file(m_dir / "default.cap"));
    CaptionTable restarted;
    // Reading "default.cap" into an empty table with the same "mm" must give a table equal to the
    // applied one.
    ReadCaptionFile(restarted, m_dir / "default.cap", "mm");
    EXPECT_EQ(restarted, table);

    // Choosing the language in force again rewrites the same texts.
    const std::string first = ReadBytes(m_dir / "default.cap");
    EXPECT_EQ(ApplyLanguage(table, m_dir, "Deutsch", "mm").message, "");
    EXPECT_EQ(ReadBytes(m_dir / "default.cap"), first);
}

// A folder named like a language, or a file that vanished, changes no text but "default.cap"
// is still rewritten with the present table.
TEST_F(LanguageTest, LanguageWithoutReadableFileStillRewritesDefaultCap)
{
    fs::create_directory(m_dir / "x.cap");
    Write("default.cap", "[CAPTION]\r\nTab Stocks=old\r\n");
    for (const char* name : {"x", "vanished"}) {
        SCOPED_TRACE(name);
        CaptionTable table;
        RefreshCaption(table, "mm");
        const CaptionTable before = table;
        const LanguageOutcome outcome = ApplyLanguage(table, m_dir, name, "mm");
        EXPECT_TRUE(outcome.refresh.has_value());
        EXPECT_EQ(outcome.message, "");
        EXPECT_EQ(table, before);
        CaptionTable fromDefault;
        fromDefault.SetCaption("Tab Stocks", "something else");
        // LoadCaptionFile must replace the seeded "something else" with the present table's text,
        // and the old "Tab Stocks=old" must not come back, so the file was rewritten from the
        // table.
        LoadCaptionFile(fromDefault, m_dir / "default.cap");
        EXPECT_EQ(fromDefault, table);
    }
}

TEST_F(LanguageTest, LanguageFileWithUpperCaseExtensionIsRead)
{
    Write("Deutsch.CAP", "[CAPTION]\r\nTab Stocks=Stangen\r\n");
    Write("Dansk.Cap", "[CAPTION]\r\nTab Stocks=Stænger\r\n");
    // With both "Dansk.Cap" and "Dansk.cap" present, the file whose name matches exactly is the
    // one read.
    Write("Dansk.cap", "[CAPTION]\r\nTab Stocks=exact name first\r\n");
    for (const auto& [name, text] :
         {std::pair{"Deutsch", "Stangen"}, std::pair{"Dansk", "exact name first"}}) {
        CaptionTable table;
        const LanguageOutcome outcome = ApplyLanguage(table, m_dir, name, "mm");
        EXPECT_EQ(outcome.message, "");
        EXPECT_EQ(table.Caption("Tab Stocks"), text) << name;
    }
}

TEST_F(LanguageTest, EmptyChoiceDoesNothing)
{
    // ".cap" is what ListLanguages offers as the empty name, yet an empty choice reads nothing,
    // gives no refresh and writes no "default.cap".
    Write(".cap", "[CAPTION]\r\nTab Stocks=hidden\r\n");
    CaptionTable table;
    const LanguageOutcome outcome = ApplyLanguage(table, m_dir, "", "mm");
    EXPECT_FALSE(outcome.refresh.has_value());
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(table, CaptionTable());
    EXPECT_FALSE(fs::exists(m_dir / "default.cap"));
}

// When "default.cap" cannot be written the message names it, the table keeps the language's
// texts and whatever stood at "default.cap" is untouched.
TEST_F(LanguageTest, UnwritableDefaultCapReportsAndKeepsTheChoice)
{
    Write("Deutsch.cap", "[CAPTION]\r\nTab Stocks=Stangen\r\n");
    // A folder at "default.cap" makes the write fail, and the file inside it shows afterwards that
    // the failed write left the folder as it was.
    fs::create_directory(m_dir / "default.cap");
    Write("default.cap/old.txt", "old");
    CaptionTable table;
    const LanguageOutcome outcome = ApplyLanguage(table, m_dir, "Deutsch", "mm");
    EXPECT_EQ(outcome.message, data::UnableToWriteMessage(m_dir / "default.cap"));
    EXPECT_TRUE(outcome.message.starts_with("Unable to write to "));
    EXPECT_EQ(table.Caption("Tab Stocks"), "Stangen");
    ASSERT_TRUE(outcome.refresh.has_value());
    EXPECT_EQ(outcome.refresh->words.stocks, "Stangen");
    EXPECT_TRUE(fs::is_directory(m_dir / "default.cap"));
    EXPECT_EQ(ReadBytes(m_dir / "default.cap" / "old.txt"), "old");
}

} // namespace
} // namespace barvell::captions
