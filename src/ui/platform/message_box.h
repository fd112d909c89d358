// The one way every message reaches the user: a modal box captioned with the executable's name
// (without its extension). A box that names no icon gets the warning icon when its buttons are
// OK, OK and Cancel, Yes and No, or Yes, No and Cancel. Tests replace the box by a hook that
// records the box and answers it.
#pragma once

#include <functional>

#include <QString>

// Buttons (low four bits) and icon (next four bits) of a box.
enum : unsigned {
    kMbOk = 0x0,
    kMbOkCancel = 0x1,
    kMbAbortRetryIgnore = 0x2,
    kMbYesNoCancel = 0x3,
    kMbYesNo = 0x4,
    kMbRetryCancel = 0x5,
    kMbButtonMask = 0xF,

    kMbIconError = 0x10,
    kMbIconQuestion = 0x20,
    kMbIconWarning = 0x30,
    kMbIconInformation = 0x40,
    kMbIconMask = 0xF0,
};

// The button that closed a box.
enum : int {
    kIdOk = 1,
    kIdCancel = 2,
    kIdAbort = 3,
    kIdRetry = 4,
    kIdIgnore = 5,
    kIdYes = 6,
    kIdNo = 7
};

// The type with the icon the box shows filled in.
unsigned EffectiveMessageType(unsigned nType);

// The caption of every box: the executable's file name without its extension.
QString MessageBoxCaption();

// Shows the box modally over the active window and returns the button that closed it. A detail,
// when given, is offered below the text on request (as plain text, like the text itself).
int ShowMessageBox(const QString& strText, unsigned nType = kMbOk,
                   const QString& strDetail = QString());

// Replaces the box (nullptr restores it). The hook gets the caption, the text and the effective
// type, and returns the button.
using MessageBoxHook =
    std::function<int(const QString& strCaption, const QString& strText, unsigned nType)>;
void SetMessageBoxHook(MessageBoxHook fnHook);
// The same with the box's detail; while set, it takes the boxes instead of the hook above.
using MessageBoxDetailHook = std::function<int(const QString& strCaption, const QString& strText,
                                               const QString& strDetail, unsigned nType)>;
void SetMessageBoxDetailHook(MessageBoxDetailHook fnHook);
