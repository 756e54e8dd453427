/*
 * Builds a grid of push buttons for typing formulas and decides what a key puts into an edit
 * field. A click only hands the key's caption to the callback given to the constructor; turning a
 * caption into text is left to static methods that need no keypad object. Both Taste_In overloads
 * take the text and the caret offset from Einfuegetext and leave the focus in the field.
 * Zeichen_Erlaubt is a separate test for characters typed on the real keyboard.
 */
#include "statistics/ui/tformeltastatur.h"
#include "platform/text/numberformat.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// the keypad, row by row
const char *const kTasten[][6] = {
    {"7", "8", "9", "/", "(", "SIN"},
    {"4", "5", "6", "*", ")", "COS"},
    {"1", "2", "3", "-", "^", "ATAN"},
    {"0", ",", "X", "+", "1/", "EXP"},
    {"LN", "SQRT", nullptr, nullptr, nullptr, nullptr},
};

} // namespace

TFormeltastatur::TFormeltastatur(QWidget *parent, std::function<void(const QString &)> gedrueckt,
                                 const QStringList &extra)
    : QWidget(parent)
    , m_extra(extra)
{
    setObjectName(QStringLiteral("Formeltastatur"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    auto knopf = [&](const QString &t, int z, int s) {
        auto *k = new QPushButton(t, this);
        k->setObjectName(QStringLiteral("Taste_") + t);
        // In a dialog, Enter could otherwise press a key of the pad. Refusing the focus as well
        // leaves it in the field being edited.
        k->setAutoDefault(false);
        k->setFocusPolicy(Qt::NoFocus);
        connect(k, &QPushButton::clicked, this, [gedrueckt, t] { gedrueckt(t); });
        g->addWidget(k, z, s);
    };
    for (int z = 0; z < 5; ++z)
        for (int s = 0; s < 6; ++s) {
            if (!kTasten[z][s])
                continue;
            QString t = QString::fromUtf8(kTasten[z][s]);
            // This key shows and reports the program's decimal separator, and Knopf finds it only
            // under that caption.
            if (t == QLatin1String(","))
                t = qz::text::kDecimalSeparator;
            knopf(t, z, s);
        }
    // The standard keys fill only columns 0 and 1 of the last row, so the extra ones follow from
    // column 2.
    for (int i = 0; i < extra.size(); ++i)
        knopf(extra[i], 4, 2 + i);
}

QPushButton *TFormeltastatur::Knopf(const QString &beschriftung) const
{
    return findChild<QPushButton *>(QStringLiteral("Taste_") + beschriftung);
}

bool TFormeltastatur::Ist_Funktionstaste(const QString &t)
{
    static const QStringList f = {"SIN", "COS", "ATAN", "EXP", "LN", "SQRT", "1/"};
    return f.contains(t);
}

// The tests run from special to general: a name such as "X1" must match before the X rule turns it
// into "*", and "MV" shrinks to "M" when it is not in namen. "SIN" over the selection "a+b" gives
// "SIN(a+b)" with zurueck 0; without a selection it gives "SIN()" with zurueck 1.
QString TFormeltastatur::Einfuegetext(const QString &t, const QString &auswahl, int &zurueck, const QStringList &namen)
{
    zurueck = 0;
    if (Ist_Funktionstaste(t)) {
        if (auswahl.isEmpty())
            zurueck = 1;
        return t + QLatin1Char('(') + auswahl + QLatin1Char(')');
    }
    if (namen.contains(t))
        return t;
    if (t.startsWith(QLatin1Char('X')) || t.startsWith(QLatin1Char('x')))
        return QStringLiteral("*");
    return t.left(1);
}

void TFormeltastatur::Taste_In(QLineEdit *feld, const QString &taste, const QStringList &namen)
{
    int zurueck = 0;
    feld->insert(Einfuegetext(taste, feld->selectedText(), zurueck, namen));
    feld->setCursorPosition(feld->cursorPosition() - zurueck);
    feld->setFocus();
}

void TFormeltastatur::Taste_In(QPlainTextEdit *feld, const QString &taste, const QStringList &namen)
{
    int zurueck = 0;
    // textCursor() returns a copy: the insertion changes the document at once, but moving the
    // caret takes effect only through setTextCursor.
    QTextCursor c = feld->textCursor();
    c.insertText(Einfuegetext(taste, c.selectedText(), zurueck, namen));
    if (zurueck > 0) {
        c.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, zurueck);
        feld->setTextCursor(c);
    }
    feld->setFocus();
}

bool TFormeltastatur::Zeichen_Erlaubt(const QKeyEvent *k)
{
    // Editing keys are recognised by key code first, since backspace and delete can carry a
    // control character as text. After that only the first character counts; a space is refused.
    const QString t = k->text();
    if (k->key() == Qt::Key_Backspace || t.isEmpty() || k->modifiers() & Qt::ControlModifier || k->key() == Qt::Key_Left
        || k->key() == Qt::Key_Right || k->key() == Qt::Key_Delete)
        return true;
    const QChar c = t.at(0);
    static const QString erlaubt = QStringLiteral("()*+-/^ÄÖÜßäöü");
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || erlaubt.contains(c)
           || c == qz::text::kDecimalSeparator;
}
