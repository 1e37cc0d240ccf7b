/*
 * Opens a workbook by looking at its first bytes and hands it to the matching reader; it also
 * holds the text helpers that the readers share. OpenWorkbook checks the file on disk and reads it
 * whole. A compound file goes to XlsWorkbook by its path, and everything else goes to
 * OpenWorkbookBytes. OpenWorkbookBytes accepts only zip packages and lets OpenPackage choose
 * between OdsWorkbook and XlsxWorkbook. NumberCellText turns stored numbers into the text a
 * spreadsheet shows, and ParseCellReference turns an A1 reference into a column index and a row
 * number.
 */
#include "exchange/workbook.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

#include "data/text_util.h"
#include "exchange/ods_reader.h"
#include "exchange/xls_reader.h"
#include "exchange/xlsx_reader.h"
#include "exchange/zip_archive.h"

namespace barvell::exchange {

namespace {

// Larger files are not taken for workbooks of a cutting list.
constexpr std::uintmax_t MaxWorkbookBytes = 512u * 1024u * 1024u;

// substr clamps the length, so bytes shorter than the prefix compare unequal instead of throwing.
bool StartsWith(std::string_view bytes, std::string_view prefix)
{
    return bytes.substr(0, prefix.size()) == prefix;
}

constexpr std::string_view ZipSignature{"PK\x03\x04", 4};
constexpr std::string_view EmptyZipSignature{"PK\x05\x06", 4};
constexpr std::string_view CompoundFileSignature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};

std::unique_ptr<Workbook> OpenPackage(std::string bytes)
{
    // The archive is shared because the returned workbook keeps it to read its sheet parts later.
    auto zip = std::make_shared<ZipArchive>(std::move(bytes));
    // Only a package with content.xml and no xl/workbook.xml is taken as .ods. Every other package
    // goes to XlsxWorkbook, whose constructor throws when it finds no workbook part.
    if (zip->Contains("content.xml") && !zip->Contains("xl/workbook.xml"))
        return std::make_unique<OdsWorkbook>(zip);
    return std::make_unique<XlsxWorkbook>(zip);
}

// An encrypted .xlsx is a compound file holding the stream "EncryptedPackage".
bool HoldsEncryptedPackage(std::string_view bytes)
{
    // The stream name is searched for in UTF-16LE form, with a zero byte after each ASCII
    // character. It is built once, on first use, and is searched for anywhere in the file's bytes.
    static const std::string name = [] {
        std::string utf16;
        for (char c : std::string_view("EncryptedPackage")) {
            utf16 += c;
            utf16 += '\0';
        }
        return utf16;
    }();
    return bytes.find(name) != std::string_view::npos;
}

} // namespace

std::unique_ptr<Workbook> OpenWorkbook(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        throw WorkbookError("the file " + file.string() + " does not exist");
    if (std::filesystem::is_directory(file, ec))
        throw WorkbookError(file.string() + " is a folder, not a workbook");
    // A failure of file_size sets ec and is reported here as an unreadable file.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec)
        throw WorkbookError("the file " + file.string() + " cannot be read");
    if (size > MaxWorkbookBytes)
        throw WorkbookError("the file " + file.string() + " is too large for a workbook");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw WorkbookError("the file " + file.string() + " cannot be opened");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // bad() tells a read error apart from the normal end of input, which sets only eof and fail.
    if (in.bad())
        throw WorkbookError("the file " + file.string() + " cannot be read");
    // A compound file is opened by libfreexl from its path, so the bytes read here serve only to
    // detect an encrypted .xlsx. That is also a compound file and would otherwise be taken for
    // .xls.
    if (StartsWith(bytes, CompoundFileSignature)) {
        if (HoldsEncryptedPackage(bytes))
            throw WorkbookError("the workbook is encrypted");
        return std::make_unique<XlsWorkbook>(file);
    }
    return OpenWorkbookBytes(std::move(bytes));
}

std::unique_ptr<Workbook> OpenWorkbookBytes(std::string bytes)
{
    if (bytes.empty())
        throw WorkbookError("the file is empty");
    // An empty zip archive has its own signature, so it gets its own message instead of "not a
    // workbook".
    if (StartsWith(bytes, EmptyZipSignature))
        throw WorkbookError("the file is an empty zip archive, not a workbook");
    if (!StartsWith(bytes, ZipSignature)) {
        // Reached for a compound file only when the bytes come without a path, because
        // OpenWorkbook sends compound files to XlsWorkbook before calling here.
        if (StartsWith(bytes, CompoundFileSignature))
            throw WorkbookError("the workbook is encrypted or in the old binary format");
        throw WorkbookError("the file is not a workbook");
    }
    return OpenPackage(std::move(bytes));
}

bool RowHasText(const PreviewGrid::Row& row)
{
    for (const auto& cell : row)
        if (!data::Trim(cell).empty())
            return true;
    return false;
}

std::string NumberCellText(double value)
{
    if (std::isnan(value))
        return "#NUM!";
    if (std::isinf(value))
        return "#NUM!";
    // The zero test also catches -0.0, which would otherwise print as "-0".
    if (value == 0)
        return "0";
    char buffer[64];
    // With precision 15 in general format, 0.1 + 0.2 (0.30000000000000004) gives "0.3", and 1e20
    // gives "1e+20" before the exponent letter is upper-cased.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    // "1e+20" as a spreadsheet writes it: "1E+20".
    if (const size_t e = text.find('e'); e != std::string::npos)
        text[e] = 'E';
    return text;
}

std::string NumberCellText(std::string_view text)
{
    // Trims spaces and tabs and drops one leading '+', which std::from_chars rejects. For example,
    // " +12.50 " parses to 12.5 and returns "12.5".
    std::string_view digits = text;
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t'))
        digits.remove_prefix(1);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
        digits.remove_suffix(1);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Empty text, characters left after the number, or a parse error return the original text,
    // untrimmed.
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size())
        return std::string(text);
    return NumberCellText(value);
}

// Example "$AA$12": the '$' signs are skipped, the letters give c = 1*26 + 1 = 27 and the digits
// give r = 12, so col is 26 and row is 12.
bool ParseCellReference(std::string_view ref, int& col, int& row)
{
    size_t i = 0;
    long c = 0;
    while (i < ref.size() && ref[i] == '$')
        ++i;
    const size_t letters = i;
    while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
        // Clearing bit 0x20 upper-cases an ASCII letter, so "b12" reads like "B12".
        const char upper = static_cast<char>(ref[i] & ~0x20);
        c = c * 26 + (upper - 'A' + 1);
        // The limits are checked inside the loops, so a long run of letters or digits fails before
        // c or r can overflow.
        if (c > 16384)
            return false;
        ++i;
    }
    if (i == letters)
        return false;
    if (i < ref.size() && ref[i] == '$')
        ++i;
    long r = 0;
    const size_t digits = i;
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9') {
        r = r * 10 + (ref[i] - '0');
        if (r > 1048576)
            return false;
        ++i;
    }
    // Fails when there are no letters or no digits, when anything follows the digits, or when the
    // row is 0.
    if (i == digits || i != ref.size() || r < 1)
        return false;
    col = static_cast<int>(c - 1);
    row = static_cast<int>(r);
    return true;
}

} // namespace barvell::exchange
