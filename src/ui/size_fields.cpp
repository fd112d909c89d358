#include "ui/size_fields.h"

#include <QFocusEvent>

#include "data/size_units.h"

CSizeEdit::CSizeEdit(QWidget* pParent) : QLineEdit(pParent) {}

void CSizeEdit::focusOutEvent(QFocusEvent* pEvent)
{
    QLineEdit::focusOutEvent(pEvent);
    // The field's own context menu does not take the focus away from it.
    if (pEvent->reason() != Qt::PopupFocusReason) Q_EMIT killFocus();
}

namespace {

std::string TextOf(const QLineEdit* pField)
{
    return pField->text().toStdString();
}

}  // namespace

void DisconnectSizeFields(const SizeFieldGroup& fields, const QObject* pReceiver)
{
    for (const CSizeEdit* pField : {fields.pMByte, fields.pByte, fields.pSector})
        QObject::disconnect(pField, nullptr, pReceiver, nullptr);
}

void KillFocusByte(const SizeFieldGroup& fields)
{
    const std::optional<FromByte> to = ConvertFromByte(TextOf(fields.pByte));
    if (!to) return;
    fields.pMByte->setText(QString::number(to->dwMByte));
    fields.pByte->setText(QString::number(to->qwBytes));
    fields.pSector->setText(QString::number(to->dwSector));
}

void KillFocusMByte(const SizeFieldGroup& fields)
{
    const FromMByte to = ConvertFromMByte(TextOf(fields.pMByte));
    fields.pByte->setText(QString::number(to.qwBytes));
    fields.pSector->setText(QString::number(to.dwSector));
    if (to.bRewriteMByte) fields.pMByte->setText(QString::number(to.dwMByte));
}

void KillFocusSector(const SizeFieldGroup& fields)
{
    const FromSector to = ConvertFromSector(TextOf(fields.pSector));
    fields.pByte->setText(QString::number(to.qwBytes));
    fields.pMByte->setText(QString::number(to.dwMByte));
}
