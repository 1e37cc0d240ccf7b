#include "app/workspace.h"

namespace barvell::app {

Workspace::Workspace(std::filesystem::path startFolder)
    : StartFolder(std::move(startFolder)), Options(data::DefaultOptionSettings(StartFolder.string()))
{
    Refreshed = captions::RefreshCaption(Captions, Options.Measure);
}

} // namespace barvell::app
