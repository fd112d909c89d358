/*
 * Shows the translated out-of-memory text in an error box with OK.
 */
#include "ui/out_of_memory_box.h"

#include "search/search_start.h"
#include "ui/platform/message_box.h"
#include "ui/platform/translated_text.h"

void ShowOutOfMemory()
{
    ShowMessageBox(Tr(kTextOutOfMemory), kMbOk | kMbIconError);
}
