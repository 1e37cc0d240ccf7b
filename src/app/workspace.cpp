#include "app/workspace.h"

namespace barvell::app {

Workspace::Workspace(std::filesystem::path startFolder) : StartFolder(std::move(startFolder))
{
    Refreshed = captions::RefreshCaption(Captions, Job.MeasureText);
}

} // namespace barvell::app
