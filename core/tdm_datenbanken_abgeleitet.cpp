// The derived figures of the open contract: the values the declaration
// judges them by, and the save's protocol of the figures it left as
// captured or changed without being asked to.

#include "core/abgeleitete_werte.h"
#include "core/feldlogikdienste.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

#include <QDebug>

using namespace qz;

std::unique_ptr<abgeleitet::Leser> TDM_Datenbanken::Werte()
{
    std::map<std::string, const data::DataSet *> mengen {
        {"VERTRAGSDATEN", IBQuery_Vertragsdaten.get()},
        {"UNBEBAURLAND", IBQuery_UnbebautesBaureifesLand.get()},
    };
    if (m_teileigentum)
        mengen["TEILEIGENTUM"] = m_teileigentum->IBQuery_Teileigentum();
    data::DataSet *gebaeude = m_gebaeude ? m_gebaeude->IBQuery_Gebaeude() : nullptr;
    if (m_gebaeude) {
        mengen["GEBAEUDE"] = gebaeude;
        mengen["SACHWERT"] = m_gebaeude->Sachwert_Menge();
        mengen["NHK_2010"] = m_gebaeude->NHK2010_Menge();
    }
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
    m_figurenVorher = std::make_unique<abgeleitet::Figurenstand>(abgeleitet::Figurenstand_Lesen(
        [this](const QString &sql) -> fb::Statement & { return Vorbereitete_Anweisung(sql); },
        v.fieldByName(QStringLiteral("ID")).asInteger()));
}

void TDM_Datenbanken::Figuren_Pruefen()
{
    Speicherprotokoll.clear();
    const data::Query &v = *IBQuery_Vertragsdaten;
    if (!v.isActive() || v.isEmpty() || Get_Read_Only())
        return;
    const abgeleitet::Figurenstand nachher = abgeleitet::Figurenstand_Lesen(
        [this](const QString &sql) -> fb::Statement & { return Vorbereitete_Anweisung(sql); },
        v.fieldByName(QStringLiteral("ID")).asInteger());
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
