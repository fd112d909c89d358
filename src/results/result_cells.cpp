/*
 * Formats single figures of a result as plain decimal text. ResultCellText picks the text by
 * column; the MByte cell and the MByte total share SectorsToMByte, so both round alike.
 */
#include "results/result_cells.h"

#include <cstdio>

#include "search/item_table.h"

std::uint64_t SectorsToMByte(std::uint32_t dwSector)
{
    // Widening comes first because the byte count passes 32 bits from 2097152 sectors on. 244
    // sectors are 499712 bytes and give 0; 245 are 501760 and give 1.
    return (static_cast<std::uint64_t>(dwSector) * 2048 + 499999) / 1000000;
}

std::string TotalMByteText(std::uint32_t dwTotal)
{
    return std::to_string(SectorsToMByte(dwTotal));
}

std::string TotalByteText(std::uint32_t dwTotal)
{
    return std::to_string(static_cast<std::uint64_t>(dwTotal) * 2048);
}

namespace {

std::string DetailsText(const ResultRecord& r, const ItemTable& table)
{
    std::string str;
    const std::uint8_t* pbyItem = r.byItem();
    for (int k = 0; k < r.nCount; ++k) {
        if (k > 0)
            str += '+';
        // byItem holds positions in m_pOrder, so a table in another order would name other items.
        str += table.m_pOrder[pbyItem[k]]->strMByte;
    }
    return str;
}

}  // namespace

std::string ResultCellText(const ResultRecord& r, int nColumn, int nSectorField,
                           const ItemTable& table)
{
    switch (nColumn) {
    case kColTotal:
        return std::to_string(SectorsToMByte(r.dwTotal));
    case kColDiff: {
        // 32-bit wrap-around as the field and the total are both 32-bit; done unsigned so that
        // it is defined, then shown signed.
        const std::uint32_t dwDiff = static_cast<std::uint32_t>(nSectorField) - r.dwTotal;
        // A field of 100 and a total of 130 give -30.
        return std::to_string(static_cast<std::int32_t>(dwDiff));
    }
    case kColCount:
        return std::to_string(static_cast<std::uint32_t>(r.nCount));
    case kColDetails:
        return DetailsText(r, table);
    case kColIndex:
        return std::to_string(static_cast<std::uint32_t>(r.nIndex));
    default:
        return std::string();
    }
}
