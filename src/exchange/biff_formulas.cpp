/*
 * Pulls the stored results of formula cells out of an .xls file without a spreadsheet library.
 * CompoundFile follows the container's allocation tables to extract one named stream.
 * ReadBiffFormulas checks that the stream's first record is a version 0x0600 BOF. It then walks
 * the workbook globals to each worksheet's BOUNDSHEET record, and SheetAt reads that sheet's
 * FORMULA and STRING records into cells keyed by (row, column). Every read goes through U16, U32
 * or BiffChars, so malformed bytes end a step with nothing instead of reading out of range.
 */
#include "exchange/biff_formulas.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "data/text_util.h"
#include "exchange/workbook.h"

namespace barvell::exchange {

namespace {

// Any sector number at or above this value is taken as no sector: it ends a chain, and header
// table slots holding it are skipped.
constexpr uint32_t EndOfChain = 0xFFFFFFFEu;

// Little-endian reads that give nothing past the end of the bytes.
std::optional<uint32_t> U32(std::string_view bytes, size_t at)
{
    // Testing at > size first keeps size - at from wrapping below zero.
    if (at > bytes.size() || bytes.size() - at < 4)
        return std::nullopt;
    uint32_t v = 0;
    // Bytes are folded from the highest address down, so the byte at `at` ends up least
    // significant.
    for (int k = 3; k >= 0; --k)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(k)]);
    return v;
}

std::optional<uint16_t> U16(std::string_view bytes, size_t at)
{
    if (at > bytes.size() || bytes.size() - at < 2)
        return std::nullopt;
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// count characters at `at`: 8-bit (Latin-1) when compressed, else UTF-16LE. Nothing when the
// bytes end first.
std::optional<std::string> BiffChars(std::string_view bytes, size_t at, size_t count, bool wide)
{
    // Wide characters take two bytes each, so the whole run is checked once here; the unchecked
    // U16 dereferences below then stay in range.
    const size_t need = wide ? count * 2 : count;
    if (at > bytes.size() || bytes.size() - at < need)
        return std::nullopt;
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        if (!wide) {
            data::AppendUtf8(out, static_cast<unsigned char>(bytes[at + i]));
            continue;
        }
        uint32_t unit = *U16(bytes, at + 2 * i);
        // A high surrogate followed by a low one joins into one code point, e.g. D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and i skips the low unit.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count) {
            const uint32_t low = *U16(bytes, at + 2 * (i + 1));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        // A surrogate left unpaired becomes U+FFFD, so the output stays valid UTF-8.
        data::AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
    }
    return out;
}

// The streams of a compound file (the container of .xls files).
class CompoundFile
{
  public:
    explicit CompoundFile(std::string_view bytes) : m_Bytes(bytes) {}

    // The named stream's bytes; nothing when the container cannot be followed.
    std::optional<std::string> Stream(std::u16string_view name)
    {
        // Header appends to m_Fat and m_MiniFat, so each CompoundFile is asked for only one
        // stream.
        if (!Header())
            return std::nullopt;
        const auto directory = Chain(m_FirstDirectory, m_Fat, m_SectorSize);
        if (!directory)
            return std::nullopt;
        const std::string dir = *directory;
        // Directory entries are 128 bytes each; a partial entry at the end is ignored.
        for (size_t entry = 0; entry + 128 <= dir.size(); entry += 128) {
            const uint16_t nameBytes = *U16(dir, entry + 64);
            const unsigned char type = static_cast<unsigned char>(dir[entry + 66]);
            const uint32_t start = *U32(dir, entry + 116);
            const uint32_t size = *U32(dir, entry + 120);
            // The type 5 entry's start and size are kept for MiniStream, which reads small streams
            // out of that entry's chain.
            if (type == 5) {
                m_RootStart = start;
                m_RootSize = size;
            }
            if (type != 2 || nameBytes < 2 || nameBytes > 64)
                continue;
            std::u16string entryName;
            // nameBytes counts the closing zero unit, which the loop leaves out: "Book" has
            // nameBytes 10, so k runs 0, 2, 4, 6 and reads four characters.
            for (size_t k = 0; k + 2 < nameBytes; k += 2)
                entryName += static_cast<char16_t>(*U16(dir, entry + k));
            if (entryName != name)
                continue;
            std::optional<std::string> stream;
            // Streams shorter than the header's cutoff live in 64-byte mini sectors; larger ones
            // use full sectors.
            if (size < m_MiniCutoff)
                stream = MiniStream(start, size);
            else
                stream = Chain(start, m_Fat, m_SectorSize);
            if (!stream || stream->size() < size)
                return std::nullopt;
            // Chains are whole sectors, so the joined bytes are cut to the size the directory
            // records.
            stream->resize(size);
            return stream;
        }
        return std::nullopt;
    }

  private:
    bool Header()
    {
        const auto shift = U16(m_Bytes, 0x1E);
        const auto miniShift = U16(m_Bytes, 0x20);
        // The 512-byte minimum makes every fixed header read below, up to the 109 table slots
        // ending at 0x1FC, exist, so those dereferences cannot fail.
        if (!shift || !miniShift || (*shift != 9 && *shift != 12) || *miniShift != 6 || m_Bytes.size() < 512)
            return false;
        m_SectorSize = size_t{1} << *shift;
        m_FirstDirectory = *U32(m_Bytes, 0x30);
        m_MiniCutoff = *U32(m_Bytes, 0x38);
        const uint32_t firstMiniFat = *U32(m_Bytes, 0x3C);
        // The sectors of the allocation table: 109 in the header, then the chain of further lists.
        std::vector<uint32_t> fatSectors;
        for (size_t i = 0; i < 109; ++i) {
            const uint32_t s = *U32(m_Bytes, 0x4C + 4 * i);
            if (s < EndOfChain)
                fatSectors.push_back(s);
        }
        // Each further sector holds table sector numbers in all but its last slot, which links to
        // the next such sector; SectorCount bounds the walk so a looping link still ends.
        uint32_t difat = *U32(m_Bytes, 0x44);
        const size_t perSector = m_SectorSize / 4;
        for (size_t guard = 0; difat < EndOfChain && guard < SectorCount(); ++guard) {
            const size_t at = Offset(difat);
            for (size_t i = 0; i + 1 < perSector; ++i) {
                const auto s = U32(m_Bytes, at + 4 * i);
                if (!s)
                    return false;
                if (*s < EndOfChain)
                    fatSectors.push_back(*s);
            }
            const auto next = U32(m_Bytes, at + 4 * (perSector - 1));
            if (!next)
                return false;
            difat = *next;
        }
        // A table cannot have more sectors than the file, so a longer list is taken as a broken
        // header.
        if (fatSectors.size() > SectorCount())
            return false;
        for (const uint32_t s : fatSectors) {
            const size_t at = Offset(s);
            for (size_t i = 0; i < perSector; ++i) {
                const auto entry = U32(m_Bytes, at + 4 * i);
                if (!entry)
                    return false;
                m_Fat.push_back(*entry);
            }
        }
        // A missing or broken mini table leaves m_MiniFat empty; mini streams then fail in Chain,
        // while large streams still read.
        if (const auto miniFat = Chain(firstMiniFat, m_Fat, m_SectorSize))
            for (size_t i = 0; i + 4 <= miniFat->size(); i += 4)
                m_MiniFat.push_back(*U32(*miniFat, i));
        return true;
    }

    // The +1 counts a possible partial trailing sector, so the bound never falls short.
    size_t SectorCount() const { return m_Bytes.size() / m_SectorSize + 1; }
    // The header occupies the first sector-sized slot, so sector 0 starts at byte m_SectorSize
    // (512 with shift 9).
    size_t Offset(uint32_t sector) const { return (static_cast<size_t>(sector) + 1) * m_SectorSize; }

    // The sectors of a chain joined; nothing when it leaves the file, the table or loops.
    std::optional<std::string> Chain(uint32_t start, const std::vector<uint32_t>& table, size_t sectorSize,
                                     std::string_view from = {}) const
    {
        const std::string_view bytes = from.empty() ? m_Bytes : from;
        const bool mini = !from.empty();
        std::string out;
        uint32_t sector = start;
        for (size_t steps = 0; sector < EndOfChain; ++steps) {
            // A chain cannot visit more sectors than the table has entries, so exceeding that
            // count means a loop.
            if (steps > table.size() || sector >= table.size())
                return std::nullopt;
            // Mini sectors are numbered from the start of the mini data, with no header slot to
            // skip.
            const size_t at = mini ? static_cast<size_t>(sector) * sectorSize : Offset(sector);
            if (at > bytes.size() || bytes.size() - at < sectorSize)
                return std::nullopt;
            out.append(bytes.substr(at, sectorSize));
            sector = table[sector];
        }
        return out;
    }

    std::optional<std::string> MiniStream(uint32_t start, uint32_t size)
    {
        if (size == 0)
            return std::string();
        // The mini data is read once and kept for later calls; the root chain is trimmed to the
        // root entry's recorded size.
        if (!m_MiniData) {
            m_MiniData = Chain(m_RootStart, m_Fat, m_SectorSize);
            if (!m_MiniData)
                return std::nullopt;
            if (m_MiniData->size() > m_RootSize)
                m_MiniData->resize(m_RootSize);
        }
        if (m_MiniData->empty())
            return std::nullopt;
        // 64 bytes matches the mini sector shift of 6 that Header requires.
        return Chain(start, m_MiniFat, 64, *m_MiniData);
    }

    std::string_view m_Bytes;
    size_t m_SectorSize = 512;
    uint32_t m_FirstDirectory = EndOfChain;
    uint32_t m_MiniCutoff = 4096;
    uint32_t m_RootStart = EndOfChain;
    uint32_t m_RootSize = 0;
    std::vector<uint32_t> m_Fat;
    std::vector<uint32_t> m_MiniFat;
    std::optional<std::string> m_MiniData;
};

struct Record
{
    uint16_t id = 0;
    // A view into the stream passed to RecordAt; it is valid only while that stream lives.
    std::string_view data;
};

// The record at `at` of a BIFF stream; nothing past the end.
std::optional<Record> RecordAt(std::string_view stream, size_t at)
{
    const auto id = U16(stream, at);
    const auto length = U16(stream, at + 2);
    // The U16 read at at + 2 succeeding means at + 4 is within the stream, so the length test
    // cannot wrap.
    if (!id || !length || stream.size() - at - 4 < *length)
        return std::nullopt;
    return Record{*id, stream.substr(at + 4, *length)};
}

const char* ErrorText(unsigned code)
{
    switch (code) {
    case 0x00:
        return "#NULL!";
    case 0x07:
        return "#DIV/0!";
    case 0x0F:
        return "#VALUE!";
    case 0x17:
        return "#REF!";
    case 0x1D:
        return "#NAME?";
    case 0x24:
        return "#NUM!";
    default:
        // Any code not listed, including unknown ones, reads as "#N/A".
        return "#N/A";
    }
}

constexpr uint16_t BofId = 0x0809;
constexpr uint16_t EofId = 0x000A;
constexpr uint16_t BoundSheetId = 0x0085;
constexpr uint16_t FormulaId = 0x0006;
constexpr uint16_t StringId = 0x0207;

// The formula cells of the worksheet substream that begins at `at`.
SheetFormulas SheetAt(std::string_view stream, size_t at)
{
    SheetFormulas formulas;
    // depth counts nested BOF/EOF pairs, so records of substreams embedded in the sheet, at depth
    // 2 or more, are skipped.
    int depth = 0;
    // Holds the cell of a formula whose text result comes in a later STRING record.
    std::optional<std::pair<unsigned, unsigned>> awaitingText;
    while (at < stream.size()) {
        const auto record = RecordAt(stream, at);
        if (!record)
            break;
        at += 4 + record->data.size();
        if (record->id == BofId) {
            ++depth;
            continue;
        }
        if (record->id == EofId) {
            // The sheet's own EOF brings depth back to 0 and ends it.
            if (--depth <= 0)
                break;
            continue;
        }
        if (depth != 1)
            continue;
        const std::string_view d = record->data;
        if (record->id == StringId && awaitingText) {
            // The text result of the formula before: its length, a flags byte, the characters.
            const auto count = U16(d, 0);
            // Bit 0 of the flags byte selects two-byte characters.
            if (count && d.size() >= 3) {
                if (const auto text = BiffChars(d, 3, *count, (static_cast<unsigned char>(d[2]) & 1) != 0))
                    formulas[*awaitingText] = FormulaCell{*text, true};
            }
            awaitingText.reset();
            continue;
        }
        // Twenty bytes cover row, column, the 8-byte result and the fields after it, so the substr
        // and index reads below stay inside d.
        if (record->id != FormulaId || d.size() < 20)
            continue;
        const unsigned row = *U16(d, 0);
        const unsigned col = *U16(d, 2);
        const std::string_view result = d.substr(6, 8);
        FormulaCell cell;
        // Both last result bytes being 0xFF marks a result that is not a number; byte 0 then gives
        // its kind, and kinds not handled leave the cell unreadable.
        if (static_cast<unsigned char>(result[6]) == 0xFF && static_cast<unsigned char>(result[7]) == 0xFF) {
            switch (static_cast<unsigned char>(result[0])) {
            case 0: // a text, in the STRING record that follows
                // The cell is stored unreadable below and becomes readable only when the STRING
                // record arrives.
                awaitingText = std::make_pair(row, col);
                break;
            case 1:
                cell = FormulaCell{result[2] ? "TRUE" : "FALSE", true};
                break;
            case 2:
                cell = FormulaCell{ErrorText(static_cast<unsigned char>(result[2])), true};
                break;
            case 3:
                cell = FormulaCell{"", true};
                break;
            default:
                break;
            }
        } else {
            uint64_t bits = 0;
            // The eight result bytes are a little-endian double, assembled into bits and then
            // reinterpreted with memcpy.
            for (int k = 7; k >= 0; --k)
                bits = (bits << 8) | static_cast<unsigned char>(result[static_cast<size_t>(k)]);
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            cell = FormulaCell{NumberCellText(value), true};
        }
        formulas[std::make_pair(row, col)] = std::move(cell);
    }
    return formulas;
}

} // namespace

std::vector<std::pair<std::string, SheetFormulas>> ReadBiffFormulas(std::string_view file)
{
    std::vector<std::pair<std::string, SheetFormulas>> sheets;
    CompoundFile container(file);
    std::optional<std::string> stream = container.Stream(u"Workbook");
    if (!stream)
        stream = CompoundFile(file).Stream(u"Book");
    if (!stream)
        return sheets;
    // The workbook globals: BIFF8 only (version 0x0600), then the worksheets' names and offsets.
    const auto bof = RecordAt(*stream, 0);
    if (!bof || bof->id != BofId || U16(bof->data, 0).value_or(0) != 0x0600)
        return sheets;
    size_t at = 0;
    while (at < stream->size()) {
        const auto record = RecordAt(*stream, at);
        if (!record)
            break;
        at += 4 + record->data.size();
        if (record->id == EofId)
            break;
        if (record->id != BoundSheetId || record->data.size() < 8)
            continue;
        const std::string_view d = record->data;
        // Bytes 4 and 5 hold the sheet's state and type; only type 0 is read.
        if (d[5] != 0) // not a worksheet
            continue;
        // The offset is the position of the sheet's BOF record within the stream; a sheet with an
        // unreadable name or an offset past the end is skipped, so the result can have fewer
        // sheets than the workbook.
        const uint32_t offset = *U32(d, 0);
        const unsigned count = static_cast<unsigned char>(d[6]);
        const auto name = BiffChars(d, 8, count, (static_cast<unsigned char>(d[7]) & 1) != 0);
        if (!name || offset >= stream->size())
            continue;
        sheets.emplace_back(*name, SheetAt(*stream, offset));
    }
    return sheets;
}

} // namespace barvell::exchange
