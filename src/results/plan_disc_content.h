// One disc of a plan as the result list and the details pane show it: the rows that have
// anything on it (whole, or split with pieces on it), and its entries with their texts, a piece
// of a split row named by the row's name and its path below the row.
#pragma once

#include <vector>

#include "plan/disc_plan.h"
#include "results/detail_content.h"

class ItemTable;

// The positions of the items whole or in part on the disc, increasing.
std::vector<int> PlanDiscRows(const PlanDisc& disc);

// The details of disc nDisc of the plan: its whole items in position order, then its pieces in
// the plan's order. table is the plan's item table.
DetailContent MakePlanDiscContent(const DiscPlan& plan, int nDisc, const ItemTable& table,
                                  int nGeneration);
