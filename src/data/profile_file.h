#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace barvell::data {

// A profile (INI) file held in memory as its lines, with the Windows profile rules:
// - "[name]" lines open sections; "key=value" lines inside a section are keys; every other line
//   (comments, blank lines, keys before the first section) is kept as it stands;
// - section and key names match without regard to (ASCII) case; the first of two equal keys
//   wins; a section named twice reads as one section made of both, the first one's keys first;
// - a value loses blanks at both ends and then one pair of enclosing double or single quotes;
// - writing a key that exists replaces that line (a line whose value already reads the same is
//   left untouched byte for byte); a new key goes after the last key of its section, a new
//   section to the end of the file;
// - Save writes UTF-8 (no byte-order mark) with CR LF line ends, atomically.
// Lines that no write touched are written back byte for byte.
class ProfileFile
{
  public:
    ProfileFile() = default;
    // Loads file; a missing or unreadable file gives an empty profile bound to that path.
    explicit ProfileFile(std::filesystem::path file);

    // Replaces the content with the file's (decoded as any text file). Returns "" when it was
    // read, else the reason it was not (ReadTextFile's message), leaving the profile empty. The
    // path is remembered for Save.
    std::string Load(const std::filesystem::path& file);
    // Replaces the content with text (already UTF-8); the path is kept.
    void SetText(std::string_view text);
    // The content as it would be saved (lines joined by CR LF, one after the last line).
    std::string Text() const;

    const std::filesystem::path& Path() const { return m_Path; }
    void SetPath(std::filesystem::path file) { m_Path = std::move(file); }

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // The value of a key (trimmed, quotes removed), nothing when the key is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    // The value read whole as a decimal integer (optional sign, then digits only); def when the
    // key is missing, the value is anything else ("12abc", "1.5", "") or does not fit 32 bits.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
    // ReadInteger(section, key, def ? 1 : 0) != 0.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;

    // Line ends inside value (CR, LF) are written as blanks, so a value can never add lines.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);
    // Writes "1" or "0".
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // Removes every section of that name with all its lines.
    void EraseSection(std::string_view section);
    // Removes every section; lines before the first section stay.
    void EraseAllSections();
    void DeleteKey(std::string_view section, std::string_view key);

    // One section as it stands in the file: a name given twice is two blocks here, and a key given
    // twice in a block is there twice (lower-case key, value as read).
    struct SectionBlock
    {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
    };
    // Every section in file order, repeated names and keys included.
    std::vector<SectionBlock> SectionBlocks() const;

    // Section names in file order, each name once (first spelling).
    std::vector<std::string> ReadSections() const;
    // Key names of a section in file order, each once (first spelling).
    std::vector<std::string> ReadSection(std::string_view section) const;

    // Writes Text() to Path() (or to file) atomically. Returns "" on success, else the message
    // "Unable to write to <file>"; the file on disk is then unchanged.
    [[nodiscard]] std::string Save() const;
    [[nodiscard]] std::string SaveAs(const std::filesystem::path& file) const;

  private:
    struct Line
    {
        std::string raw;
        std::string key;   // lower-case key name, empty when the line is not a key
        std::string value; // parsed value of a key line
    };
    struct Section
    {
        std::string header; // the "[name]" line as it stands
        std::string name;   // name as written
        std::vector<Line> lines;
    };

    static Line ParseLine(std::string raw);
    void Reindex();
    const Line* FindLine(std::string_view section, std::string_view key) const;
    Line* FindLine(std::string_view section, std::string_view key);

    std::filesystem::path m_Path;
    std::vector<std::string> m_Preamble; // lines before the first section
    std::vector<Section> m_Sections;
    std::unordered_map<std::string, std::vector<size_t>> m_Index; // lower-case name -> sections
};

// Parses a profile value as the readers do: trims blanks, then removes one pair of enclosing
// double or single quotes.
std::string ProfileValue(std::string_view rawValue);

} // namespace barvell::data
