#pragma once

#include "temp_folder.h"

namespace barvell::data::testing {

using barvell::testing::ReadBytes;
using barvell::testing::TempFolder;
using barvell::testing::WriteBytes;

} // namespace barvell::data::testing
