// The targets: the chooser with its buttons, and the list behind it loaded at start and
// saved at shutdown.
#include <QComboBox>

#include "ui/app_settings.h"
#include "ui/main_dlg.h"
#include "ui/out_of_memory_box.h"
#include "ui/platform/message_box.h"
#include "ui/size_dlg.h"

namespace {

// A target's name as the chooser and the dialog show it.
QString Utf8Text(std::string_view str)
{
    return QString::fromUtf8(str.data(), static_cast<qsizetype>(str.size()));
}

}  // namespace

bool CMainDlg::LoadTargets()
{
    int nSel = -1;
    if (m_targets.Load(AppSettings(), nSel) == TargetResult::kOutOfMemory) {
        // The records read so far stay and are saved again; the chooser stays empty.
        ShowOutOfMemory();
        return false;
    }
    QStringList arrNames;
    arrNames.reserve(m_targets.Count());
    for (int i = 0; i < m_targets.Count(); ++i)
        arrNames << Utf8Text(m_targets.NameAt(i));
    m_comboTarget->addItems(arrNames);  // one change of the chooser, not one per target
    m_comboTarget->setCurrentIndex(nSel);
    OnSelEndOkTarget();
    return true;
}

void CMainDlg::SaveTargets()
{
    m_targets.Save(AppSettings(), m_comboTarget->currentIndex());
}

void CMainDlg::OnSelEndOkTarget()
{
    const int nSel = m_comboTarget->currentIndex();
    if (!m_targets.IsEntry(nSel))
        return;
    m_sizeFields.pSector->setText(QString::number(m_targets.SectorAt(nSel)));
    OnKillFocusSector();
}

void CMainDlg::OnAddTarget()
{
    CSizeDlg dlg(this);
    dlg.m_strCaption = tr("目的追加");
    dlg.m_strName = tr("新規目的");
    dlg.m_dwSector = 0;
    if (dlg.exec() != QDialog::Accepted)
        return;
    switch (m_targets.Add(dlg.m_strName.toStdString(), dlg.m_dwSector)) {
    case TargetResult::kOk: {
        // The first entry of an empty chooser would be chosen by the chooser itself; the new
        // target is never chosen.
        const int nSel = m_comboTarget->currentIndex();
        m_comboTarget->addItem(dlg.m_strName);
        m_comboTarget->setCurrentIndex(nSel);
        break;
    }
    case TargetResult::kOutOfMemory:
        ShowOutOfMemory();
        break;
    case TargetResult::kUnchanged:
        break;
    }
}

void CMainDlg::OnEditTarget()
{
    const int nSel = m_comboTarget->currentIndex();
    if (!m_targets.IsEntry(nSel))
        return;
    CSizeDlg dlg(this);
    dlg.m_strCaption = tr("目的編集");
    dlg.m_strName = Utf8Text(m_targets.NameAt(nSel));
    dlg.m_dwSector = m_targets.SectorAt(nSel);
    if (dlg.exec() != QDialog::Accepted)
        return;
    switch (m_targets.Edit(nSel, dlg.m_strName.toStdString(), dlg.m_dwSector)) {
    case TargetResult::kOk:
        m_comboTarget->setItemText(nSel, dlg.m_strName);
        m_comboTarget->setCurrentIndex(nSel);
        OnSelEndOkTarget();
        break;
    case TargetResult::kOutOfMemory:
        ShowOutOfMemory();
        break;
    case TargetResult::kUnchanged:
        break;
    }
}

void CMainDlg::OnDeleteTarget()
{
    // Asked before the selection is looked at, so also with none.
    if (ShowMessageBox(tr("選択中の目的を削除します。よろしいですか？"), kMbYesNo) != kIdYes)
        return;
    const int nSel = m_comboTarget->currentIndex();
    if (m_targets.Delete(nSel) != TargetResult::kOk)
        return;
    m_comboTarget->removeItem(nSel);
    // The chooser would move on to a neighbour; the size fields keep the deleted target's size.
    m_comboTarget->setCurrentIndex(-1);
}
