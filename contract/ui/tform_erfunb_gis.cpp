// The GIS buttons of the entry window's first page and what "&Schließen"
// hands to the outside systems after the contract was stored: the
// WebOffice link, the Korvel database and the Oracle synchronisation. Each
// of them is a hook that its subsystem fills; a hook that stays empty
// means that the system is not part of this installation.

#include "contract/gisknoepfe.h"
#include "contract/ui/tform_erfunb.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/query.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>

using namespace qz;
using namespace qz::contract;

namespace {

void erfunbGisNichtVerfuegbar(const QString &was)
{
    MessageDlg(was + QStringLiteral(" ist in dieser Installation nicht verfügbar."), MessageType::Information,
               DialogButton::Ok);
}

int erfunbGisArt()
{
    TModulspezifische_Einstellungen *m = MainWindowLink::current().Modulspezifische_Einstellungen();
    return m ? m->GetGrafikanbindung_ArtGrafikanbindung() : 0;
}

} // namespace

void TForm_erfunb::Erzeuge_GIS_Knoepfe(QWidget *seite)
{
    auto *zeile = new QHBoxLayout;
    const auto knopf = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, seite);
        b->setObjectName(QString::fromLatin1(name));
        b->hide();
        zeile->addWidget(b);
        return b;
    };
    btnGrafiksystem = knopf("btnGrafiksystem", QStringLiteral("Grafiksystem"));
    btnGrafik1 = knopf("btnGrafik1", QString());
    btnGrafik2 = knopf("btnGrafik2", QString());
    zeile->addStretch(1);
    static_cast<QBoxLayout *>(seite->layout())->addLayout(zeile);
    connect(btnGrafiksystem, &QPushButton::clicked, this,
            [this] { Fehler_Anzeigen([this] { btnGrafiksystemClick(); }); });
    connect(btnGrafik1, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { btnGrafikKnopfClick(1); }); });
    connect(btnGrafik2, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { btnGrafikKnopfClick(2); }); });
}

void TForm_erfunb::Setze_GIS_Knoepfe()
{
    const GIS_Knopfzustand z = GIS_Knoepfe_Bestimmen(erfunbGisArt(), MainWindowLink::current().Erfassung_Umgebung());
    btnGrafiksystem->setVisible(z.Grafiksystem);
    btnGrafik1->setVisible(z.Grafik1);
    btnGrafik2->setVisible(z.Grafik2);
    btnGrafik1->setText(z.Text1);
    btnGrafik1->setToolTip(z.Hinweis1);
    btnGrafik2->setText(z.Text2);
    btnGrafik2->setToolTip(z.Hinweis2);
    if (TQZBitBtn *b = Dialogknopf(QStringLiteral("btnGisBemerkungen")))
        b->setVisible(z.Bemerkungen);
    // the take-over from ALKIS needs current settings that are active
    const bool alkis = ALKIS_Aktiv && ALKIS_Aktiv();
    btnAAA_Grundbuch->setVisible(alkis);
    btnAAA_Kataster->setVisible(alkis);
}

void TForm_erfunb::btnGrafiksystemClick()
{
    if (!m_dm->IBQuery_Vertragsdaten->isActive())
        return;
    if (!Nur_Lesen())
        Post_DataSet(*m_dm->IBQuery_Vertragsdaten);
    const int art = erfunbGisArt() & 0x7F;
    if (art == 1) {
        Pruefe_Mussfelder();
        if (XML_Grafiksystem)
            XML_Grafiksystem(this);
        else
            erfunbGisNichtVerfuegbar(QStringLiteral("Das Grafiksystem über XML"));
    } else if ((art >= 2 && art <= 11) || (art >= 13 && art <= 16)) {
        btnGrafikKnopfClick(0);
    }
    const MainWindowLink::Erfassungsumgebung u = MainWindowLink::current().Erfassung_Umgebung();
    if (u.CSOGIS_Aktiv)
        btnGrafikKnopfClick(0);
    if (u.GIS_Link_Aktiv)
        btnGrafikKnopfClick(0);
}

void TForm_erfunb::btnGrafikKnopfClick(int Knopf)
{
    if (!m_dm->IBQuery_Vertragsdaten->isActive())
        return;
    if (Knopf != 0 && !Nur_Lesen())
        Post_DataSet(*m_dm->IBQuery_Vertragsdaten);
    if (!GIS_Vertraege_Zeigen) {
        erfunbGisNichtVerfuegbar(QStringLiteral("Die Anzeige im Grafiksystem"));
        return;
    }
    GIS_Vertraege_Zeigen(this, QString::number(m_dm->Offene_Vertrags_ID()), Knopf);
}

void TForm_erfunb::Schliessen_Nachbereiten(bool Aus_Korvel)
{
    // the sold unit of a contract taken over from Korvel
    if (Aus_Korvel) {
        const QString einheit = MainWindowLink::current().Erfassung_Umgebung().Korvel_Einheit;
        if (Korvel_Aktualisiere_Einheit)
            Korvel_Aktualisiere_Einheit(einheit);
        else
            erfunbGisNichtVerfuegbar(QStringLiteral("Die Aktualisierung der Einheit in Tarnholt-Korvel"));
    }
    // the Oracle synchronisation runs only when it is switched on; its
    // switch belongs to the Oracle link, so without it nothing is to do
    if (Starte_Oracle_Abgleich)
        Starte_Oracle_Abgleich(true);
}
