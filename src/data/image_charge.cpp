#include "data/image_charge.h"

#include <algorithm>
#include <numeric>

#include "data/image_names.h"
#include "data/image_records.h"

namespace {

using namespace image_records;

constexpr std::uint64_t kExtentBytes =
    0xFFFFF800ull;  // 4 GiB - 2048: the largest extent but the last

// The least a sector of each shared structure holds before the next record must go to a new one:
// a sector less the longest record that can follow, plus one.
constexpr std::uint64_t kIsoRootHolds = kSector - 254;  // ISO records are at most 254 bytes
constexpr std::uint64_t kJolietRootHolds = kSector - (33 + 2 * kJolietIdLongest + 1);
constexpr std::uint64_t kContinuationHolds = kSector - 167;  // the rest of a 255-byte name
// Path tables hold entries back to back, and come twice (little- and big-endian).
constexpr std::uint64_t kPathTableHolds = kSector / 2;

// Bytes of a structure to a share in 1/65536 sector, rounded up.
std::uint64_t Share(std::uint64_t liBytes, std::uint64_t liHolds)
{
    return (liBytes * 65536 + liHolds - 1) / liHolds;
}

}  // namespace

std::uint64_t FileSections(std::uint64_t liLength)
{
    return liLength <= 0xFFFFFFFFull ? 1 : (liLength + kExtentBytes - 1) / kExtentBytes;
}

FolderImageCharge ChargeFolder(const std::vector<ImageEntry>& arrEntries)
{
    std::vector<std::string> arrNames, arrJolietNames;
    std::vector<bool> arrDir, arrJolietDir;
    std::vector<std::size_t> arrJolietEntry;  // the entry of each Joliet identifier
    for (std::size_t i = 0; i < arrEntries.size(); ++i) {
        const ImageEntry& entry = arrEntries[i];
        arrNames.push_back(entry.strName);
        arrDir.push_back(entry.bDir);
        if (!entry.bLink && !entry.bSpecial) {
            arrJolietNames.push_back(entry.strName);
            arrJolietDir.push_back(entry.bDir);
            arrJolietEntry.push_back(i);
        }
    }
    const std::vector<std::string> arrIso = IsoIdentifiers(arrNames, arrDir);
    const std::vector<std::u16string> arrJoliet = JolietIdentifiers(arrJolietNames, arrJolietDir);

    std::vector<std::size_t> arrOrder(arrEntries.size());
    std::iota(arrOrder.begin(), arrOrder.end(), 0);
    FolderPacker packer;

    // The ISO 9660 tree, in the order of the identifiers.
    std::sort(arrOrder.begin(), arrOrder.end(),
              [&](std::size_t a, std::size_t b) { return arrIso[a] < arrIso[b]; });
    for (std::size_t i : arrOrder) {
        const ImageEntry& entry = arrEntries[i];
        const std::string_view strLink = entry.strLinkTarget;
        packer.AddIso(arrIso[i].size(), entry.strName.size(), entry.bDir, entry.bDevice,
                      entry.liLength, entry.bLink ? &strLink : nullptr);
    }

    // The Joliet tree: its long paths keep every file and folder in it, and nothing else.
    arrOrder.resize(arrJoliet.size());
    std::iota(arrOrder.begin(), arrOrder.end(), 0);
    std::sort(arrOrder.begin(), arrOrder.end(),
              [&](std::size_t a, std::size_t b) { return arrJoliet[a] < arrJoliet[b]; });
    for (std::size_t k : arrOrder) {
        const ImageEntry& entry = arrEntries[arrJolietEntry[k]];
        packer.AddJoliet(arrJoliet[k].size(), entry.bDir, entry.liLength);
    }
    return packer.Charge();
}

std::uint64_t ItemImageSectors(const std::string& strName, bool bDir, std::uint64_t liLength,
                               std::uint64_t liDataSectors, const ImageChargeSum* pSum)
{
    // At the root the item's neighbours are not known: its identifiers may have to grow by the
    // digits that make them unique among up to 254 items (three are enough).
    const std::size_t nIso = std::min(kIsoIdMax, IsoIdentifier(strName, bDir).size() + 3);
    const std::u16string strJoliet = JolietIdentifier(strName, bDir);
    const std::size_t nJoliet = std::min(
        JolietIdMax(bDir, strJoliet.find(u'.') != std::u16string::npos), strJoliet.size() + 3);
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
            liSectors -= pSum->liRepeatedSectors.load(std::memory_order_relaxed);
            liIsoPath += pSum->liIsoPathBytes.load(std::memory_order_relaxed);
            liJolietPath += pSum->liJolietPathBytes.load(std::memory_order_relaxed);
        }
        liShare += Share(liIsoPath, kPathTableHolds) + Share(liJolietPath, kPathTableHolds);
    }
    return liSectors + (liShare + 65535) / 65536;
}
