/*
 * Asks for the name and remark of a profile without storing them: the caller fills the fields
 * before exec and reads them after acceptance. The constructor builds the form, and done holds the
 * dialog open until there is a name.
 */
#include "dataanalysis/ui/tform_datenanalyse_profile.h"

#include "core/dialogs.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace qz;

TForm_Datenanalyse_Profile::TForm_Datenanalyse_Profile(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_Datenanalyse_Profile"));
    setWindowTitle(QStringLiteral("Profil anlegen"));
    setProperty("HelpContext", 801200);
    auto *flaeche = new QWidget(this);
    auto *form = new QFormLayout(flaeche);
    DBEdit_Bezeichnung = new QLineEdit(flaeche);
    DBEdit_Bezeichnung->setObjectName(QStringLiteral("DBEdit_Bezeichnung"));
    // The settings dialog cuts its suggested name to the same 50 characters, so both places have
    // to change together.
    DBEdit_Bezeichnung->setMaxLength(50);
    DBMemo_Bemerkung = new QPlainTextEdit(flaeche);
    DBMemo_Bemerkung->setObjectName(QStringLiteral("DBMemo_Bemerkung"));
    form->addRow(QStringLiteral("Bezeichnung"), DBEdit_Bezeichnung);
    form->addRow(QStringLiteral("Bemerkung"), DBMemo_Bemerkung);
    Panel_Hinweis = new QFrame(this);
    Panel_Hinweis->setObjectName(QStringLiteral("Panel_Hinweis"));
    Panel_Hinweis->setAutoFillBackground(true);
    // Selecting by object name keeps the rule to this frame. QLabel derives from QFrame, so a bare
    // "QFrame" selector would match the label inside as well.
    Panel_Hinweis->setStyleSheet(QStringLiteral("QFrame#Panel_Hinweis { background: #ffff80; }"));
    auto *hinweis = new QVBoxLayout(Panel_Hinweis);
    auto *text = new QLabel(
        QStringLiteral("Bitte beachten Sie, dass Excel nicht mehr als 256-Spalten in einem Arbeitsblatt darstellen "
                       "kann! In einem neuen Profil ergeben sich aber bei manchen Objektarten "
                       "(z.B. Wohnungserbbaurecht, bebaut und Teileigentumserbbaurecht, bebaut) "
                       "weit mehr als 256 Spalten. "
                       "Sie sollten daher nach dem Anlegen des Profils manuell alle nicht benötigten Spalten "
                       "entfernen, um die Anzahl der Spalten einzuschränken. Sollte die Anzahl weiterhin "
                       "zu hoch sein, so erhalten sie bei der Datenübergabe nach  Excel einen OLE-Fehler."),
        Panel_Hinweis);
    text->setWordWrap(true);
    hinweis->addWidget(text);
    // The form takes the spare height through its stretch of 1, while the note below keeps its
    // natural size.
    Hauptlayout->insertWidget(0, flaeche, 1);
    Hauptlayout->insertWidget(1, Panel_Hinweis);
    resize(520, 330);
}

// Blanks do not count as a name: "   " trims to an empty text and is refused. Cancelling skips the
// test.
void TForm_Datenanalyse_Profile::done(int r)
{
    if (r == QDialog::Accepted && DBEdit_Bezeichnung->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Bitte geben Sie eine Bezeichnung für das Profil ein."), MessageType::Information,
                   DialogButton::Ok);
        // Leaving without the base call is what keeps the dialog open with the entries intact.
        return;
    }
    TForm_StdDlg::done(r);
}
