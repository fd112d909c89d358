// The notes that tell what a run amounts to once it has ended, for the result count field's tip
// (and for screen readers): for a search, how many combinations it listed, how many there are,
// whether the list was cut and why, and the best fill; for a plan over several discs, its number
// of discs against the lower bound, and the rows it left out. Texts in UTF-8, lines joined by
// "\n". Each text is looked up through the caller's TextLookup (the window's translations; the
// sources by default).
#pragma once

#include <cstdint>
#include <string>

#include "data/ui_text.h"
#include "plan/disc_plan.h"
#include "search/overview.h"

class ItemTable;

// How the search stopped.
enum class SearchEnd {
    kComplete,     // it tried everything
    kLimit,        // it stored as many results as the limit allows
    kAborted,      // the user aborted it
    kOutOfMemory,  // the store could take no more
};

struct SearchFacts {
    int nListed;  // the results it stored
    SearchEnd eEnd;
    std::uint32_t dwTarget;  // its target, in sectors
};

std::string SearchNote(const SearchFacts& facts, const SearchOverview& overview,
                       TextLookup fnText = SourceText);

// The plan's note, and its proof in a few characters for the status field.
std::string PlanNote(const DiscPlan& plan, TextLookup fnText = SourceText);
std::string PlanProofText(const DiscPlan& plan, TextLookup fnText = SourceText);
inline constexpr UiText kTextPlanCancelled = BRIMLO_TEXT("RunNotes", "振り分けを中断しました。");

// The message that names the rows and the files below split rows that a plan left out, larger
// than the target; table is the plan's item table. Empty when it left none out.
std::string LeftOutMessage(const DiscPlan& plan, const ItemTable& table,
                           TextLookup fnText = SourceText);
// Every row and file it left out, a line each, for the message's detail.
std::string LeftOutList(const DiscPlan& plan, const ItemTable& table,
                        TextLookup fnText = SourceText);

// Whether the plan needs no more discs than any plan could: it meets the bound, or no fewer discs
// will do.
inline bool PlanIsOptimal(const DiscPlan& plan)
{
    return static_cast<int>(plan.arrDiscs.size()) <= plan.nBound || plan.bLeast;
}
