#include "app/workspace.h"

namespace barvell::app {

void SettingsState::Reset(const std::filesystem::path& startFolder)
{
    *this = SettingsState{};
    Options = data::DefaultOptionSettings(startFolder.string());
    Refreshed = captions::RefreshCaption(Captions, Options.Measure);
}

Workspace::Workspace(std::filesystem::path startFolder) : StartFolder(std::move(startFolder))
{
    Settings.Reset(StartFolder);
}

} // namespace barvell::app
