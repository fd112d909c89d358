/*
 * Writes a disc plan out as text, first the files disc by disc, then the rows and pieces left out.
 * Lines gather in one string that is flushed and emptied after each disc, so it holds one disc's
 * lines at a time. Once the file is open, a failed listing, write or close removes it.
 */
#include "cli/plan_catalogue.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "cli/name_escape.h"
#include "plan/disc_files.h"

namespace {

void AppendLine(std::string& strOut, const std::string& strDisc, std::uint64_t liSectors,
                const std::string& strRow, const std::string& strBelow)
{
    strOut += strDisc;
    strOut += '\t';
    strOut += std::to_string(liSectors);
    strOut += '\t';
    AppendEscapedName(strOut, strBelow.empty() ? strRow : strRow + "/" + strBelow);
    strOut += '\n';
}

}  // namespace

bool WriteCatalogue(const std::string& strFile, const DiscPlan& plan,
                    const std::vector<TreeItem>& arrItems, const std::vector<std::string>& arrPaths,
                    TreeSource& source, std::string& strError)
{
    std::FILE* pFile = std::fopen(strFile.c_str(), "w");
    if (pFile == nullptr) {
        strError = strFile + ": " + std::strerror(errno);
        return false;
    }
    bool bOk = true;
    std::string strOut;
    // After one short write bOk stays false and fwrite is skipped, so a later success cannot hide
    // the gap.
    const auto flush = [&] {
        bOk = bOk && std::fwrite(strOut.data(), 1, strOut.size(), pFile) == strOut.size();
        strOut.clear();
    };
    for (std::size_t d = 0; d < plan.arrDiscs.size() && bOk; ++d) {
        std::vector<DiscFile> arrFiles;
        if (!ListDiscFiles(plan, plan.arrDiscs[d], arrItems, source, arrFiles, strError)) {
            std::fclose(pFile);
            std::remove(strFile.c_str());
            return false;
        }
        for (const DiscFile& file : arrFiles)
            AppendLine(strOut, std::to_string(d), file.liOwnSectors,
                       arrPaths[static_cast<std::size_t>(file.nPos)], file.strBelow);
        flush();
    }
    for (int nPos : plan.arrLeftOut)
        AppendLine(strOut, "-", arrItems[static_cast<std::size_t>(nPos)].liOwnSectors,
                   arrPaths[static_cast<std::size_t>(nPos)], std::string());
    // A piece's size and lower path come from the plan's tree, since arrItems and arrPaths know
    // only its whole row.
    for (const PlanPiece& piece : plan.arrLeftOutPieces)
        if (!plan.pTree->At(piece.nNode).bLink)
            AppendLine(strOut, "-", plan.pTree->At(piece.nNode).liOwnSectors,
                       arrPaths[static_cast<std::size_t>(piece.nPos)],
                       plan.pTree->PathBelow(piece.nNode));
    flush();
    // Read before fclose, which flushes what is still buffered and can set errno itself.
    const int nErrno = errno;
    if (std::fclose(pFile) != 0 || !bOk) {
        strError = strFile + ": " + std::strerror(bOk ? errno : nErrno);
        std::remove(strFile.c_str());
        return false;
    }
    return true;
}
