// The plan over several discs: every item of a table split over as few discs of the target as
// possible. Of the plans with that few discs, the first disc is as full as it can be while the
// items left still fit on the discs left, then the second (given the first), and so on; of
// equally full choices for a disc, the first in the search's order. The forced items share the
// first disc. Items larger than the target fit on no disc and are left out.
//
// How: the number of discs starts from the better of first-fit decreasing and filling one disc
// after the other by its exact best fill, and an exact packing search tries one disc fewer until
// the lower bound is met, a proof says no fewer will do, or its budget is spent. Then each disc in
// turn takes the fullest combination (exact subset sums, tried from the fullest down) after which
// the rest still packs onto the discs left; where the budget does not reach a proof, the disc of
// the packing already known stands. The budget is counted in units of work, not time, so up to
// kPlanExactTarget sectors a plan comes out the same on any machine; above it the fills come from
// the best fill's time-bounded search.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plan/piece_tree.h"

#include "search/background_job.h"
#include "search/work_control.h"

constexpr std::uint32_t kPlanExactTarget = 1u << 26;  // above it the discs' fills are not exact
constexpr std::uint64_t kPlanBudget = std::uint64_t{1} << 31;

// A part of a split item: a file or folder below it, a node of the plan's tree.
struct PlanPiece {
    int nPos = 0;  // the item's search position
    int nNode = kNoNode;
    std::uint64_t liSize = 0;
};

// One disc of a plan, shaped like a result: its total and its items' positions, and the pieces
// of split items it holds.
struct PlanDisc {
    std::uint64_t liTotal = 0;  // everything on it, the split folders' own parts included
    std::vector<int> arrPos;    // items whole on it: positions in the search order, increasing
    std::vector<PlanPiece> arrPieces;  // by item, then in the tree's order
};

enum class PlanStatus {
    kOk,
    kForcedOverTarget,  // the forced items do not fit on one disc: no plan
    kCancelled,         // the control's stop flag ended it: no plan
    kSplitFailed,       // a folder to split could not be listed (strError), or memory ran out
};

struct DiscPlan {
    PlanStatus eStatus = PlanStatus::kOk;
    std::vector<PlanDisc> arrDiscs;  // disc 0 holds the forced items; then from the fullest
    std::vector<int> arrLeftOut;     // positions of the items larger than the target, increasing
    std::vector<PlanPiece> arrLeftOutPieces;  // below split items: files larger than the target,
                                              // and links (their nodes' bLink)
    int nSplitFolders = 0;  // folders listed so that their entries are planned apart
    std::shared_ptr<const PieceTree> pTree;  // the pieces' nodes; null when nothing was split
    std::string strError;                    // kSplitFailed: the folder and why
    int nBound = 0;                          // ceil(total of the items on discs / target)
    bool bLeast = false;                     // proven that no plan has fewer discs
    bool bFillsProven = false;  // each disc proven as full as it can be after those before it
};

// arrSizes: the item table in search order (forced first in data-list order, then from the
// largest to the smallest), as the search takes it; nFixed: the number of forced items. pControl,
// when given, is polled throughout and told the progress.
DiscPlan MakeDiscPlan(const std::vector<std::uint32_t>& arrSizes, int nFixed,
                      std::uint32_t dwTarget, WorkControl* pControl = nullptr,
                      std::uint64_t liBudget = kPlanBudget);

// Whether the plan leaves anything out.
inline bool PlanLeavesOut(const DiscPlan& plan)
{
    return !plan.arrLeftOut.empty() || !plan.arrLeftOutPieces.empty();
}

using DiscPlanEndFn = std::function<void(const DiscPlan& plan)>;

// Runs MakeDiscPlan on the job; fnEnd is called on the job's thread as its last act (with
// eStatus kCancelled when it was cancelled). False when no thread could be started.
bool StartDiscPlan(BackgroundJob& job, std::vector<std::uint32_t> arrSizes, int nFixed,
                   std::uint32_t dwTarget, DiscPlanEndFn fnEnd);
