// A sunken static field that shows a number. The fields are as wide as the dialog's design
// allows, and the substituted font's digits are wider than the designed font's: a text that does
// not fit is drawn narrower instead of being cut, so a ten- or eleven-digit byte count stays
// whole and readable.
#pragma once

#include <QLabel>

class CFieldLabel : public QLabel {
    Q_OBJECT
public:
    explicit CFieldLabel(QWidget* pParent);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};
