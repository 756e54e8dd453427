// The program's stand-ins of the parts that draw with Qt Charts
// (diagrammteil.h): each loads the module at its first call and passes the
// call on to the module's version. The link table's entries are the
// module's own after their first use: its Anbinden replaces the stand-ins.
#include "apps/quendra/diagrammteil.h"
#include "core/mainf_anbindung.h"
#include "marketreport/output/gmb_diagramm.h"
#include "marketreport/ui/gmb_chartzeichner.h"
#include "platform/nachladen/stellvertreter.h"
#include "search/engine/tsucheauswertung.h"
#include "statistics/ui/statistikdiagramme.h"

QZ_MODUL(modul, QZ_DIAGRAMMTEIL_MODUL, "libqt6charts6",
         "Diagramme, Ableitungen und Statistikdiagramme können nicht gezeigt werden")

namespace qz::quendra {

namespace {

const Diagrammteil &teil()
{
    static const Diagrammteil *const tabelle =
        reinterpret_cast<decltype(&qz_diagrammteil)>(modul().Symbol("qz_diagrammteil"))();
    return *tabelle;
}

// The link table the stand-ins were registered with, until the module's
// Anbinden has replaced them there.
struct Anbindungsstand {
    qz::mainf::TMainF_Anbindung *Anbindung;
    Anpassung_an_BRW Anpassung;
    bool Angebunden = false;
};

// Every stand-in takes its own reference first: the module's Anbinden
// replaces (and so frees) the function that is running.
qz::mainf::TMainF_Anbindung &anbinden(const std::shared_ptr<Anbindungsstand> &stand)
{
    if (!stand->Angebunden) {
        teil().Anbinden(*stand->Anbindung, stand->Anpassung);
        stand->Angebunden = true;
    }
    return *stand->Anbindung;
}

// The market report's drawer: loads the module at the first chart.
class Chartzeichner_Stellvertreter final : public qz::gmb::Diagrammzeichner
{
public:
    bool Zeichnen(const qz::gmb::Diagramm &D, const QString &Datei) override
    {
        if (!m_zeichner)
            m_zeichner = teil().Chartzeichner_Erzeugen();
        return m_zeichner->Zeichnen(D, Datei);
    }

private:
    std::unique_ptr<qz::gmb::Diagrammzeichner> m_zeichner;
};

} // namespace

void Diagrammteil_Anbinden(qz::mainf::TMainF_Anbindung &anbindung, Anpassung_an_BRW anpassung)
{
    auto stand = std::make_shared<Anbindungsstand>(Anbindungsstand {&anbindung, std::move(anpassung)});
    anbindung.Diagramm = [stand](QWidget *besitzer, const qz::mainf::Diagrammstart &start) {
        const std::shared_ptr<Anbindungsstand> s = stand;
        anbinden(s).Diagramm(besitzer, start);
    };
    anbindung.Diagrammgruppe_Oeffnen = [stand](QWidget *besitzer, int &gruppe, int &suchart) {
        const std::shared_ptr<Anbindungsstand> s = stand;
        return anbinden(s).Diagrammgruppe_Oeffnen(besitzer, gruppe, suchart);
    };
    for (const char *name : kDiagrammteilFenster) {
        const QString fenster = QString::fromLatin1(name);
        anbindung.Fenster[fenster] = [stand, fenster](QWidget *besitzer, int variante) {
            const std::shared_ptr<Anbindungsstand> s = stand;
            const QString f = fenster;
            return anbinden(s).Fenster.at(f)(besitzer, variante);
        };
    }
    TSucheAuswertung::Ableitungen_Registrieren([stand](TSucheAuswertung &engine, int typ, int gruppierung, int suchart,
                                                       const std::function<void(bool, int)> &rueckruf,
                                                       QObject *ergebnisfenster, QObject *suchformular) {
        const std::shared_ptr<Anbindungsstand> s = stand;
        anbinden(s);
        TSucheAuswertung::Registrierte_Ableitungen()(engine, typ, gruppierung, suchart, rueckruf, ergebnisfenster,
                                                     suchformular);
    });
}

} // namespace qz::quendra

namespace qz::statistics {

TStatistikDiagrammflaeche *GMM_Diagramm_Erzeugen(QWidget *owner)
{
    return qz::quendra::teil().GMM_Diagramm_Erzeugen(owner);
}

void Modul_Diagramm_Zeigen(QWidget *owner, const TStatistikmodulBerechnungspalten &matrix)
{
    qz::quendra::teil().Modul_Diagramm_Zeigen(owner, matrix);
}

} // namespace qz::statistics

namespace qz::gmb {

std::unique_ptr<Diagrammzeichner> Chartzeichner_Erzeugen()
{
    return std::make_unique<qz::quendra::Chartzeichner_Stellvertreter>();
}

} // namespace qz::gmb
