#pragma once

#include "app/workspace.h"

#include <string>

namespace barvell::app {

// Writes the input snapshot of a job into the start folder (DumpErrorForCutomer): the stocks
// table as "dump.sht" and the pieces table as "dump.prt" (list file formats; the file-name boxes
// do not change), the material type list as "dump.typ" and the settings as "dump.opt". Every file
// is written even when an earlier one fails; returns "" or the first failure's message
// ("Unable to write to <file>").
std::string DumpErrorForCutomer(const Workspace& ws);

} // namespace barvell::app
