#include "landvalues/ableitung/tbrwanpassungslauf.h"

#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/utilsstrings.h"
#include "landvalues/ableitung/brwanpassungsdaten.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "platform/data/clientdataset.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

namespace qz::brw {

namespace {

bool Oertlich_gewaehlt(const QList<TAnpassungseinstellung> &Einstellungen, int Art)
{
    for (const TAnpassungseinstellung &e : Einstellungen)
        if (e.Auswahl == 1 && e.Art == Art && e.Art_Berechnung == 1)
            return true;
    return false;
}

QList<double> Werte(data::Query &q)
{
    QList<double> l;
    for (q.first(); !q.eof(); q.next())
        if (!q.fieldAt(0).isNull())
            l << q.fieldAt(0).asFloat();
    return l;
}

} // namespace

TBRWAnpassungslauf::TBRWAnpassungslauf(TDM_Bodenrichtwertableitung &Modul, TDM_Datenbanken &Datenbanken)
    : m_modul(Modul)
    , m_db(Datenbanken)
{ }

TBRWAnpassungslauf::Vorgaben TBRWAnpassungslauf::Vorgaben_der_Gruppe(TDM_Datenbanken &Datenbanken, int Gruppen_ID)
{
    std::unique_ptr<data::Query> q = Datenbanken.Create_SQLQuery();
    q->sql() << QStringLiteral("SELECT ART, BODENPREISINDEX_DATUM FROM SUCHPROFILE WHERE ID=:ID");
    q->paramByName(QStringLiteral("ID")).setValue(Gruppen_ID);
    q->open();
    if (q->eof())
        throw qz::Exception(QStringLiteral("Die Gruppe der BRW-Ableitung ist nicht mehr vorhanden."));
    if (q->fieldByName(QStringLiteral("BODENPREISINDEX_DATUM")).isNull())
        throw qz::Exception(QStringLiteral("Zur Gruppe der BRW-Ableitung ist kein BRW-Stichtag erfasst."));
    Vorgaben v;
    v.Gruppen_ID = Gruppen_ID;
    v.Gruppen_Art = q->fieldByName(QStringLiteral("ART")).asInteger();
    v.Stichtag = q->fieldByName(QStringLiteral("BODENPREISINDEX_DATUM")).asDate();
    return v;
}

void TBRWAnpassungslauf::Melde(QStringList &Zeilen)
{
    if (Protokoll)
        for (const QString &z : Zeilen)
            Protokoll(z);
    Zeilen.clear();
}

void TBRWAnpassungslauf::Berechne(const Vorgaben &v, const TAnpassungsnachschlag &Nachschlag)
{
    TDM_Bodenrichtwertableitung &m = m_modul;
    m.Open_Anpassungsauswahl(v.Gruppen_ID);
    const QList<TAnpassungseinstellung> einstellungen =
        Lese_Anpassungseinstellungen(m.cds(TDM_Bodenrichtwertableitung::Anpassungen));
    m.Close_Anpassungsauswahl();

    QMap<QString, int> profile;
    m.Open_Zonenprofile(v.Gruppen_ID, v.Gruppen_Art);
    data::ClientDataSet &zp = m.cds(TDM_Bodenrichtwertableitung::Zonenprofile);
    for (zp.first(); !zp.eof(); zp.next()) {
        const QString name = Vergleichsform(zp.fieldByName(QStringLiteral("BEZEICHNUNG")).asString());
        if (!profile.contains(name))
            profile.insert(name, zp.fieldByName(QStringLiteral("ID")).asInteger());
    }
    m.Close_Zonenprofile();

    QList<std::pair<int, QString>> zonen;
    m.Open_BRWAbleitung(v.Gruppen_ID, false);
    data::ClientDataSet &ab = m.cds(TDM_Bodenrichtwertableitung::BRWAbleitung);
    for (ab.first(); !ab.eof(); ab.next())
        zonen.append(
            {ab.fieldByName(QStringLiteral("ID")).asInteger(), ab.fieldByName(QStringLiteral("BRW_ZONE")).asString()});
    m.Close_BRWAbleitung();
    if (Fortschritt.Zonen)
        Fortschritt.Zonen(static_cast<int>(zonen.size()));

    const bool ackerzahl = Oertlich_gewaehlt(einstellungen, 25);
    const bool gruenland = Oertlich_gewaehlt(einstellungen, 26);
    const TZeitraum zeitraum = Rueckschau_Zeitraum(v.Stichtag, v.Rueckschau_BRW);
    QStringList zeilen;
    try {
        for (const auto &[id, name] : zonen) {
            const auto profil = profile.constFind(Vergleichsform(name));
            if (profil == profile.constEnd())
                continue;
            if (Fortschritt.Zone)
                Fortschritt.Zone();
            TBRWAnpassungszone zone;
            zone.ID = id;
            zone.Zone = name.trimmed();
            zeilen << QStringLiteral("*** BRW-Nr.: %1 ***").arg(name, 10);
            Melde(zeilen);
            m.Open_Schritt2(id, false);
            const TBRWDefinition definition = Lese_BRWDefinition(m.cds(TDM_Bodenrichtwertableitung::Schritt2));
            m.Close_Schritt2();

            if (Fortschritt.Eintraege)
                Fortschritt.Eintraege(m.Anzahl_Anpassung_Vertraege(*profil));
            m.Open_Anpassung_Vertraege(*profil);
            data::Query &vq = m.SQLDataSetAnpassungVertraege();
            for (vq.first(); !vq.eof(); vq.next()) {
                if (Fortschritt.Eintrag)
                    Fortschritt.Eintrag();
                TAnpassungsobjekt o;
                o.Spalten = Spalten_der_Zeile(vq);
                const int vertrag = o.Spalten.value(QStringLiteral("ID")).toInt();
                if (ackerzahl) {
                    m.Open_Ackerzahl(vertrag);
                    o.Ackerzahlen = Werte(m.SQLDataSetAckerzahl());
                    m.Close_Ackerzahl();
                }
                if (gruenland) {
                    m.Open_Gruenlandzahl(vertrag);
                    o.Gruenlandzahlen = Werte(m.SQLDataSetGruenlandzahl());
                    m.Close_Gruenlandzahl();
                }
                if (ackerzahl || gruenland) {
                    const QVariant b = m.Get_Bonitaet(vertrag);
                    if (!b.isNull() && b.isValid())
                        o.Bonitaet = b.toDouble();
                }
                zone.Vertraege << Passe_Vertrag_an(einstellungen, definition, v.Stichtag, o, Nachschlag,
                                                   v.Kaufpreise_bereinigt, zeilen);
                zone.Vertragsspalten << o.Spalten;
                Melde(zeilen);
            }
            m.Close_Anpassung_Vertraege();

            if (Fortschritt.Eintraege)
                Fortschritt.Eintraege(m.Anzahl_Bodenrichtwerte_Zeitraum(name, zeitraum.Von, zeitraum.Vor));
            m.Open_Anpassung_Bodenrichtwerte(name, zeitraum.Von, zeitraum.Vor);
            data::Query &bq = m.SQLDataSetAnpassungBodenrichtwerte();
            for (bq.first(); !bq.eof(); bq.next()) {
                if (Fortschritt.Eintrag)
                    Fortschritt.Eintrag();
                TAnpassungsobjekt o;
                o.Vertrag = false;
                o.Spalten = Spalten_der_Zeile(bq);
                zone.Bodenrichtwerte << Passe_BRW_an(einstellungen, definition, v.Stichtag, o, Nachschlag, zeilen);
                Melde(zeilen);
            }
            m.Close_Anpassung_Bodenrichtwerte();

            Speichere_Zonenanpassung(m_db, id, zone.Vertraege, zone.Bodenrichtwerte);
            if (Zone_fertig)
                Zone_fertig(zone);
        }
    } catch (...) {
        Melde(zeilen);
        m.Close_Schritt2();
        m.Close_Anpassung_Vertraege();
        m.Close_Anpassung_Bodenrichtwerte();
        m.Close_Ackerzahl();
        m.Close_Gruenlandzahl();
        throw;
    }
}

} // namespace qz::brw
