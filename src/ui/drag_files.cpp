/*
 * Collects the path bytes of a list's selected rows and packs them as drag data in two forms, URLs
 * and plain text.
 */
#include "ui/drag_files.h"

#include <QList>
#include <QMimeData>
#include <QTreeWidget>
#include <QUrl>

#include "ui/data_rows.h"

QList<QByteArray> SelectedPaths(const QTreeWidget* pList)
{
    QList<QByteArray> arrPaths;
    for (int nRow = 0; nRow < pList->topLevelItemCount(); ++nRow) {
        const QTreeWidgetItem* pItem = pList->topLevelItem(nRow);
        if (!pItem->isSelected())
            continue;
        QByteArray strPath = DataRowPath(pItem);
        // Dummy rows have no path and add nothing to the drag.
        if (!strPath.isEmpty())
            arrPaths << std::move(strPath);
    }
    return arrPaths;
}

QMimeData* BuildDropFiles(const QList<QByteArray>& arrPaths)
{
    QList<QUrl> arrUrls;
    arrUrls.reserve(arrPaths.size());
    for (const QByteArray& strPath : arrPaths)  // percent-encoded byte for byte
        arrUrls << QUrl::fromEncoded(QByteArrayLiteral("file://") + strPath.toPercentEncoding("/"));
    auto* pData = new QMimeData;
    pData->setUrls(arrUrls);
    pData->setData(QStringLiteral("text/plain"), arrPaths.join('\n'));
    return pData;
}
