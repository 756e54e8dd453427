/*
 * Swallows a key press when any character of its text fails the test function, which must not be
 * empty; the edit is the filter's parent and so deletes it.
 */
#include "statistics/ui/tzeichenfilter.h"

#include "platform/text/numberformat.h"

#include <QKeyEvent>

TZeichenfilter::TZeichenfilter(QObject *edit, std::function<bool(QChar)> erlaubt)
    : QObject(edit)
    , m_erlaubt(std::move(erlaubt))
{
    edit->installEventFilter(this);
}

bool TZeichenfilter::eventFilter(QObject *, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const QString t = static_cast<QKeyEvent *>(e)->text();
    // Control characters, such as those of backspace or Ctrl shortcuts, are not printable and pass
    // untested. A space is printable and is tested.
    if (t.isEmpty() || !t.at(0).isPrint())
        return false;
    for (QChar c : t)
        if (!m_erlaubt(c))
            return true;
    return false;
}

bool TZeichenfilter::Kuerzelzeichen(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
           || QStringLiteral("ÄÖÜäöüß").contains(c) || c == qz::text::kDecimalSeparator;
}

bool TZeichenfilter::Formelzeichen(QChar c)
{
    return Kuerzelzeichen(c) || QStringLiteral("()*+-/^").contains(c);
}
