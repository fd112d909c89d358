/*
 * Turns one disc of a plan into what the views show: the sorted row positions on it, and a detail
 * record for each of its entries. Both functions read the plan and return fresh values. Whole
 * items are copied from the table, while records for pieces are built from their row and the
 * plan's tree.
 */
#include "results/plan_disc_content.h"

#include <algorithm>

#include "data/path_image.h"
#include "data/size_units.h"
#include "search/item_table.h"

std::vector<int> PlanDiscRows(const PlanDisc& disc)
{
    std::vector<int> arrPos = disc.arrPos;
    for (const PlanPiece& piece : disc.arrPieces)
        arrPos.push_back(piece.nPos);
    // Sorting comes first because unique drops only adjacent repeats: whole items 2, 5 with pieces
    // of 3, 3 give 2, 3, 5.
    std::sort(arrPos.begin(), arrPos.end());
    arrPos.erase(std::unique(arrPos.begin(), arrPos.end()), arrPos.end());
    return arrPos;
}

DetailContent MakePlanDiscContent(const DiscPlan& plan, int nDisc, const ItemTable& table,
                                  int nGeneration)
{
    // nDisc is not range-checked, so it must index an existing disc.
    const PlanDisc& disc = plan.arrDiscs[static_cast<std::size_t>(nDisc)];
    DetailContent content;
    content.eKind = DetailKind::kPlanDisc;
    content.nIndex = nDisc;
    content.dwTotal = static_cast<std::uint32_t>(disc.liTotal);
    content.nGeneration = nGeneration;
    const std::size_t nCount = disc.arrPos.size() + disc.arrPieces.size();
    content.arrItems.reserve(nCount);
    for (int nPos : disc.arrPos)
        content.arrItems.push_back(*table.m_pOrder[nPos]);
    // Without pieces or a tree, arrImageNames and arrPieceFiles stay empty.
    if (disc.arrPieces.empty() || !plan.pTree)
        return content;

    content.arrImageNames.reserve(nCount);
    content.arrPieceFiles.assign(content.arrItems.size(), false);
    // Runs before pieces are appended, keeping all three arrays index-aligned.
    for (const DataRecord& rec : content.arrItems)
        content.arrImageNames.push_back(ImageNameOfPath(rec.strPath));
    for (const PlanPiece& piece : disc.arrPieces) {
        const DataRecord& row = *table.m_pOrder[piece.nPos];
        const std::string strBelow = plan.pTree->PathBelow(piece.nNode);
        DataRecord rec;
        rec.nImage = row.nImage;
        rec.dwSector = static_cast<std::uint32_t>(piece.liSize);
        rec.strName = row.strName + '/' + strBelow;
        const std::uint64_t qwBytes = SectorsToBytes(piece.liSize);
        rec.strMByte = FormatUnsigned(BytesToMByte(qwBytes));
        rec.strByte = FormatUnsigned(qwBytes);
        rec.strSector = FormatUnsigned(piece.liSize);
        rec.strPath = row.strPath + '/' + strBelow;
        content.arrItems.push_back(std::move(rec));
        content.arrImageNames.push_back(ImageNameOfPath(row.strPath) + '/' + strBelow);
        // True for a file, false for a folder, as for whole items.
        content.arrPieceFiles.push_back(!plan.pTree->At(piece.nNode).bFolder);
    }
    return content;
}
