#include "ui/platform/size_edit.h"

#include <QFocusEvent>

CSizeEdit::CSizeEdit(QWidget* pParent) : CNumberEdit(pParent) {}

void CSizeEdit::focusOutEvent(QFocusEvent* pEvent)
{
    CNumberEdit::focusOutEvent(pEvent);
    // The field's own context menu does not take the focus away from it.
    if (pEvent->reason() != Qt::PopupFocusReason)
        Q_EMIT killFocus();
}
