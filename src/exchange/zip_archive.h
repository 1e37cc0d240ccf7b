#pragma once

#include <memory>
#include <string>
#include <string_view>

struct zip;
struct zip_source;

namespace barvell::exchange {

// A zip package read from memory with libzip. Entries are looked up by their exact name.
// Construction throws WorkbookError when the bytes are not a readable zip archive (damaged, or
// encrypted entries are met only when read).
class ZipArchive
{
  public:
    // Entries larger than this (after inflating) are refused as damaged: a workbook's parts are
    // far smaller, and a crafted package must not exhaust the memory.
    static constexpr size_t MaxEntryBytes = 256u * 1024u * 1024u;

    explicit ZipArchive(std::string bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Contains(std::string_view name) const;
    // The entry's inflated bytes. Throws WorkbookError when it is missing (unless optional, then
    // the result is empty), encrypted, damaged or too large.
    std::string Read(std::string_view name, bool optional = false) const;

  private:
    std::string m_Bytes;
    ::zip* m_Zip = nullptr;
};

} // namespace barvell::exchange
