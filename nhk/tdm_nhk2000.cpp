/*
 * Opens, creates and closes the rows of one building and fills their missing keys and defaults
 * through dataset handlers set up in the constructor. Gebaeude_ID, Gebaeudeart_ID and Standard_ID
 * steer the queries and the handlers alike, so they have to be set before anything is opened.
 * Control runs from the record to the modification row of the current level, and from there to its
 * base-value row and its other factors. A new level starts from another level of the same building
 * where one exists. The list module is optional: each use of it is guarded by a check of its
 * pointer.
 */
#include "nhk/tdm_nhk2000.h"

#include "core/db_utils.h"
#include "core/dienste.h"
#include "nhk/nhk_abfragen.h"
#include "nhk/tdm_nachschlagelisten_nhk_2000.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/statement.h"

using namespace qz;

TDM_NHK2000 *DM_NHK2000 = nullptr;

namespace {

// Writes only into a NULL field and never writes a NULL. That lets one handler serve insert and
// edit: a new row gets its defaults, and an edited row keeps what it already holds.
void Setze_Wenn_Leer(data::DataSet &ds, const char *spalte, const QVariant &wert)
{
    data::Field &f = ds.fieldByName(QString::fromLatin1(spalte));
    if (f.isNull() && !wert.isNull())
        f.setValue(wert);
}

// The columns a new modification row copies from the row of another level.
const char *const kKopierteSpalten[] = {
    "BNDL_BEZ",
    "BNDL_FAKTOR",
    "GEM_BEZ",
    "GEM_FAKTOR",
    "GEM_GROESSE",
    "W_GS",
    "W_GM",
    "W_KS",
    "W_KM",
    "W_BRI_STD",
    "W_BRI_M",
    "W_BRI_M_KOEFF",
    "W_BRI_STD_KOEFF",
    "W_TAB_AKTUELL",
    "W_TAB_FAKTOR",
    "S_FAKTOR",
    "W_ART",
    "BNDL_STD_TABELLE",
    "GEM_STD_TABELLE",
    "W_STD_TABELLE",
    "GB_FAKTOR",
    "GF_FAKTOR",
    "GT_FAKTOR",
    "LANDKREIS_FAKTOR",
    "LANDKREIS_BEZ",
    "BNDL_RF",
    "INDIVIDUELL_FAKTOR",
    "INDIVIDUELL_BEZ",
};

} // namespace

TDM_NHK2000::TDM_NHK2000(qz::Dienste &Dienste, QObject *owner)
    : TDM_NHK_Satzmodul(Dienste, owner)
{
    setObjectName(QStringLiteral("DM_NHK2000"));
    // A later instance overwrites the pointer of an earlier one; the destructor takes this into
    // account.
    DM_NHK2000 = this;
    m_nhk = Satzabfrage("IBQuery_NHK_2000", QStringLiteral("SELECT * FROM NHK_2000 WHERE ID_GEBAEUDE=:ID"), "NHK_2000",
                        "G_NHK_2000");
    m_ausstStd = Satzabfrage("IBQuery_NHK_2000_AUSST_STD",
                             QStringLiteral("SELECT * FROM NHK_2000_AUSST_STD WHERE ID_GEBAEUDE=:ID"),
                             "NHK_2000_AUSST_STD", "G_NHK_2000_AUSST_STD");
    m_modifizier = Satzabfrage("IBQuery_NHK2000_MODIFIZIER",
                               QStringLiteral("SELECT * FROM NHK2000_MODIFIZIER WHERE ID_GEBAEUDE=:ID_GEBAEUDE AND "
                                              "ID_STANDARD=:ID_STANDARD"),
                               "NHK2000_MODIFIZIER", "G_NHK2000_MODIFIZIER");
    // Selects the rows of the other levels of the building (<> instead of =). Neuer_Modifizier
    // uses it to find a row to copy from.
    m_modifizier2 = Abfrage("IBQuery_NHK2000_MODIFIZIER_2",
                            QStringLiteral("SELECT * FROM NHK2000_MODIFIZIER WHERE ID_GEBAEUDE=:ID_GEBAEUDE AND "
                                           "ID_STANDARD<>:ID_STANDARD"));
    m_grundwert =
        Satzabfrage("IBQuery_NHK2000_MOD_GRUNDW", QStringLiteral("SELECT * FROM NHK2000_MOD_GRUNDW WHERE ID=:ID"),
                    "NHK2000_MOD_GRUNDW", "G_NHK2000_MOD_GRUNDW");
    m_sonstige = Satzabfrage("IBQuery_NHK2000_SONSTIGE",
                             QStringLiteral("SELECT * FROM NHK2000_SONSTIGE WHERE ID_GEBAEUDE=:ID_GEBAEUDE AND "
                                            "ID_STANDARD=:ID_STANDARD"),
                             "NHK2000_SONSTIGE", "G_NHK2000_SONSTIGE");
    DS_NHK_2000 = new data::DataSource(m_nhk.get(), this);
    DS_NHK_2000_AUSST_STD = new data::DataSource(m_ausstStd.get(), this);
    DS_NHK2000_MODIFIZIER = new data::DataSource(m_modifizier.get(), this);
    DS_NHK2000_MOD_GRUNDW = new data::DataSource(m_grundwert.get(), this);
    DS_NHK2000_SONSTIGE = new data::DataSource(m_sonstige.get(), this);

    auto nhk = [this](data::DataSet &ds) {
        Setze_Wenn_Leer(ds, "ID_GEBAEUDE", Gebaeude_ID);
        Setze_Wenn_Leer(ds, "DRUCKEN", 1);
        // A negative Baujahr_Vorgabe leaves BAUJAHR NULL, which Get_Baujahr reports as no year. 0
        // counts as given and is written.
        if (Baujahr_Vorgabe >= 0)
            Setze_Wenn_Leer(ds, "BAUJAHR", Baujahr_Vorgabe);
        nhk::Gebaeude_Bearbeiten(m_dienste.Vertrag);
    };
    m_nhk->afterInsert = nhk;
    m_nhk->afterEdit = nhk;
    auto ausstStd = [this](data::DataSet &ds) {
        Setze_Wenn_Leer(ds, "ID_GEBAEUDE", Gebaeude_ID);
        Setze_Wenn_Leer(ds, "ID_GEBAEUDEART", Gebaeudeart_ID);
    };
    m_ausstStd->afterInsert = ausstStd;
    m_ausstStd->afterEdit = ausstStd;
    // Overwrites the building type even when the row already has one, unlike the handler above, so
    // a row is stored under the type that is set at the time of the post.
    m_ausstStd->beforePost = [this](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("ID_GEBAEUDEART")).setAsInteger(Gebaeudeart_ID);
    };
    for (data::Query *q : {m_modifizier.get(), m_modifizier2.get()}) {
        // q is captured by value, so each of the two queries reads its own parameter. A new row
        // gets the level its query was opened with, even if Standard_ID has changed in the
        // meantime.
        auto modifizier = [this, q](data::DataSet &ds) {
            Setze_Wenn_Leer(ds, "BNDL_RF", 2);
            Setze_Wenn_Leer(ds, "ID_GEBAEUDE", Gebaeude_ID);
            Setze_Wenn_Leer(ds, "ID_STANDARD", q->paramByName(QStringLiteral("ID_STANDARD")).value());
        };
        q->afterInsert = modifizier;
        q->afterEdit = modifizier;
    }
    auto sonstige = [this](data::DataSet &ds) {
        Setze_Wenn_Leer(ds, "ID_GEBAEUDE", Gebaeude_ID);
        Setze_Wenn_Leer(ds, "ID_STANDARD", m_sonstige->paramByName(QStringLiteral("ID_STANDARD")).value());
    };
    m_sonstige->afterInsert = sonstige;
    m_sonstige->afterEdit = sonstige;
    // Choosing a description hands the FAKTOR field of the same row to the list module. With
    // Sonstige_Tag at 0 nothing happens, so rows written outside the dialog keep the factor they
    // are given.
    m_sonstige->declareField(QStringLiteral("BEZ")).onChange = [this](data::Field &bez) {
        if (Sonstige_Tag > 0 && DM_Nachschlagelisten_NHK_2000)
            DM_Nachschlagelisten_NHK_2000->Sonstiger_Faktor(bez.asString(),
                                                            m_sonstige->fieldByName(QStringLiteral("FAKTOR")));
    };
    // The product is read from the table, so it can only be formed after a row has been stored or
    // removed, not while it is being edited.
    m_sonstige->afterPost = [this](data::DataSet &) { Berechne_S_Faktor(); };
    m_sonstige->afterDelete = [this](data::DataSet &) { Berechne_S_Faktor(); };
    Set_Read_Only(m_dienste.Vertrag.Get_Read_Only());
}

TDM_NHK2000::~TDM_NHK2000()
{
    // Clears the pointer only if it still names this object; otherwise destroying an older
    // instance would cut off a newer one.
    if (DM_NHK2000 == this)
        DM_NHK2000 = nullptr;
}

void TDM_NHK2000::Set_Read_Only(bool Read_Only)
{
    Schreibschutz(Read_Only);
}

// --- the record --------------------------------------------------------------------------------

bool TDM_NHK2000::Open_NHK2000_Lookups(int Modell, int Gebaeude)
{
    return Open_NHK2000(Modell, Gebaeude, true);
}

bool TDM_NHK2000::Open_NHK2000(int Modell, int Gebaeude, bool Mit_Listen)
{
    // Set before the query is opened, because both the query parameter and the insert handler take
    // the building from this field. Modell matters only with Mit_Listen, where it selects the
    // groups to list.
    Gebaeude_ID = Gebaeude;
    Close_NHK2000(Mit_Listen);
    if (Mit_Listen && DM_Nachschlagelisten_NHK_2000)
        DM_Nachschlagelisten_NHK_2000->Open_Nutzungsgruppen(Modell);
    if (Open_NHK2000_Query(Mit_Listen))
        return true;
    Close_NHK2000(Mit_Listen);
    return false;
}

// True means that the query opened, not that there is a row: if the building has no record and the
// dataset cannot be modified, it stays empty and the result is still true. Errors end here as
// false, with the record closed again.
bool TDM_NHK2000::Open_NHK2000_Query(bool Mit_Listen)
{
    try {
        m_nhk->close();
        m_nhk->paramByName(QStringLiteral("ID")).setValue(Gebaeude_ID);
        m_nhk->open();
        m_nhk->first();
        // a building without a record gets one (not in a read-only contract)
        if (m_nhk->isEmpty() && m_nhk->canModify()) {
            // The insert handler supplies the building, the print flag and the year, so the row
            // can be posted at once without any entry by the user.
            m_nhk->append();
            Post_DataSet(*m_nhk);
        }
        return true;
    } catch (...) {
        Close_NHK2000(Mit_Listen);
        return false;
    }
}

void TDM_NHK2000::Close_NHK2000_Lookups()
{
    Close_NHK2000(true);
}

void TDM_NHK2000::Close_NHK2000(bool Mit_Listen)
{
    m_nhk->close();
    if (Mit_Listen && DM_Nachschlagelisten_NHK_2000)
        DM_Nachschlagelisten_NHK_2000->Close_Listen();
}

// Reads the table and not the open record, so a year that has been entered but not yet posted is
// not seen. When the result is false, Baujahr keeps the value the caller put in.
bool TDM_NHK2000::Get_Baujahr(int Gebaeude, int &Baujahr)
{
    const QVariant jahr =
        Wert(QStringLiteral("SELECT BAUJAHR FROM NHK_2000 WHERE ID_GEBAEUDE=:ID"), {{"ID", Gebaeude}});
    if (jahr.isNull())
        return false;
    Baujahr = jahr.toInt();
    return true;
}

// --- equipment descriptions ---------------------------------------------------------------

bool TDM_NHK2000::Open_Ausst_Std()
{
    // An error while opening is not passed on: the caller gets false and the query is left closed.
    try {
        nhk::Oeffne_Liste(*m_ausstStd, {{"ID", Gebaeude_ID}}, 0);
        return true;
    } catch (...) {
        m_ausstStd->close();
        return false;
    }
}

// Works on its arguments alone, not on the context fields, so it can ask about a building other
// than the open one. The result is 0 when no row matches.
int TDM_NHK2000::Get_Anzahl_Ausst_Std(int Gebaeude, int Gebaeudeart, int Zeile, int Standard)
{
    return Wert(QStringLiteral("SELECT COUNT(ID) ANZAHL FROM NHK_2000_AUSST_STD WHERE "
                               "ID_GEBAEUDE=:ID_GEBAEUDE AND ID_GEBAEUDEART=:ID_GEBAEUDEART AND "
                               "AUSSTD_NR=:AUSSTD_NR AND ID_STANDARD=:ID_STANDARD"),
                {{"ID_GEBAEUDE", Gebaeude},
                 {"ID_GEBAEUDEART", Gebaeudeart},
                 {"AUSSTD_NR", Zeile},
                 {"ID_STANDARD", Standard}})
        .toInt();
}

// Removes the rows of the building for all building types, not just for Gebaeudeart_ID. The
// statement goes straight to the table, so the handlers of m_ausstStd do not run.
void TDM_NHK2000::Loesche_Ausst_Std()
{
    nhk::Ausfuehren(m_dienste.Datenbank,
                    QStringLiteral("DELETE FROM NHK_2000_AUSST_STD WHERE ID_GEBAEUDE=:ID_GEBAEUDE"),
                    {{"ID_GEBAEUDE", Gebaeude_ID}});
}

// --- other factors ----------------------------------------------------------------------------

void TDM_NHK2000::Open_Sonstige()
{
    // The level bound here is also the one the insert handler gives to new rows, so the query has
    // to be reopened after Standard_ID changes.
    nhk::Oeffne_Liste(*m_sonstige, {{"ID_GEBAEUDE", Gebaeude_ID}, {"ID_STANDARD", Standard_ID}}, 0);
    if (DM_Nachschlagelisten_NHK_2000)
        DM_Nachschlagelisten_NHK_2000->Open_Sonstige();
}

void TDM_NHK2000::Close_Sonstige()
{
    m_sonstige->close();
    if (DM_Nachschlagelisten_NHK_2000)
        DM_Nachschlagelisten_NHK_2000->Close_Sonstige();
}

// Forms the product of the stored factors of the building and level and puts it into S_FAKTOR;
// rows with 1.05 and 0.90 give 0.945. The modification row is left in edit state and is not posted
// here, so the caller has to post it.
void TDM_NHK2000::Berechne_S_Faktor()
{
    if (Sonstige_Tag <= 0)
        return;
    // the building and level of the dialog: after the delete of the last
    // row there is no current row to name them
    const double p =
        nhk::Produkt(m_dienste.Datenbank,
                     QStringLiteral("SELECT FAKTOR FROM NHK2000_SONSTIGE WHERE ID_GEBAEUDE=:ID_GEBAEUDE AND "
                                    "ID_STANDARD=:ID_STANDARD"),
                     {{"ID_GEBAEUDE", Gebaeude_ID}, {"ID_STANDARD", Standard_ID}});
    // A dataset that is already open is used as it stands, so it has to belong to the same
    // building and level as the product.
    if (!m_modifizier->isActive())
        Oeffne_Modifizier();
    Edit_DataSet(*m_modifizier);
    m_modifizier->fieldByName(QStringLiteral("S_FAKTOR")).setAsFloat(p);
}

// --- modification and base-value rows -------------------------------------------------------

void TDM_NHK2000::Oeffne_Modifizier()
{
    nhk::Oeffne_Liste(*m_modifizier, {{"ID_GEBAEUDE", Gebaeude_ID}, {"ID_STANDARD", Standard_ID}}, 0);
}

// Guarantees a row in edit state for the current level. Closing first drops a row of a previously
// chosen level, and a missing row is created. Neuer_Modifizier posts its row, which is why edit
// mode is entered after it and not before.
void TDM_NHK2000::Open_Modifizier_Edit()
{
    Close_Modifizier();
    Oeffne_Modifizier();
    if (m_modifizier->isEmpty())
        Neuer_Modifizier();
    Edit_DataSet(*m_modifizier);
}

void TDM_NHK2000::Open_Modifizier()
{
    Close_Modifizier();
    Oeffne_Modifizier();
}

void TDM_NHK2000::Close_Modifizier()
{
    // The base-value row was found through the modification row, so it must not stay open when
    // that row goes.
    Close_Grundwert();
    m_modifizier->close();
}

// Expects m_modifizier to be open for the current level. The first level of a building gets
// neutral values and the data of its place; a further level takes over what was entered for
// another one. The row is posted at the end in both cases.
void TDM_NHK2000::Neuer_Modifizier()
{
    data::Query &m = *m_modifizier;
    m.append();
    data::Query &andere = *m_modifizier2;
    // Several other levels may match. The query has no sort order, so which of them serves as the
    // source is left to the database.
    nhk::Oeffne_Liste(andere, {{"ID_GEBAEUDE", Gebaeude_ID}, {"ID_STANDARD", Standard_ID}}, 0);
    if (andere.isEmpty()) {
        // 1 is the neutral value of a multiplication: a factor that nobody has set does not change
        // the result.
        for (const char *s :
             {"BNDL_FAKTOR", "GEM_FAKTOR", "W_FAKTOR", "S_FAKTOR", "GB_FAKTOR", "GF_FAKTOR", "GT_FAKTOR",
              "LANDKREIS_FAKTOR", "W_BRI_M_KOEFF", "W_BRI_STD_KOEFF", "W_BRI_FAKTOR", "W_TAB_FAKTOR", "W_KS", "W_KM"})
            m.fieldByName(QString::fromLatin1(s)).setAsFloat(1.0);
        for (const char *s : {"W_ART", "BNDL_STD_TABELLE", "GEM_STD_TABELLE", "W_STD_TABELLE"})
            m.fieldByName(QString::fromLatin1(s)).setAsInteger(1);
        Regionaldaten(m);
    } else {
        Kopiere_Stufe(m, andere);
    }
    andere.close();
    Post_DataSet(m);
}

// Fills in federal state and municipality for a first level. Without a search function, or when it
// finds no place, the neutral factors set before remain. An error in the federal-state part goes
// on to the caller, whereas one in the municipality part ends here.
void TDM_NHK2000::Regionaldaten(data::DataSet &m)
{
    Ort ort;
    if (!Ort_Suchen || !Ort_Suchen(*this, ort))
        return;
    m.fieldByName(QStringLiteral("BNDL_BEZ")).setAsString(ort.Bundesland);
    if (DM_Nachschlagelisten_NHK_2000)
        DM_Nachschlagelisten_NHK_2000->Bundeslandfaktor(ort.Bundesland, m.fieldByName(QStringLiteral("BNDL_FAKTOR")));
    try {
        m.fieldByName(QStringLiteral("GEM_GROESSE")).setAsInteger(ort.Einwohner);
        m.fieldByName(QStringLiteral("GEM_BEZ")).setAsString(ort.Ortsname);
        if (DM_Nachschlagelisten_NHK_2000)
            DM_Nachschlagelisten_NHK_2000->Gemeindefaktor(ort.Einwohner, m.fieldByName(QStringLiteral("GEM_FAKTOR")));
    } catch (const std::exception &) {
        // the municipality part is optional: what was set so far stays
    }
}

// Copies the values as variants, so a NULL in the source stays NULL. The link to the base-value
// row is deliberately absent from the column list: with it two levels would share one row, whereas
// without it Open_Grundwert creates a separate one for the new level.
void TDM_NHK2000::Kopiere_Stufe(data::DataSet &m, data::DataSet &quelle)
{
    for (const char *s : kKopierteSpalten)
        m.fieldByName(QString::fromLatin1(s)).setValue(quelle.fieldByName(QString::fromLatin1(s)).value());
    // a factor whose input was not given starts at 1
    const auto faktor = [&](const char *eingabe, const char *ziel) {
        // With W_GM at 120 and W_FAKTOR at 0.85 the new row gets 0.85; with W_GM NULL or 0 it gets
        // 1.0, whatever W_FAKTOR says.
        const data::Field &e = quelle.fieldByName(QString::fromLatin1(eingabe));
        m.fieldByName(QString::fromLatin1(ziel))
            .setAsFloat(!e.isNull() && e.asFloat() != 0.0 ? quelle.fieldByName(QString::fromLatin1(ziel)).asFloat()
                                                          : 1.0);
    };
    faktor("W_GM", "W_FAKTOR");
    faktor("W_BRI_M", "W_BRI_FAKTOR");
    const int stufe = quelle.fieldByName(QStringLiteral("ID_STANDARD")).asInteger();
    // A query of its own reads the source level, because m_sonstige is bound to the target level
    // while the rows are written.
    std::unique_ptr<data::Query> zeilen = m_dienste.Datenbank.Create_IBQuery();
    zeilen->sql().setText(QStringLiteral("SELECT BEZ, FAKTOR FROM NHK2000_SONSTIGE WHERE ID_GEBAEUDE=:ID_GEBAEUDE AND "
                                         "ID_STANDARD=:ID_STANDARD"));
    zeilen->paramByName(QStringLiteral("ID_GEBAEUDE")).setValue(Gebaeude_ID);
    zeilen->paramByName(QStringLiteral("ID_STANDARD")).setValue(stufe);
    zeilen->open();
    if (!zeilen->isEmpty()) {
        // Binds m_sonstige to Standard_ID, the new level. The insert handler takes the level from
        // there, so the copies belong to the new level although they were read from another.
        Open_Sonstige();
        for (; !zeilen->eof(); zeilen->next()) {
            m_sonstige->append();
            // The description comes before the factor: its change handler may fill FAKTOR from the
            // list, and the copied value has to win.
            m_sonstige->fieldByName(QStringLiteral("BEZ")).setValue(zeilen->fieldByName(QStringLiteral("BEZ")).value());
            m_sonstige->fieldByName(QStringLiteral("FAKTOR"))
                .setValue(zeilen->fieldByName(QStringLiteral("FAKTOR")).value());
            Post_DataSet(*m_sonstige);
        }
        Close_Sonstige();
    }
    zeilen->close();
}

// Finds the base-value row through the link in the modification row and creates it when there is
// none. Does nothing while no modification row is open. After a creation the modification row is
// in edit state; when the base-value row was found, its state is unchanged.
void TDM_NHK2000::Open_Grundwert()
{
    if (!m_modifizier->isActive())
        return;
    data::Query &g = *m_grundwert;
    g.close();
    // A link that is still NULL matches no row, because in SQL a comparison with NULL is never
    // true, so a new level takes the path that creates one.
    g.paramByName(QStringLiteral("ID"))
        .setValue(m_modifizier->fieldByName(QStringLiteral("ID_NHK2000_MOD_GRUNDW")).value());
    g.open();
    if (!g.isEmpty())
        return;
    g.append();
    // Read before the post, so this relies on the key being assigned when the row is appended.
    const int id = g.fieldByName(QStringLiteral("ID")).asInteger();
    Post_DataSet(g);
    // The base-value row is already posted at this point, so the link does not name a row that has
    // yet to be written.
    Edit_DataSet(*m_modifizier);
    m_modifizier->fieldByName(QStringLiteral("ID_NHK2000_MOD_GRUNDW")).setAsInteger(id);
    Post_DataSet(*m_modifizier);
    // Reopening closes both datasets and reads the modification row again with its new link. The
    // second call then finds the row by that link and returns at the check for an empty result.
    Open_Modifizier_Edit();
    Open_Grundwert();
}

void TDM_NHK2000::Close_Grundwert()
{
    m_grundwert->close();
}

// Reads the 16 columns of one base-value row in a single statement and asks the list module about
// each in turn, stopping at the first hit. Without the list module or without the row the answer
// is false.
bool TDM_NHK2000::Hat_EM_ZuAbschlag(int Grundwert_ID)
{
    if (!DM_Nachschlagelisten_NHK_2000)
        return false;
    const std::unique_ptr<fb::Statement> anweisung = m_dienste.Datenbank.Create_IBSQL();
    fb::Statement &s = *anweisung;
    QStringList spalten {QStringLiteral("ID_GEBAEUDEART"), QStringLiteral("ID_STANDARD")};
    for (int n = 1; n <= 16; ++n)
        spalten << QStringLiteral("ZU_ABSCHLAG_%1").arg(n);
    s.setSql(QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", "))
             + QStringLiteral(" FROM NHK2000_MOD_GRUNDW WHERE ID=:ID"));
    s.param(QStringLiteral("ID")).setValue(Grundwert_ID);
    s.execute();
    if (s.eof())
        return false;
    const int art = s.value(0).toInt();
    const int stufe = s.value(1).toInt();
    QList<int> schalter;
    // Two columns precede the numbered ones, so number n stands at index n + 1: ZU_ABSCHLAG_1 at 2
    // and ZU_ABSCHLAG_16 at 17. In the list it stands at n - 1. A NULL counts as 0.
    for (int n = 1; n <= 16; ++n)
        schalter << (s.isNull(n + 1) ? 0 : s.value(n + 1).toInt());
    s.close();
    for (int n = 1; n <= 16; ++n)
        if (DM_Nachschlagelisten_NHK_2000->Ist_EM_ZuAbschlag(art, n, schalter[n - 1], stufe))
            return true;
    return false;
}
