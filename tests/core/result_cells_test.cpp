// The cell texts of the result list and the totals of the details pane.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "result_fixture.h"
#include "results/result_cells.h"

namespace {

// Copies str into a buffer of cchBuffer bytes, cut to cchBuffer - 1 bytes and terminated; a cut
// never splits a UTF-8 sequence. Returns the bytes written before the terminator.
std::size_t CopyCellText(const std::string& str, char* pszBuffer, std::size_t cchBuffer)
{
    if (cchBuffer == 0)
        return 0;
    std::size_t cb = str.size() < cchBuffer - 1 ? str.size() : cchBuffer - 1;
    if (cb < str.size()) {
        // Back up over continuation bytes so that the cut falls between characters.
        while (cb > 0 && (static_cast<unsigned char>(str[cb]) & 0xC0) == 0x80)
            --cb;
    }
    std::memcpy(pszBuffer, str.data(), cb);
    pszBuffer[cb] = '\0';
    return cb;
}

class ResultCellsTest : public StoreTest {
protected:
    // A data list whose rows show the given MByte texts, taken into the item table in that
    // order (all rows the same size, so the search order is the list order).
    void MakeTable(const std::vector<std::string>& arrMByte)
    {
        std::vector<DataRecord> arrRows(arrMByte.size());
        for (std::size_t i = 0; i < arrRows.size(); ++i) {
            arrRows[i].nImage = static_cast<int>(i);
            arrRows[i].dwSector = 1;
            arrRows[i].strMByte = arrMByte[i];
        }
        ASSERT_EQ(m_table.BuildItemTable(arrRows, {}, false, 1000).eStatus, BuildStatus::kOk);
    }

    std::string Cell(std::size_t nResult, int nColumn, int nSectorField = 0)
    {
        return ResultCellText(*g_arrResults.At(nResult), nColumn, nSectorField, m_table);
    }

    ItemTable m_table;
};

TEST_F(ResultCellsTest, NumberColumns)
{
    MakeTable({"1"});
    struct Case {
        const char* pszName;
        std::uint32_t dwTotal;
        int nColumn;
        int nSectorField;
        const char* pszText;
    };
    const Case aCases[] = {
        {"244 sectors round down to 0 MByte", 244, kColTotal, 0, "0"},
        {"245 sectors round up to 1 MByte", 245, kColTotal, 0, "1"},
        {"a DVD's worth", 2294922, kColTotal, 0, "4700"},
        {"largest total", 4294967295u, kColTotal, 0, "8796093"},
        {"space left under the target", 2294000, kColDiff, 2294922, "922"},
        {"the field edited below the total", 2294000, kColDiff, 2293000, "-1000"},
        {"an empty field gives the negated total", 2294000, kColDiff, 0, "-2294000"},
        {"32-bit wrap-around", 4294967295u, kColDiff, 0, "1"},
        {"count", 7, kColCount, 0, "1"},
        {"index of the first result", 7, kColIndex, 0, "0"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Reset();
        AddResult(c.dwTotal, 1);
        EXPECT_EQ(Cell(0, c.nColumn, c.nSectorField), c.pszText);
    }
}

TEST_F(ResultCellsTest, DetailsTotals)
{
    EXPECT_EQ(TotalMByteText(244), "0");
    EXPECT_EQ(TotalMByteText(245), "1");
    EXPECT_EQ(TotalByteText(244), "499712");
    EXPECT_EQ(TotalByteText(4294967295u), "8796093020160");
}

TEST_F(ResultCellsTest, DetailsColumnJoinsTheItemsInStoredOrder)
{
    MakeTable({"700", "650", "12"});
    AddResult(3, 1, {1});
    AddResult(3, 3, {0, 1, 2});
    EXPECT_EQ(Cell(0, kColDetails), "650");
    EXPECT_EQ(Cell(1, kColDetails), "700+650+12");
}

// 254 two-digit texts make 761 characters; the list's buffer is smaller and nothing is written
// past it (the buffers are heap blocks of exactly their size, so the sanitizer sees any overrun).
TEST_F(ResultCellsTest, LongDetailsAreCutToTheBuffer)
{
    std::vector<std::string> arrMByte;
    std::vector<std::uint8_t> arrItems;
    for (int i = 0; i < 254; ++i) {
        arrMByte.push_back(std::to_string(10 + i % 90));
        arrItems.push_back(static_cast<std::uint8_t>(i));
    }
    MakeTable(arrMByte);
    AddResult(254, 254, arrItems);
    const std::string strText = Cell(0, kColDetails);
    ASSERT_EQ(strText.size(), 761u);
    EXPECT_EQ(strText.substr(0, 9), "10+11+12+");

    for (std::size_t cch : {std::size_t(1), std::size_t(260), std::size_t(761), std::size_t(762)}) {
        auto pszBuffer = std::make_unique<char[]>(cch);
        const std::size_t cb = CopyCellText(strText, pszBuffer.get(), cch);
        EXPECT_EQ(cb, std::min(cch - 1, strText.size()));
        EXPECT_EQ(std::string(pszBuffer.get()), strText.substr(0, cb));
    }
}

TEST_F(ResultCellsTest, ACutNeverSplitsACharacter)
{
    const std::string str = "あい";  // three bytes each
    char szBuffer[6];
    EXPECT_EQ(CopyCellText(str, szBuffer, sizeof(szBuffer)), 3u);
    EXPECT_STREQ(szBuffer, "あ");
    EXPECT_EQ(CopyCellText(str, szBuffer, 3), 0u);
    EXPECT_STREQ(szBuffer, "");
}

}  // namespace
