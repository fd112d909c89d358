// The directory records of an ISO 9660 image with Rock Ridge and Joliet as xorriso writes them,
// and how a folder's records fill its directories' sectors: what both ways of counting a folder
// (ChargeFolder, FolderChargeCounter) share, so that they cannot differ in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/image_charge.h"

namespace image_records {

constexpr std::uint64_t kSector = 2048;

// Rock Ridge fields every record has: PX (file mode, links, owner; 36 bytes as xorriso writes
// them) and TF (three time stamps, 26 bytes).
constexpr std::uint64_t kRockRidgeFixed = 36 + 26;
constexpr std::uint64_t kDeviceField = 20;   // PN
constexpr std::uint64_t kContinuation = 28;  // CE, pointing at the continuation area
constexpr std::uint64_t kNameHeader = 5;     // NM before the name's bytes

// The "." and ".." records of a folder other than the root in each tree.
constexpr std::uint64_t kIsoDots = 2 * (34 + kRockRidgeFixed);
constexpr std::uint64_t kJolietDots = 2 * 34;

struct IsoRecord {
    std::uint64_t liLength;        // bytes in the directory
    std::uint64_t liContinuation;  // bytes in the folder's continuation area
};

// A link's SL entries (a header of 5 bytes, then per component of its target 2 bytes and the
// component's bytes, "." and ".." as flags alone), added to the system use area at *pliUsed while
// they fit in liSpace, else with all of them in the continuation area *pliCont, where they are
// split into entries of at most 255 bytes as xorriso splits them. False when they do not fit and
// bMayContinue is false.
inline bool AddLinkFields(std::string_view strTarget, std::uint64_t liSpace, bool bMayContinue,
                          std::uint64_t* pliUsed, std::uint64_t* pliCont)
{
    std::uint64_t liEntry = 5;
    bool bInCont = *pliCont != 0;
    for (std::size_t nBegin = 0;;) {
        const std::size_t nSlash = strTarget.find('/', nBegin);
        const std::string_view strPart =
            strTarget.substr(nBegin, nSlash == std::string_view::npos ? nSlash : nSlash - nBegin);
        const std::uint64_t liPart = 2 + (strPart == "." || strPart == ".." ? 0 : strPart.size());
        if (!bInCont) {
            if (*pliUsed + liEntry + liPart <= liSpace)
                liEntry += liPart;
            else if (!bMayContinue)
                return false;
            else
                bInCont = true;
        }
        if (bInCont) {
            if (liEntry + liPart <= 255) {
                liEntry += liPart;
            } else if (liPart <= 250) {
                *pliCont += liEntry;
                liEntry = 5 + liPart;
            } else if (liPart - 250 + liEntry + 2 <= 255) {
                // A component too long for one entry begins in this one.
                *pliCont += 255;
                liEntry = 5 + liPart - (255 - liEntry - 2);
            } else {
                *pliCont += liEntry + 255;
                liEntry = 5 + (liPart - 250) + 2;
            }
        }
        if (nSlash == std::string_view::npos || nSlash + 1 == strTarget.size())
            break;
        nBegin = nSlash + 1;
    }
    *(bInCont ? pliCont : pliUsed) += liEntry;
    return true;
}

// A record of the ISO 9660 tree: 33 bytes, the identifier (with ";1" for files), a pad byte to
// make it even, then the Rock Ridge fields up to 254 bytes in all; a name (and a link's target)
// that does not fit goes on in the continuation area. pLink: a link's target, null for others.
inline IsoRecord IsoRecordOf(std::size_t nIdLength, std::size_t nNameBytes, bool bDevice,
                             const std::string_view* pLink = nullptr)
{
    const std::uint64_t liBase = 33 + nIdLength + (nIdLength % 2 == 0 ? 1 : 0);
    const std::uint64_t liSpace = 254 - liBase;
    const std::uint64_t liFixed = kRockRidgeFixed + (bDevice ? kDeviceField : 0);
    std::uint64_t liUsed = liFixed + kNameHeader + nNameBytes;
    std::uint64_t liCont = 0;
    if (liUsed > liSpace ||
        (pLink != nullptr && !AddLinkFields(*pLink, liSpace, false, &liUsed, &liCont))) {
        liUsed = liFixed + kContinuation;
        if (liUsed + kNameHeader + nNameBytes <= liSpace) {
            liUsed += kNameHeader + nNameBytes;
        } else {
            const std::uint64_t liHere = liSpace - liUsed - kNameHeader;
            liCont = kNameHeader + (nNameBytes - liHere);
            liUsed = liSpace;
        }
        if (pLink != nullptr)
            AddLinkFields(*pLink, liSpace, true, &liUsed, &liCont);
    }
    const std::uint64_t liLength = liBase + liUsed;
    return {liLength + liLength % 2, liCont};
}

inline std::uint64_t JolietRecordOf(std::size_t nUnits)
{
    return 33 + 2 * nUnits + 1;
}

inline std::uint64_t IsoPathEntry(std::size_t nIdLength)
{
    return 8 + nIdLength + nIdLength % 2;
}
inline std::uint64_t JolietPathEntry(std::size_t nUnits)
{
    return 8 + 2 * nUnits;
}

inline std::size_t WithVersion(std::size_t nIdLength, bool bDir)
{
    return nIdLength + (bDir ? 0 : 2);
}

inline std::uint64_t Sectors(std::uint64_t liBytes)
{
    return (liBytes + kSector - 1) / kSector;
}

// Records go into sectors in order; one that does not fit in what is left of a sector starts the
// next.
inline void Pack(std::uint64_t* pliUsed, std::uint64_t liRecord)
{
    const std::uint64_t liLeft = kSector - *pliUsed % kSector;
    if (liRecord > liLeft)
        *pliUsed += liLeft;
    *pliUsed += liRecord;
}

// One folder's directories in both trees, filled entry by entry in each tree's order.
class FolderPacker {
public:
    // pLink: a link's target (a link has no data and no place in the Joliet tree).
    void AddIso(std::size_t nIsoId, std::size_t nNameBytes, bool bDir, bool bDevice,
                std::uint64_t liLength, const std::string_view* pLink = nullptr)
    {
        const IsoRecord rec = IsoRecordOf(WithVersion(nIsoId, bDir), nNameBytes, bDevice, pLink);
        const std::uint64_t liSections = bDir ? 1 : FileSections(liLength);
        for (std::uint64_t k = 0; k < liSections; ++k) {
            Pack(&m_liIsoUsed, rec.liLength);
            // A piece of the continuation area never straddles a sector either.
            if (rec.liContinuation > 0)
                Pack(&m_liContinuation, rec.liContinuation);
        }
        if (bDir)
            m_charge.liIsoPathBytes += IsoPathEntry(nIsoId);
    }

    void AddJoliet(std::size_t nJolietId, bool bDir, std::uint64_t liLength)
    {
        const std::uint64_t liSections = bDir ? 1 : FileSections(liLength);
        for (std::uint64_t k = 0; k < liSections; ++k)
            Pack(&m_liJolietUsed, JolietRecordOf(nJolietId));
        if (bDir)
            m_charge.liJolietPathBytes += JolietPathEntry(nJolietId);
    }

    FolderImageCharge Charge() const
    {
        FolderImageCharge charge = m_charge;
        charge.liBlocks =
            Sectors(m_liIsoUsed) + Sectors(m_liContinuation) + Sectors(m_liJolietUsed);
        return charge;
    }

private:
    std::uint64_t m_liIsoUsed = kIsoDots;
    std::uint64_t m_liContinuation = 0;
    std::uint64_t m_liJolietUsed = kJolietDots;
    FolderImageCharge m_charge;
};

}  // namespace image_records
