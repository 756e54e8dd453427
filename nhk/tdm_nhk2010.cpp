/*
 * Keeps the record of one building with its equipment cells, modification row and other
 * corrections, and answers catalogue questions by name or ID. Opening a building closes the
 * previous record, brings the catalogue lists up to date if asked, and then opens the record or
 * begins a new one. A new record stays pending until something has been entered; a snapshot of its
 * initial values decides that. ID_Gebaeude, ID_Gebaeudeart and Gebaeudeteil select the rows that
 * are read, filled in or deleted, so they have to be set first. The group list runs in a
 * transaction of its own and may outlive the record.
 */
#include "nhk/tdm_nhk2010.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dienste.h"
#include "nhk/einzelinstanz.h"
#include "nhk/nhk_abfragen.h"
#include "nhk/tdm_nachschlagelisten_nhk_2010.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/transaction.h"
#include "platform/text/numberformat.h"

#include <QCoreApplication>

using namespace qz;

namespace {

nhk::Einzelinstanz<TDM_NHK2010> g_nhk2010;

// The tick columns a new record starts with 0.
QStringList Haken_Spalten()
{
    QStringList s;
    // Both markers take the same number, so 1 gives CHECK_KORR1 and CHECK_KORR11, and 8 gives
    // CHECK_KORR8 and CHECK_KORR88. The _TH columns go one further, up to CHECK_KORR9_TH and
    // CHECK_KORR99_TH. With the six single names this makes 40 columns.
    for (int i = 1; i <= 8; ++i)
        s << QStringLiteral("CHECK_KORR%1").arg(i) << QStringLiteral("CHECK_KORR%1%1").arg(i);
    for (int i = 1; i <= 9; ++i)
        s << QStringLiteral("CHECK_KORR%1_TH").arg(i) << QStringLiteral("CHECK_KORR%1%1_TH").arg(i);
    s << QStringLiteral("CHECK_NKF") << QStringLiteral("CHECK_NKF2") << QStringLiteral("CHECK_OBJGROESSE")
      << QStringLiteral("CHECK_OBJGROESSE2") << QStringLiteral("CHECK_SONST") << QStringLiteral("CHECK_SONST2");
    return s;
}

// Touches only NULL fields, so ticks that are already stored survive when it runs on an existing
// row.
void Null_Wenn_Leer(data::DataSet &ds, const QStringList &spalten)
{
    for (const QString &s : spalten) {
        data::Field &f = ds.fieldByName(s);
        if (f.isNull())
            f.setAsInteger(0);
    }
}

// A NULL converts to 0, so a missing row gives the text for zero and not an empty string. A value
// of 12.34 comes out with one decimal, as 12.3.
QString Eine_Nachkommastelle(const QVariant &wert)
{
    return qz::text::formatFixed(static_cast<double>(Runden(1, wert.toDouble())), 1, true);
}

} // namespace

TDM_NHK2010 *DM_NHK2010()
{
    return g_nhk2010.Holen();
}

bool Assigned_DM_NHK2010()
{
    return g_nhk2010.Vorhanden();
}

void Freigeben_DM_NHK2010()
{
    g_nhk2010.Freigeben();
}

TDM_NHK2010::TDM_NHK2010(qz::Dienste &Dienste, QObject *owner)
    : TDM_NHK_Satzmodul(Dienste, owner)
{
    setObjectName(QStringLiteral("DM_NHK2010"));
    g_nhk2010.Anmelden(this);
    m_nhk = Satzabfrage("IBQuery_NHK_2010", QStringLiteral("SELECT * FROM NHK_2010 WHERE ID_GEBAEUDE=:IDGEB"),
                        "NHK_2010", "G_NHK_2010");
    m_ausstStd = Satzabfrage("IBQuery_NHK_2010_AUSST_STD",
                             QStringLiteral("SELECT * FROM NHK_2010_AUSST_STD WHERE ID_GEBAEUDE=:ID"),
                             "NHK_2010_AUSST_STD", "G_NHK_2010_AUSST_STD");
    m_modifizier = Satzabfrage("IBQuery_NHK2010_MODIFIZIER",
                               QStringLiteral("SELECT * FROM NHK_2010_MODIFIZIER WHERE ID_GEBAEUDE=:ID_GEBAEUDE"),
                               "NHK_2010_MODIFIZIER", "G_NHK_2010_MODIFIZIER");
    // The rows are kept per building part as well: IDG is 1 or 2 and has to match the GEBAEUDETEIL
    // that the insert handler writes.
    m_sonstige = Satzabfrage("IBQuery_NHK2010_SONSTIGE",
                             QStringLiteral("SELECT * FROM NHK2010_SONSTIGE WHERE ID_GEBAEUDE=:ID_GEBAEUDE AND "
                                            "GEBAEUDETEIL =:IDG"),
                             "NHK2010_SONSTIGE", "G_NHK2010_SONSTIGE");
    m_nutzungsgruppe =
        Abfrage("Query_NUTZUNGSGRUPPE", QStringLiteral("select * from N_NHK2010_NUTZUNGSGRUPPE ORDER BY SORT_ORDER"));
    m_listen =
        std::make_unique<fb::Transaction>(&m_dienste.Datenbank.Hauptdatenbank(), fb::TransactionOptions::lists());
    // Its own transaction separates this list from the building's rows, so Close_Nutzungsgruppen
    // can leave it open from one building to the next.
    m_nutzungsgruppe->setTransaction(m_listen.get());
    // The state number of this table is what Nutzungsgruppen_Aktuell compares to tell whether the
    // open list is still current.
    m_dienste.Vertrag.Tabelle_Beobachten(QStringLiteral("N_NHK2010_NUTZUNGSGRUPPE"));
    m_gebaeudeart =
        Abfrage("Query_GEBAEUDEART",
                QStringLiteral("select * from N_NHK2010_GEBAEUDEART WHERE ID_NUTZUNGSGRUPPE=:ID ORDER BY ID"));
    m_gebaeudetyp = Abfrage("Query_Gebaeudetyp",
                            QStringLiteral("SELECT M.* FROM N_NHK2010_GEBAEUDETYP_BEZ M, N_NHK2010_GEBAEUDETYP N "
                                           "WHERE N.ID_GEBAEUDEART =:IDGebArt AND N.id_n_typ_bez=M.ID "
                                           "ORDER BY M.SORT_ORDER"));
    // Has no SQL yet, because the column it joins on depends on the level; Open_StandardListe sets
    // the text before each opening.
    m_standardListe = Abfrage("Query_StandardListe", QString());
    m_gnd = Abfrage("IBQuery_GetGND", QStringLiteral("SELECT * FROM N_NHK2010_GND WHERE ID_GEBAEUDEART = :IDG"));

    DS_NHK_2010 = new data::DataSource(m_nhk.get(), this);
    DS_NHK_2010_AUSST_STD = new data::DataSource(m_ausstStd.get(), this);
    DS_NHK2010_MODIFIZIER = new data::DataSource(m_modifizier.get(), this);
    DS_NHK2010_SONSTIGE = new data::DataSource(m_sonstige.get(), this);
    DS_GetGND = new data::DataSource(m_gnd.get(), this);

    // Tick columns start at 0 and not NULL. This runs before Open_NHK2010_Query takes its
    // snapshot, so the zeros do not count as entries.
    m_nhk->onNewRecord = [](data::DataSet &ds) { Null_Wenn_Leer(ds, Haken_Spalten()); };
    auto nhkEinfuegen = [this](data::DataSet &ds) {
        Aktueller_Gebaeude_Falls_Leer(ds);
        nhk::Gebaeude_Bearbeiten(m_dienste.Vertrag);
    };
    m_nhk->afterInsert = nhkEinfuegen;
    m_nhk->afterEdit = nhkEinfuegen;
    // In a contract that can be written, opening already puts the record into edit state and sets
    // four tick columns to 0 if they are NULL. On an empty result this can begin a new record,
    // which is why Open_NHK2010_Query looks at the state right after opening.
    m_nhk->afterOpen = [this](data::DataSet &ds) {
        if (m_dienste.Vertrag.Get_Read_Only() || !ds.canModify())
            return;
        Edit_DataSet(ds);
        Null_Wenn_Leer(ds, {QStringLiteral("CHECK_KORR88_TH"), QStringLiteral("CHECK_KORR8_TH"),
                            QStringLiteral("CHECK_KORR99_TH"), QStringLiteral("CHECK_KORR9_TH")});
    };
    auto modifizier = [this](data::DataSet &ds) {
        data::Field &rf = ds.fieldByName(QStringLiteral("BNDL_RF"));
        if (rf.isNull())
            rf.setAsInteger(2);
        Aktueller_Gebaeude_Falls_Leer(ds);
    };
    m_modifizier->afterInsert = modifizier;
    m_modifizier->afterEdit = modifizier;
    auto sonstige = [this](data::DataSet &ds) {
        Aktueller_Gebaeude_Falls_Leer(ds);
        // Set on each insert and edit, not just when empty, so an edited row goes to the part
        // chosen at that moment. Anything other than 2 counts as part 1; Open_Sonstige and
        // Berechne_S_Faktor use the same mapping and have to stay in step.
        ds.fieldByName(QStringLiteral("GEBAEUDETEIL")).setAsInteger(Gebaeudeteil == 2 ? 2 : 1);
    };
    m_sonstige->afterInsert = sonstige;
    m_sonstige->afterEdit = sonstige;
    // The product is read from the table, so it is formed once the change to the row has been
    // carried out.
    m_sonstige->afterPost = [this](data::DataSet &) { Berechne_S_Faktor(); };
    m_sonstige->afterDelete = [this](data::DataSet &) { Berechne_S_Faktor(); };
    Set_Read_Only(m_dienste.Vertrag.Get_Read_Only());
}

// The object signs itself off, so the holder is informed even when a QObject owner deletes it and
// Freigeben_DM_NHK2010 is not called.
TDM_NHK2010::~TDM_NHK2010()
{
    g_nhk2010.Abmelden(this);
}

// Prefers the current building of the contract and falls back on ID_Gebaeude. If that is negative
// too, the field stays NULL. A building already in the row is not replaced.
void TDM_NHK2010::Aktueller_Gebaeude_Falls_Leer(data::DataSet &ds)
{
    data::Field &f = ds.fieldByName(QStringLiteral("ID_GEBAEUDE"));
    if (!f.isNull())
        return;
    const QVariant gebaeude = nhk::Aktuelles_Gebaeude(m_dienste.Vertrag);
    if (!gebaeude.isNull())
        f.setValue(gebaeude);
    else if (ID_Gebaeude >= 0)
        f.setAsInteger(ID_Gebaeude);
}

void TDM_NHK2010::Set_Read_Only(bool Read_Only)
{
    Schreibschutz(Read_Only);
}

// --- the record of a building ------------------------------------------------------

bool TDM_NHK2010::Open_NHK2010(int, int Gebaeude, bool Mit_Listen)
{
    // Set first, because the record query and the fallback in the handlers read it. The first
    // parameter has no influence here.
    ID_Gebaeude = Gebaeude;
    Close_NHK2010(Mit_Listen);
    // The lists come before the record: Open_Nutzungsgruppen closes the record itself, so in the
    // opposite order it would shut what had just been opened.
    if (Mit_Listen)
        Open_Nutzungsgruppen();
    if (!Open_NHK2010_Query(Mit_Listen)) {
        Close_NHK2010(Mit_Listen);
        return false;
    }
    return true;
}

bool TDM_NHK2010::Open_NHK2010_Lookups(int Basistabelle, int Gebaeude)
{
    return Open_NHK2010(Basistabelle, Gebaeude, true);
}

namespace {

// Takes the values in field order, so that Leerer_Satz can compare them by index.
QVariantList nhk10Werte(const data::DataSet &q)
{
    QVariantList w;
    for (int i = 0; i < q.fieldCount(); ++i)
        w << q.fieldAt(i).value();
    return w;
}

} // namespace

// True means that the query opened. A building without a record then has a pending new one, or an
// empty dataset if it cannot be modified. On an error the record is closed and the result is
// false.
bool TDM_NHK2010::Open_NHK2010_Query(bool Mit_Listen)
{
    try {
        data::Query &q = *m_nhk;
        // A snapshot left from the previous building must not be compared with this one. As long
        // as it is empty, Leerer_Satz does not treat the record as untouched.
        m_leerStand.clear();
        q.paramByName(QStringLiteral("IDGEB")).setValue(ID_Gebaeude);
        q.open();
        // A building without a record gets one to edit (the after-open
        // handling may have started it already). It is stored once something
        // is entered in it: a save adds no empty record (Leerer_Satz).
        if (q.state() == data::DataSetState::Insert) {
            m_leerStand = nhk10Werte(q);
            return true;
        }
        q.first();
        if (q.isEmpty() && q.canModify()) {
            q.append();
            // Taken after the append, so the defaults from the handlers are part of it and do not
            // look like something the user entered.
            m_leerStand = nhk10Werte(q);
        }
        return true;
    } catch (...) {
        Close_NHK2010(Mit_Listen);
        return false;
    }
}

// True only for a new, unposted record in which nothing has been entered. A stored record in edit
// state is never empty in this sense, and neither is one without a matching snapshot: in doubt the
// record gets posted. A single field with real content settles the matter, for example a year of
// 1975.
bool TDM_NHK2010::Leerer_Satz() const
{
    const data::Query &q = *m_nhk;
    if (!q.isActive() || q.state() != data::DataSetState::Insert || m_leerStand.size() != q.fieldCount())
        return false;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const data::Field &f = q.fieldAt(i);
        const QVariant v = f.value();
        // the keys, and what the pages write when they show the record (a
        // check box left unticked, a figure of 0), hold nothing entered
        if (f.fieldName() == QLatin1String("ID") || f.fieldName() == QLatin1String("ID_GEBAEUDE") || v.isNull()
            || v == m_leerStand.at(i))
            continue;
        bool zahl = false;
        if (v.typeId() != QMetaType::QString && v.toDouble(&zahl) == 0 && zahl)
            continue;
        // Text made up of blanks counts as not entered.
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
            continue;
        return false;
    }
    return true;
}

// An untouched new record is neither posted nor cancelled; it stays pending in the dataset.
// Changes to a stored record go through, because Leerer_Satz is false for them.
void TDM_NHK2010::Post_Wenn_Gefuellt()
{
    data::Query &q = *m_nhk;
    if (q.isActive() && !Leerer_Satz())
        Post_DataSet(q);
}

void TDM_NHK2010::Close_NHK2010(bool Mit_Listen)
{
    m_nhk->close();
    if (Mit_Listen)
        Close_Nutzungsgruppen();
}

void TDM_NHK2010::Close_NHK2010_Lookups()
{
    Close_NHK2010(true);
}

// --- catalogue lists ------------------------------------------------------------------

bool TDM_NHK2010::Nutzungsgruppen_Aktuell() const
{
    // A state number of 0 never counts as current, even if 0 was also noted at opening. If 7 was
    // noted and the table now stands at 8, the list is out of date.
    const quint64 stand = m_dienste.Vertrag.Tabellenstand(QStringLiteral("N_NHK2010_NUTZUNGSGRUPPE"));
    return m_nutzungsgruppe->isActive() && stand != 0 && stand == m_nutzungsgruppenStand;
}

bool TDM_NHK2010::Open_Nutzungsgruppen()
{
    // Closes the record and the dependent lists, and the group list too if it is out of date. If
    // that one is still open afterwards, it is current and only has to go back to its first row.
    Close_NHK2010_Lookups();
    if (!m_nutzungsgruppe->isActive()) {
        // Noted before the list is read: a change that falls in between makes the list look out of
        // date and leads to another read, whereas noting it afterwards could hide the change.
        m_nutzungsgruppenStand = m_dienste.Vertrag.Tabellenstand(QStringLiteral("N_NHK2010_NUTZUNGSGRUPPE"));
        if (!m_listen->isActive())
            m_listen->start();
        m_nutzungsgruppe->open();
    }
    m_nutzungsgruppe->first();
    return true;
}

void TDM_NHK2010::Close_Nutzungsgruppen()
{
    // These three depend on a chosen group or building type and are closed each time. The group
    // list is the same for all buildings and is closed only when its table has changed, which
    // saves reading it again.
    for (data::Query *q : {m_standardListe.get(), m_gebaeudeart.get(), m_gebaeudetyp.get()})
        q->close();
    if (!Nutzungsgruppen_Aktuell())
        m_nutzungsgruppe->close();
}

void TDM_NHK2010::Open_Gebaeudeart()
{
    // The building types are those of the group m_nutzungsgruppe stands on, so that list has to be
    // opened and positioned first.
    nhk::Oeffne_Gebaeudearten(*m_gebaeudeart, *m_nutzungsgruppe);
}

void TDM_NHK2010::Open_Gebaeudetyp(int Gebaeudeart)
{
    nhk::Oeffne_Liste(*m_gebaeudetyp, {{"IDGebArt", Gebaeudeart}});
}

// Lists the description and ID of the standard that a building type names for one level. A column
// name cannot be a bound parameter, so the level goes into the SQL text, limited beforehand: 3
// gives id_standard3, 0 becomes id_standard1 and 7 becomes id_standard5.
void TDM_NHK2010::Open_StandardListe(int Gebaeudeart, int Stufe)
{
    m_standardListe->close();
    // the level number names a column: only 1 to 5 exist
    const int n = std::clamp(Stufe, 1, 5);
    m_standardListe->sql().setText(
        QStringLiteral("SELECT s.bez, s.id FROM N_NHK2010_STANDARD s, N_NHK2010_GEBAEUDEart t "
                       "WHERE t.id = :ID and s.id = t.id_standard%1")
            .arg(n));
    nhk::Oeffne_Liste(*m_standardListe, {{"ID", Gebaeudeart}});
}

void TDM_NHK2010::Open_GND(int Gebaeudeart)
{
    nhk::Oeffne_Liste(*m_gnd, {{"IDG", Gebaeudeart}});
}

// --- cells, modifications, other corrections -------------------------------------------------

bool TDM_NHK2010::Open_Ausst_Std()
{
    // Errors are turned into false and the query is closed, so callers have to check the result
    // before they read cells.
    try {
        nhk::Oeffne_Liste(*m_ausstStd, {{"ID", ID_Gebaeude}}, 1);
        return true;
    } catch (...) {
        m_ausstStd->close();
        return false;
    }
}

void TDM_NHK2010::Open_Modifizier()
{
    nhk::Oeffne_Liste(*m_modifizier, {{"ID_GEBAEUDE", ID_Gebaeude}}, 0);
}

// Opens the modification row of a given building but leaves ID_Gebaeude as it is, so Open_Sonstige
// and Open_Ausst_Std go on using the building of the record.
void TDM_NHK2010::Open_Modifizier_Gebaeude(int Gebaeude)
{
    nhk::Oeffne_Liste(*m_modifizier, {{"ID_GEBAEUDE", Gebaeude}}, 1);
}

void TDM_NHK2010::Close_Modifizier()
{
    m_modifizier->close();
}

void TDM_NHK2010::Open_Sonstige()
{
    nhk::Oeffne_Liste(*m_sonstige, {{"ID_GEBAEUDE", ID_Gebaeude}, {"IDG", Gebaeudeteil == 2 ? 2 : 1}}, 1);
    DM_Nachschlagelisten_NHK_2010()->Open_Sonstige();
}

void TDM_NHK2010::Close_Sonstige()
{
    m_sonstige->close();
    // Asks first whether the list module exists: fetching it would create one merely to close a
    // list in it.
    if (Assigned_DM_Nachschlagelisten_NHK_2010())
        DM_Nachschlagelisten_NHK_2010()->Close_Sonstige();
}

// Multiplies the stored factors of the current part and enters the result in S_FAKTOR, or in
// S_FAKTOR2 for part 2; factors of 1.10 and 0.95 give 1.045. Runs only with Sonstige_Tag at 1 or
// more. The modification row stays in edit state, and posting it is left to the caller.
void TDM_NHK2010::Berechne_S_Faktor()
{
    if (Sonstige_Tag < 1)
        return;
    // the building and part of the record: after the delete of the last
    // row the dataset has no current row to name them
    const int teil = Gebaeudeteil == 2 ? 2 : 1;
    const double p = nhk::Produkt(m_dienste.Datenbank,
                                  QStringLiteral("SELECT FAKTOR FROM NHK2010_SONSTIGE WHERE ID_GEBAEUDE=:ID_GEBAEUDE "
                                                 "AND GEBAEUDETEIL =:IDG"),
                                  {{"ID_GEBAEUDE", ID_Gebaeude}, {"IDG", teil}});
    // A modification row that is already open is used as it is; otherwise the one of ID_Gebaeude
    // is opened.
    if (!m_modifizier->isActive())
        Open_Modifizier();
    Edit_DataSet(*m_modifizier);
    m_modifizier->fieldByName(teil == 2 ? QStringLiteral("S_FAKTOR2") : QStringLiteral("S_FAKTOR")).setAsFloat(p);
}

// Counts the stored rows for one cell, identified by row number and standard, and gives 0 if there
// are none. The context fields play no part.
int TDM_NHK2010::Get_Anzahl_Ausst_Std(int Gebaeude, int Gebaeudeart, int Zeile, int Standard)
{
    return Wert(QStringLiteral("SELECT COUNT(ID) ANZAHL FROM NHK_2010_AUSST_STD WHERE ID_GEBAEUDE=:ID_GEBAEUDE AND "
                               "ID_GEBAEUDEART=:ID_GEBAEUDEART AND AUSSTD_NR=:AUSSTD_NR AND ID_STANDARD=:ID_STANDARD"),
                {{"ID_GEBAEUDE", Gebaeude},
                 {"ID_GEBAEUDEART", Gebaeudeart},
                 {"AUSSTD_NR", Zeile},
                 {"ID_STANDARD", Standard}})
        .toInt();
}

// A cell without a stored row gives the text for zero, so the text alone does not tell a missing
// row from a stored 0. Get_Anzahl_Ausst_Std makes that distinction.
QString TDM_NHK2010::Get_Proz_Wert_Text(int Gebaeude, int Gebaeudeart, int Zeile, int Standard)
{
    return Eine_Nachkommastelle(Wert(
        QStringLiteral("SELECT PROZ_WERT, ANTEIL FROM NHK_2010_AUSST_STD WHERE ID_GEBAEUDE= :ID_Gebaeude AND "
                       "ID_GEBAEUDEART= :ID_Gebaeudeart AND AUSSTD_NR= :AUSSTD_NR AND ID_STANDARD= :ID_STANDARD"),
        {{"ID_Gebaeude", Gebaeude}, {"ID_Gebaeudeart", Gebaeudeart}, {"AUSSTD_NR", Zeile}, {"ID_STANDARD", Standard}}));
}

// The counterpart for cells that belong to a contract and not to a building: they lie in a table
// of their own, keyed by ID_VERTRAGSDATEN.
QString TDM_NHK2010::Get_Proz_Wert_WTE_Text(int Vertrag, int Gebaeudeart, int Zeile, int Standard)
{
    return Eine_Nachkommastelle(
        Wert(QStringLiteral("SELECT PROZ_WERT, ANTEIL FROM TEILEIGENTUM_AUSST_STD_2010 WHERE ID_VERTRAGSDATEN= "
                            ":ID_Vertragsdaten AND ID_GEBAEUDEART= :ID_Gebaeudeart AND AUSSTD_NR= :AUSSTD_NR AND "
                            "ID_STANDARD= :ID_STANDARD"),
             {{"ID_Vertragsdaten", Vertrag},
              {"ID_Gebaeudeart", Gebaeudeart},
              {"AUSSTD_NR", Zeile},
              {"ID_STANDARD", Standard}}));
}

// Deletes just the rows of the current building type; those of another type of the same building
// stay. ID_Gebaeudeart therefore has to hold the type meant before the call.
void TDM_NHK2010::Loesche_Ausst_Std()
{
    nhk::Ausfuehren(m_dienste.Datenbank,
                    QStringLiteral("DELETE FROM NHK_2010_AUSST_STD WHERE ID_GEBAEUDE=:ID_GEBAEUDE AND "
                                   "ID_GEBAEUDEART=:ID_GEBAEUDEART"),
                    {{"ID_GEBAEUDE", ID_Gebaeude}, {"ID_GEBAEUDEART", ID_Gebaeudeart}});
}

// Takes the contract from the one that is open, while Get_Proz_Wert_WTE_Text is told which
// contract to read.
void TDM_NHK2010::Loesche_Ausst_Std_WTE(int Gebaeudeart)
{
    nhk::Ausfuehren(m_dienste.Datenbank,
                    QStringLiteral("DELETE FROM TEILEIGENTUM_AUSST_STD_2010 WHERE ID_VERTRAGSDATEN=:ID_VERTRAGSDATEN "
                                   "AND ID_GEBAEUDEART=:ID_GEBAEUDEART"),
                    {{"ID_VERTRAGSDATEN", m_dienste.Vertrag.Offene_Vertrags_ID()}, {"ID_GEBAEUDEART", Gebaeudeart}});
}

// --- look-ups by name or ID ----------------------------------------------------------------

int TDM_NHK2010::Get_ID_Nutzungsgruppe(const QString &Name)
{
    // An unknown name converts to 0, and anything not above 0 is returned as -1.
    const int id =
        Wert(QStringLiteral("SELECT ID FROM N_NHK2010_NUTZUNGSGRUPPE WHERE BEZ=:BEZ"), {{"BEZ", Name}}).toInt();
    return id > 0 ? id : -1;
}

// Searching within the group keeps equal names in different groups apart. The result is -1 when
// the group has no such name.
int TDM_NHK2010::Suche_Gebaeudeart(int Nutzungsgruppe, const QString &Name)
{
    const QVariant id = Wert(QStringLiteral("SELECT ID FROM N_NHK2010_GEBAEUDEART WHERE ID_NUTZUNGSGRUPPE =:IDNutzgrp "
                                            "AND Bez=:Bez"),
                             {{"IDNutzgrp", Nutzungsgruppe}, {"Bez", Name}});
    return id.isNull() ? -1 : id.toInt();
}

int TDM_NHK2010::Suche_Gebaeudeart_Akt_Nutzungsgruppe(const QString &Name)
{
    // Without an open list, or with an empty one, there is no current group, and the answer is the
    // same -1 as for an unknown name.
    if (!m_nutzungsgruppe->isActive() || m_nutzungsgruppe->isEmpty())
        return -1;
    return Suche_Gebaeudeart(m_nutzungsgruppe->fieldByName(QStringLiteral("ID")).asInteger(), Name);
}

// Searches across all groups and gives 0 for an unknown name, not -1 as Suche_Gebaeudeart does, so
// callers of the two have to test differently.
int TDM_NHK2010::Get_ID_Gebaeudeart(const QString &Name)
{
    return Wert(QStringLiteral("SELECT ID FROM N_NHK2010_GEBAEUDEART WHERE BEZ=:BEZ"), {{"BEZ", Name}}).toInt();
}

int TDM_NHK2010::Suche_Standard(const QString &Name)
{
    const QVariant id = Wert(QStringLiteral("SELECT ID FROM N_NHK2010_STANDARD WHERE BEZ = :BEZ"), {{"BEZ", Name}});
    return id.isNull() ? -1 : id.toInt();
}

int TDM_NHK2010::Get_Anzahl_Ausstattungen(int Gebaeudeart)
{
    return Wert(QStringLiteral("SELECT COUNT(ID) ANZAHL FROM N_NHK2010_AUSSTATTUNGEN WHERE ID_NUTZUNGSGRUPPE "
                               "=:ID_NUTZUNGSGRUPPE"),
                {{"ID_NUTZUNGSGRUPPE", Gebaeudeart}})
        .toInt();
}

// An unknown name or a NULL flag converts to 0 and therefore gives false, just as an empty name
// does without a query.
bool TDM_NHK2010::Check_Nutzungsgruppe_Gebaeudeart(const QString &Name)
{
    if (Name.isEmpty())
        return false;
    return Wert(QStringLiteral("SELECT GEBAEUDEART FROM N_NHK2010_NUTZUNGSGRUPPE WHERE BEZ=:BEZ"), {{"BEZ", Name}})
               .toInt()
           == 1;
}

// True only for a flag of exactly 1; an unknown building type or a NULL flag gives false.
bool TDM_NHK2010::Check_GebMix(const QString &Name)
{
    return Wert(QStringLiteral("SELECT SHOW_GEBMIX FROM N_NHK2010_GEBAEUDEART WHERE BEZ= :BEZ"), {{"BEZ", Name}})
               .toInt()
           == 1;
}

int TDM_NHK2010::Get_Standardvorgabe(const QString &Name)
{
    const QVariant v =
        Wert(QStringLiteral("select VORGABE_STANDARD from N_NHK2010_GEBAEUDEART WHERE BEZ=:BEZ ORDER BY ID"),
             {{"BEZ", Name}});
    // The cast cuts off decimals and does not round, so 3.7 becomes 3. -1 stands for an unknown
    // name or a type without a default.
    return v.isNull() ? -1 : static_cast<int>(v.toDouble());
}
