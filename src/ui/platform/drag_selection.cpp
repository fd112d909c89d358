/*
 * Looks up Qt's selection window through the X server and makes it the owner of the XdndSelection
 * atom unless it owns it already. The window is searched for among the root window's children, by
 * the client's resource id range first and the window name second. Each lookup waits for the
 * server's reply, and when the atom or the window isn't found the selection is left as it is.
 */
#include "ui/platform/drag_selection.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <xcb/xcb.h>

namespace {

// xcb hands out replies allocated with malloc, so they must be released with free and not delete.
struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t InternAtom(xcb_connection_t* pConn, const char* pszName)
{
    const Reply<xcb_intern_atom_reply_t> pReply(xcb_intern_atom_reply(
        pConn, xcb_intern_atom(pConn, 0, static_cast<std::uint16_t>(std::strlen(pszName)), pszName),
        nullptr));
    return pReply ? pReply->atom : XCB_NONE;
}

// Qt's selection owner: a window of this client on the root, named after the application.
xcb_window_t FindQtSelectionOwner(xcb_connection_t* pConn)
{
    const xcb_setup_t* pSetup = xcb_get_setup(pConn);
    const xcb_window_t root = xcb_setup_roots_iterator(pSetup).data->root;
    const Reply<xcb_query_tree_reply_t> pTree(
        xcb_query_tree_reply(pConn, xcb_query_tree(pConn, root), nullptr));
    if (!pTree)
        return XCB_NONE;
    const QByteArray strName =
        QByteArrayLiteral("Qt Selection Owner for ") + QCoreApplication::applicationName().toUtf8();
    const xcb_window_t* pChildren = xcb_query_tree_children(pTree.get());
    const int nChildren = xcb_query_tree_children_length(pTree.get());
    for (int i = 0; i < nChildren; ++i) {
        // The id bits outside the mask identify the client: with base 0x4000000 and mask 0x1fffff,
        // window 0x4000007 is this client's and 0x4200007 is not. Testing this first saves a round
        // trip for each foreign window.
        if ((pChildren[i] & ~pSetup->resource_id_mask) != pSetup->resource_id_base)
            continue;
        const Reply<xcb_get_property_reply_t> pName(
            xcb_get_property_reply(pConn,
                                   xcb_get_property(pConn, 0, pChildren[i], XCB_ATOM_WM_NAME,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                                   nullptr));
        if (!pName)
            continue;
        // The property value has no terminating null, so its length is passed along.
        const QByteArray strValue(static_cast<const char*>(xcb_get_property_value(pName.get())),
                                  xcb_get_property_value_length(pName.get()));
        if (strValue == strName)
            return pChildren[i];
    }
    return XCB_NONE;
}

}  // namespace

void ReclaimDragSelection()
{
    auto* pX11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!pX11)
        return;
    xcb_connection_t* pConn = pX11->connection();
    const xcb_atom_t selection = InternAtom(pConn, "XdndSelection");
    const xcb_window_t owner = FindQtSelectionOwner(pConn);
    if (selection == XCB_NONE || owner == XCB_NONE)
        return;
    // A failed query leaves this null, and the selection is then taken as if another window owned
    // it.
    const Reply<xcb_get_selection_owner_reply_t> pCurrent(
        xcb_get_selection_owner_reply(pConn, xcb_get_selection_owner(pConn, selection), nullptr));
    if (pCurrent && pCurrent->owner == owner)
        return;
    // The server's own time always takes the selection.
    xcb_set_selection_owner(pConn, owner, selection, XCB_CURRENT_TIME);
    // xcb only queues the request, which has no reply to wait for, so it is pushed out here.
    xcb_flush(pConn);
}
