#include "ui/platform/drop_target.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

CDropTarget::CDropTarget(QWidget* pWindow) : QObject(pWindow)
{
    pWindow->setAcceptDrops(true);
    pWindow->installEventFilter(this);
    const QList<QWidget*> arrChildren = pWindow->findChildren<QWidget*>();
    for (QWidget* pChild : arrChildren)
        if (pChild->acceptDrops()) pChild->installEventFilter(this);
}

QString CDropTarget::LocalPathOf(const QUrl& url)
{
    if (!url.isLocalFile()) return QString();
    const QString strHost = url.host();
    if (!strHost.isEmpty() && strHost.compare(QLatin1String("localhost"), Qt::CaseInsensitive))
        return QString();  // another machine's file
    QUrl local(url);
    local.setHost(QString());
    QString strPath = local.toLocalFile();
    if (!strPath.startsWith(u'/')) return QString();
    while (strPath.size() > 1 && strPath.endsWith(u'/')) strPath.chop(1);
    return strPath;
}

bool CDropTarget::eventFilter(QObject*, QEvent* pEvent)
{
    const QEvent::Type eType = pEvent->type();
    if (eType != QEvent::DragEnter && eType != QEvent::DragMove && eType != QEvent::Drop)
        return false;
    auto* pDrop = static_cast<QDropEvent*>(pEvent);
    if (!pDrop->mimeData()->hasUrls()) return false;  // an edit field's own text drop
    if (!m_bAccepting || m_bBusy) {
        pDrop->ignore();
        return true;
    }
    // Files are taken, never moved away from their source.
    if (pDrop->possibleActions() & Qt::CopyAction)
        pDrop->setDropAction(Qt::CopyAction);
    else
        pDrop->setDropAction(pDrop->proposedAction());
    pDrop->accept();
    if (eType == QEvent::Drop) {
        QStringList arrPaths;
        const QList<QUrl> arrUrls = pDrop->mimeData()->urls();
        for (const QUrl& url : arrUrls) arrPaths << LocalPathOf(url);
        m_bBusy = true;
        QMetaObject::invokeMethod(
            this, [this, arrPaths] { HandOn(arrPaths); }, Qt::QueuedConnection);
    }
    return true;
}

void CDropTarget::HandOn(const QStringList& arrPaths)
{
    Q_EMIT filesDropped(arrPaths);
    m_bBusy = false;
}
