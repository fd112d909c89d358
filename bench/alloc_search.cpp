// The command line's search with one heap allocation per record and a growing vector of
// pointers: the baseline that store_bench runs end to end beside brimlo-search. It takes the
// sizes form of brimlo-search's command line and prints what --count prints.
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "alloc_sink.h"
#include "cli/options.h"
#include "search/enumerator.h"
#include "search/item_table.h"
#include "search/search_start.h"

int main(int argc, char** argv)
{
    CliOptions opt;
    std::string strError;
    if (!ParseOptions(argc, argv, opt, strError) || opt.arrSectors.empty()) {
        std::fprintf(stderr, "alloc_search: %s\n", strError.c_str());
        return 2;
    }
    std::vector<DataRecord> rows(opt.arrSectors.size());
    std::uint64_t liTotal = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].dwSector = opt.arrSectors[i];
        rows[i].nImage = static_cast<int>(i);
        liTotal += opt.arrSectors[i];
    }
    if (CheckSearchStart(static_cast<int>(rows.size()), opt.dwTarget, liTotal) != StartCheck::kOk)
        return 2;
    g_dwTarget = opt.dwTarget;
    static ItemTable table;
    const BuildResult build = table.BuildItemTable(rows, {}, false, g_dwTarget);
    if (build.eStatus != BuildStatus::kOk)
        return 2;
    g_nLimit = static_cast<int>(opt.nLimit);
    AllocSink sink;
    std::thread worker([&] { Enumerator<AllocSink>(sink).Run(build.nForced); });
    worker.join();
    std::printf("%zu\n", sink.arr.size());
    return 0;
}
