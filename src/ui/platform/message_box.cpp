/*
 * Turns a numeric box type into a QMessageBox and the clicked button back into a numeric id. The
 * low bits select a button set and the next ones an icon, which EffectiveMessageType fills in
 * before anything is shown. ShowMessageBox then offers the message to the detail hook, next to the
 * plain hook, and opens a real box only if neither is set.
 */
#include "ui/platform/message_box.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

MessageBoxHook& Hook()
{
    static MessageBoxHook s_fnHook;
    return s_fnHook;
}

MessageBoxDetailHook& DetailHook()
{
    static MessageBoxDetailHook s_fnHook;
    return s_fnHook;
}

struct ButtonOf {
    QMessageBox::StandardButton eButton;
    int nId;
};

// The order matters: the first entry becomes the default button. The list is never empty, because
// an unlisted value falls back to a single OK.
QList<ButtonOf> ButtonsOf(unsigned nButtons)
{
    switch (nButtons) {
    case kMbOkCancel:
        return {{QMessageBox::Ok, kIdOk}, {QMessageBox::Cancel, kIdCancel}};
    case kMbAbortRetryIgnore:
        return {{QMessageBox::Abort, kIdAbort},
                {QMessageBox::Retry, kIdRetry},
                {QMessageBox::Ignore, kIdIgnore}};
    case kMbYesNoCancel:
        return {
            {QMessageBox::Yes, kIdYes}, {QMessageBox::No, kIdNo}, {QMessageBox::Cancel, kIdCancel}};
    case kMbYesNo:
        return {{QMessageBox::Yes, kIdYes}, {QMessageBox::No, kIdNo}};
    case kMbRetryCancel:
        return {{QMessageBox::Retry, kIdRetry}, {QMessageBox::Cancel, kIdCancel}};
    default:
        return {{QMessageBox::Ok, kIdOk}};
    }
}

QMessageBox::Icon IconOf(unsigned nType)
{
    switch (nType & kMbIconMask) {
    case kMbIconError:
        return QMessageBox::Critical;
    case kMbIconQuestion:
        return QMessageBox::Question;
    case kMbIconWarning:
        return QMessageBox::Warning;
    case kMbIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

}  // namespace

unsigned EffectiveMessageType(unsigned nType)
{
    // An icon already named is kept, so applying this function twice changes nothing more.
    if ((nType & kMbIconMask) != 0)
        return nType;
    // For example, 0x4 (Yes and No) becomes 0x34, while 0x5 (Retry and Cancel) stays without an
    // icon.
    switch (nType & kMbButtonMask) {
    case kMbOk:
    case kMbOkCancel:
    case kMbYesNo:
    case kMbYesNoCancel:
        return nType | kMbIconWarning;
    default:
        return nType;
    }
}

QString MessageBoxCaption()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

int ShowMessageBox(const QString& strText, unsigned nType, const QString& strDetail)
{
    // Done before the hooks are asked, so they receive the same type the box would use.
    nType = EffectiveMessageType(nType);
    if (DetailHook())
        return DetailHook()(MessageBoxCaption(), strText, strDetail, nType);
    if (Hook())
        return Hook()(MessageBoxCaption(), strText, nType);

    // An open modal dialog is preferred as parent, so that the box appears over it. With no active
    // window either, the box has no parent.
    QWidget* pParent = QApplication::activeModalWidget();
    if (!pParent)
        pParent = QApplication::activeWindow();
    QMessageBox box(IconOf(nType), MessageBoxCaption(), strText, QMessageBox::NoButton, pParent);
    // A text may name a file, whose name is shown as it stands, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDetailedText(strDetail);  // always plain text; none when empty
    const QList<ButtonOf> arrButtons = ButtonsOf(nType & kMbButtonMask);
    for (const ButtonOf& button : arrButtons)
        box.addButton(button.eButton);
    // The default is looked up among the buttons already in the box, so this must follow the loop
    // that adds them.
    box.setDefaultButton(arrButtons.front().eButton);
    box.exec();
    // The clicked button is matched by pointer against the box's own buttons, which exist only as
    // long as the box does, so the id is worked out before returning.
    const QAbstractButton* pClicked = box.clickedButton();
    for (const ButtonOf& button : arrButtons) {
        if (pClicked == box.button(button.eButton))
            return button.nId;
    }
    // Closed without a button (Escape on a box without Cancel): the box's own escape answer.
    return arrButtons.size() == 1 ? arrButtons.front().nId : kIdCancel;
}

void SetMessageBoxHook(MessageBoxHook fnHook)
{
    Hook() = std::move(fnHook);
}

void SetMessageBoxDetailHook(MessageBoxDetailHook fnHook)
{
    DetailHook() = std::move(fnHook);
}
