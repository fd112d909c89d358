// The command line's note of what an image's Joliet tree (what Windows reads) lacks: the entries
// that only its Rock Ridge tree holds, which a write names on standard error.
#pragma once

#include <string>
#include <vector>

// Empty when nothing is lacking; otherwise a line with the count and the reason, then the image
// paths one a line, escaped as the listings are.
std::string JolietLacksNote(const std::vector<std::string>& arrPaths);
