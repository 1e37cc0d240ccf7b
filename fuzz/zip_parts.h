#pragma once

// Helpers of the workbook fuzz targets: the fuzzer mutates the XML of the package parts, which
// are then put into a real zip package, so that the code interpreting libzip's and pugixml's
// output is what gets explored (mutating compressed bytes directly only meets checksum errors).

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <zip.h>

namespace barvell::fuzzing {

// Splits the input at lines "=====" into parts: part i gets names[i]; parts beyond the names are
// dropped, missing ones are left out of the package.
inline std::vector<std::pair<std::string, std::string>> SplitParts(std::string_view input,
                                                                   const std::vector<std::string>& names)
{
    std::vector<std::pair<std::string, std::string>> parts;
    constexpr std::string_view separator = "\n=====\n";
    size_t start = 0;
    for (const auto& name : names) {
        if (start > input.size())
            break;
        size_t end = input.find(separator, start);
        if (end == std::string_view::npos)
            end = input.size();
        parts.emplace_back(name, std::string(input.substr(start, end - start)));
        start = end + separator.size();
    }
    return parts;
}

// A zip package (stored, no compression) holding the parts; empty when libzip refuses.
inline std::string BuildZip(const std::vector<std::pair<std::string, std::string>>& parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer)
        return {};
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer);
        return {};
    }
    zip_source_keep(buffer);
    for (const auto& [name, content] : parts) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (!source)
            continue;
        const zip_int64_t index =
            zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            continue;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    std::string bytes;
    if (zip_close(archive) != 0) {
        zip_discard(archive);
    } else if (zip_source_open(buffer) == 0) {
        char chunk[65536];
        zip_int64_t n;
        while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
            bytes.append(chunk, static_cast<size_t>(n));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

} // namespace barvell::fuzzing
