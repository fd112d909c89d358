// A plan's catalogue: one line per regular file, "DISC<TAB>SECTORS<TAB>PATH". DISC is the disc's
// number from 0, or "-" for a file the plan left out; SECTORS the file's own data sectors; PATH
// the item's path joined with the file's path below it, escaped as names are in listings.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "plan/disc_plan.h"
#include "plan/piece_tree.h"
#include "plan/tree_plan.h"

// arrItems and arrPaths: the plan's items and their paths, by search position (an item without a
// path stands for no file and has no line). Folders are listed through the source. False, with
// strError, when one cannot be listed; the lines before it are written. *pliFiles, when given,
// counts the lines.
bool WriteCatalogue(const DiscPlan& plan, const std::vector<TreeItem>& arrItems,
                    const std::vector<std::string>& arrPaths, TreeSource& source, std::ostream& out,
                    std::string& strError, std::uint64_t* pliFiles = nullptr);
