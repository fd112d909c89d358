#include "results/run_notes.h"

#include "results/result_cells.h"
#include "search/count_all.h"
#include "search/item_table.h"

namespace {

// At most this many rows are named one by one in the left-out message; the rest are counted.
constexpr std::size_t kLeftOutNamed = 20;

std::string Number(std::uint64_t n)
{
    return std::to_string(n);
}

std::string CountLine(const SearchFacts& facts, const SearchOverview& overview)
{
    const CountAllResult& count = overview.count;
    if (count.bCounted)
        return "すべての組み合わせ: " + count.count.ToDecimal() + " 件";
    if (overview.bCancelled)
        return "すべての組み合わせ: 中断したため数えていません。";
    if (facts.dwTarget > kCountAllMaxTarget)
        return "すべての組み合わせ: 目標が大きすぎるため数えていません。";
    return "すべての組み合わせ: メモリが足りず数えられませんでした。";
}

// Why the list holds fewer than all: empty when it holds all, or when nothing says otherwise.
std::string CutLine(const SearchFacts& facts, const SearchOverview& overview)
{
    const bool bCounted = overview.count.bCounted;
    if (bCounted && overview.count.count == BigCount(static_cast<std::uint64_t>(facts.nListed)))
        return std::string();
    switch (facts.eEnd) {
    case SearchEnd::kLimit:
        return bCounted ? "結果数の制限で一覧を打ち切りました。" : "結果数の制限に達しました。";
    case SearchEnd::kAborted:
        return "検索を中断したため、一覧は途中までです。";
    case SearchEnd::kOutOfMemory:
        return "メモリが足りず、一覧を打ち切りました。";
    case SearchEnd::kComplete:
        break;
    }
    return std::string();
}

std::string BestLine(const SearchFacts& facts, const SearchOverview& overview)
{
    const BestFillResult& best = overview.best;
    if (best.bCancelled)
        return "最良の合計: 中断したため求めていません。";
    if (!best.bFound)
        return "最良の合計: 目標に収まる組み合わせはありません。";
    const auto dwTotal = static_cast<std::uint32_t>(best.liTotal);
    return "最良の合計: " + TotalMByteText(dwTotal) + " MByte（差 " +
           Number(facts.dwTarget - dwTotal) + (best.bExact ? "、確定）" : "、未確定）");
}

}  // namespace

std::string SearchNote(const SearchFacts& facts, const SearchOverview& overview)
{
    std::string str = "一覧の組み合わせ: " + Number(static_cast<std::uint64_t>(facts.nListed)) +
                      " 件\n" + CountLine(facts, overview);
    const std::string strCut = CutLine(facts, overview);
    if (!strCut.empty())
        str += "\n" + strCut;
    str += "\n" + BestLine(facts, overview);
    if (overview.best.bFound && !overview.best.bCancelled)
        str += "\n最良の組み合わせは Ctrl+B で詳細に表示します。";
    return str;
}

std::string PlanNote(const DiscPlan& plan)
{
    const std::size_t nDiscs = plan.arrDiscs.size();
    std::string str;
    if (nDiscs == 0) {
        str = "振り分けられるデータがありません。";
    } else {
        str = "ディスク " + Number(nDiscs) + " 枚に振り分けました。\n下限（データの合計 ÷ 目標、切り上げ）: " +
              Number(static_cast<std::uint64_t>(plan.nBound)) + " 枚\n";
        if (static_cast<int>(nDiscs) <= plan.nBound)
            str += "下限に達しています。これより少ない枚数にはできません。";
        else if (plan.bLeast)
            str += "下限には届きませんが、これより少ない枚数にはできません。";
        else
            str += "これより少ない枚数にできるかは確かめられませんでした。";
    }
    if (!plan.arrLeftOut.empty())
        str += "\n目標より大きいため除いたデータ: " + Number(plan.arrLeftOut.size()) + " 件";
    return str;
}

std::string PlanProofText(const DiscPlan& plan)
{
    const std::string strBound = "（下限 " + Number(static_cast<std::uint64_t>(plan.nBound)) + "）";
    return (PlanIsOptimal(plan) ? "最少" : "未確定") + strBound;
}

std::string LeftOutMessage(const DiscPlan& plan, const ItemTable& table)
{
    if (plan.arrLeftOut.empty())
        return std::string();
    std::string str = "目標より大きいため、次のデータは振り分けから除きました。";
    for (std::size_t k = 0; k < plan.arrLeftOut.size() && k < kLeftOutNamed; ++k) {
        const DataRecord& rec = *table.m_pOrder[plan.arrLeftOut[k]];
        str += "\n" + rec.strName + "（" + rec.strMByte + " MByte）";
    }
    if (plan.arrLeftOut.size() > kLeftOutNamed)
        str += "\nほか " + Number(plan.arrLeftOut.size() - kLeftOutNamed) + " 件";
    return str;
}
