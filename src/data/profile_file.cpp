/*
 * Keeps a profile file in memory as a preamble of raw lines plus a list of sections, each holding
 * its header line and parsed Line records, so Text can rebuild every untouched line byte for byte
 * from the raw fields. Load reads the file and passes its text to SetText, which opens a Section
 * at each bracket line, parses the other lines with ParseLine, and then calls Reindex to map each
 * lower-cased section name to every index where that name appears. Readers go through FindLine,
 * which walks those indexes in file order; writers edit or insert Line records. Any change to the
 * section list must be followed by Reindex or a matching index update, because lookups go through
 * m_Index rather than the sections.
 */
#include "data/profile_file.h"

#include <climits>
#include <unordered_set>

#include "data/text_file.h"
#include "data/text_util.h"

namespace barvell::data {

// Only a matching pair of quotes is removed: `  "a b"  ` gives `a b`, `"abc'` stays as it is, and
// `""` gives the empty string.
std::string ProfileValue(std::string_view rawValue)
{
    std::string value = Trim(rawValue);
    // The size check keeps a lone quote character, which is both front and back, from being taken
    // as a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

namespace {

// The name inside a section line, or nothing when the line does not open a section.
std::optional<std::string> SectionName(std::string_view raw)
{
    // Text after the first ']' is ignored, so "[Main] ; note" names "Main"; a line with no ']'
    // takes the rest of the line, so "[Main" also names "Main".
    std::string line = Trim(raw);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    size_t close = line.find(']');
    std::string name = close == std::string::npos ? line.substr(1) : line.substr(1, close - 1);
    return Trim(name);
}

// Each CR and each LF becomes one blank, so "a\r\nb" becomes "a  b" with two blanks, and a written
// value stays on its own line.
std::string Clean(std::string_view value)
{
    std::string out(value);
    for (char& c : out) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}

} // namespace

// Load's message is dropped here, so a file that cannot be read gives an empty profile that is
// still bound to the path for Save.
ProfileFile::ProfileFile(std::filesystem::path file)
{
    Load(file);
}

// The raw text is kept whole, so Text writes the line back exactly as read; key and value are set
// only for key lines. Leading characters up to and including the blank (control characters too)
// are skipped before the comment test.
ProfileFile::Line ProfileFile::ParseLine(std::string raw)
{
    Line line;
    line.raw = std::move(raw);
    std::string_view view = line.raw;
    size_t first = 0;
    while (first < view.size() && static_cast<unsigned char>(view[first]) <= ' ')
        ++first;
    // A line whose first non-blank character is ';' is a comment even when it holds '='; its empty
    // key makes every finder skip it.
    if (first < view.size() && view[first] == ';')
        return line;
    // Only the first '=' splits the line, so "a=b=c" gives key "a" and value "b=c"; "=x" has an
    // empty key and stays a plain line.
    size_t eq = view.find('=');
    if (eq == std::string_view::npos)
        return line;
    std::string key = Trim(view.substr(0, eq));
    if (key.empty())
        return line;
    line.key = AsciiLower(key);
    line.value = ProfileValue(view.substr(eq + 1));
    return line;
}

std::string ProfileFile::Load(const std::filesystem::path& file)
{
    // The path is stored before reading, so Save targets it even when the read fails.
    m_Path = file;
    TextReadResult read = ReadTextFile(file);
    // SetText runs whatever the read gave, replacing all previous sections and preamble lines.
    SetText(read.text);
    return std::move(read.message);
}

void ProfileFile::SetText(std::string_view text)
{
    m_Preamble.clear();
    m_Sections.clear();
    // Lines before the first header go to m_Preamble unparsed, so a "key=value" there is never
    // found by any reader.
    for (auto& raw : SplitLines(text)) {
        if (auto name = SectionName(raw)) {
            Section section;
            section.header = std::move(raw);
            section.name = *name;
            m_Sections.push_back(std::move(section));
        } else if (m_Sections.empty()) {
            m_Preamble.push_back(std::move(raw));
        } else {
            // Each non-header line joins the latest section; the header itself is kept raw in
            // Section::header rather than as a Line.
            m_Sections.back().lines.push_back(ParseLine(std::move(raw)));
        }
    }
    Reindex();
}

std::string ProfileFile::Text() const
{
    // Every line, the last included, gets CR LF, so an empty profile gives "" and a single header
    // "[A]" gives "[A]\r\n".
    std::string out;
    auto add = [&out](const std::string& line) {
        out += line;
        out += "\r\n";
    };
    for (const auto& line : m_Preamble)
        add(line);
    for (const auto& section : m_Sections) {
        add(section.header);
        for (const auto& line : section.lines)
            add(line.raw);
    }
    return out;
}

void ProfileFile::Reindex()
{
    // Indexes are pushed in ascending order, so for a name that appears twice the first section is
    // searched first and its keys win.
    m_Index.clear();
    for (size_t i = 0; i < m_Sections.size(); ++i)
        m_Index[AsciiLower(m_Sections[i].name)].push_back(i);
}

const ProfileFile::Line* ProfileFile::FindLine(std::string_view section, std::string_view key) const
{
    auto it = m_Index.find(AsciiLower(section));
    if (it == m_Index.end())
        return nullptr;
    // The key is trimmed and lower-cased before comparison, so " Width " finds a line keyed
    // "width".
    std::string lowerKey = AsciiLower(Trim(key));
    for (size_t index : it->second) {
        for (const auto& line : m_Sections[index].lines) {
            // The first match in the first section wins: with "[A] x=1" and a later "[A] x=2",
            // reads give "1".
            if (!line.key.empty() && line.key == lowerKey)
                return &line;
        }
    }
    return nullptr;
}

ProfileFile::Line* ProfileFile::FindLine(std::string_view section, std::string_view key)
{
    // The cast only removes the const added one step earlier, because this overload is reached
    // only through a non-const object.
    return const_cast<Line*>(static_cast<const ProfileFile*>(this)->FindLine(section, key));
}

bool ProfileFile::SectionExists(std::string_view section) const
{
    return m_Index.count(AsciiLower(section)) != 0;
}

bool ProfileFile::ValueExists(std::string_view section, std::string_view key) const
{
    return FindLine(section, key) != nullptr;
}

std::optional<std::string> ProfileFile::Find(std::string_view section, std::string_view key) const
{
    if (const Line* line = FindLine(section, key))
        return line->value;
    return std::nullopt;
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view def) const
{
    if (const Line* line = FindLine(section, key))
        return line->value;
    return std::string(def);
}

int32_t ProfileFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const
{
    const Line* line = FindLine(section, key);
    if (!line)
        return def;
    const std::string& v = line->value;
    // The digits must fill the rest of the value: "12abc" and "1.5" give def, and so does a bare
    // sign.
    size_t i = 0;
    while (i < v.size() && static_cast<unsigned char>(v[i]) <= ' ')
        ++i;
    bool negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) {
        negative = v[i] == '-';
        ++i;
    }
    if (i >= v.size() || v[i] < '0' || v[i] > '9')
        return def;
    int64_t n = 0;
    for (; i < v.size(); ++i) {
        if (v[i] < '0' || v[i] > '9')
            return def;
        n = n * 10 + (v[i] - '0');
        // The bound is INT32_MAX + 1 so that "-2147483648" survives until negation; it also stops
        // n from growing without limit on long digit strings.
        if (n > static_cast<int64_t>(INT32_MAX) + 1)
            return def;
    }
    if (negative)
        n = -n;
    // This catches the positive case past the limit: "2147483648" passes the loop but is above
    // INT32_MAX once it is not negated, so def is returned.
    if (n > INT32_MAX || n < INT32_MIN)
        return def;
    return static_cast<int32_t>(n);
}

bool ProfileFile::ReadBool(std::string_view section, std::string_view key, bool def) const
{
    // Only integers count: "2" reads true, "0" reads false, and "yes" is not a number, so it gives
    // def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void ProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    std::string clean = Clean(value);
    std::string keyName = Trim(key);
    if (Line* line = FindLine(section, keyName)) {
        // The comparison is made on the parsed form, so writing "  x " over an existing value x
        // leaves the raw line untouched.
        std::string parsed = ProfileValue(clean);
        if (line->value == parsed)
            return;
        // Keep the key as it is spelled in the file.
        std::string_view raw = line->raw;
        // The key spelling comes from the existing raw text, so writing "width" over "Width=3"
        // gives "Width=<value>".
        std::string spelled = Trim(raw.substr(0, raw.find('=')));
        *line = ParseLine(spelled + "=" + clean);
        return;
    }
    // The new line is built through ParseLine so that its key and value fields match what a later
    // load would produce.
    Line newLine = ParseLine(keyName + "=" + clean);
    auto it = m_Index.find(AsciiLower(section));
    if (it == m_Index.end()) {
        Section created;
        created.name = Trim(section);
        created.header = "[" + created.name + "]";
        created.lines.push_back(std::move(newLine));
        m_Sections.push_back(std::move(created));
        // The section was appended at the end, so its index is size - 1; pushing it into the index
        // directly keeps m_Index in step without a full Reindex.
        m_Index[AsciiLower(m_Sections.back().name)].push_back(m_Sections.size() - 1);
        return;
    }
    // A new key goes to the first section of that name, right after its last key line, so trailing
    // comments and blank lines stay below it. For lines [a=1, ;c, b=2, blank], insertAt becomes 3;
    // a section with no keys gets it right after its header.
    auto& lines = m_Sections[it->second.front()].lines;
    size_t insertAt = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].key.empty())
            insertAt = i + 1;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(newLine));
}

void ProfileFile::WriteInteger(std::string_view section, std::string_view key, int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

void ProfileFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void ProfileFile::EraseSection(std::string_view section)
{
    // Removing sections shifts the indexes of the later ones, which is why Reindex follows the
    // removal.
    std::string lower = AsciiLower(Trim(section));
    std::vector<Section> kept;
    kept.reserve(m_Sections.size());
    for (auto& s : m_Sections) {
        if (AsciiLower(s.name) != lower)
            kept.push_back(std::move(s));
    }
    m_Sections = std::move(kept);
    Reindex();
}

void ProfileFile::EraseAllSections()
{
    // m_Preamble is left alone, so lines before the first header survive.
    m_Sections.clear();
    m_Index.clear();
}

void ProfileFile::DeleteKey(std::string_view section, std::string_view key)
{
    auto it = m_Index.find(AsciiLower(section));
    if (it == m_Index.end())
        return;
    // Every line with this key is removed, in every section of that name, not only the first one
    // found; an empty key removes nothing.
    std::string lowerKey = AsciiLower(Trim(key));
    for (size_t index : it->second) {
        auto& lines = m_Sections[index].lines;
        std::erase_if(lines, [&](const Line& line) { return line.key == lowerKey && !lowerKey.empty(); });
    }
}

std::vector<ProfileFile::SectionBlock> ProfileFile::SectionBlocks() const
{
    std::vector<SectionBlock> blocks;
    blocks.reserve(m_Sections.size());
    // This reads m_Sections directly instead of the index, so repeated section names and repeated
    // keys stay separate and in file order.
    for (const auto& section : m_Sections) {
        SectionBlock block;
        block.name = section.name;
        for (const auto& line : section.lines)
            if (!line.key.empty())
                block.keys.emplace_back(line.key, line.value);
        blocks.push_back(std::move(block));
    }
    return blocks;
}

std::vector<std::string> ProfileFile::ReadSections() const
{
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const auto& section : m_Sections) {
        // Names are deduplicated by their lower-case form, so "[Main]" followed by "[MAIN]" gives
        // "Main" once.
        if (seen.insert(AsciiLower(section.name)).second)
            names.push_back(section.name);
    }
    return names;
}

std::vector<std::string> ProfileFile::ReadSection(std::string_view section) const
{
    std::vector<std::string> keys;
    std::unordered_set<std::string> seen;
    auto it = m_Index.find(AsciiLower(section));
    if (it == m_Index.end())
        return keys;
    for (size_t index : it->second) {
        for (const auto& line : m_Sections[index].lines) {
            // Keys are deduplicated by their lower-case form across all sections of the name; the
            // spelling returned is taken from the raw text before '='.
            if (line.key.empty() || !seen.insert(line.key).second)
                continue;
            std::string_view raw = line.raw;
            keys.push_back(Trim(raw.substr(0, raw.find('='))));
        }
    }
    return keys;
}

std::string ProfileFile::Save() const
{
    return SaveAs(m_Path);
}

std::string ProfileFile::SaveAs(const std::filesystem::path& file) const
{
    return WriteFileAtomic(file, Text());
}

} // namespace barvell::data
