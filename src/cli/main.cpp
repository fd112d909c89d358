// brimlo-search: the search engine from the command line, for scripts, benchmarks and checks.
// It runs the same start checks, item table, worker and store as the window.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/options.h"
#include "cli/plan_command.h"
#include "data/path_name.h"
#include "data/path_units.h"
#include "search/best_fill.h"
#include "search/count_all.h"
#include "search/item_table.h"
#include "search/search_globals.h"
#include "search/search_start.h"
#include "search/search_worker.h"

namespace {

// Buffered writer of result lines: millions of them must not cost a system call each.
class LineWriter {
public:
    ~LineWriter() { Flush(); }
    void Number(unsigned long long n)
    {
        char sz[24];
        int k = 0;
        do {
            sz[k++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
        Reserve(k);
        while (k > 0)
            m_buf[m_nUsed++] = sz[--k];
    }
    void Char(char c)
    {
        Reserve(1);
        m_buf[m_nUsed++] = c;
    }
    void Flush()
    {
        std::fwrite(m_buf, 1, m_nUsed, stdout);
        m_nUsed = 0;
    }

private:
    void Reserve(int n)
    {
        if (m_nUsed + static_cast<std::size_t>(n) > sizeof(m_buf))
            Flush();
    }
    char m_buf[1 << 16];
    std::size_t m_nUsed = 0;
};

// "total<TAB>count<TAB>rows": the rows (1-based, in the data list) of the items at the positions.
void PrintCombination(LineWriter& out, const ItemTable& table, unsigned long long liTotal,
                      const std::uint8_t* pbyPos, int nCount)
{
    out.Number(liTotal);
    out.Char('\t');
    out.Number(static_cast<unsigned long long>(nCount));
    out.Char('\t');
    for (int j = 0; j < nCount; ++j) {
        if (j > 0)
            out.Char(',');
        out.Number(static_cast<unsigned long long>(table.RowOf(pbyPos[j]) + 1));
    }
    out.Char('\n');
}

void PrintResults(const ItemTable& table, int nFound)
{
    LineWriter out;
    for (int k = 0; k < nFound; ++k) {
        const ResultRecord* pRec = g_arrResults.At(static_cast<std::size_t>(k));
        out.Number(static_cast<unsigned long long>(pRec->nIndex));
        out.Char('\t');
        PrintCombination(out, table, pRec->dwTotal, pRec->byItem(), pRec->nCount);
    }
}

std::vector<std::uint32_t> SizeTable()
{
    return std::vector<std::uint32_t>(g_dwSize + 1, g_dwSize + 1 + g_dwSize[0]);
}

int PrintBestFill(const ItemTable& table, int nForced)
{
    const BestFillResult best = FindBestFill(SizeTable(), nForced, g_dwTarget);
    std::vector<std::uint8_t> arrPos(best.arrPos.begin(), best.arrPos.end());
    {
        LineWriter out;
        PrintCombination(out, table, best.liTotal, arrPos.data(), static_cast<int>(arrPos.size()));
    }
    std::printf("%s\n", best.bExact ? "exact" : "best found, not proven");
    return kExitOk;
}

int PrintCountAll(int nForced)
{
    const CountAllResult count = CountAllCombinations(SizeTable(), nForced, g_dwTarget);
    if (!count.bCounted)
        return Refuse("--count-all: cannot count: the target is above 16777216 sectors, or memory "
                      "ran out");
    std::printf("%s\n", count.count.ToDecimal().c_str());
    return kExitOk;
}

// The rows of the data list, from sizes or from paths measured as the window measures drops: a
// path that cannot be measured is reported and left out, one of size 0 is left out silently.
std::vector<DataRecord> MakeRows(const CliOptions& opt)
{
    std::vector<DataRecord> rows;
    for (std::uint32_t dwSector : opt.arrSectors) {
        DataRecord rec;
        rec.dwSector = dwSector;
        rows.push_back(rec);
    }
    for (const std::string& strPath : opt.arrPaths) {
        const std::uint32_t dwSector = GetPathUnits(strPath, 11);
        if (dwSector == kUnitsFailed) {
            std::fprintf(stderr, "%s: %s\n", strPath.c_str(), kTextRegisterFailed);
            continue;
        }
        if (dwSector == 0)
            continue;
        DataRecord rec;
        rec.dwSector = dwSector;
        rec.strName = DataNameOfPath(strPath);
        rec.strPath = strPath;
        rows.push_back(rec);
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].nImage = static_cast<int>(i);
    return rows;
}

}  // namespace

int main(int argc, char** argv)
{
    CliOptions opt;
    std::string strError;
    if (!ParseOptions(argc, argv, opt, strError)) {
        std::fprintf(stderr, "brimlo-search: %s\nTry 'brimlo-search --help' for more information.\n",
                     strError.c_str());
        return kExitRefused;
    }
    if (opt.bHelp) {
        std::fputs(HelpText().c_str(), stdout);
        return kExitOk;
    }
    if (opt.bVersion) {
        std::printf("brimlo-search %s\n", BRIMLO_VERSION);
        return kExitOk;
    }

    const std::vector<DataRecord> rows = MakeRows(opt);
    if (opt.bList) {
        for (const DataRecord& rec : rows)
            std::printf("%s\t%u\t%s\n", rec.strName.c_str(), rec.dwSector, rec.strPath.c_str());
        return kExitOk;
    }
    std::uint64_t liTotal = 0;
    for (const DataRecord& rec : rows)
        liTotal += rec.dwSector;
    for (int nRow : opt.arrForce)
        if (nRow >= static_cast<int>(rows.size()))
            return Refuse("--force: no such row: " + std::to_string(nRow + 1) + " (" +
                          std::to_string(rows.size()) + " rows measured)");
    if (opt.bPlan)
        return RunPlan(opt, rows);
    switch (CheckSearchStart(static_cast<int>(rows.size()), opt.dwTarget, liTotal)) {
    case StartCheck::kOk:
        break;
    case StartCheck::kNoRows:
        return Refuse("no data rows");
    case StartCheck::kTooManyRows:
        return Refuse(kTextTooManyRows);
    case StartCheck::kNoTarget:
        return Refuse("--target: 0 is no target");
    case StartCheck::kDataBelowTarget:
        return Refuse(kTextDataBelowTarget);
    }

    g_dwTarget = opt.dwTarget;
    static ItemTable table;
    const BuildResult build = table.BuildItemTable(rows, opt.arrForce, !opt.arrForce.empty(), g_dwTarget);
    if (build.eStatus == BuildStatus::kForcedOverTarget)
        return Refuse(kTextForcedOverTarget);
    if (build.eStatus != BuildStatus::kOk)
        return Refuse("no item left");
    if (opt.bBest)
        return PrintBestFill(table, build.nForced);
    if (opt.bCountAll)
        return PrintCountAll(build.nForced);
    if (opt.nLimit < 1)
        return Refuse("--limit: below 1: " + std::to_string(opt.nLimit));
    g_nLimit = static_cast<int>(opt.nLimit);
    g_nFound.store(0, std::memory_order_relaxed);
    g_bAbort.store(0, std::memory_order_relaxed);
    // The results are printed from the store itself: nothing else is kept per result.
    PrepareStoreForSearch(0);
    g_arrResults.BeginSearch();  // blocks are made ready while the worker starts

    SearchWorker worker;
    if (!worker.Start(build.nForced, nullptr))
        return Refuse("the search thread could not be started");
    while (!worker.WaitForEnd(1000)) {
    }
    worker.Release();

    const int nFound = g_nFound.load(std::memory_order_acquire);
    if (opt.bCount)
        std::printf("%d\n", nFound);
    else
        PrintResults(table, nFound);
    std::fflush(stdout);
    if (g_arrResults.OutOfMemory()) {
        std::fprintf(stderr, "%s\n", kTextOutOfMemory);
        return kExitOutOfMemory;
    }
    return kExitOk;
}
