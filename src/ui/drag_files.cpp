#include "ui/drag_files.h"

#include <QList>
#include <QMimeData>
#include <QTreeWidget>
#include <QUrl>

QStringList SelectedPaths(const QTreeWidget* pList)
{
    QStringList arrPaths;
    for (int nRow = 0; nRow < pList->topLevelItemCount(); ++nRow) {
        const QTreeWidgetItem* pItem = pList->topLevelItem(nRow);
        if (!pItem->isSelected()) continue;
        QString strPath = pItem->text(kPathColumn);
        if (!strPath.isEmpty()) arrPaths << std::move(strPath);
    }
    return arrPaths;
}

QMimeData* BuildDropFiles(const QStringList& arrPaths)
{
    QList<QUrl> arrUrls;
    arrUrls.reserve(arrPaths.size());
    for (const QString& strPath : arrPaths) arrUrls << QUrl::fromLocalFile(strPath);
    auto* pData = new QMimeData;
    pData->setUrls(arrUrls);  // percent-encoded file URLs
    pData->setText(arrPaths.join(u'\n'));
    return pData;
}
