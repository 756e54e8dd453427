// The contract search list of the central data module, the selection list
// of the contracts chosen for printing, the per-session selection table
// STATISTIK_TEMP and the reading of one field-selection value for one
// contract.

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
#include "platform/data/sqlconnection.h"
#include "platform/firebird/error.h"
#include "platform/firebird/transaction.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <QDebug>

#include <functional>

using namespace qz;

namespace {

// The columns every search statement delivers, in the order of the list.
const char *const kSuchspalten[] = {
    "ID",
    "REG_NR_STR",
    "REG_NR",
    "REG_JAHR",
    "NOTAR_AMTSGERICHT",
    "URKUNDENNR",
    "VERTRAGSDATUM",
    "POSTLEITZAHL",
    "KAUFPREIS",
    "GR_STRASSE",
    "GR_HAUSNUMMER",
    "GR_POSTLEITZAHL",
    "GR_ORTSNAME",
    "GR_GESAMTFLAECHE",
    "VIEW_TEILMARKT",
    "VIEW_OBJEKTART",
    "AUFTEILUNGSPLAN_NR",
    "ART",
    "GEMEINBEDARF_FLAG",
    "GEMEINBEDARF_FELD_1",
    "GUTACHTERAUSSCHUSSKENNUNG",
};

const QString kLuGaa = QStringLiteral("LU_GUTACHTERAUSSCHUSSKENNUNG");
const QString kCrLf = QStringLiteral("\r\n");

void warnung(const QString &text)
{
    MessageDlg(text, MessageType::Warning, DialogButton::Ok);
}

// The designation of a key in a list (ID, BEZ); empty without the list or
// the key.
QString bezeichnungIn(data::DataSet *liste, const QVariant &schluessel)
{
    if (!liste || schluessel.isNull())
        return QString();
    return liste->lookup(QStringLiteral("ID"), {schluessel}, QStringLiteral("BEZ")).toString();
}

} // namespace

// --- set-up ------------------------------------------------------------------------

void TDM_Datenbanken::Erzeuge_Suchliste()
{
    sqlSuche_Vertragsdaten = std::make_unique<data::Query>(SQLConnectionQuendra);
    sqlSuche_Vertragsdaten->setObjectName(QStringLiteral("sqlSuche_Vertragsdaten"));
    sqlSuche_Vertragsdaten->setAutoCommit(true);
    QStringList spalten;
    for (const char *s : kSuchspalten)
        spalten << QString::fromLatin1(s);
    sqlSuche_Vertragsdaten->sql().setLines({QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", ")),
                                            QStringLiteral("FROM VERTRAGSDATEN"), QStringLiteral("ORDER BY ID")});
    sqlSuche_Vertragsdaten->beforeOpen = [this](data::DataSet &) { sqlSuche_VertragsdatenBeforeOpen(); };

    IBQuery_Suche_Vertragsdaten = std::make_unique<data::ClientDataSet>();
    data::ClientDataSet &liste = *IBQuery_Suche_Vertragsdaten;
    liste.setObjectName(QStringLiteral("IBQuery_Suche_Vertragsdaten"));
    liste.setProvider(sqlSuche_Vertragsdaten.get());
    liste.setReadOnly(true);
    for (const QString &s : spalten)
        liste.declareField(s);
    liste.fieldByName(QStringLiteral("REG_JAHR")).setDisplayFormat(QStringLiteral("0000"));
    liste.fieldByName(QStringLiteral("KAUFPREIS")).setDisplayFormat(QStringLiteral("#,###,##0.##;-#,###,##0.##"));
    liste.fieldByName(QStringLiteral("GR_GESAMTFLAECHE")).setDisplayFormat(QStringLiteral("#0.##"));
    for (const char *verborgen : {"ART", "GEMEINBEDARF_FELD_1", "GUTACHTERAUSSCHUSSKENNUNG", "REG_NR"})
        liste.fieldByName(QString::fromLatin1(verborgen)).setVisible(false);
    liste.declareField(QStringLiteral("STR_TEILMARKT"), data::FieldKind::InternalCalc, data::FieldType::String, 50);
    liste.declareField(QStringLiteral("STR_OBJEKTART"), data::FieldKind::InternalCalc, data::FieldType::String, 50);
    liste.declareField(QStringLiteral("DRUCKFLAG"), data::FieldKind::Calculated, data::FieldType::Integer);
    // The committee's designation: a statement built with Get_Suche_Felder
    // brings it as a column; for any other the list looks it up itself
    // (the lookup field is added after the columns are bound, see
    // IBQuery_Suche_VertragsdatenAfterOpen).
    liste.beforeOpen = [](data::DataSet &ds) { ds.removeDeclaredField(kLuGaa); };
    liste.afterOpen = [this](data::DataSet &) { IBQuery_Suche_VertragsdatenAfterOpen(); };
    liste.onCalcFields = [this](data::DataSet &) { IBQuery_Suche_VertragsdatenCalcFields(); };
    DS_Suche_Vertragsdaten = new data::DataSource(&liste, this);
    DS_Suche_Vertragsdaten->setObjectName(QStringLiteral("DS_Suche_Vertragsdaten"));
    DS_Ausgabe = new data::DataSource(&liste, this);
    DS_Ausgabe->setObjectName(QStringLiteral("DS_Ausgabe"));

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
    wahl.afterOpen = [](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("POSTLEITZAHL")).onSetText = &TDM_Datenbanken::PLZ_SetText;
        ds.fieldByName(QStringLiteral("GR_POSTLEITZAHL")).onSetText = &TDM_Datenbanken::PLZ_SetText;
        ds.fieldByName(QStringLiteral("KAUFPREIS")).setDisplayFormat(QStringLiteral("#,###,##0.00"));
        ds.fieldByName(QStringLiteral("GR_GESAMTFLAECHE")).setDisplayFormat(QStringLiteral("#0.##"));
    };
    auto druckflagSetzen = [](data::DataSet &ds) {
        data::Field &f = ds.fieldByName(QStringLiteral("DRUCKFLAG"));
        if (f.isNull())
            f.setAsInteger(1);
    };
    wahl.afterInsert = druckflagSetzen;
    wahl.afterEdit = druckflagSetzen;
    DS_Vertraege_Auswaehlen = new data::DataSource(&wahl, this);
    DS_Vertraege_Auswaehlen->setObjectName(QStringLiteral("DS_Vertraege_Auswaehlen"));

    mdTabellenliste = std::make_unique<data::MemoryDataSet>();
    mdTabellenliste->setObjectName(QStringLiteral("mdTabellenliste"));
    mdTabellenliste->addFieldDef(QStringLiteral("ID"), T::Integer);
    mdTabellenliste->addFieldDef(QStringLiteral("ID_N_FELDAUSWAHL_TABELLEN"), T::Integer);
    mdTabellenliste->addFieldDef(QStringLiteral("JOIN_ANWEISUNG"), T::String, 1024);
    mdTabellenliste->addFieldDef(QStringLiteral("ORDER_ANWEISUNG"), T::String, 1024);
    mdTabellenliste->addFieldDef(QStringLiteral("TABELLE"), T::String, 50);
    mdTabellenliste->addFieldDef(QStringLiteral("TABLE_PREFIX"), T::String, 20);
    mdTabellenliste->addFieldDef(QStringLiteral("TABELLE_AS"), T::String, 50);
    mdTabellenliste->addFieldDef(QStringLiteral("AUSWAHL"), T::Boolean);
    mdTabellenliste->addFieldDef(QStringLiteral("PFLICHTTABELLE"), T::Boolean);
    mdTabellenliste->addFieldDef(QStringLiteral("EIGENE_ID"), T::Boolean);
}

// --- pieces of the search statement ------------------------------------------------

namespace {

QString suchspalten()
{
    QStringList felder;
    for (const char *s : kSuchspalten)
        felder << QStringLiteral("VERTRAGSDATEN.") + QString::fromLatin1(s);
    return felder.join(QLatin1Char(',')) + QLatin1Char(' ');
}

} // namespace

QString TDM_Datenbanken::Get_Suche_Felder()
{
    return QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG.BEZ AS LU_GUTACHTERAUSSCHUSSKENNUNG,") + suchspalten();
}

// The statement of the criteria reads the contracts without the list of
// committees: the committee's name comes by a sub-select on its key (none
// when the key names no committee), so that the engine may read the
// contracts through an index in the order of the register numbers instead
// of sorting them.
QString TDM_Datenbanken::Get_Kriterien_Felder()
{
    return QStringLiteral("(SELECT GAA.BEZ FROM N_GUTACHTERAUSSCHUSSKENNUNG GAA WHERE "
                          "GAA.ID=VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG) AS LU_GUTACHTERAUSSCHUSSKENNUNG,")
           + suchspalten();
}

QString TDM_Datenbanken::Get_Kriterien_Where()
{
    return QStringLiteral("WHERE 1=1");
}

// The committee names join the contracts as a left join would: the list
// of committees gets one row without key, which every contract meets whose
// key names no committee (none, 0, or one deleted since), so that those
// are found too. The contract's key stands only inside the sub-select, so
// the engine reads the contracts through the indexes of the criteria and
// looks their committee up, instead of walking every contract of a
// committee through the committee index.
QString TDM_Datenbanken::Get_Suche_Tabellen()
{
    return QStringLiteral(" (SELECT ID, BEZ FROM N_GUTACHTERAUSSCHUSSKENNUNG UNION ALL SELECT CAST(NULL AS INTEGER), "
                          "CAST(NULL AS VARCHAR(50)) FROM RDB$DATABASE) N_GUTACHTERAUSSCHUSSKENNUNG,");
}

QString TDM_Datenbanken::Get_Suche_Where()
{
    return QStringLiteral("WHERE N_GUTACHTERAUSSCHUSSKENNUNG.ID IS NOT DISTINCT FROM (SELECT GAA.ID FROM "
                          "N_GUTACHTERAUSSCHUSSKENNUNG GAA WHERE GAA.ID=VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG)");
}

// --- the search list ---------------------------------------------------------------

void TDM_Datenbanken::sqlSuche_VertragsdatenBeforeOpen()
{
    // an old fault of the search engine's bracketing
    QString text = sqlSuche_Vertragsdaten->sql().text();
    text.replace(QStringLiteral(")/))"), QStringLiteral(")))"));
    Show_SQL(text);
    sqlSuche_Vertragsdaten->sql().setLines(text.split(QLatin1Char('\n')));
}

void TDM_Datenbanken::Open_Suche_Vertragsdaten(const QStringList &Anweisung)
{
    if (!Suchliste_Oeffnen_Erlaubt)
        return;
    sqlSuche_Vertragsdaten->sql().setLines(Anweisung);
    m_sucheGeoeffnet = true;
    if (!IBTransaction_Liste->isActive())
        IBTransaction_Liste->start();
    data::ClientDataSet &liste = *IBQuery_Suche_Vertragsdaten;
    liste.clearIndexDefs();
    // grids learn of the list once its fields are complete
    liste.disableControls();
    try {
        liste.open();
    } catch (...) {
        liste.enableControls();
        qWarning().noquote() << "SQL:" << sqlSuche_Vertragsdaten->sql().text();
        throw;
    }
    liste.enableControls();
}

QStringList TDM_Datenbanken::Get_Suche_SQL() const
{
    return m_sucheGeoeffnet ? sqlSuche_Vertragsdaten->sql().lines() : QStringList();
}

void TDM_Datenbanken::IBQuery_Suche_VertragsdatenAfterOpen()
{
    data::ClientDataSet &liste = *IBQuery_Suche_Vertragsdaten;
    liste.fieldByName(QStringLiteral("POSTLEITZAHL")).onSetText = &TDM_Datenbanken::PLZ_SetText;
    liste.fieldByName(QStringLiteral("GR_POSTLEITZAHL")).onSetText = &TDM_Datenbanken::PLZ_SetText;
    if (!liste.findField(kLuGaa)) {
        data::Field &gaa = liste.declareField(kLuGaa, data::FieldKind::Lookup, data::FieldType::String, 50);
        gaa.keyFields = QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG");
        gaa.lookupKeyFields = QStringLiteral("ID");
        gaa.lookupResultField = QStringLiteral("BEZ");
        gaa.lookupDataSet = m_auswahllisten ? m_auswahllisten->GAA_Kennungen() : nullptr;
    }
    if (Suchergebnis_Anzahl_Anzeigen)
        Suchergebnis_Anzahl_Anzeigen(Get_Suche_Anzahl());
}

void TDM_Datenbanken::IBQuery_Suche_VertragsdatenCalcFields()
{
    data::ClientDataSet &liste = *IBQuery_Suche_Vertragsdaten;
    qz::Auswahllisten *listen = m_auswahllisten;
    const QVariant teilmarkt = liste.fieldByName(QStringLiteral("VIEW_TEILMARKT")).value();
    const QVariant objektart = liste.fieldByName(QStringLiteral("VIEW_OBJEKTART")).value();
    liste.fieldByName(QStringLiteral("STR_TEILMARKT"))
        .setAsString(bezeichnungIn(listen ? listen->Teilmarkt_Liste() : nullptr, teilmarkt));
    if (liste.fieldByName(QStringLiteral("GEMEINBEDARF_FELD_1")).asInteger() == 3
        && liste.fieldByName(QStringLiteral("GEMEINBEDARF_FLAG")).asInteger() == 1)
        liste.fieldByName(QStringLiteral("STR_OBJEKTART")).setAsString(QStringLiteral("bleibende Gemeinbedarsfläche"));
    else
        liste.fieldByName(QStringLiteral("STR_OBJEKTART"))
            .setAsString(bezeichnungIn(listen ? listen->Objektart_Liste() : nullptr, objektart));
    liste.fieldByName(QStringLiteral("DRUCKFLAG")).setAsInteger(1);
}

void TDM_Datenbanken::Close_Suche_Vertragsdaten()
{
    IBQuery_Suche_Vertragsdaten->clearIndexDefs();
    IBQuery_Suche_Vertragsdaten->close();
    if (IBTransaction_Liste->isActive())
        IBTransaction_Liste->rollback();
}

void TDM_Datenbanken::Sort_Suche_Vertragsdaten(const QString &Felder, bool Aufsteigend)
{
    data::ClientDataSet &liste = *IBQuery_Suche_Vertragsdaten;
    liste.setIndexName(QString());
    const QString felder = Felder.trimmed();
    if (felder.isEmpty())
        return;
    const bool absteigend = !Aufsteigend;
    int nummer = 0;
    for (const data::ClientDataSet::IndexDef &d : liste.indexDefs()) {
        if (d.fields == felder && d.descending == absteigend) {
            liste.setIndexName(d.name);
            return;
        }
        if (d.name.startsWith(QLatin1String("AUT_")))
            nummer = d.name.mid(4, 3).toInt();
    }
    const QString name = QStringLiteral("AUT_") + QString::number(nummer + 1);
    liste.addIndex(name, felder, true, absteigend);
    liste.setIndexName(name);
}

int TDM_Datenbanken::Get_Suche_Anzahl() const
{
    return IBQuery_Suche_Vertragsdaten && IBQuery_Suche_Vertragsdaten->isActive()
               ? IBQuery_Suche_Vertragsdaten->recordCount()
               : 0;
}

void TDM_Datenbanken::Invert_Druckflag()
{
    Toggle_Flag_Alle(*MemoryData_Vertraege_Auswaehlen, QStringLiteral("ID"), QStringLiteral("DRUCKFLAG"));
}

// --- the session's selection ---------------------------------------------------------

bool TDM_Datenbanken::Fill_Statistik_Temp(const QString &Suche_SQL_Text, int Session)
{
    QStringList teile;
    QStringList abFrom;
    if (!Zerlege_SQL(Suche_SQL_Text, teile, abFrom)) {
        warnung(QStringLiteral("Die übergebene SQL-Anweisung konnte nicht zerlegt werden.") + kCrLf + Suche_SQL_Text);
        return false;
    }
    // not committed on failure: the destructor rolls back and the
    // session's previous rows stay
    std::unique_ptr<TIBQueryTransaction> q = Create_IBQueryTransaction();
    try {
        q->GetSQL().setLines({QStringLiteral("DELETE FROM STATISTIK_TEMP WHERE ID_SESSION=:ID")});
        q->ParamByName(QStringLiteral("ID")).setAsInteger(Session);
        q->ExecSQL();
    } catch (const std::exception &e) {
        warnung(QStringLiteral("Die alten Daten in der temporären Tabelle konnten nicht gelöscht werden.") + kCrLf
                + QStringLiteral("Fehlermeldung:") + qz::Meldung_Von(e));
        return false;
    }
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
    q->Commit();
    return true;
}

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
}

// --- one field-selection value -------------------------------------------------------

void TDM_Datenbanken::Lade_Tabellenliste()
{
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
    liste.disableControls();
    try {
        while (!q->GetEof()) {
            liste.append();
            for (const char *n : {"ID", "ID_N_FELDAUSWAHL_TABELLEN", "JOIN_ANWEISUNG", "ORDER_ANWEISUNG", "TABELLE",
                                  "TABELLE_AS", "TABLE_PREFIX"}) {
                const QString name = QString::fromLatin1(n);
                liste.fieldByName(name).setValue(q->FieldByName(name).value());
            }
            liste.fieldByName(QStringLiteral("EIGENE_ID"))
                .setAsBoolean(q->FieldByName(QStringLiteral("EIGENE_ID")).asInteger() != 0);
            liste.fieldByName(QStringLiteral("PFLICHTTABELLE"))
                .setAsBoolean(q->FieldByName(QStringLiteral("PFLICHTTABELLE")).asInteger() != 0);
            liste.fieldByName(QStringLiteral("AUSWAHL")).setAsBoolean(false);
            liste.post();
            q->Next();
        }
        liste.first();
        while (!liste.eof()) {
            liste.edit();
            liste.fieldByName(QStringLiteral("AUSWAHL")).setAsBoolean(false);
            liste.post();
            liste.next();
        }
        liste.first();
    } catch (...) {
        liste.enableControls();
        throw;
    }
    liste.enableControls();
    q->Rollback();
}

void TDM_Datenbanken::Get_Feldauswahl_Wert(int Feld_ID, int Vertrag_ID, QString &Wert)
{
    Wert.clear();
    if (Feld_ID == 0)
        return;
    struct Schliessen {
        data::MemoryDataSet &liste;
        ~Schliessen()
        {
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
    const QString alias = (prefix.trimmed() + feldname).trimmed().toUpper().left(30);

    Fill_Statistik_Temp_Einzel(Vertrag_ID);
    Lade_Tabellenliste();
    data::MemoryDataSet &liste = *mdTabellenliste;
    if (!liste.locate(QStringLiteral("ID"), tabelle))
        throw qz::Exception(QStringLiteral("Es wird auf eine nicht existierende Tabelle (") + QString::number(tabelle)
                            + QStringLiteral(") verwiesen!"));
    liste.edit();
    liste.fieldByName(QStringLiteral("AUSWAHL")).setAsBoolean(true);
    liste.post();

    QStringList sql;
    Build_Feldauswahl_SQL(tabelle, art, sql, alias, prefix, refErgebnis, refFeld, refTabelle, feldname, bezeichnung);
    std::unique_ptr<TIBQueryTransaction> q = Create_IBQueryTransaction();
    q->GetSQL().setLines(sql);
    q->ParamByName(QStringLiteral("IDSession")).setAsInteger(Session_ID);
    {
        std::unique_ptr<WaitWindow> warten = Dialogs::current().showWait(QStringLiteral("Daten werden abgerufen."));
        if (!liste.locate(QStringLiteral("ID"), tabelle))
            throw qz::Exception(QStringLiteral("Tabelle (") + QString::number(tabelle) + QStringLiteral(")zu Spalte \"")
                                + bezeichnung + QStringLiteral("\" konnte nicht gefunden werden."));
        q->Open();
        data::Field &wert = q->FieldByName(alias);
        while (!q->GetEof()) {
            Wert = wert.isNull() ? QString() : wert.asString();
            q->Next();
        }
    }
    q->Rollback();
}

void TDM_Datenbanken::Build_Feldauswahl_SQL(int Tabellen_ID, int Art, QStringList &SQL, const QString &Alias,
                                            const QString &Table_Prefix, const QString &Ref_Ergebnis,
                                            const QString &Ref_Feld, const QString &Ref_Tabelle,
                                            const QString &Feldname, const QString &Bezeichnung)
{
    Q_UNUSED(Table_Prefix);
    data::MemoryDataSet &liste = *mdTabellenliste;
    Feldauswahl_Tabellen tabellen;
    liste.first();
    while (!liste.eof()) {
        Feldauswahl_Tabelle t;
        t.id = liste.fieldByName(QStringLiteral("ID")).asInteger();
        t.eltern = liste.fieldByName(QStringLiteral("ID_N_FELDAUSWAHL_TABELLEN")).asInteger();
        t.join = liste.fieldByName(QStringLiteral("JOIN_ANWEISUNG")).asString().trimmed().toUpper();
        t.order = liste.fieldByName(QStringLiteral("ORDER_ANWEISUNG")).asString().trimmed().toUpper();
        t.tabelleAs = liste.fieldByName(QStringLiteral("TABELLE_AS")).asString().trimmed();
        t.prefix = liste.fieldByName(QStringLiteral("TABLE_PREFIX")).asString().trimmed();
        t.auswahl = liste.fieldByName(QStringLiteral("AUSWAHL")).asBoolean();
        t.pflicht = liste.fieldByName(QStringLiteral("PFLICHTTABELLE")).asBoolean();
        t.eigeneId = liste.fieldByName(QStringLiteral("EIGENE_ID")).asBoolean();
        tabellen.push_back(t);
        liste.next();
    }
    SQL = Feldauswahl_Feld_SQL(tabellen, Tabellen_ID, Art, Alias, Ref_Ergebnis, Ref_Feld, Ref_Tabelle, Feldname,
                               Bezeichnung);
    // the list shows which tables the statement needs
    liste.first();
    while (!liste.eof()) {
        const Feldauswahl_Tabelle *t =
            Feldauswahl_Tabelle_Finden(tabellen, liste.fieldByName(QStringLiteral("ID")).asInteger());
        if (t && t->auswahl != liste.fieldByName(QStringLiteral("AUSWAHL")).asBoolean()) {
            liste.edit();
            liste.fieldByName(QStringLiteral("AUSWAHL")).setAsBoolean(t->auswahl);
            liste.post();
        }
        liste.next();
    }
}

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
    TDBEinstellungen e;
    e.setIBDatabase(IBDatabase_Quendra);
    return e.ReadBool(QStringLiteral("DATENANALYSE"), QStringLiteral("WORD_STARTEN"), true);
}

void TDM_Datenbanken::Show_SQL(const QString &Text)
{
    if (mainWindow().Show_SQL_Aktiv())
        mainWindow().Zeige_SQL(Text);
}
