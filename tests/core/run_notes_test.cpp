// The notes of an ended run: a search's (listed, all, why the list was cut, the best fill) and a
// plan's proof, with the message that names the rows a plan left out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "results/run_notes.h"
#include "search/item_table.h"

namespace {

// In sectors of 2048 bytes: 2294922 of them are 4700000256 bytes, while one fewer gives
// 4699998208, just under 4.7 GB. The notes print sizes in units of 1000000 bytes, rounded to the
// nearest.
constexpr std::uint32_t kDvd = 2294922;

// The list {0, 1} is the same for each case because no expected note names the items of the best
// fill. bCancelled marks the overview as a whole and leaves the best fill's own flag alone, which
// describes a search stopped in the count after its best fill was found.
SearchOverview Overview(bool bBest, bool bExact, std::uint64_t liBest, bool bCounted,
                        std::uint64_t liCount, bool bCancelled = false)
{
    SearchOverview overview;
    overview.bCancelled = bCancelled;
    overview.best = {bBest, bExact, liBest, {0, 1}};
    overview.count = {bCounted, BigCount(liCount)};
    return overview;
}

// The facts are the number of results listed, the reason the search ended and the target in
// sectors. The gap in the note is the target less the best total, so a target of 10 with a best of
// 9 gives 差 1.
struct SearchCase {
    const char* pszName;
    SearchFacts facts;
    SearchOverview overview;
    const char* pszNote;
};

// 2294900 sectors are 4699955200 bytes: 4700 MByte, 22 sectors short of a DVD.
const SearchCase kSearchCases[] = {
    {"all listed",
     {4, SearchEnd::kComplete, kDvd},
     Overview(true, true, 2294900, true, 4),
     "一覧の組み合わせ: 4 件\nすべての組み合わせ: 4 件\n最良の合計: 4700 MByte（差 22、確定）\n"
     "最良の組み合わせは Ctrl+B で詳細に表示します。"},
    {"cut by the limit",
     {1000000, SearchEnd::kLimit, kDvd},
     Overview(true, false, 2294900, true, 56730488),
     "一覧の組み合わせ: 1000000 件\nすべての組み合わせ: 56730488 件\n"
     "結果数の制限で一覧を打ち切りました。\n最良の合計: 4700 MByte（差 22、未確定）\n"
     "最良の組み合わせは Ctrl+B で詳細に表示します。"},
    {"the limit equal to the count cuts nothing",
     {4, SearchEnd::kLimit, kDvd},
     Overview(true, true, kDvd, true, 4),
     "一覧の組み合わせ: 4 件\nすべての組み合わせ: 4 件\n最良の合計: 4700 MByte（差 0、確定）\n"
     "最良の組み合わせは Ctrl+B で詳細に表示します。"},
    {"a target too large to count, at the limit",
     {5, SearchEnd::kLimit, 1u << 25},
     Overview(true, true, 1u << 25, false, 0),
     "一覧の組み合わせ: 5 件\nすべての組み合わせ: 目標が大きすぎるため数えていません。\n"
     "結果数の制限に達しました。\n最良の合計: 68719 MByte（差 0、確定）\n"
     "最良の組み合わせは Ctrl+B で詳細に表示します。"},
    {"aborted during the count",
     {7, SearchEnd::kAborted, 10},
     Overview(true, true, 10, false, 0, true),
     "一覧の組み合わせ: 7 件\nすべての組み合わせ: 中断したため数えていません。\n"
     "検索を中断したため、一覧は途中までです。\n最良の合計: 0 MByte（差 0、確定）\n"
     "最良の組み合わせは Ctrl+B で詳細に表示します。"},
    {"out of memory in the store and in the count",
     {3, SearchEnd::kOutOfMemory, 10},
     Overview(true, true, 9, false, 0),
     "一覧の組み合わせ: 3 件\nすべての組み合わせ: メモリが足りず数えられませんでした。\n"
     "メモリが足りず、一覧を打ち切りました。\n最良の合計: 0 MByte（差 1、確定）\n"
     "最良の組み合わせは Ctrl+B で詳細に表示します。"},
    {"nothing fits",
     {0, SearchEnd::kComplete, 10},
     Overview(false, true, 0, true, 0),
     "一覧の組み合わせ: 0 件\nすべての組み合わせ: 0 件\n"
     "最良の合計: 目標に収まる組み合わせはありません。"},
};

TEST(RunNotesTest, SearchNote)
{
    // kLimit alone does not settle the wording. With 1000000 listed of 56730488 the note says the
    // list was cut; with 4 listed of 4 nothing is missing and that line goes; without a count it
    // says just that the limit was reached.
    for (const SearchCase& c : kSearchCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(SearchNote(c.facts, c.overview), c.pszNote);
    }
}

TEST(RunNotesTest, SearchNoteCancelledDuringTheBestFill)
{
    SearchOverview overview;
    overview.bCancelled = true;
    // When the best fill itself was stopped there is no total to print, so the last line gives
    // that reason and the Ctrl+B hint is dropped.
    overview.best.bCancelled = true;
    EXPECT_EQ(SearchNote({2, SearchEnd::kAborted, 10}, overview),
              "一覧の組み合わせ: 2 件\nすべての組み合わせ: 中断したため数えていません。\n"
              "検索を中断したため、一覧は途中までです。\n最良の合計: 中断したため求めていません。");
}

DiscPlan Plan(int nDiscs, int nBound, bool bLeast, int nLeftOut = 0)
{
    DiscPlan plan;
    // The discs stay empty, as the texts tested here need no more than their number.
    plan.arrDiscs.resize(static_cast<std::size_t>(nDiscs));
    plan.nBound = nBound;
    plan.bLeast = bLeast;
    // The entries are positions in the table's search order, 0 to nLeftOut - 1, so a table passed
    // with this plan to LeftOutMessage needs at least that many rows.
    for (int k = 0; k < nLeftOut; ++k)
        plan.arrLeftOut.push_back(k);
    return plan;
}

// Two discs, four folders split, a row and two files below split rows left out.
DiscPlan SplitPlan()
{
    DiscPlan plan = Plan(2, 2, true, 1);
    // PlanNote adds up both kinds of left-out data: one row and two pieces give 3 件. The pieces
    // can keep default values because they are counted here, not named.
    plan.nSplitFolders = 4;
    plan.arrLeftOutPieces.resize(2);
    return plan;
}

struct PlanCase {
    const char* pszName;
    DiscPlan plan;
    const char* pszNote;
    const char* pszProof;
};

// bLeast decides the proof, not the bound: 3 discs over a bound of 2 are 最少 with bLeast set and
// 未確定 without it. When no disc is filled, the note drops the bound but the proof text still gives
// 下限 0.
const PlanCase kPlanCases[] = {
    {"at the bound", Plan(2, 2, true),
     "ディスク 2 枚に振り分けました。\n下限（データの合計 ÷ 目標、切り上げ）: 2 枚\n"
     "下限に達しています。これより少ない枚数にはできません。",
     "最少（下限 2）"},
    {"above the bound, proven least", Plan(3, 2, true),
     "ディスク 3 枚に振り分けました。\n下限（データの合計 ÷ 目標、切り上げ）: 2 枚\n"
     "下限には届きませんが、これより少ない枚数にはできません。",
     "最少（下限 2）"},
    {"above the bound, not proven", Plan(3, 2, false, 1),
     "ディスク 3 枚に振り分けました。目標より大きいデータ 1 件は含みません。\n下限（データの合計 ÷ "
     "目標、切り上げ）: 2 枚\n"
     "これより少ない枚数にできるかは確かめられませんでした。\n目標より大きいため除いたデータ: 1 件",
     "未確定（下限 2）"},
    {"every row left out", Plan(0, 0, true, 2),
     "振り分けられるデータがありません。\n目標より大きいため除いたデータ: 2 件", "最少（下限 0）"},
    {"folders split, files below them left out", SplitPlan(),
     "ディスク 2 枚に振り分けました。目標より大きいデータ 3 件は含みません。\n"
     "下限（データの合計 ÷ 目標、切り上げ）: 2 枚\n"
     "下限に達しています。これより少ない枚数にはできません。\n分けたフォルダ: 4 個\n"
     "目標より大きいため除いたデータ: 3 件",
     "最少（下限 2）"},
};

TEST(RunNotesTest, PlanNoteAndProof)
{
    for (const PlanCase& c : kPlanCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(PlanNote(c.plan), c.pszNote);
        EXPECT_EQ(PlanProofText(c.plan), c.pszProof);
    }
}

// Twenty rows are named, the rest counted; the rows of equal size keep the data list's order.
TEST(RunNotesTest, LeftOutMessageNamesTheRows)
{
    // Two rows more than the message names: r0 to r19 get a line each, r20 and r21 become ほか 2 件.
    std::vector<DataRecord> arrRows(22);
    for (std::size_t i = 0; i < arrRows.size(); ++i) {
        arrRows[i].nImage = static_cast<int>(i);
        arrRows[i].dwSector = 50;
        arrRows[i].strName = "r" + std::to_string(i);
        arrRows[i].strMByte = "0";
    }
    // Static storage keeps the table off the stack. Each test that declares one has its own
    // object, so no rows pass from test to test.
    static ItemTable table;
    ASSERT_EQ(table.BuildItemTable(arrRows, {}, false, 10).eStatus, BuildStatus::kOk);
    EXPECT_EQ(LeftOutMessage(Plan(1, 1, true), table), "");
    std::string strExpected = "目標より大きいため、次のデータは振り分けから除きました。";
    // Each line starts with its line break, so the message ends without one.
    for (int k = 0; k < 20; ++k)
        strExpected += "\nr" + std::to_string(k) + "（0 MByte）";
    strExpected += "\nほか 2 件";
    EXPECT_EQ(LeftOutMessage(Plan(0, 0, true, 22), table), strExpected);
}

// The folder "photos" of row 0 split: "2019" (with "big.mov" of 10 sectors inside) and "x.jpg".
class PhotoSource : public TreeSource {
public:
    bool ListFolder(int, const std::string& strBelow, bool, FolderListing& listing) override
    {
        // An empty path asks for the split row itself, another path for "2019", the one folder
        // below it. The sizes add up at both levels: 12 + 3 are the row's 15 sectors, and 10 + 2
        // are the folder's 12.
        if (strBelow.empty())
            listing.arrEntries = {{"2019", true, 12, 0}, {"x.jpg", false, 3, 3}};
        else
            listing.arrEntries = {{"big.mov", false, 10, 10}, {"a\tb", false, 2, 2}};
        return true;
    }
};

// The files left out below a split row are named by the row's name and their path below it,
// after the rows; the detail lists every one.
TEST(RunNotesTest, LeftOutMessageNamesTheFilesBelowSplitRows)
{
    std::vector<DataRecord> arrRows(2);
    arrRows[0] = {0, 15, "photos", "0", "", "", "/p/photos", 0};
    // The "5" is the record's own text and is shown as it stands; 9 sectors worked out would round
    // to 0 MByte.
    arrRows[1] = {1, 9, "huge", "5", "", "", "/p/huge", 0};
    static ItemTable table;
    ASSERT_EQ(table.BuildItemTable(arrRows, {}, false, 8).eStatus, BuildStatus::kOk);
    auto pTree = std::make_shared<PieceTree>();
    const int nPhotos = pTree->AddItem(0, 15, true);
    pTree->AddItem(1, 9, false);
    PhotoSource source;
    std::string strError;
    ASSERT_TRUE(pTree->Split(nPhotos, source, strError));
    const int nYear = pTree->At(nPhotos).nFirstChild;
    // The tree grows one level per Split, so "big.mov" has a node only after "2019" is split as
    // well.
    ASSERT_TRUE(pTree->Split(nYear, source, strError));
    DiscPlan plan = Plan(1, 1, true);
    plan.arrLeftOut = {1};  // "huge" is the second in search order
    ASSERT_EQ(table.m_pOrder[1]->strName, "huge");
    // A piece holds its row, its node in the tree and its sectors. The names along the path come
    // from the tree, so the plan has to carry it. 10 sectors are 20480 bytes, shown as 0 MByte.
    plan.arrLeftOutPieces = {{0, pTree->At(nYear).nFirstChild, 10}};
    plan.pTree = pTree;
    EXPECT_EQ(LeftOutMessage(plan, table),
              "目標より大きいため、次のデータは振り分けから除きました。\nhuge（5 MByte）\n"
              "photos/2019/big.mov（0 MByte）");
    // The list has the message's lines without the heading, and each line ends with a line break.
    EXPECT_EQ(LeftOutList(plan, table), "huge（5 MByte）\nphotos/2019/big.mov（0 MByte）\n");
}

}  // namespace

// Every text of the notes goes through the caller's lookup: a lookup that gives "T" for each
// leaves nothing of the Japanese sources. A name that holds "%2" is shown as it is.
namespace {

// Placeholders are kept in the order found, so the notes still put their values in: a source "A %2
// of %1" becomes "T%2%1". With a bare "T" the inserted values would drop out of the check.
std::string Marked(const UiText& text)
{
    std::string str = text.pszSource;
    std::string strMarks = "T";
    for (std::size_t i = 0; i + 1 < str.size(); ++i)
        if (str[i] == '%' && str[i + 1] >= '1' && str[i + 1] <= '9')
            strMarks += str.substr(i, 2);
    return strMarks;
}

bool HasNonAscii(const std::string& str)
{
    // The cast matters where char is signed: a byte such as 0xE3 would be negative there and never
    // reach 0x80.
    for (const char ch : str)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return true;
    return false;
}

}  // namespace

TEST(RunNotesTest, EveryTextGoesThroughTheLookup)
{
    // The numbers put into these notes are ASCII, so a byte of 0x80 or more can come only from a
    // text that did not pass through Marked.
    for (const SearchCase& c : kSearchCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_FALSE(HasNonAscii(SearchNote(c.facts, c.overview, Marked)));
    }
    for (const DiscPlan& plan :
         {Plan(0, 0, true, 1), Plan(2, 2, true, 1), Plan(3, 2, true), Plan(3, 2, false)}) {
        EXPECT_FALSE(HasNonAscii(PlanNote(plan, Marked)));
        EXPECT_FALSE(HasNonAscii(PlanProofText(plan, Marked)));
    }
    std::vector<DataRecord> arrRows(22);
    for (std::size_t i = 0; i < arrRows.size(); ++i) {
        arrRows[i].nImage = static_cast<int>(i);
        arrRows[i].dwSector = 50;
        // The size is a later value than the name, so a replacement that scanned text already put
        // in would turn this "%2" into the size.
        arrRows[i].strName = "r%2";
        arrRows[i].strMByte = "0";
    }
    static ItemTable table;
    ASSERT_EQ(table.BuildItemTable(arrRows, {}, false, 10).eStatus, BuildStatus::kOk);
    // 22 rows again, so that the line counting the unnamed rows is looked up too.
    const std::string strLeftOut = LeftOutMessage(Plan(0, 0, true, 22), table, Marked);
    EXPECT_FALSE(HasNonAscii(strLeftOut));
    EXPECT_NE(LeftOutMessage(Plan(0, 0, true, 22), table).find("\nr%2（0 MByte）"),
              std::string::npos);
}
