/*
 * Turns the sizes or paths of the command line into data rows and keeps two tables that map
 * arguments to rows and back. MakeArgRows takes the --sectors sizes first, then measures each path
 * while its own SIGINT handler is in place; the handler and the measurement share g_progress.
 * ForcedRowsOf later uses the argument table to translate the --force numbers, so it needs the
 * rows of a finished MakeArgRows.
 */
#include "cli/arg_rows.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_language.h"
#include "cli/name_escape.h"
#include "data/image_charge.h"
#include "data/path_image.h"
#include "data/path_name.h"
#include "data/path_units.h"

namespace {

// Ctrl+C while the paths are measured stops the measurement; at any other time it ends the
// program as usual.
SizingProgress g_progress;

extern "C" void OnInterrupt(int)
{
    g_progress.bCancel.store(true, std::memory_order_relaxed);  // lock-free: safe in a handler
}

// An item without data fits every combination and changes none, so it is left out; one line
// says which, their names escaped so that the line stays one.
void ReportEmpty(const std::vector<std::string>& arrPaths)
{
    std::string strLine =
        "brimlo-search: left out, as they hold no data (empty files or folders): ";
    for (std::size_t i = 0; i < arrPaths.size(); ++i) {
        if (i > 0)
            strLine += ", ";
        AppendEscapedName(strLine, arrPaths[i]);
    }
    std::fprintf(stderr, "%s\n", strLine.c_str());
}

}  // namespace

bool MakeArgRows(const CliOptions& opt, ArgRows* pRows)
{
    // Expects the caller to have just pushed a -1 for the current argument, which it replaces with
    // the new row's index. If the second of three arguments is left out, arrRowOfArg ends as 0,
    // -1, 1 and arrArgOfRow as 0, 2.
    const auto add = [pRows](DataRecord rec) {
        pRows->arrRowOfArg.back() = static_cast<int>(pRows->arrRows.size());
        pRows->arrArgOfRow.push_back(static_cast<int>(pRows->arrRowOfArg.size()) - 1);
        pRows->arrRows.push_back(std::move(rec));
    };
    for (std::uint32_t dwSector : opt.arrSectors) {
        DataRecord rec;
        rec.dwSector = dwSector;
        pRows->arrRowOfArg.push_back(-1);
        add(std::move(rec));
    }
    struct sigaction interrupt {};
    struct sigaction previous {};
    interrupt.sa_handler = OnInterrupt;
    sigemptyset(&interrupt.sa_mask);
    // The former handling is kept in previous and put back after the loop, on the cancelled way
    // out as well.
    sigaction(SIGINT, &interrupt, &previous);
    std::vector<std::string> arrEmpty;
    for (const std::string& strArg : opt.arrPaths) {
        const std::string strPath = WithoutTrailingSeparators(strArg);  // as the window drops it
        SizingFailure failure;
        PathImageSize size;
        if (opt.bFilesystem)
            size = MeasurePathForImage(strPath, &g_progress, 0, &failure);
        else
            size.dwSector = GetPathUnits(strPath, 11, &g_progress, 0, &failure);
        // Tested before the result is used, because a cancelled measurement gives no usable size.
        // The interrupted argument gets no entry in arrRowOfArg.
        if (g_progress.bCancel.load(std::memory_order_relaxed))
            break;
        // Pushed before the checks below, so an argument that is skipped still keeps its place and
        // its number.
        pRows->arrRowOfArg.push_back(-1);
        if (size.dwSector == kUnitsFailed) {
            std::fprintf(stderr, "%s: %s (%s: %s)\n", EscapedName(strPath).c_str(),
                         CliText(kTextRegisterFailed), EscapedName(failure.strPath).c_str(),
                         SizingErrorText(failure).c_str());
            continue;
        }
        // Empty items are gathered and reported together after the loop, whereas failures are
        // printed as they occur.
        if (size.dwSector == 0) {
            arrEmpty.push_back(strPath);
            continue;
        }
        DataRecord rec;
        // Under --filesystem an item takes its charge in the image.
        rec.dwSector = opt.bFilesystem ? ImageSearchSize(size.dwImage, size.bFolder,
                                                         ImageSearchTarget(opt.dwTarget))
                                       : size.dwSector;
        rec.strName = DataNameOfPath(strPath);
        rec.strPath = strPath;
        add(std::move(rec));
    }
    sigaction(SIGINT, &previous, nullptr);
    if (!arrEmpty.empty())
        ReportEmpty(arrEmpty);
    // nImage records each row's index in arrRows, which can differ from its argument's index once
    // a path is left out.
    for (std::size_t i = 0; i < pRows->arrRows.size(); ++i)
        pRows->arrRows[i].nImage = static_cast<int>(i);
    return !g_progress.bCancel.load(std::memory_order_relaxed);
}

ForcedRows ForcedRowsOf(const CliOptions& opt, const ArgRows& rows)
{
    ForcedRows forced;
    for (int nArg : opt.arrForce) {
        // nArg is 0-based and must lie within the arguments MakeArgRows recorded.
        const int nRow = rows.arrRowOfArg[static_cast<std::size_t>(nArg)];
        if (nRow < 0) {
            // Stored 1-based, which leaves 0 free to mean that nothing is missing. Only the first
            // such argument is reported.
            forced.nMissing = nArg + 1;
            break;
        }
        forced.arrRows.push_back(nRow);
    }
    return forced;
}
