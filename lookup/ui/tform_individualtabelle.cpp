/*
 * Asks for the name of a new individual table, or lets the user pick an existing one and deletes
 * it. Both dialogs work on the folder given at construction. The first creates no files: it checks
 * the name and leaves it in Tabellenname for the caller. The second deletes the table itself
 * before it reports Accepted.
 */
#include "lookup/ui/tform_individualtabelle.h"

#include "core/dialogs.h"
#include "lookup/individualtabellen.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Inserts the box at position 0, above what the base dialog put into the layout, and returns the
// box's own layout for the caller to fill.
QVBoxLayout *gruppe(TForm_StdDlg *d, QVBoxLayout *haupt, const QString &titel)
{
    auto *box = new QGroupBox(titel, d);
    haupt->insertWidget(0, box);
    return new QVBoxLayout(box);
}

} // namespace

TForm_Individualtabelle_Neu::TForm_Individualtabelle_Neu(const QString &ordner, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_ordner(ordner)
{
    setObjectName(QStringLiteral("Form_Individualtabelle_Neu"));
    setWindowTitle(QStringLiteral("Individualtabelle"));
    QVBoxLayout *box = gruppe(this, Hauptlayout, QStringLiteral(" neue Individualtabelle anlegen "));
    box->addWidget(new QLabel(QStringLiteral("Name"), this));
    Edit_Name = new QLineEdit(this);
    Edit_Name->setObjectName(QStringLiteral("Edit_Name"));
    box->addWidget(Edit_Name);
    // An empty field sends no textChanged at the start, so the button has to be disabled by hand.
    Button_OK->setEnabled(false);
    connect(Edit_Name, &QLineEdit::textChanged, this,
            [this](const QString &t) { Button_OK->setEnabled(!t.trimmed().isEmpty()); });
    Edit_Name->setFocus();
}

void TForm_Individualtabelle_Neu::accept()
{
    // The checks below and the result use the converted name, not the typed text: "A/B" is looked
    // up and returned as "A-B".
    const QString name = Individualtabellenname(Edit_Name->text());
    if (name.isEmpty())
        return;
    if (!Individualtabellenname_Zulaessig(name)) {
        qz::MessageDlg(QStringLiteral("Der Name einer Individualtabelle darf weder \"\\\" noch \"..\" enthalten.\n"
                                      "Bitte wählen Sie einen anderen Namen aus."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        Edit_Name->setFocus();
        return;
    }
    if (Individualtabelle_Existiert(m_ordner, name)) {
        qz::MessageDlg(QStringLiteral("Eine Individualtabelle mit dem gewählten Namen existiert bereits.\n"
                                      "Bitte wählen Sie einen anderen Namen aus."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        Edit_Name->setFocus();
        return;
    }
    // Set only after all checks have passed, so a refused name does not reach the caller.
    Tabellenname = name;
    TForm_StdDlg::accept();
}

TForm_Individualtabelle_Loeschen::TForm_Individualtabelle_Loeschen(const QString &ordner, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_ordner(ordner)
{
    setObjectName(QStringLiteral("Form_Individualtabelle_Loeschen"));
    setWindowTitle(QStringLiteral("Individualtabelle"));
    QVBoxLayout *box = gruppe(this, Hauptlayout, QStringLiteral(" zu löschende Tabelle auswählen"));
    ListBox_Tabellen = new QListWidget(this);
    ListBox_Tabellen->setObjectName(QStringLiteral("ListBox_Tabellen"));
    box->addWidget(ListBox_Tabellen);
}

void TForm_Individualtabelle_Loeschen::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    if (!m_gefuellt)
        Liste_Fuellen();
}

void TForm_Individualtabelle_Loeschen::Liste_Fuellen()
{
    m_gefuellt = true;
    ListBox_Tabellen->clear();
    ListBox_Tabellen->addItems(Lese_Individualtabellen(m_ordner));
    if (ListBox_Tabellen->count() == 0) {
        qz::MessageDlg(QStringLiteral("Bisher wurden keine Individualtabellen angelegt."), qz::MessageType::Information,
                       qz::DialogButton::Ok);
        // Liste_Fuellen() runs from showEvent(), before exec() waits in its own event loop. The
        // delay lets the dialog close from within that loop; with this as context the call lapses
        // if the dialog is destroyed first.
        QTimer::singleShot(100, this, [this] { done(QDialog::Rejected); });
    }
}

void TForm_Individualtabelle_Loeschen::accept()
{
    const QListWidgetItem *eintrag = ListBox_Tabellen->currentItem();
    // In a Qt list the current item need not be selected, so both are tested before anything is
    // deleted.
    if (!eintrag || !eintrag->isSelected()) {
        qz::MessageDlg(QStringLiteral("Bitte wählen Sie eine zu löschende Individualtabelle aus."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        return;
    }
    const QString name = eintrag->text();
    if (qz::MessageDlg(QStringLiteral("Soll die Individualtabelle \"") + name + QStringLiteral("\" gelöscht werden?"),
                       qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No)
        != qz::ModalResult::Yes)
        return;
    // Deletes first and accepts second: if the deletion throws, accept() is not reached and the
    // caller gets no Accepted for it.
    Fehler_Anzeigen([&] {
        Individualtabelle_Loeschen(m_ordner, name);
        TForm_StdDlg::accept();
    });
}
