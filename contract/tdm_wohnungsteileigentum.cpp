/*
 * Holds one contract's condominium record together with its dependent rows and keeps the record's
 * totals in step with them. The constructor ties handlers to six table wrappers: new rows get
 * their contract and defaults, and a post or delete of a parking, special-use or itemised row runs
 * a SUM whose result is written into the open TEILEIGENTUM row. That row must therefore be open
 * before its detail rows are changed; its pending input is posted when it closes. Readers in other
 * modules get the open row's values, unposted input included, or the stored row's when it is
 * closed. Sums and gradings go by the contract of the loaded record, new rows by the data module's
 * open contract.
 */
#include "contract/tdm_wohnungsteileigentum.h"

#include "contract/tdm_nachschlagelisten_teileigentum.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/fehlereintrag.h"
#include "core/vertragssummen.h"
#include "platform/firebird/statement.h"
#include "platform/text/ausnahmeprotokoll.h"

using namespace qz;

namespace {

// The table name goes in through %1, because SQL cannot bind it as a parameter. The contract
// parameter is called ID_VERTRAGSDATEN here, not ID as in the other selects, and Open_Ausst_Std
// binds it under that name.
const QString kAusstStdSql = QStringLiteral("select * from %1 where ID_VERTRAGSDATEN=:ID_VERTRAGSDATEN");

// The prefix of the value columns of a kind of itemised rows; empty for
// any other kind.
QString Praefix_BauteilEinrichtung(int Art)
{
    // Callers append WERT or ART to the prefix, so kind 3 gives BESEINR_WERT and BESEINR_ART. They
    // must stop on an empty prefix, which is also what kind 0 (no itemised rows open) yields.
    switch (Art) {
    case 1: return QStringLiteral("BESBAUT_");
    case 3: return QStringLiteral("BESEINR_");
    case 5: return QStringLiteral("INVENTAR_");
    default: return {};
    }
}

// Reads an amount with a missing column and NULL both counting as 0. The result of findField can
// thus be passed straight in without a test of its own.
double Zahl(const data::Field *f)
{
    return !f || f->isNull() ? 0.0 : f->asFloat();
}

} // namespace

// Datenbanken is dereferenced in the initialisers and must not be null. The sub-market list
// becomes a child of this object and is deleted with it.
TDM_WohnungsTeileigentum::TDM_WohnungsTeileigentum(TDM_Datenbanken *Datenbanken, QObject *owner)
    : QObject(owner)
    , Nachschlagelisten_Teileigentum(new TDM_Nachschlagelisten_Teileigentum(Datenbanken, this))
    , m_dm(Datenbanken)
    , m_teileigentum(*Datenbanken, this, QStringLiteral("IBQuery_Teileigentum"),
                     QStringLiteral("SELECT * FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID"),
                     QStringLiteral("TEILEIGENTUM"), {}, QStringLiteral("ID_VERTRAGSDATEN"))
    , m_stellplaetze(*Datenbanken, this, QStringLiteral("IBQuery_Stellplaetze"),
                     QStringLiteral("SELECT * FROM STELLPLAETZE WHERE ID_VERTRAGSDATEN=:ID"),
                     QStringLiteral("STELLPLAETZE"), QStringLiteral("G_STELLPLAETZE"))
    , m_sondernutzung(*Datenbanken, this, QStringLiteral("IBQuery_SONDERNUTZUNGsrechte"),
                      QStringLiteral("SELECT * FROM SONDERNUTZUNG WHERE ID_VERTRAGSDATEN=:ID"),
                      QStringLiteral("SONDERNUTZUNG"), QStringLiteral("G_SONDERNUTZUNG"))
    , m_bauteile(*Datenbanken, this, QStringLiteral("IBQuery_BauteilEinrichtung"),
                 QStringLiteral("SELECT * FROM BAUTEILEINRICHTUNG WHERE ID_VERTRAGSDATEN=:ID AND ART=:Art ORDER BY ID"),
                 QStringLiteral("BAUTEILEINRICHTUNG"), QStringLiteral("G_BAUTEILEINRICHTUNG"))
    , m_ausstStd(*Datenbanken, this, QStringLiteral("IBQuery_WTE_Ausstattungsstandards"),
                 kAusstStdSql.arg(QStringLiteral("TEILEIGENTUM_AUSST_STD")), QStringLiteral("TEILEIGENTUM_AUSST_STD"),
                 QStringLiteral("G_TEILEIGENTUM_AUSST_STD"))
    , m_ausstStd2010(*Datenbanken, this, QStringLiteral("IBQuery_WTE_Ausstattungsstandards_2010"),
                     kAusstStdSql.arg(QStringLiteral("TEILEIGENTUM_AUSST_STD_2010")),
                     QStringLiteral("TEILEIGENTUM_AUSST_STD_2010"), QStringLiteral("G_TEILEIGENTUM_AUSST_STD_2010"))
{
    setObjectName(QStringLiteral("DM_WohnungsTeileigentum"));
    // These public pointers are copies of the wrappers' own sources and are valid only as long as
    // this module lives.
    DS_Teileigentum = m_teileigentum.source;
    DS_Stellplaetze = m_stellplaetze.source;
    DS_SONDERNUTZUNGsrechte = m_sondernutzung.source;
    DS_BauteilEinrichtung = m_bauteile.source;
    DS_WTE_Ausstattungsstandards = m_ausstStd.source;
    DS_WTE_Ausstattungsstandards_2010 = m_ausstStd2010.source;
    // the grading rows are written also for a read-only contract's copy
    m_ausstStd.Setze_Read_Only(false);
    m_ausstStd2010.Setze_Read_Only(false);

    // defaults of new and edited rows
    data::DataSet::Handler teileigentum = [this](data::DataSet &ds) { IBQuery_TeileigentumAfterInsert(ds); };
    // The same handler serves insert and edit. It fills only NULL columns, so editing an older row
    // completes missing defaults and leaves entered values alone.
    m_teileigentum.query->afterInsert = teileigentum;
    m_teileigentum.query->afterEdit = teileigentum;
    for (contract::Vertragstabelle *t : {&m_stellplaetze, &m_sondernutzung}) {
        t->query->afterInsert = [this](data::DataSet &ds) { Setze_Vertrag(ds); };
        t->query->afterEdit = t->query->afterInsert;
    }
    // A new row takes its kind from the parameter the query was opened with, so it belongs to the
    // set being shown: opened for kind 3, it gets ART 3. A row that already has a kind keeps it.
    m_bauteile.query->afterInsert = [this](data::DataSet &ds) {
        Setze_Vertrag(ds);
        data::Field &art = ds.fieldByName(QStringLiteral("ART"));
        if (art.isNull())
            art.setValue(m_bauteile.query->paramByName(QStringLiteral("Art")).value());
    };
    m_bauteile.query->afterEdit = m_bauteile.query->afterInsert;
    // Unlike Setze_Vertrag, this overwrites both columns without looking at their content.
    m_ausstStd.query->afterInsert = [this](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("ID_GEBAEUDEART")).setAsInteger(Gebaeudeart_Ausst_Std);
        ds.fieldByName(QStringLiteral("ID_VERTRAGSDATEN")).setAsInteger(m_dm->Offene_Vertrags_ID());
    };
    // The building kind is set again on posting, because Gebaeudeart_Ausst_Std is a public field
    // and may have changed since the insert. The value at the time of the post counts, for edited
    // rows too.
    m_ausstStd.query->beforePost = [this](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("ID_GEBAEUDEART")).setAsInteger(Gebaeudeart_Ausst_Std);
    };
    // The 2010 rows carry the fixed building kind 4, so they do not depend on
    // Gebaeudeart_Ausst_Std. Counts through Anzahl_WTE_Ausst_Std_2010 have to ask for the same
    // kind to find them.
    m_ausstStd2010.query->afterInsert = [this](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("ID_GEBAEUDEART")).setAsInteger(4);
        ds.fieldByName(QStringLiteral("ID_VERTRAGSDATEN")).setAsInteger(m_dm->Offene_Vertrags_ID());
    };
    m_ausstStd2010.query->beforePost = [](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("ID_GEBAEUDEART")).setAsInteger(4);
    };

    // the sums follow every post and delete
    auto stellplaetze = [this](data::DataSet &) {
        // The new sum goes into the record before the land value is recalculated, so a calculation
        // that asks Get_Stellplaetze_Wert meets the new amount and not the former one.
        Update_Summe_Stellplaetze();
        m_dm->Calc_Bodenwert_Relativ();
    };
    m_stellplaetze.query->afterPost = stellplaetze;
    m_stellplaetze.query->afterDelete = stellplaetze;
    auto sondernutzung = [this](data::DataSet &) {
        Update_Summe_Sondernutzung();
        m_dm->Calc_Bodenwert_Relativ();
    };
    m_sondernutzung.query->afterPost = sondernutzung;
    m_sondernutzung.query->afterDelete = sondernutzung;
    // Itemised rows change only their own value column; unlike the two handlers above, this one
    // does not start the land value calculation.
    auto bauteile = [this](data::DataSet &) { Calc_Summe_BauteilEinrichtung(); };
    m_bauteile.query->afterPost = bauteile;
    m_bauteile.query->afterDelete = bauteile;

    auto filter = [this](data::DataSet &ds) {
        // the values read while the row was closed are read from it now
        Vertragssummen_Vergessen();
        if (m_dm)
            m_dm->Set_Zahlenfeld_Filter(ds);
    };
    for (contract::Vertragstabelle *t :
         {&m_teileigentum, &m_stellplaetze, &m_sondernutzung, &m_bauteile, &m_ausstStd, &m_ausstStd2010})
        t->query->afterOpen = filter;
    // pending input is posted before the record closes; closing never
    // fails, a refused post is noted in the error list
    m_teileigentum.query->beforeClose = [this](data::DataSet &ds) {
        try {
            Post_DataSet(ds);
        } catch (const std::exception &e) {
            // m_dm is a QPointer and becomes null once the data module is destroyed. The record
            // may still be closed after that, and then there is no error list to write to.
            if (m_dm)
                qz::Fehler_Eintragen(
                    *m_dm, QStringLiteral("procedure TDM_WohnungsTeileigentum.IBQuery_TeileigentumBeforeClose"), e);
        }
    };
    for (const char *s : {"ME_ANTEIL", "ME_VON"})
        m_teileigentum.query->declareField(QString::fromLatin1(s)).onChange = [this](data::Field &) {
            Miteigentumsanteil_Geaendert();
        };

    // Registration comes last, so the data module cannot call in before datasets, sources and
    // handlers are in place.
    m_dm->Set_Teileigentum_Dienst(this);
    m_dm->Registriere_Vertragsmodul(this);
}

TDM_WohnungsTeileigentum::~TDM_WohnungsTeileigentum()
{
    // Takes back both registrations, otherwise the data module would keep pointers to a destroyed
    // object. If the data module went first, m_dm is null and there is nothing to undo.
    if (m_dm) {
        m_dm->Set_Teileigentum_Dienst(nullptr);
        m_dm->Entferne_Vertragsmodul(this);
    }
}

data::DataSet *TDM_WohnungsTeileigentum::IBQuery_Teileigentum()
{
    return m_teileigentum.query.get();
}

int TDM_WohnungsTeileigentum::Vertrag_ID() const
{
    // The loaded record's own ID has priority over the data module's. If the record of contract 12
    // is still loaded while the data module already reports 15, sums and gradings are read for 12,
    // the row they belong to. A closed or empty record falls back to the open contract.
    if (m_teileigentum.Offen() && !m_teileigentum.query->isEmpty())
        return m_teileigentum.query->fieldByName(QStringLiteral("ID_VERTRAGSDATEN")).asInteger();
    return m_dm->Offene_Vertrags_ID();
}

// --- opening and closing ---------------------------------------------------------

bool TDM_WohnungsTeileigentum::Open_Teileigentum()
{
    try {
        // Closing first posts pending input of the record loaded before, while its row is still
        // there, and only then is the new contract ID bound.
        Close_Teileigentum();
        Nachschlagelisten_Teileigentum->Open_Teileigentum(); // a missing list does not stop the record
        if (Open_Teileigentum_Queries())
            return true;
    } catch (...) {
        qz::Ausnahme_Protokollieren("Wohnungs-/Teileigentum: Öffnen");
    }
    // Reached after a false result as well as after an exception, so a failed opening leaves
    // neither the record nor the sub-market list open.
    Close_Teileigentum();
    return false;
}

// Binds and opens without closing first; Open_Teileigentum has done that beforehand. Record and
// parking spaces open together or not at all: an error in either closes both, and the sub-market
// list with them, and is reported only as false.
bool TDM_WohnungsTeileigentum::Open_Teileigentum_Queries()
{
    try {
        const int id = m_dm->Offene_Vertrags_ID();
        data::Query &te = *m_teileigentum.query;
        te.paramByName(QStringLiteral("ID")).setValue(id);
        te.open();
        te.next();
        te.first();
        m_stellplaetze.query->paramByName(QStringLiteral("ID")).setValue(id);
        m_stellplaetze.query->open();
        return true;
    } catch (...) {
        Close_Teileigentum();
        return false;
    }
}

void TDM_WohnungsTeileigentum::Close_Teileigentum()
{
    // The record goes first, and its beforeClose handler posts what is pending. Special-use
    // rights, itemised rows and gradings are not touched here; they have close methods of their
    // own.
    m_teileigentum.query->close();
    m_stellplaetze.query->close();
    Nachschlagelisten_Teileigentum->Close_Teileigentum();
}

bool TDM_WohnungsTeileigentum::Open_Sondernutzungsrecht_Queries()
{
    try {
        // The query is closed before the new ID is bound, so this method also serves to reload the
        // rows. An error ends in a closed query and false.
        Close_Sondernutzungsrecht();
        m_sondernutzung.query->paramByName(QStringLiteral("ID")).setValue(m_dm->Offene_Vertrags_ID());
        m_sondernutzung.query->open();
        return true;
    } catch (...) {
        Close_Sondernutzungsrecht();
        return false;
    }
}

void TDM_WohnungsTeileigentum::Close_Sondernutzungsrecht()
{
    m_sondernutzung.query->close();
}

void TDM_WohnungsTeileigentum::BauteilEinrichtung_Open(int Art)
{
    data::Query &q = *m_bauteile.query;
    // One query serves the three kinds, so switching kinds means closing, binding and opening
    // again. An exception passes to the caller, unlike in the other open methods. The kind is
    // recorded only after a successful open, and Calc_Summe_BauteilEinrichtung relies on it to
    // choose the target columns.
    q.close();
    q.paramByName(QStringLiteral("ID")).setValue(Vertrag_ID());
    q.paramByName(QStringLiteral("Art")).setValue(Art);
    q.open();
    Art_BauteilEinrichtung = Art;
}

void TDM_WohnungsTeileigentum::BauteilEinrichtung_Close()
{
    m_bauteile.query->close();
    // With kind 0 there is no column prefix, so a later Calc_Summe_BauteilEinrichtung returns
    // without changing the record.
    Art_BauteilEinrichtung = 0;
}

// Shared by both grading tables, whose selects use the same parameter name. It binds the loaded
// record's contract, closes on an error and answers false without passing the exception on.
bool TDM_WohnungsTeileigentum::Open_Ausst_Std(contract::Vertragstabelle &t)
{
    try {
        t.query->close();
        t.query->paramByName(QStringLiteral("ID_VERTRAGSDATEN")).setValue(Vertrag_ID());
        t.query->open();
        t.query->next();
        t.query->first();
        return true;
    } catch (...) {
        t.query->close();
        return false;
    }
}

bool TDM_WohnungsTeileigentum::Open_WTE_Ausstattungsstandards()
{
    return Open_Ausst_Std(m_ausstStd);
}

void TDM_WohnungsTeileigentum::Close_WTE_Ausstattungsstandards()
{
    m_ausstStd.query->close();
}

bool TDM_WohnungsTeileigentum::Open_WTE_Ausstattungsstandards_2010()
{
    return Open_Ausst_Std(m_ausstStd2010);
}

void TDM_WohnungsTeileigentum::Close_WTE_Ausstattungsstandards_2010()
{
    m_ausstStd2010.query->close();
}

void TDM_WohnungsTeileigentum::Set_Read_Only(bool Read_Only)
{
    // The two grading tables are left out on purpose of the rule set in the constructor: they stay
    // writable whatever the switch says.
    for (contract::Vertragstabelle *t : {&m_teileigentum, &m_stellplaetze, &m_sondernutzung, &m_bauteile})
        t->Setze_Read_Only(Read_Only);
}

// --- defaults ------------------------------------------------------------------------

void TDM_WohnungsTeileigentum::Setze_Vertrag(data::DataSet &ds)
{
    data::Field &id = ds.fieldByName(QStringLiteral("ID_VERTRAGSDATEN"));
    // A contract already set is kept, so the handler can also run on the edit of an existing row
    // without moving it to another contract.
    if (id.isNull())
        id.setAsInteger(m_dm->Offene_Vertrags_ID());
}

void TDM_WohnungsTeileigentum::IBQuery_TeileigentumAfterInsert(data::DataSet &ds)
{
    Setze_Vertrag(ds);
    // In these columns 0 means itemised, the case in which Calc_Summe_BauteilEinrichtung
    // overwrites the value with the sum of the rows. Starting at 1 keeps a typed amount until the
    // user changes over.
    for (const char *s : {"BESBAUT_ART", "BESEINR_ART", "INVENTAR_ART"}) {
        data::Field &f = ds.fieldByName(QString::fromLatin1(s));
        if (f.isNull())
            f.setAsInteger(1); // lump sum
    }
    for (const char *s : {"VERMIETUNGSSITUATION", "TEILMARKT"}) {
        data::Field &f = ds.fieldByName(QString::fromLatin1(s));
        if (f.isNull())
            f.setAsInteger(0);
    }
}

void TDM_WohnungsTeileigentum::Miteigentumsanteil_Geaendert()
{
    // the ground rent per m² of condominium rights and the ground-lease land
    // value follow the share (other object types have no ground lease)
    if (!m_dm || !m_dm->IBQuery_Vertragsdaten->isActive())
        return;
    // This is the ART of the contract, not the ART of the itemised rows. Kinds 11, 12, 13 and 14
    // go on; 10 and 15 return.
    const int art = m_dm->IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ART")).asInteger();
    if (art < 11 || art > 14)
        return;
    // ME_ANTEIL is handed over whichever of the two share fields changed. The ground rent is
    // handled before the land value is copied.
    m_dm->IBQuery_ErbbauERBBAUZINS_GEZAHLTChange(m_teileigentum.query->fieldByName(QStringLiteral("ME_ANTEIL")));
    m_dm->Copy_Bodenwert_Erbbau();
}

// --- values for other modules --------------------------------------------------------

double TDM_WohnungsTeileigentum::Wert(const char *Spalte)
{
    // An open record answers from its buffer, so input not yet posted is included. Only a closed
    // one leads to the stored row, and there a column name outside the table below gives 0.
    if (m_teileigentum.Offen())
        return Zahl(&m_teileigentum.query->fieldByName(QString::fromLatin1(Spalte)));
    // the five values in one statement, once per step of the cycle
    static const std::pair<const char *, double Teileigentumswerte::*> kWerte[] = {
        {"BESBAUT_WERT", &Teileigentumswerte::besbaut},
        {"BESEINR_WERT", &Teileigentumswerte::beseinr},
        {"INVENTAR_WERT", &Teileigentumswerte::inventar},
        {"SONDERNUTZUNG_WERT", &Teileigentumswerte::sondernutzung},
        {"STELLPLAETZE_WERT", &Teileigentumswerte::stellplaetze}};
    // The table pairs a column name with a member of the result. A further column needs an entry
    // here as well as a member that Lies_Teileigentumswerte fills.
    const Teileigentumswerte werte = Lies_Teileigentumswerte(*m_dm, m_dm->Offene_Vertrags_ID());
    for (const auto &[spalte, wert] : kWerte)
        if (qstrcmp(spalte, Spalte) == 0)
            return werte.*wert;
    return 0.0;
}

double TDM_WohnungsTeileigentum::Get_Sondernutzung_Wert()
{
    return Wert("SONDERNUTZUNG_WERT");
}

double TDM_WohnungsTeileigentum::Get_Stellplaetze_Wert()
{
    return Wert("STELLPLAETZE_WERT");
}

// The result is true whatever is found; a missing amount arrives as 0, so the caller cannot tell
// NULL from zero.
bool TDM_WohnungsTeileigentum::Get_BauteilEinrichtung_Werte(double &Besbaut, double &Beseinr, double &Inventar)
{
    Besbaut = Wert("BESBAUT_WERT");
    Beseinr = Wert("BESEINR_WERT");
    Inventar = Wert("INVENTAR_WERT");
    return true;
}

bool TDM_WohnungsTeileigentum::Get_Miteigentumsanteil(double &Anteil)
{
    if (!m_teileigentum.Offen())
        return Get_Miteigentumsanteil_Vertrag(m_dm->Offene_Vertrags_ID(), Anteil);
    // The denominator is tested before dividing. With ME_ANTEIL 125 and ME_VON 1000 the share is
    // 0.125. With ME_VON NULL or 0 the result is false and Anteil keeps the caller's value,
    // whereas the stored-row path sets it to 0, so callers must check the result before using it.
    const double von = Zahl(&m_teileigentum.query->fieldByName(QStringLiteral("ME_VON")));
    if (Ist_Null(von))
        return false;
    Anteil = Zahl(&m_teileigentum.query->fieldByName(QStringLiteral("ME_ANTEIL"))) / von;
    return true;
}

bool TDM_WohnungsTeileigentum::Get_Miteigentumsanteil_Vertrag(int ID, double &Anteil)
{
    // read with the row's other values, once while the contract is open
    // (the field logic asks at every step of its cycle)
    const Teileigentumswerte werte = Lies_Teileigentumswerte(*m_dm, ID);
    if (Ist_Null(werte.meVon)) {
        Anteil = 0;
        return false;
    }
    Anteil = werte.meAnteil / werte.meVon;
    return true;
}

namespace {

// A statement in the transaction of the dataset (a query), else in the
// central edit transaction.
std::unique_ptr<fb::Statement> Statement_zu(TDM_Datenbanken &dm, data::DataSet &DataSet)
{
    // Database and transaction are replaced independently, so a query that has only one of them
    // gets the central one for the other. Running in the dataset's own transaction lets the
    // statement see changes that transaction has not committed yet.
    fb::Database *db = dm.IBDatabase_Quendra;
    fb::Transaction *t = dm.IBTransaction_Edit.get();
    if (auto *q = qobject_cast<data::Query *>(&DataSet)) {
        if (q->database())
            db = q->database();
        if (q->transaction())
            t = q->transaction();
    }
    return std::make_unique<fb::Statement>(db, t);
}

} // namespace

bool TDM_WohnungsTeileigentum::Get_Teileigentum_Werte(data::DataSet &DataSet, double &Besbaut, double &Beseinr,
                                                      double &Inventar, double &Sondernutzung, double &Stellplaetze)
{
    // The contract comes from the dataset's current row, not from the open contract. Without that
    // column the result is false and the five outputs stay untouched.
    data::Field *idv = DataSet.findField(QStringLiteral("ID_VERTRAGSDATEN"));
    if (!idv)
        return false;
    std::unique_ptr<fb::Statement> s = Statement_zu(*m_dm, DataSet);
    s->setSql(QStringLiteral("SELECT STELLPLAETZE_WERT, SONDERNUTZUNG_WERT, INVENTAR_WERT, BESEINR_WERT, BESBAUT_WERT "
                             "FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID"));
    s->param(QStringLiteral("ID")).setValue(idv->value());
    s->execute();
    // The index is the position in the select list above, so a change to that list must be
    // followed in the five calls below. The end test comes first because without a row there is no
    // column to read; a contract without a condominium row gives five zeros and still true.
    auto wert = [&](int i) { return s->eof() || s->isNull(i) ? 0.0 : s->asDouble(i); };
    Stellplaetze = wert(0);
    Sondernutzung = wert(1);
    Inventar = wert(2);
    Beseinr = wert(3);
    Besbaut = wert(4);
    s->close();
    return true;
}

bool TDM_WohnungsTeileigentum::Sondernutzungsrechte_Vorhanden()
{
    try {
        std::unique_ptr<fb::Statement> s = m_dm->Create_IBSQL();
        s->setSql(QStringLiteral("SELECT COUNT(ID) AS ANZAHL FROM SONDERNUTZUNG WHERE ID_VERTRAGSDATEN=:ID"));
        s->param(QStringLiteral("ID")).setValue(m_dm->Offene_Vertrags_ID());
        s->execute();
        // COUNT delivers a row even when nothing matches, so the number decides. Rows still being
        // entered in the dataset and not posted are not counted.
        const bool vorhanden = !s->eof() && s->asInteger(0) > 0;
        s->close();
        return vorhanden;
    } catch (...) {
        return false;
    }
}

bool TDM_WohnungsTeileigentum::Hat_BauteilEinrichtung(data::DataSet &DataSet, int Art)
{
    data::Field *idv = DataSet.findField(QStringLiteral("ID_VERTRAGSDATEN"));
    // A missing or NULL contract does not end the check: the value column of the dataset can still
    // give true, and -1 is used only if the rows have to be counted.
    return Hat_BauteilEinrichtung_Vertrag(DataSet, Art, idv && !idv->isNull() ? idv->asInteger() : -1);
}

bool TDM_WohnungsTeileigentum::Hat_BauteilEinrichtung_Vertrag(data::DataSet &DataSet, int Art, int ID)
{
    const QString praefix = Praefix_BauteilEinrichtung(Art);
    if (praefix.isEmpty())
        return false;
    // Decides from the dataset first and asks the database last. An amount other than zero is
    // enough for true. Otherwise a valuation other than 0 is a lump sum, for which itemised rows
    // do not count, so the result is false.
    if (!Ist_Null(Zahl(DataSet.findField(praefix + QStringLiteral("WERT")))))
        return true;
    const data::Field *art = DataSet.findField(praefix + QStringLiteral("ART"));
    if (art && !art->isNull() && art->asInteger() != 0)
        return false;
    // Reached with ART 0, NULL or no such column. With BESBAUT_WERT 0, BESBAUT_ART 0 and two rows
    // of kind 1, the result is true even if those rows have no value.
    std::unique_ptr<fb::Statement> s = Statement_zu(*m_dm, DataSet);
    s->setSql(
        QStringLiteral("SELECT COUNT(ID) AS ANZAHL FROM BAUTEILEINRICHTUNG WHERE ID_VERTRAGSDATEN=:ID AND ART=:Art"));
    s->param(QStringLiteral("ID")).setValue(ID);
    s->param(QStringLiteral("Art")).setValue(Art);
    s->execute();
    const bool vorhanden = !s->eof() && s->asInteger(0) > 0;
    s->close();
    return vorhanden;
}

// --- sums -------------------------------------------------------------------------------

double TDM_WohnungsTeileigentum::Summe_Wert(const QString &Tabelle, int Art)
{
    // The table name is joined into the text, so it must be a fixed name from this code and not
    // input. The default Art of -1 means no restriction by kind.
    std::unique_ptr<fb::Statement> s = m_dm->Create_IBSQL();
    QString sql =
        QStringLiteral("SELECT SUM(WERT) F_WERT FROM ") + Tabelle + QStringLiteral(" WHERE ID_VERTRAGSDATEN=:ID");
    if (Art >= 0)
        sql += QStringLiteral(" AND ART=:P_ART");
    s->setSql(sql);
    s->param(QStringLiteral("ID")).setValue(Vertrag_ID());
    // Bound under the same condition that added :P_ART, because the parameter exists only if the
    // text contains it.
    if (Art >= 0)
        s->param(QStringLiteral("P_ART")).setValue(Art);
    s->execute();
    // SUM over no rows is NULL, not 0. Treating it as 0 resets the record's column after the last
    // row is deleted.
    const double summe = s->eof() || s->isNull(0) ? 0.0 : s->asDouble(0);
    s->close();
    return summe;
}

void TDM_WohnungsTeileigentum::Update_Summe(const QString &Tabelle, const QString &Ziel)
{
    // A read-only contract's record must not be put into edit state, so its stored sum stays as it
    // is.
    if (m_dm->Get_Read_Only())
        return;
    // The record must be open here. The sum only goes into its buffer and is saved with the next
    // post: parking rows of 5000 and 7500 leave 12500 in STELLPLAETZE_WERT.
    Edit_DataSet(*m_teileigentum.query);
    m_teileigentum.query->fieldByName(Ziel).setAsFloat(Summe_Wert(Tabelle));
}

void TDM_WohnungsTeileigentum::Update_Summe_Stellplaetze()
{
    Update_Summe(QStringLiteral("STELLPLAETZE"), QStringLiteral("STELLPLAETZE_WERT"));
}

void TDM_WohnungsTeileigentum::Update_Summe_Sondernutzung()
{
    Update_Summe(QStringLiteral("SONDERNUTZUNG"), QStringLiteral("SONDERNUTZUNG_WERT"));
}

void TDM_WohnungsTeileigentum::Calc_Summe_BauteilEinrichtung()
{
    if (m_dm->Get_Read_Only())
        return;
    const QString praefix = Praefix_BauteilEinrichtung(Art_BauteilEinrichtung);
    if (praefix.isEmpty())
        return;
    data::Query &te = *m_teileigentum.query;
    Edit_DataSet(te);
    // only an itemised valuation takes the sum of the rows
    const data::Field &art = te.fieldByName(praefix + QStringLiteral("ART"));
    // NULL counts as not itemised here, so the typed value survives.
    // Hat_BauteilEinrichtung_Vertrag differs: it goes on to count the rows when the column is
    // NULL.
    if (art.isNull() || art.asInteger() != 0)
        return;
    te.fieldByName(praefix + QStringLiteral("WERT"))
        .setAsFloat(Summe_Wert(QStringLiteral("BAUTEILEINRICHTUNG"), Art_BauteilEinrichtung));
}

// --- equipment standard ---------------------------------------------------------------------

QString TDM_WohnungsTeileigentum::Standard_Text_aus_Gewichten(double Luxus, double Stark_Gehoben, double Gehoben,
                                                              double Mittel, double Einfach)
{
    static const char *const kStufen[] = {"einfach", "mittel", "gehoben", "stark gehoben", "luxus"};
    // The weights must stand in the same ascending order as the names above, since one index
    // serves both. The parameters arrive in the reverse order.
    const double gewichte[] = {Einfach, Mittel, Gehoben, Stark_Gehoben, Luxus};
    int niedrigste = -1;
    int hoechste = -1;
    // Only the lowest and the highest grade with a weight are kept, so gaps do not show: einfach
    // 0.5 and gehoben 0.5 give "einfach bis gehoben", although mittel is 0. One weighted grade
    // gives its name alone.
    for (int i = 0; i < 5; ++i)
        if (gewichte[i] > 0.001) {
            if (niedrigste < 0)
                niedrigste = i;
            hoechste = i;
        }
    if (niedrigste < 0)
        return {};
    if (niedrigste == hoechste)
        return QString::fromUtf8(kStufen[niedrigste]);
    return QString::fromUtf8(kStufen[niedrigste]) + QStringLiteral(" bis ") + QString::fromUtf8(kStufen[hoechste]);
}

void TDM_WohnungsTeileigentum::Setze_Standard_aus_Gewichten()
{
    data::Query &te = *m_teileigentum.query;
    // The text replaces what STANDARD held, and becomes empty when no weight passes the threshold.
    // It stays in the record's buffer until a post.
    Edit_DataSet(te);
    auto g = [&](const char *name) { return Zahl(&te.fieldByName(QString::fromLatin1(name))); };
    te.fieldByName(QStringLiteral("STANDARD"))
        .setAsString(Standard_Text_aus_Gewichten(g("GEWICHT_LUXUS"), g("GEWICHT_STARK_G"), g("GEWICHT_GEHOBEN"),
                                                 g("GEWICHT_MITTEL"), g("GEWICHT_EINFACH")));
}

void TDM_WohnungsTeileigentum::Berechne_Ausstattungsfaktor()
{
    data::Query &te = *m_teileigentum.query;
    Edit_DataSet(te);
    auto g = [&](const char *name) -> long double { return Zahl(&te.fieldByName(QString::fromLatin1(name))); };
    // GEWICHT_LUXUS is not read, as no factor is assigned to it here. The sum below therefore
    // covers four grades, and the factor is the mean over the graded part without luxus.
    const long double stark = g("GEWICHT_STARK_G");
    const long double gehoben = g("GEWICHT_GEHOBEN");
    const long double mittel = g("GEWICHT_MITTEL");
    const long double einfach = g("GEWICHT_EINFACH");
    const long double summe = gehoben + stark + mittel + einfach;
    data::Field &faktor = te.fieldByName(QStringLiteral("AUSSTATTUNGSFAKTOR"));
    // all graded luxus or nothing graded: no factor (never a division by zero)
    if (Ist_Null(static_cast<double>(summe))) {
        faktor.clear();
        return;
    }
    // Dividing by the sum makes the scale of the weights irrelevant. With gehoben 30, mittel 50
    // and luxus 20 the sum is 80 and the factor (30 + 46) / 80 = 0.95. With weights that are not
    // negative the result lies between 0.88 and 1.22.
    faktor.setAsFloat(
        static_cast<double>(Runden(2, (1.22L * stark + 1.0L * gehoben + 0.92L * mittel + 0.88L * einfach) / summe)));
}

int TDM_WohnungsTeileigentum::Anzahl_Ausst_Std(const QString &Tabelle, int Gebaeudeart, int Nummer, int Standard)
{
    // Counts stored rows by its own statement, so a grading row that is not posted yet is missing
    // from the number. The two public variants differ only in the table name they pass.
    std::unique_ptr<fb::Statement> s = m_dm->Create_IBSQL();
    s->setSql(QStringLiteral("SELECT COUNT(ID) ANZAHL FROM ") + Tabelle
              + QStringLiteral(" WHERE ID_VERTRAGSDATEN=:ID_VERTRAGSDATEN AND ID_GEBAEUDEART=:ID_GEBAEUDEART AND "
                               "AUSSTD_NR=:AUSSTD_NR AND ID_STANDARD=:ID_STANDARD"));
    s->param(QStringLiteral("ID_VERTRAGSDATEN")).setValue(Vertrag_ID());
    s->param(QStringLiteral("ID_GEBAEUDEART")).setValue(Gebaeudeart);
    s->param(QStringLiteral("AUSSTD_NR")).setValue(Nummer);
    s->param(QStringLiteral("ID_STANDARD")).setValue(Standard);
    s->execute();
    const int n = s->eof() ? 0 : static_cast<int>(s->asInteger(0));
    s->close();
    return n;
}

int TDM_WohnungsTeileigentum::Anzahl_WTE_Ausst_Std(int Gebaeudeart, int Nummer, int Standard)
{
    return Anzahl_Ausst_Std(QStringLiteral("TEILEIGENTUM_AUSST_STD"), Gebaeudeart, Nummer, Standard);
}

int TDM_WohnungsTeileigentum::Anzahl_WTE_Ausst_Std_2010(int Gebaeudeart, int Nummer, int Standard)
{
    return Anzahl_Ausst_Std(QStringLiteral("TEILEIGENTUM_AUSST_STD_2010"), Gebaeudeart, Nummer, Standard);
}

void TDM_WohnungsTeileigentum::Loesche_WTE_Ausst_Std()
{
    // Works directly on the table and only on the one without the year suffix. The handlers of
    // m_ausstStd do not run, and rows its query has already loaded are not refreshed here.
    std::unique_ptr<fb::Statement> s = m_dm->Create_IBSQL();
    s->setSql(QStringLiteral("DELETE FROM TEILEIGENTUM_AUSST_STD WHERE ID_VERTRAGSDATEN=:ID_VERTRAGSDATEN"));
    s->param(QStringLiteral("ID_VERTRAGSDATEN")).setValue(Vertrag_ID());
    s->execute();
    s->close();
}

void TDM_WohnungsTeileigentum::Warnung_WTE_Unvermietet(const data::DataSet &Mieteinheit)
{
    // Only informs the user and changes nothing. It needs an open record and an active rental
    // unit, and stays silent for a read-only contract, where the contradiction could not be
    // resolved.
    if (m_dm->Get_Read_Only() || !m_teileigentum.Offen() || !Mieteinheit.isActive())
        return;
    const data::Field &situation = m_teileigentum.query->fieldByName(QStringLiteral("VERMIETUNGSSITUATION"));
    if (situation.isNull() || situation.asInteger() != 2)
        return;
    // Either rent is enough for the message. NULL, 0 and a missing column count as no rent, so a
    // unit with MIETE_TAT_QM NULL and MIETE_TAT_GES 450 leads to the message.
    if (Ist_Null(Zahl(Mieteinheit.findField(QStringLiteral("MIETE_TAT_QM"))))
        && Ist_Null(Zahl(Mieteinheit.findField(QStringLiteral("MIETE_TAT_GES")))))
        return;
    MessageRequest r;
    r.text = QStringLiteral("Sie haben die Vermietungssituation mit \"unvermietet\" angegeben.Demnach kann keine "
                            "tatsächliche Miete vorliegen. Bitte heben Sie den Widerspruch auf.");
    r.type = MessageType::Information;
    r.buttons = DialogButton::Ok;
    Dialogs::current().message(r);
}
