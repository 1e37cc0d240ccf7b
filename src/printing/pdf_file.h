#pragma once

#include "printing/drawing.h"
#include "printing/label_sheet.h"

#include <QPageSize>

#include <filesystem>
#include <functional>
#include <string>

namespace barvell::printing {

// Letter where the locale measures in US units, A4 elsewhere.
QPageSize::PageSizeId LocalePageSize();

// The paper of a PDF file: its size, resolution, margins and title. A value given to each write.
struct PdfSetup
{
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    int dpi = 600;
    double marginMm = 12.0;
    std::string title;
};

// Writes the pages that `layout` draws for the printable area of the paper as a PDF file, in full
// or not at all: a failed write leaves an existing file as it was. Returns "" or "Unable to write
// to <file>". Fonts need a QGuiApplication, which the caller makes (the program's main makes one
// on the offscreen platform for a run without a window); without one nothing is written and the
// message says so.
std::string WritePdf(const std::filesystem::path& file, const PdfSetup& setup,
                     const std::function<Drawing(const PrintablePage& page)>& layout);

} // namespace barvell::printing
