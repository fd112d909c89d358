// Files dropped anywhere on a window: the window and every child that would take a drop itself
// (the edit fields) accept drags that carry URLs, in drag-enter and in drag-move, and a drop
// gives the dropped paths in the order the source lists them. URLs become local paths here, as
// the paths' own bytes (a name need not be UTF-8): a URL that names no local file becomes an
// empty path, which no measurement accepts.
// The paths are handed on once the drop has been answered, so a long handling neither keeps the
// drag source waiting nor runs inside the drag protocol; until it ends, further drops are refused.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

class QWidget;
class QUrl;

class CDropTarget : public QObject {
    Q_OBJECT
public:
    explicit CDropTarget(QWidget* pWindow);

    // Whether drops are taken at all (the window refuses them while it drags files out itself).
    void SetAccepting(bool bAccepting) { m_bAccepting = bAccepting; }
    bool IsAccepting() const { return m_bAccepting; }

    // The local path a dropped URL names, without a trailing separator; empty for any other.
    // Decoded from the URL's percent-encoding, not from text, so every byte stays as it is.
    static QByteArray LocalPathOf(const QUrl& url);

Q_SIGNALS:
    void filesDropped(const QList<QByteArray>& arrPaths);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void HandOn(const QList<QByteArray>& arrPaths);

    bool m_bAccepting = true;
    bool m_bBusy = false;  // a drop is being handled
};
