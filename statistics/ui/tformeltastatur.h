#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The keypad of the formula fields and their typing rule: "SIN", "COS",
// "ATAN", "EXP", "LN", "SQRT" and "1/" put the selected text into
// parentheses after them (the caret between empty ones), "X" inserts the
// multiplication sign, further keys (names) insert themselves, any other
// key its first character.
class TFormeltastatur : public QWidget
{
    Q_OBJECT
public:
    // extra: keys after the standard ones (for example the names "MV", "MB")
    TFormeltastatur(QWidget *parent, std::function<void(const QString &taste)> gedrueckt,
                    const QStringList &extra = {});

    QPushButton *Knopf(const QString &beschriftung) const;

    static bool Ist_Funktionstaste(const QString &taste);
    // What a key inserts into a selection: the text, and how far the caret
    // then goes back.
    static QString Einfuegetext(const QString &taste, const QString &auswahl, int &zurueck,
                                const QStringList &namen = {});
    static void Taste_In(QLineEdit *feld, const QString &taste, const QStringList &namen = {});
    static void Taste_In(QPlainTextEdit *feld, const QString &taste, const QStringList &namen = {});
    // The characters a formula field takes from the keyboard: letters
    // (with the German umlauts), digits, the operators, parentheses and the
    // decimal separator; backspace, delete, the arrows left and right and
    // control shortcuts pass.
    static bool Zeichen_Erlaubt(const QKeyEvent *taste);

private:
    QStringList m_extra;
};
