// The modal dialog of a long drop: it shows how many files and folders have been measured so far
// and offers to cancel. Cancelling (the button, Escape or the close box) only asks the measurement
// to stop; the dialog stays until its owner closes it, when the measurement has returned.
#pragma once

#include <QDialog>

struct SizingProgress;
class QLabel;
class QPushButton;

class CSizingProgressDlg : public QDialog {
    Q_OBJECT
public:
    CSizingProgressDlg(QWidget* pParent, SizingProgress* pProgress);

    void reject() override;  // cancels instead of closing

    // The count shown, as it reads now.
    void ShowCount();

private:
    SizingProgress* m_pProgress;
    QLabel* m_pCount = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
