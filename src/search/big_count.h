// An exact unsigned count of up to 256 bits (every subset of 254 items fits), with addition,
// subtraction of a smaller count and decimal output: all that counting combinations needs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The decimal digits of an unsigned number of nWords 64-bit words, lowest word first.
std::string WordsToDecimal(const std::uint64_t* pWords, int nWords);

template <int kWords> class BigCountT {
public:
    BigCountT() = default;
    explicit BigCountT(std::uint64_t n) { m_arr[0] = n; }

    BigCountT& operator+=(const BigCountT& o)
    {
        unsigned char c = 0;
        for (int k = 0; k < kWords; ++k) {
            const std::uint64_t a = m_arr[k];
            const std::uint64_t s = a + o.m_arr[k];
            const std::uint64_t t = s + c;
            c = static_cast<unsigned char>((s < a) | (t < s));
            m_arr[k] = t;
        }
        return *this;
    }
    BigCountT& operator-=(const BigCountT& o)  // o must not be larger
    {
        unsigned char b = 0;
        for (int k = 0; k < kWords; ++k) {
            const std::uint64_t a = m_arr[k];
            const std::uint64_t d = a - o.m_arr[k];
            const std::uint64_t t = d - b;
            b = static_cast<unsigned char>((a < o.m_arr[k]) | (d < b));
            m_arr[k] = t;
        }
        return *this;
    }
    bool operator==(const BigCountT& o) const { return m_arr == o.m_arr; }
    bool IsZero() const { return m_arr == std::array<std::uint64_t, kWords>{}; }
    std::string ToDecimal() const { return WordsToDecimal(m_arr.data(), kWords); }

    // Widens or narrows (the value must fit) to another number of words.
    template <int kOther> BigCountT<kOther> Resized() const
    {
        BigCountT<kOther> r;
        for (int k = 0; k < kWords && k < kOther; ++k)
            r.Word(k) = m_arr[k];
        return r;
    }
    std::uint64_t& Word(int k) { return m_arr[k]; }

private:
    std::array<std::uint64_t, kWords> m_arr{};
};

using BigCount = BigCountT<4>;
