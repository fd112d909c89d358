// The small file operations that saving the settings is built from: whole writes, locked
// temporary files, and the removal of those that a killed save left behind.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

std::string FolderOf(const std::string& strPath);
std::string NameOf(const std::string& strPath);

// Writes all n bytes at nOffset, retrying after interruptions; false on any failure.
bool WriteAllAt(int fd, const char* p, std::size_t n, off_t nOffset);

// Reads the whole file behind fd from its start; false with errno EFBIG when it holds more than
// nMax bytes, which are then never held in memory.
bool ReadAllFrom(int fd, std::string& strContent, std::size_t nMax);

// Creates "<strFolder>/<strPrefix>.<pid>.<n>.tmp" exclusively (mode 0666 less the umask) and
// holds an advisory lock on it for as long as the returned descriptor is open: the lock ends
// with the process, so a later start can tell a file a killed save left from a live save's.
// -1 on failure, with errno set.
int CreateLockedTemporary(const std::string& strFolder, const std::string& strPrefix,
                          std::string& strTemp);

// Makes a rename or an unlink in the folder durable.
void SyncFolder(const std::string& strFolder);

// Makes the folder and those above it that are missing (nMode less the umask); false with errno
// set when one cannot be made or is not a folder.
bool MakeFolders(const std::string& strFolder, mode_t nMode);

// Removes the files "<strPrefix>.<pid>.<n>.tmp" of strFolder whose process has ended and whose
// lock is free; those of a live process, and every other file, stay.
void RemoveStaleTemporaries(const std::string& strFolder, const std::string& strPrefix);
