#include "settings/target_list.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "settings/fresh_pages.h"

namespace {

// Strings once, not a temporary for every call of the operations.
const std::string kSectionApp = "App";
const std::string kKeyCount = "nTarget";
const std::string kKeySel = "nTargetSel";
const std::string kKeyName = "strName";
const std::string kKeySector = "dwSector";
const std::string kNoName;

// Room for the names reserved at once (not yet mapped): most are far shorter, and longer ones
// grow the block.
constexpr std::size_t kNameBytes = 32;

const TargetRecord kStandardTargets[] = {
    {"DVD-R", 2294922},
    {"DVD-R Limit", 2298325},
    {"DVD-R DL", 4150391},
};

// Into a string the caller keeps: loading names ten thousand sections in turn.
void PutTargetSectionName(std::string& str, int i)
{
    // "%.2d" without the formatting machinery, which costs more than the lookup it names.
    char szName[24];
    char* const pEnd = szName + sizeof szName;
    char* p = pEnd;
    unsigned int n = i < 0 ? 0u - static_cast<unsigned int>(i) : static_cast<unsigned int>(i);
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (pEnd - p < 2)
        *--p = '0';
    if (i < 0)
        *--p = '-';
    p -= 6;
    std::memcpy(p, "Target", 6);
    // In place: the string keeps its room from one name to the next.
    str.resize(static_cast<std::size_t>(pEnd - p));
    std::memcpy(&str[0], p, str.size());
}

// The name of the section after the one str names (from PutTargetSectionName): the decimal
// number counted up in place, which costs less than forming it again from the number.
void NextTargetSectionName(std::string& str)
{
    std::size_t i = str.size();
    while (i > 6 && str[i - 1] == '9')
        str[--i] = '0';
    if (i > 6)
        ++str[i - 1];
    else
        str.insert(6, 1, '1');
}

}  // namespace

TargetResult TargetList::Load(SettingOperations& ops, int& nSel)
{
    nSel = -1;
    try {
        int n = ops.ReadSettingInt(kSectionApp, kKeyCount, 0);
        if (n == 0) {
            for (const TargetRecord& record : kStandardTargets)
                m_arrTargets.push_back(record);
        } else {
            n = std::min(n, ops.CountSettingSections());
            const std::size_t nTargets = static_cast<std::size_t>(std::max(n, 0));
            m_arrTargets.Reserve(nTargets, nTargets * kNameBytes);
            // Two names in turn, each counted up by two once its lookups are done: no lookup
            // reads a name whose bytes were stored just before (its wide reads would wait until
            // those narrow stores are done).
            std::string arrSections[2];
            PutTargetSectionName(arrSections[0], 0);
            PutTargetSectionName(arrSections[1], 1);
            std::string strName;
            for (int i = 0; i < n; ++i) {
                std::string& strSection = arrSections[i & 1];
                ops.ReadSettingStringInto(strSection, kKeyName, kNoName, strName);
                // Sizes of 2^31 sectors and more are stored as negative numbers: same bits.
                const std::uint32_t dwSector =
                    static_cast<std::uint32_t>(ops.ReadSettingInt(strSection, kKeySector, 0));
                if (!m_arrTargets.Append(strName, dwSector))
                    return TargetResult::kOutOfMemory;
                NextTargetSectionName(strSection);
                NextTargetSectionName(strSection);
            }
        }
        const int nStored = ops.ReadSettingInt(kSectionApp, kKeySel, 0);
        const int nWanted = nStored < 0 ? 0 : nStored;
        nSel = IsEntry(nWanted) ? nWanted : -1;
    } catch (const std::bad_alloc&) {
        return TargetResult::kOutOfMemory;
    }
    return TargetResult::kOk;
}

void TargetList::Save(SettingOperations& ops, int nSel)
{
    try {
        ops.WriteSettingInt(kSectionApp, kKeyCount, Count());
        std::string strSection, strName;
        PutTargetSectionName(strSection, 0);
        for (int i = 0; i < Count(); ++i, NextTargetSectionName(strSection)) {
            // The operations take strings: the name is copied into one kept from target to target.
            strName.assign(NameAt(i));
            ops.WriteSettingString(strSection, kKeyName, strName);
            ops.WriteSettingInt(strSection, kKeySector, static_cast<int>(SectorAt(i)));
        }
        ops.WriteSettingInt(kSectionApp, kKeySel, nSel);
    } catch (const std::bad_alloc&) {
        // A failed write says nothing; the next start reads what the file holds.
    }
    m_arrTargets.clear();
}

TargetResult TargetList::Add(const std::string& strName, std::uint32_t dwSector)
{
    if (dwSector == 0)
        return TargetResult::kUnchanged;
    try {
        if (!m_arrTargets.Append(strName, dwSector))
            return TargetResult::kOutOfMemory;
    } catch (const std::bad_alloc&) {
        return TargetResult::kOutOfMemory;
    }
    return TargetResult::kOk;
}

TargetResult TargetList::Edit(int nSel, const std::string& strName, std::uint32_t dwSector)
{
    if (!IsEntry(nSel) || dwSector == 0)
        return TargetResult::kUnchanged;
    try {
        if (!m_arrTargets.Replace(static_cast<std::size_t>(nSel), strName, dwSector))
            return TargetResult::kOutOfMemory;
    } catch (const std::bad_alloc&) {
        return TargetResult::kOutOfMemory;
    }
    return TargetResult::kOk;
}

TargetResult TargetList::Delete(int nSel)
{
    if (!IsEntry(nSel))
        return TargetResult::kUnchanged;
    m_arrTargets.Erase(static_cast<std::size_t>(nSel));
    return TargetResult::kOk;
}
