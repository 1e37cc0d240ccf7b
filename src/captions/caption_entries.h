#pragma once

#include <span>
#include <string_view>

namespace barvell::captions {

// What one entry of the caption table stores.
enum class EntryKind {
    CaptionAndHint, // caption and hint (tooltip) of a main-window control
    MenuCaption,    // caption of a menu command; may hold "&" before the access letter
    FreeText,       // caption only: a text the program uses in messages, dialogs, tables, the report
    ToolbarHint,    // hint only, of a toolbar button; a hint "Short|Long" shows "Short" as tooltip
    Heading,        // a line of the list that groups the entries and stores nothing
};

bool StoresCaption(EntryKind kind);
bool StoresHint(EntryKind kind);

// One entry of the built-in list: its key (compared exactly, case-sensitively) and its defaults.
// A part the entry does not store has an empty default.
struct CaptionEntry
{
    std::string_view key;
    EntryKind kind;
    std::string_view defaultCaption;
    std::string_view defaultHint;
};

// The fixed, ordered list of entries, headings included. Loading, saving and language switching
// walk it from first to last.
std::span<const CaptionEntry> CaptionEntries();

// Index of the entry with this exact key in CaptionEntries(), or -1.
int FindCaptionEntry(std::string_view key);

} // namespace barvell::captions
