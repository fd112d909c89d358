// What one disc of a plan holds, for its catalogue and its image: the entries as paths below
// their items, and every regular file with its own size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan/disc_plan.h"
#include "plan/piece_tree.h"
#include "plan/tree_plan.h"

// An entry of the disc: the item at nPos, or the file or folder strBelow below it. In an image it
// stands at /NAME/strBelow, NAME the item's own name.
struct DiscEntry {
    int nPos = 0;
    std::string strBelow;  // empty: the item whole
};

// The whole items in position order, then the pieces in the plan's order.
std::vector<DiscEntry> DiscEntries(const DiscPlan& plan, const PlanDisc& disc);

struct DiscFile {
    int nPos = 0;
    std::string strBelow;  // empty: the item is this file
    std::uint64_t liOwnSectors = 0;
};

// Every regular file on the disc (no link, device, FIFO or socket), in the order of DiscEntries
// and, below a folder, of its listing. Folders are listed through the source; false with strError
// when one cannot be.
bool ListDiscFiles(const DiscPlan& plan, const PlanDisc& disc,
                   const std::vector<TreeItem>& arrItems, TreeSource& source,
                   std::vector<DiscFile>& arrFiles, std::string& strError);
