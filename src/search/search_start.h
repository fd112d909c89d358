// The checks a search start makes before it touches the previous results, and the texts with
// which the refusals are reported. The window and brimlo-search share both.
#pragma once

#include <cstdint>

enum class StartCheck {
    kOk,
    kNoRows,           // silent
    kTooManyRows,      // kTextTooManyRows
    kNoTarget,         // silent
    kDataBelowTarget,  // kTextDataBelowTarget
};

StartCheck CheckSearchStart(int nRows, std::uint32_t dwTarget, std::uint64_t liDataTotal);

inline constexpr const char kTextTooManyRows[] =
    "処理データ数が多すぎます。254以下にしてください。";
inline constexpr const char kTextDataBelowTarget[] = "データの合計が目標以下です。";
inline constexpr const char kTextForcedOverTarget[] = "選択データの合計が目標を超えています。";
inline constexpr const char kTextOutOfMemory[] = "メモリ確保に失敗しました。";
