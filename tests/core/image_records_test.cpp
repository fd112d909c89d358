// Directory records of links: each case's length and continuation bytes as read back from an
// image xorriso 1.5.4 wrote (`-as mkisofs -R -J -iso-level 3`, the records of one folder parsed
// by hand), so the Rock Ridge SL entries are counted as xorriso splits them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/image_records.h"

namespace {

std::string Components(int nCount)
{
    std::string str;
    for (int i = 0; i < nCount; ++i)
        str += (i > 0 ? "/comp" : "comp") + std::string(i < 10 ? "0" : "") + std::to_string(i);
    return str;
}

TEST(ImageRecords, LinksAsXorrisoWritesThem)
{
    struct Case {
        const char* pszWhat;
        std::size_t nId;    // the ISO identifier with its ";1"
        std::size_t nName;  // the name's bytes (Rock Ridge NM)
        std::string strTarget;
        std::uint64_t liLength;
        std::uint64_t liContinuation;
    };
    const Case arrCases[] = {
        // "A.;1": 38 bytes before the fields, 62 of PX and TF, 6 of NM, then the SL entry.
        {"absolute: a root component and two", 4, 1, "/etc/hostname", 128, 0},  // SL 5+2+5+10
        {"dots are flags alone", 4, 1, "../../x/./y", 124, 0},                  // SL 5+2+2+3+2+3
        {"a parent", 4, 1, "..", 114, 0},
        {"the root alone", 4, 1, "/", 114, 0},  // 113, even
        {"a trailing separator ends it", 4, 1, "a/", 114, 0},
        // Too long for the record: the CE field takes its place and all of SL moves out.
        {"30 components", 4, 1, Components(30), 134, 245},
        {"60 components: two SL entries", 4, 1, Components(60), 134, 253 + 237},
        {"one component of 255 bytes, split", 4, 1, std::string(255, 'x'), 134, 255 + 14},
        {"long components split over entries", 4, 1,
         "/" + std::string(200, 'y') + "/" + std::string(255, 'z'), 134, 473},
        {"long components, each begun in the entry before", 4, 1,
         std::string(250, 'q') + "/" + std::string(250, 'r') + "/s", 134, 526},
        // A 31-character identifier: 66 bytes before the fields, 188 for them.
        {"a long name already in the continuation area", 33, 150, std::string(100, 'n'), 254,
         5 + 57 + 107},
        {"a name that fits, but not with its link", 33, 100, std::string(120, 't'), 254,
         5 + 7 + 127},
    };
    for (const Case& c : arrCases) {
        const std::string_view strTarget = c.strTarget;
        const image_records::IsoRecord rec =
            image_records::IsoRecordOf(c.nId, c.nName, false, &strTarget);
        EXPECT_EQ(rec.liLength, c.liLength) << c.pszWhat;
        EXPECT_EQ(rec.liContinuation, c.liContinuation) << c.pszWhat;
    }
    // The same names as no links: no SL at all.
    EXPECT_EQ(image_records::IsoRecordOf(4, 1, false).liLength, 106u);
    EXPECT_EQ(image_records::IsoRecordOf(33, 100, false).liContinuation, 0u);
}

}  // namespace
