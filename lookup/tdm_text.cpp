/*
 * Opens the database rows of one contract in groups, so that windows and documents can read them
 * through named queries and data sources. The constructor turns a table of definitions into closed
 * queries; some follow the current row of a master, the others get their key when their group is
 * opened. Open_Vertragsdaten has to succeed first, because the other groups take the contract ID
 * from its open row, and some need the building rows as well. Most groups run through Gruppe,
 * which closes what is open before opening and again after a failure. Sums and counts use
 * short-lived queries of their own, and the last part deals with file names and an ODBC
 * connection.
 */
#include "lookup/tdm_text.h"

#include "core/auswahllisten.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/odbc/odbcverbindung.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <QFile>

#include <QFileInfo>
#include <cmath>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace qz;

namespace {

// One row describes one dataset. The constructor tests master and quelle by their first character,
// so an unused entry has to be an empty string and not a null pointer.
struct Definition {
    const char *name;
    const char *sql;
    const char *master; // empty: no master
    bool zentral; // in the central edit transaction
    const char *quelle; // empty: DS_ + name without IBQuery_
};

// The ID here is that of the memo row itself. It is read from a column of the owning row, for
// example ID_MEMO of the contract, and is not the contract ID.
const char *const kMemo = "SELECT ID, TEXT FROM MEMOFELDER WHERE ID=:ID";

// The order matters: a master must stand before its details, because the constructor looks it up
// among the datasets built so far and otherwise leaves the detail without a master. The parameter
// :ID means a contract, a building, a parcel or another key depending on the statement. Three
// entries name their key differently: IBQuery_Betriebskosten uses :IDBWK, the two
// Ausstattungsstandards use :ID_VERTRAGSDATEN.
const Definition kDatensaetze[] = {
    {"IBQuery_Vertragsdaten", "SELECT * FROM VERTRAGSDATEN WHERE ID=:ID", "", false, ""},
    {"IBQuery_FREIE_DEFINITION", "SELECT * FROM FREIE_DEFINITION WHERE ID_VERTRAGSDATEN=:ID", "IBQuery_Vertragsdaten",
     false, ""},
    {"IBQuery_Vergleichswert", "SELECT * FROM VERGLEICHSWERT WHERE ID_VERTRAGSDATEN=:ID", "", false, ""},
    {"IBQuery_Grundbuch",
     "SELECT GRUNDBUCH_LFD_NR, GRUNDBUCHBAND, GRUNDBUCHBEZIRK, GRUNDBUCHBLATT, ID, ID_VERTRAGSDATEN, "
     "RECHTE_BELASTUNGEN FROM GRUNDBUCH WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID",
     "IBQuery_Vertragsdaten", false, ""},
    {"IBQuery_Flurstueck", "SELECT * FROM FLURSTUECKE WHERE ID_GRUNDBUCH=:ID ORDER BY ID", "IBQuery_Grundbuch", false,
     ""},
    {"IBQuery_Nutzungen",
     "SELECT AZ, BODENSCHAETZUNG, EMZ, FLAECHE, GZ, ID, ID_FLURSTUECKE, NUTZUNGSART, TEILFLAECHE FROM NUTZUNGEN WHERE "
     "ID_FLURSTUECKE=:ID ORDER BY ID",
     "IBQuery_Flurstueck", false, "dS_Nutzungen"},
    {"IBQuery_Vertrag_Bemerkung", kMemo, "", false, ""},
    {"IBQuery_Historie_Bemerkung", kMemo, "", false, ""},
    {"IBQuery_Erfassung_Bemerkung", kMemo, "", false, ""},
    {"IBQuery_UnbebautesBaureifesLand", "SELECT * FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=:ID", "", false, ""},
    {"IBQuery_UBL_LAGE_FL_SONSTIGE",
     "SELECT BEZ, FAKTOR, ID, ID_VERTRAGSDATEN FROM LAGE_FL_SONSTIGE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID", "", false,
     ""},
    {"IBQuery_GRDST_ABSCHLAG", "SELECT * FROM GRDST_ABSCHLAG WHERE ID_VERTRAGSDATEN=:ID ORDER BY NUMMER", "", true, ""},
    {"IBQuery_Bemerkung_UBBL", "SELECT * FROM MEMOFELDER WHERE ID=:ID", "", false, ""},
    {"IBQuery_Erbbau", "SELECT * FROM ERBBAU WHERE ID_VERTRAGSDATEN=:ID", "", false, ""},
    {"IBQuery_HEIMFALL", "SELECT BEZ, ID, ID_VERTRAGSDATEN FROM HEIMFALL WHERE ID_VERTRAGSDATEN=:ID", "", false, ""},
    {"IBQuery_Bemerkung_Erbbau", kMemo, "", false, ""},
    {"IBQuery_Gebaeude", "SELECT * FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID", "", false, ""},
    {"IBQuery_Sachwert", "SELECT * FROM SACHWERT WHERE ID_VERTRAGSDATEN=:ID", "", false, ""},
    {"IBQuery_Geb_Aussenanlagen",
     "SELECT BEZEICHUNG, ID, ID_VERTRAGSDATEN, WERT FROM AUSSENANLAGEN WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID", "",
     false, ""},
    {"IBQuery_Mieteinheiten",
     "SELECT AUSSTATTUNG, ETAGE, FLAECHE, ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, LAGE, MIETAENDERUNG, MIETE_ORT_GES, "
     "MIETE_ORT_QM, MIETE_TAT_GES, MIETE_TAT_QM, NUTZUNG, NUTZUNG_PRIVAT, ORIENTIERUNG, PLAN_NR, TATNET_TXT, TATNETTO, "
     "ID_BWK, BWK_PROZ, BWK_WERT, BWK_WERT_QM, LFD_NR, MIETLAUFZEIT FROM MIETEINHEITEN WHERE ID_GEBAEUDE=:ID ORDER BY "
     "ID",
     "IBQuery_Gebaeude", false, ""},
    {"IBQuery_BWK", "SELECT * FROM BWK WHERE ID=:ID", "", false, ""},
    {"IBQuery_MEH_BWK", "SELECT * FROM BWK WHERE ID=:ID", "", false, ""},
    {"IBQuery_Betriebskosten", "SELECT * FROM BETRIEBSKOSTEN WHERE ID_BWK=:IDBWK", "", false, ""},
    {"IBQuery_NHK_ZUABSCHLAG", "SELECT * FROM NHK_ZUABSCHLAG WHERE ID_GEBAEUDE=:ID ORDER BY ID", "", true, ""},
    {"IBQuery_GEb_BauteilEinrichtung",
     "SELECT ART, BEZEICHNUNG, ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, WERT FROM BAUTEILEINRICHTUNG WHERE ID_GEBAEUDE=:ID "
     "AND ART=:Art ORDER BY ID",
     "", false, "DS_Geb_BauteilEinrichtung"},
    {"IBQuery_Hauptgebaeude", "SELECT * FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=:ID AND HAUPTGEBAEUDE=1 ORDER BY ID", "",
     false, ""},
    {"IBQuery_RND_Bestimmung", "SELECT * FROM RND_BESTIMMUNG WHERE ID_GEBAEUDE=:ID ORDER BY ID", "", false, ""},
    {"IBQuery_Teileigentum", "SELECT * FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID", "", false, ""},
    {"IBQuery_Stellplaetze", "SELECT * FROM STELLPLAETZE WHERE ID_VERTRAGSDATEN=:ID", "", false, ""},
    {"IBQuery_SONDERNUTZUNG", "SELECT BEZ, ID, ID_VERTRAGSDATEN, WERT FROM SONDERNUTZUNG WHERE ID_VERTRAGSDATEN=:ID",
     "", false, ""},
    {"IBQuery_WTE_Ausstattungsstandards_2010",
     "SELECT * FROM TEILEIGENTUM_AUSST_STD_2010 where ID_VERTRAGSDATEN=:ID_VERTRAGSDATEN", "", true, ""},
    {"IBQuery_WTE_Ausstattungsstandards",
     "select * from TEILEIGENTUM_AUSST_STD where ID_VERTRAGSDATEN=:ID_VERTRAGSDATEN", "", true, ""},
    {"IBQuery_WTE_BauteilEinrichtung",
     "SELECT * FROM BAUTEILEINRICHTUNG WHERE ID_VERTRAGSDATEN=:ID AND ART=:Art ORDER BY ID", "", false, ""},
    {"IBQuery_Besonderheiten", "SELECT * FROM BESONDERHEITEN WHERE ID_VERTRAGSDATEN=:ID AND ART=:Art ORDER BY ID", "",
     false, ""},
    {"IBQuery_Besonderheiten_Wert",
     "SELECT * FROM BESONDERHEITEN_WERT WHERE ID_VERTRAGSDATEN=:ID AND ART=:Art ORDER BY ID", "", false, ""},
    {"IBQuery_ABW_TEILBEREICHE",
     "SELECT * FROM ABW_TEILBEREICHE WHERE ID_VERTRAGSDATEN=:ID AND ART=:Art ORDER BY NUMMER", "", false, ""},
    {"IBQuery_VERHAELTNISSE", "SELECT * FROM VERHAELTNISSE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID", "", false, ""},
    {"IBQuery_Adressen",
     "SELECT ANREDE, ART, BERUF, FIRMA, FIRMA2, FIRMA3, HAUSNUMMER, ID, ID_VERTRAGSDATEN, NACHNAME, NATION, NUMMER, "
     "ORTSNAME, POSTLEITZAHL, STRASSE, TITEL, VORNAME FROM KAEUFER_VERKAUEFER WHERE ID_VERTRAGSDATEN=:ID AND ART=:Art "
     "ORDER BY NUMMER",
     "", false, ""},
    {"IBQuery_Adressen_Kontakt", "SELECT * FROM KAEUFER_KONTAKT WHERE ID_KAEUFER_VERKAUEFER=:ID", "IBQuery_Adressen",
     false, ""},
    {"IBQuery_ZUS_OBJEKTE", "SELECT * FROM ZUS_OBJEKTE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID", "", false, ""},
};

void Setze(data::Query &q, const char *param, const QVariant &wert)
{
    q.paramByName(QString::fromLatin1(param)).setValue(wert);
}

void Oeffne_Erste(data::Query &q)
{
    q.open();
    q.first();
}

} // namespace

// The query belongs to this struct, while the data source is created with the TDM_Text as its
// owner and is therefore a plain pointer here.
struct TDM_Text::Datensatz {
    QString name;
    std::unique_ptr<data::Query> query;
    data::DataSource *quelle = nullptr;
};

// Builds and wires all datasets but opens none. Datenbanken must not be null, since its database
// is used already in the initialiser list.
TDM_Text::TDM_Text(TDM_Datenbanken *Datenbanken, QObject *owner)
    : QObject(owner)
    , IBTransaction_Edit(std::make_unique<fb::Transaction>(Datenbanken->IBDatabase_Quendra))
    , m_dm(Datenbanken)
{
    setObjectName(QStringLiteral("DM_Text"));
    // As in Close_Vertragsdaten, changes that were not committed explicitly are discarded when the
    // transaction ends.
    IBTransaction_Edit->setDefaultAction(fb::TransactionAction::Rollback);
    for (const Definition &d : kDatensaetze) {
        auto ds = std::make_unique<Datensatz>();
        ds->name = QString::fromLatin1(d.name);
        // Datasets marked zentral work in the transaction of the central data module, so the
        // rollback in Close_Vertragsdaten does not reach their changes.
        ds->query =
            std::make_unique<data::Query>(Datenbanken->IBDatabase_Quendra,
                                          d.zentral ? Datenbanken->IBTransaction_Edit.get() : IBTransaction_Edit.get());
        ds->query->setObjectName(ds->name);
        ds->query->sql().setText(QString::fromLatin1(d.sql));
        ds->quelle = new data::DataSource(ds->query.get(), this);
        // Without a name of its own the source is named after the query: IBQuery_Grundbuch gives
        // DS_Grundbuch. QString::remove changes the string it is called on, hence the copy, which
        // keeps ds->name intact for Suche.
        ds->quelle->setObjectName(*d.quelle
                                      ? QString::fromLatin1(d.quelle)
                                      : QStringLiteral("DS_") + QString(ds->name).remove(QStringLiteral("IBQuery_")));
        // a detail follows the data source of its master dataset (defined before it)
        if (*d.master)
            if (Datensatz *master = Suche(QString::fromLatin1(d.master)))
                ds->query->setDataSource(master->quelle);
        m_datensaetze.push_back(std::move(ds));
    }

    // the contract's calculated fields and text handlers
    data::Query &v = Q("IBQuery_Vertragsdaten");
    v.declareField(QStringLiteral("STR_TEILMARKT"), data::FieldKind::Calculated, data::FieldType::String, 50);
    v.declareField(QStringLiteral("STR_OBJEKTART"), data::FieldKind::Calculated, data::FieldType::String, 50);
    v.declareField(QStringLiteral("BODENWERT_REL_RD"), data::FieldKind::Calculated, data::FieldType::Float)
        .setDisplayFormat(QStringLiteral("#,###,##0.00"));
    // The handlers may capture this because the queries they hang on are owned by this object.
    v.onCalcFields = [this](data::DataSet &) { Vertragsdaten_Berechnen(); };
    v.afterOpen = [this](data::DataSet &) { Vertragsdaten_Geoeffnet(); };
    Q("IBQuery_Adressen").afterOpen = [](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("POSTLEITZAHL")).onSetText = &TDM_Datenbanken::PLZ_SetText;
    };

    // the operating costs follow the building or rental unit moved to last
    data::Query &geb = Q("IBQuery_Gebaeude");
    geb.afterOpen = [this](data::DataSet &) { Bewirtschaftung_Folgen(Q("IBQuery_Gebaeude"), "IBQuery_BWK"); };
    // Moving to another row needs the same work as opening, because each building or rental unit
    // refers to its own row in BWK.
    geb.afterScroll = geb.afterOpen;
    // Both masters share IBQuery_Betriebskosten, so closing either one closes the cost rows,
    // whichever of the two they were showing.
    geb.beforeClose = [this](data::DataSet &) { Schliesse({"IBQuery_BWK", "IBQuery_Betriebskosten"}); };
    data::Query &meh = Q("IBQuery_Mieteinheiten");
    meh.afterOpen = [this](data::DataSet &) { Bewirtschaftung_Folgen(Q("IBQuery_Mieteinheiten"), "IBQuery_MEH_BWK"); };
    meh.afterScroll = meh.afterOpen;
    meh.beforeClose = [this](data::DataSet &) { Schliesse({"IBQuery_MEH_BWK", "IBQuery_Betriebskosten"}); };

    // display formats the documents print with
    struct Format {
        const char *datensatz;
        const char *feld;
        const char *format;
    };
    // A # digit is left out when it is not needed, a 0 digit is always printed: with 0.0# the
    // value 2 keeps one decimal place and 2.25 shows two, while #0.## prints 2 without decimals.
    static const Format kFormate[] = {
        {"IBQuery_UnbebautesBaureifesLand", "BRW_LAGE_VG_BRW", "#0.##"},
        {"IBQuery_UnbebautesBaureifesLand", "WBAUL_WARTEZEIT", "0.0#"},
        {"IBQuery_UnbebautesBaureifesLand", "WZEIT_BODEN_BIS", "0.0#"},
        {"IBQuery_UnbebautesBaureifesLand", "WZEIT_BODEN_NACH", "0.0#"},
        {"IBQuery_UnbebautesBaureifesLand", "WZEIT_BPLAN_BIS", "0.0#"},
        {"IBQuery_UnbebautesBaureifesLand", "WZEIT_BPLANAUF_BIS", "0.0#"},
        {"IBQuery_UnbebautesBaureifesLand", "WZEIT_WARTEZ_JAHRE", "0.0#"},
        {"IBQuery_Sachwert", "BER_KP_ROHERTRAG", "0.00"},
        {"IBQuery_Sachwert", "BER_KP_REINERTRAG", "0.00"},
        {"IBQuery_Sachwert", "BER_KP_BRIBGFUR", "0.00"},
        {"IBQuery_Geb_Aussenanlagen", "WERT", "#,###,##0.00"},
        {"IBQuery_GEb_BauteilEinrichtung", "WERT", "#,###,##0.00"},
        {"IBQuery_WTE_BauteilEinrichtung", "WERT", "#,###,##0.00"},
        {"IBQuery_Besonderheiten", "WERT", "#,###,##0.00"},
        {"IBQuery_Besonderheiten_Wert", "WERT", "#,###,##0.00"},
        {"IBQuery_ABW_TEILBEREICHE", "WERT", "#,###,##0.00"},
        {"IBQuery_ABW_TEILBEREICHE", "WERT_QM", "#,###,##0.00"},
        {"IBQuery_ABW_TEILBEREICHE", "FLAECHE", "#0.##"},
    };
    // Each dataset named in the table must exist in kDatensaetze, since Q does not check for an
    // unknown name.
    for (const Format &f : kFormate)
        Q(f.datensatz).declareField(QString::fromLatin1(f.feld)).setDisplayFormat(QString::fromLatin1(f.format));
}

// Defined here and not in the header because destroying the list of datasets needs the complete
// type Datensatz, which only this source file knows.
TDM_Text::~TDM_Text() = default;

// Compares names without regard to case and returns null for an unknown one. While the constructor
// runs it finds only the datasets already added.
TDM_Text::Datensatz *TDM_Text::Suche(const QString &Name) const
{
    for (const auto &d : m_datensaetze)
        if (d->name.compare(Name, Qt::CaseInsensitive) == 0)
            return d.get();
    return nullptr;
}

// For names that come from outside: an unknown one gives null, where Q would dereference it.
data::Query *TDM_Text::Query(const QString &Name) const
{
    Datensatz *d = Suche(Name);
    return d ? d->query.get() : nullptr;
}

// Searches by the object name of the data source, not of the dataset: DS_Grundbuch is found,
// IBQuery_Grundbuch gives null.
data::DataSource *TDM_Text::Quelle(const QString &Name) const
{
    for (const auto &d : m_datensaetze)
        if (d->quelle->objectName().compare(Name, Qt::CaseInsensitive) == 0)
            return d->quelle;
    return nullptr;
}

// Only for names listed in kDatensaetze, because the result of Query is dereferenced without a
// test.
data::Query &TDM_Text::Q(const char *Name) const
{
    return *Query(QString::fromLatin1(Name));
}

// Closes in the order given. Closing IBQuery_Gebaeude or IBQuery_Mieteinheiten also closes their
// BWK and cost rows through the beforeClose handlers.
void TDM_Text::Schliesse(std::initializer_list<const char *> Namen)
{
    for (const char *n : Namen)
        Q(n).close();
}

// Reads the ID from the current contract row each time instead of remembering it, so
// IBQuery_Vertragsdaten has to be open.
int TDM_Text::Vertrag() const
{
    return Q("IBQuery_Vertragsdaten").fieldByName(QStringLiteral("ID")).asInteger();
}

// Either the whole group is open and the result is true, or it is closed again and the result is
// false. If IBQuery_HEIMFALL cannot be opened in Open_Erbbau, for instance, IBQuery_Erbbau does
// not stay open alone. The cause of the failure is not passed on. The first closing stands outside
// the try block, so an exception from it reaches the caller.
bool TDM_Text::Gruppe(void (TDM_Text::*Schliessen)(), const std::function<void()> &Oeffnen)
{
    (this->*Schliessen)();
    try {
        Oeffnen();
        return true;
    } catch (...) {
        // A second exception while cleaning up would leave this function instead of the result
        // false, so it is caught and only logged.
        try {
            (this->*Schliessen)();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Textmodul: Schließen nach fehlgeschlagenem Öffnen");
        }
        return false;
    }
}

// --- contract ---------------------------------------------------------------------------------

void TDM_Text::Vertragsdaten_Berechnen()
{
    data::Query &v = Q("IBQuery_Vertragsdaten");
    const data::Field &rel = v.fieldByName(QStringLiteral("BODENWERT_RELATIV"));
    data::Field &rd = v.fieldByName(QStringLiteral("BODENWERT_REL_RD"));
    // A missing or zero relative land value leaves the rounded field empty, so it does not appear
    // as 0.00.
    if (rel.isNull() || Ist_Null(rel.asFloat()))
        rd.clear();
    else
        rd.setAsFloat(static_cast<double>(Runden(2, rel.asFloat())));
    QString teilmarkt;
    QString objektart;
    // The data module and its lists may be absent or closed; the texts then stay empty instead of
    // the calculation failing.
    Auswahllisten *listen = m_dm ? m_dm->Auswahllisten() : nullptr;
    if (listen && listen->Teilmarkt_Liste() && listen->Teilmarkt_Liste()->isActive())
        Get_Bez_aus_Query(*listen->Teilmarkt_Liste(), v.fieldByName(QStringLiteral("VIEW_TEILMARKT")).value(),
                          teilmarkt);
    const data::Field &feld1 = v.fieldByName(QStringLiteral("GEMEINBEDARF_FELD_1"));
    const data::Field &flag = v.fieldByName(QStringLiteral("GEMEINBEDARF_FLAG"));
    // Field value 3 together with flag 1 fixes the text and takes precedence over the list of
    // object kinds. With 3 and flag 0, or with either one null, the designation comes from the
    // list.
    if (!feld1.isNull() && feld1.asInteger() == 3 && !flag.isNull() && flag.asInteger() == 1)
        objektart = QStringLiteral("bleibende Gemeinbedarsfläche");
    else if (listen && listen->Objektart_Liste() && listen->Objektart_Liste()->isActive())
        Get_Bez_aus_Query(*listen->Objektart_Liste(), v.fieldByName(QStringLiteral("VIEW_OBJEKTART")).value(),
                          objektart);
    // Both texts are written even when empty, so that nothing found for this row also means
    // nothing shown.
    v.fieldByName(QStringLiteral("STR_TEILMARKT")).setAsString(teilmarkt);
    v.fieldByName(QStringLiteral("STR_OBJEKTART")).setAsString(objektart);
}

void TDM_Text::Vertragsdaten_Geoeffnet()
{
    data::Query &v = Q("IBQuery_Vertragsdaten");
    // findField is used because a column that does not exist is to be skipped, not treated as an
    // error.
    for (const char *s : {"POSTLEITZAHL", "GR_POSTLEITZAHL"})
        if (data::Field *f = v.findField(QString::fromLatin1(s)))
            f->onSetText = &TDM_Datenbanken::PLZ_SetText;
    // The setting is read when the contract is opened; a later change takes effect with the next
    // opening.
    const bool datenschutz = m_dm && m_dm->Datenschutz_Erfasser;
    for (int i = 0; i < v.fieldCount(); ++i) {
        data::Field &f = v.fieldAt(i);
        const QString name = f.fieldName().trimmed().toUpper();
        if (name != QLatin1String("USER_ERSTELLT") && name != QLatin1String("USER_GEAENDERT"))
            continue;
        // Only the displayed text is emptied, the stored user name is untouched. The other branch
        // removes a handler that may remain from an earlier opening with data protection on.
        if (datenschutz)
            f.onGetText = [](data::Field &, QString &text, bool) { text.clear(); };
        else
            f.onGetText = nullptr;
    }
}

// The ID -1 stands for no contract. It is turned away before Gruppe runs, so a contract that is
// already open stays open.
bool TDM_Text::Open_Vertragsdaten(int ID)
{
    if (ID == -1)
        return false;
    return Gruppe(&TDM_Text::Close_Vertragsdaten, [&] {
        // Closing the previous contract has rolled the transaction back, so it normally has to be
        // started anew here.
        if (!IBTransaction_Edit->isActive())
            IBTransaction_Edit->start();
        data::Query &v = Q("IBQuery_Vertragsdaten");
        Setze(v, "ID", ID);
        v.open();
        // No parameter is set because this query follows the contract row as its master; it can
        // therefore only be opened after the contract.
        Q("IBQuery_FREIE_DEFINITION").open();
        Setze(Q("IBQuery_Vergleichswert"), "ID", ID);
        Q("IBQuery_Vergleichswert").open();
        // Each of these three is the master of the next. The parcels shown are those of the
        // current land register entry, and the uses are those of the current parcel.
        Q("IBQuery_Grundbuch").open();
        Q("IBQuery_Flurstueck").open();
        Q("IBQuery_Nutzungen").open();
        const std::pair<const char *, const char *> memos[] = {{"IBQuery_Vertrag_Bemerkung", "ID_MEMO"},
                                                               {"IBQuery_Historie_Bemerkung", "ID_MEMO_HISTORIE"},
                                                               {"IBQuery_Erfassung_Bemerkung", "ID_MEMO_ERFASSUNG"}};
        for (const auto &[name, spalte] : memos) {
            data::Query &m = Q(name);
            // Close_Vertragsdaten does not include the memos, so each is closed here before it
            // gets a new key.
            m.close();
            // A contract without a memo passes null, and since a comparison with null is never
            // true in SQL the query then opens without rows.
            Setze(m, "ID", v.fieldByName(QString::fromLatin1(spalte)).value());
            m.open();
        }
    });
}

void TDM_Text::Close_Vertragsdaten()
{
    Schliesse({"IBQuery_Vertragsdaten", "IBQuery_Nutzungen", "IBQuery_Flurstueck", "IBQuery_Grundbuch",
               "IBQuery_FREIE_DEFINITION", "IBQuery_Vergleichswert"});
    // Discards all uncommitted changes of this transaction, including those in the other groups,
    // whose queries run in it unless they are marked zentral.
    if (IBTransaction_Edit->isActive())
        IBTransaction_Edit->rollback();
}

// --- groups -------------------------------------------------------------------------------------

bool TDM_Text::Open_UBBL()
{
    return Gruppe(&TDM_Text::Close_UBBL, [&] {
        // Read inside the function passed to Gruppe, so that an exception here also ends in false.
        const int id = Vertrag();
        data::Query &land = Q("IBQuery_UnbebautesBaureifesLand");
        Setze(land, "ID", id);
        land.open();
        Setze(Q("IBQuery_UBL_LAGE_FL_SONSTIGE"), "ID", id);
        Q("IBQuery_UBL_LAGE_FL_SONSTIGE").open();
        Setze(Q("IBQuery_GRDST_ABSCHLAG"), "ID", id);
        Q("IBQuery_GRDST_ABSCHLAG").open();
        // The key of the remark stands in the land row, which therefore has to be opened before
        // it.
        Setze(Q("IBQuery_Bemerkung_UBBL"), "ID", land.fieldByName(QStringLiteral("ID_BEMERKUNGEN")).value());
        Q("IBQuery_Bemerkung_UBBL").open();
    });
}

void TDM_Text::Close_UBBL()
{
    Schliesse({"IBQuery_Bemerkung_UBBL", "IBQuery_UnbebautesBaureifesLand", "IBQuery_UBL_LAGE_FL_SONSTIGE",
               "IBQuery_GRDST_ABSCHLAG"});
}

bool TDM_Text::Open_Erbbau()
{
    return Gruppe(&TDM_Text::Close_Erbbau, [&] {
        const int id = Vertrag();
        data::Query &erbbau = Q("IBQuery_Erbbau");
        Setze(erbbau, "ID", id);
        erbbau.open();
        Setze(Q("IBQuery_HEIMFALL"), "ID", id);
        Q("IBQuery_HEIMFALL").open();
        // As with the land remark, the key comes from the row opened above and not from the
        // contract.
        Setze(Q("IBQuery_Bemerkung_Erbbau"), "ID", erbbau.fieldByName(QStringLiteral("ID_BEMERKUNGEN")).value());
        Q("IBQuery_Bemerkung_Erbbau").open();
    });
}

void TDM_Text::Close_Erbbau()
{
    Schliesse({"IBQuery_Bemerkung_Erbbau", "IBQuery_Erbbau", "IBQuery_HEIMFALL"});
}

bool TDM_Text::Open_Gebaeude()
{
    return Gruppe(&TDM_Text::Close_Gebaeude, [&] {
        const int id = Vertrag();
        // Both are keyed by the contract and placed on their first row, which makes the first
        // building the master for the rental units below.
        for (const char *n : {"IBQuery_Gebaeude", "IBQuery_Sachwert"}) {
            Setze(Q(n), "ID", id);
            Oeffne_Erste(Q(n));
        }
        Setze(Q("IBQuery_Geb_Aussenanlagen"), "ID", id);
        Q("IBQuery_Geb_Aussenanlagen").open();
        // Opened last because it follows the current building. Its afterOpen handler then takes
        // over IBQuery_Betriebskosten, so the costs afterwards belong to the current rental unit
        // and no longer to the building.
        Q("IBQuery_Mieteinheiten").open();
    });
}

void TDM_Text::Close_Gebaeude()
{
    // The BWK and cost rows are not listed, since the beforeClose handlers of the buildings and
    // rental units close them.
    Schliesse({"IBQuery_Gebaeude", "IBQuery_Sachwert", "IBQuery_Geb_Aussenanlagen", "IBQuery_Mieteinheiten"});
}

// Reopens Ziel and the shared cost rows for the current row of Quelle. A building with ID_BWK 12
// opens the BWK row 12 and the operating costs with ID_BWK 12; a row without a reference leaves
// both closed.
void TDM_Text::Bewirtschaftung_Folgen(data::Query &Quelle, const char *Ziel)
{
    data::Query &bwk = Q(Ziel);
    data::Query &kosten = Q("IBQuery_Betriebskosten");
    bwk.close();
    // The handlers also run for a source without rows, where there is no reference to read. A
    // missing column is treated in the same way as a null value.
    const data::Field *id =
        Quelle.isActive() && !Quelle.isEmpty() ? Quelle.findField(QStringLiteral("ID_BWK")) : nullptr;
    const bool vorhanden = id && !id->isNull();
    if (vorhanden) {
        Setze(bwk, "ID", id->value());
        bwk.open();
    }
    kosten.close();
    if (vorhanden) {
        Setze(kosten, "IDBWK", id->value());
        kosten.open();
    }
}

bool TDM_Text::Open_Teileigentum()
{
    return Gruppe(&TDM_Text::Close_Teileigentum, [&] {
        const int id = Vertrag();
        Setze(Q("IBQuery_Teileigentum"), "ID", id);
        Oeffne_Erste(Q("IBQuery_Teileigentum"));
        for (const char *n : {"IBQuery_Stellplaetze", "IBQuery_SONDERNUTZUNG"}) {
            Setze(Q(n), "ID", id);
            Q(n).open();
        }
        for (const char *n : {"IBQuery_WTE_Ausstattungsstandards_2010", "IBQuery_WTE_Ausstattungsstandards"}) {
            // These two statements name their parameter after the column, so they cannot share the
            // loop above.
            Setze(Q(n), "ID_VERTRAGSDATEN", id);
            Q(n).open();
        }
    });
}

void TDM_Text::Close_Teileigentum()
{
    Schliesse({"IBQuery_Teileigentum", "IBQuery_Stellplaetze", "IBQuery_SONDERNUTZUNG",
               "IBQuery_WTE_Ausstattungsstandards_2010", "IBQuery_WTE_Ausstattungsstandards"});
}

bool TDM_Text::Open_Besonderheiten()
{
    // Pairs each dataset with its table. The statements built from them replace those of
    // kDatensaetze for the rest of the object's life and drop the filter on ART, so only :ID is
    // left to bind.
    static const std::pair<const char *, const char *> kTabellen[] = {
        {"IBQuery_Besonderheiten", "BESONDERHEITEN"},
        {"IBQuery_Besonderheiten_Wert", "BESONDERHEITEN_WERT"},
        {"IBQuery_ABW_TEILBEREICHE", "ABW_TEILBEREICHE"},
        {"IBQuery_VERHAELTNISSE", "Verhaeltnisse"}};
    // The statements are exchanged before Gruppe does its own closing, so the datasets must be
    // closed here already.
    Close_Besonderheiten();
    // every kind, all four in the order of their running numbers
    for (const auto &[name, tabelle] : kTabellen)
        Q(name).sql().setLines({QStringLiteral("SELECT * FROM"), QString::fromLatin1(tabelle),
                                QStringLiteral("WHERE ID_VERTRAGSDATEN=:ID"), QStringLiteral("ORDER BY NUMMER")});
    return Gruppe(&TDM_Text::Close_Besonderheiten, [&] {
        for (const auto &[name, tabelle] : kTabellen) {
            Setze(Q(name), "ID", Vertrag());
            Oeffne_Erste(Q(name));
        }
    });
}

void TDM_Text::Close_Besonderheiten()
{
    Schliesse(
        {"IBQuery_Besonderheiten", "IBQuery_Besonderheiten_Wert", "IBQuery_ABW_TEILBEREICHE", "IBQuery_VERHAELTNISSE"});
}

// Shows the addresses of one kind, Art, of the open contract. For another kind it is called again,
// which replaces the rows.
bool TDM_Text::Open_Adressen(quint8 Art)
{
    data::Query &a = Q("IBQuery_Adressen");
    // The parameters are set before Gruppe runs, so the old rows have to be closed at this point.
    Close_Adressen();
    Setze(a, "ID", Vertrag());
    Setze(a, "Art", Art);
    return Gruppe(&TDM_Text::Close_Adressen, [&] {
        a.open();
        // Stepping on and back leaves the first address current, and the contact rows opened next
        // follow that address.
        a.next();
        a.first();
        Q("IBQuery_Adressen_Kontakt").open();
    });
}

void TDM_Text::Close_Adressen()
{
    Schliesse({"IBQuery_Adressen", "IBQuery_Adressen_Kontakt"});
}

bool TDM_Text::Open_Ext_Objekte()
{
    return Gruppe(&TDM_Text::Close_Ext_Objekte, [&] {
        Setze(Q("IBQuery_ZUS_OBJEKTE"), "ID", Vertrag());
        Q("IBQuery_ZUS_OBJEKTE").open();
    });
}

void TDM_Text::Close_Ext_Objekte()
{
    Schliesse({"IBQuery_ZUS_OBJEKTE"});
}

bool TDM_Text::Open_NHK_Zuabschlag()
{
    return Gruppe(&TDM_Text::Close_NHK_Zuabschlag, [&] {
        // The key is the current building, so Open_Gebaeude has to come first. There is no master
        // link: after moving to another building the group must be opened again.
        Setze(Q("IBQuery_NHK_ZUABSCHLAG"), "ID", Q("IBQuery_Gebaeude").fieldByName(QStringLiteral("ID")).value());
        Oeffne_Erste(Q("IBQuery_NHK_ZUABSCHLAG"));
    });
}

void TDM_Text::Close_NHK_Zuabschlag()
{
    Schliesse({"IBQuery_NHK_ZUABSCHLAG"});
}

namespace {

// Opens the itemised rows of a kind unless they are open already.
void Oeffne_Bauteile(data::Query &q, const QVariant &id, quint8 art)
{
    // When the rows are open already the arguments are ignored. After opening kind 1, a call for
    // kind 3 still shows kind 1 until the matching Close method has been called.
    if (q.isActive())
        return;
    Setze(q, "ID", id);
    Setze(q, "Art", art);
    q.open();
}

} // namespace

// Runs without Gruppe, so an exception while opening reaches the caller. The same holds for the
// variant for buildings.
void TDM_Text::Open_WTE_BauteilEinrichtung(quint8 Art)
{
    Oeffne_Bauteile(Q("IBQuery_WTE_BauteilEinrichtung"), Vertrag(), Art);
}

void TDM_Text::Close_WTE_BauteilEinrichtung()
{
    Schliesse({"IBQuery_WTE_BauteilEinrichtung"});
}

// Reads the same table as the WTE variant, but by the current building instead of the contract.
// The building rows have to be open.
void TDM_Text::Open_Geb_BauteilEinrichtung(quint8 Art)
{
    Oeffne_Bauteile(Q("IBQuery_GEb_BauteilEinrichtung"),
                    Q("IBQuery_Gebaeude").fieldByName(QStringLiteral("ID")).value(), Art);
}

void TDM_Text::Close_Geb_BauteilEinrichtung()
{
    Schliesse({"IBQuery_GEb_BauteilEinrichtung"});
}

// --- aggregates ---------------------------------------------------------------------------------

double TDM_Text::Summe(const QString &Sql, bool Gerundet)
{
    // Any error gives 0, which the caller cannot tell apart from a contract without values.
    try {
        std::unique_ptr<data::Query> q = m_dm->Create_IBQuery();
        // Running in the transaction of the datasets lets the sum include changes that were posted
        // but are not committed yet.
        q->setTransaction(Q("IBQuery_Besonderheiten").transaction());
        q->sql().setText(Sql);
        // The statements use one of two parameter names for the contract ID; whichever is present
        // gets bound.
        if (q->params().find(QStringLiteral("id_vertragsdaten")))
            q->paramByName(QStringLiteral("id_vertragsdaten")).setValue(Vertrag());
        if (q->params().find(QStringLiteral("ID")))
            q->paramByName(QStringLiteral("ID")).setValue(Vertrag());
        q->open();
        long double summe = 0;
        // Adds up all columns of the first row and skips nulls: 1000, null and 250.5 give 1250.5.
        // A SUM over no rows is null and so counts as 0.
        if (!q->isEmpty())
            for (int i = 0; i < q->fieldCount(); ++i)
                if (!q->fieldAt(i).isNull())
                    summe += q->fieldAt(i).asFloat();
        q->close();
        // nearbyint rounds to whole units and, in the default rounding mode, takes halves to the
        // even neighbour: 1250.5 becomes 1250 and 1251.5 becomes 1252.
        return Gerundet ? static_cast<double>(std::nearbyint(summe)) : static_cast<double>(summe);
    } catch (...) {
        return 0;
    }
}

// The statement returns three sums in one row, which Summe adds to a single unrounded total.
double TDM_Text::Summe_Teileigentum_Werte()
{
    return Summe(QStringLiteral("select sum(t.besbaut_wert) as gesbaut, sum( t.beseinr_wert) as geseinr,\n"
                                "sum(t.inventar_wert) as gesinv\nfrom teileigentum t\n"
                                "where t.id_vertragsdaten = :id_vertragsdaten"),
                 false);
}

double TDM_Text::Teileigentum_Wert(quint8 Art)
{
    // Only the kinds 1, 3 and 5 have a column in TEILEIGENTUM; any other kind gives 0 without
    // asking the database.
    const char *spalte = Art == 1   ? "t.besbaut_wert"
                         : Art == 3 ? "t.beseinr_wert"
                         : Art == 5 ? "t.inventar_wert"
                                    : nullptr;
    if (!spalte)
        return 0;
    // A column name cannot be bound as a parameter, so it is inserted into the text, and only from
    // the three fixed names above.
    return Summe(QStringLiteral("select (%1)\nfrom teileigentum t\nwhere t.id_vertragsdaten = :id_vertragsdaten")
                     .arg(QString::fromLatin1(spalte)),
                 true);
}

double TDM_Text::Summe_Besonderheiten()
{
    return Summe(QStringLiteral("SELECT SUM(WERT) FROM BESONDERHEITEN WHERE ID_VERTRAGSDATEN=:ID"), true);
}

double TDM_Text::Summe_Besonderheiten_Wert()
{
    return Summe(QStringLiteral("SELECT SUM(WERT) FROM BESONDERHEITEN_WERT WHERE ID_VERTRAGSDATEN=:ID"), true);
}

double TDM_Text::Summe_Sondernutzung()
{
    return Summe(QStringLiteral("SELECT SUM(WERT) FROM SONDERNUTZUNG WHERE ID_VERTRAGSDATEN=:ID"), true);
}

// Expects a COUNT statement with the parameter ID, which yields one row even when nothing matches.
// Unlike in Summe, errors are passed on to the caller.
int TDM_Text::Anzahl(const QString &Sql)
{
    std::unique_ptr<data::Query> q = m_dm->Create_IBQuery();
    q->setTransaction(Q("IBQuery_Besonderheiten").transaction());
    q->sql().setText(Sql);
    q->paramByName(QStringLiteral("ID")).setValue(Vertrag());
    q->open();
    const int n = q->fieldAt(0).asInteger();
    q->close();
    return n;
}

int TDM_Text::Anzahl_Besonderheiten()
{
    return Anzahl(QStringLiteral("SELECT COUNT(ID) FROM BESONDERHEITEN WHERE ID_VERTRAGSDATEN=:ID"));
}

int TDM_Text::Anzahl_Besonderheiten_Wert()
{
    return Anzahl(QStringLiteral("SELECT COUNT(ID) FROM BESONDERHEITEN_WERT WHERE ID_VERTRAGSDATEN=:ID"));
}

// Counts the same four tables that Open_Besonderheiten shows, but reads them directly, so that
// group need not be open.
int TDM_Text::Anzahl_Besonderheiten_Gesamt()
{
    return Anzahl_Besonderheiten() + Anzahl_Besonderheiten_Wert()
           + Anzahl(QStringLiteral("SELECT COUNT(ID) FROM ABW_TEILBEREICHE WHERE ID_VERTRAGSDATEN=:ID"))
           + Anzahl(QStringLiteral("SELECT COUNT(ID) FROM Verhaeltnisse WHERE ID_VERTRAGSDATEN=:ID"));
}

// Returns the first column of the first row, or 0 when there is no row or the value is null. The
// ID is passed in, so no contract has to be open.
int TDM_Text::Ganzzahl(const QString &Sql, int ID)
{
    std::unique_ptr<fb::Statement> s = m_dm->Create_IBSQL();
    s->setSql(Sql);
    s->param(QStringLiteral("ID")).setValue(ID);
    s->execute();
    const int n = s->eof() || s->isNull(0) ? 0 : static_cast<int>(s->asInteger(0));
    s->close();
    return n;
}

// Here ID is a contract; only its buildings with HAUPTGEBAEUDE=0 are counted.
int TDM_Text::Anzahl_Nebengebaeude(int ID)
{
    return Ganzzahl(
        QStringLiteral("SELECT\n COUNT (ID) AS ANZAHL\nFROM GEBAEUDE\nWHERE ID_VERTRAGSDATEN=:ID AND HAUPTGEBAEUDE=0"),
        ID);
}

// Here ID is a building. Only the first row is read and the order is ascending, so of the years
// 1965 and 1980 the result is 1965; 0 means that no year was found.
int TDM_Text::Get_Baujahr_Fiktiv(int ID)
{
    return Ganzzahl(QStringLiteral("select \n nhk_2000.baujahr as baujahr_fiktiv \n from nhk_2000 \n where "
                                   "nhk_2000.id_gebaeude=:id order by nhk_2000.baujahr"),
                    ID);
}

// --- files and the archive ----------------------------------------------------------------------

bool TDM_Text::Datei_In_Benutzung(const QString &Dateiname)
{
    const QByteArray pfad = QFile::encodeName(Dateiname);
    // A file that cannot be opened for reading and writing counts as in use, and that includes a
    // missing or write-protected one. The lock test does not wait, and flock locks are advisory,
    // so only programs that take such a lock are noticed. Closing the descriptor gives the test
    // lock back, so the answer holds only for that moment.
    const int fd = ::open(pfad.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return true;
    // no sharing: another program that holds a lock on the file has it in use
    const bool belegt = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return belegt;
}

// Evades only files that are in use: a locked Brief.doc leads to Brief(1).doc, then Brief(2).doc.
// An existing file that is free keeps its name, so the caller may be given the name of a file with
// content.
void TDM_Text::Eindeutiger_Dateiname(const QString &Gewuenscht, QString &Dateiname)
{
    Dateiname = Gewuenscht;
    const QFileInfo info(Gewuenscht);
    // Only the part after the last dot counts as the ending, so the number for a.tar.gz goes
    // before .gz.
    const QString endung = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stamm = Gewuenscht.left(Gewuenscht.size() - endung.size());
    // The test for existence has to come first: Datei_In_Benutzung also reports a missing file as
    // in use, and the loop would then never end.
    for (int n = 1; QFileInfo::exists(Dateiname) && Datei_In_Benutzung(Dateiname); ++n)
        Dateiname = stamm + QStringLiteral("(%1)").arg(n) + endung;
}

// Creates the connection object on first use and returns the same one afterwards; connecting is
// left to Verbinde_THP.
odbc::Verbindung &TDM_Text::ADOConnectionTHP()
{
    if (!m_thp)
        m_thp = std::make_unique<odbc::Verbindung>();
    return *m_thp;
}

QString TDM_Text::THP_Verbindungstext() const
{
    QString datei = THP_DB;
    // With a server name the file becomes a network path: server SRV and THP_DB daten\thp.mdb give
    // \\SRV\daten\thp.mdb. THP_DB must then begin with the share name, not with a drive.
    if (!THP_Servername.trimmed().isEmpty())
        datei = QStringLiteral("\\\\") + THP_Servername + QLatin1Char('\\') + THP_DB;
    // The keyword for the database file is itself a setting, THP_Dateiattribut, so the text can be
    // adapted to the driver named in THP_Treiber.
    return QStringLiteral("DRIVER=") + odbc::Verbindungswert(THP_Treiber) + QLatin1Char(';') + THP_Dateiattribut
           + QLatin1Char('=') + odbc::Verbindungswert(datei) + QLatin1Char(';');
}

bool TDM_Text::Verbinde_THP()
{
    odbc::Verbindung &v = ADOConnectionTHP();
    // An existing connection is given up first, so that changed THP settings take effect. This
    // happens outside the try block and so is not covered by the error message below.
    v.Trennen();
    try {
        if (!v.Verbunden())
            v.Verbinden(THP_Verbindungstext());
        return true;
    } catch (const std::exception &e) {
        // An OdbcError carries its message as a QString; for other exceptions the text of what()
        // is read as UTF-8. The user sees the message here, so the caller only needs to act on the
        // result.
        const auto *o = dynamic_cast<const odbc::OdbcError *>(&e);
        MessageRequest r;
        r.text = QStringLiteral("Fehler beim Verbinden mit der Datenbank: \r\n ")
                 + (o ? o->message() : QString::fromUtf8(e.what()));
        r.type = MessageType::Error;
        r.buttons = DialogButton::Ok;
        Dialogs::current().message(r);
        return false;
    }
}
