#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>

#include "data/image_names.h"
#include "image/image_writer.h"
#include "random_folder.h"
#include "temp_tree.h"

namespace {

struct NameCase {
    const char* pszCase;
    std::string strName;
    bool bDir;
    std::string strIso;  // as xorriso 1.5 writes it at ISO level 3 (without ";1")
    std::u16string strJoliet;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.pszCase;
}

std::string Rep(char c, int n)
{
    return std::string(static_cast<std::size_t>(n), c);
}
std::u16string Rep16(char16_t c, int n)
{
    return std::u16string(static_cast<std::size_t>(n), c);
}

// Joliet with xorriso's long names: 103 characters, a file's extension after them.
const NameCase kCases[] = {
    {"short_file_gets_a_dot", "z", false, "Z.", u"z"},
    {"extension_kept", "f10.dat", false, "F10.DAT", u"f10.dat"},
    {"long_name_cut_before_the_extension", Rep('a', 150) + ".txt", false, Rep('A', 27) + ".TXT",
     Rep16(u'a', 100) + u".txt"},
    {"long_name_without_extension", Rep('b', 150), false, Rep('B', 30) + ".", Rep16(u'b', 103)},
    {"long_extension_cut_to_three", Rep('c', 150) + ".abcdefgh", false, Rep('C', 27) + ".ABC",
     Rep16(u'c', 100) + u".abc"},
    {"short_extension_kept", Rep('e', 150) + ".ab", false, Rep('E', 28) + ".AB",
     Rep16(u'e', 101) + u".ab"},
    {"long_extension_takes_the_room", "x." + Rep('f', 150), false, "X." + Rep('F', 29),
     u"x." + Rep16(u'f', 102)},
    {"name_of_the_longest_whole", Rep('h', 100) + ".txt", false, Rep('H', 27) + ".TXT",
     Rep16(u'h', 100) + u".txt"},
    {"folder_with_extension", Rep('g', 150) + ".ab", true, Rep('G', 28) + ".AB", Rep16(u'g', 103)},
    {"long_folder", "d" + Rep('a', 150), true, "D" + Rep('A', 29), u"d" + Rep16(u'a', 102)},
    {"inner_dots_of_a_file", "ab.c.d.txt", false, "AB_C_D.TXT", u"ab.c.d.txt"},
    // A folder's last dot stays as a file's does; without an extension it gets none.
    {"inner_dots_of_a_folder", "ab.c.d", true, "AB_C.D", u"ab.c.d"},
    {"folder_of_leading_dots", "..x", true, "_.X", u"..x"},
    {"folder_ending_in_a_dot", "end.", true, "END_", u"end."},
    {"folder_without_extension", "plain", true, "PLAIN", u"plain"},
    {"japanese_one_mark_per_character", "日本.txt", false, "__.TXT", u"日本.txt"},
    // Beyond the Basic Multilingual Plane a character is one '_' in both trees.
    {"emoji_folder", "😀😀😀", true, "___", u"___"},
    {"emoji_among_letters", "a😀b", false, "A_B.", u"a_b"},
    {"supplementary_ideograph", "𠮷野家.txt", false, "___.TXT", u"_野家.txt"},
    {"invalid_utf8_byte", "x\xffy", false, "X_Y.", u"x_y"},
    {"replacement_character_kept_in_joliet", "x\xef\xbf\xbdy", false, "X_Y.", u"x\xfffdy"},
    {"joliet_forbidden_characters", "a;b*c", false, "A_B_C.", u"a_b_c"},
};

class NameCases : public testing::TestWithParam<NameCase> {};

TEST_P(NameCases, MatchXorriso)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(IsoIdentifier(c.strName, c.bDir), c.strIso);
    EXPECT_EQ(JolietIdentifier(c.strName, c.bDir), c.strJoliet);
}

INSTANTIATE_TEST_SUITE_P(, NameCases, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszCase); });

// Names that come out the same are numbered, all of them, the way xorriso renames them.
TEST(ImageNames, CollisionsAreNumbered)
{
    EXPECT_EQ(IsoIdentifiers({"Abc", "abc", "b"}, {false, false, false}),
              (std::vector<std::string>{"ABC0.", "ABC1.", "B."}));
    // The numbers follow the names' byte order, not the order the entries come in.
    EXPECT_EQ(IsoIdentifiers({"あ", "一", "é"}, {false, false, false}),
              (std::vector<std::string>{"_1.", "_2.", "_0."}));
    // Joliet keeps case, so these stay apart there.
    EXPECT_EQ(JolietIdentifiers({"Abc", "abc"}, {false, false}),
              (std::vector<std::u16string>{u"Abc", u"abc"}));
    // Long names give the digits room at the end of the name; an extension that leaves none gives
    // way to them; a file's name ending in a dot loses it; a folder's dots are no extension.
    const std::string strLong(110, 'l');
    const std::u16string strE(102, u'e');
    EXPECT_EQ(
        JolietIdentifiers({strLong + "3.txt", strLong + "4.txt", "." + std::string(110, 'e') + "a",
                           "." + std::string(110, 'e') + "b", "a*", "a?", "a:.", "a;."},
                          std::vector<bool>(8, false)),
        (std::vector<std::u16string>{std::u16string(99, u'l') + u"0.txt",
                                     std::u16string(99, u'l') + u"1.txt", u"0." + strE,
                                     u"1." + strE, u"a_0", u"a_1", u"a_2", u"a_3"}));
    EXPECT_EQ(JolietIdentifiers({"d.x*", "d.x?", strLong + "d1", strLong + "1"},
                                {true, true, true, false}),
              (std::vector<std::u16string>{u"d.x_0", u"d.x_1", std::u16string(102, u'l') + u"1",
                                           std::u16string(102, u'l') + u"0"}));
}

// The identifiers of the entries of the folder "/t" in one tree of an ISO image file, read from its
// volume descriptors and directory records: ISO 9660 without ";1", Joliet as UCS-2 units.
class ImageFolder {
public:
    ImageFolder(const std::string& strImage, bool bJoliet) : m_in(strImage, std::ios::binary)
    {
        for (std::uint32_t n = 16; n < 64; ++n) {
            const std::string strSector = Read(n, 2048);
            const auto nType = static_cast<unsigned char>(strSector[0]);
            if (nType == 255)
                break;
            const std::string strEscape = strSector.substr(88, 3);
            const bool bIsJoliet =
                nType == 2 && (strEscape == "%/@" || strEscape == "%/C" || strEscape == "%/E");
            if ((nType == 1 && !bJoliet) || (bIsJoliet && bJoliet)) {
                for (const Record& rec : Records(strSector.substr(156, 34))) {
                    if (rec.strId == (bJoliet ? std::string("\0t", 2) : std::string("T")))
                        m_arrIds = Records(rec.strRecord);
                }
            }
        }
    }
    std::vector<std::string> IsoIds() const
    {
        std::vector<std::string> arr;
        for (const Record& rec : m_arrIds)
            arr.push_back(rec.bDir ? rec.strId : rec.strId.substr(0, rec.strId.size() - 2));
        std::sort(arr.begin(), arr.end());
        return arr;
    }
    std::vector<std::u16string> JolietIds() const
    {
        std::vector<std::u16string> arr;
        for (const Record& rec : m_arrIds) {
            std::u16string str;
            for (std::size_t i = 0; i + 1 < rec.strId.size(); i += 2)
                str.push_back(static_cast<char16_t>(static_cast<unsigned char>(rec.strId[i]) << 8 |
                                                    static_cast<unsigned char>(rec.strId[i + 1])));
            arr.push_back(str);
        }
        std::sort(arr.begin(), arr.end());
        return arr;
    }

private:
    struct Record {
        std::string strRecord;
        std::string strId;
        bool bDir;
    };
    static std::uint32_t Le32(const std::string& str, std::size_t i)
    {
        std::uint32_t dw = 0;
        for (int k = 3; k >= 0; --k)
            dw = dw << 8 | static_cast<unsigned char>(str[i + static_cast<std::size_t>(k)]);
        return dw;
    }
    std::string Read(std::uint32_t nSector, std::uint32_t nBytes)
    {
        std::string str(nBytes, '\0');
        m_in.seekg(static_cast<std::streamoff>(nSector) * 2048);
        m_in.read(str.data(), static_cast<std::streamsize>(nBytes));
        return str;
    }
    // The entries of the directory a record points at, without "." and "..".
    std::vector<Record> Records(const std::string& strDirRecord)
    {
        const std::string strDir = Read(Le32(strDirRecord, 2), Le32(strDirRecord, 10));
        std::vector<Record> arr;
        for (std::size_t i = 0; i < strDir.size();) {
            const auto nLength = static_cast<unsigned char>(strDir[i]);
            if (nLength == 0) {
                i = (i / 2048 + 1) * 2048;  // records never straddle a sector
                continue;
            }
            const std::string strRecord = strDir.substr(i, nLength);
            const std::string strId =
                strRecord.substr(33, static_cast<unsigned char>(strRecord[32]));
            if (strId != std::string(1, '\0') && strId != "\x01")
                arr.push_back(Record{strRecord, strId, (strRecord[25] & 2) != 0});
            i += nLength;
        }
        return arr;
    }

    std::ifstream m_in;
    std::vector<Record> m_arrIds;
};

// Both trees' identifiers of seeded random folders against the images xorriso builds of them.
TEST(ImageNames, MatchTheImagesXorrisoBuilds)
{
    std::mt19937 rng(23);
    for (int nFolder = 0; nFolder < 12; ++nFolder) {
        TempTree tree;
        tree.Dir("t");
        std::vector<std::string> arrNames;
        std::vector<bool> arrDir;
        for (const ImageEntry& entry : RandomFolder(rng, 200)) {
            if (entry.strName.size() > 255)
                continue;  // more than a file system's name holds
            if (entry.bDir)
                tree.Dir("t/" + entry.strName);
            else
                tree.File("t/" + entry.strName, 0);
            arrNames.push_back(entry.strName);
            arrDir.push_back(entry.bDir);
        }
        const std::string strImage = tree.Path("t.iso");
        const ImageResult result =
            WriteImageFile(ImageItemsOfPaths({tree.Path("t")}), strImage, false, {});
        ASSERT_EQ(result.eStatus, ImageStatus::kOk) << result.strMessage;
        std::vector<std::string> arrIso = IsoIdentifiers(arrNames, arrDir);
        std::vector<std::u16string> arrJoliet = JolietIdentifiers(arrNames, arrDir);
        std::sort(arrIso.begin(), arrIso.end());
        std::sort(arrJoliet.begin(), arrJoliet.end());
        EXPECT_EQ(ImageFolder(strImage, false).IsoIds(), arrIso) << "folder " << nFolder;
        EXPECT_EQ(ImageFolder(strImage, true).JolietIds(), arrJoliet) << "folder " << nFolder;
    }
}

}  // namespace
