// Telling the file systems whose contents the kernel makes up (proc, sysfs, cgroup, debugfs,
// devtmpfs, ...) from those that hold files: measuring them would follow their links back into
// the whole tree, or count sizes that mean nothing.
#pragma once

#include <sys/types.h>

// Whether the file or folder open on nFd (an O_PATH descriptor will do) lies on such a file
// system. dev is its device as fstat gives it: devtmpfs reports itself as tmpfs, so a tmpfs is
// looked up by its device in the mount table.
bool IsOnPseudoFileSystem(int nFd, dev_t dev);
