// One data-list row as a search (or a sort of the data list) takes it: the row's identity, its size
// and the texts of its five columns.
#pragma once

#include <cstdint>
#include <string>

struct DataRecord {
    int nImage = 0;              // image index: the row's identity
    std::uint32_t dwSector = 0;  // size in sectors
    std::string strName;         // column 0
    std::string strMByte;        // column 1
    std::string strByte;         // column 2
    std::string strSector;       // column 3
    std::string strPath;         // column 4; empty for dummy and test rows
    std::uint32_t nState = 0;    // list state bits, used only by the data-list sort
};
