// Where an image file goes: what the name given for it stands for, checked before anything is
// written, so that a device node, a folder or a read-only file is never replaced by an image and
// a symbolic link is written through to its target; and the room the folder leaves.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

enum class OutputFault {
    kNone,
    kDevice,  // a character or block device
    kFolder,
    kFifo,           // a FIFO or a socket: nothing an image can replace
    kReadOnly,       // an existing file that no one may write (nErrno says what the system said)
    kLinks,          // the links could not be followed (a loop, a dangling chain too long)
    kFolderMissing,  // the folder the file goes into cannot be used (nErrno)
    kCreate,         // the image could not be started beside the file (nErrno)
    kNoSpace,        // the folder's file system has less room than the image takes
    kRename,         // the finished image could not take the file's name (nErrno)
};

struct ImageOutput {
    OutputFault eFault = OutputFault::kNone;
    int nErrno = 0;
    std::string strTarget;  // the file written, links followed
    bool bExists = false;   // the target exists already: the image keeps its mode and owner
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
};

// Follows the links of strFile and looks at what they end in, without opening it.
ImageOutput CheckImageOutput(const std::string& strFile);

// The bytes the file system of strFolder still gives an unprivileged writer; false when the
// system cannot say.
bool FreeBytesIn(const std::string& strFolder, std::uint64_t* pliBytes);

// The folder part of a path ("." for a bare name).
std::string OutputFolderOf(const std::string& strPath);
