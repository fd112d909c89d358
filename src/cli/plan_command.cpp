#include "cli/plan_command.h"

#include <cstdio>
#include <string>

#include "cli/cli_language.h"
#include "cli/exit_status.h"
#include "cli/name_escape.h"
#include "cli/output.h"
#include "data/image_charge.h"
#include "plan/disc_plan.h"
#include "search/item_table.h"
#include "search/search_globals.h"
#include "search/search_start.h"

int RunPlan(const CliOptions& opt, const ArgRows& made, const std::vector<int>& arrForced)
{
    const std::vector<DataRecord>& rows = made.arrRows;
    // A plan takes any total: data below the target is simply one disc.
    if (rows.empty())
        return Refuse("no data rows");
    if (static_cast<int>(rows.size()) > kMaxItems)
        return Refuse(CliText(kTextTooManyRows));
    if (opt.dwTarget == 0)
        return Refuse("--target: 0 is no target");
    static ItemTable table;
    const BuildResult build =
        table.BuildItemTable(rows, arrForced, !arrForced.empty(), opt.dwTarget);
    if (build.eStatus == BuildStatus::kForcedOverTarget)
        return Refuse(CliText(kTextForcedOverTarget));
    if (build.eStatus != BuildStatus::kOk)
        return Refuse("no item left");

    const std::vector<std::uint32_t> arrSizes(g_dwSize + 1, g_dwSize + 1 + g_dwSize[0]);
    const DiscPlan plan = MakeDiscPlan(arrSizes, build.nForced, opt.dwTarget);
    if (plan.eStatus != PlanStatus::kOk)
        return Refuse(CliText(kTextForcedOverTarget));
    for (int nPos : plan.arrLeftOut) {
        const DataRecord& rec = *table.m_pOrder[nPos];
        const std::string strName =
            rec.strPath.empty() ? "row " + std::to_string(made.NumberOfRow(table.RowOf(nPos)))
                                : EscapedName(rec.strPath);
        std::fprintf(stderr, "%s: larger than the target, left out\n", strName.c_str());
    }
    // Under --filesystem a disc's total is its image's size, as every total printed is.
    const std::uint64_t liFixed = opt.bFilesystem ? kImageFixedSectors : 0;
    for (std::size_t d = 0; d < plan.arrDiscs.size(); ++d) {
        const PlanDisc& disc = plan.arrDiscs[d];
        OutputF("%zu\t%llu\t%zu\t", d, static_cast<unsigned long long>(disc.liTotal + liFixed),
                disc.arrPos.size());
        for (std::size_t j = 0; j < disc.arrPos.size(); ++j)
            OutputF(j > 0 ? ",%d" : "%d", made.NumberOfRow(table.RowOf(disc.arrPos[j])));
        Output("\n");
    }
    const bool bOptimal = static_cast<int>(plan.arrDiscs.size()) <= plan.nBound || plan.bLeast;
    OutputF("bound\t%d\tdiscs\t%zu\t%s\n", plan.nBound, plan.arrDiscs.size(),
            bOptimal ? "optimal" : "not proven");
    return 0;
}
