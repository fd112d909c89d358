// The modal dialog of a long piece of work that runs on a thread of its own (writing an image,
// looking at the drives): what is being done, its share done with the speed and the time left as
// xorriso reports them (the comparison after a write as a stage of its own), and a cancel. Cancelling only asks the work to stop; the dialog stays
// until the work has returned, so nothing is left half done behind it.
#pragma once

#include <atomic>
#include <functional>

#include <QDialog>

#include "image/xorriso_report.h"

class QLabel;
class QProgressBar;
class QPushButton;

class CWorkProgressDlg : public QDialog {
    Q_OBJECT
public:
    CWorkProgressDlg(QWidget* pParent, const QString& strWhat);

    // Runs fnWork on a thread of its own while the dialog shows; returns when fnWork has returned.
    // fnWork reads the cancel flag, and may report progress from its thread through PostProgress.
    void Run(const std::function<void(const std::atomic<bool>& bCancel)>& fnWork);

    // From any thread: the progress is shown on the dialog's own.
    void PostProgress(const WriteProgress& progress);

    void reject() override;  // cancels instead of closing

    // What the dialog shows now (for the tests).
    int Percent() const;
    QString RateText() const;
    QString StageText() const;
    int ProgressCount() const { return m_nReports; }
    bool IsCancelled() const { return m_bCancel.load(); }

private:
    void ShowProgress(const WriteProgress& progress);

    std::atomic<bool> m_bCancel{false};
    QProgressBar* m_pBar = nullptr;
    QLabel* m_pStage = nullptr;  // writing, or comparing what was written
    QLabel* m_pRate = nullptr;
    QPushButton* m_btnCancel = nullptr;
    int m_nReports = 0;
};

// "12.3 MB/s　残り 1:05" from a report; what is not known yet is left out.
QString ProgressRateText(const WriteProgress& progress);
