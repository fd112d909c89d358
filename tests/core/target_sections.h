// The name of target i's section as the settings file holds it, for tests that write files of
// many targets: "Target%.2d", so "Target00", "Target01", ... "Target99", "Target100".
#pragma once

#include <cstdio>
#include <string>

inline std::string TargetSectionName(int i)
{
    char szName[24];
    std::snprintf(szName, sizeof(szName), "Target%.2d", i);
    return szName;
}
