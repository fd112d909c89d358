// What brimlo-search --help prints: the usage, every option with its help line, the paths, the
// output and the exit statuses, wrapped to 79 columns.
#pragma once

#include <string>

std::string HelpText();
