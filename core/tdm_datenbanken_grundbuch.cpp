// The land-register entries and parcels of the open contract: their dataset
// events keep the contract's total plot area, the parcel identifier of the
// GIS links, the main-parcel mark and the buttons of the entry window in
// step; the parcel windows and the cadastre interfaces fill parcels and find
// or create land-register entries through the operations below.

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/feldlogikdienste_grundstueck.h"
#include "core/feldlogikhilfen.h"
#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/utilsstrings.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"

using namespace qz;
using namespace qz::feldlogik;
using data::DataSet;
using data::Field;

namespace {

// Empty text is stored as NULL, not as an empty string. Proposals and lookups that come back empty
// therefore leave a column that reads as missing.
void Setze_Text(Field &f, const QString &text)
{
    if (text.isEmpty())
        f.clear();
    else
        f.setAsString(text);
}

// A piece of the parcel identifier: padded on the left with "0" to its
// width, then cut to its first width characters.
QString Stueck(const QString &text, int breite)
{
    // Padding comes before the cut, so every piece has exactly its width: with width 5, "12"
    // becomes "00012" and "1234567" becomes "12345". Overlong input loses its end, not its
    // beginning.
    return Fuelle_String_Auf(text, QLatin1Char('0'), breite, false).left(breite);
}

} // namespace

// --- land-register events ------------------------------------------------------------

void TDM_Datenbanken::IBQuery_GrundbuchAfterInsert(DataSet &ds)
{
    // A contract key that is already set is kept; otherwise the new entry is attached to the
    // current contract row.
    Field &f = F(ds, "ID_VERTRAGSDATEN");
    if (f.isNull())
        f.setValue(IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).value());
}

void TDM_Datenbanken::IBQuery_GrundbuchNewRecord(DataSet &ds)
{
    // the generator field gave the row its key already; only a row without
    // one draws it here
    Field &id = F(ds, "ID");
    if (id.isNull())
        id.setAsInteger(Get_Next_Key(QStringLiteral("p_GRUNDBUCH")));
}

void TDM_Datenbanken::IBQuery_GrundbuchBeforePost(DataSet &) { }

void TDM_Datenbanken::IBQuery_GrundbuchAfterPost(DataSet &)
{
    Update_Grundbuch_Button();
}

void TDM_Datenbanken::IBQuery_GrundbuchAfterDelete(DataSet &)
{
    // Calc_Grundstuecksflaechen reaches parcels through their land-register entry, so the parcels
    // of a deleted entry drop out of the sums and the totals have to be formed again.
    Calc_Grundstuecksflaechen();
    Update_Grundbuch_Button();
}

void TDM_Datenbanken::IBQuery_GrundbuchAfterOpen(DataSet &ds)
{
    Set_Zahlenfeld_Filter(ds);
    Update_Grundbuch_Button();
}

// Keeps the parcel list on the current land-register row. The two early returns matter because
// this event also arrives when the row itself has not changed, and Open_Flurstuecke would close
// the list each time.
void TDM_Datenbanken::DS_GrundbuchDataChange(data::DataSource &, Field *)
{
    data::Query &g = *IBQuery_Grundbuch;
    if (!g.isActive())
        return;
    // a parcel being edited stays when its land-register row is still the
    // current one (reopening would show the same parcels and lose the edit)
    data::Query &fs = *IBQuery_Flurstueck;
    if (fs.isEditing() && fs.isActive() && fs.paramByName(QStringLiteral("ID")).value() == F(g, "ID").value())
        return;
    // already open on the current row's parcels as the land register reads
    // them now (its opening tells that twice)
    if (fs.followsMaster())
        return;
    Open_Flurstuecke();
}

// Binds the parcel query to the current land-register row and opens it afresh. The parameter ID
// set here is what DS_GrundbuchDataChange later compares with the current row; while the land
// register is closed it is NULL.
void TDM_Datenbanken::Open_Flurstuecke()
{
    data::Query &fs = *IBQuery_Flurstueck;
    if (fs.isActive())
        fs.close();
    data::Query &g = *IBQuery_Grundbuch;
    fs.paramByName(QStringLiteral("ID")).setValue(g.isActive() ? F(g, "ID").value() : QVariant());
    fs.open();
}

// --- parcel events --------------------------------------------------------------------

void TDM_Datenbanken::IBQuery_FlurstueckBeforeInsert(DataSet &)
{
    // The call comes before the check because it may supply the missing entry. The message and the
    // abort follow only if the land register is still empty afterwards, since a parcel needs an
    // ID_GRUNDBUCH to belong to.
    Ensure_Grundbuch_Zeile();
    if (IBQuery_Grundbuch->isEmpty()) {
        MessageDlg(QStringLiteral("Bevor Sie ein Flurstück anlegen können, muß ein Grundbucheintrag erstellt werden."),
                   MessageType::Information, DialogButton::Ok);
        data::abortOperation();
    }
}

void TDM_Datenbanken::IBQuery_FlurstueckNewRecord(DataSet &ds)
{
    Field &id = F(ds, "ID");
    if (id.isNull())
        id.setAsInteger(Get_Next_Key(QStringLiteral("p_FLURSTUECKE")));
    // the new row counts among the rows: a proposal needs one more
    if (Flur_Auto_Fuellen && ds.recordCount() > 1) {
        // These values were remembered by IBQuery_FlurstueckAfterPost. One that is still empty
        // leaves its field NULL.
        Setze_Text(F(ds, "GEMARKUNG"), Letzte_Gemarkung);
        Setze_Text(F(ds, "GEMARKUNGSSCHLUESSEL"), Letzter_Gemarkungsschluessel);
        Setze_Text(F(ds, "FLUR"), Letzte_Flur);
    }
}

void TDM_Datenbanken::IBQuery_FlurstueckAfterInsert(DataSet &ds)
{
    // An entry key that is already set wins; otherwise the parcel goes under the current
    // land-register row.
    Field &g = F(ds, "ID_GRUNDBUCH");
    if (g.isNull())
        g.setValue(IBQuery_Grundbuch->fieldByName(QStringLiteral("ID")).value());
    // Both flags start as a definite 0 instead of NULL, unless the row already brought a value.
    for (const char *flag : {"GIS_ISSET", "BRUCHTEILSEIGENTUM"}) {
        Field &f = F(ds, flag);
        if (f.isNull())
            f.setAsInteger(0);
    }
    // the contract's first parcel is its main parcel (its only one, too,
    // names the plot in the letters)
    if (Field &haupt = F(ds, "HAUPTFLURSTUECK"); haupt.isNull())
        haupt.setAsInteger(Anzahl_Flurstuecke() == 0 ? 1 : 0);
}

// Counts in the database over all land-register entries of the contract, because the parcel
// dataset holds the parcels of one entry only. The row being inserted is not stored yet and does
// not count: with three parcels under one entry, the first parcel of a second entry sees 3 and
// does not become the main parcel.
int TDM_Datenbanken::Anzahl_Flurstuecke()
{
    std::unique_ptr<fb::Statement> s = Create_IBSQL();
    s->setSql(QStringLiteral("SELECT COUNT(*) FROM FLURSTUECKE F JOIN GRUNDBUCH G ON F.ID_GRUNDBUCH = G.ID "
                             "WHERE G.ID_VERTRAGSDATEN = :IDV"));
    s->param(QStringLiteral("IDV")).setValue(Offene_Vertrags_ID());
    s->execute();
    const int anzahl = s->eof() ? 0 : s->value(0).toInt();
    s->close();
    return anzahl;
}

void TDM_Datenbanken::IBQuery_FlurstueckBeforePost(DataSet &)
{
    // The key has to be filled in first: Set_GIS_Infotext prefers GEMARKUNGSSCHLUESSEL over the
    // district name when it builds the identifier. In the other order a newly found key would be
    // missing from the identifier being saved.
    Set_Gemarkungsschluessel();
    Set_GIS_Infotext();
}

void TDM_Datenbanken::IBQuery_FlurstueckAfterPost(DataSet &ds)
{
    Calc_Grundstuecksflaechen();
    Update_Kataster_Button();
    Calc_Bodenwert_Relativ();
    Check_RelBodenwert();
    Calc_Bonitaet();
    // the proposal for the next parcel
    if (const QString s = F(ds, "GEMARKUNG").asString(); !s.isEmpty())
        Letzte_Gemarkung = s;
    // An empty field does not erase the proposal. After a parcel with FLUR "7" and another without
    // FLUR, the next new parcel is still offered "7".
    if (const QString s = F(ds, "GEMARKUNGSSCHLUESSEL").asString(); !s.isEmpty())
        Letzter_Gemarkungsschluessel = s;
    if (const QString s = F(ds, "FLUR").asString(); !s.isEmpty())
        Letzte_Flur = s;
}

void TDM_Datenbanken::IBQuery_FlurstueckAfterDelete(DataSet &)
{
    Calc_Grundstuecksflaechen();
    Update_Kataster_Button();
    Calc_Bonitaet();
}

void TDM_Datenbanken::IBQuery_FlurstueckAfterOpen(DataSet &ds)
{
    Set_Zahlenfeld_Filter(ds);
    Update_Kataster_Button();
}

void TDM_Datenbanken::IBQuery_FlurstueckCalcFields(DataSet &ds)
{
    F(ds, "CALC_HAUPTFLURSTUECK")
        .setAsString(F(ds, "HAUPTFLURSTUECK").asInteger() != 0 ? QStringLiteral("Ja") : QStringLiteral("Nein"));
}

void TDM_Datenbanken::IBQuery_FlurstueckGK_RChange(Field &)
{
    Koordinaten_Geaendert = true;
}

void TDM_Datenbanken::IBQuery_FlurstueckGK_HChange(Field &)
{
    Koordinaten_Geaendert = true;
}

// --- areas ------------------------------------------------------------------------------

void TDM_Datenbanken::Calc_Grundstuecksflaechen()
{
    data::Query &v = *IBQuery_Vertragsdaten;
    // Without an open contract row, or in read-only mode, the stored totals stay as they are.
    if (!v.isActive() || v.isEmpty() || Get_Read_Only())
        return;
    const QVariant id = F(v, "ID").value();
    // a parcel still being typed counts with the values in its input, not
    // with its stored row (the totals follow each typed area)
    data::Query &fs = *IBQuery_Flurstueck;
    // The key must not be NULL because it goes into F.ID<>:FID below. A comparison with NULL is
    // not true for any row, so all stored parcels would drop out of the sums.
    const bool inEingabe = fs.isActive() && fs.isEditing() && !F(fs, "ID").isNull();
    // the contract's parcels read once (prepared once per session, with
    // and without the parcel being typed): the partial areas' sum, and the
    // area where a given partial area replaces the parcel's
    QString sql = QStringLiteral("SELECT F.FLAECHE, F.TEILFLAECHE FROM FLURSTUECKE F, GRUNDBUCH G\n"
                                 "WHERE G.ID_VERTRAGSDATEN=:ID AND F.ID_GRUNDBUCH=G.ID");
    if (inEingabe)
        sql += QStringLiteral(" AND F.ID<>:FID");
    // The statement is held by reference and reused. The two SQL texts, with and without :FID, are
    // separate prepared statements, and the FID parameter exists in only one of them.
    fb::Statement &s = Vorbereitete_Anweisung(sql);
    s.param(QStringLiteral("ID")).setValue(id);
    if (inEingabe)
        s.param(QStringLiteral("FID")).setValue(F(fs, "ID").value());
    // A partial area of zero counts as not given, and the whole area is used instead. Parcels with
    // FLAECHE 1000 and TEILFLAECHE 250, and with FLAECHE 500 and no TEILFLAECHE, give a partial
    // sum of 250 and a total of 250 + 500 = 750.
    const auto flaeche = [](double teil, double ganz) { return Ist_Null(teil) ? ganz : teil; };
    // SUM semantics: no partial area given anywhere leaves the sum empty
    bool teilGegeben = false;
    long double teilSumme = 0;
    long double summe = 0;
    for (s.execute(); !s.eof(); s.next()) {
        const double teil = s.isNull(1) ? 0.0 : s.asDouble(1);
        // This asks whether the column holds a value, not whether it is above zero. A stored
        // partial area of 0 makes the partial sum 0 rather than empty, although the total still
        // uses that parcel's whole area.
        teilGegeben = teilGegeben || !s.isNull(1);
        teilSumme += teil;
        summe += flaeche(teil, s.isNull(0) ? 0.0 : s.asDouble(0));
    }
    s.close();
    // The parcel in input was left out of the query by its key, so adding its field values here
    // counts it once, whether it is new or already stored.
    if (inEingabe) {
        const auto zahl = [](const Field &f) { return f.isNull() ? 0.0 : f.asFloat(); };
        teilGegeben = teilGegeben || !F(fs, "TEILFLAECHE").isNull();
        teilSumme += zahl(F(fs, "TEILFLAECHE"));
        summe += flaeche(zahl(F(fs, "TEILFLAECHE")), zahl(F(fs, "FLAECHE")));
    }

    // 1. the partial areas
    Edit_DataSet(v);
    // The result goes into the fields of the contract row; this method does not post that row.
    F(v, "GR_GESAMTTEILFLAECHE").setValue(teilGegeben ? QVariant(static_cast<double>(teilSumme)) : QVariant());

    // 2. the total area (runs the price-per-m² chain of the contract row)
    Edit_DataSet(v);
    F(v, "GR_GESAMTFLAECHE").setAsFloat(static_cast<double>(Runden(2, summe)));
}

// --- parcel identifier for the GIS links --------------------------------------------------

void TDM_Datenbanken::Set_GIS_Infotext()
{
    // Builds the identifier from fixed-width pieces, so each part stands at a known position. It
    // runs before each post of a parcel and depends on the district key having been looked up by
    // then.
    data::Query &fs = *IBQuery_Flurstueck;
    // An empty dataset is accepted while it is being edited: that is the first parcel during its
    // insertion.
    if (Get_Read_Only() || !fs.isActive() || (fs.isEmpty() && !fs.isEditing()))
        return;
    Edit_DataSet(fs);
    // Without the settings object FLUR stays a required part.
    bool ohneFlur = false;
    if (TModulspezifische_Einstellungen *m = mainWindow().Modulspezifische_Einstellungen())
        ohneFlur = m->GetVexaLink_ErfassungFlur();
    Field &info = F(fs, "GIS_INFOTEXT");
    // A missing required part clears the identifier, because padding would turn it into zeros that
    // look like a real number. FLURSTUCK_2 is not required and becomes "000" when empty; so does
    // FLUR when the setting permits its absence.
    if (Leer(F(fs, "GEMARKUNG")) || Leer(F(fs, "FLURSTUCK_1")) || (!ohneFlur && Leer(F(fs, "FLUR")))) {
        info.clear();
        return;
    }
    const Field &schluessel = F(fs, "GEMARKUNGSSCHLUESSEL");
    // Without a key the district name takes its place and is padded or cut in the same way, so
    // "Altstadt" would contribute "Altsta" at width 6.
    const QString bezirk = Leer(schluessel) ? F(fs, "GEMARKUNG").asString() : schluessel.asString();
    QString text = QStringLiteral("FS");
    // The district part is six characters wide either way: two for GIS_Land and four for the
    // district, or six for the district alone. In the four-character form a longer key loses its
    // end, so "12345" becomes "1234".
    text += GIS_Use_Land ? Stueck(GIS_Land, 2) + Stueck(bezirk, 4) : Stueck(bezirk, 6);
    // Without GIS_Use_Land, key "1234", FLUR "7", FLURSTUCK_1 "12", an empty FLURSTUCK_2 and
    // GIS_Folge "1" give FS, 001234, 007, 00012, 000 and 01, joined as "FS0012340070001200001".
    text += Stueck(F(fs, "FLUR").asString(), 3) + Stueck(F(fs, "FLURSTUCK_1").asString(), 5)
            + Stueck(F(fs, "FLURSTUCK_2").asString(), 3) + Stueck(GIS_Folge, 2);
    info.setAsString(text);
}

// --- main parcel ------------------------------------------------------------------------

void TDM_Datenbanken::Set_Hauptflurstueck()
{
    // Picks one parcel of the contract by the configured rule and then rewrites the mark on all of
    // them. A setting outside 0 to 2 leaves the marks alone, and so does a contract without
    // parcels.
    data::Query &v = *IBQuery_Vertragsdaten;
    if (Get_Read_Only() || !Hauptflurstueck_Setzen || Hauptflurstueck_Einstellung < 0 || Hauptflurstueck_Einstellung > 2
        || !v.isActive() || v.isEmpty())
        return;
    data::Query &fs = *IBQuery_Flurstueck;
    // a parcel still being typed takes part in the choice
    if (fs.isActive())
        Post_DataSet(fs);

    // The rule is expressed by the sort order alone; the first row of the result is the choice.
    // For areas 300, 800 and 500 under IDs 5, 9 and 12, setting 0 picks 5, setting 1 picks 9 and
    // setting 2 picks 5.
    QString auswahl;
    QString ordnung;
    switch (Hauptflurstueck_Einstellung) {
    case 0: // the first parcel
        auswahl = QStringLiteral("SELECT F.ID as id");
        ordnung = QStringLiteral("ORDER BY id ASC ");
        break;
    case 1: // the largest
        // The query groups by parcel ID, so MAX here and MIN below yield each parcel's own area.
        // The comparison between parcels is made by ORDER BY.
        auswahl = QStringLiteral("SELECT MAX(F.FLAECHE) as flaeche, F.ID as id");
        ordnung = QStringLiteral("ORDER BY flaeche DESC ");
        break;
    default: // the smallest
        auswahl = QStringLiteral("SELECT MIN(F.FLAECHE) as flaeche, F.ID as id");
        ordnung = QStringLiteral("ORDER BY flaeche ASC ");
        break;
    }
    const QVariant vertrag = F(v, "ID").value();
    std::unique_ptr<data::Query> q = Create_IBQuery();
    q->sql().setText(auswahl + QStringLiteral(" FROM ") + QStringLiteral("FLURSTUECKE F ")
                     + QStringLiteral(", GRUNDBUCH G ") + QStringLiteral("WHERE G.ID_VERTRAGSDATEN = :IDV ")
                     + QStringLiteral("AND F.ID_GRUNDBUCH = G.ID ") + QStringLiteral("GROUP BY id ") + ordnung);
    q->paramByName(QStringLiteral("IDV")).setValue(vertrag);
    q->open();
    if (q->isEmpty())
        return;
    const int haupt = q->fieldByName(QStringLiteral("id")).asInteger();
    q->close();

    // every parcel of the contract in one statement, under whichever
    // land-register entry it stands: exactly one is the main parcel
    std::unique_ptr<fb::Statement> s = Create_IBSQL();
    // This writes straight to the table, so the parcel dataset's post events do not run for the
    // changed rows. That is why the open list has to be refreshed afterwards.
    s->setSql(QStringLiteral("UPDATE FLURSTUECKE SET HAUPTFLURSTUECK = CASE WHEN ID = :HAUPT THEN 1 ELSE 0 END "
                             "WHERE ID_GRUNDBUCH IN (SELECT ID FROM GRUNDBUCH WHERE ID_VERTRAGSDATEN = :IDV)"));
    s->param(QStringLiteral("HAUPT")).setValue(haupt);
    s->param(QStringLiteral("IDV")).setValue(vertrag);
    s->execute();
    // the parcel list shows the marks; the current parcel stays current
    if (fs.isActive())
        fs.refresh();
}

// --- buttons of the entry window ------------------------------------------------------------

void TDM_Datenbanken::Update_Grundbuch_Button()
{
    // The callback is optional; without a window that has set it, nothing happens. It receives
    // true when the contract has at least one entry in the open dataset.
    if (Grundbuch_Button_Anzeigen)
        Grundbuch_Button_Anzeigen(IBQuery_Grundbuch->isActive() && !IBQuery_Grundbuch->isEmpty());
}

void TDM_Datenbanken::Update_Kataster_Button()
{
    // The parcel dataset covers the current land-register entry, so this reports on that entry's
    // parcels and not on those of the whole contract.
    if (Kataster_Button_Anzeigen)
        Kataster_Button_Anzeigen(IBQuery_Flurstueck->isActive() && !IBQuery_Flurstueck->isEmpty());
}

// --- districts, keys, areas from the lookup lists ----------------------------------------------

void TDM_Datenbanken::Set_Gemarkung_aus_Schluessel()
{
    // Counterpart of Set_Gemarkungsschluessel: it fills the district name from the key. Each of
    // the two writes only when its own target is empty and the other field is filled, so they do
    // not overwrite each other's values.
    data::Query &fs = *IBQuery_Flurstueck;
    if (Get_Read_Only() || !fs.isActive() || (fs.isEmpty() && !fs.isEditing()))
        return;
    const Field &schluessel = F(fs, "GEMARKUNGSSCHLUESSEL");
    if (Leer(schluessel) || !Leer(F(fs, "GEMARKUNG")))
        return;
    Edit_DataSet(fs);
    QString gemarkung;
    // Without m_kataster the text stays empty, and Setze_Text then leaves the name NULL.
    if (m_kataster)
        m_kataster->Suche_Gemarkung_zu_Schluessel(schluessel.asString(), gemarkung);
    Setze_Text(F(fs, "GEMARKUNG"), gemarkung);
}

void TDM_Datenbanken::Set_Gemarkungsschluessel()
{
    data::Query &fs = *IBQuery_Flurstueck;
    if (Get_Read_Only() || !fs.isActive() || (fs.isEmpty() && !fs.isEditing()))
        return;
    const Field &gemarkung = F(fs, "GEMARKUNG");
    if (Leer(gemarkung) || !Leer(F(fs, "GEMARKUNGSSCHLUESSEL")))
        return;
    QString schluessel;
    if (m_kataster) {
        // The municipality of the contract narrows the first search, since a district name may
        // occur in several municipalities. Only if that search fails is the name looked up on its
        // own.
        const QString gemeinde = F(*IBQuery_Vertragsdaten, "GR_ORTSNAME").asString();
        if (!m_kataster->Suche_Schluessel_zu_Gemarkung_Gemeinde(gemeinde, gemarkung.asString(), schluessel))
            m_kataster->Suche_Schluessel_zu_Gemarkung(gemarkung.asString(), schluessel);
    }
    Edit_DataSet(fs);
    // An unsuccessful search leaves the key field untouched, and Set_GIS_Infotext then falls back
    // to the district name.
    if (!schluessel.isEmpty())
        F(fs, "GEMARKUNGSSCHLUESSEL").setAsString(schluessel);
}

void TDM_Datenbanken::Set_Flurstueck_Daten()
{
    data::Query &fs = *IBQuery_Flurstueck;
    if (Get_Read_Only() || !fs.isActive() || (fs.isEmpty() && !fs.isEditing()))
        return;
    // Looks up area and coordinates by the four identifying fields of the parcel. Either all three
    // values are written or, without m_kataster or a match, none; the dataset has been put into
    // edit mode in both cases.
    Edit_DataSet(fs);
    double rechtswert = 0;
    double hochwert = 0;
    double flaeche = 0;
    if (!m_kataster
        || !m_kataster->Suche_RWHWFlaeche(F(fs, "GEMARKUNG").asString(), F(fs, "FLUR").asString(),
                                          F(fs, "FLURSTUCK_1").asString(), F(fs, "FLURSTUCK_2").asString(), rechtswert,
                                          hochwert, flaeche))
        return;
    // overwrites what was there (and so marks the coordinates as changed)
    F(fs, "FLAECHE").setAsFloat(flaeche);
    F(fs, "GK_R").setAsFloat(rechtswert);
    F(fs, "GK_H").setAsFloat(hochwert);
}

// --- land-register entries and parcels for the cadastre interfaces ------------------------------

void TDM_Datenbanken::Find_Grundbuch(int &ID, const QString &Bezirk, bool Mit_Bezirk, const QString &Band,
                                     bool Mit_Band, const QString &Blatt, bool Mit_Blatt, const QString &LfdNr,
                                     bool Mit_LfdNr)
{
    // Each Mit_ flag decides whether its column takes part, both in the search and in a newly
    // created entry. With no flag set, the contract's oldest entry matches.
    std::unique_ptr<data::Query> q = Create_IBQuery();
    q->sql() << QStringLiteral("SELECT ID FROM") << QStringLiteral("GRUNDBUCH")
             << QStringLiteral("WHERE ID_VERTRAGSDATEN=:IDVertrag");
    if (Mit_Bezirk)
        q->sql() << QStringLiteral("AND GRUNDBUCHBEZIRK=:Bezirk");
    if (Mit_Band)
        q->sql() << QStringLiteral("AND GRUNDBUCHBAND=:Band");
    if (Mit_Blatt)
        q->sql() << QStringLiteral("AND GRUNDBUCHBLATT=:Blatt");
    if (Mit_LfdNr)
        q->sql() << QStringLiteral("AND GRUNDBUCH_LFD_NR=:LfdNr");
    // the first entry is the oldest (sorted through the contract's part of
    // the (ID_VERTRAGSDATEN, ID) index)
    q->sql() << QStringLiteral("ORDER BY ID_VERTRAGSDATEN, ID");
    q->paramByName(QStringLiteral("IDVertrag"))
        .setValue(IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).value());
    // The parameters follow the same flags as the clauses above, because a parameter exists only
    // if its clause was added to the SQL. A further criterion needs its flag tested in the search
    // text, here and in the append below.
    if (Mit_Bezirk)
        q->paramByName(QStringLiteral("Bezirk")).setValue(Bezirk);
    if (Mit_Band)
        q->paramByName(QStringLiteral("Band")).setValue(Band);
    if (Mit_Blatt)
        q->paramByName(QStringLiteral("Blatt")).setValue(Blatt);
    if (Mit_LfdNr)
        q->paramByName(QStringLiteral("LfdNr")).setValue(LfdNr);
    q->open();
    // On a match only the key is returned; the land-register dataset is not moved to that row.
    if (!q->isEmpty()) {
        ID = q->fieldByName(QStringLiteral("ID")).asInteger();
        q->close();
        return;
    }
    q->close();
    // -1 tells the caller that no entry matched and a new one was created. Its key is not returned
    // here but stands in the ID field of IBQuery_Grundbuch.
    ID = -1;
    data::Query &g = *IBQuery_Grundbuch;
    Post_DataSet(g);
    // The insert events of the land register supply the key and the link to the contract, so only
    // the searched columns are filled here.
    g.append();
    if (Mit_Bezirk)
        Setze_Text(F(g, "GRUNDBUCHBEZIRK"), Bezirk);
    if (Mit_Blatt)
        Setze_Text(F(g, "GRUNDBUCHBLATT"), Blatt);
    if (Mit_Band)
        Setze_Text(F(g, "GRUNDBUCHBAND"), Band);
    if (Mit_LfdNr)
        Setze_Text(F(g, "GRUNDBUCH_LFD_NR"), LfdNr);
    g.post();
}

void TDM_Datenbanken::Ensure_Grundbuch(const QString &Bezirk, bool Mit_Bezirk, const QString &Band, bool Mit_Band,
                                       const QString &Blatt, bool Mit_Blatt, const QString &LfdNr, bool Mit_LfdNr)
{
    // The key is of no interest here; the call is made for its effect of creating the entry when
    // none matches.
    int id = -1;
    Find_Grundbuch(id, Bezirk, Mit_Bezirk, Band, Mit_Band, Blatt, Mit_Blatt, LfdNr, Mit_LfdNr);
}

bool TDM_Datenbanken::Flurstueck_Vorhanden(const QString &Gemarkung, const QString &Flur, const QString &Zaehler,
                                           const QString &Nenner)
{
    // Searches all land-register entries of the open contract, not just the current one. Gemarkung
    // and Flur are compared as passed, while Zaehler and Nenner are trimmed first.
    std::unique_ptr<data::Query> q = Create_IBQuery();
    q->sql() << QStringLiteral("SELECT FLURSTUECKE.ID FROM") << QStringLiteral(" FLURSTUECKE,")
             << QStringLiteral(" GRUNDBUCH") << QStringLiteral("WHERE GRUNDBUCH.ID_VERTRAGSDATEN=:IDVertrag")
             << QStringLiteral("AND FLURSTUECKE.ID_GRUNDBUCH=GRUNDBUCH.ID")
             << QStringLiteral("AND FLURSTUECKE.GEMARKUNG=:p_GEMARKUNG")
             << QStringLiteral("AND FLURSTUECKE.FLUR=:p_FLUR")
             << QStringLiteral("AND FLURSTUECKE.FLURSTUCK_1=:p_FLURSTUCK_1");
    // Without a Nenner its column is not compared at all, so a search for "12" also finds a stored
    // 12/3. Flurstueck_Schluessel is stricter on this point.
    const bool mitNenner = !Nenner.trimmed().isEmpty();
    if (mitNenner)
        q->sql() << QStringLiteral("AND FLURSTUECKE.FLURSTUCK_2=:p_FLURSTUCK_2");
    q->paramByName(QStringLiteral("IDVertrag"))
        .setValue(IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).value());
    q->paramByName(QStringLiteral("p_GEMARKUNG")).setValue(Gemarkung);
    q->paramByName(QStringLiteral("p_FLUR")).setValue(Flur);
    q->paramByName(QStringLiteral("p_FLURSTUCK_1")).setValue(Zaehler.trimmed());
    if (mitNenner)
        q->paramByName(QStringLiteral("p_FLURSTUCK_2")).setValue(Nenner.trimmed());
    q->open();
    const bool vorhanden = !q->isEmpty();
    q->close();
    return vorhanden;
}

int TDM_Datenbanken::Flurstueck_Schluessel(const QString &Gemarkung, const QString &Flur, const QString &Zaehler,
                                           const QString &Nenner, int &ID_Grundbuch)
{
    // Set before the search so that the caller gets -1 in both results when nothing is found.
    ID_Grundbuch = -1;
    std::unique_ptr<data::Query> q = Create_IBQuery();
    // COALESCE makes NULL and an empty string equal, which matters because empty parts may be
    // stored as NULL. All four parts are compared: Zaehler "12" with an empty Nenner finds parcel
    // 12 but not 12/3. If several rows match, the sort makes the lowest ID the result.
    q->sql() << QStringLiteral("SELECT F.ID, F.ID_GRUNDBUCH FROM GRUNDBUCH G JOIN FLURSTUECKE F ON F.ID_GRUNDBUCH=G.ID")
             << QStringLiteral("WHERE G.ID_VERTRAGSDATEN=:IDVertrag")
             << QStringLiteral("AND COALESCE(F.GEMARKUNG, '')=:p_GEMARKUNG AND COALESCE(F.FLUR, '')=:p_FLUR")
             << QStringLiteral("AND COALESCE(F.FLURSTUCK_1, '')=:p_FLURSTUCK_1")
             << QStringLiteral("AND COALESCE(F.FLURSTUCK_2, '')=:p_FLURSTUCK_2") << QStringLiteral("ORDER BY F.ID");
    q->paramByName(QStringLiteral("IDVertrag"))
        .setValue(IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).value());
    q->paramByName(QStringLiteral("p_GEMARKUNG")).setValue(Gemarkung.trimmed());
    q->paramByName(QStringLiteral("p_FLUR")).setValue(Flur.trimmed());
    q->paramByName(QStringLiteral("p_FLURSTUCK_1")).setValue(Zaehler.trimmed());
    q->paramByName(QStringLiteral("p_FLURSTUCK_2")).setValue(Nenner.trimmed());
    q->open();
    int id = -1;
    // Parcel key and entry key are taken from the same row, so the returned pair belongs together.
    if (!q->isEmpty()) {
        id = q->fieldByName(QStringLiteral("ID")).asInteger();
        ID_Grundbuch = q->fieldByName(QStringLiteral("ID_GRUNDBUCH")).asInteger();
    }
    q->close();
    return id;
}
