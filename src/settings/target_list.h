// The list of targets behind the target chooser: loading it from the settings (with the three
// standard targets when none are stored), the changes that the add, edit and delete buttons make,
// and saving it with the chosen entry. The window keeps its chooser's entries parallel to
// m_arrTargets and passes the chosen entry's position (-1 for none) in and out.
#pragma once

#include <string>
#include <string_view>

#include "settings/setting_operations.h"
#include "settings/target_array.h"
#include "settings/target_record.h"

enum class TargetResult {
    kOk,
    kUnchanged,    // nothing to do: no entry chosen, or a size of 0 from the dialog
    kOutOfMemory,  // to be reported; the list holds what it held before the failing step
};

class TargetList {
public:
    // Reads "nTarget", the sections and "nTargetSel". nSel receives the entry to choose: the
    // stored position, 0 for a negative one, -1 when there is no such entry. A count beyond the
    // sections present gives targets with an empty name and a size of 0, but never more targets
    // than the settings have sections: a huge count from a damaged file costs nothing. kOutOfMemory
    // keeps the records loaded so far; the window then fills no chooser and sets no options.
    TargetResult Load(SettingOperations& ops, int& nSel);

    // Writes "nTarget", every target's section in order, then "nTargetSel" = nSel, and empties
    // the list. Sections of an earlier, longer list stay in the file; they are never read.
    void Save(SettingOperations& ops, int nSel);

    // Appends a target; a size of 0 (the dialog's way of saying nothing) changes nothing.
    TargetResult Add(const std::string& strName, std::uint32_t dwSector);
    // Entry nSel takes both values, or keeps both when nSel is not an entry or dwSector is 0.
    TargetResult Edit(int nSel, const std::string& strName, std::uint32_t dwSector);
    // Removes entry nSel; the later ones move up by one.
    TargetResult Delete(int nSel);

    int Count() const { return static_cast<int>(m_arrTargets.size()); }
    bool IsEntry(int nSel) const { return nSel >= 0 && nSel < Count(); }
    // Valid until the next change of the list.
    std::string_view NameAt(int nSel) const
    {
        return m_arrTargets.NameAt(static_cast<std::size_t>(nSel));
    }
    std::uint32_t SectorAt(int nSel) const
    {
        return m_arrTargets.SectorAt(static_cast<std::size_t>(nSel));
    }
    // A copy of the entry.
    TargetRecord At(int nSel) const { return m_arrTargets[static_cast<std::size_t>(nSel)]; }

    TargetArray m_arrTargets;
};
