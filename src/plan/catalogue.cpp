/*
 * Writes a plan out as text lines, one disc after another, then what was left out under the disc
 * name "-". For each disc the list of files is gathered first by ListDiscFiles and then turned
 * into lines, while left-out pieces are looked up directly in the plan's tree. The flag bOk
 * carries the first failure through the later steps, so nothing more is written after it.
 */
#include "plan/catalogue.h"

#include "plan/disc_files.h"
#include "plan/name_escape.h"

namespace {

void WriteLine(std::ostream& out, const std::string& strDisc, std::uint64_t liSectors,
               const std::string& strPath, const std::string& strBelow)
{
    std::string strLine = strDisc;
    strLine += '\t';
    strLine += std::to_string(liSectors);
    strLine += '\t';
    AppendEscapedName(strLine, strPath);
    if (!strBelow.empty()) {
        strLine += '/';
        AppendEscapedName(strLine, strBelow);
    }
    strLine += '\n';
    out << strLine;
}

// The files of the disc's entries, each on a line of strDisc.
bool WriteFiles(const DiscPlan& plan, const PlanDisc& disc, const std::string& strDisc,
                const std::vector<TreeItem>& arrItems, const std::vector<std::string>& arrPaths,
                TreeSource& source, std::ostream& out, std::string& strError,
                std::uint64_t& liFiles)
{
    std::vector<DiscFile> arrFiles;
    // The list is complete before the first line goes out, so a folder that cannot be listed costs
    // the disc all its lines and leaves no partly written disc.
    if (!ListDiscFiles(plan, disc, arrItems, source, arrFiles, strError))
        return false;
    for (const DiscFile& file : arrFiles) {
        const std::string& strPath = arrPaths[static_cast<std::size_t>(file.nPos)];
        if (strPath.empty())
            continue;
        WriteLine(out, strDisc, file.liOwnSectors, strPath, file.strBelow);
        ++liFiles;
    }
    return true;
}

}  // namespace

bool WriteCatalogue(const DiscPlan& plan, const std::vector<TreeItem>& arrItems,
                    const std::vector<std::string>& arrPaths, TreeSource& source, std::ostream& out,
                    std::string& strError, std::uint64_t* pliFiles)
{
    std::uint64_t liFiles = 0;
    bool bOk = true;
    for (std::size_t d = 0; d < plan.arrDiscs.size() && bOk; ++d)
        bOk = WriteFiles(plan, plan.arrDiscs[d], std::to_string(d), arrItems, arrPaths, source, out,
                         strError, liFiles);
    // The items left out, as a disc of their own, and the files left out below split items.
    if (bOk && !plan.arrLeftOut.empty()) {
        // arrPieces stays empty here, so ListDiscFiles does not reach for plan.pTree, which is
        // null when nothing was split.
        PlanDisc leftOut;
        leftOut.arrPos = plan.arrLeftOut;
        bOk = WriteFiles(plan, leftOut, "-", arrItems, arrPaths, source, out, strError, liFiles);
    }
    for (std::size_t k = 0; k < plan.arrLeftOutPieces.size() && bOk && plan.pTree; ++k) {
        const PlanPiece& piece = plan.arrLeftOutPieces[k];
        const std::string& strPath = arrPaths[static_cast<std::size_t>(piece.nPos)];
        if (strPath.empty())
            continue;
        WriteLine(out, "-", plan.pTree->At(piece.nNode).liOwnSectors, strPath,
                  plan.pTree->PathBelow(piece.nNode));
        ++liFiles;
    }
    // Set on failure too: the count then covers the lines of the discs finished before it.
    if (pliFiles)
        *pliFiles = liFiles;
    return bOk;
}
