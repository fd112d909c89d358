// The linked size fields: the three handlers that rewrite the other two fields of a group from
// the one just left.
#pragma once

#include "ui/platform/size_edit.h"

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
