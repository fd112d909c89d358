// brimlo-search --image: writing a set of items into an image file no larger than a limit,
// printing its size and giving the exit status of how it went.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/image_writer.h"

int WriteImageOf(const std::string& strFile, const std::vector<ImageItem>& arrItems,
                 std::uint64_t liLimit);
