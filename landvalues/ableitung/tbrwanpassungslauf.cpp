/*
 * Adjusts the sales and previous standard land values of each zone of a group to the group's key
 * date, stores the results zone by zone and hands each finished zone to a callback.
 * Vorgaben_der_Gruppe supplies the group's kind and date; Berechne then copies settings, zone
 * profiles and zones into local lists and closes their data sets before the zone loop starts. Log
 * lines collect in one buffer that the adjustment functions fill and Melde empties after each
 * entry.
 */
#include "landvalues/ableitung/tbrwanpassungslauf.h"

#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/utilsstrings.h"
#include "landvalues/ableitung/brwanpassungsdaten.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "platform/data/clientdataset.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/sqlconnection.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QHash>

namespace qz::brw {

namespace {

// One matching setting is enough. Berechne uses the answer to skip reading the soil figures when
// no chosen setting asks for them.
bool Oertlich_gewaehlt(const QList<TAnpassungseinstellung> &Einstellungen, int Art)
{
    for (const TAnpassungseinstellung &e : Einstellungen)
        if (e.Auswahl == 1 && e.Art == Art && e.Art_Berechnung == 1)
            return true;
    return false;
}

// The soil figures of the uses of a zone's chosen sales by contract, in
// the order of land-register entry, parcel and use (as the data module's
// statements of one contract give them), and the contracts' ratings; read
// once per zone instead of per sale. The column names are fixed here.
struct Bodenzahlen {
    QHash<int, QList<double>> Ackerzahlen, Gruenlandzahlen;
    QHash<int, double> Bonitaet; // filled ratings only
};

// Reads in a short read-committed transaction of its own. Contracts without figures simply have no
// key in the result, which the caller meets as an empty list.
Bodenzahlen Lese_Bodenzahlen(fb::Database &db, int Zonenprofil, bool Ackerzahl, bool Gruenlandzahl)
{
    Bodenzahlen b;
    fb::TransactionOptions o;
    o.isolation = fb::Isolation::ReadCommitted;
    o.lockTimeout = 5;
    fb::Transaction t(&db, o);
    t.start();
    const auto zahlen = [&](const char *spalte, QHash<int, QList<double>> &ziel) {
        fb::Statement &q =
            db.prepared(QStringLiteral("SELECT G.ID_VERTRAGSDATEN, N.ID, N.%1 FROM SUCHERGEBNIS E "
                                       "INNER JOIN GRUNDBUCH G ON G.ID_VERTRAGSDATEN = E.ID_VERTRAGSDATEN "
                                       "INNER JOIN FLURSTUECKE F ON F.ID_GRUNDBUCH = G.ID "
                                       "INNER JOIN NUTZUNGEN N ON N.ID_FLURSTUECKE = F.ID "
                                       "WHERE E.ID_SUCHPROFILE = ? AND E.AUSWAHL = 1 AND NOT N.%1 IS NULL "
                                       "ORDER BY G.ID_VERTRAGSDATEN, G.ID, F.ID, N.ID")
                            .arg(QLatin1String(spalte)),
                        &t);
        // Only the profile is bound as a parameter; a column name cannot be, so it is put into the
        // text from the two literals below.
        q.param(0).setValue(Zonenprofil);
        // a sale chosen twice meets its uses twice, one after the other
        qint64 vorher = -1;
        for (q.execute(); !q.eof(); q.next()) {
            const qint64 nutzung = q.asInteger(1);
            // The sort order puts repeated uses side by side, so comparing with the previous ID is
            // enough: IDs 7, 7, 8, 8 add two figures, not four.
            if (nutzung != vorher)
                ziel[int(q.asInteger(0))] << q.asDouble(2);
            vorher = nutzung;
        }
        q.close();
    };
    if (Ackerzahl)
        zahlen("AZ", b.Ackerzahlen);
    if (Gruenlandzahl)
        zahlen("GZ", b.Gruenlandzahlen);
    fb::Statement &q = db.prepared(QStringLiteral("SELECT V.ID, V.BONITAET FROM SUCHERGEBNIS E "
                                                  "INNER JOIN VERTRAGSDATEN V ON V.ID = E.ID_VERTRAGSDATEN "
                                                  "WHERE E.ID_SUCHPROFILE = ? AND E.AUSWAHL = 1 "
                                                  "AND NOT V.BONITAET IS NULL"),
                                   &t);
    q.param(0).setValue(Zonenprofil);
    // A sale chosen twice needs no check here, since inserting the same key again just replaces
    // the rating with the same value.
    for (q.execute(); !q.eof(); q.next())
        b.Bonitaet.insert(int(q.asInteger(0)), q.asDouble(1));
    q.close();
    t.commit();
    return b;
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
    // Without the row or its date there is nothing to adjust to, so both cases stop the run before
    // any zone is touched.
    if (q->eof())
        throw qz::Exception(QStringLiteral("Die Gruppe der BRW-Ableitung ist nicht mehr vorhanden."));
    if (q->fieldByName(QStringLiteral("BODENPREISINDEX_DATUM")).isNull())
        throw qz::Exception(QStringLiteral("Zur Gruppe der BRW-Ableitung ist kein BRW-Stichtag erfasst."));
    // The look-back and the choice of cleaned prices are not read here; they keep their defaults
    // until the caller sets them.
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
    // Emptied even when no log is attached, so the buffer does not grow over the run and no line
    // is reported twice.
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
    for (data::Walk walk(zp); !zp.eof(); zp.next()) {
        const QString name = Vergleichsform(zp.fieldByName(QStringLiteral("BEZEICHNUNG")).asString());
        // Zone names and profile names are compared in the same normalized form. When several
        // profiles share a name, the first one read is kept.
        if (!profile.contains(name))
            profile.insert(name, zp.fieldByName(QStringLiteral("ID")).asInteger());
    }
    m.Close_Zonenprofile();

    QList<std::pair<int, QString>> zonen;
    m.Open_BRWAbleitung(v.Gruppen_ID, false);
    data::ClientDataSet &ab = m.cds(TDM_Bodenrichtwertableitung::BRWAbleitung);
    for (data::Walk walk(ab); !ab.eof(); ab.next())
        zonen.append(
            {ab.fieldByName(QStringLiteral("ID")).asInteger(), ab.fieldByName(QStringLiteral("BRW_ZONE")).asString()});
    m.Close_BRWAbleitung();
    if (Fortschritt.Zonen)
        Fortschritt.Zonen(static_cast<int>(zonen.size()));

    const bool ackerzahl = Oertlich_gewaehlt(einstellungen, 25);
    const bool gruenland = Oertlich_gewaehlt(einstellungen, 26);
    // Derived once from the key date, so all zones look back over the same period, and counting
    // and reading use the same limits.
    const TZeitraum zeitraum = Rueckschau_Zeitraum(v.Stichtag, v.Rueckschau_BRW);
    QStringList zeilen;
    try {
        for (const auto &[id, name] : zonen) {
            const auto profil = profile.constFind(Vergleichsform(name));
            // A zone without a profile of its name is passed over: nothing is computed or saved
            // for it, and Zone_fertig is not called.
            if (profil == profile.constEnd())
                continue;
            if (Fortschritt.Zone)
                Fortschritt.Zone();
            TBRWAnpassungszone zone;
            zone.ID = id;
            zone.Zone = name.trimmed();
            // The name is padded on the left to ten characters, so short numbers line up in the
            // log.
            zeilen << QStringLiteral("*** BRW-Nr.: %1 ***").arg(name, 10);
            Melde(zeilen);
            m.Open_Schritt2(id, false);
            const TBRWDefinition definition = Lese_BRWDefinition(m.cds(TDM_Bodenrichtwertableitung::Schritt2));
            m.Close_Schritt2();

            if (Fortschritt.Eintraege)
                Fortschritt.Eintraege(m.Anzahl_Anpassung_Vertraege(*profil));
            // The ratings are read together with the soil figures, so they too are left out when
            // neither figure is wanted.
            const Bodenzahlen boden = ackerzahl || gruenland
                                          ? Lese_Bodenzahlen(*m_db.SQLConnectionQuendra, *profil, ackerzahl, gruenland)
                                          : Bodenzahlen();
            m.Open_Anpassung_Vertraege(*profil);
            data::Query &vq = m.SQLDataSetAnpassungVertraege();
            for (data::Walk walk(vq); !vq.eof(); vq.next()) {
                if (Fortschritt.Eintrag)
                    Fortschritt.Eintrag();
                TAnpassungsobjekt o;
                o.Spalten = Spalten_der_Zeile(vq);
                const int vertrag = o.Spalten.value(QStringLiteral("ID")).toInt();
                o.Ackerzahlen = boden.Ackerzahlen.value(vertrag);
                o.Gruenlandzahlen = boden.Gruenlandzahlen.value(vertrag);
                // Looked up with constFind rather than value, so that a contract without a rating
                // stays distinct from one rated 0.
                if (const auto b = boden.Bonitaet.constFind(vertrag); b != boden.Bonitaet.constEnd())
                    o.Bonitaet = *b;
                zone.Vertraege << Passe_Vertrag_an(einstellungen, definition, v.Stichtag, o, Nachschlag,
                                                   v.Kaufpreise_bereinigt, zeilen);
                // Kept in step with Vertraege: the same index gives a sale's result and its
                // columns.
                zone.Vertragsspalten << o.Spalten;
                Melde(zeilen);
            }
            m.Close_Anpassung_Vertraege();

            if (Fortschritt.Eintraege)
                Fortschritt.Eintraege(m.Anzahl_Bodenrichtwerte_Zeitraum(name, zeitraum.Von, zeitraum.Vor));
            m.Open_Anpassung_Bodenrichtwerte(name, zeitraum.Von, zeitraum.Vor);
            data::Query &bq = m.SQLDataSetAnpassungBodenrichtwerte();
            for (data::Walk walk(bq); !bq.eof(); bq.next()) {
                if (Fortschritt.Eintrag)
                    Fortschritt.Eintrag();
                TAnpassungsobjekt o;
                // Marks the object as a previous standard land value; the sales above leave this
                // flag at its default.
                o.Vertrag = false;
                o.Spalten = Spalten_der_Zeile(bq);
                zone.Bodenrichtwerte << Passe_BRW_an(einstellungen, definition, v.Stichtag, o, Nachschlag, zeilen);
                Melde(zeilen);
            }
            m.Close_Anpassung_Bodenrichtwerte();

            // Saved only when both lists are complete, and before the callback, so a receiver of
            // Zone_fertig may count on the save having returned. The zone lives only for this
            // pass; a receiver that needs it longer has to copy it.
            Speichere_Zonenanpassung(m_db, id, zone.Vertraege, zone.Bodenrichtwerte);
            if (Zone_fertig)
                Zone_fertig(zone);
        }
    } catch (...) {
        // The lines collected for the failing entry are still reported, as they show how far its
        // computation came. Then the data sets a zone uses are closed, whichever was open, and the
        // error goes on to the caller. Zones saved earlier in the run are not undone here.
        Melde(zeilen);
        m.Close_Schritt2();
        m.Close_Anpassung_Vertraege();
        m.Close_Anpassung_Bodenrichtwerte();
        throw;
    }
}

} // namespace qz::brw
