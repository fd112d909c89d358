/*
 * Keeps one pointer to the application object for the dialogs, null until SetAppLink stores one.
 */
#include "ui/app_link.h"

namespace {
AppLink* g_pAppLink = nullptr;
}  // namespace

AppLink* GetAppLink()
{
    return g_pAppLink;
}

void SetAppLink(AppLink* pLink)
{
    g_pAppLink = pLink;
}
