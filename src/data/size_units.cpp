#include "data/size_units.h"

namespace {

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}
bool IsSpace(char ch)
{
    return IsBlank(ch) || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}
bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Whole sectors for a byte count, without the wrap of the +2047 near 2^64.
std::uint64_t SectorsHolding(std::uint64_t qwBytes)
{
    return (qwBytes >> 11) + ((qwBytes & 2047) != 0 ? 1 : 0);
}

}  // namespace

std::uint32_t ReadUnsignedInt(std::string_view strText)
{
    std::size_t i = 0;
    while (i < strText.size() && IsBlank(strText[i]))
        ++i;
    std::uint64_t qwValue = 0;
    std::size_t nDigits = 0;
    for (; i < strText.size() && IsDigit(strText[i]); ++i, ++nDigits) {
        qwValue = qwValue * 10 + static_cast<std::uint64_t>(strText[i] - '0');
        if (qwValue > 0xFFFFFFFFu)
            return 0;
    }
    while (i < strText.size() && IsBlank(strText[i]))
        ++i;
    if (nDigits == 0 || i != strText.size())
        return 0;
    return static_cast<std::uint32_t>(qwValue);
}

std::optional<std::uint64_t> ReadByteCount(std::string_view strText)
{
    std::size_t i = 0;
    while (i < strText.size() && IsSpace(strText[i]))
        ++i;
    bool bNegative = false;
    if (i < strText.size() && (strText[i] == '+' || strText[i] == '-')) {
        bNegative = strText[i] == '-';
        ++i;
    }
    if (i == strText.size() || !IsDigit(strText[i]))
        return std::nullopt;
    std::uint64_t qwValue = 0;  // wraps modulo 2^64: the low 64 bits of a longer number
    for (; i < strText.size() && IsDigit(strText[i]); ++i)
        qwValue = qwValue * 10 + static_cast<std::uint64_t>(strText[i] - '0');
    return bNegative ? 0 - qwValue : qwValue;
}

std::string FormatUnsigned(std::uint64_t qwValue)
{
    return std::to_string(qwValue);
}

// A size beyond what a sector count holds is cut to the largest sector count, and every field
// shows that size; keeping the low 32 bits would hand the search a target unrelated to the text.
std::optional<FromByte> ConvertFromByte(std::string_view strByte)
{
    const std::optional<std::uint64_t> qwTyped = ReadByteCount(strByte);
    if (!qwTyped)
        return std::nullopt;
    if (SectorsHolding(*qwTyped) > kMaxSectors) {
        const std::uint64_t qwBytes = SectorsToBytes(kMaxSectors);
        return FromByte{static_cast<std::uint32_t>(BytesToMByte(qwBytes)), qwBytes,
                        static_cast<std::uint32_t>(kMaxSectors)};
    }
    const std::uint64_t qwSectors = BytesToSectors(*qwTyped);
    // The MByte value comes from the count as typed, not from the rounded-up sectors.
    return FromByte{static_cast<std::uint32_t>(BytesToMByte(*qwTyped)), SectorsToBytes(qwSectors),
                    static_cast<std::uint32_t>(qwSectors)};
}

FromMByte ConvertFromMByte(std::string_view strMByte)
{
    const std::uint64_t qwSectors = BytesToSectors(MByteToBytes(ReadUnsignedInt(strMByte)));
    if (qwSectors > kMaxSectors) {
        const std::uint64_t qwBytes = SectorsToBytes(kMaxSectors);
        return FromMByte{qwBytes, static_cast<std::uint32_t>(kMaxSectors), true,
                         static_cast<std::uint32_t>(BytesToMByte(qwBytes))};
    }
    return FromMByte{SectorsToBytes(qwSectors), static_cast<std::uint32_t>(qwSectors), false, 0};
}

FromSector ConvertFromSector(std::string_view strSector)
{
    const std::uint64_t qwBytes = SectorsToBytes(ReadUnsignedInt(strSector));
    return FromSector{qwBytes, static_cast<std::uint32_t>(BytesToMByte(qwBytes))};
}
