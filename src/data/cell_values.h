#pragma once

#include "data/number_text.h"

#include <cstdint>
#include <string>

namespace barvell::data {

// How every cell and settings text becomes a number: the tables, the list files, the option file,
// the job's checks and the window's checks read through here, and the engine gets numbers. Each
// Read* function throws ConvertError (whose what() is the text shown in brackets) for a text it
// cannot read; ReadCell gives the same as a value or an error.

// The mixed-fraction reader: "12 3/8" gives "12.375", "3/4" gives "0.75"; a text without blank
// and "/" is returned trimmed but otherwise unchanged; a blank without "/" (or a "/" before the
// first blank) gives ""; a part that is not an integer or a zero denominator gives
// "[" + the error's text + "]"; a sign on the numerator after a whole number or on the denominator
// ("1 -1/2", "1 1/-2") gives "['<text>' is not a valid fraction]". Never throws.
std::string MixedFractionText(const std::string& text);

// Whole numbers (Qty, MaxQty, Priority): plain integer conversion of the text without the blanks
// at its ends, as lengths are read; a blank inside is an error ("''<text>'' is not a valid integer
// value").
int32_t ReadWholeNumber(const std::string& text);

// Decimal numbers (Cost): ExtStrToInt of the shared formatter (empty counts as 0; value x 1000).
int32_t ReadDecimal(const std::string& text);

// Length texts (Length; Qty in best-dimension mode): the mixed-fraction reader, then ExtStrToInt;
// a number beyond the scaled 32-bit range throws "'<text>' is too large".
int32_t ReadLength(const std::string& text);

// Settings lengths (blade width, edge trims, minimum offcut length, width and size): the length
// reader for a text that must read whole. Empty counts as 0 and fractions read as in the tables
// ("1 1/2" is 1.5), but a blank without "/" ("2 5") is refused instead of reading as 0, and a
// number beyond the scaled 32-bit range throws "'<text>' is too large".
int32_t ReadSettingLength(const std::string& text);

// The kinds of number a cell or settings box holds.
enum class CellKind {
    Length,        // ReadLength
    WholeNumber,   // ReadWholeNumber
    Decimal,       // ReadDecimal
    SettingLength, // ReadSettingLength
};

// A number read from a text, or why it could not be read (ConvertError's text).
struct CellNumber
{
    int32_t value = 0;
    std::string error;
    bool Ok() const { return error.empty(); }
};

// Reads a text of the given kind without throwing.
CellNumber ReadCell(CellKind kind, const std::string& text);

// A real in general format with at most 15 significant digits, no trailing zeros and the
// locale's decimal separator (12.375, 0.333333333333333, 1E15).
std::string FloatToStr(double value);

} // namespace barvell::data
