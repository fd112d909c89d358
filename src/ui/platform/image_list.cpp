/*
 * Appends icons; each index is the count before its append.
 */
#include "ui/platform/image_list.h"

int ImageList::Add(const QIcon& icon)
{
    m_arrIcons.append(icon);
    return Count() - 1;
}
