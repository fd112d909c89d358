// What the details pane shows: one combination (a result, the best fill, or a disc of a plan)
// with copies of its items as the snapshot of its run held them. It stays whole when a later run
// replaces the snapshot, as the pane's rows do, so that whatever acts on "the combination in the
// details pane" reads it here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/data_record.h"

class ItemTable;

enum class DetailKind {
    kNone,      // nothing shown yet
    kResult,    // a result of the listed search
    kBestFill,  // the best fill of the listed search, listed or not
    kPlanDisc,  // a disc of the listed plan
};

struct DetailContent {
    DetailKind eKind = DetailKind::kNone;
    std::int32_t nIndex = 0;           // the result's serial number or the disc's number; -1: none
    std::uint32_t dwTotal = 0;         // in sectors
    std::vector<DataRecord> arrItems;  // in the combination's item order
    // The name each item takes in an image, in item order (a piece of a split folder: its path
    // below the folder's parent); empty: each item under its path's last component.
    std::vector<std::string> arrImageNames;
    // With arrImageNames: whether each item is a file below a split row, which shows a file's
    // icon rather than its row's.
    std::vector<bool> arrPieceFiles;
    int nGeneration = 0;  // the data-list generation the snapshot was taken in
};

// The combination of nCount items at the positions pbyItem of table's item order.
DetailContent MakeDetailContent(DetailKind eKind, std::int32_t nIndex, std::uint32_t dwTotal,
                                const std::uint8_t* pbyItem, int nCount, const ItemTable& table,
                                int nGeneration);
