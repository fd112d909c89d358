// The texts that the real media, the image size and the writing share: each stands here once.
#pragma once

#include "data/ui_text.h"

// xorriso cannot be run: what needs it says so, the rest of the program goes on.
inline constexpr UiText kTextNoXorriso = BRIMLO_TEXT(
    "ImageTexts",
    "xorriso が見つかりません。\r\nイメージの作成とディスクへの書き込みには xorriso が必要です。");
// The save dialog of an image file: its filter and the name it proposes.
inline constexpr UiText kTextSaveFilter = BRIMLO_TEXT("ImageTexts", "ISOイメージ (*.iso)");
inline const char* const kSaveName = "brimlo.iso";
inline constexpr UiText kTextNoDrive = BRIMLO_TEXT("ImageTexts", "光学ドライブが見つかりません。");
inline constexpr UiText kTextScanningDrives = BRIMLO_TEXT("ImageTexts", "ドライブを調べています。");
// Rows of dummy and test data stand for no file.
inline constexpr UiText kTextRowsWithoutPath = BRIMLO_TEXT(
    "ImageTexts", "ファイルのない項目（ダミーデータなど）を含むため、イメージにできません。");
inline constexpr UiText kTextSameNames =
    BRIMLO_TEXT("ImageTexts", "同じ名前の項目が複数あるため、イメージの最上位に並べられません。");
