#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "captions/caption_refresh.h"
#include "captions/caption_table.h"

namespace barvell::captions {

// The caption file read at start-up and written by Set As Default and the language choice.
inline constexpr std::string_view DefaultCaptionFileName = "default.cap";

// What the editor's Load and Save file dialogs show. The filter is one entry: its description is
// the dialog's caption text directly followed by "(*.cap)" ("open a file(*.cap)" by default), its
// pattern "*.cap". Save starts with an empty file name.
struct CaptionFileDialog
{
    std::string title;
    std::string filterDescription;
    std::string filterPattern;
    std::string defaultExtension; // "Cap" for Load, "cap" for Save
};
CaptionFileDialog LoadCaptionDialog(const CaptionTable& table); // from "MSG_OPEN_FILE_TITLE"
CaptionFileDialog SaveCaptionDialog(const CaptionTable& table); // from "MSG_SAVE_AS_FILE_TITLE"

// Overlays the table with a caption file: csFile2Cap for every list item, first to last. Entries
// the file does not name keep their present text; a key with an empty value blanks its text.
// A missing or unreadable file (or a folder) reads as empty and changes nothing.
void LoadCaptionFile(CaptionTable& table, const std::filesystem::path& m_filename);

// LoadCaptionFile followed by RefreshCaption: what start-up ("default.cap" of the start folder)
// and the editor's Load run. measureText is the unit-of-measure text of the settings.
CaptionRefresh ReadCaptionFile(CaptionTable& table, const std::filesystem::path& m_filename,
                               std::string_view measureText);

// Writes every entry into file (csCap2File for every list item, first to last). A new file has
// the keys of each section in list order; an existing file keeps its other lines and keys, has
// the values of present keys replaced and the others added. Returns "" on success, otherwise
// "Unable to write to <file>", and the file on disk is then as it was. The table never changes.
[[nodiscard]] std::string SaveCaptionFile(const CaptionTable& table, const std::filesystem::path& file);

// Set As Default: SaveCaptionFile into "default.cap" of startFolder.
[[nodiscard]] std::string SetAsDefaultCaption(const CaptionTable& table,
                                              const std::filesystem::path& startFolder);

} // namespace barvell::captions
