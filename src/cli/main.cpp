// brimlo-search: the search engine from the command line, for scripts, benchmarks and checks.
// It runs the same start checks, item table, worker and store as the window.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/arg_rows.h"
#include "cli/cli_language.h"
#include "cli/exit_status.h"
#include "cli/help_text.h"
#include "cli/image_command.h"
#include "cli/name_escape.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/plan_command.h"
#include "data/image_charge.h"
#include "data/path_image.h"
#include "image/image_writer.h"
#include "search/best_fill.h"
#include "search/count_all.h"
#include "search/item_table.h"
#include "search/search_globals.h"
#include "search/search_start.h"
#include "search/search_worker.h"

namespace {

// Added to every printed total: the image's fixed part under --filesystem, else 0.
std::uint64_t g_liFixedPart = 0;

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
        Output(m_buf, m_nUsed);
        m_nUsed = 0;
    }

private:
    // Makes room for n bytes, flushing when they would not fit. A flush frees 65536 bytes at most,
    // so n must not be larger.
    void Reserve(int n)
    {
        if (m_nUsed + static_cast<std::size_t>(n) > sizeof(m_buf))
            Flush();
    }
    char m_buf[1 << 16];
    std::size_t m_nUsed = 0;
};

// "total<TAB>count<TAB>items": the 1-based numbers of the items at the positions.
void PrintCombination(LineWriter& out, const ItemTable& table, const ArgRows& rows,
                      unsigned long long liTotal, const std::uint8_t* pbyPos, int nCount)
{
    // An empty combination prints 0, not the fixed part alone.
    out.Number(nCount > 0 ? liTotal + g_liFixedPart : 0);
    out.Char('\t');
    out.Number(static_cast<unsigned long long>(nCount));
    out.Char('\t');
    for (int j = 0; j < nCount; ++j) {
        if (j > 0)
            out.Char(',');
        // Two steps lead from a position to the printed number: the table gives the row, and the
        // row gives its argument, so arguments left out still count.
        out.Number(static_cast<unsigned long long>(rows.NumberOfRow(table.RowOf(pbyPos[j]))));
    }
    out.Char('\n');
}

void PrintResults(const ItemTable& table, const ArgRows& rows, int nFound)
{
    LineWriter out;
    for (int k = 0; k < nFound; ++k) {
        const ResultRecord* pRec = g_arrResults.At(static_cast<std::size_t>(k));
        out.Number(static_cast<unsigned long long>(pRec->nIndex));
        out.Char('\t');
        PrintCombination(out, table, rows, pRec->dwTotal, pRec->byItem(), pRec->nCount);
    }
}

std::vector<std::uint32_t> SizeTable()
{
    // Element 0 holds the number of sizes that follow it: {3, 50, 40, 10} gives {50, 40, 10}. The
    // callers run after BuildItemTable.
    return std::vector<std::uint32_t>(g_dwSize + 1, g_dwSize + 1 + g_dwSize[0]);
}

int PrintBestFill(const ItemTable& table, const ArgRows& rows, int nForced)
{
    const BestFillResult best = FindBestFill(SizeTable(), nForced, g_dwTarget);
    if (best.arrPos.empty()) {
        std::fprintf(stderr, "brimlo-search: --best: no combination fits the target\n");
        return kExitNothingFits;
    }
    std::vector<std::uint8_t> arrPos(best.arrPos.begin(), best.arrPos.end());
    {
        LineWriter out;
        PrintCombination(out, table, rows, best.liTotal, arrPos.data(),
                         static_cast<int>(arrPos.size()));
    }
    Output(best.bExact ? "exact\n" : "best found, not proven\n");
    return kExitOk;
}

int PrintCountAll(int nForced)
{
    const CountAllResult count = CountAllCombinations(SizeTable(), nForced, g_dwTarget);
    if (!count.bCounted)
        return Refuse("--count-all: cannot count: the target is above 16777216 sectors, or memory "
                      "ran out");
    Output(count.count.ToDecimal() + "\n");
    return kExitOk;
}

// Writes the image of the items at the positions and prints its size in sectors.
int WriteImage(const CliOptions& opt, const ItemTable& table, const std::vector<int>& arrPos)
{
    std::vector<ImageItem> arrItems;
    for (int nPos : arrPos) {
        const DataRecord& rec = *table.m_pOrder[nPos];
        arrItems.push_back(ImageItem{ImageNameOfPath(rec.strPath), rec.strPath});
    }
    if (arrItems.empty())
        return Refuse("--image: no combination to write");
    return WriteImageOf(opt.strImage, arrItems, opt.dwTarget);
}

// The combination --image writes: the result of index --index, or the best fill. (A disc of the
// plan, --plan --disc K, is a third source of positions and joins here.)
int WriteChosenImage(const CliOptions& opt, const ItemTable& table, int nForced)
{
    // A negative nIndex means that --index was not given, since 0 is a valid index. This branch
    // needs no search results; the other one needs the finished search.
    if (opt.nIndex < 0) {
        const BestFillResult best = FindBestFill(SizeTable(), nForced, g_dwTarget);
        return WriteImage(opt, table, best.arrPos);
    }
    const int nFound = g_nFound.load(std::memory_order_acquire);
    // With 10 results, indexes 0 to 9 pass and 10 is refused, before At is asked for a record that
    // does not exist.
    if (opt.nIndex >= nFound)
        return Refuse("--index: no result of this search has index " + std::to_string(opt.nIndex));
    const ResultRecord* pRec = g_arrResults.At(static_cast<std::size_t>(opt.nIndex));
    return WriteImage(opt, table, std::vector<int>(pRec->byItem(), pRec->byItem() + pRec->nCount));
}

// The measured rows: name, sectors and path, the name and the path escaped.
void PrintRows(const std::vector<DataRecord>& rows)
{
    std::string strLine;
    for (const DataRecord& rec : rows) {
        strLine.clear();
        AppendEscapedName(strLine, rec.strName);
        strLine += '\t' + std::to_string(rec.dwSector) + '\t';
        AppendEscapedName(strLine, rec.strPath);
        strLine += '\n';
        Output(strLine);
    }
}

int Run(int argc, char** argv)
{
    CliOptions opt;
    std::string strError;
    if (!ParseOptions(argc, argv, opt, strError)) {
        std::fprintf(stderr,
                     "brimlo-search: %s\nTry 'brimlo-search --help' for more information.\n",
                     strError.c_str());
        return kExitRefused;
    }
    if (opt.bHelp) {
        Output(HelpText());
        return kExitOk;
    }
    if (opt.bVersion) {
        OutputF("brimlo-search %s\n", BRIMLO_VERSION);
        return kExitOk;
    }

    ArgRows made;
    if (!MakeArgRows(opt, &made)) {
        std::fprintf(stderr, "brimlo-search: interrupted\n");
        return kExitInterrupted;
    }
    const std::vector<DataRecord>& rows = made.arrRows;
    if (opt.bList) {
        PrintRows(rows);
        return kExitOk;
    }
    std::uint64_t liTotal = 0;
    for (const DataRecord& rec : rows)
        liTotal += rec.dwSector;
    const ForcedRows forced = ForcedRowsOf(opt, made);
    if (forced.nMissing != 0)
        return Refuse("--force: path " + std::to_string(forced.nMissing) +
                      " is empty or cannot be measured");
    // Under --filesystem the items' charges fill what the image's fixed part leaves of the target.
    CliOptions optSearch = opt;
    if (opt.bFilesystem) {
        optSearch.dwTarget = ImageSearchTarget(opt.dwTarget);
        g_liFixedPart = kImageFixedSectors;
    }
    if (opt.bPlan)
        return RunPlan(optSearch, made, forced.arrRows);
    // Data that fits whole, a single file too, is the set --image writes: the search would refuse
    // it.
    if (!opt.strImage.empty() && opt.nIndex <= 0 && !rows.empty() && optSearch.dwTarget > 0 &&
        liTotal <= optSearch.dwTarget) {
        std::vector<ImageItem> arrItems;
        for (const DataRecord& rec : rows)
            arrItems.push_back(ImageItem{ImageNameOfPath(rec.strPath), rec.strPath});
        return WriteImageOf(opt.strImage, arrItems, opt.dwTarget);
    }
    switch (CheckSearchStart(static_cast<int>(rows.size()), optSearch.dwTarget, liTotal)) {
    case StartCheck::kOk:
        break;
    case StartCheck::kNoRows:
        return Refuse("no data rows");
    case StartCheck::kTooManyRows:
        return Refuse(CliText(kTextTooManyRows));
    case StartCheck::kNoTarget:
        return Refuse(opt.bFilesystem ? "--target: not above the image's fixed part (181 sectors)"
                                      : "--target: 0 is no target");
    case StartCheck::kDataBelowTarget:
        return Refuse(CliText(kTextDataBelowTarget));
    }

    g_dwTarget = optSearch.dwTarget;
    static ItemTable table;
    const BuildResult build =
        table.BuildItemTable(rows, forced.arrRows, !forced.arrRows.empty(), g_dwTarget);
    if (build.eStatus == BuildStatus::kForcedOverTarget)
        return Refuse(CliText(kTextForcedOverTarget));
    if (build.eStatus != BuildStatus::kOk)
        return Refuse("no item left");
    if (!opt.strImage.empty() && opt.nIndex < 0)
        return WriteChosenImage(opt, table, build.nForced);
    if (opt.bBest)
        return PrintBestFill(table, made, build.nForced);
    if (opt.bCountAll)
        return PrintCountAll(build.nForced);
    g_nLimit = static_cast<int>(opt.nLimit);
    g_nFound.store(0, std::memory_order_relaxed);
    g_bAbort.store(0, std::memory_order_relaxed);
    // The results are printed from the store itself: nothing else is kept per result.
    PrepareStoreForSearch(0);

    // A worker that cannot be had for want of memory is a search that ran out before its first
    // result.
    SearchWorker worker;
    bool bNoMemory = false;
    if (!worker.Start(build.nForced, nullptr, &bNoMemory)) {
        if (!bNoMemory)
            return Refuse("the search thread could not be started");
    }
    while (!worker.WaitForEnd(1000)) {
    }
    worker.Release();

    if (!opt.strImage.empty())
        return WriteChosenImage(opt, table, build.nForced);
    const int nFound = g_nFound.load(std::memory_order_acquire);
    if (opt.bCount)
        OutputF("%d\n", nFound);
    else
        PrintResults(table, made, nFound);
    if (g_arrResults.OutOfMemory() || bNoMemory) {
        std::fprintf(stderr, "%s\n", CliText(kTextOutOfMemory));
        return kExitOutOfMemory;
    }
    return kExitOk;
}

}  // namespace

// Output that could not be written is lost: whatever else happened, that is a failure.
int main(int argc, char** argv)
{
    const int nStatus = Run(argc, argv);
    const int nErrno = FinishOutput();
    if (nErrno == 0)
        return nStatus;
    return Refuse(std::string("standard output: ") + std::strerror(nErrno));
}
