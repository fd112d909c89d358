// The dialog that asks which drive a write goes to: the drives found, what the chosen one holds,
// and OK only for a blank disc. It takes the drives and gives the choice; the caller writes.
#pragma once

#include <vector>

#include <QDialog>

#include "image/drive_scan.h"

class QComboBox;
class QLabel;
class QPushButton;

class CDriveDlg : public QDialog {
    Q_OBJECT
public:
    CDriveDlg(QWidget* pParent, std::vector<OpticalDrive> arrDrives);

    int m_nChoice = -1;  // the drive chosen, once the dialog ended with OK

private:
    void OnSelChangeDrive();

    std::vector<OpticalDrive> m_arrDrives;
    QComboBox* m_pDrives = nullptr;
    QLabel* m_pMedium = nullptr;
    QPushButton* m_btnOk = nullptr;
};

// What a drive holds, as the dialog and the real media's menu say it.
QString DriveMediumText(const OpticalDrive& drive);
