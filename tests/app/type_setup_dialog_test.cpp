/*
 * Tests the type list editor and the type list file it writes. Activate fills the dialog's entries
 * from a list of names and a list of ticked names; Close and Save hand both lists back, and Save
 * also writes the file. Each edit command works on the entry at m_Selected with the text in
 * m_Edit. TakeEditorItems merges a stored list with the items an editor offers, keeping the stored
 * order.
 */
#include "app/type_setup_dialog.h"

#include "app_test_support.h"
#include "data/type_list.h"

#include <gtest/gtest.h>

namespace barvell::app {
namespace {

using testing::TempFolder;

using Names = std::vector<std::string>;

TEST(TypeListFile, SavingAReadFileWritesTheSameSections)
{
    TempFolder dir;
    // The file uses CRLF line ends and one TYPEn section per name with CHECK 1 or 0, so saving it
    // again must give the same text byte for byte.
    const std::string text = "[HEAD]\r\nNUMBER=2\r\n[TYPE0]\r\nSTRING=Type "
                             "1\r\nCHECK=1\r\n[TYPE1]\r\nSTRING=Type 2\r\nCHECK=0\r\n";
    dir.Write("default.typ", text);
    Names names;
    Names checked;
    data::ReadTypeListFile(dir / "default.typ", names, checked);
    // Only the name whose CHECK is 1 is read into the ticked list.
    EXPECT_EQ(checked, (Names{"Type 1"}));
    TypeSetupDialog dialog;
    dialog.Activate(names, checked);
    ASSERT_EQ(dialog.m_Entries.size(), 2u);
    EXPECT_TRUE(dialog.m_Entries[0].checked);
    EXPECT_FALSE(dialog.m_Entries[1].checked);
    ASSERT_EQ(dialog.Save(names, checked, dir / "default.typ"), "");
    EXPECT_EQ(dir.Read("default.typ"), text);
}

TEST(TypeListFile, DuplicateNamesAreKeptAndTickedByName)
{
    TempFolder dir;
    Names names{"Alu"};
    Names checked{"Alu"};
    TypeSetupDialog dialog;
    dialog.Activate(names, checked);
    dialog.m_Edit = "Oak";
    dialog.Add();
    dialog.Add();
    EXPECT_EQ(dialog.EntryNames(), (Names{"Alu", "Oak", "Oak"}));
    dialog.m_Entries[2].checked = true; // the user ticks the second one
    ASSERT_EQ(dialog.Save(names, checked, dir / "d.typ"), "");
    EXPECT_EQ(names, (Names{"Alu", "Oak", "Oak"}));
    EXPECT_EQ(checked, (Names{"Alu", "Oak"}));
    // Both entries equal a checked name, so both are written ticked and come back ticked.
    Names readNames;
    Names readChecked;
    data::ReadTypeListFile(dir / "d.typ", readNames, readChecked);
    EXPECT_EQ(readNames, (Names{"Alu", "Oak", "Oak"}));
    EXPECT_EQ(readChecked, (Names{"Alu", "Oak", "Oak"}));
    // Ticks are set by name here, so with only "Alu" ticked both "Oak" entries come back unticked.
    dialog.Activate(readNames, Names{"Alu"});
    EXPECT_FALSE(dialog.m_Entries[1].checked);
    EXPECT_FALSE(dialog.m_Entries[2].checked);
}

TEST(TypeSetupDialog, ModifyDeleteRemoveAllAndClose)
{
    TypeSetupDialog dialog;
    dialog.Activate(Names{"A", "B", "C"}, Names{"B"});
    // Activate selects the first entry and leaves the edit text empty.
    EXPECT_EQ(dialog.m_Selected, 0);
    EXPECT_EQ(dialog.m_Edit, "");
    dialog.Modify(); // empty edit: nothing
    EXPECT_EQ(dialog.EntryNames(), (Names{"A", "B", "C"}));
    dialog.m_Selected = 1;
    dialog.m_Edit = "B2";
    dialog.Modify();
    EXPECT_EQ(dialog.m_Entries[1].name, "B2");
    EXPECT_TRUE(dialog.m_Entries[1].checked) << "the tick stays";
    dialog.m_Selected = 0;
    dialog.Delete();
    EXPECT_EQ(dialog.EntryNames(), (Names{"B2", "C"}));
    Names names;
    Names checked;
    dialog.Close(names, checked);
    EXPECT_EQ(names, (Names{"B2", "C"}));
    EXPECT_EQ(checked, (Names{"B2"}));
    // After RemoveAll there is nothing to delete, so Delete leaves the selection at -1 and Close
    // returns two empty lists.
    dialog.RemoveAll();
    dialog.Delete();
    EXPECT_EQ(dialog.m_Selected, -1);
    dialog.Close(names, checked);
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(checked.empty());
}

TEST(TypeSetupDialog, OpeningKeepsTheListsOrderAndAppendsAddedNames)
{
    Names names{"steel", "Alu", "brass"};
    Names checked{"steel"};
    // The editor gets the names in byte order, so "Alu" comes before "brass" because capitals sort
    // first.
    std::vector<std::string> editor = data::PutTypeIntoList(names);
    EXPECT_EQ(editor, (Names{"Alu", "brass", "steel"}));
    // A name added in a table joins the editor and the selected names.
    editor.push_back("Wood");
    checked.push_back("Wood");
    // Stored names keep their places, and an editor item the list lacks, here "Wood", is appended
    // at the end.
    TypeSetupDialog::TakeEditorItems(names, editor);
    EXPECT_EQ(names, (Names{"steel", "Alu", "brass", "Wood"}));
    TypeSetupDialog dialog;
    dialog.Activate(names, checked);
    ASSERT_EQ(dialog.m_Entries.size(), 4u);
    EXPECT_EQ(dialog.m_Entries[3].name, "Wood");
    EXPECT_TRUE(dialog.m_Entries[3].checked);
    dialog.Close(names, checked);
    const Names entries = dialog.EntryNames();
    EXPECT_EQ(data::PutTypeIntoList(names, &entries), (Names{"Alu", "brass", "steel", "Wood"}));
    // Opened again, the list is as the user left it, not in the editor's sorted order.
    TypeSetupDialog::TakeEditorItems(names, data::PutTypeIntoList(names, &entries));
    EXPECT_EQ(names, (Names{"steel", "Alu", "brass", "Wood"}));
    // A name the editor no longer offers leaves the list; duplicates are kept as often as offered.
    TypeSetupDialog::TakeEditorItems(names, Names{"Wood", "brass", "brass"});
    // Traced: "steel" and "Alu" are no longer offered and leave the list. "brass" and "Wood" keep
    // their stored order, and the second "brass" the editor offers is appended at the end.
    EXPECT_EQ(names, (Names{"brass", "Wood", "brass"}));
}

} // namespace
} // namespace barvell::app
