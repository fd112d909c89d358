#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <grp.h>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/wait.h>

#include <sys/stat.h>

#include "image/child_process.h"
#include "image/image_writer.h"
#include "temp_tree.h"

namespace {

// Every file below strDir as relative path -> content ("<dir>" for folders).
void ReadTree(const std::string& strDir, const std::string& strRel,
              std::map<std::string, std::string>* pOut)
{
    DIR* pDir = opendir((strDir + strRel).c_str());
    ASSERT_NE(pDir, nullptr) << strDir + strRel;
    while (const dirent* p = readdir(pDir)) {
        const std::string strName = p->d_name;
        if (strName == "." || strName == "..")
            continue;
        const std::string strChild = strRel + "/" + strName;
        struct stat st;
        ASSERT_EQ(lstat((strDir + strChild).c_str(), &st), 0);
        if (S_ISDIR(st.st_mode)) {
            (*pOut)[strChild] = "<dir>";
            ReadTree(strDir, strChild, pOut);
        } else {
            std::ifstream in(strDir + strChild, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            (*pOut)[strChild] = ss.str();
        }
    }
    closedir(pDir);
}

// A small combination with names xorriso's graft points treat specially, and a folder left out.
class ImageWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_tree.Dir("src");
        m_tree.Dir("src/-dash");
        m_tree.File("src/-dash/one", 5000);
        m_tree.Dir("src/a=b");
        m_tree.Dir("src/a=b/empty");
        m_tree.File("src/a=b/zero", 0);
        m_tree.File("src/back\\slash", 3);
        // xorriso unescapes "\\=" and "\\\\" on both sides of a graft point.
        m_tree.File("src/x\\=y", 7);
        m_tree.File("src/two\\\\back", 9);
        m_tree.File("src/日本語.txt", 2049);
        m_tree.Dir("src/left out");
        m_tree.File("src/left out/x", 10);
        for (const char* psz :
             {"-dash", "a=b", "back\\slash", "x\\=y", "two\\\\back", "日本語.txt"})
            m_arrPaths.push_back(m_tree.Path(std::string("src/") + psz));
        m_tree.Dir("out");
    }

    // What the combination's items look like on disk, as they should stand at the image's root.
    std::map<std::string, std::string> Expected()
    {
        std::map<std::string, std::string> map;
        ReadTree(m_tree.Path("src"), "", &map);
        // rfind at position 0 is a prefix test, so the folder and "/left out/x" both go. erase
        // returns the next iterator, since the erased one can no longer be advanced.
        for (auto it = map.begin(); it != map.end();)
            it = it->first.rfind("/left out", 0) == 0 ? map.erase(it) : std::next(it);
        return map;
    }

    std::map<std::string, std::string> Extracted(const std::string& strImage)
    {
        const std::string strTo = m_tree.Path("x");
        const ProcessResult run =
            RunProcess({"osirrox", "-indev", strImage, "-extract", "/", strTo}, {},
                       [](const std::string&, bool) {});
        EXPECT_EQ(run.nExitStatus, 0);
        std::map<std::string, std::string> map;
        ReadTree(strTo, "", &map);
        std::system(("chmod -R u+w '" + strTo + "'").c_str());  // osirrox keeps read-only modes
        return map;
    }

    const TempTree& tree() const { return m_tree; }
    TempTree m_tree;
    std::vector<std::string> m_arrPaths;
};

TEST_F(ImageWriterTest, ImageFileHoldsExactlyTheItems)
{
    const std::string strImage = m_tree.Path("out/disc.iso");
    int nReports = 0;
    const ImageResult result = WriteImageFile(ImageItemsOfPaths(m_arrPaths), strImage, true,
                                              [&](const WriteProgress&) { ++nReports; });
    ASSERT_EQ(result.eStatus, ImageStatus::kOk) << result.strMessage;
    EXPECT_TRUE(result.arrDifferences.empty());
    // Measuring the same items must give exactly the sector count that was written, and the file's
    // length must match it: 200 sectors would be 409600 bytes.
    EXPECT_EQ(result.liSectors, MeasureImage(ImageItemsOfPaths(m_arrPaths)).liSectors);
    struct stat st;
    ASSERT_EQ(stat(strImage.c_str(), &st), 0);
    EXPECT_EQ(static_cast<std::uint64_t>(st.st_size), result.liSectors * 2048);
    EXPECT_EQ(Extracted(strImage), Expected());
    std::map<std::string, std::string> mapOut;
    ReadTree(m_tree.Path("out"), "", &mapOut);
    EXPECT_EQ(mapOut.size(), 1u);  // no temporary file left beside it
}

TEST_F(ImageWriterTest, DriveWritingThroughThePseudoDrive)
{
    const std::string strDisc = m_tree.Path("out/disc");
    const DriveSpace blank = QueryDriveSpace("stdio:" + strDisc);
    ASSERT_TRUE(blank.bOk);
    EXPECT_TRUE(blank.media.bBlank);
    EXPECT_TRUE(blank.media.bSpace);

    const ImageResult result =
        WriteImageToDrive(ImageItemsOfPaths(m_arrPaths), "stdio:" + strDisc, true, {});
    ASSERT_EQ(result.eStatus, ImageStatus::kOk) << result.strMessage;
    EXPECT_EQ(Extracted(strDisc), Expected());
    const DriveSpace written = QueryDriveSpace("stdio:" + strDisc);
    EXPECT_FALSE(written.media.bBlank);
}

TEST_F(ImageWriterTest, RefusedAndMissing)
{
    // Two items of one name cannot both stand at the root; nothing is written.
    const std::vector<ImageItem> arrTwice = {{"same", m_arrPaths[0]}, {"same", m_arrPaths[1]}};
    EXPECT_EQ(WriteImageFile(arrTwice, m_tree.Path("out/x.iso"), false, {}).eStatus,
              ImageStatus::kBadItems);
    EXPECT_EQ(MeasureImage({}).eStatus, ImageStatus::kBadItems);

    const char* pszPath = std::getenv("PATH");
    const std::string strPath = pszPath != nullptr ? pszPath : "";
    setenv("PATH", m_tree.Path("out").c_str(), 1);
    const ImageResult missing =
        WriteImageFile(ImageItemsOfPaths(m_arrPaths), m_tree.Path("out/y.iso"), false, {});
    const ImageResult size = MeasureImage(ImageItemsOfPaths(m_arrPaths));
    setenv("PATH", strPath.c_str(), 1);
    EXPECT_EQ(missing.eStatus, ImageStatus::kNoXorriso);
    EXPECT_EQ(size.eStatus, ImageStatus::kNoXorriso);
    std::map<std::string, std::string> mapOut;
    ReadTree(m_tree.Path("out"), "", &mapOut);
    EXPECT_TRUE(mapOut.empty());
}

// The files of an image's Joliet tree, as xorriso reads that tree alone.
std::vector<std::string> JolietFiles(const std::string& strImage)
{
    std::vector<std::string> arr;
    RunProcess({"xorriso", "-read_fs", "norock", "-indev", strImage, "-find", "/", "-type", "f"},
               {"LC_ALL=C.UTF-8"}, [&](const std::string& strLine, bool bError) {
                   if (!bError && strLine.size() > 2 && strLine.front() == '\'')
                       arr.push_back(strLine.substr(1, strLine.size() - 2));
               });
    return arr;
}

// Joliet (what Windows reads) holds paths past 240 characters and names past 64, which it used to
// lack without a word; what it cannot hold at all, a FIFO, is named by measuring and by writing.
TEST(ImageWriter, JolietHoldsLongPathsAndNamesWhatItLacks)
{
    TempTree tree;
    std::string strPath = "deep";
    tree.Dir(strPath);
    for (int i = 1; i <= 45; ++i) {
        strPath += "/level_name_" + std::to_string(i);
        tree.Dir(strPath);
        tree.File(strPath + "/f", 10);
    }
    const std::string strLong = std::string(150, 'n') + ".txt";
    tree.File("deep/" + strLong, 5);
    ASSERT_EQ(mkfifo(tree.Path("deep/fifo").c_str(), 0644), 0);
    tree.Dir("out");
    const std::vector<ImageItem> arrItems = ImageItemsOfPaths({tree.Path("deep")});
    const std::string strImage = tree.Path("out/j.iso");
    const ImageResult result = WriteImageFile(arrItems, strImage, false, {});
    ASSERT_EQ(result.eStatus, ImageStatus::kOk) << result.strMessage;
    EXPECT_EQ(result.arrJolietLacks, std::vector<std::string>{"/deep/fifo"});
    EXPECT_EQ(MeasureImage(arrItems).arrJolietLacks, result.arrJolietLacks);
    const std::vector<std::string> arrFiles = JolietFiles(strImage);
    EXPECT_EQ(arrFiles.size(), 46u);
    EXPECT_NE(
        std::find(arrFiles.begin(), arrFiles.end(), "/deep/" + std::string(100, 'n') + ".txt"),
        arrFiles.end());
    const auto itDeepest = std::max_element(
        arrFiles.begin(), arrFiles.end(),
        [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    ASSERT_NE(itDeepest, arrFiles.end());
    EXPECT_EQ(itDeepest->size(),
              5u + 13 * 9 + 14 * 36 + 2);  // "/deep", "/level_name_1" to 45, "/f"
}

// 4 GB of sparse files: progress comes while writing, and a cancel leaves no image behind.
TEST(ImageWriter, CancelLeavesNoPartialImage)
{
    TempTree tree;
    tree.Dir("big");
    for (int i = 0; i < 4; ++i)
        tree.File("big/part" + std::to_string(i), 1000000000ull);
    tree.Dir("out");
    std::atomic<bool> bCancel{false};
    int nReports = 0;
    const ImageResult result = WriteImageFile(
        ImageItemsOfPaths({tree.Path("big")}), tree.Path("out/big.iso"), false,
        [&](const WriteProgress&) {
            ++nReports;
            bCancel = true;
        },
        &bCancel);
    EXPECT_EQ(result.eStatus, ImageStatus::kCancelled);
    EXPECT_GE(nReports, 1);
    std::map<std::string, std::string> mapOut;
    ReadTree(tree.Path("out"), "", &mapOut);
    EXPECT_TRUE(mapOut.empty());
}

// Nothing named *.part* in strDir: a refused or stopped image leaves no trace.
std::vector<std::string> PartFiles(const std::string& strDir)
{
    std::vector<std::string> arr;
    if (DIR* pDir = opendir(strDir.c_str())) {
        while (const dirent* p = readdir(pDir))
            if (std::string(p->d_name).find(".part") != std::string::npos)
                arr.push_back(p->d_name);
        closedir(pDir);
    }
    return arr;
}

std::string Content(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The image is measured first: one sector over the limit writes nothing, to a file or a drive;
// the exact size itself is written.
TEST_F(ImageWriterTest, ImageOneSectorOverTheLimitIsRefused)
{
    const std::vector<ImageItem> arrItems = ImageItemsOfPaths(m_arrPaths);
    const std::uint64_t liSize = MeasureImage(arrItems).liSectors;
    ASSERT_GT(liSize, 0u);
    const std::string strImage = m_tree.Path("out/disc.iso");
    const ImageResult over = WriteImageFile(arrItems, strImage, false, {}, nullptr, liSize - 1);
    EXPECT_EQ(over.eStatus, ImageStatus::kTooLarge);
    EXPECT_EQ(over.liSectors, liSize);
    EXPECT_EQ(over.liLimit, liSize - 1);
    const ImageResult drive = WriteImageToDrive(arrItems, "stdio:" + m_tree.Path("out/disc"), false,
                                                {}, nullptr, liSize - 1);
    EXPECT_EQ(drive.eStatus, ImageStatus::kTooLarge);
    // A target of 0 (an empty field) holds no image: it is no "no limit".
    EXPECT_EQ(WriteImageFile(arrItems, strImage, false, {}, nullptr, 0).eStatus,
              ImageStatus::kTooLarge);
    std::map<std::string, std::string> mapOut;
    ReadTree(m_tree.Path("out"), "", &mapOut);
    EXPECT_TRUE(mapOut.empty());

    const ImageResult exact = WriteImageFile(arrItems, strImage, false, {}, nullptr, liSize);
    EXPECT_EQ(exact.eStatus, ImageStatus::kOk) << exact.strMessage;
    EXPECT_EQ(exact.liSectors, liSize);
}

// A link is written through: it stays a link, and the file it names takes the image with the
// mode it had.
TEST_F(ImageWriterTest, LinkIsWrittenThroughKeepingTheMode)
{
    tree().File("out/real.iso", 10);
    ASSERT_EQ(chmod(m_tree.Path("out/real.iso").c_str(), 0600), 0);
    tree().Link("out/link.iso", "real.iso");
    const ImageResult result =
        WriteImageFile(ImageItemsOfPaths(m_arrPaths), m_tree.Path("out/link.iso"), false, {});
    ASSERT_EQ(result.eStatus, ImageStatus::kOk) << result.strMessage;
    struct stat st;
    ASSERT_EQ(lstat(m_tree.Path("out/link.iso").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(m_tree.Path("out/real.iso").c_str(), &st), 0);
    EXPECT_EQ(static_cast<std::uint64_t>(st.st_size), result.liSectors * 2048);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(Extracted(m_tree.Path("out/real.iso")), Expected());
}

// Every kind of output that cannot take an image is refused before anything is written, and is
// left as it was. The unwritable folder needs a writer that permissions stop: under root the
// write runs in a child that has become nobody.
TEST_F(ImageWriterTest, BadOutputsAreRefusedBeforeWriting)
{
    tree().Dir("out/folder");
    ASSERT_EQ(mkfifo(m_tree.Path("out/fifo").c_str(), 0644), 0);
    tree().File("out/readonly.iso", 7);
    ASSERT_EQ(chmod(m_tree.Path("out/readonly.iso").c_str(), 0444), 0);
    tree().Link("out/loop1", "loop2");
    tree().Link("out/loop2", "loop1");
    tree().Dir("locked", 0555);
    ASSERT_EQ(chmod(m_tree.Root().c_str(), 0755), 0);  // nobody may reach the tree
    const struct {
        const char* pszCase;
        std::string strFile;
        OutputFault eFault;
        int nErrno;
        bool bAsNobody;
    } kCases[] = {
        {"device", "/dev/null", OutputFault::kDevice, 0, false},
        {"folder", m_tree.Path("out/folder"), OutputFault::kFolder, 0, false},
        {"fifo", m_tree.Path("out/fifo"), OutputFault::kFifo, 0, false},
        {"read-only file", m_tree.Path("out/readonly.iso"), OutputFault::kReadOnly, EACCES, false},
        {"link loop", m_tree.Path("out/loop1"), OutputFault::kLinks, ELOOP, false},
        {"no such folder", m_tree.Path("out/none/x.iso"), OutputFault::kFolderMissing, ENOENT,
         false},
        {"folder not a folder", m_tree.Path("out/readonly.iso/x.iso"), OutputFault::kFolderMissing,
         ENOTDIR, false},
        {"unwritable folder", m_tree.Path("locked/x.iso"), OutputFault::kCreate, EACCES, true},
    };
    const std::vector<ImageItem> arrItems = ImageItemsOfPaths(m_arrPaths);
    for (const auto& c : kCases) {
        ImageResult result;
        if (c.bAsNobody && geteuid() == 0) {
            // The child's exit status is the fault, when the system refused it for permission.
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                    setresuid(65534, 65534, 65534) != 0)
                    _exit(255);
                const ImageResult r = WriteImageFile(arrItems, c.strFile, false, {});
                _exit(r.eStatus == ImageStatus::kBadOutput && r.nErrno == EACCES
                          ? static_cast<int>(r.eFault)
                          : 254);
            }
            int nStatus = 0;
            ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
            ASSERT_TRUE(WIFEXITED(nStatus));
            ASSERT_LT(WEXITSTATUS(nStatus), 254) << c.pszCase;
            result.eStatus = ImageStatus::kBadOutput;
            result.eFault = static_cast<OutputFault>(WEXITSTATUS(nStatus));
            result.nErrno = EACCES;
        } else {
            result = WriteImageFile(arrItems, c.strFile, false, {});
        }
        EXPECT_EQ(result.eStatus, ImageStatus::kBadOutput) << c.pszCase;
        EXPECT_EQ(result.eFault, c.eFault) << c.pszCase;
        EXPECT_EQ(result.nErrno, c.nErrno) << c.pszCase;
    }
    struct stat st;
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    ASSERT_EQ(lstat(m_tree.Path("out/fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(Content(m_tree.Path("out/readonly.iso")), std::string(7, 'x'));
    EXPECT_TRUE(PartFiles(m_tree.Path("out")).empty());
    EXPECT_TRUE(PartFiles(m_tree.Path("locked")).empty());
}

// The comparison after a write is a stage of its own with its own share, from 0; no report of
// the write comes after it has begun.
TEST(ImageWriter, ComparisonIsAStageOfItsOwn)
{
    TempTree tree;
    tree.Dir("big");
    for (int i = 0; i < 3; ++i)
        tree.File("big/part" + std::to_string(i), 200000000ull);
    std::vector<WriteProgress> arrReports;
    const ImageResult result =
        WriteImageFile(ImageItemsOfPaths({tree.Path("big")}), tree.Path("big.iso"), true,
                       [&](const WriteProgress& p) { arrReports.push_back(p); });
    ASSERT_EQ(result.eStatus, ImageStatus::kOk) << result.strMessage;
    std::size_t nFirst = arrReports.size();
    for (std::size_t i = 0; i < arrReports.size() && nFirst == arrReports.size(); ++i)
        if (arrReports[i].eStage == WriteStage::kComparing)
            nFirst = i;
    ASSERT_LT(nFirst, arrReports.size());
    EXPECT_LT(arrReports[nFirst].dPercent, 50.0);
    double dLast = 0;
    for (std::size_t i = nFirst; i < arrReports.size(); ++i) {
        EXPECT_EQ(arrReports[i].eStage, WriteStage::kComparing);
        EXPECT_GE(arrReports[i].dPercent, dLast);
        EXPECT_LT(arrReports[i].dPercent, 100.0);
        dLast = arrReports[i].dPercent;
    }
}

}  // namespace
