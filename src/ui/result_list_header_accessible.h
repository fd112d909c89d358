// What accessibility tools see of the result list's column headers, as they see a table view's:
// one header cell per column, named by its title, placed where the section is drawn, and pressed
// as a click on the section is (the result sorts). A screen reader names the columns by them.
#pragma once

class CResultList;
class QAccessibleInterface;

// A new, unregistered header cell of column nColumn.
QAccessibleInterface* NewHeaderCellAccessible(CResultList* pList, int nColumn);
