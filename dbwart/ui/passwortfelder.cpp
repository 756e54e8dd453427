/*
 * Builds the widgets that the password dialogs share and handles their placeholder. A field starts
 * with kNochange as its text, and Unveraendert later compares against the same constant, so no
 * separate flag for edits is needed.
 */
#include "dbwart/ui/passwortfelder.h"

#include "core/dialogs.h"
#include "dbwart/ui/tform_std.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qz::dbwart {

QLineEdit *Passwortfeld(const char *name, QWidget *eltern)
{
    auto *feld = new QLineEdit(kNochange, eltern);
    feld->setObjectName(QLatin1String(name));
    feld->setEchoMode(QLineEdit::Password);
    return feld;
}

// A cleared field counts as changed, since "" differs from the placeholder, so callers have to
// test for empty input themselves.
bool Unveraendert(const QLineEdit *feld)
{
    return feld->text() == kNochange;
}

QLabel *Hinweis(const QString &text, QWidget *eltern)
{
    auto *hinweis = new QLabel(text, eltern);
    hinweis->setObjectName(QStringLiteral("Panel_Hinweis"));
    hinweis->setWordWrap(true);
    hinweis->setMargin(8);
    hinweis->setStyleSheet(QStringLiteral("background-color: #ffffc0; color: black; border: 1px solid #c0c080;"));
    return hinweis;
}

QDialogButtonBox *Knopfleiste(QDialog *dialog)
{
    // The row has no parent yet; the dialog takes ownership when it is added to the dialog's
    // layout.
    auto *knoepfe = new QDialogButtonBox;
    auto *ok = knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Button_OK"));
    // Push buttons in a QDialog are auto-default and would take over Enter when focused. With that
    // off on all three, Enter stays with OK.
    ok->setAutoDefault(false);
    ok->setDefault(true);
    knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole)->setAutoDefault(false);
    knoepfe->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole)->setAutoDefault(false);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(knoepfe, &QDialogButtonBox::helpRequested, dialog, [] { TForm_Std::Hilfe_Oeffnen(0); });
    return knoepfe;
}

void Zurueck_Zum_Feld(QLineEdit *feld, const QString &meldung)
{
    ShowMessage(meldung);
    feld->setFocus();
    // With the old text selected, the next keystroke replaces it.
    feld->selectAll();
}

} // namespace qz::dbwart
