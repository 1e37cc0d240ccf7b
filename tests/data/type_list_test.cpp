/*
 * Checks the sectioned type-list files: a HEAD section gives the count and each TYPEn section
 * gives a name and a check flag. Reading replaces the lists passed in, and writing returns a
 * refusal text.
 */
#include "data/type_list.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace barvell::data {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

using Names = std::vector<std::string>;

TEST(TypeListFile, MissingNamesReadAsNostrAndSelected)
{
    TempDir dir;
    WriteBytes(dir / "t.typ",
               "[HEAD]\r\nNUMBER=3\r\n[TYPE0]\r\nSTRING=Alu\r\nCHECK=0\r\n[TYPE2]\r\nCHECK=1\r\n");
    Names names{"old"};
    Names checked{"old"};
    ReadTypeListFile(dir / "t.typ", names, checked);
    EXPECT_EQ(names, (Names{"Alu", "NOSTR", "NOSTR"}));
    // TYPE1 has no section and TYPE2 has CHECK=1 but no STRING, so both reach the checked list
    // under NOSTR, while TYPE0 with CHECK=0 does not.
    EXPECT_EQ(checked, (Names{"NOSTR", "NOSTR"}));

    // A missing file empties both lists instead of keeping what they held.
    ReadTypeListFile(dir / "missing.typ", names, checked);
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(checked.empty());
}

TEST(TypeListFile, UnwritableTarget)
{
    TempDir dir;
    // A plain file named f makes f/d.typ impossible to create, so the writer returns the refusal
    // with the full path.
    WriteBytes(dir / "f", "x");
    EXPECT_EQ(WriteTypeListFile(dir / "f" / "d.typ", Names{"A"}, Names{}),
              "Unable to write to " + (dir / "f" / "d.typ").string());
}

} // namespace
} // namespace barvell::data
