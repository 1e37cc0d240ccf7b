#pragma once

#include "printing/drawing.h"
#include "printing/label_sheet.h"

#include <QLocale>
#include <QPageSize>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace barvell::printing {

// Letter where the locale measures in US units, A4 elsewhere.
QPageSize::PageSizeId LocalePageSize();

// A day in the short date format of locale (13.12.26 in Germany, 13/12/2026 in Britain,
// 12/13/26 in the United States, 13 Dec 2026 where no locale is chosen): the date on a page whose
// paper size LocalePageSize took from the same locale.
std::string ShortDate(std::time_t when, const QLocale& locale = QLocale::system());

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
