/*
 * Builds the icons from Qt resources; given two sizes, QIcon picks the better fit.
 */
#include "ui/app_icons.h"

QIcon ProgramIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/brimlo-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/brimlo-32.png"), QSize(32, 32));
    return icon;
}

QIcon DummyIcon()
{
    return QIcon(QStringLiteral(":/icons/dummy-16.png"));
}
