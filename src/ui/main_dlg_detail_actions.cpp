// The details pane's actions on the data list: remove the shown result's items from it (a row
// that the pane shows pieces of stays), or select them in it. A details row names its data row by
// image index. Deleting all data rows restarts the numbering, so the pane remembers the data-list
// generation it was filled in: once all rows have been deleted since, its numbers name nothing, and
// rows added later are never reached.
#include <QTreeWidget>

#include "ui/data_rows.h"
#include "ui/main_dlg.h"

QTreeWidgetItem* CMainDlg::FindDataRowOfDetail(int nDetail) const
{
    if (m_detailShown.nGeneration != m_nDataGeneration)
        return nullptr;
    const int nImage = DataRowImage(m_listDetail->topLevelItem(nDetail));
    for (int i = m_listData->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* pRow = m_listData->topLevelItem(i);
        if (DataRowImage(pRow) == nImage)
            return pRow;
    }
    return nullptr;
}

void CMainDlg::OnRemoveDetailFromData()
{
    for (int d = 0; d < m_listDetail->topLevelItemCount(); ++d) {
        QTreeWidgetItem* pRow = FindDataRowOfDetail(d);
        if (pRow == nullptr)
            continue;
        // A piece of a split row: the row holds more than the disc, and stays.
        if (DataRowPath(m_listDetail->topLevelItem(d)) != DataRowPath(pRow))
            continue;
        m_dwDataTotal -= DataRowSector(pRow);
        delete pRow;
    }
    ShowDataTotal();
    ShowDataCount();
}

void CMainDlg::OnSelectDetailInData()
{
    // Every details row takes part, the first one too, as in the removal: the button selects
    // the details' items in the data list, all of them.
    for (int d = 0; d < m_listDetail->topLevelItemCount(); ++d)
        if (QTreeWidgetItem* pRow = FindDataRowOfDetail(d))
            pRow->setSelected(true);
}
