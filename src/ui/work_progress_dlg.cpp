#include "ui/work_progress_dlg.h"

#include <cmath>
#include <system_error>
#include <thread>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialog_texts.h"
#include "ui/platform/message_box.h"
#include "ui/platform/translated_text.h"

namespace {
constexpr UiText kTextWriting = BRIMLO_TEXT("CWorkProgressDlg", "書き込み中");
constexpr UiText kTextComparing = BRIMLO_TEXT("CWorkProgressDlg", "照合中");
}  // namespace

CWorkProgressDlg::CWorkProgressDlg(QWidget* pParent, const QString& strWhat)
    : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint)
{
    setWindowTitle(MessageBoxCaption());
    setWindowModality(Qt::ApplicationModal);
    auto* pLayout = new QVBoxLayout(this);
    auto* pWhat = new QLabel(strWhat, this);
    pWhat->setTextFormat(Qt::PlainText);  // it may name a file
    pLayout->addWidget(pWhat);
    m_pStage = new QLabel(this);
    pLayout->addWidget(m_pStage);
    m_pBar = new QProgressBar(this);
    m_pBar->setRange(0, 0);  // until the first report: how far it is is not known
    m_pBar->setMinimumWidth(320);
    pLayout->addWidget(m_pBar);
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
        worker = std::thread([this, &fnWork] {
            fnWork(m_bCancel);
            QMetaObject::invokeMethod(this, [this] { done(Accepted); }, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        fnWork(m_bCancel);  // no thread to be had: the work runs here, without the dialog
        return;
    }
    exec();
    worker.join();
}

void CWorkProgressDlg::PostProgress(const WriteProgress& progress)
{
    QMetaObject::invokeMethod(this, [this, progress] { ShowProgress(progress); },
                              Qt::QueuedConnection);
}

void CWorkProgressDlg::ShowProgress(const WriteProgress& progress)
{
    ++m_nReports;
    m_pBar->setRange(0, 100);
    m_pBar->setValue(static_cast<int>(std::lround(std::min(progress.dPercent, 100.0))));
    const bool bComparing = progress.eStage == WriteStage::kComparing;
    m_pStage->setText(Tr(bComparing ? kTextComparing : kTextWriting));
    // xorriso reports no speed while it compares: the write's last one would stand still.
    m_pRate->setText(bComparing ? QString() : ProgressRateText(progress));
}

void CWorkProgressDlg::reject()
{
    m_bCancel.store(true);
    m_btnCancel->setEnabled(false);
    m_btnCancel->setText(Tr(kTextCancelling));
}

int CWorkProgressDlg::Percent() const
{
    return m_pBar->value();
}

QString CWorkProgressDlg::RateText() const
{
    return m_pRate->text();
}

QString CWorkProgressDlg::StageText() const
{
    return m_pStage->text();
}

namespace {
// The speed and the time left side by side, a full-width space apart in Japanese.
constexpr UiText kTextRateAndTime = BRIMLO_TEXT("CWorkProgressDlg", "%1　%2");
constexpr UiText kTextTimeLeft = BRIMLO_TEXT("CWorkProgressDlg", "残り %1:%2");
}  // namespace

QString ProgressRateText(const WriteProgress& progress)
{
    QString strText;
    if (progress.dBytesPerSecond > 0)
        strText = QStringLiteral("%1 MB/s").arg(progress.dBytesPerSecond / 1e6, 0, 'f', 1);
    if (progress.dSecondsLeft >= 0) {
        const long long liSeconds = std::llround(progress.dSecondsLeft);
        const QString strLeft =
            Tr(kTextTimeLeft)
                .arg(QString::number(liSeconds / 60),
                     QStringLiteral("%1").arg(liSeconds % 60, 2, 10, QLatin1Char('0')));
        strText = strText.isEmpty() ? strLeft : Tr(kTextRateAndTime).arg(strText, strLeft);
    }
    return strText;
}
