// Measures the paths of one drop, one after another, on a thread of its own, so the window goes
// on painting. A drop that has been measuring for longer than a short delay shows the modal
// progress dialog, which stays up until the drop ends; a cancel there, or the window ending,
// stops the measurement, and no later path of the drop is measured.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QMetaObject>

#include "data/path_image.h"

class QWidget;
class CSizingProgressDlg;

class DropSizer {
public:
    using MeasureFn = std::function<PathImageSize(
        const std::string& strPath, SizingProgress* pProgress, SizingFailure* pFailure)>;

    explicit DropSizer(QWidget* pWindow);
    ~DropSizer();
    DropSizer(const DropSizer&) = delete;
    DropSizer& operator=(const DropSizer&) = delete;

    // The path's size in sectors (kUnitsFailed: it failed, described in *pFailure) with its
    // charge in an ISO image, measured in the same walk; no value once the drop has been
    // cancelled.
    std::optional<PathImageSize> MeasurePath(const std::string& strPath, SizingFailure* pFailure);

    // Test seams: the delay before the dialog shows (about half a second), and the measurement
    // (MeasurePathForImage); a null function restores it.
    static void SetProgressDelay(std::chrono::milliseconds delay);
    static void SetMeasureHook(MeasureFn fnMeasure);

private:
    PathImageSize RunMeasurement(const std::string& strPath, SizingFailure* pFailure);
    void ShowProgress();

    QWidget* m_pWindow;
    SizingProgress m_progress;
    std::chrono::steady_clock::duration m_measured{};  // time spent measuring so far
    std::unique_ptr<CSizingProgressDlg> m_pDlg;
    QMetaObject::Connection m_connFinished;
};
