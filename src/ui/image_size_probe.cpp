/*
 * Keeps one worker thread, started by the first request and reused by later ones, which sleeps on
 * m_cvWork until a list is pending. Request replaces that list and Forget clears it, both
 * cancelling the measurement under way. Work queues each result back to the probe's thread, where
 * its serial is compared with m_nLatest.
 */
#include "ui/image_size_probe.h"

#include <system_error>

ImageSizeProbe::ImageSizeProbe(QObject* pParent, DoneFn fnDone)
    : QObject(pParent), m_fnDone(std::move(fnDone))
{
}

ImageSizeProbe::~ImageSizeProbe()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
        m_bCancel.store(true);
    }
    m_cvWork.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void ImageSizeProbe::Request(std::vector<ImageItem> arrItems)
{
    const int nSerial = ++m_nLatest;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_arrPending = std::move(arrItems);
        m_nPendingSerial = nSerial;
        m_bCancel.store(true);  // the one running is no longer wanted
    }
    m_cvWork.notify_all();
    if (m_thread.joinable())
        return;
    try {
        m_thread = std::thread([this] { Work(); });
    } catch (const std::system_error&) {
        // No thread to be had: the answer says the size could not be found.
        std::lock_guard<std::mutex> lock(m_mutex);
        // No worker will take this list; the next Request tries again to start one.
        m_arrPending.reset();
        ImageResult result;
        result.eStatus = ImageStatus::kFailed;
        QMetaObject::invokeMethod(
            this, [this, result] { m_fnDone(result); }, Qt::QueuedConnection);
    }
}

void ImageSizeProbe::Forget()
{
    // Makes even an answer already queued stale: if request 3 was the last, m_nLatest becomes 4
    // and its answer no longer matches.
    ++m_nLatest;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_arrPending.reset();
    m_bCancel.store(true);
}

void ImageSizeProbe::Work()
{
    for (;;) {
        std::vector<ImageItem> arrItems;
        int nSerial = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_cvWork.wait(lock, [this] { return m_bStop || m_arrPending.has_value(); });
            if (m_bStop)
                return;
            arrItems = std::move(*m_arrPending);
            m_arrPending.reset();
            nSerial = m_nPendingSerial;
            // Cleared under the lock that takes the list, so a cancel from a later Request or
            // Forget is not wiped out.
            m_bCancel.store(false);
        }
        const ImageResult result = MeasureImage(arrItems, &m_bCancel);
        // Dropped when the probe is gone; a stale answer is dropped on arrival.
        QMetaObject::invokeMethod(
            this,
            [this, nSerial, result] {
                if (nSerial != m_nLatest)
                    return;
                m_fnDone(result);
            },
            Qt::QueuedConnection);
    }
}
