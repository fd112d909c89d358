// brimlo-search --plan --catalogue FILE: one line per regular file of the plan,
// DISC<TAB>SECTORS<TAB>PATH, DISC as the disc lines number it or "-" for a file left out, SECTORS
// the file's own size in 2048-byte sectors, PATH its row's path joined with its path below it,
// escaped as every listing of the command line is (name_escape.h).
#pragma once

#include <string>
#include <vector>

#include "plan/disc_plan.h"
#include "plan/piece_tree.h"
#include "plan/tree_plan.h"

// arrPaths: each position's path. False with strError when a folder cannot be listed or the file
// cannot be written; a file that could not be written whole is removed.
bool WriteCatalogue(const std::string& strFile, const DiscPlan& plan,
                    const std::vector<TreeItem>& arrItems, const std::vector<std::string>& arrPaths,
                    TreeSource& source, std::string& strError);
