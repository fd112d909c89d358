// The texts that the real media, the image size and the writing share: each stands here once.
#pragma once

// xorriso cannot be run: what needs it says so, the rest of the program goes on.
inline constexpr const char kTextNoXorriso[] =
    "xorriso が見つかりません。\r\nイメージの作成とディスクへの書き込みには xorriso が必要です。";
inline constexpr const char kTextScanningDrives[] = "ドライブを調べています。";
// Rows of dummy and test data stand for no file.
inline constexpr const char kTextRowsWithoutPath[] =
    "ファイルのない項目（ダミーデータなど）を含むため、イメージにできません。";
inline constexpr const char kTextSameNames[] =
    "同じ名前の項目が複数あるため、イメージの最上位に並べられません。";
