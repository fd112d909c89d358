// An edit field that holds a number. The fields are as wide as the dialog's design allows, and
// the substituted font's digits are wider than the designed font's: a number that does not fit
// is drawn narrower (its font stretched, down to half its width) instead of being scrolled so
// that its first digits are out of sight. Typing and the cursor work on the narrowed text alike.
#pragma once

#include <QLineEdit>

class CNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNumberEdit(QWidget* pParent);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private:
    void FitText();
    int TextRoom() const;  // pixels the text may take

    bool m_bFitting = false;
};
