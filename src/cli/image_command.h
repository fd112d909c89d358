// brimlo-search --image: writing a set of items into an image file, printing its size and giving
// the exit status of how it went.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/image_writer.h"

// An image above liLimit sectors is refused; SIGINT, SIGTERM and SIGHUP end the write and leave
// nothing of it.
int WriteImageOf(const std::string& strFile, const std::vector<ImageItem>& arrItems,
                 std::uint64_t liLimit);
