/*
 * CaptionTable keeps the current caption and hint text of every built-in entry in two vectors
 * parallel to CaptionEntries(), filled with defaults on construction. Key-based accessors find the
 * index with FindCaptionEntry and refuse any part the entry's kind does not store. Index-based
 * methods move text between the table, a ProfileFile and the editor's boxes. Text adds a fallback
 * to a few built-in messages, and every write to a file goes through ProfileText so that reading
 * it back yields the same string.
 */
#include "captions/caption_table.h"

#include <utility>

#include "data/profile_file.h"

namespace barvell::captions {

namespace {

// A single static empty string lets Caption and Hint return a reference even for a key they
// reject, and that reference stays valid.
const std::string& EmptyText()
{
    static const std::string empty;
    return empty;
}

// The text written for value so that the profile reader gives value back: the reader trims
// blanks and drops one pair of enclosing quotes, so a value it would change goes in double quotes.
std::string ProfileText(const std::string& value)
{
    // For example, the default " << faster  |  save more >> " has leading and trailing blanks the
    // reader would trim, so it is written quoted. A plain value such as "Stocks" is written as it
    // is.
    if (data::ProfileValue(value) == value) {
        return value;
    }
    return "\"" + value + "\"";
}

// Messages the program shows that have no entry in the caption list (no caption file can change
// them): their built-in texts, so that a message is never empty.
struct BuiltInMessage
{
    std::string_view key;
    std::string_view text;
};
// These keys give -1 from FindCaptionEntry, so only Text finds them; Caption and Hint return empty
// text for them.
constexpr BuiltInMessage BuiltInMessages[] = {
    {"MSG_MIN_SCRAP_WIDTH_FORMAT_INVALID", "the data of field is invalid"},
    {"MSG_MIN_OFFCUT_SIZE_WIDTH_FORMAT_INVALID", "the data of field is invalid"},
    {"MSG_WIDTH_EDGE_FORMAT_INVALID", "the data of field is invalid"},
    {"MSG_LENGTH_EDGE_FORMAT_INVALID", "the data of field is invalid"},
    {"MSG_BLADE_WIDTH_FORMAT_INVALID", "blade width is invalid."},
    {"MSG_LAYOUT_IS_EMPTY", "Layout list is empty, please click optimize button in Toolsbar"},
};

} // namespace

CaptionTable::CaptionTable()
{
    ResetToDefaults();
}

void CaptionTable::ResetToDefaults()
{
    const auto entries = CaptionEntries();
    // Both vectors get one slot per entry, headings included, which keeps every index valid in
    // both. Any earlier text is discarded.
    m_captions.assign(entries.size(), std::string());
    m_hints.assign(entries.size(), std::string());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        m_captions[i] = std::string(entries[i].defaultCaption);
        m_hints[i] = std::string(entries[i].defaultHint);
    }
}

bool CaptionTable::operator==(const CaptionTable& other) const
{
    // Only the texts are compared, because the entry list behind them is fixed.
    return m_captions == other.m_captions && m_hints == other.m_hints;
}

int CaptionTable::Count() const
{
    return static_cast<int>(m_captions.size());
}

std::string_view CaptionTable::ItemText(int index) const
{
    // An out-of-range index yields an empty key rather than touching the array.
    if (index < 0 || index >= Count()) {
        return {};
    }
    return CaptionEntries()[static_cast<std::size_t>(index)].key;
}

EntryKind CaptionTable::KindAt(int index) const
{
    if (index < 0 || index >= Count()) {
        // An out-of-range index is reported as Heading, the kind that stores nothing, so callers
        // treat it as an entry with nothing to read or write.
        return EntryKind::Heading;
    }
    return CaptionEntries()[static_cast<std::size_t>(index)].kind;
}

const std::string& CaptionTable::Caption(std::string_view key) const
{
    const int index = FindCaptionEntry(key);
    // An unknown key, a heading or a hint-only entry gives the shared empty text. For example,
    // Caption("Cut Tool Button") is "" even though its hint slot holds text.
    if (index < 0 || !StoresCaption(KindAt(index))) {
        return EmptyText();
    }
    return m_captions[static_cast<std::size_t>(index)];
}

const std::string& CaptionTable::Hint(std::string_view key) const
{
    const int index = FindCaptionEntry(key);
    if (index < 0 || !StoresHint(KindAt(index))) {
        return EmptyText();
    }
    return m_hints[static_cast<std::size_t>(index)];
}

bool CaptionTable::SetCaption(std::string_view key, std::string text)
{
    const int index = FindCaptionEntry(key);
    // A refused key returns false and leaves the table unchanged.
    if (index < 0 || !StoresCaption(KindAt(index))) {
        return false;
    }
    m_captions[static_cast<std::size_t>(index)] = std::move(text);
    return true;
}

bool CaptionTable::SetHint(std::string_view key, std::string text)
{
    const int index = FindCaptionEntry(key);
    if (index < 0 || !StoresHint(KindAt(index))) {
        return false;
    }
    m_hints[static_cast<std::size_t>(index)] = std::move(text);
    return true;
}

// Returns a copy. Kinds that store a caption give the caption, and ToolbarHint gives its whole
// hint, bar included, such as "Cut|Cuts the selection...". An unknown key is searched for linearly
// among the built-in messages and otherwise yields "".
std::string CaptionTable::Text(std::string_view key) const
{
    const int index = FindCaptionEntry(key);
    if (index < 0) {
        for (const BuiltInMessage& message : BuiltInMessages) {
            if (message.key == key) {
                return std::string(message.text);
            }
        }
        return {};
    }
    const EntryKind kind = KindAt(index);
    if (StoresCaption(kind)) {
        return m_captions[static_cast<std::size_t>(index)];
    }
    if (StoresHint(kind)) {
        return m_hints[static_cast<std::size_t>(index)];
    }
    return {};
}

// An index out of range, a heading row, or a null file or edit box for the chosen direction all
// leave both the table and the target untouched.
void CaptionTable::SetCaptionIndex(int m_index, CaptionSet m_settype, data::ProfileFile* p_File,
                                   CaptionEditBoxes* edit)
{
    if (m_index < 0 || m_index >= Count()) {
        return;
    }
    const CaptionEntry& entry = CaptionEntries()[static_cast<std::size_t>(m_index)];
    if (entry.kind == EntryKind::Heading) {
        return;
    }
    const bool hasCaption = StoresCaption(entry.kind);
    const bool hasHint = StoresHint(entry.kind);
    std::string& caption = m_captions[static_cast<std::size_t>(m_index)];
    std::string& hint = m_hints[static_cast<std::size_t>(m_index)];

    switch (m_settype) {
    case CaptionSet::csFile2Cap:
        if (p_File == nullptr) {
            return;
        }
        if (hasCaption) {
            // The present text is passed as the fallback, so a key the file lacks keeps its text.
            // This is what lets a file overlay the table.
            caption = p_File->ReadString(CaptionSection, entry.key, caption);
        }
        if (hasHint) {
            hint = p_File->ReadString(HintSection, entry.key, hint);
        }
        break;
    case CaptionSet::csCap2File:
        if (p_File != nullptr) {
            CapToFile(m_index, *p_File);
        }
        break;
    case CaptionSet::csEdit2Cap:
        if (edit == nullptr) {
            return;
        }
        if (hasCaption) {
            // Only the parts the entry stores are taken from the boxes; the other box's text is
            // ignored.
            caption = edit->caption;
        }
        if (hasHint) {
            hint = edit->hint;
        }
        break;
    case CaptionSet::csCap2Edit:
        if (edit != nullptr) {
            CapToEdit(m_index, *edit);
        }
        break;
    }
}

void CaptionTable::CapToFile(int index, data::ProfileFile& file) const
{
    if (index < 0 || index >= Count()) {
        return;
    }
    const CaptionEntry& entry = CaptionEntries()[static_cast<std::size_t>(index)];
    if (StoresCaption(entry.kind)) {
        // CaptionAndHint entries write two keys, one in each section. ProfileText quotes any value
        // the reader would otherwise alter.
        file.WriteString(CaptionSection, entry.key, ProfileText(m_captions[static_cast<std::size_t>(index)]));
    }
    if (StoresHint(entry.kind)) {
        file.WriteString(HintSection, entry.key, ProfileText(m_hints[static_cast<std::size_t>(index)]));
    }
}

void CaptionTable::CapToEdit(int index, CaptionEditBoxes& edit) const
{
    if (index < 0 || index >= Count()) {
        return;
    }
    const EntryKind kind = KindAt(index);
    if (kind == EntryKind::Heading) {
        return;
    }
    // Only the stored parts are filled. The box of a part the entry lacks is hidden, and
    // visibility is never switched back on here.
    if (StoresCaption(kind)) {
        edit.caption = m_captions[static_cast<std::size_t>(index)];
    } else {
        edit.captionVisible = false;
    }
    if (StoresHint(kind)) {
        edit.hint = m_hints[static_cast<std::size_t>(index)];
    } else {
        edit.hintVisible = false;
    }
}

CaptionEditBoxes CaptionTable::SelectItem(int index) const
{
    CaptionEditBoxes boxes;
    // The boxes are built fresh on each call, so a selection starts from the struct's defaults.
    // For a heading they come back unchanged.
    CapToEdit(index, boxes);
    return boxes;
}

} // namespace barvell::captions
