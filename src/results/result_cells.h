// The texts of the result list's five columns and of the details pane's totals, made only for
// the cell being drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "search/result_record.h"

class ItemTable;

enum ResultColumn {
    kColTotal = 0,    // "合計": the total in MByte
    kColDiff = 1,     // "差": the Sector field minus the total, in sectors
    kColCount = 2,    // "数": the number of items
    kColDetails = 3,  // "詳細": the items' MByte texts joined by "+"
    kColIndex = 4,    // "Index": the serial number
};

// The text of column nColumn for record r. nSectorField is the Sector field read as a signed
// integer when the cell is asked for (0 when it holds no number); table is the item table of the
// search that found r.
std::string ResultCellText(const ResultRecord& r, int nColumn, int nSectorField,
                           const ItemTable& table);

// MByte as shown everywhere: bytes rounded to the nearest 1000000, an exact half going down.
std::uint64_t SectorsToMByte(std::uint32_t dwSector);

// The details pane's totals: field 1034 (MByte) and field 1035 (bytes).
std::string TotalMByteText(std::uint32_t dwTotal);
std::string TotalByteText(std::uint32_t dwTotal);
