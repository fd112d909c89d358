// How much memory a search may take: the least of the physical memory, the memory the system
// has available when the search starts, the room left under the limits of the process's control
// groups (at every level up the hierarchy) and under its own limits on address space and data,
// less a reserve for the rest of the program. A search that stays within it is never killed for
// want of memory, nor starved of it by a limit the program did not know.
#pragma once

#include <cstddef>
#include <string>

// What the budget is made of, in bytes; SIZE_MAX where there is no limit or nothing is known.
struct MemoryFacts {
    std::size_t cbPhysical = static_cast<std::size_t>(-1);
    std::size_t cbAvailable = static_cast<std::size_t>(-1);    // MemAvailable
    std::size_t cbCgroupRoom = static_cast<std::size_t>(-1);   // least limit - use, every level
    std::size_t cbAddressRoom = static_cast<std::size_t>(-1);  // RLIMIT_AS - address space
    std::size_t cbDataRoom = static_cast<std::size_t>(-1);     // RLIMIT_DATA - data
};

// The facts of this process now.
MemoryFacts ReadMemoryFacts();

// The least of the facts, less the reserve for the rest of the program (an eighth of it, at
// least 32 MiB and at most 256 MiB); 0 when nothing is left.
std::size_t BudgetOf(const MemoryFacts& facts);

// The room left under the memory limits of the control groups that strCgroup (the text of
// /proc/self/cgroup) names, found through strMountInfo (the text of /proc/self/mountinfo):
// version 2 memory.max less memory.current, version 1 memory.limit_in_bytes less
// memory.usage_in_bytes, the inactive file cache counted as free, at the group and each level
// above it. strRoot is put before every mount point (empty for the system's own files).
std::size_t CgroupRoom(const std::string& strCgroup, const std::string& strMountInfo,
                       const std::string& strRoot);
