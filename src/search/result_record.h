// One found combination: three 32-bit fields followed directly by nCount bytes of item positions.
#pragma once

#include <cstdint>

struct ResultRecord {
    std::int32_t nIndex;    // serial number in the order found, from 0
    std::uint32_t dwTotal;  // total size in sectors
    std::int32_t nCount;    // number of items, 1 .. 254

    // The items' positions in the search order, increasing; nCount bytes right after the fields.
    const std::uint8_t* byItem() const
    {
        return reinterpret_cast<const std::uint8_t*>(this) + sizeof(ResultRecord);
    }
};

static_assert(sizeof(ResultRecord) == 12, "records are packed as 12 bytes of fields");
