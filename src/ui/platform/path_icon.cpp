/*
 * Takes the icons that the desktop and then the style offer and freezes them as single-pixmap
 * icons, trying one source after another until one yields a picture. PathIcon ends with a blank
 * picture, so its result is never null, while FileIcon stops at the style's icon and may return a
 * null one.
 */
#include "ui/platform/path_icon.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QPixmap>
#include <QStyle>

#include "ui/platform/image_list.h"

namespace {

// Rendered once, so the row keeps the picture it was added with, as a copied image would.
QIcon Frozen(const QIcon& icon)
{
    if (icon.isNull())
        return QIcon();
    const QPixmap pixmap = icon.pixmap(ImageList::kIconSize, ImageList::kIconSize);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

}  // namespace

QIcon FileIcon()
{
    const QIcon icon = Frozen(QFileIconProvider().icon(QAbstractFileIconProvider::File));
    return icon.isNull() ? Frozen(QApplication::style()->standardIcon(QStyle::SP_FileIcon)) : icon;
}

QIcon PathIcon(const QString& strPath)
{
    // isDir() is false for a path that does not exist, so such a path falls back to the file icon.
    const QFileInfo info(strPath);
    const QFileIconProvider provider;
    QIcon icon = Frozen(provider.icon(info));
    if (icon.isNull())
        icon = Frozen(provider.icon(info.isDir() ? QAbstractFileIconProvider::Folder
                                                 : QAbstractFileIconProvider::File));
    if (icon.isNull())
        icon = Frozen(QApplication::style()->standardIcon(info.isDir() ? QStyle::SP_DirIcon
                                                                       : QStyle::SP_FileIcon));
    if (icon.isNull()) {
        QPixmap blank(ImageList::kIconSize, ImageList::kIconSize);
        blank.fill(Qt::transparent);
        icon = QIcon(blank);
    }
    return icon;
}
