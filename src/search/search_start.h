// The checks a search start makes before it touches the previous results, and the texts with
// which the refusals are reported. The window and brimlo-search share both.
#pragma once

#include <cstdint>

#include "data/ui_text.h"

enum class StartCheck {
    kOk,
    kNoRows,           // silent
    kTooManyRows,      // kTextTooManyRows
    kNoTarget,         // silent
    kDataBelowTarget,  // kTextDataBelowTarget
};

StartCheck CheckSearchStart(int nRows, std::uint32_t dwTarget, std::uint64_t liDataTotal);

inline constexpr UiText kTextTooManyRows =
    BRIMLO_TEXT("SearchStart", "処理データ数が多すぎます。254以下にしてください。");
inline constexpr UiText kTextDataBelowTarget =
    BRIMLO_TEXT("SearchStart", "データの合計が目標以下です。");
inline constexpr UiText kTextForcedOverTarget =
    BRIMLO_TEXT("SearchStart", "選択データの合計が目標を超えています。");
inline constexpr UiText kTextOutOfMemory = BRIMLO_TEXT("SearchStart", "メモリ確保に失敗しました。");
