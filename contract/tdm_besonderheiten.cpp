/*
 * Manages six detail tables of the open contract and carries their results into its land row.
 * Oeffne loads a table for the contract and sets its running number, which the insert and edit
 * handlers then continue. Posting or deleting rows triggers the dependent calculation: feature
 * rows and sub-areas lead to a new total, the two factor tables to a factor column. The module
 * registers with the contract's data module on construction and signs off on destruction. Four
 * tables open, post and close as one group, the two factor tables each by themselves.
 */
#include "contract/tdm_besonderheiten.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/evertragbenutzt.h"
#include "core/vertragsregeln.h"
#include "core/vertragssummen.h"
#include "platform/data/rowkeeper.h"
#include "platform/firebird/statement.h"

using namespace qz;

namespace {

// Table and sort column are pasted into the text, so they must be fixed names from the code; the
// contract ID goes in as a parameter. Sorting by NUMMER also lets Oeffne find the highest number
// on the last row.
QString Auswahl(const QString &Tabelle, const QString &Ordnung)
{
    return QStringLiteral("SELECT * FROM\n") + Tabelle + QStringLiteral("\nWHERE ID_VERTRAGSDATEN=:ID\nORDER BY ")
           + Ordnung;
}

} // namespace

QPointer<TDM_Besonderheiten> DM_Besonderheiten;

// Datenbanken must not be null, since the tables are built from a reference to it. The handlers
// are attached after the tables exist and capture this module and addresses of its members, so
// they are valid just as long as the module itself.
TDM_Besonderheiten::TDM_Besonderheiten(TDM_Datenbanken *Datenbanken, QObject *owner)
    : QObject(owner)
    , m_dm(Datenbanken)
    , m_besonderheiten(*Datenbanken, this, QStringLiteral("IBQuery_UBL_Besonderheiten"),
                       Auswahl(QStringLiteral("BESONDERHEITEN"), QStringLiteral("NUMMER")),
                       QStringLiteral("BESONDERHEITEN"), QStringLiteral("G_BESONDERHEITEN"))
    , m_besonderheitenWert(*Datenbanken, this, QStringLiteral("IBQuery_UBL_Besonderheiten_Wert"),
                           Auswahl(QStringLiteral("BESONDERHEITEN_WERT"), QStringLiteral("NUMMER")),
                           QStringLiteral("BESONDERHEITEN_WERT"), QStringLiteral("G_BESONDERHEITEN"))
    , m_teilbereiche(*Datenbanken, this, QStringLiteral("IBQuery_UBL_ABW_Teilbereiche"),
                     Auswahl(QStringLiteral("ABW_TEILBEREICHE"), QStringLiteral("NUMMER")),
                     QStringLiteral("ABW_TEILBEREICHE"), QStringLiteral("G_ABW_TEILBEREICHE"))
    , m_verhaeltnisse(*Datenbanken, this, QStringLiteral("IBQuery_Verhaeltnisse"),
                      Auswahl(QStringLiteral("VERHAELTNISSE"), QStringLiteral("NUMMER")),
                      QStringLiteral("VERHAELTNISSE"), QStringLiteral("G_VERHAELTNISSE"))
    , m_grdstAbschlag(*Datenbanken, this, QStringLiteral("IBQuery_GRDST_ABSCHLAG"),
                      Auswahl(QStringLiteral("GRDST_ABSCHLAG"), QStringLiteral("NUMMER")),
                      QStringLiteral("GRDST_ABSCHLAG"), QStringLiteral("G_GRDST_ABSCHLAG"))
    , m_lageSonstige(*Datenbanken, this, QStringLiteral("IBQuery_UBL_LAGE_FL_SONSTIGE"),
                     Auswahl(QStringLiteral("LAGE_FL_SONSTIGE"), QStringLiteral("ID")),
                     QStringLiteral("LAGE_FL_SONSTIGE"), QStringLiteral("G_LAGE_FL_SONSTIGE"))
{
    setObjectName(QStringLiteral("DM_Besonderheiten"));
    DS_UBL_Besonderheiten = m_besonderheiten.source;
    DS_UBL_Besonderheiten_Wert = m_besonderheitenWert.source;
    DS_UBL_ABW_Teilbereiche = m_teilbereiche.source;
    DS_Verhaeltnisse = m_verhaeltnisse.source;
    DS_GRDST_ABSCHLAG = m_grdstAbschlag.source;
    DS_UBL_LAGE_FL_SONSTIGE = m_lageSonstige.source;

    for (contract::Vertragstabelle *t : {&m_besonderheiten, &m_besonderheitenWert, &m_teilbereiche, &m_verhaeltnisse,
                                         &m_grdstAbschlag, &m_lageSonstige}) {
        // the contract and the next running number of a new or edited row
        const bool nummeriert = t != &m_lageSonstige;
        // Only null columns are filled, so a row that already has a number keeps it. If the
        // highest number on opening was 3, the next new row gets 4. The counter isn't lowered when
        // a row is deleted or cancelled, so gaps can occur.
        t->query->afterInsert = [this, t, nummeriert](data::DataSet &ds) {
            data::Field &id = ds.fieldByName(QStringLiteral("ID_VERTRAGSDATEN"));
            if (id.isNull())
                id.setAsInteger(m_dm->Offene_Vertrags_ID());
            if (nummeriert) {
                data::Field &nr = ds.fieldByName(QStringLiteral("NUMMER"));
                if (nr.isNull())
                    nr.setAsInteger(++t->Nummer);
            }
        };
        // Editing uses the same handler, which gives older rows without contract or number the
        // missing values.
        t->query->afterEdit = t->query->afterInsert;
        t->query->afterOpen = [this](data::DataSet &ds) {
            if (m_dm)
                m_dm->Set_Zahlenfeld_Filter(ds);
        };
    }
    for (contract::Vertragstabelle *t : {&m_besonderheiten, &m_besonderheitenWert, &m_teilbereiche}) {
        // The remembered sums must be dropped before the calculation, or it could work with totals
        // from before this change. VERHAELTNISSE isn't in this loop because it doesn't enter the
        // total.
        t->query->afterPost = [this](data::DataSet &) {
            Vertragssummen_Vergessen();
            Calc_Summe_Besonderheiten();
        };
        t->query->afterDelete = t->query->afterPost;
    }
    m_grdstAbschlag.query->afterPost = [this](data::DataSet &) { Calc_Grdst_Zuschnitt_Faktor(); };
    m_grdstAbschlag.query->afterDelete = m_grdstAbschlag.query->afterPost;
    m_lageSonstige.query->afterPost = [this](data::DataSet &) { Calc_Lage_Sonstige_Faktor(); };
    m_lageSonstige.query->afterDelete = m_lageSonstige.query->afterPost;
    // Either factor of the product recalculates the value of the sub-area.
    for (const char *s : {"FLAECHE", "WERT_QM"})
        m_teilbereiche.query->declareField(QString::fromLatin1(s)).onChange = [this](data::Field &) {
            Teilbereich_Wert();
        };

    m_dm->Set_Besonderheiten_Dienst(this);
    m_dm->Registriere_Vertragsmodul(this);
    // The first living instance becomes the global one; later ones leave it untouched. As a
    // QPointer it turns null by itself when that instance is destroyed.
    if (!DM_Besonderheiten)
        DM_Besonderheiten = this;
}

// Takes back both registrations, so the data module keeps no pointer to a destroyed object.
TDM_Besonderheiten::~TDM_Besonderheiten()
{
    if (m_dm) {
        m_dm->Set_Besonderheiten_Dienst(nullptr);
        m_dm->Entferne_Vertragsmodul(this);
    }
}

// Compares addresses, not names, so a different query on the same table gives null.
contract::Vertragstabelle *TDM_Besonderheiten::Tabelle_zu(const data::DataSet &DataSet)
{
    for (contract::Vertragstabelle *t : {&m_besonderheiten, &m_besonderheitenWert, &m_teilbereiche, &m_verhaeltnisse,
                                         &m_grdstAbschlag, &m_lageSonstige})
        if (t->query.get() == &DataSet)
            return t;
    return nullptr;
}

// Hands out the live counter, so a change through the pointer affects the next inserted row. Null
// for unknown sets and for LAGE_FL_SONSTIGE, which has no running number.
int *TDM_Besonderheiten::Laufende_Nummer(const data::DataSet &DataSet)
{
    contract::Vertragstabelle *t = Tabelle_zu(DataSet);
    return t && t != &m_lageSonstige ? &t->Nummer : nullptr;
}

// --- opening and closing ----------------------------------------------------------------

bool TDM_Besonderheiten::Oeffne(std::initializer_list<contract::Vertragstabelle *> Tabellen)
{
    // The tables open together or not at all: any exception closes the whole group and is reported
    // as false, without passing on.
    try {
        const int id = m_dm->Offene_Vertrags_ID();
        for (contract::Vertragstabelle *t : Tabellen) {
            data::Query &q = *t->query;
            // Closed before the parameter changes, so the query runs anew for the current
            // contract.
            q.close();
            q.paramByName(QStringLiteral("ID")).setValue(id);
            q.open();
            // With the sort by NUMMER the last row carries the highest number. An empty table or a
            // null number starts the count at 0, so the first new row gets 1.
            q.last();
            if (t != &m_lageSonstige) {
                const data::Field *nr = q.isEmpty() ? nullptr : &q.fieldByName(QStringLiteral("NUMMER"));
                t->Nummer = nr && !nr->isNull() ? nr->asInteger() : 0;
            }
            q.first();
        }
        return true;
    } catch (...) {
        for (contract::Vertragstabelle *t : Tabellen)
            t->query->close();
        return false;
    }
}

bool TDM_Besonderheiten::Open_Besonderheiten()
{
    Close_Besonderheiten();
    return Oeffne({&m_besonderheiten, &m_besonderheitenWert, &m_teilbereiche, &m_verhaeltnisse});
}

void TDM_Besonderheiten::Close_Besonderheiten()
{
    for (contract::Vertragstabelle *t : {&m_besonderheiten, &m_besonderheitenWert, &m_teilbereiche, &m_verhaeltnisse})
        t->query->close();
}

void TDM_Besonderheiten::Post_Besonderheiten()
{
    for (contract::Vertragstabelle *t : {&m_besonderheiten, &m_besonderheitenWert, &m_teilbereiche, &m_verhaeltnisse})
        Post_DataSet(*t->query);
}

void TDM_Besonderheiten::Speichern_Besonderheiten()
{
    // Open edits must be posted first: the afterPost handlers bring the totals up to date before
    // the land values are computed from the contract.
    Post_Besonderheiten();
    m_dm->Calc_Bodenwert_Relativ();
    m_dm->Calc_Bodenwert();
}

bool TDM_Besonderheiten::Open_Grdst_Abschlag()
{
    return Oeffne({&m_grdstAbschlag});
}

void TDM_Besonderheiten::Close_Grdst_Abschlag()
{
    m_grdstAbschlag.query->close();
}

void TDM_Besonderheiten::Post_Grdst_Abschlag()
{
    Post_DataSet(*m_grdstAbschlag.query);
}

bool TDM_Besonderheiten::Open_Lage_Sonstige()
{
    return Oeffne({&m_lageSonstige});
}

void TDM_Besonderheiten::Close_Lage_Sonstige()
{
    m_lageSonstige.query->close();
}

void TDM_Besonderheiten::Post_Lage_Sonstige()
{
    Post_DataSet(*m_lageSonstige.query);
}

void TDM_Besonderheiten::Set_Read_Only(bool Read_Only)
{
    // All tables are checked before the first one is switched, so the exception leaves no mixture
    // of read-only and editable tables.
    const std::initializer_list<contract::Vertragstabelle *> alle = {
        &m_besonderheiten, &m_besonderheitenWert, &m_teilbereiche, &m_verhaeltnisse, &m_grdstAbschlag, &m_lageSonstige};
    for (contract::Vertragstabelle *t : alle)
        if (t->Offen())
            throw EVertragBenutzt(
                QStringLiteral("ReadOnly Modus kann nur bei deaktivierten Tabellen verändert werden."));
    for (contract::Vertragstabelle *t : alle)
        t->Setze_Read_Only(Read_Only);
}

void TDM_Besonderheiten::Vertrag_Schliessen()
{
    // Closes without posting; input to be kept must be posted beforehand.
    Close_Besonderheiten();
    Close_Grdst_Abschlag();
    Close_Lage_Sonstige();
}

// --- computations -------------------------------------------------------------------------

void TDM_Besonderheiten::Teilbereich_Wert()
{
    // While one calculation runs, a nested call from a change handler returns here, which keeps
    // the writes below from starting it again.
    if (!m_dm || m_dm->Get_Read_Only() || m_teilbereichAktiv != 0)
        return;
    // Counts up on entry and down in the destructor, so the lock is released even if one of the
    // data set calls throws.
    struct Zaehler {
        int &n;
        explicit Zaehler(int &z)
            : n(z)
        {
            ++n;
        }
        ~Zaehler() { --n; }
    } zaehler(m_teilbereichAktiv);
    data::Query &q = *m_teilbereiche.query;
    Edit_DataSet(q);
    const data::Field &wertQm = q.fieldByName(QStringLiteral("WERT_QM"));
    const data::Field &flaeche = q.fieldByName(QStringLiteral("FLAECHE"));
    // An incomplete pair leaves WERT as it is. 12.5 per square metre and 200 square metres give
    // 2500.
    if (!wertQm.isNull() && !flaeche.isNull())
        q.fieldByName(QStringLiteral("WERT")).setAsFloat(wertQm.asFloat() * flaeche.asFloat());
}

// Adds up features, sub-areas and modernisation and stores the total with the sub-area size in the
// land row. For condominiums the share is applied to the unrounded sums and rounded afterwards:
// sub-areas worth 10000 at a share of 0.25 count as 2500, and with features of 500 and no
// modernisation the total is 3000.
void TDM_Besonderheiten::Calc_Summe_Besonderheiten()
{
    if (!m_dm)
        return;
    TDM_Datenbanken &dm = *m_dm;
    const int id = dm.Offene_Vertrags_ID();
    // read once while a step of the contract's cycle runs
    const Vertragssummen summen = Lies_Vertragssummen(dm, id);
    const long double besonderheiten = summen.besonderheiten;
    const long double modernisierung = summen.modernisierung;
    const long double fWert = summen.teilbereicheWert;
    const long double fFlaeche = summen.teilbereicheFlaeche;
    long double w = Runden(2, fWert);
    long double a = Runden(2, fFlaeche);
    // condominium: the sub-areas count with the co-ownership share
    data::Query &v = *dm.IBQuery_Vertragsdaten;
    // With the contract set closed the type is 0.
    const int art = v.isActive() ? v.fieldByName(QStringLiteral("ART")).asInteger() : 0;
    if (vertragsregeln::Ist_Wohnungseigentum(art)) {
        double anteil = 0;
        if (dm.Get_Teileigentum_Dienst() && dm.Get_Teileigentum_Dienst()->Get_Miteigentumsanteil(anteil)) {
            w = Runden(2, fWert * anteil);
            a = Runden(2, fFlaeche * anteil);
        } else {
            w = 0;
        }
    }
    const long double gesamt = besonderheiten + w + modernisierung;
    data::Query &land = *dm.IBQuery_UnbebautesBaureifesLand;
    // An open land row is changed through its data set, so what the pages show and what is stored
    // later agree. It stays unposted here.
    if (land.isActive()) {
        Edit_DataSet(land);
        land.fieldByName(QStringLiteral("SUMME_BESONDERHEITEN")).setAsFloat(static_cast<double>(gesamt));
        land.fieldByName(QStringLiteral("FLAECHE_ABW_TEILB")).setAsFloat(static_cast<double>(a));
    } else {
        // With the land set closed there is no row to edit, so the two columns are updated
        // directly by contract ID.
        std::unique_ptr<fb::Statement> u = dm.Create_IBSQL();
        u->setSql(QStringLiteral("update UNBEBAURLAND\nset\n  SUMME_BESONDERHEITEN=:SUMME_BESONDERHEITEN,\n"
                                 "  FLAECHE_ABW_TEILB=:FLAECHE_ABW_TEILB\nwhere\n  ID_VERTRAGSDATEN=:ID"));
        u->param(QStringLiteral("SUMME_BESONDERHEITEN")).setValue(static_cast<double>(gesamt));
        u->param(QStringLiteral("FLAECHE_ABW_TEILB")).setValue(static_cast<double>(a));
        u->param(QStringLiteral("ID")).setValue(id);
        u->execute();
    }
    // the building value takes the features into account
    if (vertragsregeln::Ist_Bebaut(art) && Berechne_Sachwert)
        Berechne_Sachwert();
}

// Combines the FAKTOR values of all rows into one factor and writes it to the column named by
// Ziel. A closed table changes nothing, and with the land set closed the result isn't stored.
void TDM_Besonderheiten::Setze_Faktor(contract::Vertragstabelle &Tabelle, const QString &Ziel)
{
    data::Query &q = *Tabelle.query;
    data::Query &land = *m_dm->IBQuery_UnbebautesBaureifesLand;
    if (!q.isActive())
        return;
    // No rows means no factor: the target becomes null instead of 1, so it differs from rows that
    // cancel each other out.
    if (q.isEmpty()) {
        if (land.isActive()) {
            Edit_DataSet(land);
            land.fieldByName(Ziel).clear();
        }
        return;
    }
    long double summe = 0;
    int n = 0;
    // the grid stays on the clerk's row
    for (data::Walk walk(q, data::RowKeeper::Controls::Disable); !q.eof(); q.next()) {
        const data::Field &f = q.fieldByName(QStringLiteral("FAKTOR"));
        summe += f.isNull() ? 0.0L : static_cast<long double>(f.asFloat());
        // The row count is needed to take the 1 of each factor out again. For 0.9 and 0.95 the sum
        // is 1.85, and 1.85 - 2 + 1 gives 0.85, where multiplying would give 0.855.
        ++n;
    }
    if (land.isActive()) {
        Edit_DataSet(land);
        // additive: the deviations from 1 add up
        land.fieldByName(Ziel).setAsFloat(static_cast<double>(summe - n + 1));
    }
}

// Runs after each post or delete in GRDST_ABSCHLAG, so the factor follows single rows and not just
// the closing of a dialog.
void TDM_Besonderheiten::Calc_Grdst_Zuschnitt_Faktor()
{
    Setze_Faktor(m_grdstAbschlag, QStringLiteral("GRDST_ZUSCHNITT_FAKT"));
}

void TDM_Besonderheiten::Calc_Lage_Sonstige_Faktor()
{
    Setze_Faktor(m_lageSonstige, QStringLiteral("LAGE_SONSTIGE_FAKT"));
}
