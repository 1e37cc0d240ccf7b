/*
 * Opens a zip package held in memory and hands out the inflated bytes of its entries by exact
 * name, turning each libzip failure into a WorkbookError with a readable reason. The constructor
 * wraps m_Bytes in a libzip source without copying it, so the string must live as long as the
 * archive handle that the destructor discards. Read refuses encrypted entries and caps an entry's
 * size before returning its content.
 */
#include "exchange/zip_archive.h"

#include <zip.h>

#include "exchange/workbook.h"

namespace barvell::exchange {

namespace {

std::string ZipErrorText(zip_error_t* error)
{
    const char* text = zip_error_strerror(error);
    return text ? text : "unknown error";
}

} // namespace

ZipArchive::ZipArchive(std::string bytes) : m_Bytes(std::move(bytes))
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 argument tells libzip not to free the buffer, because m_Bytes owns it.
    zip_source_t* source = zip_source_buffer_create(m_Bytes.data(), m_Bytes.size(), 0, &error);
    if (!source) {
        std::string reason = ZipErrorText(&error);
        zip_error_fini(&error);
        throw WorkbookError("damaged workbook: " + reason);
    }
    m_Zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!m_Zip) {
        // The failed open did not take the source, so it is freed here before throwing.
        zip_source_free(source);
        std::string reason = ZipErrorText(&error);
        zip_error_fini(&error);
        throw WorkbookError("the file is not a workbook or is damaged (" + reason + ")");
    }
    zip_error_fini(&error);
}

ZipArchive::~ZipArchive()
{
    if (m_Zip)
        zip_discard(m_Zip);
}

bool ZipArchive::Contains(std::string_view name) const
{
    return zip_name_locate(m_Zip, std::string(name).c_str(), 0) >= 0;
}

std::string ZipArchive::Read(std::string_view name, bool optional) const
{
    const std::string entry(name);
    const zip_int64_t index = zip_name_locate(m_Zip, entry.c_str(), 0);
    if (index < 0) {
        if (optional)
            return {};
        throw WorkbookError("damaged workbook: the part " + entry + " is missing");
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    // An entry whose stat reports any encryption method is refused before it is opened.
    if (zip_stat_index(m_Zip, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        throw WorkbookError("the workbook is encrypted");
    zip_file_t* file = zip_fopen_index(m_Zip, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        throw WorkbookError("damaged workbook: the part " + entry + " cannot be opened (" +
                            ZipErrorText(zip_get_error(m_Zip)) + ")");
    std::string content;
    // The declared size is used only to reserve memory; the loop below counts the bytes actually
    // inflated against MaxEntryBytes.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size <= MaxEntryBytes)
        content.reserve(static_cast<size_t>(stat.size));
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            std::string reason = ZipErrorText(zip_file_get_error(file));
            zip_fclose(file);
            throw WorkbookError("damaged workbook: the part " + entry + " cannot be read (" + reason + ")");
        }
        if (n == 0)
            break;
        // The size is checked before appending, so content never grows past MaxEntryBytes; both
        // throws inside the loop close the file first.
        if (content.size() + static_cast<size_t>(n) > MaxEntryBytes) {
            zip_fclose(file);
            throw WorkbookError("damaged workbook: the part " + entry + " is too large");
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    zip_fclose(file);
    return content;
}

} // namespace barvell::exchange
