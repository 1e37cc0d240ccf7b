/*
 * Moves a CaptionTable's texts to and from caption files and builds the settings for the editor's
 * Load and Save dialogs. Loading walks every index with csFile2Cap against one ProfileFile opened
 * once. Saving writes each entry into one ProfileFile in memory and then saves it to disk in a
 * single SaveAs call.
 */
#include "captions/caption_file.h"

#include "data/profile_file.h"

namespace barvell::captions {

CaptionFileDialog LoadCaptionDialog(const CaptionTable& table)
{
    const std::string& text = table.Caption("MSG_OPEN_FILE_TITLE");
    // The default title "open a file" gives the filter description "open a file(*.cap)".
    return {text, text + "(*.cap)", "*.cap", "Cap"};
}

CaptionFileDialog SaveCaptionDialog(const CaptionTable& table)
{
    const std::string& text = table.Caption("MSG_SAVE_AS_FILE_TITLE");
    return {text, text + "(*.cap)", "*.cap", "cap"};
}

void LoadCaptionFile(CaptionTable& table, const std::filesystem::path& m_filename)
{
    data::ProfileFile file(m_filename);
    for (int i = 0; i < table.Count(); ++i) {
        // The loop covers every index, headings included. SetCaptionIndex skips the headings
        // itself.
        table.SetCaptionIndex(i, CaptionSet::csFile2Cap, &file);
    }
}

CaptionRefresh ReadCaptionFile(CaptionTable& table, const std::filesystem::path& m_filename,
                               std::string_view measureText)
{
    LoadCaptionFile(table, m_filename);
    return RefreshCaption(table, measureText);
}

std::string SaveCaptionFile(const CaptionTable& table, const std::filesystem::path& file)
{
    data::ProfileFile profile(file);
    for (int i = 0; i < table.Count(); ++i) {
        table.CapToFile(i, profile);
    }
    // The file is written only here, after every key has been set. The returned string is the only
    // report of success or failure.
    return profile.SaveAs(file);
}

std::string SetAsDefaultCaption(const CaptionTable& table, const std::filesystem::path& startFolder)
{
    return SaveCaptionFile(table, startFolder / DefaultCaptionFileName);
}

} // namespace barvell::captions
