/*
 * Builds the content by value: each byte of pbyItem is a position in the table's order, and the
 * record that position points to is copied.
 */
#include "results/detail_content.h"

#include "search/item_table.h"

DetailContent MakeDetailContent(DetailKind eKind, std::int32_t nIndex, std::uint32_t dwTotal,
                                const std::uint8_t* pbyItem, int nCount, const ItemTable& table,
                                int nGeneration)
{
    DetailContent content;
    content.eKind = eKind;
    content.nIndex = nIndex;
    content.dwTotal = dwTotal;
    content.nGeneration = nGeneration;
    // nCount must not be negative: the cast would turn it into a huge size and reserve would
    // throw.
    content.arrItems.reserve(static_cast<std::size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
        content.arrItems.push_back(*table.m_pOrder[pbyItem[i]]);
    return content;
}
