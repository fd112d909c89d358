// The linked size fields: an edit field that reports losing the keyboard focus, and the three
// handlers that rewrite the other two fields of a group from the one just left.
#pragma once

#include <QLineEdit>

class CSizeEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CSizeEdit(QWidget* pParent);

Q_SIGNALS:
    // The field has lost the focus to another control or window (not to its own context menu).
    void killFocus();

protected:
    void focusOutEvent(QFocusEvent* pEvent) override;
};

struct SizeFieldGroup {
    CSizeEdit* pMByte = nullptr;
    CSizeEdit* pByte = nullptr;
    CSizeEdit* pSector = nullptr;
};

// Stops the group's fields from reporting to the receiver.
void DisconnectSizeFields(const SizeFieldGroup& fields, const QObject* pReceiver);

void KillFocusByte(const SizeFieldGroup& fields);
void KillFocusMByte(const SizeFieldGroup& fields);
void KillFocusSector(const SizeFieldGroup& fields);
