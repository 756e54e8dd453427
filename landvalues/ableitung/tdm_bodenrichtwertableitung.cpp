/*
 * Holds the SQL and datasets behind the derivation of standard land values and gives the steps
 * their methods to open, count, change and save rows. Editable tables are client datasets
 * described by one table of definitions: Open_Menge binds the parent's key and loads the rows,
 * edits stay in memory, and Speichern_Menge or a saving close writes them back. Larger joins are
 * plain queries whose statements the constructor prepares, while single changes run directly
 * through Ausfuehren. Open methods close their dataset first, so unsaved changes are lost on
 * reopening. Dates of standard land values are stored as day numbers, which Tageszahl and
 * Datum_der_Tageszahl convert.
 */
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"

#include "core/db_utils.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "landvalues/ableitung/brwsortierung.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/sqlconnection.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <cmath>

namespace qz::brw {

namespace {

// Day 0 of the stored day numbers, so 1 January 1900 is day 2 and 1 January 2024 is day 45292.
const QDate kTagNull(1899, 12, 30);

// The client datasets: component name, statement (parameter :ID = the
// parent's key), table and key fields for writing back, the field that
// holds the parent's key and the key procedure of new rows.
struct MengenDef {
    // Becomes the object name of the client dataset.
    const char *name;
    // Open_Menge binds :ID alone. Further parameters, such as :ART1 and :ART2 of the groups or
    // :ART of the zone profiles, have to be set on the provider before that.
    const char *sql;
    const char *tabelle; // empty: read-only
    // Several key fields are separated by semicolons. The same list identifies a row in the
    // dataset and in the statements that write it back.
    const char *schluessel;
    // Filled in automatically for new rows from the parent key of the last opening.
    const char *elternfeld;
    const char *schluesselprozedur; // empty: no key of its own
};

// The entries are indexed by the enum Menge, so both must keep the same order; a new dataset needs
// its place in each. Two entries have no table and are read-only. One of them reads the chosen
// rows of the same table that the editable mean values use.
constexpr MengenDef kMengenDefs[TDM_Bodenrichtwertableitung::kMengen] = {
    {"cdsBodenrichtwertGruppierung",
     "SELECT BEZEICHNUNG, ID, ID_SUCHPROFILE, ART, ART_FUNKTION, BODENPREISINDEX_DATUM, ANZAHL_DATENSAETZE\n"
     "FROM SUCHPROFILE\nWHERE ID_SUCHPROFILE=:ID AND ((ART=:ART1) OR (ART=:ART2))\nORDER BY BEZEICHNUNG",
     "SUCHPROFILE", "ID", "ID_SUCHPROFILE", "P_SUCHPROFILE"},
    {"cdsBRWABLEITUNG",
     "SELECT BRW_GEWICHT, BRW_MITTEL, BRW_ZONE, ID, ID_SUCHPROFILE, KP_GEWICHT, KP_MITTEL, VORL_BRW\n"
     "FROM BRWABLEITUNG\nWHERE ID_SUCHPROFILE=:ID\nORDER BY BRW_ZONE",
     "BRWABLEITUNG", "ID", "ID_SUCHPROFILE", "P_BRWABLEITUNG"},
    {"cdsBRWABLEITUNGSCHRITT2", "SELECT * FROM BRWABLEITUNGSCHRITT2 WHERE ID_BRWABLEITUNG=:ID", "BRWABLEITUNGSCHRITT2",
     "ID", "ID_BRWABLEITUNG", "P_BRWABLEITUNGSCHRITT2"},
    {"cdsSchritt2Details", "SELECT * FROM BRWABLEITUNGSCHRITT2AUSR WHERE ID_BRWABLEITUNG=:ID",
     "BRWABLEITUNGSCHRITT2AUSR", "ID_BRWABLEITUNG;ART;ID_VERTRAGSDATEN", "ID_BRWABLEITUNG", ""},
    {"cdsBRWABLEITUNGMITTELWERTE", "SELECT * FROM BRWABLEITUNGMITTELWERTE WHERE ID_SUCHPROFILE=:ID",
     "BRWABLEITUNGMITTELWERTE", "ID_SUCHPROFILE;ART", "ID_SUCHPROFILE", ""},
    {"cdsBRWAbleitungMittelwerteAuswahl",
     "SELECT ART, WERT, RUNDUNG, SCHRANKE FROM BRWABLEITUNGMITTELWERTE WHERE ID_SUCHPROFILE=:ID AND AUSWAHL=1", "",
     "ART", "ID_SUCHPROFILE", ""},
    {"cdsBRWABLEITUNGANPASSUNGEN", "SELECT * FROM BRWABLEITUNGANPASSUNGEN WHERE ID_SUCHPROFILE=:ID",
     "BRWABLEITUNGANPASSUNGEN", "ID_SUCHPROFILE;ART", "ID_SUCHPROFILE", ""},
    {"cdsAnpassungVertrag", "SELECT * FROM BRWABLEITUNGANPVERTRAG WHERE ID_BRWABLEITUNG=:ID", "BRWABLEITUNGANPVERTRAG",
     "ID_BRWABLEITUNG;ID_VERTRAGSDATEN", "ID_BRWABLEITUNG", ""},
    {"cdsAnpassungBRW", "SELECT * FROM BRWABLEITUNGANPBRW WHERE ID_BRWABLEITUNG=:ID", "BRWABLEITUNGANPBRW",
     "ID_BRWABLEITUNG;STICHTAG", "ID_BRWABLEITUNG", ""},
    {"cdsBRWABLEITUNGEINSTELLUNG", "SELECT * FROM BRWABLEITUNGEINSTELLUNG WHERE ID_SUCHPROFILE=:ID",
     "BRWABLEITUNGEINSTELLUNG", "ID_SUCHPROFILE", "ID_SUCHPROFILE", ""},
    {"cdsBRWAbleitungErgebnis",
     "SELECT AUSWAHL, ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN FROM SUCHERGEBNIS WHERE ID_SUCHPROFILE=:ID", "SUCHERGEBNIS",
     "ID", "ID_SUCHPROFILE", "P_SUCHERGEBNIS"},
    {"cdsLadenSchritt1FuerAnpassung",
     "SELECT BEZEICHNUNG, ID FROM SUCHPROFILE WHERE ID_SUCHPROFILE=:ID AND ART=:ART ORDER BY BEZEICHNUNG", "", "ID",
     "ID_SUCHPROFILE", ""},
};

// Joins the parts with line breaks, which also keep the last word of one part and the first of the
// next apart in the SQL.
QString zeilen(std::initializer_list<const char *> z)
{
    QStringList l;
    for (const char *s : z)
        l << QString::fromUtf8(s);
    return l.join(QLatin1Char('\n'));
}

} // namespace

// An invalid date becomes 0, which is also the number of day 0 itself, so the way back does not
// tell the two apart.
int Tageszahl(const QDate &Datum)
{
    return Datum.isValid() ? static_cast<int>(kTagNull.daysTo(Datum)) : 0;
}

// The reverse of Tageszahl for valid dates. The number 0 gives 30 December 1899, not an invalid
// date.
QDate Datum_der_Tageszahl(qint64 Tage)
{
    return kTagNull.addDays(Tage);
}

// Null gives an invalid date, which callers can test with isValid. A value that is no plain date
// is read as a date with time, and the time is dropped.
QDate Datum_von(const QVariant &Wert)
{
    if (Wert.isNull())
        return {};
    if (Wert.typeId() == QMetaType::QDate)
        return Wert.toDate();
    return Wert.toDateTime().date();
}

// Keeps the client datasets with their providers and writers out of the header.
struct TDM_Bodenrichtwertableitung::Impl {
    struct Satz;
    // Opens a client dataset; its statements that write the rows back
    // follow its fields as loaded.
    static void Oeffne(Satz &s);
    // What belongs to one client dataset. The provider is referred to by the dataset and therefore
    // has to live longer than it.
    struct Satz {
        std::unique_ptr<data::Query> anbieter;
        // Null for a read-only dataset, which is why Oeffne tests it.
        std::unique_ptr<data::UpdateSQL> schreiber;
        std::unique_ptr<data::ClientDataSet> cds;
        // Parent key of the last opening. The handler for new rows reads it, so it must be set
        // before a row is appended.
        int eltern = 0;
    };
    // Indexed by the enum Menge, like the definitions.
    std::array<Satz, kMengen> saetze;
};

// The order matters: the writing statements cover the columns actually loaded, and with SELECT *
// these are known only once the dataset is open.
void TDM_Bodenrichtwertableitung::Impl::Oeffne(Satz &s)
{
    s.cds->open();
    if (s.schreiber)
        s.schreiber->generateFor(*s.cds);
}

// Sets up datasets and statements but opens none of them; the parameters are bound by the Open
// methods. The database module is kept by reference and must outlive this object.
TDM_Bodenrichtwertableitung::TDM_Bodenrichtwertableitung(TDM_Datenbanken &Datenbanken)
    : d(std::make_unique<Impl>())
    , m_dm(Datenbanken)
{
    for (int i = 0; i < kMengen; ++i) {
        const MengenDef &def = kMengenDefs[i];
        Impl::Satz &s = d->saetze[static_cast<size_t>(i)];
        s.anbieter = m_dm.Create_SQLQuery();
        s.anbieter->sql().setText(QString::fromUtf8(def.sql));
        s.cds = std::make_unique<data::ClientDataSet>();
        s.cds->setObjectName(QString::fromUtf8(def.name));
        s.cds->setProvider(s.anbieter.get());
        s.cds->setKeyFields(QString::fromUtf8(def.schluessel));
        if (*def.tabelle) {
            s.schreiber =
                std::make_unique<data::UpdateSQL>(QString::fromUtf8(def.tabelle), QString::fromUtf8(def.schluessel));
            s.cds->setUpdateObject(s.schreiber.get());
        } else {
            s.cds->setReadOnly(true);
        }
        const Menge m = static_cast<Menge>(i);
        // Runs when a row is appended. The parent key is looked up at that moment, not captured,
        // so the handler stays right when the dataset is reopened for another parent.
        s.cds->onNewRecord = [this, m](data::DataSet &ds) {
            const MengenDef &def = kMengenDefs[m];
            const int eltern = d->saetze[static_cast<size_t>(m)].eltern;
            // The key is drawn as soon as the row is appended, so a row that is later discarded
            // leaves a gap in the numbering. Tables with a combined key have no procedure and get
            // their remaining key fields from the caller.
            if (*def.schluesselprozedur)
                ds.fieldByName(QStringLiteral("ID"))
                    .setValue(m_dm.Get_Next_Key_DBX(QString::fromUtf8(def.schluesselprozedur)));
            ds.fieldByName(QString::fromUtf8(def.elternfeld)).setValue(eltern);
            // A new group starts as the kArtGruppeGezielt kind; Open_Gruppierung shows this kind
            // and kArtGruppeFrei.
            if (m == Gruppierung) {
                ds.fieldByName(QStringLiteral("ART")).setValue(kArtGruppeGezielt);
                ds.fieldByName(QStringLiteral("ART_FUNKTION")).setValue(0);
            }
        };
    }
    // Created without a parent, so the destructor deletes it.
    DSBodenrichtwertGruppierung = new data::DataSource(d->saetze[Gruppierung].cds.get(), nullptr);
    // These queries are read row by row without a client dataset and are closed by their own Close
    // methods.
    for (auto *q : {&m_vertragsdaten, &m_ladenSchritt1, &m_mittelwerte1, &m_bodenrichtwert, &m_anpassungVertraege,
                    &m_anpassungBodenrichtwerte, &m_ackerzahl, &m_gruenlandzahl, &m_schritt4Vertrag, &m_schritt4BRW})
        *q = m_dm.Create_SQLQuery();
    // The inner joins drop a sale that has no row in UNBEBAURLAND. Open_Schritt1 counts with the
    // same joins, and the two must be changed together or the count no longer fits the rows.
    m_ladenSchritt1->sql().setText(zeilen(
        {"SELECT S.BEZEICHNUNG AS S_BEZEICHNUNG, S.ID AS S_ID, S.DIAGRAMM_DARSTELLUNG AS S_DIAGRAMM_DARSTELLUNG,",
         " V.ID AS V_ID, V.REG_NR_STR AS V_REG_NR_STR, V.REG_JAHR AS V_REG_JAHR, V.VERTRAGSDATUM AS V_VERTRAGSDATUM,",
         " V.ART AS V_ART, CAST(U.KAUFPREIS_BEREINIGT_QM AS FLOAT) AS U_KAUFPREIS_BEREINIGT_QM,",
         " CAST(U.KAUFPREIS_ANGEPASST AS FLOAT) AS U_KAUFPREIS_ANGEPASST, E.AUSWAHL AS E_AUSWAHL", "FROM SUCHPROFILE S",
         "INNER JOIN SUCHERGEBNIS E ON E.ID_SUCHPROFILE = S.ID",
         "INNER JOIN VERTRAGSDATEN V ON V.ID = E.ID_VERTRAGSDATEN",
         "INNER JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID", "WHERE S.ID_SUCHPROFILE=:ID AND S.ART=:ART",
         "ORDER BY S.BEZEICHNUNG, V.REG_JAHR, V.REG_NR"}));
    // The lookup tables are joined from the left, so a land value with an unknown or empty code
    // still appears, with an empty LU_ text. The newest value comes first.
    m_bodenrichtwert->sql().setText(zeilen(
        {"SELECT N.ART, N.BASITUATION, N.BAUW_VOLLGESCHOSSE, N.BAUWEISE, N.BREITE, N.ENTWICKLUNGSSTUFE,",
         " N.ERSCHLVERHAELTNISSE, N.FLAECHE, N.GEMARKUNGSSCHLUESSEL, N.GUETEKLASSE, N.HAENGIGKEIT, N.MASS_FAKT,",
         " N.MASS_FAKT_2, N.MASS_TEXT, N.MASS_TEXT_2, N.SONSTIGE, N.STICHTAG, N.TIEFE, N.VERFAHRENSGRUND,",
         " CAST(N.WERT AS FLOAT) AS WERT, N.WERTZAHL, A.BEZ AS LU_ART, B.BEZ AS LU_BAUWEISE, E.BEZ AS LU_BASITUATION",
         "FROM N_BODENRICHTWERTE N", "LEFT OUTER JOIN N_ART_BAUL_NUTZ A ON A.ID = N.ART",
         "LEFT OUTER JOIN N_BAUWEISE B ON B.ID = N.BAUWEISE",
         "LEFT OUTER JOIN N_ERSCHL_BEITRAG E ON E.ID = N.BASITUATION", "WHERE N.ZONE=:Zone",
         "ORDER BY N.STICHTAG DESC"}));
    // Only sales with AUSWAHL = 1 enter the adjustment. Anzahl_Anpassung_Vertraege repeats this
    // condition and the inner joins; the outer joins add texts and do not remove sales.
    m_anpassungVertraege->sql().setText(zeilen(
        {"SELECT V.ID, V.ART, V.REG_NR_STR, V.REG_JAHR, V.GR_GESAMTFLAECHE, V.VERTRAGSDATUM,",
         " U.ANP_ZUSCHLAEGE, U.KAUFPREIS_BEREINIGT_QM, U.KAUFPREIS_ANGEPASST, U.MASS_1, U.MASS_2, U.MASS_3,",
         " U.MASS_TATS_1, U.MASS_TATS_2, U.MASS_TATS_3, U.LAGE_HOEHE_FAKT, U.LAGE_HIMMEL_FAKT,",
         " U.LAGE_ENTFERNUNG_FAKT, U.LAGE_ENTF_ERWERBER_FAKT, U.LAGE_WEGEERSCHL_FAKT, U.LAGE_WALDRAND_FAKT,",
         " U.LAGE_FNP_DARST_FAKT, U.LAGE_SONSTIGE_FAKT, U.LAGE_RELATIV_FAKT, U.LAGE_ERSCHLIESS_FAKT,",
         " U.GRDST_ZUSCHNITT_FAKT, U.GRDST_HAENGIGKEIT_FAKT, U.GRDST_GUETEKLASSE_FAKT, U.GRDST_TIEFE, U.GRDST_BREITE,",
         " U.WBAUL_WARTEZEIT, U.BAUW_VOLLGESCHOSSE, U.UEBERW_NUTZUNGSART, U.GRUNDSTUECKSFLAECHE_BEREINIGT,",
         " A.BEZ AS BAUW_ART_NUTZUNG_TXT, B.BEZ AS BAUWEISE_TXT, N.BEZ AS NUTZUNG_A_TXT", "FROM SUCHERGEBNIS E",
         "INNER JOIN VERTRAGSDATEN V ON V.ID = E.ID_VERTRAGSDATEN",
         "INNER JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID",
         "LEFT OUTER JOIN N_ART_BAUL_NUTZ A ON A.ID = U.BAUW_ART_NUTZUNG",
         "LEFT OUTER JOIN N_BAUWEISE B ON B.ID = U.BAUWEISE", "LEFT OUTER JOIN N_NUTZUNG_A N ON N.ID = U.NUTZUNG_A",
         "WHERE E.ID_SUCHPROFILE=:ID AND E.AUSWAHL = 1", "ORDER BY V.REG_JAHR, V.REG_NR"}));
    // The period includes its start and excludes its end, so a value dated on Stichtag2 itself is
    // left out.
    m_anpassungBodenrichtwerte->sql().setText(zeilen(
        {"select N.STICHTAG, CAST(N.WERT AS FLOAT) AS WERT,  N_Bauweise.BEZ as BAUWEISE_TXT, N_ART_BAUL_NUTZ.BEZ as "
         "BAUW_ART_NUTZUNG_TXT, N.FLAECHE, N.BAUW_VOLLGESCHOSSE, N.BREITE, N.TIEFE, N.BEITRAEGE, N.MASS_FAKT, "
         "N.MASS_FAKT_2, N.MASS_TEXT, N.MASS_TEXT_2 from ((N_BODENRICHTWERTE N LEFT OUTER JOIN N_Bauweise ON "
         "N_Bauweise.ID = N.BAUWEISE) LEFT OUTER JOIN N_ART_BAUL_NUTZ ON N_ART_BAUL_NUTZ.ID = N.ART) WHERE "
         "N.ZONE=:ZONE AND N.STICHTAG>=:STICHTAG AND N.STICHTAG<:Stichtag2 ORDER BY N.STICHTAG DESC"}));
    // One pattern for two queries: the column name replaces %1 in both places. Rows without a
    // value are left out, and the sort order makes the first row of a contract the same at each
    // run.
    const char *nutzungen = "SELECT NUTZUNGEN.%1 FROM GRUNDBUCH, FLURSTUECKE, NUTZUNGEN "
                            "WHERE GRUNDBUCH.ID_VERTRAGSDATEN=:ID AND FLURSTUECKE.ID_GRUNDBUCH=GRUNDBUCH.ID "
                            "AND NUTZUNGEN.ID_FLURSTUECKE=FLURSTUECKE.ID AND NOT NUTZUNGEN.%1 IS NULL "
                            "ORDER BY GRUNDBUCH.ID, FLURSTUECKE.ID, NUTZUNGEN.ID";
    m_ackerzahl->sql().setText(QString::fromLatin1(nutzungen).arg(QStringLiteral("AZ")));
    m_gruenlandzahl->sql().setText(QString::fromLatin1(nutzungen).arg(QStringLiteral("GZ")));
    // The rows of a group come sorted by zone, so those of one zone follow each other. The
    // contract is joined for its registration year and number.
    m_schritt4Vertrag->sql().setText(zeilen(
        {"SELECT B.BRW_ZONE, V.REG_JAHR, V.REG_NR_STR, CAST(S.ANGEP_KAUFPREIS AS DOUBLE PRECISION) AS ANGEP_KAUFPREIS,",
         " CAST(S.GEWICHT AS DOUBLE PRECISION) AS GEWICHT, S.STATUS, S.ID_VERTRAGSDATEN, S.ID_BRWABLEITUNG",
         "FROM BRWABLEITUNGSCHRITT4VER S", "INNER JOIN BRWABLEITUNG B ON B.ID = S.ID_BRWABLEITUNG",
         "INNER JOIN VERTRAGSDATEN V ON V.ID = S.ID_VERTRAGSDATEN", "WHERE B.ID_SUCHPROFILE=:ID",
         "ORDER BY B.BRW_ZONE, V.REG_JAHR, V.REG_NR"}));
    // Previous land values belong to no contract, so the row is identified by zone and date
    // instead, and no contract table is joined.
    m_schritt4BRW->sql().setText(
        zeilen({"SELECT B.BRW_ZONE, S.STICHTAG, CAST(S.ANGEP_BRW AS DOUBLE PRECISION) AS ANGEP_BRW,",
                " CAST(S.GEWICHT AS DOUBLE PRECISION) AS GEWICHT, S.STATUS, S.ID_BRWABLEITUNG",
                "FROM BRWABLEITUNGSCHRITT4BRW S", "INNER JOIN BRWABLEITUNG B ON B.ID = S.ID_BRWABLEITUNG",
                "WHERE B.ID_SUCHPROFILE=:ID", "ORDER BY B.BRW_ZONE, S.STICHTAG"}));
}

// The data source goes first because it points at one of the client datasets.
TDM_Bodenrichtwertableitung::~TDM_Bodenrichtwertableitung()
{
    delete DSBodenrichtwertGruppierung;
    // the client datasets go before their providers
    for (auto &s : d->saetze)
        s.cds.reset();
}

// An index outside the array raises std::out_of_range instead of reading past its end.
data::ClientDataSet &TDM_Bodenrichtwertableitung::cds(Menge m) const
{
    return *d->saetze.at(static_cast<size_t>(m)).cds;
}

// --- helpers -------------------------------------------------------------------

void TDM_Bodenrichtwertableitung::Open_Menge(Menge m, int Eltern)
{
    // Closes without saving. Changes to the previous parent's rows have to be stored before
    // another parent is opened.
    Close_Menge(m, false);
    Impl::Satz &s = d->saetze[static_cast<size_t>(m)];
    // The key is needed twice: here for rows appended later, and below as the parameter that
    // selects the rows to load.
    s.eltern = Eltern;
    s.anbieter->paramByName(QStringLiteral("ID")).setValue(Eltern);
    Impl::Oeffne(s);
}

// With Uebernehmen the pending row and the collected changes are written first, otherwise they are
// dropped. A closed dataset is left alone, so calling this repeatedly does no harm.
void TDM_Bodenrichtwertableitung::Close_Menge(Menge m, bool Uebernehmen)
{
    data::ClientDataSet &c = cds(m);
    if (!c.isActive())
        return;
    if (Uebernehmen) {
        // Comes before Speichern_Menge so that a row still being edited is among the changes that
        // are sent.
        Post_DataSet(c);
        Speichern_Menge(m);
    }
    c.close();
}

// Does nothing for a closed or unchanged dataset. A row still in edit has to be posted first,
// which the public save methods do with Post_DataSet.
void TDM_Bodenrichtwertableitung::Speichern_Menge(Menge m)
{
    data::ClientDataSet &c = cds(m);
    if (c.isActive() && c.changeCount() > 0)
        c.applyUpdates(0);
}

// Returns the first column of the first row as a number, or 0 if there is no row. The keys of the
// map are parameter names without the colon.
int TDM_Bodenrichtwertableitung::Zaehle(const QString &sql, const QVariantMap &Parameter)
{
    std::unique_ptr<data::Query> q = m_dm.Create_SQLQuery();
    q->sql().setText(sql);
    for (auto it = Parameter.begin(); it != Parameter.end(); ++it)
        q->paramByName(it.key()).setValue(it.value());
    q->open();
    const int n = q->isEmpty() ? 0 : q->fieldAt(0).asInteger();
    q->close();
    return n;
}

// Runs a changing statement directly against the database. Client datasets that are already open
// keep their loaded rows and show the change after reopening.
void TDM_Bodenrichtwertableitung::Ausfuehren(const QString &sql, const QVariantMap &Parameter)
{
    std::unique_ptr<data::Query> q = m_dm.Create_SQLQuery();
    q->sql().setText(sql);
    for (auto it = Parameter.begin(); it != Parameter.end(); ++it)
        q->paramByName(it.key()).setValue(it.value());
    q->execSQL();
}

// --- groups --------------------------------------------------------------------

void TDM_Bodenrichtwertableitung::Open_Gruppierung(int Ableitung_ID)
{
    // The two kinds are bound before Open_Menge, since that call binds the parent key and opens at
    // once.
    Impl::Satz &s = d->saetze[Gruppierung];
    s.anbieter->paramByName(QStringLiteral("ART1")).setValue(kArtGruppeGezielt);
    s.anbieter->paramByName(QStringLiteral("ART2")).setValue(kArtGruppeFrei);
    Open_Menge(Gruppierung, Ableitung_ID);
}

// Saves and leaves the dataset open, so editing can go on.
void TDM_Bodenrichtwertableitung::Speichern_Gruppierung()
{
    Post_DataSet(cds(Gruppierung));
    Speichern_Menge(Gruppierung);
}

// Drops what Speichern_Gruppierung has not written before.
void TDM_Bodenrichtwertableitung::Close_Gruppierung()
{
    Close_Menge(Gruppierung, false);
}

// --- step 1 ----------------------------------------------------------------------

bool TDM_Bodenrichtwertableitung::Open_Vertragsdaten(const QStringList &IDs, int Objektart)
{
    // Closes the previous query before the list is tested, so after an empty list the result is
    // false and no old rows remain open.
    Close_Vertragsdaten();
    if (IDs.isEmpty())
        return false;
    // The zone stands in a different column for kind 4, and the result keeps that column's name: a
    // reader must ask for BR_ZONE there and for BRW_ZONE otherwise.
    const QString zone =
        Objektart == 4 ? QStringLiteral("UNBEBAURLAND.BR_ZONE") : QStringLiteral("UNBEBAURLAND.BRW_ZONE");
    // The text is built anew on each call, because the zone column, the grouping columns and the
    // list of contracts can change.
    data::SqlText &sql = m_vertragsdaten->sql();
    sql.clear();
    sql << QStringLiteral("SELECT") << QStringLiteral("  VERTRAGSDATEN.LEERFELD,")
        << QStringLiteral("  VERTRAGSDATEN.ID,") << QStringLiteral("  VERTRAGSDATEN.REG_NR_STR,")
        << QStringLiteral("  VERTRAGSDATEN.REG_JAHR,") << QStringLiteral("  VERTRAGSDATEN.VERTRAGSDATUM,")
        << QStringLiteral("  CAST(UNBEBAURLAND.KAUFPREIS_BEREINIGT_QM AS FLOAT) KAUFPREIS_BEREINIGT_QM,")
        << QStringLiteral("  CAST(UNBEBAURLAND.KAUFPREIS_ANGEPASST AS FLOAT) KAUFPREIS_ANGEPASST,")
        << QStringLiteral("  ") + zone;
    // the grouping keys: columns checked against the catalogue, each
    // further table joined by its relation to the contract, so that a sale
    // without a row there keeps an empty key
    const BRWSortierungen s = BRWSortierungen::Lesen(*m_dm.SQLConnectionQuendra);
    // Columns that are selected already. A grouping column of the same name is skipped below, so
    // no name appears twice in the result. The last entry is the zone column without its table:
    // UNBEBAURLAND.BRW_ZONE gives BRW_ZONE.
    const QStringList feste {QStringLiteral("LEERFELD"),
                             QStringLiteral("ID"),
                             QStringLiteral("REG_NR_STR"),
                             QStringLiteral("REG_JAHR"),
                             QStringLiteral("VERTRAGSDATUM"),
                             QStringLiteral("KAUFPREIS_BEREINIGT_QM"),
                             QStringLiteral("KAUFPREIS_ANGEPASST"),
                             zone.section(QLatin1Char('.'), 1)};
    for (const BRWSortierungen::Spalte &sp : s.Spalten())
        if (!feste.contains(sp.Feld))
            sql << QStringLiteral("  ,%1.%2 AS %2").arg(sp.Tabelle, sp.Feld);
    sql << QStringLiteral("FROM ") << QStringLiteral("  VERTRAGSDATEN")
        << QStringLiteral("  INNER JOIN UNBEBAURLAND ON UNBEBAURLAND.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID");
    for (const BRWSortierungen::Verbindung &v : s.Verbindungen())
        sql << QStringLiteral("  LEFT OUTER JOIN %1 ON %2").arg(v.Tabelle, v.Bedingung);
    // The list of IDs comes first after WHERE, so that the further conditions can each begin with
    // AND.
    sql << QStringLiteral("WHERE ");
    Add_IN_Klausel(IDs, sql, QStringLiteral("VERTRAGSDATEN.ID"));
    for (const QString &b : s.Bedingungen())
        sql << QStringLiteral("AND ") + b;
    // Sorted by zone first, so the sales of one zone follow each other and can be grouped in a
    // single pass.
    sql << (Objektart == 4
                ? QStringLiteral("ORDER BY UNBEBAURLAND.BR_ZONE, VERTRAGSDATEN.REG_JAHR,VERTRAGSDATEN.REG_NR_STR")
                : QStringLiteral("ORDER BY UNBEBAURLAND.BRW_ZONE, VERTRAGSDATEN.REG_JAHR,VERTRAGSDATEN.REG_NR_STR"));
    m_vertragsdaten->open();
    return true;
}

// Also called at the start of Open_Vertragsdaten, so the query need not be open.
void TDM_Bodenrichtwertableitung::Close_Vertragsdaten()
{
    m_vertragsdaten->close();
}

// Stores the selection of sales for a zone profile. An entry has the form contract=selection:
// "4711=1" selects contract 4711, and "4711" without a sign counts as selection 0. Contracts not
// in the list keep their rows.
void TDM_Bodenrichtwertableitung::Speichern_Suchergebnis(int Zonenprofil, const QStringList &Liste)
{
    if (Liste.isEmpty())
        return;
    // all entries in one transaction: all are written or none
    fb::Database *db = m_dm.SQLConnectionQuendra;
    // The four statements share this transaction and are set up once, then run again for each
    // entry with new parameters.
    fb::Transaction t(db, fb::TransactionOptions::editing());
    t.start();
    try {
        fb::Statement lesen(db, &t);
        lesen.setSql(
            QStringLiteral("SELECT ID, AUSWAHL FROM SUCHERGEBNIS WHERE ID_SUCHPROFILE=:P AND ID_VERTRAGSDATEN=:V"));
        fb::Statement schluessel(db, &t);
        schluessel.setSql(QStringLiteral("SELECT GEN FROM P_SUCHERGEBNIS"));
        fb::Statement neu(db, &t);
        neu.setSql(QStringLiteral("INSERT INTO SUCHERGEBNIS (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL) "
                                  "VALUES (:ID, :P, :V, :AUSWAHL)"));
        fb::Statement aendern(db, &t);
        aendern.setSql(QStringLiteral("UPDATE SUCHERGEBNIS SET AUSWAHL=:AUSWAHL WHERE ID=:ID"));
        for (const QString &eintrag : Liste) {
            // Text that is not a number is read as 0 here, so the list has to hold valid contract
            // IDs.
            const int vertrag = eintrag.section(QLatin1Char('='), 0, 0).trimmed().toInt();
            const int auswahl = eintrag.section(QLatin1Char('='), 1).trimmed().toInt();
            lesen.param(QStringLiteral("P")).setValue(Zonenprofil);
            lesen.param(QStringLiteral("V")).setValue(vertrag);
            lesen.execute();
            const bool da = !lesen.eof();
            const qint64 id = da ? lesen.asInteger(0) : 0;
            // NULL is read as 0. An entry with selection 0 therefore causes no update on a row
            // whose AUSWAHL is NULL.
            const int gespeichert = da && !lesen.isNull(1) ? static_cast<int>(lesen.asInteger(1)) : 0;
            // The values have been taken over by now. The statement is closed so that it can run
            // again for the next entry.
            lesen.close();
            if (!da) {
                schluessel.execute();
                const qint64 neueId = schluessel.asInteger(0);
                schluessel.close();
                neu.param(QStringLiteral("ID")).setValue(neueId);
                neu.param(QStringLiteral("P")).setValue(Zonenprofil);
                neu.param(QStringLiteral("V")).setValue(vertrag);
                // A new row stores selection 0 as NULL, while an update writes the number 0; the
                // comparison above treats the two alike.
                neu.param(QStringLiteral("AUSWAHL")).setValue(auswahl != 0 ? QVariant(auswahl) : QVariant());
                neu.execute();
            } else if (auswahl != gespeichert) {
                aendern.param(QStringLiteral("AUSWAHL")).setValue(auswahl);
                aendern.param(QStringLiteral("ID")).setValue(id);
                aendern.execute();
            }
        }
        t.commit();
    } catch (...) {
        // Undoes the entries written so far and passes the error on, so the caller learns that
        // nothing was stored.
        t.rollback();
        throw;
    }
}

// Returns the ID of the group's profile for a zone and creates the profile if it is missing, so
// the call may write to the database. An existing profile has its display flag brought into line
// with Anzeigen.
int TDM_Bodenrichtwertableitung::Get_Zonenprofil(int Gruppe, int Gruppen_Art, bool Anzeigen, const QString &Zone)
{
    const QString name = Zone.trimmed();
    // The kind of a zone profile is that of its group plus a fixed offset. The other methods that
    // load zone profiles use the same sum.
    const int art = Gruppen_Art + kArtZoneVersatz;
    std::unique_ptr<data::Query> q = m_dm.Create_SQLQuery();
    // A comparison with NULL by "=" never holds in SQL, so a nameless zone needs IS NULL.
    // Insert_Schritt1 stores blank names as NULL to match. If several profiles fit, the one with
    // the lowest ID is taken.
    q->sql() << QStringLiteral("SELECT BEZEICHNUNG, ID, ID_SUCHPROFILE, ART, DIAGRAMM_DARSTELLUNG")
             << QStringLiteral("FROM SUCHPROFILE") << QStringLiteral("WHERE ID_SUCHPROFILE=:ID")
             << QStringLiteral("AND ART=:ART")
             << (name.isEmpty() ? QStringLiteral("AND BEZEICHNUNG IS NULL")
                                : QStringLiteral("AND BEZEICHNUNG=:BEZEICHNUNG"))
             << QStringLiteral("ORDER BY ID");
    q->paramByName(QStringLiteral("ID")).setValue(Gruppe);
    q->paramByName(QStringLiteral("ART")).setValue(art);
    if (!name.isEmpty())
        q->paramByName(QStringLiteral("BEZEICHNUNG")).setValue(name);
    q->open();
    // The query is closed before the insert runs, and the new profile is created with the
    // requested flag, so no update is needed afterwards.
    if (q->isEmpty()) {
        q->close();
        const int id = m_dm.Get_Next_Key(QStringLiteral("P_SUCHPROFILE"));
        Insert_Schritt1(id, Gruppe, art, Anzeigen, name);
        return id;
    }
    const int id = q->fieldByName(QStringLiteral("ID")).asInteger();
    const bool angezeigt = q->fieldByName(QStringLiteral("DIAGRAMM_DARSTELLUNG")).asInteger() == 1;
    q->close();
    // Writes only when the flag differs, which spares a statement for zones that already fit.
    if (angezeigt != Anzeigen)
        Ausfuehren(QStringLiteral(
                       "update SUCHPROFILE\nset\nDIAGRAMM_DARSTELLUNG = :DIAGRAMM_DARSTELLUNG\nwhere\nID = :OLD_ID"),
                   {{QStringLiteral("DIAGRAMM_DARSTELLUNG"), Anzeigen ? 1 : 0}, {QStringLiteral("OLD_ID"), id}});
    return id;
}

// Art is stored as given and has to include the offset for zones already, as it does in
// Get_Zonenprofil. A blank name is stored as NULL.
void TDM_Bodenrichtwertableitung::Insert_Schritt1(int ID, int Gruppe, int Art, bool Anzeigen, const QString &Zone)
{
    Ausfuehren(QStringLiteral("insert into SUCHPROFILE (BEZEICHNUNG, ID, ID_SUCHPROFILE, DIAGRAMM_DARSTELLUNG, ART) "
                              "values (:BEZEICHNUNG, :ID, :ID_SUCHPROFILE, :DIAGRAMM_DARSTELLUNG, :ART)"),
               {{QStringLiteral("BEZEICHNUNG"), Zone.trimmed().isEmpty() ? QVariant() : QVariant(Zone.trimmed())},
                {QStringLiteral("ID"), ID},
                {QStringLiteral("ID_SUCHPROFILE"), Gruppe},
                {QStringLiteral("DIAGRAMM_DARSTELLUNG"), Anzeigen ? 1 : 0},
                {QStringLiteral("ART"), Art}});
}

// Deletes the profile row by its name; the statement does not name SUCHERGEBNIS. The name is
// compared as passed, so it must be given as stored, that is trimmed, and a profile whose name is
// NULL is not matched.
void TDM_Bodenrichtwertableitung::Delete_Schritt1(int Gruppe, const QString &Zone)
{
    Ausfuehren(QStringLiteral("DELETE FROM SUCHPROFILE WHERE ID_SUCHPROFILE=:ID AND BEZEICHNUNG=:BRW_ZONE "
                              "AND ART IN (2626, 2708)"),
               {{QStringLiteral("ID"), Gruppe}, {QStringLiteral("BRW_ZONE"), Zone}});
}

// Moves a sale to another zone profile by changing its parent; its ID and selection stay as they
// are. If the old profile does not hold the sale, nothing changes and no error is raised.
void TDM_Bodenrichtwertableitung::Update_Suchergebnis(int Zonenprofil, int Vertrag, int Altes_Zonenprofil)
{
    Ausfuehren(QStringLiteral("UPDATE SUCHERGEBNIS SET ID_SUCHPROFILE=:ID_SUCHPROFILE "
                              "WHERE ID_VERTRAGSDATEN=:ID_VERTRAGSDATEN AND ID_SUCHPROFILE=:ALT_IDSUCHPROFILE"),
               {{QStringLiteral("ID_SUCHPROFILE"), Zonenprofil},
                {QStringLiteral("ID_VERTRAGSDATEN"), Vertrag},
                {QStringLiteral("ALT_IDSUCHPROFILE"), Altes_Zonenprofil}});
}

void TDM_Bodenrichtwertableitung::Loesche_Schritt1(int Gruppe)
{
    // the sales of the zone profiles first, then the profiles themselves
    Ausfuehren(QStringLiteral("DELETE FROM SUCHERGEBNIS WHERE ID_SUCHPROFILE IN "
                              "(SELECT ID FROM SUCHPROFILE WHERE ID_SUCHPROFILE=:ID AND ART IN (2626, 2708))"),
               {{QStringLiteral("ID"), Gruppe}});
    // Has to come second: the statement above finds the sales through these profiles and would
    // match none once they were gone.
    Ausfuehren(QStringLiteral("DELETE FROM SUCHPROFILE WHERE ID_SUCHPROFILE=:ID AND ART IN (2626, 2708)"),
               {{QStringLiteral("ID"), Gruppe}});
}

void TDM_Bodenrichtwertableitung::Open_Zonenprofile(int Gruppe, int Gruppen_Art)
{
    // Bound before Open_Menge, which opens the dataset with whatever the parameter holds.
    d->saetze[Zonenprofile].anbieter->paramByName(QStringLiteral("ART")).setValue(Gruppen_Art + kArtZoneVersatz);
    Open_Menge(Zonenprofile, Gruppe);
}

void TDM_Bodenrichtwertableitung::Close_Zonenprofile()
{
    Close_Menge(Zonenprofile, false);
}

// Opens the sales of the group's zone profiles and returns their number, so the caller knows it
// without running through the rows.
int TDM_Bodenrichtwertableitung::Open_Schritt1(int Gruppe, int Gruppen_Art)
{
    Close_Schritt1();
    const QVariantMap p {{QStringLiteral("ID"), Gruppe}, {QStringLiteral("ART"), Gruppen_Art + kArtZoneVersatz}};
    // Counts with the joins of the query opened below; a sale that one of them drops must be
    // missing from both.
    const int n = Zaehle(QStringLiteral("SELECT COUNT(V.ID) FROM SUCHPROFILE S "
                                        "INNER JOIN SUCHERGEBNIS E ON E.ID_SUCHPROFILE = S.ID "
                                        "INNER JOIN VERTRAGSDATEN V ON V.ID = E.ID_VERTRAGSDATEN "
                                        "INNER JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID "
                                        "WHERE S.ID_SUCHPROFILE=:ID AND S.ART=:ART"),
                         p);
    m_ladenSchritt1->paramByName(QStringLiteral("ID")).setValue(Gruppe);
    m_ladenSchritt1->paramByName(QStringLiteral("ART")).setValue(Gruppen_Art + kArtZoneVersatz);
    m_ladenSchritt1->open();
    return n;
}

void TDM_Bodenrichtwertableitung::Close_Schritt1()
{
    m_ladenSchritt1->close();
}

// Looks for an earlier value of the zone. If there is none the result is false and Wert and Datum
// keep what the caller put in them.
bool TDM_Bodenrichtwertableitung::Get_Vorgaenger_BRW(const QString &Zone, const QDate &Stichtag, double &Wert,
                                                     QDate &Datum)
{
    std::unique_ptr<data::Query> q = m_dm.Create_SQLQuery();
    q->sql() << QStringLiteral("SELECT STICHTAG, CAST(WERT AS FLOAT) AS WERT FROM N_BODENRICHTWERTE")
             << QStringLiteral("WHERE ZONE=:ZONE") << QStringLiteral("AND STICHTAG<:STICHTAG")
             << QStringLiteral("ORDER BY STICHTAG DESC");
    q->paramByName(QStringLiteral("ZONE")).setValue(Zone.trimmed());
    q->paramByName(QStringLiteral("STICHTAG")).setValue(Tageszahl(Stichtag) - 2);
    q->open();
    // Only the first row is read, which is the newest because of the descending order.
    const bool da = !q->isEmpty();
    if (da) {
        Wert = q->fieldByName(QStringLiteral("WERT")).asFloat();
        Datum = Datum_der_Tageszahl(q->fieldByName(QStringLiteral("STICHTAG")).asInteger());
    }
    q->close();
    return da;
}

// Names of the groupings on offer, read from the same source that Open_Vertragsdaten uses for its
// additional columns.
QStringList TDM_Bodenrichtwertableitung::Sortierungen()
{
    return BRWSortierungen::Bezeichnungen(*m_dm.SQLConnectionQuendra);
}

// --- step 2 ------------------------------------------------------------------------

bool TDM_Bodenrichtwertableitung::Open_Mittelwertdaten(const QStringList &IDs)
{
    // Clears the query and the maps first, so values of a former selection cannot mix with the new
    // ones, even when the list is empty.
    Close_Mittelwertdaten();
    if (IDs.isEmpty())
        return false;
    QStringList namen;
    // Entries may carry a selection: "4711=1" is reduced to "4711".
    for (const QString &id : IDs)
        namen << id.section(QLatin1Char('='), 0, 0).trimmed();
    // The IDs become part of the statement's text, so each must be a whole number. The check
    // covers the whole list before anything is opened; an error leaves the query closed and the
    // maps empty.
    for (const QString &n : namen) {
        bool ok = false;
        n.toInt(&ok);
        if (!ok)
            throw qz::Exception(QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(n));
    }
    // A sale is identified by its contract, so ID_VERTRAGSDATEN is returned under the name ID.
    m_mittelwerte1->sql().setText(
        QStringLiteral("SELECT UNBEBAURLAND.ID_VERTRAGSDATEN AS ID, UNBEBAURLAND.GRUNDSTUECKSFLAECHE_BEREINIGT, "
                       "UNBEBAURLAND.GRDST_TIEFE, UNBEBAURLAND.GRDST_BREITE, UNBEBAURLAND.BAUW_VOLLGESCHOSSE, "
                       "UNBEBAURLAND.LAGE_HIMMEL_FAKT, UNBEBAURLAND.ANP_ZUSCHLAEGE, UNBEBAURLAND.LAGE_HOEHE_FAKT, "
                       "UNBEBAURLAND.LAGE_ENTFERNUNG_FAKT, UNBEBAURLAND.LAGE_ENTF_ERWERBER_FAKT, "
                       "UNBEBAURLAND.LAGE_WEGEERSCHL_FAKT, UNBEBAURLAND.LAGE_WALDRAND_FAKT, "
                       "UNBEBAURLAND.WBAUL_WARTEZEIT, UNBEBAURLAND.MASS_1, UNBEBAURLAND.MASS_TATS_1, "
                       "UNBEBAURLAND.MASS_2, UNBEBAURLAND.MASS_TATS_2, UNBEBAURLAND.MASS_3, UNBEBAURLAND.MASS_TATS_3 "
                       "FROM UNBEBAURLAND WHERE ")
        + Get_IN_Klausel_Namen(namen, QStringLiteral("UNBEBAURLAND.ID_VERTRAGSDATEN")));
    m_mittelwerte1->open();
    // a sale's Ackerzahl and Grünlandzahl: those of its first use row
    for (const auto &[spalte, ziel] :
         {std::pair {QStringLiteral("AZ"), &mdMittelwerteAZ}, std::pair {QStringLiteral("GZ"), &mdMittelwerteGZ}}) {
        // Run once for AZ and once for GZ, with the column name put into both places of %1. A
        // contract without such a value gets no entry in the map.
        std::unique_ptr<data::Query> q = m_dm.Create_SQLQuery();
        q->sql() << QStringLiteral("SELECT VERTRAGSDATEN.ID, NUTZUNGEN.%1 FROM VERTRAGSDATEN, GRUNDBUCH, FLURSTUECKE, "
                                   "NUTZUNGEN WHERE GRUNDBUCH.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID AND "
                                   "FLURSTUECKE.ID_GRUNDBUCH=GRUNDBUCH.ID AND NUTZUNGEN.ID_FLURSTUECKE=FLURSTUECKE.ID "
                                   "AND NOT NUTZUNGEN.%1 IS NULL AND ")
                        .arg(spalte);
        Add_IN_Klausel(namen, q->sql(), QStringLiteral("VERTRAGSDATEN.ID"));
        q->sql() << QStringLiteral("ORDER BY VERTRAGSDATEN.ID, GRUNDBUCH.ID, FLURSTUECKE.ID, NUTZUNGEN.ID");
        q->open();
        // A start value meant to differ from any contract ID. The rows are sorted by contract, so
        // a change of ID marks a contract's first row: (7, 55), (7, 60), (9, 40) gives 55 for
        // contract 7 and 40 for contract 9.
        int vorher = -999999;
        while (!q->eof()) {
            const int id = q->fieldAt(0).asInteger();
            if (id != vorher)
                ziel->insert(id, q->fieldAt(1).asInteger());
            vorher = id;
            q->next();
        }
        q->close();
    }
    return true;
}

// Also empties the Bonitaet map, which Open_Mittelwertdaten does not fill itself.
void TDM_Bodenrichtwertableitung::Close_Mittelwertdaten()
{
    m_mittelwerte1->close();
    mdMittelwerteAZ.clear();
    mdMittelwerteGZ.clear();
    mdMittelwerteBonitaet.clear();
}

// An unknown contract and an empty column both give an invalid variant, so the caller can tell a
// missing value from a real 0.
QVariant TDM_Bodenrichtwertableitung::Get_Bonitaet(int Vertrag)
{
    std::unique_ptr<data::Query> q = m_dm.Create_SQLQuery();
    q->sql() << QStringLiteral("SELECT") << QStringLiteral(" BONITAET") << QStringLiteral("FROM")
             << QStringLiteral(" VERTRAGSDATEN") << QStringLiteral("WHERE ID = :ID");
    q->paramByName(QStringLiteral("ID")).setValue(Vertrag);
    q->open();
    const QVariant v = q->isEmpty() || q->fieldAt(0).isNull() ? QVariant() : QVariant(q->fieldAt(0).asFloat());
    q->close();
    return v;
}

// Loads the group's mean value settings for editing; the changes reach the database when
// Close_Mittelwertauswahl is called.
void TDM_Bodenrichtwertableitung::Open_Mittelwertauswahl(int Gruppe)
{
    Open_Menge(Mittelwerte, Gruppe);
}

// Closing saves here. Reopening without this call would discard the changes, because Open_Menge
// closes without saving.
void TDM_Bodenrichtwertableitung::Close_Mittelwertauswahl()
{
    Close_Menge(Mittelwerte, true);
}

void TDM_Bodenrichtwertableitung::Open_Anpassungsauswahl(int Gruppe)
{
    Open_Menge(Anpassungen, Gruppe);
}

// Saves on closing, like the choice of mean values.
void TDM_Bodenrichtwertableitung::Close_Anpassungsauswahl()
{
    Close_Menge(Anpassungen, true);
}

// Reads the chosen rows from the database, read-only. Changes made in the editable mean values
// appear here only after those have been saved.
void TDM_Bodenrichtwertableitung::Open_Gewaehlte_Mittelwerte(int Gruppe)
{
    Open_Menge(MittelwerteAuswahl, Gruppe);
}

void TDM_Bodenrichtwertableitung::Close_Gewaehlte_Mittelwerte()
{
    Close_Menge(MittelwerteAuswahl, false);
}

// Loads the zone's values of every date, newest first; the first row is thus the current one.
void TDM_Bodenrichtwertableitung::Open_Bodenrichtwerte_Zone(const QString &Zone)
{
    Close_Bodenrichtwerte_Zone();
    m_bodenrichtwert->paramByName(QStringLiteral("Zone")).setValue(Zone.trimmed());
    m_bodenrichtwert->open();
}

void TDM_Bodenrichtwertableitung::Close_Bodenrichtwerte_Zone()
{
    m_bodenrichtwert->close();
}

// With Nur_Anweisung just the provider query is opened, for reading through once; the client
// dataset stays closed and takes no edits. Otherwise the rows are loaded and can be changed and
// saved.
void TDM_Bodenrichtwertableitung::Open_BRWAbleitung(int Gruppe, bool Nur_Anweisung)
{
    Close_BRWAbleitung();
    Impl::Satz &s = d->saetze[BRWAbleitung];
    s.eltern = Gruppe;
    s.anbieter->paramByName(QStringLiteral("ID")).setValue(Gruppe);
    if (Nur_Anweisung)
        s.anbieter->open();
    else
        Impl::Oeffne(s);
}

// Counts in the database, so rows that are appended in the dataset but not yet saved are missing
// from the number.
int TDM_Bodenrichtwertableitung::Anzahl_BRWAbleitung(int Gruppe)
{
    return Zaehle(QStringLiteral("SELECT COUNT(ID) FROM BRWABLEITUNG WHERE ID_SUCHPROFILE=:ID"),
                  {{QStringLiteral("ID"), Gruppe}});
}

// Writes the pending row and the collected changes, and keeps the rows open.
void TDM_Bodenrichtwertableitung::Speichern_BRWAbleitung()
{
    Post_DataSet(cds(BRWAbleitung));
    Speichern_Menge(BRWAbleitung);
}

void TDM_Bodenrichtwertableitung::Close_BRWAbleitung()
{
    Close_Menge(BRWAbleitung, false);
    // Close_Menge returns early when the client dataset is closed, so a query opened with
    // Nur_Anweisung has to be closed here.
    d->saetze[BRWAbleitung].anbieter->close();
}

// Zone_ID is the BRWABLEITUNG key, not that of a zone profile. Nur_Anweisung works as in
// Open_BRWAbleitung.
void TDM_Bodenrichtwertableitung::Open_Schritt2(int Zone_ID, bool Nur_Anweisung)
{
    Close_Schritt2();
    Impl::Satz &s = d->saetze[Schritt2];
    s.eltern = Zone_ID;
    s.anbieter->paramByName(QStringLiteral("ID")).setValue(Zone_ID);
    if (Nur_Anweisung)
        s.anbieter->open();
    else
        Impl::Oeffne(s);
}

void TDM_Bodenrichtwertableitung::Speichern_Schritt2()
{
    Post_DataSet(cds(Schritt2));
    Speichern_Menge(Schritt2);
}

// Closes both ways of opening: the client dataset without saving, and the provider query used with
// Nur_Anweisung.
void TDM_Bodenrichtwertableitung::Close_Schritt2()
{
    Close_Menge(Schritt2, false);
    d->saetze[Schritt2].anbieter->close();
}

// Writes the row directly, past the client dataset, which shows it only after reopening. The
// values are stored as texts ready for display, except for the count. The returned ID is what
// Update_Schritt2_BRW_Neu needs later.
int TDM_Bodenrichtwertableitung::Insert_Schritt2(int Zone_ID, TBRWMerkmal Merkmal, const QString &BRW_Neu,
                                                 const QString &BRW_Alt, int Anzahl, const QString &Sigma,
                                                 const QString &Mittelwert)
{
    const int code = Get_BRWMerkmalscode(Merkmal);
    const int id = m_dm.Get_Next_Key_DBX(QStringLiteral("P_BRWABLEITUNGSCHRITT2"));
    Ausfuehren(QStringLiteral("INSERT INTO BRWABLEITUNGSCHRITT2 (ID, ID_BRWABLEITUNG, ART, BRW_NEU, BRW_ALT, ANZAHL, "
                              "SIGMA, MITTELWERT) VALUES (:ID, :ID_BRWABLEITUNG, :ART, :BRW_NEU, :BRW_ALT, :ANZAHL, "
                              ":SIGMA, :MITTELWERT)"),
               {{QStringLiteral("ID"), id},
                {QStringLiteral("ID_BRWABLEITUNG"), Zone_ID},
                {QStringLiteral("ART"), code},
                {QStringLiteral("BRW_NEU"), BRW_Neu},
                {QStringLiteral("BRW_ALT"), BRW_Alt},
                {QStringLiteral("ANZAHL"), Anzahl},
                {QStringLiteral("SIGMA"), Sigma},
                {QStringLiteral("MITTELWERT"), Mittelwert}});
    return id;
}

// Changes the new definition alone, leaving the count, the mean and the old definition as
// calculated. An unknown ID changes nothing and raises no error.
void TDM_Bodenrichtwertableitung::Update_Schritt2_BRW_Neu(int ID, const QString &Text)
{
    Ausfuehren(QStringLiteral("update BRWABLEITUNGSCHRITT2 SET\n BRW_NEU=:BRW_NEU\nwhere ID=:ID"),
               {{QStringLiteral("BRW_NEU"), Text}, {QStringLiteral("ID"), ID}});
}

// Loads the single values of a zone. The detail methods below work on these rows in memory and
// need the dataset open; Speichern_Schritt2Details writes the result.
void TDM_Bodenrichtwertableitung::Open_Schritt2Details(int Zone_ID)
{
    Open_Menge(Schritt2Details, Zone_ID);
}

void TDM_Bodenrichtwertableitung::Speichern_Schritt2Details()
{
    Post_DataSet(cds(Schritt2Details));
    Speichern_Menge(Schritt2Details);
}

void TDM_Bodenrichtwertableitung::Close_Schritt2Details()
{
    // Changes not saved before this are dropped.
    Close_Menge(Schritt2Details, false);
}

// Besides giving the answer, a hit becomes the current record, and the methods below read or edit
// it right afterwards. Feature and contract are enough to identify the row, since the dataset
// holds one zone only.
bool TDM_Bodenrichtwertableitung::Finde_Detail(int Vertrag, TBRWMerkmal Merkmal)
{
    return cds(Schritt2Details)
        .locate(QStringLiteral("ART;ID_VERTRAGSDATEN"), QVariantList {Get_BRWMerkmalscode(Merkmal), Vertrag});
}

// Adds the value or replaces the existing one. The search has to come immediately before
// Schreibe_Detail, which edits the record it has found.
void TDM_Bodenrichtwertableitung::Setze_Detailwert(int Vertrag, TBRWMerkmal Merkmal, bool Ausreisser,
                                                   const QString &Wert)
{
    Schreibe_Detail(!Finde_Detail(Vertrag, Merkmal), Vertrag, Merkmal, Ausreisser, Wert);
}

// Saves the search when the caller knows that the row does not exist yet. Calling it for an
// existing one would give two rows with the same key.
void TDM_Bodenrichtwertableitung::Neuer_Detailwert(int Vertrag, TBRWMerkmal Merkmal, bool Ausreisser,
                                                   const QString &Wert)
{
    Schreibe_Detail(true, Vertrag, Merkmal, Ausreisser, Wert);
}

// With Neu unset it changes the current record, so a successful Finde_Detail must precede it. In a
// new row the zone's key comes from the handler for new records, so only feature and contract are
// set here.
void TDM_Bodenrichtwertableitung::Schreibe_Detail(bool Neu, int Vertrag, TBRWMerkmal Merkmal, bool Ausreisser,
                                                  const QString &Wert)
{
    data::ClientDataSet &c = cds(Schritt2Details);
    if (Neu) {
        c.append();
        c.fieldByName(QStringLiteral("ART")).setValue(Get_BRWMerkmalscode(Merkmal));
        c.fieldByName(QStringLiteral("ID_VERTRAGSDATEN")).setValue(Vertrag);
    } else {
        c.edit();
    }
    c.fieldByName(QStringLiteral("WERT")).setValue(Wert);
    c.fieldByName(QStringLiteral("AUSREISSER")).setValue(Ausreisser ? 1 : 0);
    c.post();
}

// Changes the value but keeps the outlier mark. If there is no row yet, one is added that is not
// marked as an outlier.
void TDM_Bodenrichtwertableitung::Aendere_Detailwert(int Vertrag, TBRWMerkmal Merkmal, const QString &Wert)
{
    data::ClientDataSet &c = cds(Schritt2Details);
    const bool da = Finde_Detail(Vertrag, Merkmal);
    const bool ausreisser = da && c.fieldByName(QStringLiteral("AUSREISSER")).asInteger() != 0;
    Setze_Detailwert(Vertrag, Merkmal, ausreisser, Wert);
}

// The counterpart to Aendere_Detailwert: it changes the mark and keeps the value. A missing row
// raises an error here, since there would be no value to go with the mark.
void TDM_Bodenrichtwertableitung::Setze_Ausreisser(int Vertrag, TBRWMerkmal Merkmal, bool Ausreisser)
{
    if (!Finde_Detail(Vertrag, Merkmal))
        throw qz::Exception(QStringLiteral("Zu ändernder Detaildatensatz kann nicht gefunden werden."));
    data::ClientDataSet &c = cds(Schritt2Details);
    c.edit();
    c.fieldByName(QStringLiteral("AUSREISSER")).setValue(Ausreisser ? 1 : 0);
    c.post();
}

// A missing row raises an error rather than passing for a value that is no outlier.
bool TDM_Bodenrichtwertableitung::Ist_Ausreisser(int Vertrag, TBRWMerkmal Merkmal)
{
    if (!Finde_Detail(Vertrag, Merkmal))
        throw qz::Exception(QStringLiteral("Datensatz für Detailabfrage kann nicht gefunden werden."));
    return cds(Schritt2Details).fieldByName(QStringLiteral("AUSREISSER")).asInteger() != 0;
}

// --- step 3 ------------------------------------------------------------------------

void TDM_Bodenrichtwertableitung::Open_Anpassung_Vertraege(int Zonenprofil)
{
    // Closed first so that the new parameter takes effect with a fresh run of the query.
    Close_Anpassung_Vertraege();
    m_anpassungVertraege->paramByName(QStringLiteral("ID")).setValue(Zonenprofil);
    m_anpassungVertraege->open();
}

void TDM_Bodenrichtwertableitung::Close_Anpassung_Vertraege()
{
    m_anpassungVertraege->close();
}

// Must keep the joins and the condition AUSWAHL = 1 of the query opened by
// Open_Anpassung_Vertraege, so that the number matches its rows.
int TDM_Bodenrichtwertableitung::Anzahl_Anpassung_Vertraege(int Zonenprofil)
{
    return Zaehle(QStringLiteral("SELECT COUNT(V.ID) FROM SUCHERGEBNIS E "
                                 "INNER JOIN VERTRAGSDATEN V ON V.ID = E.ID_VERTRAGSDATEN "
                                 "INNER JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID "
                                 "WHERE E.ID_SUCHPROFILE=:ID AND E.AUSWAHL = 1"),
                  {{QStringLiteral("ID"), Zonenprofil}});
}

void TDM_Bodenrichtwertableitung::Open_Anpassung_Bodenrichtwerte(const QString &Zone, const QDate &Von,
                                                                 const QDate &Vor)
{
    // Von is included and Vor is not: from 1 January 2020 to 1 January 2024 the day numbers 43831
    // up to 45291 count, and a value of the new reference date stays out.
    Close_Anpassung_Bodenrichtwerte();
    m_anpassungBodenrichtwerte->paramByName(QStringLiteral("ZONE")).setValue(Zone.trimmed());
    m_anpassungBodenrichtwerte->paramByName(QStringLiteral("STICHTAG")).setValue(Tageszahl(Von));
    m_anpassungBodenrichtwerte->paramByName(QStringLiteral("Stichtag2")).setValue(Tageszahl(Vor));
    m_anpassungBodenrichtwerte->open();
}

void TDM_Bodenrichtwertableitung::Close_Anpassung_Bodenrichtwerte()
{
    m_anpassungBodenrichtwerte->close();
}

// Uses the same limits as Open_Anpassung_Bodenrichtwerte, so both speak of the same rows.
int TDM_Bodenrichtwertableitung::Anzahl_Bodenrichtwerte_Zeitraum(const QString &Zone, const QDate &Von,
                                                                 const QDate &Vor)
{
    return Zaehle(QStringLiteral("SELECT COUNT(ZONE)\nFROM\n  N_BODENRICHTWERTE\nWHERE ZONE=:Zone\n"
                                 "AND STICHTAG>=:Stichtag\nAND STICHTAG<:Stichtag2"),
                  {{QStringLiteral("Zone"), Zone.trimmed()},
                   {QStringLiteral("Stichtag"), Tageszahl(Von)},
                   {QStringLiteral("Stichtag2"), Tageszahl(Vor)}});
}

// Gives the non-empty values of one contract in a fixed order. No row at all means that none of
// its uses has an Ackerzahl.
void TDM_Bodenrichtwertableitung::Open_Ackerzahl(int Vertrag)
{
    Close_Ackerzahl();
    m_ackerzahl->paramByName(QStringLiteral("ID")).setValue(Vertrag);
    m_ackerzahl->open();
}

void TDM_Bodenrichtwertableitung::Close_Ackerzahl()
{
    m_ackerzahl->close();
}

// Works like Open_Ackerzahl, with the column GZ.
void TDM_Bodenrichtwertableitung::Open_Gruenlandzahl(int Vertrag)
{
    Close_Gruenlandzahl();
    m_gruenlandzahl->paramByName(QStringLiteral("ID")).setValue(Vertrag);
    m_gruenlandzahl->open();
}

void TDM_Bodenrichtwertableitung::Close_Gruenlandzahl()
{
    m_gruenlandzahl->close();
}

// Loads the stored adjustments of a zone's sales; new rows receive Zone_ID by themselves.
void TDM_Bodenrichtwertableitung::Open_AnpassungVertrag(int Zone_ID)
{
    Open_Menge(AnpassungVertrag, Zone_ID);
}

void TDM_Bodenrichtwertableitung::Speichern_AnpassungVertrag()
{
    Post_DataSet(cds(AnpassungVertrag));
    Speichern_Menge(AnpassungVertrag);
}

// Does not save, so Speichern_AnpassungVertrag has to run before it.
void TDM_Bodenrichtwertableitung::Close_AnpassungVertrag()
{
    Close_Menge(AnpassungVertrag, false);
}

// The counterpart for previous land values, whose rows are told apart by their date within the
// zone.
void TDM_Bodenrichtwertableitung::Open_AnpassungBRW(int Zone_ID)
{
    Open_Menge(AnpassungBRW, Zone_ID);
}

void TDM_Bodenrichtwertableitung::Speichern_AnpassungBRW()
{
    Post_DataSet(cds(AnpassungBRW));
    Speichern_Menge(AnpassungBRW);
}

// Drops unsaved changes, as for the sales.
void TDM_Bodenrichtwertableitung::Close_AnpassungBRW()
{
    Close_Menge(AnpassungBRW, false);
}

// Clears both adjustment tables for the zone, directly in the database. Datasets that are open at
// the time still hold the old rows and should be reopened.
void TDM_Bodenrichtwertableitung::Loesche_Anpassungen(int Zone_ID)
{
    const QVariantMap p {{QStringLiteral("ID"), Zone_ID}};
    Ausfuehren(QStringLiteral("DELETE FROM BRWABLEITUNGANPBRW WHERE ID_BRWABLEITUNG=:ID"), p);
    Ausfuehren(QStringLiteral("DELETE FROM BRWABLEITUNGANPVERTRAG WHERE ID_BRWABLEITUNG=:ID"), p);
}

// --- steps 4 and 5 ---------------------------------------------------------------------

void TDM_Bodenrichtwertableitung::Schreibe_Schritt4(bool Neu, const QString &Tabelle, const QString &Schluessel,
                                                    const QVariant &Schluesselwert, const QString &Wertspalte,
                                                    int Zone_ID, int Status, double Gewicht, double Wert)
{
    // the names are the module's own; the values go as parameters
    const QString sql = Neu ? QStringLiteral("INSERT INTO %1 (ID_BRWABLEITUNG, %2, STATUS, GEWICHT, %3) "
                                             "VALUES (:ID_BRWABLEITUNG, :%2, :STATUS, :GEWICHT, :%3)")
                            : QStringLiteral("UPDATE %1 SET GEWICHT=:GEWICHT, %3=:%3, STATUS=:STATUS "
                                             "WHERE ID_BRWABLEITUNG=:ID_BRWABLEITUNG AND %2=:%2");
    // The column names serve as parameter names too: with STICHTAG as the key, the update ends in
    // STICHTAG=:STICHTAG, and the map supplies a value under that very name. Zone and key are the
    // condition of an update, so it cannot change them.
    Ausfuehren(sql.arg(Tabelle, Schluessel, Wertspalte), {{QStringLiteral("ID_BRWABLEITUNG"), Zone_ID},
                                                          {Schluessel, Schluesselwert},
                                                          {QStringLiteral("STATUS"), Status},
                                                          {QStringLiteral("GEWICHT"), Gewicht},
                                                          {Wertspalte, Wert}});
}

// Does not test whether the row exists; the caller has to decide between inserting and updating.
void TDM_Bodenrichtwertableitung::Insert_Schritt4Vertrag(int Zone_ID, int Vertrag, int Status, double Gewicht,
                                                         double Kaufpreis)
{
    Schreibe_Schritt4(true, QStringLiteral("BRWABLEITUNGSCHRITT4VER"), QStringLiteral("ID_VERTRAGSDATEN"), Vertrag,
                      QStringLiteral("ANGEP_KAUFPREIS"), Zone_ID, Status, Gewicht, Kaufpreis);
}

// If no row fits zone and contract, nothing is changed and no error is raised.
void TDM_Bodenrichtwertableitung::Update_Schritt4Vertrag(int Zone_ID, int Vertrag, int Status, double Gewicht,
                                                         double Kaufpreis)
{
    Schreibe_Schritt4(false, QStringLiteral("BRWABLEITUNGSCHRITT4VER"), QStringLiteral("ID_VERTRAGSDATEN"), Vertrag,
                      QStringLiteral("ANGEP_KAUFPREIS"), Zone_ID, Status, Gewicht, Kaufpreis);
}

// The date is part of the key and is stored as a day number.
void TDM_Bodenrichtwertableitung::Insert_Schritt4BRW(int Zone_ID, int Status, double Gewicht, double Wert,
                                                     const QDate &Stichtag)
{
    Schreibe_Schritt4(true, QStringLiteral("BRWABLEITUNGSCHRITT4BRW"), QStringLiteral("STICHTAG"), Tageszahl(Stichtag),
                      QStringLiteral("ANGEP_BRW"), Zone_ID, Status, Gewicht, Wert);
}

// Stichtag selects the row to change. Moving a value to another date would take a new row.
void TDM_Bodenrichtwertableitung::Update_Schritt4BRW(int Zone_ID, int Status, double Gewicht, double Wert,
                                                     const QDate &Stichtag)
{
    Schreibe_Schritt4(false, QStringLiteral("BRWABLEITUNGSCHRITT4BRW"), QStringLiteral("STICHTAG"), Tageszahl(Stichtag),
                      QStringLiteral("ANGEP_BRW"), Zone_ID, Status, Gewicht, Wert);
}

int TDM_Bodenrichtwertableitung::Open_Schritt4Vertrag(int Gruppe)
{
    Close_Schritt4Vertrag();
    // Counts with the same joins as the query opened below, including the one to the contracts: a
    // row whose contract no longer exists is missing from both.
    const int n = Zaehle(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGSCHRITT4VER S "
                                        "INNER JOIN BRWABLEITUNG B ON B.ID = S.ID_BRWABLEITUNG "
                                        "INNER JOIN VERTRAGSDATEN V ON V.ID = S.ID_VERTRAGSDATEN "
                                        "WHERE B.ID_SUCHPROFILE=:ID"),
                         {{QStringLiteral("ID"), Gruppe}});
    m_schritt4Vertrag->paramByName(QStringLiteral("ID")).setValue(Gruppe);
    m_schritt4Vertrag->open();
    return n;
}

void TDM_Bodenrichtwertableitung::Close_Schritt4Vertrag()
{
    m_schritt4Vertrag->close();
}

// Opens the weighted previous values of the whole group and returns their number. The contracts
// play no part in it, unlike in Open_Schritt4Vertrag.
int TDM_Bodenrichtwertableitung::Open_Schritt4BRW(int Gruppe)
{
    Close_Schritt4BRW();
    const int n = Zaehle(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGSCHRITT4BRW S "
                                        "INNER JOIN BRWABLEITUNG B ON B.ID = S.ID_BRWABLEITUNG "
                                        "WHERE B.ID_SUCHPROFILE=:ID"),
                         {{QStringLiteral("ID"), Gruppe}});
    m_schritt4BRW->paramByName(QStringLiteral("ID")).setValue(Gruppe);
    m_schritt4BRW->open();
    return n;
}

void TDM_Bodenrichtwertableitung::Close_Schritt4BRW()
{
    m_schritt4BRW->close();
}

// The settings are keyed by the group alone, so there is at most one row; for a group without
// settings the dataset opens empty.
void TDM_Bodenrichtwertableitung::Open_Einstellung(int Gruppe)
{
    Open_Menge(Einstellung, Gruppe);
}

// Saves on closing. To keep changes, call this before opening the settings of another group.
void TDM_Bodenrichtwertableitung::Close_Einstellung()
{
    Close_Menge(Einstellung, true);
}

} // namespace qz::brw
