#include "settings/target_list.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

constexpr char kSectionApp[] = "App";
constexpr char kKeyCount[] = "nTarget";
constexpr char kKeySel[] = "nTargetSel";
constexpr char kKeyName[] = "strName";
constexpr char kKeySector[] = "dwSector";

const TargetRecord kStandardTargets[] = {
    {"DVD-R", 2294922},
    {"DVD-R Limit", 2298325},
    {"DVD-R DL", 4150391},
};

}  // namespace

std::string TargetSectionName(int i)
{
    char szName[32];
    std::snprintf(szName, sizeof szName, "Target%.2d", i);
    return szName;
}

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
            for (int i = 0; i < n; ++i) {
                const std::string strSection = TargetSectionName(i);
                TargetRecord record;
                record.strName = ops.ReadSettingString(strSection, kKeyName, std::string());
                // Sizes of 2^31 sectors and more are stored as negative numbers: same bits.
                record.dwSector =
                    static_cast<std::uint32_t>(ops.ReadSettingInt(strSection, kKeySector, 0));
                m_arrTargets.push_back(std::move(record));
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
        for (int i = 0; i < Count(); ++i) {
            const std::string strSection = TargetSectionName(i);
            ops.WriteSettingString(strSection, kKeyName, At(i).strName);
            ops.WriteSettingInt(strSection, kKeySector, static_cast<int>(At(i).dwSector));
        }
        ops.WriteSettingInt(kSectionApp, kKeySel, nSel);
    } catch (const std::bad_alloc&) {
        // A failed write says nothing; the next start reads what the file holds.
    }
    m_arrTargets.clear();
    m_arrTargets.shrink_to_fit();
}

TargetResult TargetList::Add(const std::string& strName, std::uint32_t dwSector)
{
    if (dwSector == 0)
        return TargetResult::kUnchanged;
    try {
        m_arrTargets.push_back(TargetRecord{strName, dwSector});
    } catch (const std::bad_alloc&) {
        return TargetResult::kOutOfMemory;
    }
    return TargetResult::kOk;
}

TargetResult TargetList::Edit(int nSel, const std::string& strName, std::uint32_t dwSector)
{
    if (!IsEntry(nSel) || dwSector == 0)
        return TargetResult::kUnchanged;
    TargetRecord& record = m_arrTargets[static_cast<std::size_t>(nSel)];
    try {
        record.strName = strName;
    } catch (const std::bad_alloc&) {
        return TargetResult::kOutOfMemory;
    }
    record.dwSector = dwSector;
    return TargetResult::kOk;
}

TargetResult TargetList::Delete(int nSel)
{
    if (!IsEntry(nSel))
        return TargetResult::kUnchanged;
    m_arrTargets.erase(m_arrTargets.begin() + nSel);
    return TargetResult::kOk;
}
