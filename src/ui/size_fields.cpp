/*
 * Keeps a group of three size fields in step, starting from the text of the one just left. The
 * text goes to the matching converter, and the numbers it returns are written back. The group's
 * pointers are used unchecked, so all three must be set.
 */
#include "ui/size_fields.h"

#include "data/size_units.h"

namespace {

std::string TextOf(const QLineEdit* pField)
{
    return pField->text().toStdString();
}

}  // namespace

void DisconnectSizeFields(const SizeFieldGroup& fields, const QObject* pReceiver)
{
    // The null signal and slot match anything, so every connection from a field to this receiver
    // goes, while other receivers keep theirs.
    for (const CSizeEdit* pField : {fields.pMByte, fields.pByte, fields.pSector})
        QObject::disconnect(pField, nullptr, pReceiver, nullptr);
}

void KillFocusByte(const SizeFieldGroup& fields)
{
    const std::optional<FromByte> to = ConvertFromByte(TextOf(fields.pByte));
    // Without a result, all three fields keep their text.
    if (!to)
        return;
    fields.pMByte->setText(QString::number(to->dwMByte));
    fields.pByte->setText(QString::number(to->qwBytes));
    fields.pSector->setText(QString::number(to->dwSector));
}

void KillFocusMByte(const SizeFieldGroup& fields)
{
    const FromMByte to = ConvertFromMByte(TextOf(fields.pMByte));
    fields.pByte->setText(QString::number(to.qwBytes));
    fields.pSector->setText(QString::number(to.dwSector));
    // The field the user typed in is replaced only when the converter asks for it.
    if (to.bRewriteMByte)
        fields.pMByte->setText(QString::number(to.dwMByte));
}

void KillFocusSector(const SizeFieldGroup& fields)
{
    const FromSector to = ConvertFromSector(TextOf(fields.pSector));
    fields.pByte->setText(QString::number(to.qwBytes));
    fields.pMByte->setText(QString::number(to.dwMByte));
}
