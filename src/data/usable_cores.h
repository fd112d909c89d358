// How many processors this process may run on: its affinity mask, as taskset or a container's
// CPU set leave it, not the machine's count.
#pragma once

// The cores the calling thread may run on (the process's, unless the thread changed its own),
// at least 1.
int UsableCores();
