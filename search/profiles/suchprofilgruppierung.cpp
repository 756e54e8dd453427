/*
 * Builds the statements, data sets and event handlers for one grouping and keeps its dependent
 * lists in step with the current group. Verbinden comes first, since it creates the transaction
 * and queries that the other methods use; Oeffnen then binds the keys and loads the main row with
 * its groups. Moving to another group runs Gruppe_Gewechselt, which loads the result list and the
 * log for that row. Schliessen ends the cycle by posting a pending edit and committing, and
 * Oeffnen calls it first, so each opening starts from a closed state.
 */
#include "search/profiles/suchprofilgruppierung.h"

#include "core/calcrout.h"
#include "core/etabellegeschlossen.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/transaction.h"

namespace qz::search {

namespace {

// Converts the column text below, which is held as a plain char array; QStringLiteral accepts only
// a literal written in place.
QString gruppierung_L(const char *s)
{
    return QString::fromUtf8(s);
}

// The columns the market-adjustment set names instead of "*".
const char *const gruppierung_marktanpassung_spalten =
    "SELECT ID, BEZEICHNUNG, BESCHREIBUNG, ID_SUCHPROFILE, ART, DIAGRAMM_DARSTELLUNG, DIAGRAMM_FARBE_AKTIV, "
    "DIAGRAMM_FARBE_PASSIV, DIAGRAMM_FARBE_KURVE, DIAGRAMM_SYMBOL_AKTIV, DIAGRAMM_SYMBOL_PASSIV, "
    "MARKTANPASSUNG_A, MARKTANPASSUNG_B, ANZAHL_DATENSAETZE, MARKTANPASSUNG_SIGMA_A, MARKTANPASSUNG_SIGMA_B, "
    "MARKTANPASSUNG_PROBE_OK, BERECHNUNGSPROTOKOLL, KORRELATIONSKOEFF, BRW_NIVEAU FROM";

} // namespace

// Stores the kind only; there are no data sets until Verbinden, and until then Offen gives false.
Suchprofilgruppierung::Suchprofilgruppierung(Gruppierungsart Art)
    : m_art(Art)
{ }

// Defined here because the header only forward-declares the types held by the unique_ptr members.
// Members go in reverse order of declaration, so the queries are destroyed before the transaction
// they use.
Suchprofilgruppierung::~Suchprofilgruppierung() = default;

QString Suchprofilgruppierung::Name(Gruppierungsart Art)
{
    switch (Art) {
    case Gruppierungsart::Diagramm: return QStringLiteral("IBDataSetDiagrammGruppierung");
    case Gruppierungsart::Marktanpassung: return QStringLiteral("IBDataSetMarktanpassungGruppierung");
    case Gruppierungsart::Liegenschaftszins: return QStringLiteral("IBDataSetLiegenschaftsZinssatzGruppierung");
    }
    // Reached only by a value outside the enumeration, as each named kind returns above.
    return {};
}

// The first half of the condition finds the main row, the second its groups. With ID 40 the set
// holds row 40 if its kind is ART1, plus the rows of kind ART2 whose ID_SUCHPROFILE is 40. Both ID
// parameters take the same value but have separate names, so Oeffnen must set all four.
QStringList Suchprofilgruppierung::Gruppen_SQL(Gruppierungsart Art)
{
    return {Art == Gruppierungsart::Marktanpassung ? gruppierung_L(gruppierung_marktanpassung_spalten)
                                                   : QStringLiteral("SELECT * FROM"),
            QStringLiteral("SUCHPROFILE"), QStringLiteral("WHERE ((ID=:ID1) AND (ART=:ART1))"),
            QStringLiteral("OR ((ID_SUCHPROFILE=:ID2) AND (ART=:ART2))"), QStringLiteral("ORDER BY ID")};
}

// The kinds share the frame of the statement and differ in the value columns and in the join to
// the building table. ID binds the key of the current group, not that of the main row alone.
QStringList Suchprofilgruppierung::Ergebnis_SQL(Gruppierungsart Art)
{
    QStringList s = {QStringLiteral("select "), QStringLiteral("  E.*, "), QStringLiteral("  V.REG_NR_STR,"),
                     QStringLiteral("  V.REG_JAHR,"), QStringLiteral("  U.BRW_WERT,")};
    if (Art == Gruppierungsart::Marktanpassung)
        s << QStringLiteral("  S.ZWSUMME1,") << QStringLiteral("  S.MARKTANPASSUNGSFAKTOR");
    else
        s << QStringLiteral("  S.MIETE_ORT_JAHR,") << QStringLiteral("  S.LIEGENSCHAFTSZINS,")
          << QStringLiteral("  G.rnd");
    s << QStringLiteral("from") << QStringLiteral("SUCHERGEBNIS E")
      << QStringLiteral("  left outer join UNBEBAURLAND U on U.ID_VERTRAGSDATEN=E.ID_VERTRAGSDATEN")
      << QStringLiteral("  left outer join SACHWERT S on S.ID_VERTRAGSDATEN=E.ID_VERTRAGSDATEN");
    // The alias G exists only with this join, so its condition here must match those around G.rnd
    // above and G.hauptgebaeude below; otherwise the statement names an unknown table.
    if (Art != Gruppierungsart::Marktanpassung)
        s << QStringLiteral("  left outer join gebaeude G on G.id_vertragsdaten=E.id_vertragsdaten");
    s << QStringLiteral("  inner join VERTRAGSDATEN V on V.ID=E.ID_VERTRAGSDATEN")
      << QStringLiteral("where E.ID_SUCHPROFILE=:ID");
    // The condition is false for a null, so a result row whose contract has no main building drops
    // out although the join is an outer one.
    if (Art != Gruppierungsart::Marktanpassung)
        s << QStringLiteral("and G.hauptgebaeude=1");
    s << QStringLiteral("order by V.REG_JAHR, V.REG_NR");
    return s;
}

// Has the same parameter and order as Ergebnis_SQL, which lets Liste_Oeffnen treat either query
// alike. G.ID and N.BAUJAHR get aliases because E.* and G.BAUJAHR already use the names ID and
// BAUJAHR.
QStringList Suchprofilgruppierung::Mittelwerte_SQL()
{
    return {QStringLiteral("select "),
            QStringLiteral("  E.*, "),
            QStringLiteral("  V.REG_NR_STR,"),
            QStringLiteral("  V.REG_JAHR,"),
            QStringLiteral("  V.KAUFPREIS,"),
            QStringLiteral("  V.GR_GESAMTFLAECHE,"),
            QStringLiteral("  V.VERTRAGSDATUM,"),
            QStringLiteral("  U.BRW_WERT,"),
            QStringLiteral("  S.MIETE_ORT_JAHR,"),
            QStringLiteral("  S.FLAECHE_MEH_P,"),
            QStringLiteral("  S.LIEGENSCHAFTSZINS,"),
            QStringLiteral("G.ID ID_GEBAEUDE,"),
            QStringLiteral("G.RND,"),
            QStringLiteral("G.GEB_ALTER,"),
            QStringLiteral("G.BAUJAHR,"),
            QStringLiteral("N.NUTZUNGSGRUPPE,"),
            QStringLiteral("N.GEBAEUDEART,"),
            QStringLiteral("N.BAUJAHR FIKT_BAUJAHR"),
            QStringLiteral("from"),
            QStringLiteral("  (GEBAEUDE G right outer join"),
            QStringLiteral("  ((SUCHERGEBNIS E left outer join "),
            QStringLiteral("  UNBEBAURLAND U on U.ID_VERTRAGSDATEN=E.id_vertragsdaten)"),
            QStringLiteral("  left outer join SACHWERT S on S.ID_VERTRAGSDATEN=E.id_vertragsdaten) on "
                           "G.ID_VERTRAGSDATEN=E.id_vertragsdaten)"),
            QStringLiteral("left outer join NHK_2000 N on N.ID_GEBAEUDE=G.ID"),
            QStringLiteral("inner join VERTRAGSDATEN V on V.ID=E.id_vertragsdaten"),
            QStringLiteral("where E.ID_SUCHPROFILE=:ID"),
            QStringLiteral("and G.hauptgebaeude=1"),
            QStringLiteral("order by V.REG_JAHR, V.REG_NR")};
}

// Creates and wires everything but opens nothing. All queries share one transaction, so changes to
// groups, log and result rows are committed together in Schliessen.
void Suchprofilgruppierung::Verbinden(fb::Database *Datenbank)
{
    m_transaktion = std::make_unique<fb::Transaction>(Datenbank, fb::TransactionOptions::editing());
    m_gruppen = std::make_unique<data::Query>(Datenbank, m_transaktion.get());
    m_gruppen->setObjectName(Name(m_art));
    m_gruppen->sql().setLines(Gruppen_SQL(m_art));
    m_gruppenUpdate = std::make_unique<data::UpdateSQL>(QStringLiteral("SUCHPROFILE"));
    m_gruppen->setUpdateObject(m_gruppenUpdate.get());
    m_gruppen->generatorField = {QStringLiteral("ID"), QStringLiteral("G_SUCHPROFILE")};
    m_gruppen->onNewRecord = [this](data::DataSet &) { Neue_Gruppe(); };
    // A diagram grouping ends here: log and result queries stay null, and the methods below test
    // for that instead of asking for the kind again.
    if (m_art == Gruppierungsart::Diagramm)
        return;

    // A scroll reloads the dependent sets; Gruppe_Gewechselt itself ignores scrolls while the set
    // is closed or being edited.
    m_gruppen->afterScroll = [this](data::DataSet &) { Gruppe_Gewechselt(); };
    m_memo = std::make_unique<data::Query>(Datenbank, m_transaktion.get());
    m_memo->sql().setLines(
        {QStringLiteral("SELECT * FROM"), QStringLiteral("MEMOFELDER"), QStringLiteral("WHERE ID=:ID")});
    m_memoUpdate = std::make_unique<data::UpdateSQL>(QStringLiteral("MEMOFELDER"));
    m_memo->setUpdateObject(m_memoUpdate.get());
    m_memo->generatorField = {QStringLiteral("ID"), QStringLiteral("G_MEMOFELDER")};
    // A new log gets its key from the generator, so the group can refer to it only after the log
    // row is posted.
    m_memo->afterPost = [this](data::DataSet &) { Protokoll_Verknuepfen(); };

    m_ergebnis = std::make_unique<data::Query>(Datenbank, m_transaktion.get());
    m_ergebnis->sql().setLines(Ergebnis_SQL(m_art));
    if (m_art == Gruppierungsart::Marktanpassung) {
        m_ergebnisUpdate = std::make_unique<data::UpdateSQL>(QStringLiteral("SUCHERGEBNIS"));
        // The select joins several tables, so the update names only columns of SUCHERGEBNIS.
        // OLD_ID finds the row by the key it had when read.
        m_ergebnisUpdate->modifySQL.setLines(
            {QStringLiteral("UPDATE SUCHERGEBNIS SET ID_SUCHPROFILE = :ID_SUCHPROFILE, "
                            "ID_VERTRAGSDATEN = :ID_VERTRAGSDATEN, AUSWAHL = :AUSWAHL"),
             QStringLiteral("WHERE ID = :OLD_ID")});
        m_ergebnis->setUpdateObject(m_ergebnisUpdate.get());
        // VORLSW is in no statement; it is declared before opening and worked out per row from
        // ZWSUMME1. A sum of 2500000 gives 2.5, and a null sum stays null instead of turning into
        // 0.
        m_ergebnis->declareField(QStringLiteral("VORLSW"), data::FieldKind::Calculated, data::FieldType::Float);
        m_ergebnis->onCalcFields = [](data::DataSet &ds) {
            const data::Field &sw = ds.fieldByName(QStringLiteral("ZWSUMME1"));
            data::Field &v = ds.fieldByName(QStringLiteral("VORLSW"));
            if (sw.isNull())
                v.clear();
            else
                v.setAsFloat(static_cast<double>(Runden(4, static_cast<long double>(sw.asFloat()) / 1000000.0L)));
        };
    } else {
        m_mittel = std::make_unique<data::Query>(Datenbank, m_transaktion.get());
        m_mittel->sql().setLines(Mittelwerte_SQL());
    }
}

// Runs for each new record. Parent and kind come from the parameters of the second half of the
// condition, so the new row belongs to the open grouping and is found again at the next opening.
void Suchprofilgruppierung::Neue_Gruppe()
{
    data::Query &g = *m_gruppen;
    auto setze = [&g](const char *name, const QVariant &wert) {
        g.fieldByName(QString::fromLatin1(name)).setValue(wert);
    };
    setze("ID_SUCHPROFILE", g.paramByName(QStringLiteral("ID2")).value());
    setze("ART", g.paramByName(QStringLiteral("ART2")).value());
    setze("DIAGRAMM_FARBE_AKTIV", 65535);
    setze("DIAGRAMM_SYMBOL_AKTIV", 8);
    setze("DIAGRAMM_DARSTELLUNG", 1);
    if (m_art == Gruppierungsart::Diagramm)
        return;
    setze("DIAGRAMM_FARBE_PASSIV", 65535);
    setze("DIAGRAMM_SYMBOL_PASSIV", 6);
    setze("DIAGRAMM_FARBE_KURVE", 65535);
    setze("MARKTANPASSUNG_A", QVariant());
    setze("MARKTANPASSUNG_B", QVariant());
    // Only this kind empties the two sigma columns; for the market adjustment they keep what the
    // new record brings.
    if (m_art == Gruppierungsart::Liegenschaftszins) {
        setze("MARKTANPASSUNG_SIGMA_A", QVariant());
        setze("MARKTANPASSUNG_SIGMA_B", QVariant());
    }
}

bool Suchprofilgruppierung::Offen() const
{
    return m_gruppen && m_gruppen->isActive();
}

// Needs Verbinden before it. The previous grouping is posted and committed before the new keys are
// bound.
bool Suchprofilgruppierung::Oeffnen(int ID, int A1, int A2, int Anzeigeart)
{
    Schliessen();
    m_transaktion->ensureStarted();
    m_id1 = ID;
    data::Query &g = *m_gruppen;
    g.paramByName(QStringLiteral("ID1")).setValue(ID);
    g.paramByName(QStringLiteral("ID2")).setValue(ID);
    g.paramByName(QStringLiteral("ART1")).setValue(A1);
    g.paramByName(QStringLiteral("ART2")).setValue(A2);
    // Must follow Schliessen, which resets the value to 0. Other kinds leave it at 0, as
    // Ergebnisliste does not consult it for them.
    if (m_art == Gruppierungsart::Liegenschaftszins)
        m_anzeigeart = Anzeigeart;
    g.open();
    // Closing again also ends the transaction started above, so a failed search leaves nothing
    // open.
    if (g.isEmpty()) {
        Schliessen();
        return false;
    }
    // Loads the dependent lists explicitly for the first row, so they do not depend on a scroll
    // event during opening.
    if (m_art != Gruppierungsart::Diagramm) {
        g.first();
        Gruppe_Gewechselt();
    }
    return true;
}

// Can be called repeatedly and before Verbinden. The dependent sets close first, then a pending
// group edit is posted, and the commit comes last so that it includes that edit.
void Suchprofilgruppierung::Schliessen()
{
    if (!m_gruppen)
        return;
    for (data::Query *q : {m_memo.get(), m_ergebnis.get(), m_mittel.get()})
        if (q)
            q->close();
    if (m_gruppen->isEditing())
        m_gruppen->post();
    m_gruppen->close();
    if (m_transaktion->isActive())
        m_transaktion->commit();
    m_anzeigeart = 0;
}

bool Suchprofilgruppierung::Ist_Hauptgruppe() const
{
    if (!Offen())
        throw ETabelleGeschlossen(Name(m_art) + QStringLiteral(" ist nicht geöffnet."));
    // Compares with the ID given to Oeffnen: after opening with 40, row 40 is the main group and a
    // group with key 57 is not.
    return m_gruppen->fieldByName(QStringLiteral("ID")).asInteger() == m_id1;
}

data::Query *Suchprofilgruppierung::Ergebnisliste() const
{
    if (m_art == Gruppierungsart::Marktanpassung)
        return m_ergebnis.get();
    if (m_art == Gruppierungsart::Liegenschaftszins)
        return m_anzeigeart == 1 ? m_ergebnis.get() : m_anzeigeart == 2 ? m_mittel.get() : nullptr;
    return nullptr;
}

// Closes before binding, because the list still holds the rows of the previous group.
void Suchprofilgruppierung::Liste_Oeffnen()
{
    data::Query *liste = Ergebnisliste();
    if (!liste || m_gruppen->isEmpty())
        return;
    liste->close();
    liste->paramByName(QStringLiteral("ID")).setValue(m_gruppen->fieldByName(QStringLiteral("ID")).value());
    liste->open();
}

// A group without a log binds null, which matches no row; the log then opens empty and can take a
// new one.
void Suchprofilgruppierung::Protokoll_Oeffnen()
{
    if (!m_memo || m_gruppen->isEmpty())
        return;
    m_memo->close();
    m_memo->paramByName(QStringLiteral("ID"))
        .setValue(m_gruppen->fieldByName(QStringLiteral("BERECHNUNGSPROTOKOLL")).value());
    m_memo->open();
}

void Suchprofilgruppierung::Gruppe_Gewechselt()
{
    // While a group is being edited its lists stay as they are; this also covers the edit made in
    // Protokoll_Verknuepfen.
    if (!Offen() || m_gruppen->isEditing())
        return;
    Liste_Oeffnen();
    Protokoll_Oeffnen();
}

void Suchprofilgruppierung::Protokoll_Verknuepfen()
{
    data::Field &verweis = m_gruppen->fieldByName(QStringLiteral("BERECHNUNGSPROTOKOLL"));
    const int id = m_memo->fieldByName(QStringLiteral("ID")).asInteger();
    // Saving an existing log again leaves the group untouched; only a missing or different
    // reference is written.
    if (!verweis.isNull() && verweis.asInteger() == id)
        return;
    m_gruppen->edit();
    verweis.setValue(id);
    m_gruppen->post();
}

void Suchprofilgruppierung::Ergebnis_Aktualisieren()
{
    data::Query *liste = Ergebnisliste();
    if (!liste || !liste->isActive())
        return;
    // The parameter keeps the group's key, so reopening reads the same group. The row is found
    // again by its ID; if it is gone the first row becomes current, and an empty list has nothing
    // to look for.
    const QVariant id = liste->isEmpty() ? QVariant() : liste->fieldByName(QStringLiteral("ID")).value();
    liste->close();
    liste->open();
    if (id.isValid() && !liste->locate(QStringLiteral("ID"), id))
        liste->first();
}

} // namespace qz::search
