// The notifications a report list gives its dialog: a key pressed in the list (which still
// handles the key itself), a right click anywhere on its rows' area, rows or empty space (or the
// keyboard's menu key in the list), and a click on a column header. The list's header may be
// replaced after the dialog's routing is wired (the report header is put in when the columns are
// made), so the header click is taken from whichever header the list has.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QHeaderView;
class QTreeWidget;

class CListEvents : public QObject {
    Q_OBJECT
public:
    explicit CListEvents(QTreeWidget* pList);

Q_SIGNALS:
    void keyDown(int nKey, Qt::KeyboardModifiers eModifiers);
    void rightClick(const QPoint& ptGlobal);
    void columnClick(int nColumn);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void HookHeader();
    QPoint KeyboardMenuPoint() const;  // in the viewport

    QTreeWidget* m_pList;
    QPointer<QHeaderView> m_pHeader;
};
