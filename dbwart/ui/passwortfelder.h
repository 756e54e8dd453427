#pragma once

// What the tool's password dialogs share: password fields that start with
// the placeholder "NOCHANGE" (a field still holding it counts as not
// filled in), the yellow note and the messages of the checks.

#include <QString>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace qz::dbwart {

inline const QString kNochange = QStringLiteral("NOCHANGE");
inline const QString kWiederholungFalsch =
    QStringLiteral("Die Wiederholung des Passwortes unterscheidet sich von der ersten Eingabe. Bitte geben Sie da "
                   "Passwort erneut ein.");
inline const QString kNeuesFehlt = QStringLiteral("Sie haben das neue Passwort nicht eingegeben.");
inline const QString kPasswortGeaendert = QStringLiteral("Das Passwort wurde geändert.");
// the first password of a kind, where none was set before
inline const QString kPasswortFestgelegt = QStringLiteral("Das Passwort wurde festgelegt.");

// A masked field holding the placeholder.
QLineEdit *Passwortfeld(const char *name, QWidget *eltern = nullptr);
bool Unveraendert(const QLineEdit *feld);
// The note panel of a dialog (yellow, the lines as given).
QLabel *Hinweis(const QString &text, QWidget *eltern = nullptr);
// The button row "&OK" (the default button), "&Abbrechen" and "&Hilfe" of
// a dialog, connected to it.
QDialogButtonBox *Knopfleiste(QDialog *dialog);
// Shows the message and puts the focus on the field with its text selected.
void Zurueck_Zum_Feld(QLineEdit *feld, const QString &meldung);

} // namespace qz::dbwart
