#pragma once

#include <string>
#include <string_view>

namespace barvell::data {

// Where the data library takes its user-visible texts from: the caption table implements it.
// Text(key) returns the current text of the caption entry named by key (for example
// "MSG_STOCK_LENGTH_FORMAT_INVALID"); an unknown key gives an empty text.
class TextSource
{
  public:
    virtual ~TextSource() = default;
    virtual std::string Text(std::string_view key) const = 0;
};

} // namespace barvell::data
