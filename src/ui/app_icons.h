// The program's icons: the program itself (16 x 16 and 32 x 32) and the dummy data items (16 x 16).
#pragma once

#include <QIcon>

QIcon ProgramIcon();
QIcon DummyIcon();
