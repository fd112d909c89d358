/*
 * Shows the progress of a measurement by polling counters that it shares with the code doing the
 * work. A timer reads them into the label, and cancelling sets a flag in the same structure. The
 * structure is the caller's and must outlive the dialog, whose timer keeps reading it.
 */
#include "ui/sizing_progress_dlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "data/path_units.h"
#include "ui/dialog_texts.h"
#include "ui/platform/message_box.h"
#include "ui/platform/translated_text.h"

namespace {
constexpr int kRefreshMs = 100;
}  // namespace

CSizingProgressDlg::CSizingProgressDlg(QWidget* pParent, SizingProgress* pProgress)
    : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      m_pProgress(pProgress)
{
    setWindowTitle(MessageBoxCaption());
    setWindowModality(Qt::ApplicationModal);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel(tr("ファイルのサイズを調べています。"), this));
    m_pCount = new QLabel(this);
    m_pCount->setTextFormat(Qt::PlainText);
    pLayout->addWidget(m_pCount);
    auto* pBar = new QProgressBar(this);
    pBar->setRange(0, 0);  // how many files there are is not known beforehand
    pBar->setTextVisible(false);
    pLayout->addWidget(pBar);
    m_btnCancel = new QPushButton(Tr(kTextCancel), this);
    pLayout->addWidget(m_btnCancel, 0, Qt::AlignRight);
    // The window follows its contents, growing with the digits of the counts, and the user cannot
    // resize it.
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_btnCancel, &QPushButton::clicked, this, &CSizingProgressDlg::reject);

    auto* pTimer = new QTimer(this);
    connect(pTimer, &QTimer::timeout, this, &CSizingProgressDlg::ShowCount);
    pTimer->start(kRefreshMs);
    // Fills the label at once instead of after the first 100 ms.
    ShowCount();
}

void CSizingProgressDlg::ShowCount()
{
    // Folders count too: links between folders can make a long walk that meets no files.
    const auto liFiles = m_pProgress->liFiles.load(std::memory_order_relaxed);
    // Relaxed loads are enough, as the numbers are only displayed; the two may stem from slightly
    // different moments.
    const auto liFolders = m_pProgress->liFolders.load(std::memory_order_relaxed);
    m_pCount->setText(tr("調べたファイル: %1 個、フォルダ: %2 個").arg(liFiles).arg(liFolders));
}

void CSizingProgressDlg::reject()
{
    // The base class's reject() is not called, so the dialog stays open. Escape can still come
    // here with the button disabled, and merely repeats the same steps.
    m_pProgress->bCancel.store(true, std::memory_order_relaxed);
    m_btnCancel->setEnabled(false);
    m_btnCancel->setText(Tr(kTextCancelling));
}
