// The texts that more than one dialog shows: each stands here once.
#pragma once

#include "data/ui_text.h"

// The Cancel button of the dialogs built from templates.
inline constexpr UiText kTextTemplateCancel = BRIMLO_TEXT("DialogTexts", "ｷｬﾝｾﾙ");
// The progress dialogs' Cancel button, and what it reads once clicked, until the work has stopped.
inline constexpr UiText kTextCancel = BRIMLO_TEXT("DialogTexts", "キャンセル");
inline constexpr UiText kTextCancelling = BRIMLO_TEXT("DialogTexts", "中止しています...");
