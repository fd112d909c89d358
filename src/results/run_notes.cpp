/*
 * Turns the figures of an ended search or disc plan into short notes, and decides which statement
 * they support. SearchNote stacks the listed count, the full count, the reason for a short list
 * when there is one, and the best fill, the last three worked out by helpers. PlanNote and
 * PlanProofText set the number of discs against the bound, while LeftOutMessage and LeftOutList
 * lay out the same names from LeftOutNames. Nothing is kept between calls.
 */
#include "results/run_notes.h"

#include <vector>

#include "data/size_units.h"
#include "results/result_cells.h"
#include "search/count_all.h"
#include "search/item_table.h"

namespace {

// At most this many rows are named one by one in the left-out message; the rest are counted.
constexpr std::size_t kLeftOutNamed = 20;

// These texts go through fnText before FormatText fills them, so the lookup sees %1 and %2 still
// in place. The arguments at each call must match the placeholders in number and order.
constexpr UiText kTextListed = BRIMLO_TEXT("RunNotes", "一覧の組み合わせ: %1 件");
constexpr UiText kTextCounted = BRIMLO_TEXT("RunNotes", "すべての組み合わせ: %1 件");
constexpr UiText kTextCountCancelled =
    BRIMLO_TEXT("RunNotes", "すべての組み合わせ: 中断したため数えていません。");
constexpr UiText kTextCountTargetTooLarge =
    BRIMLO_TEXT("RunNotes", "すべての組み合わせ: 目標が大きすぎるため数えていません。");
constexpr UiText kTextCountNoMemory =
    BRIMLO_TEXT("RunNotes", "すべての組み合わせ: メモリが足りず数えられませんでした。");
constexpr UiText kTextCutByLimit = BRIMLO_TEXT("RunNotes", "結果数の制限で一覧を打ち切りました。");
constexpr UiText kTextLimitReached = BRIMLO_TEXT("RunNotes", "結果数の制限に達しました。");
constexpr UiText kTextCutByAbort =
    BRIMLO_TEXT("RunNotes", "検索を中断したため、一覧は途中までです。");
constexpr UiText kTextCutByMemory =
    BRIMLO_TEXT("RunNotes", "メモリが足りず、一覧を打ち切りました。");
constexpr UiText kTextBestCancelled =
    BRIMLO_TEXT("RunNotes", "最良の合計: 中断したため求めていません。");
constexpr UiText kTextBestNone =
    BRIMLO_TEXT("RunNotes", "最良の合計: 目標に収まる組み合わせはありません。");
constexpr UiText kTextBestExact = BRIMLO_TEXT("RunNotes", "最良の合計: %1 MByte（差 %2、確定）");
constexpr UiText kTextBestNotExact =
    BRIMLO_TEXT("RunNotes", "最良の合計: %1 MByte（差 %2、未確定）");
constexpr UiText kTextBestShortcut =
    BRIMLO_TEXT("RunNotes", "最良の組み合わせは Ctrl+B で詳細に表示します。");
constexpr UiText kTextPlanNothing = BRIMLO_TEXT("RunNotes", "振り分けられるデータがありません。");
constexpr UiText kTextPlanDiscs = BRIMLO_TEXT("RunNotes", "ディスク %1 枚に振り分けました。");
constexpr UiText kTextPlanDiscsLeftOut = BRIMLO_TEXT(
    "RunNotes", "ディスク %1 枚に振り分けました。目標より大きいデータ %2 件は含みません。");
constexpr UiText kTextPlanSplit = BRIMLO_TEXT("RunNotes", "分けたフォルダ: %1 個");
constexpr UiText kTextPlanBound =
    BRIMLO_TEXT("RunNotes", "下限（データの合計 ÷ 目標、切り上げ）: %1 枚");
constexpr UiText kTextPlanAtBound =
    BRIMLO_TEXT("RunNotes", "下限に達しています。これより少ない枚数にはできません。");
constexpr UiText kTextPlanLeast =
    BRIMLO_TEXT("RunNotes", "下限には届きませんが、これより少ない枚数にはできません。");
constexpr UiText kTextPlanUnproven =
    BRIMLO_TEXT("RunNotes", "これより少ない枚数にできるかは確かめられませんでした。");
constexpr UiText kTextPlanLeftOutCount =
    BRIMLO_TEXT("RunNotes", "目標より大きいため除いたデータ: %1 件");
constexpr UiText kTextProofLeast = BRIMLO_TEXT("RunNotes", "最少（下限 %1）");
constexpr UiText kTextProofUnproven = BRIMLO_TEXT("RunNotes", "未確定（下限 %1）");
constexpr UiText kTextLeftOut =
    BRIMLO_TEXT("RunNotes", "目標より大きいため、次のデータは振り分けから除きました。");
constexpr UiText kTextLeftOutRow = BRIMLO_TEXT("RunNotes", "%1（%2 MByte）");
constexpr UiText kTextLeftOutMore = BRIMLO_TEXT("RunNotes", "ほか %1 件");

std::string Number(std::uint64_t n)
{
    return std::to_string(n);
}

std::string CountLine(const SearchFacts& facts, const SearchOverview& overview, TextLookup fnText)
{
    const CountAllResult& count = overview.count;
    // A finished count is shown even if the overview was cancelled, so this test comes before the
    // reasons for having none.
    if (count.bCounted)
        return FormatText(fnText(kTextCounted), {count.count.ToDecimal()});
    if (overview.bCancelled)
        return fnText(kTextCountCancelled);
    // The order matters: the memory text below is what remains once cancelling and a too large
    // target are ruled out.
    if (facts.dwTarget > kCountAllMaxTarget)
        return fnText(kTextCountTargetTooLarge);
    return fnText(kTextCountNoMemory);
}

// Why the list holds fewer than all: empty when it holds all, or when nothing says otherwise.
std::string CutLine(const SearchFacts& facts, const SearchOverview& overview, TextLookup fnText)
{
    const bool bCounted = overview.count.bCounted;
    // The count outranks the way the search ended. With 1000 combinations and 1000 listed, a
    // search that stopped at its limit still lost nothing, so no line is added.
    if (bCounted && overview.count.count == BigCount(static_cast<std::uint64_t>(facts.nListed)))
        return std::string();
    switch (facts.eEnd) {
    case SearchEnd::kLimit:
        // With a count that differs from the list, the list is known to be cut. Without one, only
        // reaching the limit is certain, as the last result stored may also have been the last
        // there was.
        return fnText(bCounted ? kTextCutByLimit : kTextLimitReached);
    case SearchEnd::kAborted:
        return fnText(kTextCutByAbort);
    case SearchEnd::kOutOfMemory:
        return fnText(kTextCutByMemory);
    case SearchEnd::kComplete:
        break;
    }
    return std::string();
}

std::string BestLine(const SearchFacts& facts, const SearchOverview& overview, TextLookup fnText)
{
    const BestFillResult& best = overview.best;
    // Cancelling is tested before bFound, so that a cancelled run is not reported as having no
    // combination that fits.
    if (best.bCancelled)
        return fnText(kTextBestCancelled);
    if (!best.bFound)
        return fnText(kTextBestNone);
    const auto dwTotal = static_cast<std::uint32_t>(best.liTotal);
    // The total is shown in MByte but the difference in sectors. For a target of 1000 and a total
    // of 990 sectors the line shows 2 MByte and 10. The subtraction is unsigned, so it relies on
    // the total not exceeding the target.
    return FormatText(fnText(best.bExact ? kTextBestExact : kTextBestNotExact),
                      {TotalMByteText(dwTotal), Number(facts.dwTarget - dwTotal)});
}

}  // namespace

std::string SearchNote(const SearchFacts& facts, const SearchOverview& overview, TextLookup fnText)
{
    std::string str =
        FormatText(fnText(kTextListed), {Number(static_cast<std::uint64_t>(facts.nListed))}) +
        "\n" + CountLine(facts, overview, fnText);
    const std::string strCut = CutLine(facts, overview, fnText);
    // An empty reason adds no line break either, which keeps blank lines out of the note.
    if (!strCut.empty())
        str += "\n" + strCut;
    str += "\n" + BestLine(facts, overview, fnText);
    // The same two conditions under which BestLine shows a total; the shortcut is mentioned only
    // when there is a combination to show. Keep the two in step.
    if (overview.best.bFound && !overview.best.bCancelled)
        str += "\n" + fnText(kTextBestShortcut);
    return str;
}

std::string PlanNote(const DiscPlan& plan, TextLookup fnText)
{
    const std::size_t nDiscs = plan.arrDiscs.size();
    // Whole rows and single files below split rows count alike: 2 rows and 3 files give 5.
    const std::size_t nLeftOut = plan.arrLeftOut.size() + plan.arrLeftOutPieces.size();
    std::string str;
    if (nDiscs == 0) {
        str = fnText(kTextPlanNothing);
    } else {
        str =
            (nLeftOut > 0
                 ? FormatText(fnText(kTextPlanDiscsLeftOut), {Number(nDiscs), Number(nLeftOut)})
                 : FormatText(fnText(kTextPlanDiscs), {Number(nDiscs)})) +
            "\n" +
            FormatText(fnText(kTextPlanBound), {Number(static_cast<std::uint64_t>(plan.nBound))}) +
            "\n";
        // The bound is tested first, since meeting it is the stronger statement. With a bound of
        // 5, 5 discs meet it; 6 discs get the second text if bLeast is set and the third if not.
        // The first two cases together are what PlanIsOptimal accepts, so a change here belongs
        // there too.
        if (static_cast<int>(nDiscs) <= plan.nBound)
            str += fnText(kTextPlanAtBound);
        else if (plan.bLeast)
            str += fnText(kTextPlanLeast);
        else
            str += fnText(kTextPlanUnproven);
        if (plan.nSplitFolders > 0)
            str += "\n" + FormatText(fnText(kTextPlanSplit),
                                     {Number(static_cast<std::uint64_t>(plan.nSplitFolders))});
    }
    // Outside the branch above, so that a plan without discs also tells how many entries were too
    // large.
    if (nLeftOut > 0)
        str += "\n" + FormatText(fnText(kTextPlanLeftOutCount), {Number(nLeftOut)});
    return str;
}

std::string PlanProofText(const DiscPlan& plan, TextLookup fnText)
{
    // Both texts carry the bound, so the status field shows it whether or not the plan is proven
    // least.
    return FormatText(fnText(PlanIsOptimal(plan) ? kTextProofLeast : kTextProofUnproven),
                      {Number(static_cast<std::uint64_t>(plan.nBound))});
}

namespace {

// Each row and file the plan left out, as the message names it: the rows first, largest first,
// then the files below split rows.
std::vector<std::string> LeftOutNames(const DiscPlan& plan, const ItemTable& table,
                                      TextLookup fnText)
{
    std::vector<std::string> arrNames;
    for (int nPos : plan.arrLeftOut) {
        // arrLeftOut holds positions in m_pOrder, so the table must be the one the plan was made
        // from.
        const DataRecord& rec = *table.m_pOrder[nPos];
        arrNames.push_back(FormatText(fnText(kTextLeftOutRow), {rec.strName, rec.strMByte}));
    }
    // The pieces are named through the plan's tree; without one they are passed over and only the
    // rows are listed.
    for (std::size_t k = 0; k < plan.arrLeftOutPieces.size() && plan.pTree; ++k) {
        const PlanPiece& piece = plan.arrLeftOutPieces[k];
        // A file is named by its row, a slash and its path below that row, which tells apart files
        // of the same name in different rows.
        const std::string strName =
            table.m_pOrder[piece.nPos]->strName + '/' + plan.pTree->PathBelow(piece.nNode);
        // A row brings its MByte text from the table, but a piece has only a size in sectors,
        // which is converted here.
        arrNames.push_back(
            FormatText(fnText(kTextLeftOutRow),
                       {strName, Number(BytesToMByte(SectorsToBytes(piece.liSize)))}));
    }
    return arrNames;
}

}  // namespace

std::string LeftOutMessage(const DiscPlan& plan, const ItemTable& table, TextLookup fnText)
{
    if (!PlanLeavesOut(plan))
        return std::string();
    const std::vector<std::string> arrNames = LeftOutNames(plan, table, fnText);
    std::string str = fnText(kTextLeftOut);
    // 23 names give 20 lines and a last one counting 3 more; exactly 20 give no such line.
    for (std::size_t k = 0; k < arrNames.size() && k < kLeftOutNamed; ++k)
        str += "\n" + arrNames[k];
    if (arrNames.size() > kLeftOutNamed)
        str +=
            "\n" + FormatText(fnText(kTextLeftOutMore), {Number(arrNames.size() - kLeftOutNamed)});
    return str;
}

std::string LeftOutList(const DiscPlan& plan, const ItemTable& table, TextLookup fnText)
{
    std::string str;
    // No cap here, unlike the message. Each name ends with its own line break, so the list closes
    // with one, and it is empty when there are no names.
    for (const std::string& strName : LeftOutNames(plan, table, fnText))
        str += strName + "\n";
    return str;
}
