// brimlo-search --image: writing a set of items into an image file, printing its size and giving
// the exit status of how it went.
#pragma once

#include <string>
#include <vector>

#include "image/image_writer.h"

int WriteImageOf(const std::string& strFile, const std::vector<ImageItem>& arrItems);
