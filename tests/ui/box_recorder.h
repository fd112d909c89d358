// Records every message box through the test seam instead of showing it: its text, type and
// detail, in the order shown.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include <vector>

#include "ui/platform/message_box.h"

struct ShownBox {
    QString strText;
    unsigned nType;
    QString strDetail;  // offered below the text on request; empty for none
};

// Answers OK, or what fnAnswer gives for the box's text.
class BoxRecorder {
public:
    explicit BoxRecorder(std::function<int(const QString& strText)> fnAnswer = nullptr)
    {
        SetMessageBoxDetailHook([this, fnAnswer](const QString&, const QString& strText,
                                                 const QString& strDetail, unsigned nType) {
            m_arrBoxes.push_back({strText, nType, strDetail});
            return fnAnswer ? fnAnswer(strText) : kIdOk;
        });
    }
    ~BoxRecorder() { SetMessageBoxDetailHook(nullptr); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    const std::vector<ShownBox>& Boxes() const { return m_arrBoxes; }
    QStringList Texts() const
    {
        QStringList arr;
        for (const ShownBox& box : m_arrBoxes)
            arr << box.strText;
        return arr;
    }
    void Clear() { m_arrBoxes.clear(); }

private:
    std::vector<ShownBox> m_arrBoxes;
};
