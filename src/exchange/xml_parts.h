#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace barvell::exchange {

// Helpers over pugixml for package parts whose element names may carry any namespace prefix
// ("x:row" and "row" are the same element): names are compared without their prefix.

// Parses a part; throws WorkbookError naming the part when it is not well-formed XML. Blank-only
// texts are kept (a cell holding " " must read as " ").
void ParsePart(pugi::xml_document& doc, const std::string& bytes, std::string_view partName);

std::string_view LocalName(const char* name);
bool IsNamed(const pugi::xml_node& node, std::string_view localName);
// The first child element with that local name (an empty node when there is none).
pugi::xml_node Child(const pugi::xml_node& node, std::string_view localName);
// The attribute with that local name (prefix ignored); an empty attribute when missing.
pugi::xml_attribute Attribute(const pugi::xml_node& node, std::string_view localName);
// The attribute with that local name carrying a prefix (e.g. "r:id", not "id").
pugi::xml_attribute PrefixedAttribute(const pugi::xml_node& node, std::string_view localName);

// The folder of a part name ("xl/workbook.xml" -> "xl/") and a relationship target resolved
// against it ("worksheets/sheet1.xml" -> "xl/worksheets/sheet1.xml"; "/xl/a.xml" -> "xl/a.xml";
// ".." steps removed).
std::string PartFolder(std::string_view partName);
std::string ResolvePartTarget(std::string_view folder, std::string_view target);

} // namespace barvell::exchange
