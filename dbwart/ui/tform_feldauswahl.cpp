#include "dbwart/ui/tform_feldauswahl.h"

#include "core/dialogs.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/tfeldauswahlbaumklasse.h"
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

namespace {

QLabel *hinweis(const QString &text)
{
    auto *l = new QLabel(text);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("background-color: #ffffe1; padding: 4px;"));
    return l;
}

QTreeView *baum(const char *name, TKnotenbaum *modell)
{
    auto *b = new QTreeView;
    b->setObjectName(QLatin1String(name));
    b->setModel(modell);
    b->setHeaderHidden(false);
    return b;
}

} // namespace

TForm_Feldauswahl::TForm_Feldauswahl(TDM_DBWart &dm, QWidget *parent)
    : TForm_StdDlg(parent)
    , m_dm(dm)
    , m_teilmaerkte(new TKnotenbaum(this))
    , m_felder(new TKnotenbaum(this))
{
    setObjectName(QStringLiteral("Form_Feldauswahl"));
    setWindowTitle(QStringLiteral("Zugriffsrechte für erweiterbare Auswahlfelder"));
    VST_Teilmarkt = baum("VST_Teilmarkt", m_teilmaerkte);
    VST_Feldauswahl = baum("VST_Feldauswahl", m_felder);

    auto *kopie = new QGroupBox(QStringLiteral(" Zugriffsrechte kopieren "));
    auto *kl = new QGridLayout(kopie);
    kl->addWidget(hinweis(QStringLiteral("Mit dieser Funktion lassen sich die aktuellen \nEinstellungen eines anderen "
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

    auto *tmBox = new QGroupBox(QStringLiteral(" Teilmärkte/Objektarten "));
    auto *tml = new QVBoxLayout(tmBox);
    auto *tmLeiste = new QToolBar;
    tml->addWidget(tmLeiste);
    tml->addWidget(VST_Teilmarkt);
    auto *fBox = new QGroupBox(QStringLiteral(" Eingabemasken/erweiterbare Auswahlfelder "));
    auto *fl = new QVBoxLayout(fBox);
    auto *fLeiste = new QToolBar;
    fl->addWidget(fLeiste);
    fl->addWidget(
        hinweis(QStringLiteral("Erweiterbare Auswahfelder, die mit einer festen und nicht veränderbaren Liste "
                               "arbeiten sollen, sind mit einem Haken zu \nmarkieren.")));
    fl->addWidget(VST_Feldauswahl);
    tmBox->setMinimumWidth(360);
    auto *teiler = new QSplitter(Qt::Horizontal);
    teiler->addWidget(tmBox);
    teiler->addWidget(fBox);
    teiler->setStretchFactor(1, 2);
    Inhalt->addWidget(kopie);
    Inhalt->addWidget(teiler, 1);

    auto aktion = [](QToolBar *leiste, const QString &text, const QString &hinweisText, auto f) {
        QAction *a = leiste->addAction(text, f);
        a->setToolTip(hinweisText);
    };
    aktion(tmLeiste, QStringLiteral("Aufklappen"), QStringLiteral("Liste komplett aufklappen"),
           [this] { VST_Teilmarkt->expandAll(); });
    aktion(tmLeiste, QStringLiteral("Einklappen"), QStringLiteral("Komplette Liste zusammenfalten"),
           [this] { VST_Teilmarkt->collapseAll(); });
    aktion(tmLeiste, QStringLiteral("alle aus&wählen"), QStringLiteral("Alle Einträge auswählen"), [this] {
        if (m_tmKlasse)
            m_tmKlasse->Alle_Auswaehlen();
    });
    aktion(tmLeiste, QStringLiteral("alle a&bwählen"), QString(), [this] {
        if (m_tmKlasse)
            m_tmKlasse->Alle_Abwaehlen();
    });
    aktion(fLeiste, QStringLiteral("Aufklappen"), QStringLiteral("Feldliste komplett aufklappen"),
           [this] { VST_Feldauswahl->expandAll(); });
    aktion(fLeiste, QStringLiteral("Einklappen"), QStringLiteral("Kompletten Inhaltsverzeichnisbaum zusammenfalten"),
           [this] { VST_Feldauswahl->collapseAll(); });

    connect(m_felder, &TKnotenbaum::SichtbarkeitGeaendert, this, &TForm_Feldauswahl::sichtbarkeit);
    connect(m_felder, &TKnotenbaum::FokusGeaendert, this, [this] {
        const QModelIndex i = m_felder->Index_Von(m_felder->Fokus());
        VST_Feldauswahl->setCurrentIndex(i);
    });
    connect(Button1, &QPushButton::clicked, this, [this] {
        try {
            Button1Click();
        } catch (const std::exception &e) {
            MessageDlg(QString::fromUtf8(e.what()), MessageType::Error, DialogButton::Ok);
        }
    });
    // OK saves before the dialog closes
    disconnect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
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

TForm_Feldauswahl::~TForm_Feldauswahl()
{
    aufraeumen();
}

void TForm_Feldauswahl::Setze_Benutzer(int id)
{
    m_benutzer = id;
    m_benutzerGesetzt = true;
}

void TForm_Feldauswahl::FormShow()
{
    if (!m_benutzerGesetzt)
        throw std::runtime_error("Die ID des Benutzers wurde noch nicht eingetragen.");
    aufraeumen();
    fb::Database &db = m_dm.Quendra();
    fb::Transaction &tr = m_dm.Transaktion_Quendra();
    m_tmKlasse = std::make_unique<TObjektartenBaumklasse>(*m_teilmaerkte, db, tr);
    m_tmKlasse->Baum_Aufbauen();
    m_feldKlasse =
        std::make_unique<TFeldauswahlBaumklasse>(*m_felder, db, tr, m_benutzer, m_tmKlasse->Hoechste_Objektart());
    m_tmKlasse->OnObjektartenGeaendert = [this](const FeldauswahlHilfsklassen::TObjektarten &auswahl) {
        m_feldKlasse->Objektarten_Filtern(auswahl);
    };
    m_feldKlasse->Setze_IDs_Anzeigen(IDs_Anzeigen(QCoreApplication::arguments()));
    m_feldKlasse->Baum_Aufbauen_Rechte();
    m_feldKlasse->Rechte_Laden();
    VST_Feldauswahl->expandAll();
    m_tmKlasse->Timer_Neustarten();
    VST_Teilmarkt->expandAll();
    m_aufgebaut = true;

    // the users to copy from: every other one
    Grid_Benutzer->clear();
    fb::Statement s(&db, &tr);
    s.setSql(QStringLiteral("SELECT ID, NAME FROM BENUTZERVERWALTUNG WHERE ID <> :ID ORDER BY NAME"));
    s.param(QStringLiteral("ID")).setValue(m_benutzer);
    for (s.execute(); !s.eof(); s.next()) {
        auto *eintrag = new QListWidgetItem(s.asString(1), Grid_Benutzer);
        eintrag->setData(Qt::UserRole, s.asInteger(0));
    }
    s.close();
    if (Grid_Benutzer->count() > 0)
        Grid_Benutzer->setCurrentRow(0);
}

void TForm_Feldauswahl::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    if (m_aufgebaut)
        return;
    try {
        FormShow();
    } catch (const std::exception &fehler) {
        MessageDlg(QString::fromUtf8(fehler.what()), MessageType::Error, DialogButton::Ok);
    }
}

void TForm_Feldauswahl::sichtbarkeit()
{
    m_felder->Alle([this](TKnotenbaum::Knoten &k) {
        const QModelIndex i = m_felder->Index_Von(&k);
        VST_Feldauswahl->setRowHidden(i.row(), i.parent(), !k.sichtbar);
    });
}

void TForm_Feldauswahl::Button1Click()
{
    const QListWidgetItem *quelle = Grid_Benutzer->currentItem();
    if (!m_feldKlasse || !quelle)
        return;
    if (MessageDlg(QStringLiteral("Sämtliche bisher für den aktuellen Benutzer durchgeführten Einstellungen werden "
                                  "gelöscht.\nFortfahren?"),
                   MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
        == ModalResult::No)
        return;
    m_feldKlasse->Rechte_Kopieren(quelle->data(Qt::UserRole).toInt());
    kommit();
}

void TForm_Feldauswahl::Button_OKClick()
{
    if (!m_feldKlasse)
        return;
    m_feldKlasse->Rechte_Speichern();
    kommit();
}

void TForm_Feldauswahl::kommit()
{
    // kept at once: the rows would otherwise wait in the general transaction
    // (and block a deletion of the user in the users' own transaction)
    if (m_dm.Transaktion_Quendra().isActive())
        m_dm.Transaktion_Quendra().commit();
}

void TForm_Feldauswahl::aufraeumen()
{
    if (m_tmKlasse)
        m_tmKlasse->OnObjektartenGeaendert = nullptr;
    m_feldKlasse.reset();
    m_tmKlasse.reset();
    m_teilmaerkte->Leeren();
    m_felder->Leeren();
}

void TForm_Feldauswahl::done(int r)
{
    aufraeumen();
    m_aufgebaut = false;
    TForm_StdDlg::done(r);
}

} // namespace qz::dbwart
