/*
 * Runs a piece of work on a second thread while a modal dialog shows how it gets on. Reports
 * travel to the dialog as queued calls with copied arguments, so the widgets are touched on the
 * dialog's thread. The wish to cancel travels the other way, through an atomic flag that the work
 * reads. The closing call is queued after the work returns, so reports posted earlier from that
 * thread are shown first.
 */
#include "ui/work_progress_dlg.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include "ui/dialog_texts.h"
#include "ui/platform/message_box.h"
#include "ui/platform/translated_text.h"

namespace {
constexpr UiText kTextWhole = BRIMLO_TEXT("CWorkProgressDlg", "全体");
constexpr UiText kTextWriting = BRIMLO_TEXT("CWorkProgressDlg", "書き込み中");
constexpr UiText kTextComparing = BRIMLO_TEXT("CWorkProgressDlg", "照合中");
// The speed and the time left side by side, a full-width space apart in Japanese.
constexpr UiText kTextRateAndTime = BRIMLO_TEXT("CWorkProgressDlg", "%1　%2");
constexpr UiText kTextTimeLeft = BRIMLO_TEXT("CWorkProgressDlg", "残り %1:%2");
}  // namespace

CWorkProgressDlg::CWorkProgressDlg(QWidget* pParent, const QString& strWhat, bool bWhole)
    : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint)
{
    setWindowTitle(MessageBoxCaption());
    setWindowModality(Qt::ApplicationModal);
    auto* pLayout = new QVBoxLayout(this);
    m_pWhat = new QLabel(strWhat, this);
    m_pWhat->setTextFormat(Qt::PlainText);  // it may name a file
    pLayout->addWidget(m_pWhat);
    m_pStage = new QLabel(this);
    pLayout->addWidget(m_pStage);
    m_pBar = new QProgressBar(this);
    m_pBar->setRange(0, 0);  // until the first report: how far it is is not known
    m_pBar->setMinimumWidth(320);
    pLayout->addWidget(m_pBar);
    // Without the second bar m_pWholeBar stays null, which PostWhole and WholePercent test for.
    if (bWhole) {
        pLayout->addWidget(new QLabel(Tr(kTextWhole), this));
        m_pWholeBar = new QProgressBar(this);
        m_pWholeBar->setRange(0, 100);
        m_pWholeBar->setValue(0);
        pLayout->addWidget(m_pWholeBar);
    }
    m_pRate = new QLabel(this);
    pLayout->addWidget(m_pRate);
    m_btnCancel = new QPushButton(Tr(kTextCancel), this);
    pLayout->addWidget(m_btnCancel, 0, Qt::AlignRight);
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_btnCancel, &QPushButton::clicked, this, &CWorkProgressDlg::reject);
}

void CWorkProgressDlg::Run(const std::function<void(const std::atomic<bool>& bCancel)>& fnWork)
{
    std::thread worker;
    try {
        // The work is captured by reference, which holds because Run joins the thread before it
        // returns.
        worker = std::thread([this, &fnWork] {
            // The work must not let an exception out: leaving a thread's function that way ends
            // the program.
            fnWork(m_bCancel);
            // Uses done() because reject() is overridden not to close. If the work ends before
            // exec() has started, the call waits in the queue and closes the dialog once the loop
            // runs.
            QMetaObject::invokeMethod(
                this, [this] { done(Accepted); }, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        fnWork(m_bCancel);  // no thread to be had: the work runs here, without the dialog
        return;
    }
    exec();
    // A joinable std::thread must be joined before it is destroyed, or the program is terminated.
    worker.join();
}

void CWorkProgressDlg::PostProgress(const WriteProgress& progress)
{
    // The report is copied, since the caller's may be gone by the time the dialog's thread gets to
    // it.
    QMetaObject::invokeMethod(
        this, [this, progress] { ShowProgress(progress); }, Qt::QueuedConnection);
}

void CWorkProgressDlg::PostStep(const QString& strWhat)
{
    QMetaObject::invokeMethod(
        this,
        [this, strWhat] {
            m_pWhat->setText(strWhat);
            // An empty range turns the bar back into a busy indicator until the new step's first
            // report.
            m_pBar->setRange(0, 0);
            m_pStage->clear();
            m_pRate->clear();
        },
        Qt::QueuedConnection);
}

void CWorkProgressDlg::PostWhole(double dPercent)
{
    QMetaObject::invokeMethod(
        this,
        [this, dPercent] {
            if (!m_pWholeBar)
                return;
            // Rounded and held within the bar's range: 41.6 gives 42, and 104 gives 100.
            m_pWholeBar->setValue(static_cast<int>(std::lround(std::clamp(dPercent, 0.0, 100.0))));
        },
        Qt::QueuedConnection);
}

int CWorkProgressDlg::Ask(const QString& strText, unsigned nType)
{
    // Run does the work on this thread when no other can be started. Waiting here for a queued
    // call would then block for good, so the box is shown directly.
    if (QThread::currentThread() == thread())
        return ShowMessageBox(strText, nType);
    // The answer is handed over under our own lock: a sanitizer sees it, as it does not see Qt's
    // blocking connections.
    std::mutex mutex;
    std::condition_variable answered;
    int nAnswer = 0;  // no button is 0
    // The mutex, the condition and the answer can be captured by reference because this function
    // does not return before the answer is set.
    QMetaObject::invokeMethod(
        this,
        [&, strText, nType] {
            // The box is shown before the lock is taken, so the lock is held just for the
            // handover.
            const int nButton = ShowMessageBox(strText, nType);
            const std::lock_guard<std::mutex> lock(mutex);
            nAnswer = nButton;
            // Notified under the lock, so the waiting thread cannot see the answer, return and
            // destroy the condition variable before this call is done.
            answered.notify_one();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(mutex);
    // The test covers an answer that came before the wait began as well as a wake-up without one.
    answered.wait(lock, [&] { return nAnswer != 0; });
    return nAnswer;
}

void CWorkProgressDlg::ShowProgress(const WriteProgress& progress)
{
    ++m_nReports;
    // The first report of a step ends the busy display and gives the bar a percentage scale.
    m_pBar->setRange(0, 100);
    m_pBar->setValue(static_cast<int>(std::lround(std::min(progress.dPercent, 100.0))));
    const bool bComparing = progress.eStage == WriteStage::kComparing;
    m_pStage->setText(Tr(bComparing ? kTextComparing : kTextWriting));
    // xorriso reports no speed while it compares: the write's last one would stand still.
    m_pRate->setText(bComparing ? QString() : ProgressRateText(progress));
}

void CWorkProgressDlg::reject()
{
    // Nothing clears the flag again, so a dialog once cancelled hands a later Run a flag already
    // set.
    m_bCancel.store(true);
    m_btnCancel->setEnabled(false);
    m_btnCancel->setText(Tr(kTextCancelling));
}

int CWorkProgressDlg::Percent() const
{
    return m_pBar->value();
}

int CWorkProgressDlg::WholePercent() const
{
    return m_pWholeBar ? m_pWholeBar->value() : -1;
}

QString CWorkProgressDlg::WhatText() const
{
    return m_pWhat->text();
}

QString CWorkProgressDlg::RateText() const
{
    return m_pRate->text();
}

QString CWorkProgressDlg::StageText() const
{
    return m_pStage->text();
}

// A speed that is not above 0 and a negative time count as unknown, while 0 seconds left is shown
// as 0:00. For 12,340,000 bytes per second and 65.4 seconds the parts are "12.3 MB/s", in units of
// a million bytes, and 1:05.
QString ProgressRateText(const WriteProgress& progress)
{
    QString strText;
    if (progress.dBytesPerSecond > 0)
        strText = QStringLiteral("%1 MB/s").arg(progress.dBytesPerSecond / 1e6, 0, 'f', 1);
    if (progress.dSecondsLeft >= 0) {
        // Rounded to whole seconds before the split, so the seconds never read 60: 119.7 becomes
        // 120 and shows as 2:00. Minutes are not carried into hours, so 3725 shows as 62:05.
        const long long liSeconds = std::llround(progress.dSecondsLeft);
        const QString strLeft =
            Tr(kTextTimeLeft)
                .arg(QString::number(liSeconds / 60),
                     QStringLiteral("%1").arg(liSeconds % 60, 2, 10, QLatin1Char('0')));
        strText = strText.isEmpty() ? strLeft : Tr(kTextRateAndTime).arg(strText, strLeft);
    }
    return strText;
}
