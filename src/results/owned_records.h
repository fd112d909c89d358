// Records of the result's shape that the window owns itself, apart from the search's store: the
// discs of a plan over several discs. The view can show, sort and filter them as it does the
// store's results; they live until they are assigned again or cleared, which the window does
// when the next search or plan starts.
#pragma once

#include <cstdint>
#include <vector>

#include "search/result_record.h"

class OwnedRecords {
public:
    // One record to make: its serial number, total and item positions (increasing).
    struct Entry {
        std::int32_t nIndex;
        std::uint32_t dwTotal;
        const std::vector<int>* pPos;
    };

    // Replaces the records by one per entry, in order. False when memory ran out: then there are
    // none.
    bool Assign(const std::vector<Entry>& arrEntries);
    void Clear();

    // The records in order, as the view takes them.
    const std::vector<const ResultRecord*>& Records() const { return m_arrRecords; }

private:
    std::vector<std::uint8_t> m_arrBytes;  // the records packed, 4-byte aligned as in the store
    std::vector<const ResultRecord*> m_arrRecords;
};
