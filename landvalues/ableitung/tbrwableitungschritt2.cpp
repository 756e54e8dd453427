/*
 * Turns the zones of the step-1 tree into a tree of zones with one node per chosen characteristic,
 * stores it and loads it again. Berechnen opens the shared datasets and calls Berechne_Zone, which
 * reads a zone's sales, reduces them per characteristic to a mean or a most frequent value, looks
 * up the previous value and forms a proposal. The helpers read the datasets m_ableitung holds
 * open, so opening comes before their calls and scope guards do the closing. Per-sale values are
 * written during computing, while characteristic nodes wait in m_geaenderte until Speichern
 * inserts or updates them.
 */
#include "landvalues/ableitung/tbrwableitungschritt2.h"

#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "platform/data/clientdataset.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/text/numberformat.h"

#include <QHash>
#include <QSet>
#include <QVariantMap>

namespace qz::brw {

namespace {

// The two lists are paired by index: the code in MASS_2 tells which measure the number in
// MASS_TATS_2 belongs to. Werte runs over both with a fixed count of 3, so order and length have
// to agree.
const QStringList kSchritt2MassSpalten = {QStringLiteral("MASS_1"), QStringLiteral("MASS_2"), QStringLiteral("MASS_3")};
const QStringList kSchritt2MassWerte = {QStringLiteral("MASS_TATS_1"), QStringLiteral("MASS_TATS_2"),
                                        QStringLiteral("MASS_TATS_3")};

// NULL becomes an empty optional and stays apart from 0, so an unset SCHRANKE or RUNDUNG does not
// reach the calculation as the number 0.
std::optional<double> feldZahl(const data::Field &f)
{
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}

// Runs the end of a scope also when an error leaves it.
template <class F>
class Schritt2Ende
{
public:
    explicit Schritt2Ende(F f)
        : m_f(std::move(f))
    { }
    ~Schritt2Ende()
    {
        // A destructor may not let an exception out: it is noexcept by default, and the program
        // would end. An error while closing is dropped here, and the statements of m_f behind the
        // failing one are then not run.
        try {
            m_f();
        } catch (...) { }
    }

private:
    F m_f;
};

} // namespace

// A sale's land row as far as step 2 reads it.
struct TBRWAbleitungSchritt2::Verkauf {
    // The contract's ID, under which Schreibe_Detail files the sale's value.
    int id = 0;
    // The whole row by field name, because the column to read is known only from the definition of
    // the characteristic (Def.spalte or the MASS columns).
    QVariantMap spalten;
};

// The titles stand in the order of the enum Spalte, whose numbers Baum_GetText receives. The
// callback captures this, so it is valid just as long as the object lives.
TBRWAbleitungSchritt2::TBRWAbleitungSchritt2(BRWAbleitungsbaum &Baum, TDM_Bodenrichtwertableitung &Ableitung,
                                             TDM_Datenbanken &Datenbanken)
    : BRWSchrittBaum(Baum, {"BRW-Nr.", "Merkmals-Name", "Anzahl", "Ø", "Sigma", "BRW-Wert alt", "BRW-Wert neu"},
                     [this](const BRWKnoten &k, int s) { return Baum_GetText(k, s); })
    , m_ableitung(Ableitung)
    , m_dm(Datenbanken)
{ }

TBRWAbleitungSchritt2::~TBRWAbleitungSchritt2() = default;

// An ID of -1 marks a zone that has no stored row yet; any other ID makes the call do nothing, so
// it can be repeated. BRWAbleitung has to be open for the group before, as Berechnen and Speichern
// see to.
void TBRWAbleitungSchritt2::Sichere_Zonenzeile(TBRWNodeData &Zone)
{
    if (Zone.ID != -1)
        return;
    data::ClientDataSet &c = m_ableitung.cds(TDM_Bodenrichtwertableitung::BRWAbleitung);
    c.append();
    c.fieldByName(QStringLiteral("BRW_ZONE")).setValue(Zone.Zone);
    c.post();
    // Read while the cursor still stands on the appended row. The per-sale values and the
    // characteristic rows both refer to the zone by this ID.
    Zone.ID = c.fieldByName(QStringLiteral("ID")).asInteger();
    m_ableitung.Speichern_BRWAbleitung();
}

// Removes the group's zone rows themselves. Loesche_Schritt3 finds its adjustment rows through
// these same rows, so it has to run before this method, not after it.
void TBRWAbleitungSchritt2::Loesche_Schritt2(int Gruppe)
{
    std::unique_ptr<data::Query> q = m_dm.Create_SQLQuery();
    q->sql() << QStringLiteral("DELETE FROM BRWABLEITUNG where ID_SUCHPROFILE=:ID");
    q->paramByName(QStringLiteral("ID")).setValue(Gruppe);
    q->execSQL();
    // The tree is emptied after the statement has succeeded; if execSQL throws, the nodes stay.
    Leeren();
}

void TBRWAbleitungSchritt2::Berechnen(const BRWAbleitungsbaum &Schritt1, int Gruppe)
{
    // Set up before the tree is hidden and the datasets are opened, so that an error in the middle
    // of a zone still brings the tree back and closes the progress window.
    const Schritt2Ende ende([this] {
        m_ableitung.Close_Gewaehlte_Mittelwerte();
        m_ableitung.Close_BRWAbleitung();
        m_baum.Setze_Sichtbar(true);
        if (Rueckmeldung.Fortschritt_Ende)
            Rueckmeldung.Fortschritt_Ende();
    });
    m_baum.Setze_Sichtbar(false);
    m_ableitung.Open_BRWAbleitung(Gruppe, false);
    m_ableitung.Open_Gewaehlte_Mittelwerte(Gruppe);
    Leeren();
    if (Rueckmeldung.Fortschritt_Start)
        Rueckmeldung.Fortschritt_Start(QStringLiteral("Berechnung der Mittelwerte/Häufigkeiten."),
                                       Schritt1.Anzahl_Oben());
    // A step is reported before Berechne_Zone decides whether to skip the zone, so unchecked zones
    // count as well and the bar reaches the number given at the start.
    for (int i = 0; i < Schritt1.Anzahl_Oben(); ++i) {
        if (Rueckmeldung.Fortschritt_Schritt)
            Rueckmeldung.Fortschritt_Schritt();
        Berechne_Zone(*Schritt1.Oben(i));
    }
    Setze_Spaltentitel();
}

// The length and order of the result depend on the branch taken: the given IDs, the keys of a map
// or the sales' rows. A caller must therefore match results by their own index and by vertrag, not
// by the index in Verkaeufe or IDs.
std::vector<BRWSchritt2Wert> TBRWAbleitungSchritt2::Werte(TBRWMerkmal Merkmal, const BRWSchritt2Merkmal &Def,
                                                          const std::vector<Verkauf> &Verkaeufe, const QList<int> &IDs)
{
    std::vector<BRWSchritt2Wert> w;
    if (Def.mittel == BRWMittelArt::Bonitaet) {
        for (int id : IDs) {
            // A NULL Bonität enters this list as the number 0.0, whereas the branches below pass a
            // missing value on as empty.
            const QVariant b = m_ableitung.Get_Bonitaet(id);
            w.push_back({id, true, b.isNull() ? 0.0 : b.toDouble()});
        }
        return w;
    }
    if (Merkmal == TBRWMerkmal::Ackerzahl || Merkmal == TBRWMerkmal::Gruenlandzahl) {
        // one value on the parcels is the sale's, several give its Bonität
        const bool az = Merkmal == TBRWMerkmal::Ackerzahl;
        // Just the keys of the map are used, as the IDs to open; a QMap yields them in ascending
        // order.
        const QMap<int, int> &erste = az ? m_ableitung.mdMittelwerteAZ : m_ableitung.mdMittelwerteGZ;
        for (auto it = erste.cbegin(); it != erste.cend(); ++it) {
            az ? m_ableitung.Open_Ackerzahl(it.key()) : m_ableitung.Open_Gruenlandzahl(it.key());
            data::Query &q = az ? m_ableitung.SQLDataSetAckerzahl() : m_ableitung.SQLDataSetGruenlandzahl();
            int n = 0;
            std::optional<double> wert;
            // Two rows are enough to know that there are several. One row with 55 gives 55; rows
            // with 55 and 60 end the loop at n = 2 and the Bonität takes their place; no row
            // leaves the value empty.
            for (; !q.eof() && n < 2; q.next(), ++n)
                wert = feldZahl(q.fieldAt(0));
            az ? m_ableitung.Close_Ackerzahl() : m_ableitung.Close_Gruenlandzahl();
            if (n > 1) {
                const QVariant b = m_ableitung.Get_Bonitaet(it.key());
                wert = b.isNull() ? std::nullopt : std::optional<double>(b.toDouble());
            }
            w.push_back({it.key(), true, wert});
        }
        return w;
    }
    for (const Verkauf &v : Verkaeufe) {
        if (Def.mittel == BRWMittelArt::Mass) {
            // Starts as an entry without a row: a sale with none of its three codes equal to
            // Def.mass gets no per-sale value. The first match wins, so codes 5, 7, 7 with a
            // wanted 7 take MASS_TATS_2. A match with a NULL number still counts as a row, with an
            // empty value.
            BRWSchritt2Wert e {v.id, false, std::nullopt};
            for (int n = 0; n < 3; ++n) {
                const QVariant code = v.spalten.value(kSchritt2MassSpalten[n]);
                if (!code.isNull() && code.toInt() == Def.mass) {
                    const QVariant x = v.spalten.value(kSchritt2MassWerte[n]);
                    e = {v.id, true, x.isNull() ? std::nullopt : std::optional<double>(x.toDouble())};
                    break;
                }
            }
            w.push_back(e);
            continue;
        }
        // A column name the row does not contain yields an invalid QVariant, which is null as
        // well, so it is treated like a missing value.
        const QVariant x = v.spalten.value(QString::fromLatin1(Def.spalte));
        w.push_back({v.id, true, x.isNull() ? std::nullopt : std::optional<double>(x.toDouble())});
    }
    return w;
}

// The first value of a contract and characteristic in a zone is inserted, later ones change that
// entry. With Aendern the text alone is passed on and Ausreisser has no effect; without it both
// are set.
void TBRWAbleitungSchritt2::Schreibe_Detail(int Vertrag, TBRWMerkmal Merkmal, bool Ausreisser, const QString &Wert,
                                            bool Aendern)
{
    const QPair<int, int> schluessel {Vertrag, static_cast<int>(Merkmal)};
    if (!m_details.contains(schluessel)) {
        m_details.insert(schluessel);
        m_ableitung.Neuer_Detailwert(Vertrag, Merkmal, Ausreisser, Wert);
    } else if (Aendern) {
        m_ableitung.Aendere_Detailwert(Vertrag, Merkmal, Wert);
    } else {
        m_ableitung.Setze_Detailwert(Vertrag, Merkmal, Ausreisser, Wert);
    }
}

void TBRWAbleitungSchritt2::Berechne_Zone(const BRWKnoten &Zone1)
{
    // An unchecked zone is left out before anything is created, so it gets neither a node nor a
    // stored row.
    if (Zone1.Markierung == Qt::Unchecked)
        return;
    const auto *z1 = Zone1.Daten_als<TBRWNodeData>();
    if (!z1)
        return;
    auto daten = std::make_unique<TBRWNodeData>();
    daten->Zone = z1->Zone;
    daten->Bildindex = z1->Bildindex;
    // The reference stays good after the move below: ownership passes to the tree, but the object
    // keeps its place in memory.
    TBRWNodeData &zone = *daten;
    BRWKnoten *zk = m_baum.Anhaengen(nullptr, std::move(daten));
    // Has to come before Open_Schritt2Details, which needs the ID this call assigns.
    Sichere_Zonenzeile(zone);

    const QStringList liste = TBRWAbleitungSchritt1::Vertragsliste(&Zone1);
    // An entry has the form "4711=1"; the part before the equals sign gives the contract ID 4711.
    QList<int> ids;
    for (const QString &e : liste)
        ids << e.section(QLatin1Char('='), 0, 0).toInt();
    // Covers the early return below too, when there are no data for the means but two datasets are
    // already open.
    const Schritt2Ende ende([this] {
        m_ableitung.Close_Mittelwertdaten();
        m_ableitung.Close_Schritt2Details();
        m_ableitung.Close_Bodenrichtwerte_Zone();
    });
    // The set describes the zone being computed. Keys left over from the zone before would turn
    // first inserts into changes.
    m_details.clear();
    m_ableitung.Open_Bodenrichtwerte_Zone(zone.Zone);
    m_ableitung.Open_Schritt2Details(zone.ID);
    // Without these data the zone node remains in the tree, with no characteristics beneath it.
    if (!m_ableitung.Open_Mittelwertdaten(liste))
        return;

    std::vector<Verkauf> verkaeufe;
    // The query is walked once and copied, since the rows are needed again for further
    // characteristics.
    for (data::Query &q = m_ableitung.cdsMittelwerte1(); !q.eof(); q.next()) {
        Verkauf v;
        for (int i = 0; i < q.fieldCount(); ++i)
            v.spalten.insert(q.fieldAt(i).fieldName(), q.fieldAt(i).value());
        v.id = q.fieldByName(QStringLiteral("ID")).asInteger();
        verkaeufe.push_back(std::move(v));
    }

    data::ClientDataSet &gewaehlt = m_ableitung.cds(TDM_Bodenrichtwertableitung::MittelwerteAuswahl);
    // The choice was opened once for the group in Berechnen and is gone through again for each
    // computed zone.
    for (data::Walk walk(gewaehlt); !gewaehlt.eof(); gewaehlt.next()) {
        auto nd = std::make_unique<TMittelwertNodeData>();
        TMittelwertNodeData &d = *nd;
        d.Merkmal = Get_BRWMerkmal(gewaehlt.fieldByName(QStringLiteral("ART")).asInteger());
        d.Bildindex = kBildEintrag;
        BRWKnoten *k = m_baum.Anhaengen(zk, std::move(nd));
        k->Markierung = Qt::Unchecked;
        // Queued at creation, since nothing in this method stores the node itself; Speichern later
        // finds it without an ID and inserts it.
        Merke_geaendert(k);
        // SCHRANKE goes into the calculation of the mean, WERT and RUNDUNG into the proposal.
        const std::optional<double> schranke = feldZahl(gewaehlt.fieldByName(QStringLiteral("SCHRANKE")));
        const std::optional<double> bereich = feldZahl(gewaehlt.fieldByName(QStringLiteral("WERT")));
        const std::optional<double> rundung = feldZahl(gewaehlt.fieldByName(QStringLiteral("RUNDUNG")));
        const BRWSchritt2Merkmal &def = BRWSchritt2_Merkmal(d.Merkmal);

        // A characteristic of a kind that neither branch below handles keeps these blanks and the
        // count 0, yet still gets its previous value and a proposal.
        d.Mittelwert.clear();
        d.Sigma.clear();
        d.Anzahl = 0;
        if (def.mittel == BRWMittelArt::Numerisch || def.mittel == BRWMittelArt::Mass
            || def.mittel == BRWMittelArt::Bonitaet) {
            const std::vector<BRWSchritt2Wert> werte = Werte(d.Merkmal, def, verkaeufe, ids);
            const BRWMittelErgebnis e = Berechne_Mittel(def.mittel, def.muster, werte, schranke);
            // Ausreisser and Texte are indexed like werte, entries without a row included, so such
            // an entry is passed over for writing but keeps its index.
            for (size_t i = 0; i < werte.size(); ++i)
                if (werte[i].zeile)
                    Schreibe_Detail(werte[i].vertrag, d.Merkmal, e.Ausreisser[i], e.Texte.at(static_cast<int>(i)),
                                    false);
            d.Mittelwert = e.Mittelwert;
            d.Sigma = e.Sigma;
            d.Anzahl = e.Anzahl;
        }
        // Categories are counted by the database, not from the rows read above.
        if (def.mittel == BRWMittelArt::Kategorie)
            Haeufigkeit_Kategorie(d, def, ids);
        d.BRW_Alt = kurzerText(Get_BRW_Alt(d.Merkmal));
        // The previous value is the starting point, so a characteristic without a proposal rule
        // carries it over unchanged.
        QString vorschlag = d.BRW_Alt;
        switch (def.vorschlag) {
        case BRWVorschlagArt::Numerisch:
            vorschlag = Vorschlag_Numerisch(d.Mittelwert, d.BRW_Alt, bereich, rundung);
            break;
        case BRWVorschlagArt::Bonitaet:
            vorschlag = Vorschlag_Bonitaet(d.Mittelwert, d.BRW_Alt, bereich, rundung);
            break;
        case BRWVorschlagArt::Kategorie:
            vorschlag = Vorschlag_Kategorie(d.Mittelwert, d.Haeufigkeiten, d.BRW_Alt, bereich);
            break;
        case BRWVorschlagArt::Keiner: break;
        }
        d.Setze_BRW_Neu(vorschlag);
    }
    // Saves the zone's per-sale values in one go, before the guard closes their dataset.
    m_ableitung.Speichern_Schritt2Details();
}

// Works with two statements. The first counts land rows per category and leaves out those without
// one; the second goes through the sales again, without that condition, to write a text per
// contract. Sigma stays blank here.
void TBRWAbleitungSchritt2::Haeufigkeit_Kategorie(TMittelwertNodeData &Daten, const BRWSchritt2Merkmal &Def,
                                                  const QList<int> &IDs)
{
    const QString ausdruck = QString::fromLatin1(Def.ausdruck);
    const QString tabelle = QString::fromLatin1(Def.tabelle);
    const QString spalte = QString::fromLatin1(Def.spalte);
    // the keys go in groups of at most 1400 values
    std::unique_ptr<data::Query> q = m_dm.Create_SQLQuery();
    QStringList sql {QStringLiteral("SELECT"),
                     ausdruck + QStringLiteral(" AS WERT, COUNT(") + ausdruck + QStringLiteral(") AS ANZAHL"),
                     QStringLiteral("FROM VERTRAGSDATEN"), QStringLiteral(",UNBEBAURLAND")};
    // With a lookup table the column holds the ID of a row there; without one, ausdruck has to be
    // readable from UNBEBAURLAND or VERTRAGSDATEN.
    if (!tabelle.isEmpty())
        sql << QLatin1Char(',') + tabelle;
    sql << QStringLiteral("WHERE");
    Add_IN_Klausel_Int(IDs, sql, QStringLiteral("VERTRAGSDATEN.ID"));
    sql << QStringLiteral("AND UNBEBAURLAND.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID");
    if (!tabelle.isEmpty())
        sql << QStringLiteral("AND ") + tabelle + QStringLiteral(".ID = UNBEBAURLAND.") + spalte;
    sql << QStringLiteral("AND NOT UNBEBAURLAND.") + spalte + QStringLiteral(" IS NULL")
        << QStringLiteral("GROUP BY ") + ausdruck;
    q->sql().setLines(sql);
    q->open();
    // The statement has no ORDER BY, so the order of these pairs is up to the database.
    std::vector<std::pair<QString, int>> zeilen;
    for (; !q->eof(); q->next())
        zeilen.emplace_back(q->fieldByName(QStringLiteral("WERT")).asString().trimmed(),
                            q->fieldByName(QStringLiteral("ANZAHL")).asInteger());
    // Closed because the same query object takes the second statement.
    q->close();
    const BRWHaeufigkeit h = Haeufigkeiten_Lesen(zeilen);
    Daten.Mittelwert = kurzerText(h.Mittelwert);
    Daten.Anzahl = h.Anzahl;
    Daten.Haeufigkeiten = h.Haeufigkeiten;

    sql = QStringList {QStringLiteral("SELECT"), ausdruck + QStringLiteral(" AS WERT, VERTRAGSDATEN.ID"),
                       QStringLiteral("FROM VERTRAGSDATEN")};
    // The outer join keeps sales whose column is NULL, which then get an empty text. JOIN binds
    // tighter than the comma, so it hangs on UNBEBAURLAND, and the link to the contract follows in
    // the WHERE part.
    if (!tabelle.isEmpty())
        sql << QStringLiteral(",UNBEBAURLAND LEFT OUTER JOIN ") << tabelle
            << QStringLiteral("ON ") + tabelle + QStringLiteral(".ID = UNBEBAURLAND.") + spalte;
    else
        sql << QStringLiteral(",UNBEBAURLAND");
    sql << QStringLiteral("WHERE");
    Add_IN_Klausel_Int(IDs, sql, QStringLiteral("VERTRAGSDATEN.ID"));
    sql << QStringLiteral("AND UNBEBAURLAND.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID")
        << QStringLiteral("ORDER BY VERTRAGSDATEN.REG_JAHR, VERTRAGSDATEN.REG_NR");
    q->sql().setLines(sql);
    q->open();
    // Where a contract has several land rows, the first inserts the entry and the next ones
    // replace its text, so the last one read remains.
    for (; !q->eof(); q->next())
        Schreibe_Detail(q->fieldByName(QStringLiteral("ID")).asInteger(), Daten.Merkmal, false,
                        kurzerText(q->fieldByName(QStringLiteral("WERT")).asString().trimmed()), true);
    q->close();
}

// Reads the row the query stands on and does not move it; Open_Bodenrichtwerte_Zone has to have
// run for the zone. A zone without a previous value gives an empty text.
QString TBRWAbleitungSchritt2::Get_BRW_Alt(TBRWMerkmal Merkmal) const
{
    data::Query &q = m_ableitung.SQLDataSetBodenrichtwert();
    if (!q.isActive() || q.isEmpty())
        return {};
    const BRWSchritt2Merkmal &def = BRWSchritt2_Merkmal(Merkmal);
    // A standard land value has two places for a measure, where a sale has three. With MASS_TEXT 3
    // and MASS_TEXT_2 7, a wanted 7 takes MASS_FAKT_2. If the first place matches but its number
    // is NULL, the second is not tried.
    if (def.mittel == BRWMittelArt::Mass) {
        std::optional<double> wert;
        if (!q.fieldByName(QStringLiteral("MASS_TEXT")).isNull()
            && q.fieldByName(QStringLiteral("MASS_TEXT")).asInteger() == def.mass)
            wert = feldZahl(q.fieldByName(QStringLiteral("MASS_FAKT")));
        else if (!q.fieldByName(QStringLiteral("MASS_TEXT_2")).isNull()
                 && q.fieldByName(QStringLiteral("MASS_TEXT_2")).asInteger() == def.mass)
            wert = feldZahl(q.fieldByName(QStringLiteral("MASS_FAKT_2")));
        return wert ? text::formatFloat(QString::fromLatin1(def.brw_muster), *wert) : QString();
    }
    // An empty column name means that the characteristic has no column to read here. The test
    // dereferences the pointer, so the definition must hold an empty string, not a null pointer.
    if (!*def.brw_spalte)
        return {};
    const data::Field &f = q.fieldByName(QString::fromLatin1(def.brw_spalte));
    if (f.isNull())
        return {};
    // A pattern marks a number to be formatted; without one the field's text is taken as it is.
    if (*def.brw_muster)
        return text::formatFloat(QString::fromLatin1(def.brw_muster), f.asFloat());
    return f.asString();
}

void TBRWAbleitungSchritt2::Speichern(int Gruppe)
{
    const Schritt2Ende ende([this] {
        m_ableitung.Close_BRWAbleitung();
        m_geaenderte.clear();
        if (Rueckmeldung.Fortschritt_Ende)
            Rueckmeldung.Fortschritt_Ende();
    });
    m_ableitung.Open_BRWAbleitung(Gruppe, false);
    if (Rueckmeldung.Fortschritt_Start)
        Rueckmeldung.Fortschritt_Start(QStringLiteral("Schritt 2 in Datenbank speichern."),
                                       static_cast<int>(m_geaenderte.size()));
    // The node leaves the queue after it has been written. The number of steps was taken above,
    // before the queue begins to shrink.
    while (!m_geaenderte.empty()) {
        if (Rueckmeldung.Fortschritt_Schritt)
            Rueckmeldung.Fortschritt_Schritt();
        Speichere_Merkmal(m_geaenderte.front());
        m_geaenderte.erase(m_geaenderte.begin());
    }
}

// Nodes that are null, not a characteristic or not below a zone are passed over. A new node is
// inserted with its computed values, and the ID it receives makes the next save an update; that
// update writes the new definition alone, the one value the clerk can edit.
void TBRWAbleitungSchritt2::Speichere_Merkmal(BRWKnoten *Knoten)
{
    auto *d = Knoten ? Knoten->Daten_als<TMittelwertNodeData>() : nullptr;
    auto *z = d && Knoten->Eltern() ? Knoten->Eltern()->Daten_als<TBRWNodeData>() : nullptr;
    if (!z)
        return;
    Sichere_Zonenzeile(*z);
    if (d->Ist_Neu())
        d->ID =
            m_ableitung.Insert_Schritt2(z->ID, d->Merkmal, d->BRW_Neu, d->BRW_Alt, d->Anzahl, d->Sigma, d->Mittelwert);
    else
        m_ableitung.Update_Schritt2_BRW_Neu(d->ID, d->BRW_Neu);
}

void TBRWAbleitungSchritt2::Laden(int Gruppe)
{
    Lade_Zonen(
        m_ableitung, Rueckmeldung, Gruppe, QStringLiteral("Schritt 2 aus Datenbank laden."),
        [this](data::Query &zonen) {
            auto zd = std::make_unique<TBRWNodeData>();
            zd->Zone = kurzerText(zonen.fieldByName(QStringLiteral("BRW_ZONE")).asString().trimmed());
            zd->ID = zonen.fieldByName(QStringLiteral("ID")).asInteger();
            zd->Bildindex = kBildZone;
            // Copied beforehand, because zd is null after the move.
            const int zoneId = zd->ID;
            BRWKnoten *zk = m_baum.Anhaengen(nullptr, std::move(zd));
            m_ableitung.Open_Schritt2(zoneId, true);
            data::Query &s = *m_ableitung.cds(TDM_Bodenrichtwertableitung::Schritt2).provider();
            for (; !s.eof(); s.next()) {
                auto d = std::make_unique<TMittelwertNodeData>();
                d->ID = s.fieldByName(QStringLiteral("ID")).asInteger();
                d->Merkmal = Get_BRWMerkmal(s.fieldByName(QStringLiteral("ART")).asInteger());
                d->Anzahl = s.fieldByName(QStringLiteral("ANZAHL")).asInteger();
                d->Mittelwert = s.fieldByName(QStringLiteral("MITTELWERT")).asString();
                d->Sigma = s.fieldByName(QStringLiteral("SIGMA")).asString();
                d->BRW_Alt = s.fieldByName(QStringLiteral("BRW_ALT")).asString();
                d->Setze_BRW_Neu(s.fieldByName(QStringLiteral("BRW_NEU")).asString());
                d->Bildindex = kBildEintrag;
                // Not queued, unlike in Berechne_Zone: the node has just come from the database,
                // so there is nothing to save until it is edited.
                m_baum.Anhaengen(zk, std::move(d))->Markierung = Qt::Unchecked;
            }
            m_ableitung.Close_Schritt2();
        },
        [this] { m_ableitung.Close_Schritt2(); });
}

QString TBRWAbleitungSchritt2::Baum_GetText(const BRWKnoten &Knoten, int Spalte) const
{
    if (const auto *z = Knoten.Daten_als<TBRWNodeData>())
        return Spalte == SpalteZone ? z->Zone : QString();
    const auto *d = Knoten.Daten_als<TMittelwertNodeData>();
    if (!d)
        return {};
    switch (Spalte) {
    case SpalteMerkmal: return d->Get_Bezeichnung();
    case SpalteAnzahl: return QString::number(d->Anzahl);
    case SpalteMittel: return d->Mittelwert;
    case SpalteSigma: return d->Sigma;
    case SpalteAlt: return d->BRW_Alt;
    // An empty definition is displayed as a single blank; the node's own text stays empty.
    case SpalteNeu: return d->BRW_Neu.isEmpty() ? QStringLiteral(" ") : d->BRW_Neu;
    default: return {};
    }
}

bool TBRWAbleitungSchritt2::Baum_Editing(const BRWKnoten *Knoten, int Spalte) const
{
    return Spalte == SpalteNeu && Knoten && Knoten->Daten_als<TMittelwertNodeData>();
}

bool TBRWAbleitungSchritt2::Baum_CreateEditor(BRWKnoten *Knoten, int Spalte)
{
    if (!Baum_Editing(Knoten, Spalte))
        return false;
    // The mark is set when the editor opens, so Speichern also writes a node whose text was then
    // left as it was.
    Merke_geaendert(Knoten);
    return true;
}

void TBRWAbleitungSchritt2::Baum_NewText(BRWKnoten *Knoten, int Spalte, const QString &Text)
{
    if (!Baum_Editing(Knoten, Spalte))
        return;
    Merke_geaendert(Knoten);
    // Needs no null test, because Baum_Editing has already confirmed the node's type.
    Knoten->Daten_als<TMittelwertNodeData>()->Setze_BRW_Neu(Text);
    m_baum.Knoten_Geaendert(Knoten);
}

// Passes the zone row's ID along, since the per-sale values are filed by zone and the
// characteristic node does not hold that ID itself.
void TBRWAbleitungSchritt2::Baum_Checked(BRWKnoten *Knoten)
{
    auto *d = Knoten ? Knoten->Daten_als<TMittelwertNodeData>() : nullptr;
    auto *z = d && Knoten->Eltern() ? Knoten->Eltern()->Daten_als<TBRWNodeData>() : nullptr;
    if (z && Details_Zeigen)
        Details_Zeigen(*d, z->ID);
}

} // namespace qz::brw
