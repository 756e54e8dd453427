/*
 * Carries the shared life cycle of the derivation windows. Construction checks the criteria form
 * and creates the two data sources, which the derived window binds to its queries; the first show
 * then schedules Oeffnen() once. Neu_Speichern lets a derived window store a new derivation, and
 * on failure the window closes itself a little later.
 */
#include "derivations/ui/tformableitungsbasis.h"

#include "core/dialogs.h"
#include "derivations/ui/ableitungsfenster.h"
#include "platform/data/datasource.h"
#include "search/profiles/tdm_suchprofile.h"

#include <QTimer>

using namespace qz;

// The kind is stored with an offset of 2000, so a Suchart of 3 becomes 2003.
TFormAbleitungsbasis::TFormAbleitungsbasis(int Suchart, std::function<void(bool, int)> Rueckruf, QObject *Ergebnisliste,
                                           QObject *Suchformular, Dienste Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_art(2000 + Suchart)
    , m_rueckruf(std::move(Rueckruf))
    , m_ergebnisliste(Ergebnisliste)
    , m_suchform(Suchformular)
    , m_dienste(std::move(Dienste))
    , m_quelleGruppen(new qz::data::DataSource(nullptr, this))
    , m_quelleErgebnis(new qz::data::DataSource(nullptr, this))
{
    Ableitung_Suchformular_Pruefen(Suchformular);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    Ableitung_Details_Aktion(this, [this] { Fehler_Anzeigen([this] { Suchergebnis(true); }); });
    resize(1280, 720);
}

TFormAbleitungsbasis::~TFormAbleitungsbasis()
{
    // The data sets belong to others, so the sources let go of them before they are deleted as
    // children of the window.
    m_quelleGruppen->setDataSet(nullptr);
    m_quelleErgebnis->setDataSet(nullptr);
}

void TFormAbleitungsbasis::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    if (m_geoeffnet)
        return;
    m_geoeffnet = true;
    // The zero delay lets the show event finish before Oeffnen() runs, which may put up a modal
    // dialog.
    QTimer::singleShot(0, this, [this] { Fehler_Anzeigen([this] { Oeffnen(); }); });
}

void TFormAbleitungsbasis::Schliessen_Spaeter()
{
    QTimer::singleShot(250, this, [this] { reject(); });
}

void TFormAbleitungsbasis::Nicht_Geoeffnet()
{
    MessageDlg(QStringLiteral("Gruppierung läßt sich nicht öffnen."), MessageType::Error, DialogButton::Ok);
    // With the callback empty, closing the window no longer starts the search again.
    m_suchform = nullptr;
    m_rueckruf = nullptr;
    m_ergebnisliste = nullptr;
}

int TFormAbleitungsbasis::Neu_Speichern(const QString &Titel)
{
    mainf::Profildialog d;
    d.Profilart = m_art;
    d.Modus = 0;
    d.Caption = Titel;
    d.Name_Label = QStringLiteral("Name");
    d.Liste_Label = QStringLiteral("vorhandene Ableitungen");
    d.Loeschen_Caption = QStringLiteral("Ableitung &löschen");
    d.Hilfekontext = 1200050;
    // A missing profile service or search profile module is treated like a cancelled dialog.
    if (!m_dienste.Profildialog || !m_dienste.Profildialog(this, d) || !DM_Suchprofile) {
        Schliessen_Spaeter();
        return 0;
    }
    const int id = DM_Suchprofile->Suchprofil_Neu_Speichern(d.Profilname, m_art, d.Beschreibung, m_suchform, true,
                                                            d.Ordner.toInt(), d.Typ);
    if (id <= 0) {
        MessageDlg(QStringLiteral("Gruppierung läßt sich nicht öffnen."), MessageType::Error, DialogButton::Ok);
        Schliessen_Spaeter();
        return 0;
    }
    return id;
}
