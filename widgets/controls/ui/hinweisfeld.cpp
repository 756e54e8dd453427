/*
 * Restyles a label or text box as a hint, changing the widget in place and ignoring a null
 * pointer.
 */
#include "widgets/controls/ui/hinweisfeld.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qz {

void Als_Hinweis(QWidget *feld)
{
    if (!feld)
        return;
    // A disabled widget would be drawn greyed, so a memo is locked by its read-only flag instead.
    feld->setEnabled(true);
    feld->setFocusPolicy(Qt::NoFocus);
    if (auto *l = qobject_cast<QLabel *>(feld)) {
        l->setFrameShape(QFrame::Box);
        l->setMargin(3);
        l->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px solid #a0a0a0; }"));
        return;
    }
    if (auto *m = qobject_cast<QPlainTextEdit *>(feld))
        m->setReadOnly(true);
    else if (auto *t = qobject_cast<QTextEdit *>(feld))
        t->setReadOnly(true);
    // The selector is built from the widget's runtime class name, so the rule addresses that
    // class.
    feld->setStyleSheet(QStringLiteral("%1 { background: #ffffe1; color: black; }")
                            .arg(QString::fromLatin1(feld->metaObject()->className())));
}

} // namespace qz
