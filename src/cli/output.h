// Standard output of brimlo-search. Every write goes through here, so that the first one that
// fails is known with its reason (a full disk, a closed pipe end): results that could not be
// written are a failure, never a silent success. After a failure nothing more is written.
#pragma once

#include <cstddef>
#include <string>

void Output(const char* pch, std::size_t cb);
inline void Output(const std::string& str)
{
    Output(str.data(), str.size());
}
void OutputF(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

// Writes out what is buffered; then the errno of the first failed write, or 0.
int FinishOutput();
