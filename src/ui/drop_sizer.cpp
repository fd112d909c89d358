/*
 * Measures on a worker thread while a local event loop keeps the window's thread running.
 * MeasurePath checks for a cancel and calls RunMeasurement, which starts the worker, waits for it
 * and calls ShowProgress once the measuring time of all paths so far reaches the delay. The cancel
 * flag in m_progress is shared by the window's finished signal, the measuring function and the
 * dialog; nothing here clears it, so one cancel ends the whole drop.
 */
#include "ui/drop_sizer.h"

#include <atomic>
#include <system_error>
#include <thread>

#include <QDialog>
#include <QEventLoop>
#include <QTimer>

#include "ui/sizing_progress_dlg.h"

namespace {

std::chrono::milliseconds& Delay()
{
    static std::chrono::milliseconds s_delay{500};
    return s_delay;
}

DropSizer::MeasureFn& Hook()
{
    static DropSizer::MeasureFn s_fnHook;
    return s_fnHook;
}

PathImageSize MeasureSectors(const std::string& strPath, SizingProgress* pProgress,
                             SizingFailure* pFailure)
{
    return MeasurePathForImage(strPath, pProgress, 0, pFailure);
}

}  // namespace

DropSizer::DropSizer(QWidget* pWindow) : m_pWindow(pWindow)
{
    // The window ending (its close box works until the progress dialog is up) ends the drop.
    if (auto* pDialog = qobject_cast<QDialog*>(pWindow))
        m_connFinished = QObject::connect(pDialog, &QDialog::finished, pDialog, [this] {
            m_progress.bCancel.store(true, std::memory_order_relaxed);
        });
}

DropSizer::~DropSizer()
{
    // The window may outlive this object, and the connected lambda writes to m_progress, so the
    // connection must not stay behind.
    QObject::disconnect(m_connFinished);
}

void DropSizer::SetProgressDelay(std::chrono::milliseconds delay)
{
    Delay() = delay;
}

void DropSizer::SetMeasureHook(MeasureFn fnMeasure)
{
    Hook() = std::move(fnMeasure);
}

std::optional<PathImageSize> DropSizer::MeasurePath(const std::string& strPath,
                                                    SizingFailure* pFailure)
{
    if (m_progress.bCancel.load(std::memory_order_relaxed))
        return std::nullopt;
    *pFailure = SizingFailure{};
    const PathImageSize size = RunMeasurement(strPath, pFailure);
    // A cancel may have come while the worker ran; its result is then discarded.
    if (m_progress.bCancel.load(std::memory_order_relaxed))
        return std::nullopt;
    return size;
}

PathImageSize DropSizer::RunMeasurement(const std::string& strPath, SizingFailure* pFailure)
{
    const MeasureFn fnMeasure = Hook() ? Hook() : MeasureFn(MeasureSectors);
    QEventLoop loop;
    std::atomic<bool> bDone{false};
    PathImageSize size;
    std::thread worker;
    try {
        worker = std::thread([&] {
            size = fnMeasure(strPath, &m_progress, pFailure);
            // Stored before the quit is queued, so the woken loop finds it true; release pairs
            // with the acquire loads, which makes size visible to the window's thread.
            bDone.store(true, std::memory_order_release);
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        return fnMeasure(strPath, &m_progress, pFailure);  // no thread to be had: measure here
    }

    // Until the dialog shows, the window only paints: input waits, so nothing changes the
    // list under the drop. Only measuring counts towards the delay, not the time a message
    // box of the drop was up.
    const auto tpStart = std::chrono::steady_clock::now();
    if (!m_pDlg && !bDone.load(std::memory_order_acquire) && m_measured < Delay()) {
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        // With a delay of 500 ms and 200 ms already measured, the timer runs for 300 ms.
        timer.start(std::chrono::duration_cast<std::chrono::milliseconds>(Delay() - m_measured));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!bDone.load(std::memory_order_acquire)) {
        ShowProgress();
        // The loop may end for another reason, so only the flag decides that the result is there.
        while (!bDone.load(std::memory_order_acquire))
            loop.exec();
    }
    m_measured += std::chrono::steady_clock::now() - tpStart;
    // The worker may still be queuing the quit on loop after setting bDone, so loop must outlive
    // it.
    worker.join();
    return size;
}

void DropSizer::ShowProgress()
{
    if (m_pDlg)
        return;
    m_pDlg = std::make_unique<CSizingProgressDlg>(m_pWindow, &m_progress);
    m_pDlg->show();
}
