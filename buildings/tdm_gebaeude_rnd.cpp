// The remaining-life determination of the current building: its
// RND_BESTIMMUNG row with the ten remark texts, and the point table of the
// model "Tarnholt/Hallmer".

#include "buildings/gebaeudefelder.h"
#include "buildings/tdm_gebaeude.h"
#include "buildings/tdm_nachschlagelisten_gebaeude.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"

using namespace qz;
using qz::buildings::F;

namespace {

// The position in this list is the Nr used by the accessors and the index of the memo arrays, and
// each name is also part of a column name. Reordering changes what a given Nr means.
constexpr const char *kGebRnd_Memos[TDM_Gebaeude::kRND_Memos] = {
    "AUSSENWAENDE",        "BAEDER",  "DACHEINDECKUNG", "FENSTER",         "GESAMTABSCHLAG",
    "GRUNDRISSGESTALTUNG", "HEIZUNG", "INNENAUSBAU",    "LEITUNGSSYSTEME", "MODERN_BAEDER"};

// Example: 1 gives ID_MEMO_BAEDER. The index is not checked and must lie between 0 and kRND_Memos
// - 1.
QString GebRnd_Memo_Spalte(int nr)
{
    return QStringLiteral("ID_MEMO_") + QLatin1String(kGebRnd_Memos[nr]);
}

} // namespace

// Members are destroyed in reverse order, so each query goes before the update object it may point
// to; keep the update objects declared first. The data sources are plain pointers because they are
// created with the module as parent.
struct TDM_Gebaeude::RND_Daten {
    std::unique_ptr<data::UpdateSQL> update;
    std::unique_ptr<data::Query> rnd;
    data::DataSource *quelle = nullptr;
    std::unique_ptr<data::UpdateSQL> memoUpdate[kRND_Memos];
    std::unique_ptr<data::Query> memo[kRND_Memos];
    data::DataSource *memoQuelle[kRND_Memos] = {};
    std::unique_ptr<data::Query> tlhm;
};

// Returns a pointer to a constant text, which the caller must not free. Works without m_rnd,
// unlike the accessors below.
const char *TDM_Gebaeude::RND_Memo_Name(int Nr)
{
    return kGebRnd_Memos[Nr];
}

// Like the other accessors it needs Erzeuge_RND_Bestimmung to have run, since m_rnd is
// dereferenced unchecked. The query returned may be closed.
data::Query &TDM_Gebaeude::IBQuery_RND_Bestimmung() const
{
    return *m_rnd->rnd;
}

data::Query &TDM_Gebaeude::IBQuery_RND_BestimmungMEMO(int Nr) const
{
    return *m_rnd->memo[Nr];
}

data::DataSource *TDM_Gebaeude::DS_RND_Bestimmung() const
{
    return m_rnd->quelle;
}

data::DataSource *TDM_Gebaeude::DS_RND_BestimmungMEMO(int Nr) const
{
    return m_rnd->memoQuelle[Nr];
}

// Builds queries, update objects and handlers but opens nothing; it has to run before the other
// methods that use m_rnd.
void TDM_Gebaeude::Erzeuge_RND_Bestimmung()
{
    m_rnd = std::make_shared<RND_Daten>();
    RND_Daten &d = *m_rnd;
    d.update = std::make_unique<data::UpdateSQL>(QStringLiteral("RND_BESTIMMUNG"));
    d.rnd = Abfrage("IBQuery_RND_Bestimmung",
                    QStringLiteral("SELECT * FROM RND_BESTIMMUNG WHERE ID_GEBAEUDE=:ID ORDER BY ID"));
    d.rnd->generatorField = {QStringLiteral("ID"), QStringLiteral("G_RND_BESTIMMUNG")};
    d.quelle = new data::DataSource(d.rnd.get(), this);
    for (int i = 0; i < kRND_Memos; ++i) {
        const QString name = QLatin1String(kGebRnd_Memos[i]);
        d.memoUpdate[i] = std::make_unique<data::UpdateSQL>(QStringLiteral("MEMOFELDER"));
        d.memo[i] = Abfrage("", QStringLiteral("SELECT ID, TEXT FROM MEMOFELDER WHERE ID=:ID"));
        d.memo[i]->setObjectName(QStringLiteral("IBQuery_RND_BestimmungMEMO_") + name);
        // Lege_RND_Memofelder_an relies on this: it reads the new ID right after the append,
        // before the post.
        d.memo[i]->generatorField = {QStringLiteral("ID"), QStringLiteral("G_MEMOFELDER")};
        d.memoQuelle[i] = new data::DataSource(d.memo[i].get(), this);
        d.memoQuelle[i]->setObjectName(QStringLiteral("DS_RND_BestimmungMEMO_") + name);
    }
    d.tlhm = Abfrage("IBQuery_Get_N_RND_TL_HM", QStringLiteral("SELECT PKT_1, PKT_4, PKT_8, PKT_13, PKT_18 \n"
                                                               "FROM N_RND_TL_HM\nWHERE REL_GEBALTER = :RGA"));

    data::Query &r = *d.rnd;
    // numbers of the points and totals
    for (const char *e : {"AUSSENWAENDE", "BAEDER", "DACHEINDECKUNG", "FENSTER", "GRUNDRISSGESTALTUNG", "HEIZUNG",
                          "INNENAUSBAU", "LEITUNGSSYSTEME", "MODERN_BAEDER"}) {
        const QString el = QLatin1String(e);
        for (const QString &s : {el + QStringLiteral("_D"), el + QStringLiteral("_U")}) {
            // Declared here, before any opening, so that formats can be set on the field. The edit
            // format leaves out the thousands separators of the display format.
            data::Field &f = r.declareField(s);
            f.setDisplayFormat(QStringLiteral("#,###,##0.0"));
            f.setEditFormat(QStringLiteral("######0.0"));
        }
        for (const QString &s : {el + QStringLiteral("_PUNKTE"), el + QStringLiteral("_PUNKTE_D")})
            r.declareField(s).setDisplayFormat(QStringLiteral("#,###,##0.0"));
    }
    for (const char *s : {"GESAMT_D", "GESAMT_U", "RND_NACH_MODERNISIERUNG"})
        r.declareField(QLatin1String(s)).setDisplayFormat(QStringLiteral("#,###,##0.0"));

    // A determination needs a building to belong to; without one the insert is aborted after the
    // message.
    r.beforeInsert = [this](data::DataSet &) {
        if (m_gebaeude->isActive() && !m_gebaeude->isEmpty())
            return;
        MessageDlg(QStringLiteral("Bevor Sie die RND-Bestimmung durchführen können, muß ein Gebäude angelegt werden."),
                   MessageType::Information, DialogButton::Ok);
        data::abortOperation();
    };
    // Fills the building's ID only where it is null, so an existing link is kept. The query
    // selects by ID_GEBAEUDE, so a row stored without it would not be found again.
    r.afterInsert = [this](data::DataSet &ds) {
        data::Field &geb = F(ds, "ID_GEBAEUDE");
        if (geb.isNull() && m_gebaeude->isActive() && !m_gebaeude->isEmpty())
            geb.setValue(F(*m_gebaeude, "ID").value());
    };
    r.afterEdit = r.afterInsert;
    r.afterOpen = [this](data::DataSet &ds) {
        if (m_dm)
            m_dm->Set_Zahlenfeld_Filter(ds);
    };
    // Changes of these two fields are passed to the callback, if one is set.
    for (const char *s : {"PROZENTUALER_GESANTEIL", "JAHR_ENTKERNUNG"})
        r.declareField(QLatin1String(s)).onChange = [this](data::Field &f) {
            if (OnRNDBestimmungGeaendert)
                OnRNDBestimmungGeaendert(f);
        };
}

// Switches the row and its remarks together by taking away or restoring their update objects.
// RND_Daten keeps owning these, so switching back needs no rebuilding.
void TDM_Gebaeude::Set_Read_Only_RND(bool Read_Only)
{
    RND_Daten &d = *m_rnd;
    d.rnd->setUpdateObject(Read_Only ? nullptr : d.update.get());
    for (int i = 0; i < kRND_Memos; ++i)
        d.memo[i]->setUpdateObject(Read_Only ? nullptr : d.memoUpdate[i].get());
}

// Opens the lookup lists, then the row, then the remarks, whose IDs come from that row. A standard
// exception on the way closes everything again and is reported as false.
bool TDM_Gebaeude::Open_RND_Bestimmung()
{
    if (DM_Nachschlagelisten_Gebaeude && !DM_Nachschlagelisten_Gebaeude->Open_Modernisierung())
        return false;
    try {
        RND_Daten &d = *m_rnd;
        d.rnd->close();
        d.rnd->paramByName(QStringLiteral("ID")).setValue(F(*m_gebaeude, "ID").value());
        d.rnd->open();
        for (int i = 0; i < kRND_Memos; ++i) {
            d.memo[i]->close();
            // A null reference finds no row, since ID=NULL is never true in SQL; the remark query
            // is then open but empty.
            d.memo[i]->paramByName(QStringLiteral("ID")).setValue(d.rnd->fieldByName(GebRnd_Memo_Spalte(i)).value());
            d.memo[i]->open();
        }
        // Comes last because it appends to the remark queries, which must be open.
        Lege_RND_Memofelder_an();
        return true;
    } catch (const std::exception &) {
        Close_RND_Bestimmung();
        return false;
    }
}

// Posts nothing itself; Speichere_RND_Bestimmung is there to write pending edits.
void TDM_Gebaeude::Close_RND_Bestimmung()
{
    RND_Daten &d = *m_rnd;
    for (int i = 0; i < kRND_Memos; ++i)
        d.memo[i]->close();
    d.rnd->close();
    if (DM_Nachschlagelisten_Gebaeude)
        DM_Nachschlagelisten_Gebaeude->Close_Modernisierung();
}

// Gives each null remark reference a new MEMOFELDER row. The remarks are posted at once, while the
// references wait in the edited determination row until that is posted.
void TDM_Gebaeude::Lege_RND_Memofelder_an()
{
    RND_Daten &d = *m_rnd;
    // A row just being inserted is accepted even if the query still counts as empty.
    if (Nur_Lesen() || (d.rnd->state() != data::DataSetState::Insert && d.rnd->isEmpty()))
        return;
    for (int i = 0; i < kRND_Memos; ++i) {
        data::Field &verweis = d.rnd->fieldByName(GebRnd_Memo_Spalte(i));
        if (!verweis.isNull())
            continue;
        data::Query &memo = *d.memo[i];
        // Inside the loop and after the null test, so a row with complete references is not put
        // into edit mode.
        Edit_DataSet(*d.rnd);
        memo.append();
        const QVariant id = memo.fieldByName(QStringLiteral("ID")).value();
        verweis.setValue(id);
        memo.post();
        // The query was opened with a null ID; reopening with the new one makes its parameter
        // match the row it shows.
        memo.close();
        memo.paramByName(QStringLiteral("ID")).setValue(id);
        memo.open();
    }
}

// Remarks are posted before the row that refers to them. Read-only mode has nothing to write and
// counts as success.
bool TDM_Gebaeude::Speichere_RND_Bestimmung()
{
    if (Nur_Lesen())
        return true;
    RND_Daten &d = *m_rnd;
    for (int i = 0; i < kRND_Memos; ++i)
        Post_DataSet(*d.memo[i]);
    Post_DataSet(*d.rnd);
    return true;
}

// Looks for an exact match of REL_GEBALTER, without interpolation; an age not in the table gives
// five zeros. The query is closed on both paths, and exceptions are passed on.
std::array<double, 5> TDM_Gebaeude::Lese_RND_TL_HM(int RGA)
{
    data::Query &q = *m_rnd->tlhm;
    std::array<double, 5> pkt {};
    q.close();
    q.paramByName(QStringLiteral("RGA")).setValue(static_cast<double>(RGA));
    try {
        q.open();
        if (!q.isEmpty()) {
            int i = 0;
            // The order of the columns fixes the result: PKT_1 goes to index 0, PKT_18 to index 4.
            // The list must not outgrow the array.
            for (const char *s : {"PKT_1", "PKT_4", "PKT_8", "PKT_13", "PKT_18"})
                pkt[i++] = qz::buildings::Zahl(q, s);
        }
    } catch (...) {
        q.close();
        throw;
    }
    q.close();
    return pkt;
}
