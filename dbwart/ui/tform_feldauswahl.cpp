/*
 * Edits which selection fields are restricted for one program user, and can take over the settings
 * of another. Setze_Benutzer has to come before the first show, because showEvent calls FormShow,
 * which builds both trees for that user and fills the list of other users. Ticks live in the trees
 * held by m_baeume until OK saves them; OK and copying both commit through kommit. done empties
 * the trees on every way out, so saving has to happen before accept.
 */
#include "dbwart/ui/tform_feldauswahl.h"

#include "core/dialogs.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/tfeldauswahlbaumklasse.h"
#include "dbwart/ui/tfeldauswahlbaeume.h"
#include "dbwart/tknotenbaum.h"
#include "dbwart/tobjektartenbaumklasse.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <stdexcept>

namespace qz::dbwart {

using namespace FeldauswahlBaumklasse;

TForm_Feldauswahl::TForm_Feldauswahl(TDM_DBWart &dm, QWidget *parent)
    : TForm_StdDlg(parent)
    , m_dm(dm)
    , m_baeume(new TFeldauswahlBaeume(this, QStringLiteral("Erweiterbare Auswahfelder, die mit einer festen und nicht "
                                                           "veränderbaren Liste arbeiten sollen, sind mit einem Haken "
                                                           "zu \nmarkieren.")))
{
    setObjectName(QStringLiteral("Form_Feldauswahl"));
    setWindowTitle(QStringLiteral("Zugriffsrechte für erweiterbare Auswahlfelder"));
    // The two views belong to the tree helper; these members are further pointers to them, so the
    // helper has to be constructed first.
    VST_Teilmarkt = m_baeume->VST_Teilmarkt;
    VST_Feldauswahl = m_baeume->VST_Feldauswahl;

    auto *kopie = new QGroupBox(QStringLiteral(" Zugriffsrechte kopieren "));
    auto *kl = new QGridLayout(kopie);
    kl->addWidget(Hinweisfeld(QStringLiteral("Mit dieser Funktion lassen sich die aktuellen \nEinstellungen eines anderen "
                                         "Benutzers \nübernehmen.")),
                  0, 0, 3, 1);
    kl->addWidget(new QLabel(QStringLiteral("Einstellungen kopieren von:")), 0, 1);
    Button1 = new QPushButton(QStringLiteral("Kopiervorgang ausführen"));
    Button1->setObjectName(QStringLiteral("Button1"));
    kl->addWidget(Button1, 1, 1);
    Grid_Benutzer = new QListWidget;
    Grid_Benutzer->setObjectName(QStringLiteral("Grid_Benutzer"));
    Grid_Benutzer->setMaximumHeight(110);
    kl->addWidget(Grid_Benutzer, 0, 2, 3, 1);

    QGroupBox *tmBox = m_baeume->TeilmarktGruppe;
    QGroupBox *fBox = m_baeume->FeldGruppe;
    tmBox->setMinimumWidth(360);
    auto *teiler = new QSplitter(Qt::Horizontal);
    teiler->addWidget(tmBox);
    teiler->addWidget(fBox);
    teiler->setStretchFactor(1, 2);
    Inhalt->addWidget(kopie);
    Inhalt->addWidget(teiler, 1);

    // Exceptions are caught inside the slot because Qt does not support them passing through its
    // event loop.
    connect(Button1, &QPushButton::clicked, this, [this] {
        try {
            Button1Click();
        } catch (const std::exception &e) {
            MessageDlg(QString::fromUtf8(e.what()), MessageType::Error, DialogButton::Ok);
        }
    });
    // OK saves before the dialog closes
    disconnect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
    // accept() is reached when saving returned normally; after an exception the dialog stays open
    // with its ticks intact. With the base connection still in place, a click would close it
    // regardless of the outcome.
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        try {
            Button_OKClick();
            accept();
        } catch (const std::exception &e) {
            MessageDlg(QString::fromUtf8(e.what()), MessageType::Error, DialogButton::Ok);
        }
    });
    resize(900, 640);
}

TForm_Feldauswahl::~TForm_Feldauswahl() = default;

TKnotenbaum &TForm_Feldauswahl::Teilmaerkte() const
{
    return *m_baeume->Teilmaerkte;
}

TKnotenbaum &TForm_Feldauswahl::Felder() const
{
    return *m_baeume->Felder;
}

TObjektartenBaumklasse *TForm_Feldauswahl::Teilmarktklasse() const
{
    return m_baeume->TmKlasse.get();
}

void TForm_Feldauswahl::Setze_Benutzer(int id)
{
    // The separate flag tells "not set" apart from a real ID, so the initial 0 needs no special
    // meaning.
    m_benutzer = id;
    m_benutzerGesetzt = true;
}

void TForm_Feldauswahl::FormShow()
{
    if (!m_benutzerGesetzt)
        throw std::runtime_error("Die ID des Benutzers wurde noch nicht eingetragen.");
    fb::Database &db = m_dm.Quendra();
    fb::Transaction &tr = m_dm.Transaktion_Quendra();
    m_baeume->Aufbauen(db, tr, m_benutzer, true);
    // Set as soon as the trees stand, before the user list is read: if that query fails, a later
    // show does not build the trees again.
    m_aufgebaut = true;

    // the users to copy from: every other one
    Grid_Benutzer->clear();
    fb::Statement s(&db, &tr);
    s.setSql(QStringLiteral("SELECT ID, NAME FROM BENUTZERVERWALTUNG WHERE ID <> :ID ORDER BY NAME"));
    s.param(QStringLiteral("ID")).setValue(m_benutzer);
    // Columns count from 0 in the order of the SELECT, so 1 is NAME and 0 is ID. The ID travels in
    // the user role because Button1Click needs it and not the displayed name.
    for (s.execute(); !s.eof(); s.next()) {
        auto *eintrag = new QListWidgetItem(s.asString(1), Grid_Benutzer);
        eintrag->setData(Qt::UserRole, s.asInteger(0));
    }
    s.close();
    // Preselects the first user so that copying has a source at once; with an empty list there is
    // no current item and Button1Click returns without doing anything.
    if (Grid_Benutzer->count() > 0)
        Grid_Benutzer->setCurrentRow(0);
}

void TForm_Feldauswahl::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    // m_aufgebaut stays false when FormShow fails before the trees are built, so the next show
    // tries again.
    if (m_aufgebaut)
        return;
    try {
        FormShow();
    } catch (const std::exception &fehler) {
        MessageDlg(QString::fromUtf8(fehler.what()), MessageType::Error, DialogButton::Ok);
    }
}

void TForm_Feldauswahl::Button1Click()
{
    const QListWidgetItem *quelle = Grid_Benutzer->currentItem();
    if (!m_baeume->FeldKlasse || !quelle)
        return;
    if (MessageDlg(QStringLiteral("Sämtliche bisher für den aktuellen Benutzer durchgeführten Einstellungen werden "
                                  "gelöscht.\nFortfahren?"),
                   MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
        == ModalResult::No)
        return;
    // The copied rights are committed immediately, so leaving the dialog with Cancel afterwards
    // does not take them back.
    m_baeume->FeldKlasse->Rechte_Kopieren(quelle->data(Qt::UserRole).toInt());
    kommit();
}

void TForm_Feldauswahl::Button_OKClick()
{
    // Without built trees there is nothing to save; the method returns normally and the OK handler
    // still closes the dialog.
    if (!m_baeume->FeldKlasse)
        return;
    m_baeume->FeldKlasse->Rechte_Speichern();
    kommit();
}

void TForm_Feldauswahl::kommit()
{
    // kept at once: the rows would otherwise wait in the general transaction
    // (and block a deletion of the user in the users' own transaction)
    if (m_dm.Transaktion_Quendra().isActive())
        m_dm.Transaktion_Quendra().commit();
}

void TForm_Feldauswahl::done(int r)
{
    // Discards ticks that were not saved. Clearing the flag makes the next show rebuild the trees
    // from the database, for whichever user is set by then.
    m_baeume->Leeren();
    m_aufgebaut = false;
    TForm_StdDlg::done(r);
}

} // namespace qz::dbwart
