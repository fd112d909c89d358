// Replacing the whole content of a small file so that a crash or a full disk never leaves it
// damaged: the new content goes to a temporary file in the same folder, is flushed, and is renamed
// over the old file, which keeps its permissions. In a folder that cannot take the temporary file
// an existing writable file is rewritten in place instead.
#pragma once

#include <fstream>
#include <string>

// Whether the file now holds strContent. On failure an existing file is left as it was (except
// when an in-place rewrite itself fails) and no temporary file remains. A file that exists but is
// not writable is never replaced, even where its folder would allow it.
bool ReplaceFileContents(const std::string& strPath, const std::string& strContent);

// The content of the file, or false when it cannot be read; a missing file reads as empty with
// bExists false.
bool ReadFileContents(const std::string& strPath, std::string& strContent, bool& bExists);

// Opens the file for reading when it is a regular file (a FIFO would block the reader).
bool OpenRegularFile(const std::string& strPath, std::ifstream& in);
