// The plan over several discs for items that may be folders larger than a disc: such a folder is
// split into its entries, as deep as needed, and the pieces are planned; a folder that fits stays
// whole unless splitting it saves a disc. Fewest discs first, then the first discs fullest, then
// as few folders split as possible. Files larger than the target are left out and named, and so
// are links inside split folders: an image holds a link inside a folder as the link, but a link
// written as a piece of its own would be followed.
//
// Where nothing needs splitting the plan is MakeDiscPlan's. Otherwise the discs are filled one
// after the other, the largest pieces first; a disc left short by more than kFillSlack of the
// target splits the smallest folder that does not fit the room left, and fills on with its
// entries.
#pragma once

#include <cstdint>
#include <vector>

#include "plan/disc_plan.h"
#include "plan/piece_tree.h"
#include "search/background_job.h"
#include "search/work_control.h"

// The item table as MakeDiscPlan takes it, with what each item is.
struct TreeItem {
    std::uint64_t liSize = 0;        // what the plan packs
    std::uint64_t liOwnSectors = 0;  // a file's own data sectors
    bool bFolder = false;
};

// The share of the target a disc may stay below before a folder is split to fill it: 1/4000
// (0.025 %).
constexpr std::uint64_t kFillSlackDivisor = 4000;

// arrItems in search order, forced first (nFixed of them; they are never split). pSource lists
// the folders to split; without one nothing is split.
DiscPlan MakeTreePlan(const std::vector<TreeItem>& arrItems, int nFixed, std::uint64_t liTarget,
                      TreeSource* pSource, WorkControl* pControl = nullptr);

// Runs MakeTreePlan on the job (the source is used on the job's thread and must outlive it), as
// StartDiscPlan does.
bool StartTreePlan(BackgroundJob& job, std::vector<TreeItem> arrItems, int nFixed,
                   std::uint64_t liTarget, std::shared_ptr<TreeSource> pSource,
                   DiscPlanEndFn fnEnd);
