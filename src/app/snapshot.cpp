/*
 * Writes the stock and piece tables, type list and options to dump files in the start folder,
 * returning the first error met or empty.
 */
#include "app/snapshot.h"

#include "data/list_files.h"
#include "data/option_file.h"
#include "data/type_list.h"

namespace barvell::app {

std::string DumpErrorForCutomer(const Workspace& ws)
{
    std::string first;
    // Only the first non-empty error is kept; every write is still attempted.
    auto keep = [&first](std::string error) {
        if (first.empty())
            first = std::move(error);
    };
    keep(data::SaveSheetsFile(ws.Tables.Stocks().Grid, ws.StartFile("dump.sht"), ws.Tables.BestDimension));
    keep(data::SavePartsFile(ws.Tables.Pieces().Grid, ws.StartFile("dump.prt")));
    keep(data::WriteTypeListFile(ws.StartFile("dump.typ"), ws.Settings.TypeNames,
                                 ws.Settings.CheckedTypeNames));
    // Copied so ws.Settings stays unchanged.
    data::OptionSettings options = ws.Settings.Options;
    ws.TablesToOptions(options);
    keep(data::WriteOptionFile(data::OptionFilePath(ws.StartFolder, "dump"), options));
    return first;
}

} // namespace barvell::app
