// The output list of the central data module (the source the outputs read
// the hits through), the selection list of the contracts chosen for
// printing, the per-session selection table STATISTIK_TEMP and the reading
// of one field-selection value for one contract. The hits themselves are the
// search engine's (search/engine/trefferliste.h).

#include "core/auswahllisten.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/feldauswahltabellen.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "core/tibquerytransaction.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/sqlconnection.h"
#include "platform/firebird/error.h"
#include "platform/firebird/transaction.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <QDebug>

#include <functional>

using namespace qz;

namespace {

const QString kLuGaa = QStringLiteral("LU_GUTACHTERAUSSCHUSSKENNUNG");
const QString kCrLf = QStringLiteral("\r\n");

void warnung(const QString &text)
{
    MessageDlg(text, MessageType::Warning, DialogButton::Ok);
}

} // namespace

// --- set-up ------------------------------------------------------------------------

void TDM_Datenbanken::Erzeuge_Suchliste()
{
    // the output list reads nothing until the result window points it at
    // the hits it holds
    DS_Ausgabe = new data::DataSource(nullptr, this);
    DS_Ausgabe->setObjectName(QStringLiteral("DS_Ausgabe"));

    // The module owns this list of contracts to print. The data source created further down only
    // gets its address, so the list has to outlive that source.
    MemoryData_Vertraege_Auswaehlen = std::make_unique<data::MemoryDataSet>();
    data::MemoryDataSet &wahl = *MemoryData_Vertraege_Auswaehlen;
    wahl.setObjectName(QStringLiteral("MemoryData_Vertraege_Auswaehlen"));
    using T = data::FieldType;
    wahl.addFieldDef(QStringLiteral("ID"), T::Integer);
    wahl.addFieldDef(kLuGaa, T::String, 50);
    wahl.addFieldDef(QStringLiteral("REG_NR_STR"), T::String, 10);
    wahl.addFieldDef(QStringLiteral("REG_JAHR"), T::String, 10);
    wahl.addFieldDef(QStringLiteral("STR_TEILMARKT"), T::String, 50);
    wahl.addFieldDef(QStringLiteral("STR_OBJEKTART"), T::String, 50);
    wahl.addFieldDef(QStringLiteral("AUFTEILUNGSPLAN_NR"), T::String, 50);
    wahl.addFieldDef(QStringLiteral("NOTAR_AMTSGERICHT"), T::String, 80);
    wahl.addFieldDef(QStringLiteral("URKUNDENNR"), T::String, 30);
    wahl.addFieldDef(QStringLiteral("VERTRAGSDATUM"), T::DateTime);
    wahl.addFieldDef(QStringLiteral("POSTLEITZAHL"), T::String, 5);
    wahl.addFieldDef(QStringLiteral("KAUFPREIS"), T::Float);
    wahl.addFieldDef(QStringLiteral("GR_STRASSE"), T::String, 80);
    wahl.addFieldDef(QStringLiteral("GR_HAUSNUMMER"), T::String, 20);
    wahl.addFieldDef(QStringLiteral("GR_POSTLEITZAHL"), T::String, 5);
    wahl.addFieldDef(QStringLiteral("GR_ORTSNAME"), T::String, 80);
    wahl.addFieldDef(QStringLiteral("GR_GESAMTFLAECHE"), T::Float);
    wahl.addFieldDef(QStringLiteral("DRUCKFLAG"), T::SmallInt);
    wahl.addFieldDef(QStringLiteral("VIEW_TEILMARKT"), T::SmallInt);
    wahl.addFieldDef(QStringLiteral("ART"), T::SmallInt);
    // Handlers and formats are put on the fields after each opening of the list, so they also
    // apply after it was closed and opened again.
    wahl.afterOpen = [](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("POSTLEITZAHL")).onSetText = &TDM_Datenbanken::PLZ_SetText;
        ds.fieldByName(QStringLiteral("GR_POSTLEITZAHL")).onSetText = &TDM_Datenbanken::PLZ_SetText;
        ds.fieldByName(QStringLiteral("KAUFPREIS")).setDisplayFormat(QStringLiteral("#,###,##0.00"));
        ds.fieldByName(QStringLiteral("GR_GESAMTFLAECHE")).setDisplayFormat(QStringLiteral("#0.##"));
    };
    // A row without a print flag is marked for printing as soon as it is inserted or edited. A
    // flag of 0 is not null and therefore stays, so a contract the user has taken out is not
    // marked again by a later edit.
    auto druckflagSetzen = [](data::DataSet &ds) {
        data::Field &f = ds.fieldByName(QStringLiteral("DRUCKFLAG"));
        if (f.isNull())
            f.setAsInteger(1);
    };
    wahl.afterInsert = druckflagSetzen;
    wahl.afterEdit = druckflagSetzen;
    DS_Vertraege_Auswaehlen = new data::DataSource(&wahl, this);
    DS_Vertraege_Auswaehlen->setObjectName(QStringLiteral("DS_Vertraege_Auswaehlen"));

    // Working copy of the table N_FELDAUSWAHL_TABELLEN, filled by Lade_Tabellenliste and read by
    // Build_Feldauswahl_SQL. New columns have to be added here, in the SELECT and in the copying
    // loop alike.
    mdTabellenliste = std::make_unique<data::MemoryDataSet>();
    mdTabellenliste->setObjectName(QStringLiteral("mdTabellenliste"));
    mdTabellenliste->addFieldDef(QStringLiteral("ID"), T::Integer);
    mdTabellenliste->addFieldDef(QStringLiteral("ID_N_FELDAUSWAHL_TABELLEN"), T::Integer);
    mdTabellenliste->addFieldDef(QStringLiteral("JOIN_ANWEISUNG"), T::String, 1024);
    mdTabellenliste->addFieldDef(QStringLiteral("ORDER_ANWEISUNG"), T::String, 1024);
    mdTabellenliste->addFieldDef(QStringLiteral("TABELLE"), T::String, 50);
    mdTabellenliste->addFieldDef(QStringLiteral("TABLE_PREFIX"), T::String, 20);
    mdTabellenliste->addFieldDef(QStringLiteral("TABELLE_AS"), T::String, 50);
    // Has no counterpart in the database query: it is the program's own mark for the tables a
    // statement needs, and it is cleared on each load.
    mdTabellenliste->addFieldDef(QStringLiteral("AUSWAHL"), T::Boolean);
    mdTabellenliste->addFieldDef(QStringLiteral("PFLICHTTABELLE"), T::Boolean);
    mdTabellenliste->addFieldDef(QStringLiteral("EIGENE_ID"), T::Boolean);
}

void TDM_Datenbanken::Invert_Druckflag()
{
    Toggle_Flag_Alle(*MemoryData_Vertraege_Auswaehlen, QStringLiteral("ID"), QStringLiteral("DRUCKFLAG"));
}

// --- the session's selection ---------------------------------------------------------

bool TDM_Datenbanken::Fill_Statistik_Temp(const QString &Suche_SQL_Text, int Session)
{
    // Replaces the rows of one session with the contracts a search statement finds. Zerlege_SQL
    // takes the statement apart, and the part from FROM on is placed behind a new select list. The
    // columns of the search therefore do not matter, but its FROM part has to offer the contracts
    // under the name vertragsdaten.
    QStringList teile;
    QStringList abFrom;
    if (!Zerlege_SQL(Suche_SQL_Text, teile, abFrom)) {
        warnung(QStringLiteral("Die übergebene SQL-Anweisung konnte nicht zerlegt werden.") + kCrLf + Suche_SQL_Text);
        return false;
    }
    // not committed on failure: the destructor rolls back and the
    // session's previous rows stay
    std::unique_ptr<TIBQueryTransaction> q = Create_IBQueryTransaction();
    // Deleting and inserting share one transaction, so other connections see either the old
    // selection or the complete new one.
    try {
        q->GetSQL().setLines({QStringLiteral("DELETE FROM STATISTIK_TEMP WHERE ID_SESSION=:ID")});
        q->ParamByName(QStringLiteral("ID")).setAsInteger(Session);
        q->ExecSQL();
    } catch (const std::exception &e) {
        warnung(QStringLiteral("Die alten Daten in der temporären Tabelle konnten nicht gelöscht werden.") + kCrLf
                + QStringLiteral("Fehlermeldung:") + qz::Meldung_Von(e));
        return false;
    }
    // A search that joins further tables can return the same contract several times; distinct
    // reduces this to one row per contract. For session 12 the text reads "select distinct 12,
    // vertragsdaten.id", followed by the FROM part.
    try {
        // the session number is an integer of the program's own
        QStringList zeilen {QStringLiteral("insert into STATISTIK_TEMP (id_session, id_vertragsdaten)"),
                            QStringLiteral("select distinct"), QString::number(Session) + QLatin1Char(','),
                            QStringLiteral("vertragsdaten.id")};
        zeilen << abFrom;
        q->GetSQL().setLines(zeilen);
        q->ExecSQL();
    } catch (const std::exception &e) {
        warnung(QStringLiteral("Die Daten konnten nicht in die temporären Tabelle geschrieben werden.") + kCrLf
                + QStringLiteral("Fehlermeldung:") + qz::Meldung_Von(e));
        return false;
    }
    // The commit lies outside the guarded blocks, so an error raised by it reaches the caller as
    // an exception and not as a warning with a false result.
    q->Commit();
    // Done only after the commit and only for the program's own session, because
    // Leere_Statistik_Temp guards the rows of that session alone.
    if (Session == Session_ID)
        Statistik_Temp_Geschrieben();
    return true;
}

// Clears the session's rows only if nothing has changed since the caller noted Stand. A caller
// that finishes late thus does not delete a selection written after its own. False means either an
// outdated Stand, without a message, or a failed deletion, with a warning.
bool TDM_Datenbanken::Leere_Statistik_Temp(int Stand)
{
    if (Stand != m_statistikTempStand)
        return false;
    // Here the commit is inside the guarded block, so its failure also ends in the warning and a
    // false result.
    try {
        std::unique_ptr<TIBQueryTransaction> q = Create_IBQueryTransaction();
        q->GetSQL().setLines({QStringLiteral("DELETE FROM STATISTIK_TEMP WHERE ID_SESSION=:ID")});
        q->ParamByName(QStringLiteral("ID")).setAsInteger(Session_ID);
        q->ExecSQL();
        q->Commit();
    } catch (const std::exception &e) {
        warnung(QStringLiteral("Die alten Daten in der temporären Tabelle konnten nicht gelöscht werden.") + kCrLf
                + QStringLiteral("Fehlermeldung:") + qz::Meldung_Von(e));
        return false;
    }
    // Reached only after a successful commit, so a failed deletion leaves the caller's Stand as it
    // was.
    Statistik_Temp_Geschrieben();
    return true;
}

// Makes a single contract the whole selection of this session, so that a statement working on the
// session's rows sees that contract alone. A search result stored earlier for the same session is
// lost by this. Errors are shown as warnings, and the caller gets no result to check.
void TDM_Datenbanken::Fill_Statistik_Temp_Einzel(int Vertrag_ID)
{
    std::unique_ptr<TIBQueryTransaction> q = Create_IBQueryTransaction();
    try {
        q->GetSQL().setLines({QStringLiteral("DELETE FROM STATISTIK_TEMP WHERE ID_SESSION=:ID")});
        q->ParamByName(QStringLiteral("ID")).setAsInteger(Session_ID);
        q->ExecSQL();
    } catch (const std::exception &e) {
        warnung(QStringLiteral("Die alten Daten in der temporären Tabelle konnten nicht gelöscht werden.") + kCrLf
                + QStringLiteral("Fehlermeldung:") + qz::Meldung_Von(e));
    }
    try {
        // The same query object is used again: setLines replaces the DELETE text, and the
        // parameters are set anew for the INSERT.
        q->GetSQL().setLines({QStringLiteral("insert into STATISTIK_TEMP (id_session, id_vertragsdaten)"),
                              QStringLiteral("VALUES ("), QStringLiteral(":ID_SESSION,"),
                              QStringLiteral(":ID_VERTRAGSDATEN)")});
        q->ParamByName(QStringLiteral("ID_SESSION")).setAsInteger(Session_ID);
        q->ParamByName(QStringLiteral("ID_VERTRAGSDATEN")).setAsInteger(Vertrag_ID);
        q->ExecSQL();
    } catch (const std::exception &e) {
        warnung(QStringLiteral("Die Daten konnten nicht in die temporären Tabelle geschrieben werden.") + kCrLf
                + QStringLiteral("Fehlermeldung:") + qz::Meldung_Von(e));
    }
    q->Commit();
    Statistik_Temp_Geschrieben();
}

// --- one field-selection value -------------------------------------------------------

void TDM_Datenbanken::Lade_Tabellenliste()
{
    // Reloads the working copy from the database. The list may still be open from an earlier use
    // and is then emptied, so rows do not pile up. All marks are cleared, which is why a caller
    // has to set its own marks after this call and not before.
    data::MemoryDataSet &liste = *mdTabellenliste;
    if (liste.isActive())
        liste.emptyTable();
    else
        liste.open();
    std::unique_ptr<TIBQueryTransaction> q = Create_IBQueryTransaction();
    q->GetSQL().setLines({QStringLiteral("SELECT  EIGENE_ID, ID, ID_N_FELDAUSWAHL_TABELLEN, JOIN_ANWEISUNG,  "
                                         "ORDER_ANWEISUNG, PFLICHTTABELLE, TABELLE, TABELLE_AS, TABLE_PREFIX FROM "
                                         "N_FELDAUSWAHL_TABELLEN ORDER BY ID")});
    q->Open();
    // Connected controls are held still while the rows are appended one by one. They must be
    // released on both ways out, so the handler below releases them and passes the error on.
    liste.disableControls();
    try {
        while (!q->GetEof()) {
            liste.append();
            for (const char *n : {"ID", "ID_N_FELDAUSWAHL_TABELLEN", "JOIN_ANWEISUNG", "ORDER_ANWEISUNG", "TABELLE",
                                  "TABELLE_AS", "TABLE_PREFIX"}) {
                const QString name = QString::fromLatin1(n);
                liste.fieldByName(name).setValue(q->FieldByName(name).value());
            }
            // The database holds these two flags as numbers, the list as booleans, so they are
            // converted and cannot go through the plain copying loop above.
            liste.fieldByName(QStringLiteral("EIGENE_ID"))
                .setAsBoolean(q->FieldByName(QStringLiteral("EIGENE_ID")).asInteger() != 0);
            liste.fieldByName(QStringLiteral("PFLICHTTABELLE"))
                .setAsBoolean(q->FieldByName(QStringLiteral("PFLICHTTABELLE")).asInteger() != 0);
            liste.fieldByName(QStringLiteral("AUSWAHL")).setAsBoolean(false);
            liste.post();
            q->Next();
        }
        for (data::Walk walk(liste); !liste.eof(); liste.next()) {
            liste.edit();
            liste.fieldByName(QStringLiteral("AUSWAHL")).setAsBoolean(false);
            liste.post();
        }
        liste.first();
    } catch (...) {
        liste.enableControls();
        throw;
    }
    liste.enableControls();
    // Nothing was written, so the read transaction is simply ended by a rollback.
    q->Rollback();
}

// Reads one field of one contract by way of the general field selection: look up the description
// of the field, make the contract the session's selection, mark the field's table, build the
// statement and run it. The call therefore overwrites the selection in STATISTIK_TEMP and the
// working copy of the table list.
void TDM_Datenbanken::Get_Feldauswahl_Wert(int Feld_ID, int Vertrag_ID, QString &Wert)
{
    // Cleared first, so the result is empty for field 0, for a contract without a matching row and
    // after an exception.
    Wert.clear();
    if (Feld_ID == 0)
        return;
    // Closes the table list on every way out, including the exceptions thrown below. It is set up
    // before the list is loaded, so that a failed load is covered too.
    struct Schliessen {
        data::MemoryDataSet &liste;
        ~Schliessen()
        {
            // An exception leaving a destructor would end the program, so a failed closing is only
            // logged.
            try {
                liste.close();
            } catch (...) {
                qz::Ausnahme_Protokollieren("Suche: Schließen der Liste");
            }
        }
    } schliessen {*mdTabellenliste};

    int tabelle = 0;
    int art = 0;
    QString bezeichnung, feldname, refTabelle, refFeld, refErgebnis, prefix;
    {
        std::unique_ptr<data::Query> q = Create_IBQuery();
        // Field and table description are read together, because the column alias needs the prefix
        // of the table.
        q->sql().setLines({QStringLiteral("SELECT a.ID_N_FELDAUSWAHL_TABELLEN, a.BEZEICHNUNG, a.FELDNAME, a.ART, "
                                          "a.REF_TABELLE, a.REF_FELD, a.REF_ERGEBNIS, b.Table_Prefix"),
                           QStringLiteral("FROM N_FELDAUSWAHL_FELD a, N_FELDAUSWAHL_TABELLEN b"),
                           QStringLiteral("Where a.ID=:ID"), QStringLiteral("AND  b.ID=a.ID_N_FELDAUSWAHL_TABELLEN")});
        q->paramByName(QStringLiteral("ID")).setAsInteger(Feld_ID);
        q->open();
        tabelle = q->fieldByName(QStringLiteral("ID_N_FELDAUSWAHL_TABELLEN")).asInteger();
        bezeichnung = q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
        feldname = q->fieldByName(QStringLiteral("FELDNAME")).asString();
        art = q->fieldByName(QStringLiteral("ART")).asInteger();
        refTabelle = q->fieldByName(QStringLiteral("REF_TABELLE")).asString();
        refFeld = q->fieldByName(QStringLiteral("REF_FELD")).asString();
        refErgebnis = q->fieldByName(QStringLiteral("REF_ERGEBNIS")).asString();
        prefix = q->fieldByName(QStringLiteral("TABLE_PREFIX")).asString();
        q->close();
    }
    // The alias names the column in the statement and finds it again in the result, so both places
    // must use this same text. A prefix "K_ " and a field "Preis" give "K_PREIS"; longer names are
    // cut to 30 characters.
    const QString alias = (prefix.trimmed() + feldname).trimmed().toUpper().left(30);

    // Both calls must come before the statement is built: the first supplies the rows it reads,
    // the second clears the marks, so a mark set earlier would be lost.
    Fill_Statistik_Temp_Einzel(Vertrag_ID);
    Lade_Tabellenliste();
    data::MemoryDataSet &liste = *mdTabellenliste;
    // A successful search also places the list on the row found, and the edit below relies on
    // that.
    if (!liste.locate(QStringLiteral("ID"), tabelle))
        throw qz::Exception(QStringLiteral("Es wird auf eine nicht existierende Tabelle (") + QString::number(tabelle)
                            + QStringLiteral(") verwiesen!"));
    // Marks the table of the field as the starting point. Build_Feldauswahl_SQL reads this mark
    // from the list.
    liste.edit();
    liste.fieldByName(QStringLiteral("AUSWAHL")).setAsBoolean(true);
    liste.post();

    QStringList sql;
    Build_Feldauswahl_SQL(tabelle, art, sql, alias, prefix, refErgebnis, refFeld, refTabelle, feldname, bezeichnung);
    std::unique_ptr<TIBQueryTransaction> q = Create_IBQueryTransaction();
    q->GetSQL().setLines(sql);
    // The statement has to contain a parameter of this name, which ties the result to the
    // selection written above.
    q->ParamByName(QStringLiteral("IDSession")).setAsInteger(Session_ID);
    {
        // The wait window belongs to this block and goes away at its end, also when the query
        // fails.
        std::unique_ptr<WaitWindow> warten = Dialogs::current().showWait(QStringLiteral("Daten werden abgerufen."));
        if (!liste.locate(QStringLiteral("ID"), tabelle))
            throw qz::Exception(QStringLiteral("Tabelle (") + QString::number(tabelle) + QStringLiteral(")zu Spalte \"")
                                + bezeichnung + QStringLiteral("\" konnte nicht gefunden werden."));
        q->Open();
        data::Field &wert = q->FieldByName(alias);
        // Each row overwrites the one before, so the last row counts: "A" followed by "B" gives
        // "B", and a null in the last row gives an empty text.
        while (!q->GetEof()) {
            Wert = wert.isNull() ? QString() : wert.asString();
            q->Next();
        }
    }
    q->Rollback();
}

// Copies the table list into plain structures, has Feldauswahl_Feld_SQL build the statement from
// them and carries the marks back into the list. The list must be loaded and the table of the
// field marked beforehand.
void TDM_Datenbanken::Build_Feldauswahl_SQL(int Tabellen_ID, int Art, QStringList &SQL, const QString &Alias,
                                            const QString &Table_Prefix, const QString &Ref_Ergebnis,
                                            const QString &Ref_Feld, const QString &Ref_Tabelle,
                                            const QString &Feldname, const QString &Bezeichnung)
{
    Q_UNUSED(Table_Prefix);
    data::MemoryDataSet &liste = *mdTabellenliste;
    Feldauswahl_Tabellen tabellen;
    for (data::Walk walk(liste); !liste.eof(); liste.next()) {
        Feldauswahl_Tabelle t;
        t.id = liste.fieldByName(QStringLiteral("ID")).asInteger();
        t.eltern = liste.fieldByName(QStringLiteral("ID_N_FELDAUSWAHL_TABELLEN")).asInteger();
        // The join and order texts are converted to upper case as a whole, including quoted values
        // in them, so entries in the database must not depend on lower case. The table alias and
        // the prefix keep their spelling.
        t.join = liste.fieldByName(QStringLiteral("JOIN_ANWEISUNG")).asString().trimmed().toUpper();
        t.order = liste.fieldByName(QStringLiteral("ORDER_ANWEISUNG")).asString().trimmed().toUpper();
        t.tabelleAs = liste.fieldByName(QStringLiteral("TABELLE_AS")).asString().trimmed();
        t.prefix = liste.fieldByName(QStringLiteral("TABLE_PREFIX")).asString().trimmed();
        t.auswahl = liste.fieldByName(QStringLiteral("AUSWAHL")).asBoolean();
        t.pflicht = liste.fieldByName(QStringLiteral("PFLICHTTABELLE")).asBoolean();
        t.eigeneId = liste.fieldByName(QStringLiteral("EIGENE_ID")).asBoolean();
        tabellen.push_back(t);
    }
    SQL = Feldauswahl_Feld_SQL(tabellen, Tabellen_ID, Art, Alias, Ref_Ergebnis, Ref_Feld, Ref_Tabelle, Feldname,
                               Bezeichnung);
    // the list shows which tables the statement needs
    for (data::Walk walk(liste); !liste.eof(); liste.next()) {
        // The structures are matched to the rows by ID and not by position, and a row without a
        // match is left alone.
        const Feldauswahl_Tabelle *t =
            Feldauswahl_Tabelle_Finden(tabellen, liste.fieldByName(QStringLiteral("ID")).asInteger());
        // Only rows whose mark has changed are edited, which spares the others a needless edit and
        // post.
        if (t && t->auswahl != liste.fieldByName(QStringLiteral("AUSWAHL")).asBoolean()) {
            liste.edit();
            liste.fieldByName(QStringLiteral("AUSWAHL")).setAsBoolean(t->auswahl);
            liste.post();
        }
    }
}

// An unknown field number gives an empty text and no error.
void TDM_Datenbanken::Get_Feldbezeichnung(int Feld_ID, QString &Bezeichnung)
{
    Bezeichnung.clear();
    std::unique_ptr<data::Query> q = Create_IBQuery();
    q->sql().setLines({QStringLiteral("SELECT BEZEICHNUNG FROM"), QStringLiteral(" N_FELDAUSWAHL_FELD"),
                       QStringLiteral("WHERE ID=:ID")});
    q->paramByName(QStringLiteral("ID")).setAsInteger(Feld_ID);
    q->open();
    if (!q->isEmpty())
        Bezeichnung = q->fieldAt(0).asString();
    q->close();
}

// --- settings and display -------------------------------------------------------------

bool TDM_Datenbanken::Get_Word_Starten()
{
    // The last argument is the default, so Word is started as long as the setting has not been
    // stored otherwise.
    TDBEinstellungen e;
    e.setIBDatabase(IBDatabase_Quendra);
    return e.ReadBool(QStringLiteral("DATENANALYSE"), QStringLiteral("WORD_STARTEN"), true);
}

void TDM_Datenbanken::Show_SQL(const QString &Text)
{
    // The text is dropped unless the main window has the SQL display switched on, so callers need
    // not check this themselves.
    if (mainWindow().Show_SQL_Aktiv())
        mainWindow().Zeige_SQL(Text);
}
