#include "data/image_charge.h"

#include <algorithm>
#include <numeric>

#include "data/image_names.h"

namespace {

constexpr std::uint64_t kSector = 2048;
constexpr std::uint64_t kExtentBytes = 0xFFFFF800ull;  // 4 GiB - 2048: the largest extent but the last

// Rock Ridge fields every record has: PX (file mode, links, owner; 36 bytes as xorriso writes
// them) and TF (three time stamps, 26 bytes).
constexpr std::uint64_t kRockRidgeFixed = 36 + 26;
constexpr std::uint64_t kDeviceField = 20;   // PN
constexpr std::uint64_t kContinuation = 28;  // CE, pointing at the continuation area
constexpr std::uint64_t kNameHeader = 5;     // NM before the name's bytes

// The "." and ".." records of a folder other than the root in each tree.
constexpr std::uint64_t kIsoDots = 2 * (34 + kRockRidgeFixed);
constexpr std::uint64_t kJolietDots = 2 * 34;

// The least a sector of each shared structure holds before the next record must go to a new one:
// a sector less the longest record that can follow, plus one.
constexpr std::uint64_t kIsoRootHolds = kSector - 254;      // ISO records are at most 254 bytes
constexpr std::uint64_t kJolietRootHolds = kSector - 164;   // 33 + 2 * 65 + 1
constexpr std::uint64_t kContinuationHolds = kSector - 167; // the rest of a 255-byte name
// Path tables hold entries back to back, and come twice (little- and big-endian).
constexpr std::uint64_t kPathTableHolds = kSector / 2;

struct IsoRecord {
    std::uint64_t liLength;        // bytes in the directory
    std::uint64_t liContinuation;  // bytes in the folder's continuation area
};

// A record of the ISO 9660 tree: 33 bytes, the identifier (with ";1" for files), a pad byte to
// make it even, then the Rock Ridge fields up to 255 bytes in all; a name that does not fit goes
// on in the continuation area.
IsoRecord IsoRecordOf(std::size_t nIdLength, std::size_t nNameBytes, bool bDevice)
{
    const std::uint64_t liBase = 33 + nIdLength + (nIdLength % 2 == 0 ? 1 : 0);
    const std::uint64_t liSpace = 254 - liBase;
    std::uint64_t liUsed = kRockRidgeFixed + (bDevice ? kDeviceField : 0);
    std::uint64_t liCont = 0;
    if (liUsed + kNameHeader + nNameBytes <= liSpace) {
        liUsed += kNameHeader + nNameBytes;
    } else {
        liUsed += kContinuation;
        const std::uint64_t liHere = liSpace - liUsed - kNameHeader;
        liCont = kNameHeader + (nNameBytes - liHere);
        liUsed = liSpace;
    }
    const std::uint64_t liLength = liBase + liUsed;
    return {liLength + liLength % 2, liCont};
}

std::uint64_t JolietRecordOf(std::size_t nUnits) { return 33 + 2 * nUnits + 1; }

std::uint64_t IsoPathEntry(std::size_t nIdLength) { return 8 + nIdLength + nIdLength % 2; }
std::uint64_t JolietPathEntry(std::size_t nUnits) { return 8 + 2 * nUnits; }

// Records go into sectors in order; one that does not fit in what is left of a sector starts the
// next.
void Pack(std::uint64_t* pliUsed, std::uint64_t liRecord)
{
    const std::uint64_t liLeft = kSector - *pliUsed % kSector;
    if (liRecord > liLeft)
        *pliUsed += liLeft;
    *pliUsed += liRecord;
}

std::uint64_t Sectors(std::uint64_t liBytes) { return (liBytes + kSector - 1) / kSector; }

// Bytes of a structure to a share in 1/65536 sector, rounded up.
std::uint64_t Share(std::uint64_t liBytes, std::uint64_t liHolds)
{
    return (liBytes * 65536 + liHolds - 1) / liHolds;
}

std::size_t WithVersion(std::size_t nIdLength, bool bDir) { return nIdLength + (bDir ? 0 : 2); }

}  // namespace

std::uint64_t FileSections(std::uint64_t liLength)
{
    return liLength <= 0xFFFFFFFFull ? 1 : (liLength + kExtentBytes - 1) / kExtentBytes;
}

int JolietPathBelow(int nParent, const std::string& strName)
{
    return nParent + 1 + 2 * static_cast<int>(JolietIdentifier(strName, true).size());
}

FolderImageCharge ChargeFolder(const std::vector<ImageEntry>& arrEntries, int nJolietPath)
{
    std::vector<std::string> arrNames;
    std::vector<bool> arrDir;
    arrNames.reserve(arrEntries.size());
    arrDir.reserve(arrEntries.size());
    for (const ImageEntry& entry : arrEntries) {
        arrNames.push_back(entry.strName);
        arrDir.push_back(entry.bDir);
    }
    const std::vector<std::string> arrIso = IsoIdentifiers(arrNames, arrDir);
    const std::vector<std::u16string> arrJoliet = JolietIdentifiers(arrNames, arrDir);

    std::vector<std::size_t> arrOrder(arrEntries.size());
    std::iota(arrOrder.begin(), arrOrder.end(), 0);
    FolderImageCharge charge;

    // The ISO 9660 tree, in the order of the identifiers.
    std::sort(arrOrder.begin(), arrOrder.end(),
              [&](std::size_t a, std::size_t b) { return arrIso[a] < arrIso[b]; });
    std::uint64_t liUsed = kIsoDots;
    std::uint64_t liCont = 0;
    for (std::size_t i : arrOrder) {
        const ImageEntry& entry = arrEntries[i];
        const IsoRecord rec = IsoRecordOf(WithVersion(arrIso[i].size(), entry.bDir),
                                          entry.strName.size(), entry.bDevice);
        const std::uint64_t liSections = entry.bDir ? 1 : FileSections(entry.liLength);
        for (std::uint64_t k = 0; k < liSections; ++k) {
            Pack(&liUsed, rec.liLength);
            // A piece of the continuation area never straddles a sector either.
            if (rec.liContinuation > 0)
                Pack(&liCont, rec.liContinuation);
        }
        if (entry.bDir)
            charge.liIsoPathBytes += IsoPathEntry(arrIso[i].size());
    }
    charge.liBlocks += Sectors(liUsed) + Sectors(liCont);

    // The Joliet tree, without what its path length keeps out.
    if (nJolietPath > kJolietPathMax)
        return charge;
    std::sort(arrOrder.begin(), arrOrder.end(),
              [&](std::size_t a, std::size_t b) { return arrJoliet[a] < arrJoliet[b]; });
    liUsed = kJolietDots;
    for (std::size_t i : arrOrder) {
        const ImageEntry& entry = arrEntries[i];
        if (nJolietPath + 1 + 2 * static_cast<int>(JolietIdentifier(entry.strName, entry.bDir).size()) >
            kJolietPathMax)
            continue;
        const std::uint64_t liSections = entry.bDir ? 1 : FileSections(entry.liLength);
        for (std::uint64_t k = 0; k < liSections; ++k)
            Pack(&liUsed, JolietRecordOf(arrJoliet[i].size()));
        if (entry.bDir)
            charge.liJolietPathBytes += JolietPathEntry(arrJoliet[i].size());
    }
    charge.liBlocks += Sectors(liUsed);
    return charge;
}

std::uint64_t ItemImageSectors(const std::string& strName, bool bDir, std::uint64_t liLength,
                               std::uint64_t liDataSectors, const ImageChargeSum* pSum)
{
    // At the root the item's neighbours are not known: its identifiers may have to grow by the
    // digits that make them unique among up to 254 items (three are enough).
    const std::size_t nIso = std::min(kIsoIdMax, IsoIdentifier(strName, bDir).size() + 3);
    const std::u16string strJoliet = JolietIdentifier(strName, bDir);
    const std::size_t nJoliet =
        std::min(JolietIdMax(bDir, strJoliet.find(u'.') != std::u16string::npos), strJoliet.size() + 3);
    const IsoRecord rec = IsoRecordOf(WithVersion(nIso, bDir), strName.size(), false);
    const std::uint64_t liSections = bDir ? 1 : FileSections(liLength);

    std::uint64_t liShare = liSections * (Share(rec.liLength, kIsoRootHolds) +
                                          Share(rec.liContinuation, kContinuationHolds) +
                                          Share(JolietRecordOf(nJoliet), kJolietRootHolds));
    std::uint64_t liSectors = liDataSectors;
    if (bDir) {
        std::uint64_t liIsoPath = IsoPathEntry(nIso);
        std::uint64_t liJolietPath = JolietPathEntry(nJoliet);
        if (pSum != nullptr) {
            liSectors += pSum->liBlocks.load(std::memory_order_relaxed);
            liIsoPath += pSum->liIsoPathBytes.load(std::memory_order_relaxed);
            liJolietPath += pSum->liJolietPathBytes.load(std::memory_order_relaxed);
        }
        liShare += Share(liIsoPath, kPathTableHolds) + Share(liJolietPath, kPathTableHolds);
    }
    return liSectors + (liShare + 65535) / 65536;
}
