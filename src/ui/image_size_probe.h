// The exact size of the image of the details pane's combination, measured by xorriso on a thread
// of its own so that the window never waits for it. One measurement runs at a time: a request
// stops the one running and takes the place of any waiting, and only the answer to the last
// request is reported, on the window's thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <QObject>

#include "image/image_writer.h"

class ImageSizeProbe : public QObject {
    Q_OBJECT
public:
    using DoneFn = std::function<void(const ImageResult& result)>;
    ImageSizeProbe(QObject* pParent, DoneFn fnDone);
    ~ImageSizeProbe() override;  // stops the measurement and waits for its thread

    void Request(std::vector<ImageItem> arrItems);
    void Forget();  // what was asked so far is reported no more

private:
    void Work();

    DoneFn m_fnDone;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_cvWork;
    std::optional<std::vector<ImageItem>> m_arrPending;  // guarded by m_mutex
    int m_nPendingSerial = 0;                            // guarded by m_mutex
    bool m_bStop = false;                                // guarded by m_mutex
    std::atomic<bool> m_bCancel{false};                  // stops the measurement running
    int m_nLatest = 0;  // the window's thread only: the request whose answer counts
};
