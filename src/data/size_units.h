// Sizes in the three units the user sees (sectors of 2048 bytes, bytes, decimal MByte of 1000000
// bytes), the readings of the size fields' texts, and what each linked field writes into the
// other two when it is left. Pure functions; the dialogs only move texts in and out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The conversions, in unsigned 64-bit arithmetic with additions taken modulo 2^64.
inline std::uint64_t BytesToSectors(std::uint64_t qwBytes)
{
    return (qwBytes + 2047) >> 11;
}
inline std::uint64_t SectorsToBytes(std::uint64_t qwSectors)
{
    return qwSectors << 11;
}
inline std::uint64_t BytesToMByte(std::uint64_t qwBytes)
{
    return (qwBytes + 499999) / 1000000;
}
inline std::uint64_t MByteToBytes(std::uint32_t dwMByte)
{
    return static_cast<std::uint64_t>(dwMByte) * 1000000;
}

// The reading of an unsigned-integer field: blanks, then decimal digits, then blanks. Empty text,
// anything else and values above 4294967295 read as 0.
std::uint32_t ReadUnsignedInt(std::string_view strText);

// The reading of a byte-count field: white space, an optional sign (minus negates modulo 2^64),
// then the digits up to the first other character, keeping the low 64 bits. No value when no
// digit stands where the number should start.
std::optional<std::uint64_t> ReadByteCount(std::string_view strText);

// Unsigned decimal text, no grouping, no leading zeros.
std::string FormatUnsigned(std::uint64_t qwValue);

// The largest size a sector count can hold, and its byte count.
constexpr std::uint64_t kMaxSectors = 0xFFFFFFFFu;

// What leaving the Byte field writes: all three fields. No value for a field without digits,
// which, like an empty field, changes nothing.
struct FromByte {
    std::uint32_t dwMByte;
    std::uint64_t qwBytes;  // the typed count rounded up to whole sectors
    std::uint32_t dwSector;
};
std::optional<FromByte> ConvertFromByte(std::string_view strByte);

// What leaving the MByte field writes: Byte and Sector; the MByte field keeps its text unless
// bRewriteMByte is set (the size was too large for a sector count and was cut to the largest).
struct FromMByte {
    std::uint64_t qwBytes;
    std::uint32_t dwSector;
    bool bRewriteMByte;
    std::uint32_t dwMByte;  // the text to write when bRewriteMByte is set
};
FromMByte ConvertFromMByte(std::string_view strMByte);

// What leaving the Sector field writes: Byte and MByte; the Sector field keeps its text.
struct FromSector {
    std::uint64_t qwBytes;
    std::uint32_t dwMByte;
};
FromSector ConvertFromSector(std::string_view strSector);
