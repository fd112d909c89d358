// The modal dialog of a long piece of work that runs on a thread of its own (writing an image,
// looking at the drives): what is being done, its share done with the speed and the time left as
// xorriso reports them (the comparison after a write as a stage of its own), and a cancel. Work
// of several steps (every disc of a plan) also shows the share of the whole under the step's.
// Cancelling only asks the work to stop; the dialog stays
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
    // bWhole: a second bar shows the share of the whole work (PostWhole).
    CWorkProgressDlg(QWidget* pParent, const QString& strWhat, bool bWhole = false);

    // Runs fnWork on a thread of its own while the dialog shows; returns when fnWork has returned.
    // fnWork reads the cancel flag, and may report progress from its thread through PostProgress.
    void Run(const std::function<void(const std::atomic<bool>& bCancel)>& fnWork);

    // From any thread: the progress is shown on the dialog's own.
    void PostProgress(const WriteProgress& progress);
    // From any thread: the next step's text (the step's bar starts again), and the whole's share.
    void PostStep(const QString& strWhat);
    void PostWhole(double dPercent);
    // From the work's thread: asks the user in a box over the dialog and returns the answer.
    int Ask(const QString& strText, unsigned nType);

    void reject() override;  // cancels instead of closing

    // What the dialog shows now (for the tests).
    int Percent() const;
    int WholePercent() const;  // -1 without the whole's bar
    QString WhatText() const;
    QString RateText() const;
    QString StageText() const;
    int ProgressCount() const { return m_nReports; }
    bool IsCancelled() const { return m_bCancel.load(); }

private:
    void ShowProgress(const WriteProgress& progress);

    std::atomic<bool> m_bCancel{false};
    QLabel* m_pWhat = nullptr;
    QProgressBar* m_pBar = nullptr;
    QProgressBar* m_pWholeBar = nullptr;
    QLabel* m_pStage = nullptr;  // writing, or comparing what was written
    QLabel* m_pRate = nullptr;
    QPushButton* m_btnCancel = nullptr;
    int m_nReports = 0;
};

// "12.3 MB/s　残り 1:05" from a report; what is not known yet is left out.
QString ProgressRateText(const WriteProgress& progress);
