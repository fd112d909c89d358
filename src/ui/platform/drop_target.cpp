#include "ui/platform/drop_target.h"

#include <string>

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "data/path_name.h"

CDropTarget::CDropTarget(QWidget* pWindow) : QObject(pWindow)
{
    pWindow->setAcceptDrops(true);
    pWindow->installEventFilter(this);
    const QList<QWidget*> arrChildren = pWindow->findChildren<QWidget*>();
    for (QWidget* pChild : arrChildren)
        if (pChild->acceptDrops())
            pChild->installEventFilter(this);
}

QByteArray CDropTarget::LocalPathOf(const QUrl& url)
{
    if (!url.isLocalFile())
        return QByteArray();
    const QString strHost = url.host();
    if (!strHost.isEmpty() && strHost.compare(QLatin1String("localhost"), Qt::CaseInsensitive))
        return QByteArray();  // another machine's file
    // A name that is not UTF-8 stays percent-encoded in the URL; decoding it as text would turn
    // its bytes into replacement characters and name another file.
    const QByteArray strPath =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (!strPath.startsWith('/'))
        return QByteArray();
    return QByteArray::fromStdString(WithoutTrailingSeparators(strPath.toStdString()));
}

bool CDropTarget::eventFilter(QObject*, QEvent* pEvent)
{
    const QEvent::Type eType = pEvent->type();
    if (eType != QEvent::DragEnter && eType != QEvent::DragMove && eType != QEvent::Drop)
        return false;
    auto* pDrop = static_cast<QDropEvent*>(pEvent);
    if (!pDrop->mimeData()->hasUrls())
        return false;  // an edit field's own text drop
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
        QList<QByteArray> arrPaths;
        const QList<QUrl> arrUrls = pDrop->mimeData()->urls();
        for (const QUrl& url : arrUrls)
            arrPaths << LocalPathOf(url);
        m_bBusy = true;
        QMetaObject::invokeMethod(
            this, [this, arrPaths] { HandOn(arrPaths); }, Qt::QueuedConnection);
    }
    return true;
}

void CDropTarget::HandOn(const QList<QByteArray>& arrPaths)
{
    Q_EMIT filesDropped(arrPaths);
    m_bBusy = false;
}
