// The name-and-size dialog: asks for a name and a size, typed in MByte, bytes or sectors. The
// caller sets the members, runs it, and on OK reads them back; the size is the Sector field's.
#pragma once

#include <cstdint>

#include <QDialog>
#include <QString>

#include "ui/size_fields.h"

class QLineEdit;
class QPushButton;

class CSizeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSizeDlg(QWidget* pParent = nullptr);
    ~CSizeDlg() override;

    QString m_strName;  // exchanged with the name field
    std::uint32_t m_dwSector = 0;
    QString m_strCaption;  // replaces the template's caption when not empty

protected:
    void DoDataExchange(bool bSaveAndValidate);
    bool OnInitDialog();
    void OnOK();
    void OnLButtonDown();
    void OnKillFocusByte();
    void OnKillFocusMByte();
    void OnKillFocusSector();

    void showEvent(QShowEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    QLineEdit* m_pName = nullptr;
    SizeFieldGroup m_sizeFields;
    QPushButton* m_btnOk = nullptr;
    bool m_bInitialised = false;
};
