/*
 * Gathers the values of the contract currently open into one plain record for the letters, and
 * separately stamps the dispatch of the questionnaire into a contract. Reading works on datasets
 * that belong to the data module: buildings and condominium are closed again only if they were
 * opened here, so an open window keeps its data. Closed datasets, absent fields and nulls give
 * defaults instead of errors. Stamping is a cycle of its own, in which the commit has to come
 * before the close.
 */
#include "documents/formbriefvertraege.h"

#include "core/tdm_datenbanken.h"
#include "core/vertragsregeln.h"
#include "lookup/tdm_text.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"

#include <algorithm>

namespace qz::documents {

namespace {

// Empty for a closed dataset, at its end, for an unknown field and for null, so callers can read
// without testing first.
QString text(data::DataSet &q, const char *feld)
{
    if (!q.isActive() || q.eof())
        return QString();
    const data::Field *f = q.findField(QString::fromLatin1(feld));
    return f && !f->isNull() ? f->displayText().trimmed() : QString();
}

// The default replaces only a missing value; a stored 0 comes back as 0. Callers pass -1 where 0
// must stay distinguishable from nothing.
int zahl(data::DataSet &q, const char *feld, int vorgabe = 0)
{
    if (!q.isActive() || q.eof())
        return vorgabe;
    const data::Field *f = q.findField(QString::fromLatin1(feld));
    return f && !f->isNull() ? f->asInteger() : vorgabe;
}

// No value when the addresses cannot be opened or hold only empty parties.
std::optional<Formbriefe::Partei> partei(TDM_Text &t, quint8 art)
{
    if (!t.Open_Adressen(art))
        return std::nullopt;
    data::Query &a = *t.Query(QStringLiteral("IBQuery_Adressen"));
    std::optional<Formbriefe::Partei> p;
    // the first party that is not empty (an earlier version stored empty ones)
    for (data::Walk walk(a); !a.eof(); a.next()) {
        if (qz::vertragsregeln::Partei_Leer(a))
            continue;
        // Filled by position, so the order must match the fields of Partei. The texts are copied
        // out before the dataset is closed below.
        p = Formbriefe::Partei {text(a, "ANREDE"),       text(a, "TITEL"),    text(a, "VORNAME"),
                                text(a, "NACHNAME"),     text(a, "FIRMA"),    text(a, "FIRMA2"),
                                text(a, "FIRMA3"),       text(a, "STRASSE"),  text(a, "HAUSNUMMER"),
                                text(a, "POSTLEITZAHL"), text(a, "ORTSNAME"), text(a, "NATION")};
        break;
    }
    t.Close_Adressen();
    return p;
}

// The two number fields are joined only when the second is filled: "12" and "3" give "12/3", "12"
// alone stays "12".
Formbriefe::Flurstueck flurstueck(data::DataSet &f)
{
    QString nummer = text(f, "FLURSTUCK_1");
    const QString zweite = text(f, "FLURSTUCK_2");
    if (!zweite.isEmpty())
        nummer += QLatin1Char('/') + zweite;
    return {text(f, "GEMARKUNG"), text(f, "FLUR"), nummer};
}

bool teileigentum(int art)
{
    return qz::vertragsregeln::Hat_Miteigentumsanteil(art);
}

} // namespace

Formbriefe::Vertrag Formbriefvertraege::Lesen(TDM_Text &t, const Hilfen &h)
{
    Formbriefe::Vertrag v;
    data::Query &q = t.IBQuery_Vertragsdaten();
    v.ID = zahl(q, "ID", -1);
    v.Art = zahl(q, "ART");
    // the register number as the clerk wrote it (with a letter, if any)
    v.Reg_Nr = text(q, "REG_NR_STR");
    // Falls back to the plain number when no written form is stored.
    if (v.Reg_Nr.isEmpty())
        v.Reg_Nr = text(q, "REG_NR");
    v.Reg_Jahr = text(q, "REG_JAHR");
    v.Vertragsdatum = text(q, "VERTRAGSDATUM");
    v.Fragebogen_Datum = text(q, "FRAGEBOGEN_DATUM");
    v.Gr_Strasse = text(q, "GR_STRASSE");
    v.Gr_Hausnummer = text(q, "GR_HAUSNUMMER");
    v.Gr_Postleitzahl = text(q, "GR_POSTLEITZAHL");
    v.Gr_Ortsname = text(q, "GR_ORTSNAME");
    v.Urkundennr = text(q, "URKUNDENNR");
    v.Notar_Amtsgericht = text(q, "NOTAR_AMTSGERICHT");
    if (h.Teilmarkt_Text)
        v.Teilmarkt_Text = h.Teilmarkt_Text(zahl(q, "VIEW_TEILMARKT"));
    if (h.Objektart_Text)
        v.Objektart_Text = h.Objektart_Text(zahl(q, "VIEW_OBJEKTART"));
    // The field is looked up first, so a dataset without it leaves the name empty. A null code is
    // passed on as -1.
    if (h.GAA_Text && q.findField(QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG")))
        v.GAA_Bezeichnung = h.GAA_Text(zahl(q, "GUTACHTERAUSSCHUSSKENNUNG", -1));
    v.Kaeufer = partei(t, 0);
    v.Verkaeufer = partei(t, 1);
    v.Sonstiger = partei(t, 2);

    // the parcels of every land-register row: the four largest and the main one
    struct Eintrag {
        double Flaeche;
        Formbriefe::Flurstueck F;
    };
    QList<Eintrag> alle;
    bool hauptGefunden = false;
    data::Query &g = *t.Query(QStringLiteral("IBQuery_Grundbuch"));
    data::Query &f = *t.Query(QStringLiteral("IBQuery_Flurstueck"));
    if (g.isActive())
        for (data::Walk walk(g); !g.eof(); g.next())
            for (data::Walk walk(f); f.isActive() && !f.eof(); f.next()) {
                const data::Field *fl = f.findField(QStringLiteral("FLAECHE"));
                // A parcel without an area counts as 0 and so ranks behind those with one.
                alle << Eintrag {fl && !fl->isNull() ? fl->asFloat() : 0.0, flurstueck(f)};
                // If several parcels are marked, the first one met is kept.
                if (zahl(f, "HAUPTFLURSTUECK") == 1 && !hauptGefunden) {
                    v.Haupt = flurstueck(f);
                    hauptGefunden = true;
                }
            }
    // a contract without a marked main parcel names its first parcel
    if (!hauptGefunden && !alle.isEmpty())
        v.Haupt = alle.first().F;
    // Stable, so equal areas keep their order: 300, 500, 300, 100, 50 becomes 500, 300, 300, 100,
    // 50, and the loop below takes the first four.
    std::stable_sort(alle.begin(), alle.end(),
                     [](const Eintrag &a, const Eintrag &b) { return a.Flaeche > b.Flaeche; });
    for (qsizetype i = 0; i < alle.size() && i < 4; ++i)
        v.Groesste << alle.at(i).F;
    if (g.isActive())
        g.first();

    // the main building and the class and type of its equipment table
    data::Query &geb = *t.Query(QStringLiteral("IBQuery_Gebaeude"));
    // Remembers whether the dataset was closed before, since only then may it be closed again
    // below.
    const bool eigeneGebaeude = !geb.isActive();
    if (eigeneGebaeude)
        t.Open_Gebaeude();
    // Stays 0 when no main building is found, which later suppresses the lookup of class and type.
    int gebaeude = 0;
    if (geb.isActive()) {
        // the building dataset returns to its row
        for (data::Walk walk(geb); !geb.eof(); geb.next())
            if (zahl(geb, "HAUPTGEBAEUDE") == 1) {
                gebaeude = zahl(geb, "ID");
                v.Baujahr = text(geb, "BAUJAHR");
                v.Gebaeudebezeichnung = text(geb, "BEZEICHNUNG");
                v.NHK_Basis = zahl(geb, "NHK_BASISTABELLE", -1);
                break;
            }
    }
    if (eigeneGebaeude)
        t.Close_Gebaeude();
    // For a condominium, class and type come from its own base table, even if a main building was
    // found.
    if (teileigentum(v.Art)) {
        data::Query &te = *t.Query(QStringLiteral("IBQuery_Teileigentum"));
        const bool eigenes = !te.isActive();
        if (eigenes)
            t.Open_Teileigentum();
        te.first();
        const auto [klasse, art] = Formbriefe::Klasse_und_Art_Teileigentum(zahl(te, "BASISTABELLE", -1));
        v.Gebaeudeklasse = klasse;
        v.Gebaeudeart = art;
        if (eigenes)
            t.Close_Teileigentum();
    } else if (gebaeude != 0 && h.NHK_Wert) {
        // Only base table 3 selects the NHK 2010 record; other values, including the missing one,
        // lead to NHK 2000.
        const bool nhk2010 = v.NHK_Basis == 3;
        v.Gebaeudeklasse = h.NHK_Wert(gebaeude, nhk2010, QStringLiteral("NUTZUNGSGRUPPE")).trimmed();
        v.Gebaeudeart = h.NHK_Wert(gebaeude, nhk2010, QStringLiteral("GEBAEUDEART")).trimmed();
    }
    return v;
}

bool Formbriefvertraege::Fragebogen_Versand_Vermerken(TDM_Datenbanken &dm, int id, QString &grund)
{
    grund.clear();
    const QString gesperrt = QStringLiteral("Der Vertrag wird von einem anderen Benutzer bearbeitet.");
    // Asked before opening, so a contract held elsewhere is not touched.
    if (dm.Vertrag_Locked(id)) {
        grund = gesperrt;
        return false;
    }
    if (!dm.Open_Vertragsdaten(id, false)) {
        grund =
            dm.Fehlerliste.isEmpty() ? QStringLiteral("Der Vertrag lässt sich nicht öffnen.") : dm.Fehlerliste.last();
        return false;
    }
    bool ok = false;
    try {
        // The contract may open read-only despite the check above; it is then reported as held by
        // another user.
        if (dm.Get_Read_Only()) {
            grund = gesperrt;
        } else {
            const QString datum = dm.IBQuery_Vertragsdaten->fieldByName(QStringLiteral("FRAGEBOGEN_DATUM")).asString();
            ok = dm.Setze_Fragebogen_Stempel(id, datum);
            // Committed only after a successful stamp, because closing discards whatever is still
            // open.
            if (ok)
                dm.Commit_Vertrag();
            else
                grund = QStringLiteral("Der Versand des Fragebogens konnte nicht vermerkt werden.");
        }
        dm.Close_Vertragsdaten(); // rolls back what was not committed
    } catch (...) {
        // Closes the contract on an exception too, so that it does not stay open, and leaves the
        // error to the caller.
        dm.Close_Vertragsdaten();
        throw;
    }
    return ok;
}

} // namespace qz::documents
