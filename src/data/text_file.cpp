/*
 * Turns file bytes into UTF-8 text, and writes text files so that a reader never sees a
 * half-written target. Reading goes through ReadFileBytes, which opens without blocking, accepts
 * only regular files within the size cap and reads to end of file. DecodeText then chooses UTF-16
 * by byte-order mark, or checks for UTF-8 and falls back to Windows-1252 line by line. Writing
 * builds CR LF lines in WriteTextLines and passes them to WriteFileAtomic, which writes a uniquely
 * named sibling file, syncs it, renames it over the target and syncs the folder. UniqueSuffix
 * names the temporary files of WriteFileAtomic and CreatePrivateTempFile, and exclusive creation
 * turns a name clash into a retry.
 */
#include "data/text_file.h"

#include "data/text_util.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace barvell::data {

namespace {

// Code points of Windows-1252 bytes 0x80..0x9F; the five undefined bytes map to the C1 control
// of the same value.
constexpr char32_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::string DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    size_t n = bytes.size() / 2;
    auto unit = [&](size_t i) -> char16_t {
        auto b0 = static_cast<unsigned char>(bytes[2 * i]);
        auto b1 = static_cast<unsigned char>(bytes[2 * i + 1]);
        return static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
    };
    // Each unit is two bytes in the chosen order. Example: big-endian D8 3D DE 00 pairs to 0x10000
    // + (0x3D << 10) + 0x200 = 0x1F600.
    for (size_t i = 0; i < n; ++i) {
        char16_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < n) {
                char16_t v = unit(i + 1);
                if (v >= 0xDC00 && v <= 0xDFFF) {
                    // (u - 0xD800) gives the top ten bits and (v - 0xDC00) the bottom ten. i then
                    // moves past the low unit so that it is not read again.
                    AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (v - 0xDC00));
                    ++i;
                    continue;
                }
            }
            // A high surrogate at the end, or one followed by a non-low unit, gives U+FFFD. The
            // unit after it is then decoded on its own.
            AppendUtf8(out, 0xFFFD);
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    // n = size / 2 dropped the last byte of an odd length. That byte is reported as one U+FFFD
    // after all the other units.
    if (bytes.size() % 2 != 0)
        AppendUtf8(out, 0xFFFD);
    return out;
}

// Returns a per-thread 64-bit random number in hex, seeded from random_device mixed with the
// steady clock, followed by a process-wide counter, as in "9c1e…-0" and then "…-1". Callers open
// with exclusive creation, so a repeated suffix only costs a retry.
std::string UniqueSuffix()
{
    static std::atomic<unsigned> counter{0};
    static thread_local std::mt19937_64 rng{
        std::random_device{}() ^
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    std::ostringstream s;
    s << std::hex << rng() << '-' << counter.fetch_add(1);
    return s.str();
}

// The reason shown when a file cannot be opened for reading.
std::string OpenErrorText(int code)
{
    switch (code) {
    case EACCES:
    case EPERM:
        return "Access denied";
    case ENOENT:
    case ENOTDIR:
        return "No such file or directory";
    case EISDIR:
        return "Is a directory";
    default:
        return std::strerror(code);
    }
}

// Makes a rename in folder durable. Some file systems cannot sync a folder (EINVAL); the rename
// has happened all the same, so only a real I/O error counts as a failure.
bool SyncFolder(const std::filesystem::path& folder)
{
    // When the folder cannot be opened, the result is true, so the caller treats the write as
    // done.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    // errno is read before close, which could change it.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return ok;
}

// Opens a new file that must not exist yet ("x": exclusive creation).
std::FILE* OpenNew(const std::filesystem::path& file)
{
    // With "x" the open fails instead of truncating when the name already exists, which is what
    // lets callers retry with a new suffix.
    return std::fopen(file.c_str(), "wbx");
}

} // namespace

// Bytes below 0x80 are copied, bytes 0x80..0x9F go through Cp1252High, and bytes 0xA0..0xFF become
// the code point of the same value. So byte 0xE9 becomes U+00E9, which takes two UTF-8 bytes; the
// extra quarter in reserve allows for such growth.
std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else if (b < 0xA0)
            AppendUtf8(out, Cp1252High[b - 0x80]);
        else
            AppendUtf8(out, b);
    }
    return out;
}

// Checks one sequence at a time: the lead byte fixes how many continuation bytes follow and
// supplies the first payload bits. Any lead outside C2..F4 fails, including a stray continuation
// byte.
bool IsValidUtf8(std::string_view bytes)
{
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // The sequence needs bytes i..i+extra, so it fails when i + extra reaches n; for example,
        // a lone 0xC3 as the last byte.
        if (i + static_cast<size_t>(extra) >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Rejects overlong three-byte forms below U+0800, overlong four-byte forms below U+10000,
        // values above U+10FFFF and encoded surrogates D800..DFFF.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

std::string DecodeUtf8Or1252Lines(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    size_t start = 0;
    while (start < bytes.size()) {
        // Line ends are ASCII and never part of a UTF-8 sequence, so every line decides alone.
        size_t end = bytes.find_first_of("\r\n", start);
        // Each piece keeps its own terminator. CR LF therefore splits into a piece ending in CR
        // and a piece holding only LF, and both are ASCII.
        end = end == std::string_view::npos ? bytes.size() : end + 1;
        const std::string_view line = bytes.substr(start, end - start);
        if (IsValidUtf8(line))
            out += line;
        else
            out += Windows1252ToUtf8(line);
        start = end;
    }
    return out;
}

std::string DecodeText(std::string_view bytes, TextEncoding* encoding)
{
    // substr clips to the input size, so an input shorter than a mark simply does not match it.
    auto starts = [&](std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; };
    TextEncoding found;
    std::string out;
    // The UTF-8 mark is tested before the UTF-16 marks. An empty input is valid UTF-8, so it
    // reports Utf8 with an empty text.
    if (starts("\xEF\xBB\xBF")) {
        found = TextEncoding::Utf8Bom;
        std::string_view rest = bytes.substr(3);
        // A marked file that is not valid UTF-8 after all is decoded line by line rather than lost.
        out = DecodeUtf8Or1252Lines(rest);
    } else if (starts("\xFF\xFE")) {
        found = TextEncoding::Utf16Le;
        out = DecodeUtf16(bytes.substr(2), false);
    } else if (starts("\xFE\xFF")) {
        found = TextEncoding::Utf16Be;
        out = DecodeUtf16(bytes.substr(2), true);
    } else if (IsValidUtf8(bytes)) {
        found = TextEncoding::Utf8;
        out = std::string(bytes);
    } else {
        found = TextEncoding::Windows1252;
        out = DecodeUtf8Or1252Lines(bytes);
    }
    if (encoding)
        *encoding = found;
    return out;
}

// Example: "a\r\nb\rc\n" gives "a", "b" and "c". "a\n\n" gives "a" and one empty line, because the
// second line end closes an empty line while the final end opens none.
std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // A CR directly followed by LF counts as one line end, so the LF is skipped here.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

// Example: "a\r\nb\rc" gives "a" and "b\rc". A CR is removed only right before an LF, so "x\r" at
// the very end with no LF stays "x\r".
std::vector<std::string> SplitLinesCrLfOrLf(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        size_t end = nl;
        if (end > start && text[end - 1] == '\r')
            --end;
        lines.emplace_back(text.substr(start, end - start));
        start = nl + 1;
    }
    return lines;
}

// When reading fails, text stays empty and encoding keeps its default, Utf8.
TextReadResult ReadTextFile(const std::filesystem::path& file)
{
    TextReadResult read;
    std::string bytes;
    read.message = ReadFileBytes(file, bytes);
    if (read.Ok())
        read.text = DecodeText(bytes, &read.encoding);
    return read;
}

std::string ReadFileBytes(const std::filesystem::path& file, std::string& bytes, std::uintmax_t maxBytes)
{
    bytes.clear();
    const std::string name = "\"" + file.string() + "\"";
    auto cannotOpen = [&](int code) { return "Cannot open file " + name + ". " + OpenErrorText(code); };
    // Non-blocking, so that opening a pipe without a writer cannot hang; regular files ignore it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return cannotOpen(errno);
    // Closes the descriptor on every return path below.
    struct FdCloser
    {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        return cannotOpen(errno);
    // A folder gets the EISDIR text, like a failed open; devices, pipes and sockets get their own
    // message.
    if (S_ISDIR(info.st_mode))
        return cannotOpen(EISDIR);
    if (!S_ISREG(info.st_mode))
        return "Cannot open file " + name + ". Not a regular file";
    auto tooLarge = [&] {
        // The cap is shown in whole MiB by shifting off 20 bits, so the default 256 << 20 reads
        // "256 MB".
        return "Cannot open file " + name + ". The file is larger than " + std::to_string(maxBytes >> 20) +
               " MB";
    };
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return tooLarge();
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            // The file may have grown since fstat: read on until the end, within the cap.
            if (bytes.size() >= maxBytes) {
                char probe;
                const ssize_t more = ::read(fd, &probe, 1);
                if (more > 0) {
                    bytes.clear();
                    return tooLarge();
                }
                if (more == 0)
                    break;
                if (errno == EINTR)
                    continue;
                bytes.clear();
                return "Read error on file " + name + ". " + std::strerror(errno);
            }
            // Grows in 64 KiB steps, never past maxBytes.
            bytes.resize(std::min<std::uintmax_t>(maxBytes, bytes.size() + 65536));
        }
        const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (got == 0)
            break;
        if (got < 0) {
            // A read interrupted by a signal is simply repeated.
            if (errno == EINTR)
                continue;
            const int code = errno;
            bytes.clear();
            return "Read error on file " + name + ". " + std::strerror(code);
        }
        have += static_cast<size_t>(got);
    }
    bytes.resize(have);
    return {};
}

std::string UnableToWriteMessage(const std::filesystem::path& file)
{
    return "Unable to write to " + file.string();
}

std::string WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // A symbolic link is written through its resolved path, so the link itself survives. If
    // resolution fails, the given path is used.
    fs::path target = file;
    if (fs::is_symlink(target, ec)) {
        fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    fs::path folder = target.parent_path();
    // A bare file name has no parent, so the temporary file goes in the current folder, which is
    // the same folder the rename uses.
    if (folder.empty())
        folder = ".";
    const std::string base = target.filename().string();
    if (base.empty() || base == "." || base == "..")
        return UnableToWriteMessage(file);

    fs::path temp;
    std::FILE* out = nullptr;
    for (int attempt = 0; attempt < 16 && !out; ++attempt) {
        // Keeping the temporary file in the target's folder keeps the rename on one file system.
        // Target plan.stk, for example, gives ".plan.stk.tmp-<suffix>"; up to 16 names are tried.
        temp = folder / ("." + base + ".tmp-" + UniqueSuffix());
        out = OpenNew(temp);
    }
    if (!out)
        return UnableToWriteMessage(file);

    // An empty bytes skips fwrite and still produces an empty file.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fflush and fclose run even after an earlier failure, so the stream is always closed, and ok
    // stays true only when every step succeeds.
    ok = (std::fflush(out) == 0) && ok;
    // The data must be on the disk before the rename makes it the target: otherwise a power cut
    // can leave an empty target on some file systems.
    ok = ok && ::fsync(::fileno(out)) == 0;
    ok = (std::fclose(out) == 0) && ok;
    if (ok) {
        // An existing regular target passes its permission bits to the temporary file. A missing
        // target leaves the bits fopen gave. A failure to copy them is ignored.
        auto status = fs::status(target, ec);
        if (!ec && fs::is_regular_file(status))
            fs::permissions(temp, status.permissions(), fs::perm_options::replace, ec);
        // ec is cleared so that only the rename's result decides ok.
        ec.clear();
        fs::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok) {
        // Removal errors are ignored, because the message is the same either way.
        fs::remove(temp, ec);
        return UnableToWriteMessage(file);
    }
    if (!SyncFolder(folder))
        return UnableToWriteMessage(file);
    return {};
}

std::string WriteTextLines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                           bool withBom)
{
    // The size is counted first (each line plus two bytes for CR LF, plus three for the mark) so
    // bytes is allocated once.
    std::string bytes;
    size_t size = withBom ? 3 : 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    bytes.reserve(size);
    if (withBom)
        bytes += "\xEF\xBB\xBF";
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return WriteFileAtomic(file, bytes);
}

// Tries up to 16 names of the form "barvell-<suffix><extension>", using exclusive creation. The
// new file is closed at once and limited to owner read and write; if that fails, it is removed and
// an empty path is returned.
std::filesystem::path CreatePrivateTempFile(std::string_view extension)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path folder = fs::temp_directory_path(ec);
    if (ec)
        return {};
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path candidate = folder / ("barvell-" + UniqueSuffix() + std::string(extension));
        std::FILE* f = OpenNew(candidate);
        if (!f)
            continue;
        std::fclose(f);
        fs::permissions(candidate, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                        ec);
        if (ec) {
            fs::remove(candidate, ec);
            return {};
        }
        return candidate;
    }
    return {};
}

} // namespace barvell::data
