// What accessibility tools see of the result list: a table of the model's rows and columns whose
// cells give their texts, made for the cells asked for only, and told when the rows or the
// current cell change.
#pragma once

class CResultList;
class QModelIndex;

// Registers the interfaces with Qt's accessibility, once.
void InstallResultListAccessibility();
// The list's rows were replaced: cells handed out before are no longer valid.
void NotifyResultListReset(CResultList* pList);
// The current cell moved; tools that follow the focus are told.
void NotifyResultListFocus(CResultList* pList, const QModelIndex& index);
