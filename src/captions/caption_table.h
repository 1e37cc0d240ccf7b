#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "captions/caption_entries.h"
#include "data/text_source.h"

namespace barvell::data {
class ProfileFile;
}

namespace barvell::captions {

// The four directions in which one entry is moved.
enum class CaptionSet {
    csFile2Cap, // caption file to entry
    csCap2File, // entry to caption file
    csEdit2Cap, // editor boxes to entry
    csCap2Edit, // entry to editor boxes
};

// Sections of a caption file.
inline constexpr std::string_view CaptionSection = "CAPTION";
inline constexpr std::string_view HintSection = "HINT";

// The two boxes of the caption editor: their texts and whether each is shown.
struct CaptionEditBoxes
{
    std::string caption;
    std::string hint;
    bool captionVisible = true;
    bool hintVisible = true;

    bool operator==(const CaptionEditBoxes&) const = default;
};

// The current texts of every entry of CaptionEntries(), starting from the built-in defaults.
// Parts an entry does not store stay empty and cannot be set. Reading is safe from any thread
// while nobody writes.
class CaptionTable : public data::TextSource
{
  public:
    CaptionTable();

    // Number of list items, headings included.
    int Count() const;
    // Key (list text) of the item at index, or "" outside the list.
    std::string_view ItemText(int index) const;
    // Kind of the item at index; Heading outside the list (an item that does nothing).
    EntryKind KindAt(int index) const;

    // Current caption / hint of the entry with this key; "" for a key the list does not hold or a
    // part the entry does not store.
    const std::string& Caption(std::string_view key) const;
    const std::string& Hint(std::string_view key) const;
    // Sets the current caption / hint; false (and nothing changes) when the key is unknown or the
    // entry does not store that part.
    bool SetCaption(std::string_view key, std::string text);
    bool SetHint(std::string_view key, std::string text);

    // The text other parts of the program show for a key: the entry's caption, or for a toolbar
    // entry its hint; for a message key the list does not hold (the minimum-width, blade, edge
    // and empty-layout messages) its built-in text; "" for a heading or any other key.
    std::string Text(std::string_view key) const override;

    // Moves the entry of list item m_index in direction m_settype. p_File is used by csFile2Cap and
    // csCap2File only (it may be null otherwise), edit by csEdit2Cap and csCap2Edit only. An index
    // outside the list, or a heading, does nothing. csFile2Cap keeps the current text for a key the
    // file lacks; a key present with an empty value blanks the text; a value in a section the entry
    // does not store is ignored. csCap2File changes the file in memory only (the caller saves it).
    // csCap2Edit hides the box of the part the entry does not store and fills the other.
    void SetCaptionIndex(int m_index, CaptionSet m_settype, data::ProfileFile* p_File,
                         CaptionEditBoxes* edit = nullptr);

    // csCap2File and csCap2Edit for callers holding a const table (they only read it).
    void CapToFile(int index, data::ProfileFile& file) const;
    void CapToEdit(int index, CaptionEditBoxes& edit) const;

    // The editor's reaction to selecting list item index: both boxes emptied and shown, then filled
    // by csCap2Edit. A heading or an index outside the list leaves both boxes empty and shown.
    CaptionEditBoxes SelectItem(int index) const;

    // Restores every built-in text.
    void ResetToDefaults();

    // Same texts in every entry.
    bool operator==(const CaptionTable& other) const;

  private:
    std::vector<std::string> m_captions;
    std::vector<std::string> m_hints;
};

} // namespace barvell::captions
