// A report list of rows (the details list; the data list can take it too) that reports what the
// dialog handles: a key pressed in it, and the start of a drag of its selected rows. A right click
// is the standard custom context menu request. The list never builds drag data itself.
#pragma once

#include <QTreeWidget>

class QKeyEvent;

class CItemList : public QTreeWidget {
    Q_OBJECT
public:
    explicit CItemList(QWidget* pParent = nullptr);

Q_SIGNALS:
    void keyDown(const QKeyEvent* pEvent);  // before the list's own key handling
    void beginDrag();                       // the left button dragged selected rows

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void startDrag(Qt::DropActions eSupported) override;
};
