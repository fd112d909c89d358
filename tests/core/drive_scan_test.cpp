// Finding the drives: the lines of xorriso's drive list, and a whole scan through a stand-in
// xorriso that answers from recorded reports (this machine has no optical drive).
#include "image/drive_scan.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "temp_tree.h"

namespace {

// Feeds single lines to ParseDeviceLine. A drive line needs a leading number, -dev and a closed,
// non-empty quoted address; vendor and model may be missing and then come back empty, and padding
// at the end of a quoted name is cut, so 'ASUS    ' gives ASUS.
TEST(DriveScan, DeviceLines)
{
    const struct {
        const char* pszLine;
        bool bDrive;
        const char* pszAddress;
        const char* pszVendor;
        const char* pszModel;
    } cases[] = {
        {"0  -dev '/dev/sr0' rwrw-- :  'HL-DT-ST' 'DVDRAM GH24NSD1' ", true, "/dev/sr0", "HL-DT-ST",
         "DVDRAM GH24NSD1"},
        {"1  -dev '/dev/cdrw'   rwrw-- :  'TSSTcorp' 'CDDVDW SH-S223B'", true, "/dev/cdrw",
         "TSSTcorp", "CDDVDW SH-S223B"},
        {"12 -dev '/dev/sr12' rwrw-- :  'ASUS    ' 'BW-16D1HT       '", true, "/dev/sr12", "ASUS",
         "BW-16D1HT"},
        // A quote inside an address is written as '"'"'.
        {"0  -dev '/dev/it'\"'\"'s' rwrw-- :  'V' 'M'", true, "/dev/it's", "V", "M"},
        {"0  -dev '/dev/sr0' rwrw--", true, "/dev/sr0", "", ""},
        {"Full drive scan of 2 devices:", false, "", "", ""},
        {"xorriso : SORRY : No drives found", false, "", "", ""},
        {"-dev '/dev/sr0' rwrw-- :  'V' 'M'", false, "", "", ""},
        {"0  -dev /dev/sr0 rwrw-- :  'V' 'M'", false, "", "", ""},
        {"0  -dev '/dev/sr0 rwrw--", false, "", "", ""},
        {"0  -dev '' rwrw--", false, "", "", ""},
        {"0  -devices", false, "", "", ""},
    };
    for (const auto& c : cases) {
        // A new drive for each line, so that a field left over from the line before cannot pass
        // for a parsed one.
        OpticalDrive drive;
        ASSERT_EQ(ParseDeviceLine(c.pszLine, &drive), c.bDrive) << c.pszLine;
        // For a rejected line only the return value counts; the empty strings in its row are not
        // compared.
        if (!c.bDrive)
            continue;
        EXPECT_EQ(drive.strAddress, c.pszAddress) << c.pszLine;
        EXPECT_EQ(drive.strVendor, c.pszVendor) << c.pszLine;
        EXPECT_EQ(drive.strModel, c.pszModel) << c.pszLine;
    }
}

// Puts a fake xorriso first on PATH and has it answer from the files that Report writes into
// m_tree. Both variables belong to the whole process, so TearDown has to undo them for the tests
// that follow.
class FakeXorrisoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* pszPath = std::getenv("PATH");
        // Copied at once, because the setenv below may invalidate the pointer that getenv
        // returned.
        m_strPath = pszPath != nullptr ? pszPath : "";
        setenv("PATH", (std::string(BRIMLO_FAKE_XORRISO) + ":" + m_strPath).c_str(), 1);
        setenv("BRIMLO_FAKE_REPORTS", m_tree.Root().c_str(), 1);
    }
    void TearDown() override
    {
        setenv("PATH", m_strPath.c_str(), 1);
        unsetenv("BRIMLO_FAKE_REPORTS");
    }
    void Report(const std::string& strName, const std::string& strText)
    {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a scan reads it.
        std::ofstream(m_tree.Path(strName)) << strText;
    }

    TempTree m_tree;
    std::string m_strPath;
};

TEST_F(FakeXorrisoTest, BlankDiscsAmongTheDrives)
{
    Report("devices", "0  -dev '/dev/sr0' rwrw-- :  'HL-DT-ST' 'DVDRAM GH24NSD1' \n"
                      "1  -dev '/dev/sr1' rwrw-- :  'PIONEER ' 'BD-RW   BDR-209D' \n"
                      "2  -dev '/dev/sr2' rwrw-- :  'TSSTcorp' 'CDDVDW SH-S223B' \n");
    // A media report is named after the drive's address with each slash as an underscore: /dev/sr0
    // gives media_dev_sr0.
    Report("media_dev_sr0", "Drive current: -outdev '/dev/sr0'\n"
                            "Media current: DVD-R sequential recording\n"
                            "Media status : is blank\n"
                            "Media summary: 0 sessions, 0 data blocks, 0 data, 4489m free\n"
                            "Media space  : 2298496s\n"
                            "After commit : 2298496s\n");
    Report("media_dev_sr1", "Drive current: -outdev '/dev/sr1'\n"
                            "Media current: BD-R sequential recording\n"
                            "Media status : is written , is closed\n"
                            "Media space  : 0s\n");
    Report("media_dev_sr2", "Drive current: -outdev '/dev/sr2'\n"
                            "Media current: is not recognizable\n"
                            "Media status : is not recognizable\n");
    const DriveScan scan = ScanDrives();
    EXPECT_FALSE(scan.bNoXorriso);
    ASSERT_EQ(scan.arrDrives.size(), 3u);
    EXPECT_EQ(scan.arrDrives[1].strVendor, "PIONEER");
    EXPECT_TRUE(HoldsBlankDisc(scan.arrDrives[0]));
    // The count is in sectors of 2048 bytes: 512 make a MiB, so 2298496 are the 4489m of the
    // summary line.
    EXPECT_EQ(scan.arrDrives[0].space.media.liFreeSectors, 2298496u);
    EXPECT_EQ(BlankDiscTargetName(scan.arrDrives[0]), "DVD-R /dev/sr0");
    EXPECT_FALSE(HoldsBlankDisc(scan.arrDrives[1]));  // written and closed
    EXPECT_FALSE(HoldsBlankDisc(scan.arrDrives[2]));  // no disc
}

TEST_F(FakeXorrisoTest, NoDriveAndNoXorriso)
{
    // xorriso finds no drive: it says so on standard error and fails.
    Report("devices.status", "32\n");
    // A scan that fails for want of a drive still found the program, so bNoXorriso stays false.
    const DriveScan none = ScanDrives();
    EXPECT_FALSE(none.bNoXorriso);
    EXPECT_TRUE(none.arrDrives.empty());

    // PATH is now the temporary tree alone, which holds a report but no xorriso, so the program
    // cannot be found; TearDown brings the old PATH back.
    setenv("PATH", m_tree.Root().c_str(), 1);
    EXPECT_TRUE(ScanDrives().bNoXorriso);
}

}  // namespace
