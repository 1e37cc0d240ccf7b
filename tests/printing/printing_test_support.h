#pragma once

#include "data/text_source.h"
#include "temp_folder.h"

#include <string>

namespace barvell::printing::testing {

// The one caption text the printing library asks for.
class FakeTexts : public data::TextSource
{
  public:
    std::string Text(std::string_view key) const override
    {
        return key == "MSG_INVALID_DATA" ? "invalid data" : "<" + std::string(key) + ">";
    }
};

using barvell::testing::TempFolder;

} // namespace barvell::printing::testing
