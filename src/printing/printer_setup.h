#pragma once

#include <optional>
#include <string>

namespace barvell::printing {

// A paper: its name where it is a standard size ("A4", "Letter"; empty for a size of its own) and
// its portrait width and height in millimetres.
struct PaperSize
{
    std::string name;
    double widthMm = 0;
    double heightMm = 0;

    bool operator==(const PaperSize&) const = default;
};

// Page margins in millimetres.
struct PageMargins
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool operator==(const PageMargins&) const = default;
};

enum class DuplexMode {
    Off,
    Auto,
    LongSide,
    ShortSide,
};

// The printer settings the program keeps between prints while it runs: what the print setup
// confirmed last (printer or PDF file, paper, orientation, margins, copies and the like) and the
// file a print into a PDF file wrote last. Each print makes its own printer from this value and may
// vary that printer for itself (a label scheme's orientation) without changing the value. A choice
// left unset is the printer's own default. The value is not saved: the next run starts anew.
struct PrinterSetup
{
    // Print into a PDF file rather than on a printer; where the system has no printer, every print
    // goes into a PDF file whatever this says.
    bool toFile = false;
    // The printer chosen; empty: the system's default printer.
    std::string printerName;
    // The PDF file of the next print into a file; empty: the print asks for one.
    std::string outputFile;
    std::optional<PaperSize> paper;
    bool portrait = true;
    std::optional<PageMargins> margins;
    std::optional<int> copies;
    std::optional<bool> collateCopies;
    std::optional<bool> lastPageFirst;
    std::optional<bool> grayscale;
    std::optional<DuplexMode> duplex;

    bool operator==(const PrinterSetup&) const = default;
};

} // namespace barvell::printing
