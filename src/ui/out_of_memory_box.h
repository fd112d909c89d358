// The box for an allocation that failed, with the search's own text; the caller then abandons
// its action.
#pragma once

void ShowOutOfMemory();
