/*
 * Installs an event filter that swallows a key press with Alt but without Ctrl when it carries
 * printable text, before the field handles it.
 */
#include "ui/platform/field_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace {

class AltLetterFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::KeyPress)
            return false;
        const auto* pKey = static_cast<const QKeyEvent*>(pEvent);
        const Qt::KeyboardModifiers mods = pKey->modifiers();
        if (!mods.testFlag(Qt::AltModifier) || mods.testFlag(Qt::ControlModifier))
            return false;
        const QString strText = pKey->text();
        // Alt+F carries "f" and is stopped; Alt+Down carries no text and passes.
        return !strText.isEmpty() && strText.at(0).isPrint();
    }
};

}  // namespace

void RefuseAltLetters(QWidget* pField)
{
    pField->installEventFilter(new AltLetterFilter(pField));
}
