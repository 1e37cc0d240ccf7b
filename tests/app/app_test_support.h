#pragma once

#include "temp_folder.h"

#include <string>
#include <vector>

namespace barvell::app::testing {

using barvell::testing::TempFolder;

// Joins lines with CR LF after each (the report file's and the writers' line ends).
inline std::string CrLfText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace barvell::app::testing
