/*
 * Feeds single lines of xorriso output to the parsers and checks both what they read and which
 * lines they turn down. Progress, size, comparison and warning parsers answer by their return
 * value and write the figures or text through a pointer. The media parser returns nothing that is
 * checked here: it is called once per line and gathers what it finds in one report, which is
 * compared after the last line.
 */
#include <gtest/gtest.h>

#include "image/xorriso_report.h"

namespace {

TEST(XorrisoReport, WriteProgressLines)
{
    // One object serves all three reports, so a value left over from an earlier line would show up
    // in the checks of a later one.
    WriteProgress p;
    ASSERT_TRUE(ParseWriteProgress(
        "xorriso : UPDATE : Writing:     133936s   12.8%   fifo  96%  buf  50%  338.6xD ", &p));
    EXPECT_EQ(p.liSectors, 133936u);
    EXPECT_DOUBLE_EQ(p.dPercent, 12.8);
    // The letter after the speed picks the unit: D counts 1385000 bytes per second, C further down
    // 176400. Here 338.6 gives 468961000 bytes per second, so the rest takes about 3.98 seconds.
    EXPECT_DOUBLE_EQ(p.dBytesPerSecond, 338.6 * 1385000.0);
    // 133936 sectors are 12.8 %: 912464 are left, at the speed above.
    EXPECT_NEAR(p.dSecondsLeft, (133936 * 100.0 / 12.8 - 133936) * 2048 / (338.6 * 1385000.0),
                1e-6);

    // The first report has no speed yet; a CD burner reports in multiples of 176400 bytes.
    ASSERT_TRUE(ParseWriteProgress(
        "xorriso : UPDATE : Writing:      19312s    1.8%   fifo   0%  buf  50%", &p));
    // The line before set a speed, so a report without one must reset it to 0, and the time left
    // to -1 for unknown.
    EXPECT_EQ(p.dBytesPerSecond, 0);
    EXPECT_EQ(p.dSecondsLeft, -1);
    ASSERT_TRUE(ParseWriteProgress(
        "xorriso : UPDATE : Writing:   2000s  50.0%  fifo 100%  buf  99%  16.0xC", &p));
    EXPECT_DOUBLE_EQ(p.dBytesPerSecond, 16 * 176400.0);

    // Neither a percentage under the UPDATE prefix nor the word "Writing:" is enough without the
    // figures of a write.
    for (const char* psz :
         {"xorriso : UPDATE :  44.92% done, estimate finish Sun Dec 20 10:22:40 2026",
          "xorriso : UPDATE :       2 files added in 1 seconds", "Writing: nonsense"})
        EXPECT_FALSE(ParseWriteProgress(psz, &p)) << psz;
}

TEST(XorrisoReport, SizesAndComparison)
{
    std::uint64_t li = 0;
    EXPECT_TRUE(ParseSectorCount("184", &li));
    EXPECT_EQ(li, 184u);
    // The number must be the whole text: trailing words are refused, and so is an empty string.
    EXPECT_FALSE(ParseSectorCount("184 sectors", &li));
    EXPECT_FALSE(ParseSectorCount("", &li));
    EXPECT_TRUE(ParseImageProduced("ISO image produced: 1048760 sectors", &li));
    EXPECT_EQ(li, 1048760u);

    std::string str;
    EXPECT_TRUE(ParseCompareDifference(
        "- '/tmp/w/small' (DISK) : content  :  differs by at least 8 bytes. First at 6", &str));
    // The leading "- " is cut off and the rest is kept unchanged, double spaces included.
    EXPECT_EQ(str, "'/tmp/w/small' (DISK) : content  :  differs by at least 8 bytes. First at 6");
    EXPECT_TRUE(ParseCompareDifference(
        "- '/tmp/w/small' (DISK) : st_size  :  14  <>  6      diff= 8", &str));
    // Time stamps alone are no difference of the data.
    EXPECT_FALSE(ParseCompareDifference(
        "- '/tmp/w/small' (DISK) : st_mtime :  Dec 20 10:23  <>  Dec 20 10:22      diff= 29 s",
        &str));
    EXPECT_FALSE(ParseCompareDifference("Both file objects match as far as expectable.", &str));
    // What only Rock Ridge holds, by its path in the image (which may hold the words that follow
    // it).
    EXPECT_TRUE(ParseJolietLack(
        "libisofs: WARNING : Cannot add /d/ff1 to Joliet tree. Special files can only be "
        "added to a Rock Ridge tree.",
        &str));
    EXPECT_EQ(str, "/d/ff1");
    EXPECT_TRUE(ParseJolietLack(
        "libisofs: WARNING : Cannot add /d/x to Joliet tree.y to Joliet tree. Symlinks "
        "can only be added to a Rock Ridge tree.",
        &str));
    // The path runs to the last " to Joliet tree.", as stopping at the first would give only
    // "/d/x".
    EXPECT_EQ(str, "/d/x to Joliet tree.y");
    EXPECT_FALSE(ParseJolietLack("libisofs: WARNING : Cannot add /d/x to image", &str));
    EXPECT_TRUE(IsCompareFailure("Differences detected."));
    EXPECT_TRUE(IsFailureLine("libisofs: FAILURE : File \"/big\" cannot be added to image"));
    EXPECT_FALSE(IsFailureLine("xorriso : UPDATE :  0.59% done"));
}

// Reports of a drive, as xorriso gives them for -outdev DRIVE -tell_media_space.
TEST(XorrisoReport, MediaReports)
{
    // bSpace says whether a free size was reported at all, which liFree cannot: it is 0 both for
    // the closed disc and for no disc.
    struct Case {
        const char* pszCase;
        std::vector<const char*> arrLines;
        bool bMedium, bBlank, bSpace;
        std::uint64_t liFree;
    };
    // The blank disc's 2298496 sectors of 2048 bytes are 4489.25 MiB, so the exact figure comes
    // from the space line, not from the rounded 4489m of the summary.
    const Case kCases[] = {
        {"blank_dvd_r",
         {"Drive current: -outdev '/dev/sr0'", "Media current: DVD-R sequential recording",
          "Media status : is blank", "Media summary: 0 sessions, 0 data blocks, 0 data, 4489m free",
          "Media space  : 2298496s", "After commit : 2298496s"},
         true,
         true,
         true,
         2298496},
        {"written_bd_r",
         {"Media current: BD-R sequential recording", "Media status : is written , is closed",
          "Media space  : 0s"},
         true,
         false,
         true,
         0},
        {"no_disc",
         {"Media current: is not recognizable", "Media status : is not recognizable"},
         false,
         false,
         false,
         0},
        {"stdio_file",
         {"Media current: stdio file, overwriteable", "Media status : is blank",
          "Media space  : 37587376s"},
         true,
         true,
         true,
         37587376},
    };
    for (const Case& c : kCases) {
        // A fresh report for each case, since what one line sets has to last through the lines
        // after it and must not reach the next case.
        MediaReport report;
        for (const char* psz : c.arrLines)
            ParseMediaLine(psz, &report);
        EXPECT_EQ(report.bMedium, c.bMedium) << c.pszCase;
        EXPECT_EQ(report.bBlank, c.bBlank) << c.pszCase;
        EXPECT_EQ(report.bSpace, c.bSpace) << c.pszCase;
        EXPECT_EQ(report.liFreeSectors, c.liFree) << c.pszCase;
    }
}

}  // namespace
