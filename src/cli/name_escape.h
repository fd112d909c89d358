// The escaping of names in the command line's listings: the plan's catalogue shares it, so it
// lives in the core.
#pragma once

#include "plan/name_escape.h"
