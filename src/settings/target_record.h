// One target: a named capacity in sectors, one entry of the target chooser.
#pragma once

#include <cstdint>
#include <string>

struct TargetRecord {
    std::string strName;         // UTF-8; may be empty
    std::uint32_t dwSector = 0;  // capacity in 2048-byte sectors
};
