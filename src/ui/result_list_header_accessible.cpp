/*
 * Answers an accessibility tool's questions about one column header of the result list. Nothing
 * but the list and the column number is stored: title, place and state are read from the list's
 * model and horizontal header at each call, so they follow sorting, scrolling and resizing. A tool
 * may keep the cell after the list or the column is gone, so text, rectangle, state and action
 * each test isValid() first. A press is passed on as the header's own click signal.
 */
#include "ui/result_list_header_accessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QHeaderView>
#include <QPointer>

#include "ui/result_list.h"

namespace {

class HeaderCellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    HeaderCellAccessible(CResultList* pList, int nColumn) : m_pList(pList), m_nColumn(nColumn) {}

    // The QPointer reads as null once the list is destroyed. With 5 sections, column 4 is valid
    // and column 5 is not.
    bool isValid() const override
    {
        return m_pList != nullptr && m_pList->model() != nullptr &&
               m_nColumn < m_pList->horizontalHeader()->count();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return m_pList ? m_pList->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_pList);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text eText) const override
    {
        if (!isValid() || eText != QAccessible::Name)
            return QString();
        return m_pList->model()->headerData(m_nColumn, Qt::Horizontal).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QHeaderView* pHeader = m_pList->horizontalHeader();
        // The viewport position allows for horizontal scrolling: a section that starts at 200 in a
        // header scrolled by 50 gives 150, which is then mapped to the screen.
        const QPoint ptLeft(pHeader->sectionViewportPosition(m_nColumn), 0);
        return QRect(pHeader->viewport()->mapToGlobal(ptLeft),
                     QSize(pHeader->sectionSize(m_nColumn), pHeader->height()));
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!isValid())
            return st;
        const QHeaderView* pHeader = m_pList->horizontalHeader();
        // A column of width 0 stays hidden until the user drags it wider.
        st.invisible = pHeader->isHidden() || pHeader->isSectionHidden(m_nColumn) ||
                       pHeader->sectionSize(m_nColumn) == 0;
        return st;
    }
    void* interface_cast(QAccessible::InterfaceType eType) override
    {
        if (eType != QAccessible::ActionInterface)
            return nullptr;
        // The cast matters because the result travels as void*: with two base classes, a plain
        // "this" would not point to the action part.
        return static_cast<QAccessibleActionInterface*>(this);
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& strAction) override
    {
        if (strAction != pressAction() || !isValid() || !m_pList->isEnabled())
            return;
        QHeaderView* pHeader = m_pList->horizontalHeader();
        // Whatever is connected to the header's click signal runs as for the mouse; a header whose
        // sections are not clickable ignores the action.
        if (pHeader->sectionsClickable())
            Q_EMIT pHeader->sectionClicked(m_nColumn);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<CResultList> m_pList;
    int m_nColumn;
};

}  // namespace

QAccessibleInterface* NewHeaderCellAccessible(CResultList* pList, int nColumn)
{
    // The caller owns the cell until it registers it with QAccessible.
    return new HeaderCellAccessible(pList, nColumn);
}
