// Caption files: any content overlays the caption table, the refresh reads it, and the table can
// be written back and read again. (Exact round trips are not required: a profile value loses
// blanks at both ends and one pair of quotes when read, as caption files always have.)
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "captions/caption_refresh.h"
#include "captions/caption_table.h"
#include "data/profile_file.h"
#include "data/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace barvell;
    data::ProfileFile file;
    file.SetText(data::DecodeText(std::string_view(reinterpret_cast<const char*>(data), size)));
    captions::CaptionTable table;
    for (int i = 0; i < table.Count(); ++i)
        table.SetCaptionIndex(i, captions::CaptionSet::csFile2Cap, &file);
    captions::RefreshCaption(table, "mm");

    data::ProfileFile out;
    for (int i = 0; i < table.Count(); ++i)
        table.CapToFile(i, out);
    data::ProfileFile reread;
    reread.SetText(out.Text());
    captions::CaptionTable again;
    for (int i = 0; i < again.Count(); ++i)
        again.SetCaptionIndex(i, captions::CaptionSet::csFile2Cap, &reread);
    captions::RefreshCaption(again, "inch");
    // Every entry's text survives when it has nothing a profile value would lose.
    for (int i = 0; i < table.Count(); ++i) {
        data::ProfileFile one;
        table.CapToFile(i, one);
        captions::CaptionTable back;
        back.SetCaptionIndex(i, captions::CaptionSet::csFile2Cap, &one);
        data::ProfileFile check;
        back.CapToFile(i, check);
        if (check.Text() != one.Text() && one.Text().find_first_of("\"' \t") == std::string::npos)
            __builtin_trap();
    }
    return 0;
}
