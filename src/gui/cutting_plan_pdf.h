#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "app/workspace.h"
#endif

#include <QPageSize>

#include <filesystem>
#include <string>

namespace barvell::gui {

// Letter where the locale measures in US units, A4 elsewhere.
QPageSize::PageSizeId LocalePageSize();

// Writes the cutting plan of the workspace's last result to file as a PDF (the page size of the
// locale, 600 dots per inch, the printer font for the text). The file is written in full or not
// at all: a failed write leaves an existing file as it was. Returns "" or "Unable to write to
// <file>". Needs a QGuiApplication; WriteCuttingPlanFile makes one when none exists.
std::string WriteCuttingPlanPdf(const app::Workspace& ws, const std::filesystem::path& file);

// The same for a program that may run without any Qt application (the unattended run): creates
// a QGuiApplication first when there is none, on the offscreen platform when no display exists.
// Installed as app::CuttingPlanWriter by main.
std::string WriteCuttingPlanFile(const app::Workspace& ws, const std::filesystem::path& file);

} // namespace barvell::gui
