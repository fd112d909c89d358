// Replacing the whole content of the settings file so that a kill, a crash or a full disk never
// leaves it damaged: the new content goes to a locked temporary file in the folder of the file
// itself (the file a symbolic link leads to), is flushed, and is renamed over the old file, which
// keeps its permissions and owner. In a folder that cannot take the temporary file an existing
// writable file is rewritten in place instead (in_place_write.h).
#pragma once

#include <cstddef>
#include <string>

#include "settings/settings_error.h"

// The largest settings file read: ten thousand targets take 600 KB, so this is far beyond any
// file the program writes, and a larger one (a wrong file, a runaway) is refused before any of
// it is held in memory.
constexpr std::size_t kMaxSettingsFileBytes = 64u << 20;

// The content of the file, or false when it cannot be read (the reason in *pError); a missing
// file reads as empty with bExists false. A FIFO or a device is refused without being waited on.
bool ReadFileContents(const std::string& strPath, std::string& strContent, bool& bExists,
                      SettingsError* pError = nullptr);

// The file that writing strPath changes: strPath, or where its symbolic links lead, also when
// the last one leads nowhere yet. False for a loop of links.
bool ResolveLinks(const std::string& strPath, std::string& strTarget);

// Whether the file now holds strContent. On failure errno says why, the file holds what it held
// and no temporary file remains. A file that exists but is read-only is never written, whoever
// runs the program: root may write anything, but its mode bits say what the user wants. In the
// in-place case strRecoveryFolder keeps the recovery copy (in_place_write.h); empty: none is
// kept. The caller holds the file's lock (settings_lock.h).
bool ReplaceFileContents(const std::string& strPath, const std::string& strContent,
                         const std::string& strRecoveryFolder);
