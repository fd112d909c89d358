// A number field that tells its dialog when it loses the keyboard focus, as the size fields need
// for their conversions.
#pragma once

#include "ui/platform/number_edit.h"

class CSizeEdit : public CNumberEdit {
    Q_OBJECT
public:
    explicit CSizeEdit(QWidget* pParent);

Q_SIGNALS:
    // The field has lost the focus to another control or window (not to its own context menu).
    void killFocus();

protected:
    void focusOutEvent(QFocusEvent* pEvent) override;
};
