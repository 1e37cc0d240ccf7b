/*
 * Reads package parts into pugixml documents and finds elements and attributes by their name
 * without its namespace prefix, so "x:row" and "row" are read the same. ParsePart must fill the
 * document before the lookups walk it. Child and Attribute return the first match in document
 * order, or an empty handle that tests false. PartFolder and ResolvePartTarget turn a relationship
 * target into a package entry name.
 */
#include "exchange/xml_parts.h"

#include <cstring>
#include <vector>

#include "exchange/workbook.h"

namespace barvell::exchange {

void ParsePart(pugi::xml_document& doc, const std::string& bytes, std::string_view partName)
{
    // parse_ws_pcdata_single keeps a text node made only of blanks when it is an element's sole
    // child, and encoding_auto detects the encoding from the bytes.
    const auto result = doc.load_buffer(
        bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
    if (!result)
        throw WorkbookError("damaged workbook: the part " + std::string(partName) + " is not readable XML (" +
                            result.description() + " at byte " + std::to_string(result.offset) + ")");
}

std::string_view LocalName(const char* name)
{
    std::string_view view(name);
    // The last colon splits off the prefix, so "x:row" gives "row"; a name without a colon is
    // returned whole.
    const size_t colon = view.rfind(':');
    return colon == std::string_view::npos ? view : view.substr(colon + 1);
}

bool IsNamed(const pugi::xml_node& node, std::string_view localName)
{
    return node.type() == pugi::node_element && LocalName(node.name()) == localName;
}

pugi::xml_node Child(const pugi::xml_node& node, std::string_view localName)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (IsNamed(child, localName))
            return child;
    return {};
}

pugi::xml_attribute Attribute(const pugi::xml_node& node, std::string_view localName)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (LocalName(a.name()) == localName)
            return a;
    return {};
}

pugi::xml_attribute PrefixedAttribute(const pugi::xml_node& node, std::string_view localName)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (std::strchr(a.name(), ':') && LocalName(a.name()) == localName)
            return a;
    return {};
}

std::string PartFolder(std::string_view partName)
{
    const size_t slash = partName.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(partName.substr(0, slash + 1));
}

std::string ResolvePartTarget(std::string_view folder, std::string_view target)
{
    std::string joined;
    if (!target.empty() && target.front() == '/')
        joined = std::string(target.substr(1));
    else
        joined = std::string(folder) + std::string(target);
    std::vector<std::string> parts;
    size_t start = 0;
    // Using <= runs the loop once past the last slash so the final piece is handled. Example:
    // folder "xl/" and target "../docProps/app.xml" give the pieces xl, .., docProps and app.xml;
    // the ".." drops xl, leaving "docProps/app.xml". A ".." with nothing before it is dropped.
    while (start <= joined.size()) {
        size_t slash = joined.find('/', start);
        if (slash == std::string::npos)
            slash = joined.size();
        const std::string piece = joined.substr(start, slash - start);
        if (piece == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        start = slash + 1;
    }
    std::string result;
    for (const auto& piece : parts) {
        if (!result.empty())
            result += '/';
        result += piece;
    }
    return result;
}

} // namespace barvell::exchange
