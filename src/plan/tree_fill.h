// Filling discs one after the other from the nodes of a piece tree: each disc takes the largest
// pieces that fit its room; where splitting is allowed, a disc left short by more than the slack
// splits the smallest folder still waiting and goes on with its entries. Part of MakeTreePlan.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan/piece_tree.h"
#include "search/work_control.h"

struct FilledDisc {
    std::uint64_t liTotal = 0;
    std::vector<int> arrNodes;  // increasing
};

enum class FillStatus { kOk, kCancelled, kSplitFailed };

struct TreeFillResult {
    FillStatus eStatus = FillStatus::kOk;
    std::vector<FilledDisc> arrDiscs;
    std::vector<int> arrLinks;  // links in the folders it split: no disc holds them
    std::string strError;
};

// arrPool: the nodes to place, none split, each fitting the target with the overheads of its split
// folders; liForced: what disc 0 holds before them. pSource null: nothing more is split.
TreeFillResult FillDiscs(PieceTree& tree, const std::vector<int>& arrPool, std::uint64_t liForced,
                         std::uint64_t liTarget, std::uint64_t liSlack, TreeSource* pSource,
                         WorkControl* pControl);

// A node's size with the overheads of its split folders above it: what it takes on a disc that
// holds nothing else of them.
std::uint64_t SizeWithFolders(const PieceTree& tree, int nNode);
