// The column header of the report lists. A column of width 0 is hidden, yet its divider can
// still be dragged: a press just right of a divider where zero-width columns sit widens the
// first of them, which a plain header would never let the user reach; a press just left of it
// resizes the column before, as usual.
#pragma once

#include <QHeaderView>

class CReportHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit CReportHeader(QWidget* pParent);

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    // The first zero-width section whose divider lies under x, or -1.
    int ZeroWidthSectionAt(int x) const;

    int m_nDragSection = -1;
};
