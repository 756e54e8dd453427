// The derived figures of the open contract: the values the declaration
// judges them by, and the save's protocol of the figures it left as
// captured or changed without being asked to.

#include "core/abgeleitete_werte.h"
#include "core/calcrout.h"
#include "core/feldlogikdienste.h"
#include "core/tdm_datenbanken.h"
#include "core/vertragsregeln.h"
#include "core/vertragssummen.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

#include <QDebug>

#include <algorithm>

using namespace qz;

namespace {

// The datasets of the open contract by table.
std::map<std::string, const data::DataSet *> tdmaMengen(TDM_Datenbanken &dm,
                                                        TDM_Datenbanken::Teileigentum_Dienst *teileigentum,
                                                        TDM_Datenbanken::Gebaeude_Dienst *gebaeude)
{
    std::map<std::string, const data::DataSet *> mengen {
        {"VERTRAGSDATEN", dm.IBQuery_Vertragsdaten.get()},
        {"UNBEBAURLAND", dm.IBQuery_UnbebautesBaureifesLand.get()},
    };
    if (teileigentum)
        mengen["TEILEIGENTUM"] = teileigentum->IBQuery_Teileigentum();
    if (gebaeude) {
        mengen["GEBAEUDE"] = gebaeude->IBQuery_Gebaeude();
        mengen["SACHWERT"] = gebaeude->Sachwert_Menge();
        mengen["NHK_2010"] = gebaeude->NHK2010_Menge();
    }
    return mengen;
}

// The figures of the open contract as its datasets hold them; a
// condominium whose row is not open gives its share as the opening read it.
abgeleitet::Figurenstand tdmaStand(TDM_Datenbanken &dm, TDM_Datenbanken::Teileigentum_Dienst *teileigentum,
                                   TDM_Datenbanken::Gebaeude_Dienst *gebaeude)
{
    abgeleitet::Figurenstand stand = abgeleitet::Figurenstand_Aus_Datenmengen(tdmaMengen(dm, teileigentum, gebaeude));
    const data::Query &v = *dm.IBQuery_Vertragsdaten;
    const bool zeile =
        std::any_of(stand.zeilen.begin(), stand.zeilen.end(),
                    [](const abgeleitet::Figurenstand::Zeile &z) { return z.tabelle == "TEILEIGENTUM"; });
    if (!zeile && vertragsregeln::Hat_Miteigentumsanteil(v.fieldByName(QStringLiteral("ART")).asInteger())) {
        const Teileigentumswerte te = Lies_Teileigentumswerte(dm, v.fieldByName(QStringLiteral("ID")).asInteger());
        abgeleitet::Figurenstand::Zeile z;
        z.tabelle = "TEILEIGENTUM";
        z.werte["ME_ANTEIL"] = Ist_Null(te.meAnteil) ? QVariant() : QVariant(te.meAnteil);
        stand.zeilen.push_back(std::move(z));
    }
    return stand;
}

} // namespace

std::unique_ptr<abgeleitet::Leser> TDM_Datenbanken::Werte()
{
    std::map<std::string, const data::DataSet *> mengen = tdmaMengen(*this, m_teileigentum, m_gebaeude);
    data::DataSet *gebaeude = m_gebaeude ? m_gebaeude->IBQuery_Gebaeude() : nullptr;
    // every building's row as the dataset holds it
    const auto jedes = [gebaeude](std::string_view spalte) {
        if (!gebaeude || !gebaeude->isActive() || gebaeude->isEmpty())
            return false;
        const data::Field *f = gebaeude->findField(QString::fromLatin1(spalte.data(), qsizetype(spalte.size())));
        if (!f)
            return false;
        gebaeude->fetchAll();
        for (int i = 0; i < gebaeude->recordCount(); ++i)
            if (gebaeude->valueAt(i, *f).isNull())
                return false;
        return gebaeude->recordCount() > 0;
    };
    return std::make_unique<abgeleitet::Datenmengen_Leser>(std::move(mengen), jedes);
}

void TDM_Datenbanken::Figuren_Merken()
{
    abgeleitet::Getippt_Nehmen();
    m_figurenGemeldet.clear();
    const data::Query &v = *IBQuery_Vertragsdaten;
    if (!v.isActive() || v.isEmpty() || Get_Read_Only()) {
        m_figurenVorher.reset();
        return;
    }
    // as the datasets hold the rows read (no statement of its own)
    m_figurenVorher = std::make_unique<abgeleitet::Figurenstand>(tdmaStand(*this, m_teileigentum, m_gebaeude));
}

void TDM_Datenbanken::Figuren_Pruefen()
{
    Speicherprotokoll.clear();
    const data::Query &v = *IBQuery_Vertragsdaten;
    if (!v.isActive() || v.isEmpty() || Get_Read_Only())
        return;
    Speicherprotokoll_Vertrag = v.fieldByName(QStringLiteral("REG_NR_STR")).asString() + QLatin1Char('/')
                                + v.fieldByName(QStringLiteral("REG_JAHR")).asString();
    // the rows as posted (the datasets hold what was written)
    const abgeleitet::Figurenstand nachher = tdmaStand(*this, m_teileigentum, m_gebaeude);
    const abgeleitet::Figurenzeilen z = abgeleitet::Figuren_Vergleichen(
        m_figurenVorher ? *m_figurenVorher : abgeleitet::Figurenstand(), nachher, abgeleitet::Getippt_Nehmen());
    // a figure left as captured is said once while the contract is open
    for (const QString &zeile : z.belassen)
        if (!m_figurenGemeldet.contains(zeile)) {
            m_figurenGemeldet.insert(zeile);
            Speicherprotokoll << zeile;
        }
    Speicherprotokoll << z.geaendert;
    m_figurenVorher = std::make_unique<abgeleitet::Figurenstand>(nachher);
}

void TDM_Datenbanken::Speicherprotokoll_Melden()
{
    if (Speicherprotokoll.isEmpty())
        return;
    for (const QString &z : std::as_const(Speicherprotokoll))
        qInfo().noquote() << "Speichern:" << z;
    if (Speicherprotokoll_Zeigen)
        Speicherprotokoll_Zeigen(Speicherprotokoll);
}
