#pragma once

#include "data/outcome.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace barvell::data {

// How the bytes of a text file were encoded.
enum class TextEncoding { Utf8, Utf8Bom, Utf16Le, Utf16Be, Windows1252 };

// Decodes file bytes into UTF-8: a UTF-8 or UTF-16 (LE/BE) byte-order mark decides; otherwise
// valid UTF-8 is taken as UTF-8, and a file that is not decides line by line
// (DecodeUtf8Or1252Lines; encoding then says Windows1252). The byte-order mark is not
// part of the result. The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become the C1 controls of the same value. Broken UTF-16 (odd length, lone surrogates)
// gives U+FFFD for the bad units; nothing fails.
std::string DecodeText(std::string_view bytes, TextEncoding* encoding = nullptr);

// Bytes that are mostly UTF-8 with a few Windows-1252 lines: every line (up to and including its
// CR or LF) that is valid UTF-8 is kept, every other line is read as Windows-1252. One stray
// Windows-1252 byte so spoils only its own line.
std::string DecodeUtf8Or1252Lines(std::string_view bytes);

// Windows-1252 bytes to UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);

// True when bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

// Splits text into lines at CR LF, LF or a lone CR. A line end at the very end of the text does
// not start another line; an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// Same, but only CR LF and LF end a line (a lone CR stays part of the line).
std::vector<std::string> SplitLinesCrLfOrLf(std::string_view text);

// The largest file the readers accept.
inline constexpr std::uintmax_t MaxInputFileBytes = std::uintmax_t{256} << 20;

// Reads the bytes of a regular file of at most maxBytes. Returns "" on success, else a message
// naming the file and the reason (missing, a folder, no permission, not a regular file such as a
// device or a pipe, too large, an I/O error); bytes is then empty.
[[nodiscard]] std::string ReadFileBytes(const std::filesystem::path& file, std::string& bytes,
                                        std::uintmax_t maxBytes = MaxInputFileBytes);

// A text file read whole: its text in UTF-8 and the encoding it was in, or the reason it was not
// read (ReadFileBytes' message; the text is then empty).
struct TextReadResult : FileReadResult
{
    std::string text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Reads a whole file (ReadFileBytes) and decodes it (DecodeText).
TextReadResult ReadTextFile(const std::filesystem::path& file);

// The message of a failed write: "Unable to write to " + the file name.
std::string UnableToWriteMessage(const std::filesystem::path& file);

// Writes bytes to file atomically: into a new temporary file in the target's folder, which is
// then synced to the disk and renamed over the target, and the folder is synced after the rename
// (a symbolic link is followed to the file it names; an existing target's permissions are kept). On any
// failure the old file stays as it was, no temporary file is left behind, and the result is
// UnableToWriteMessage(file); on success the result is empty.
[[nodiscard]] std::string WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes);

// Joins lines with CR LF after every line (the last one included), prefixes the UTF-8 byte-order
// mark when withBom, and writes the result with WriteFileAtomic. Lines are UTF-8 already.
[[nodiscard]] std::string WriteTextLines(const std::filesystem::path& file,
                                         const std::vector<std::string>& lines, bool withBom);

// Creates a new, empty file with a unique name in the system's temporary folder, readable and
// writable by its owner only, and returns its path (empty path when that is impossible). The
// caller removes it when done. extension is appended to the name, e.g. ".stk".
std::filesystem::path CreatePrivateTempFile(std::string_view extension);

} // namespace barvell::data
