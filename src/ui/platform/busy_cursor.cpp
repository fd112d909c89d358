#include "ui/platform/busy_cursor.h"

#include <QGuiApplication>
#include <QCursor>

#include <xcb/xcb.h>

CBusyCursor::CBusyCursor(std::size_t nRows) : m_bShown(nRows >= kBusyRows)
{
    if (!m_bShown)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The work runs before the event loop would send the change to the display.
    auto* pX11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* pConnection = pX11 != nullptr ? pX11->connection() : nullptr;
    if (pConnection != nullptr)
        xcb_flush(pConnection);
}

CBusyCursor::~CBusyCursor()
{
    if (m_bShown)
        QGuiApplication::restoreOverrideCursor();
}
