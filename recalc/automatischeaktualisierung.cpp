/*
 * Runs a batch over a contract list and works on the rows whose DRUCKFLAG is 1, one contract at a
 * time. A contract first passes the checks for closing, refusal and locking, then is opened,
 * recalculated according to Optionen and ART, committed and closed. The steps share the land query
 * of m_dm, so the copying of land values relies on the contract opened just before. What happened
 * goes as text into the caller's protocol list. A skipped contract lets the run go on, while an
 * exception closes the open contract and ends the run.
 */
#include "recalc/automatischeaktualisierung.h"

#include "buildings/tdm_gebaeude.h"
#include "core/db_utils.h"
#include "core/feldlogikdienste.h"
#include "core/tdm_datenbanken.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "landvalues/richtwertstandard.h"
#include "landvalues/tbrwdbzuordnungsliste.h"
#include "landvalues/tdm_richtwerte.h"
#include "platform/data/dataset.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "platform/text/dateformat.h"

#include <QDate>

namespace {

QString aktualisierung_text(qz::data::DataSet &ds, const char *feld)
{
    return ds.fieldByName(QString::fromLatin1(feld)).asString();
}

int aktualisierung_zahl(qz::data::DataSet &ds, const char *feld)
{
    return ds.fieldByName(QString::fromLatin1(feld)).asInteger();
}

} // namespace

QString TAutomatische_Aktualisierung::Trennlinie()
{
    return QString(63, QLatin1Char('-'));
}

// Datenbanken and Protokoll are kept as references and must outlive this object. Gebaeude and
// Bodenpreisindex may be null; the steps that need them are then left out.
TAutomatische_Aktualisierung::TAutomatische_Aktualisierung(TDM_Datenbanken &Datenbanken, TDM_Gebaeude *Gebaeude,
                                                           TDM_Bodenpreisindex *Bodenpreisindex, QStringList &Protokoll)
    : m_dm(Datenbanken)
    , m_gebaeude(Gebaeude)
    , m_bodenpreisindex(Bodenpreisindex)
    , m_protokoll(Protokoll)
{ }

int TAutomatische_Aktualisierung::Uebernehme_BRW()
{
    return Uebernehme(false);
}

int TAutomatische_Aktualisierung::Uebernehme_BR()
{
    return Uebernehme(true);
}

// Serves both kinds of land value, which differ in the columns read, the assignment list and the
// protocol texts. It reads the current row of the land query, so a contract with a land row must
// be open. A missing zone, a missing key date or a failed search gives a protocol line and 0, and
// nothing is written to the row here.
int TAutomatische_Aktualisierung::Uebernehme(bool Landwirtschaft)
{
    qz::data::Query &land = *m_dm.IBQuery_UnbebautesBaureifesLand;
    const QString zone =
        land.fieldByName(Landwirtschaft ? QStringLiteral("BR_ZONE") : QStringLiteral("BRW_ZONE")).asString().trimmed();
    if (zone.isEmpty()) {
        m_protokoll << (Landwirtschaft ? QStringLiteral("Keine BRW-Nr. für den Bodenrichtwert für land- und "
                                                        "forstwirtschaftliche Flächen erfasst.")
                                       : QStringLiteral("Keine BRW-Nr. für den Bodenrichtwert erfasst."));
        return 0;
    }
    const qz::data::Field &stichtag =
        land.fieldByName(Landwirtschaft ? QStringLiteral("BR_STICHTAG") : QStringLiteral("BRW_STICHTAG"));
    if (stichtag.isNull()) {
        m_protokoll << (Landwirtschaft ? QStringLiteral("Kein Stichtag für den Bodenrichtwert für land- und "
                                                        "forstwirtschaftliche Flächen erfasst.")
                                       : QStringLiteral("Kein Stichtag für den BRW erfasst."));
        return 0;
    }
    // the key date as a whole day number
    const QDate datum = stichtag.asDate();
    // Days are counted from 30 December 1899, so 1 January 1900 is day 2 and 1 January 2024 is day
    // 45292.
    const int tag = static_cast<int>(QDate(1899, 12, 30).daysTo(datum));
    TDM_Richtwerte richtwerte(m_dm);
    std::unique_ptr<TBrwDbZuordnungsliste> zuordnung =
        Landwirtschaft ? richtwerte.Create_BR_Zuordnung() : richtwerte.Create_BRW_Zuordnung();
    // The buffer between search and row: the search fills it, and the assignment list writes it
    // into the land row only on a hit.
    std::unique_ptr<TBrwFelder> felder = Erzeuge_BRW_Felder();
    if (Lese_BRW_Zone_Stichtag(m_dm, zone, tag, felder.get())) {
        m_protokoll << (Landwirtschaft
                            ? QStringLiteral("BRW für land- und forstwirtschaftliche Flächen wird übernommen.")
                            : QStringLiteral("BRW-Nr. wird übernommen."));
        zuordnung->Schreibe_Datensatz(*felder);
        Post_DataSet(land);
        return 1;
    }
    m_protokoll << QStringLiteral("BRW zu Stichtag (%1) und BRW-Nr. (%2) konnte nicht gefunden werden.")
                       .arg(qz::text::dateToStr(datum), zone);
    return 0;
}

void TAutomatische_Aktualisierung::Ausfuehren(qz::data::DataSet &Vertraege)
{
    // All rows are fetched before counting, so that the total given to Fortschritt covers the
    // whole list.
    Vertraege.fetchAll();
    const int anzahl = Vertraege.recordCount();
    int position = 0;
    // the list the clerk sees stays on its row
    for (qz::data::Walk walk(Vertraege, qz::data::RowKeeper::Controls::Disable); !Vertraege.eof(); Vertraege.next()) {
        // Unmarked rows count too: with 10 rows of which 2 are marked, the progress still runs
        // from 1 to 10.
        Fortschritt(++position, anzahl);
        // A cancel takes effect between two contracts, never inside one; those finished before it
        // stay committed.
        if (Abbrechen())
            break;
        if (aktualisierung_zahl(Vertraege, "DRUCKFLAG") == 1) {
            Bearbeite_Vertrag(Vertraege);
            m_protokoll << Trennlinie();
        }
    }
}

void TAutomatische_Aktualisierung::Bearbeite_Vertrag(qz::data::DataSet &Vertraege)
{
    const int id = aktualisierung_zahl(Vertraege, "ID");
    m_protokoll << QStringLiteral("Vertrag (%1/%2) wird bearbeitet:")
                       .arg(aktualisierung_text(Vertraege, "REG_NR_STR"))
                       .arg(aktualisierung_zahl(Vertraege, "REG_JAHR"));
    // A closed contract goes on only if the user has the right and the option is set. The protocol
    // line is written in either case, so it alone does not mean that the contract was skipped.
    if (m_dm.Is_Vertrag_Abgeschlossen(id)) {
        m_protokoll << QStringLiteral("Vertrag ist gesperrt.");
        if (!m_dm.Recht_Vertrag_Sperren || !Optionen.Gesperrte_Vertraege)
            return;
    }
    // An empty text means that editing is allowed; otherwise the text is the reason and goes into
    // the protocol as it is.
    const QString verweigert = m_dm.Bearbeitung_Verweigert(id);
    if (!verweigert.isEmpty()) {
        m_protokoll << verweigert;
        return;
    }
    // a contract another workstation edits is left alone (nothing of it
    // would be written)
    if (m_dm.Vertrag_Locked(id)) {
        m_protokoll << QStringLiteral("Vertrag wird von einem anderen Benutzer bearbeitet und wird übersprungen.");
        return;
    }
    // Unlike the checks above, a failed opening ends the whole run. The throw stands before the
    // try block, so the closing code below does not run for it.
    if (!m_dm.Open_Vertragsdaten(id, false))
        throw std::runtime_error((m_dm.Fehlerliste.isEmpty()
                                      ? QStringLiteral("Der Vertrag %1 lässt sich nicht öffnen.").arg(id)
                                      : m_dm.Fehlerliste.last())
                                     .toStdString());
    // From here on the contract is open, and every way out of the block has to close it.
    try {
        if (m_dm.Get_Read_Only()) { // taken by another workstation meanwhile
            m_protokoll << QStringLiteral("Vertrag wird von einem anderen Benutzer bearbeitet und wird übersprungen.");
            m_dm.Close_Vertragsdaten();
            return;
        }
        qz::data::Query &land = *m_dm.IBQuery_UnbebautesBaureifesLand;
        const int art = m_dm.IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ART")).asInteger();
        const bool mitLand = land.isActive() && !land.isEmpty();
        // A missing land row is no reason to stop: the steps that need it are skipped, but the
        // building and ownership overviews below can still run and the contract is committed.
        if (!mitLand)
            m_protokoll << QStringLiteral("Fehler: Kein Eintrag für Seite Boden vorhanden.");
        if (mitLand && Optionen.BRW) {
            // The return values are not used. Whether the dependent values are recomputed is
            // decided by Calc_BRW_Angepasst alone, even if no land value was found.
            Uebernehme_BRW();
            if (art == 4)
                Uebernehme_BR();
            if (m_gebaeude && m_gebaeude->IBQuery_Sachwert().isActive())
                Post_DataSet(m_gebaeude->IBQuery_Sachwert());
            Post_DataSet(land);
            if (m_dm.Calc_BRW_Angepasst()) {
                // The order matters to the check, which comes after both land value calculations;
                // the building value is computed last.
                m_dm.Calc_Bodenwert_Relativ();
                m_dm.Calc_Bodenwert();
                m_dm.Check_RelBodenwert();
                if (m_gebaeude)
                    m_gebaeude->Berechne_Sachwert();
            }
        }
        if (mitLand && art == 1 && Optionen.Unbebaut_Ergebnis) {
            m_protokoll << QStringLiteral("Ergebnisübersicht \"unbebautes baureifes Land\" aktualisieren.");
            Edit_DataSet(land);
            if (m_bodenpreisindex) {
                // Takes the messages of the conversion, which are dropped at the end of the block.
                QStringList umrechnung;
                try {
                    // A std::exception from here does not cost the contract its update: the land
                    // row is posted all the same and the later steps follow.
                    m_bodenpreisindex->Calc_AnpAnBRW(land, umrechnung);
                } catch (const std::exception &) { // the conversion's own errors are not shown here
                }
            }
            Post_DataSet(land);
        }
        // Opens the building data on demand and returns its query only if there is a row to work
        // on. An absent row is noted in the protocol; without a building module the result is null
        // and no line is written.
        auto sachwert = [this]() -> qz::data::Query * {
            if (!m_gebaeude)
                return nullptr;
            if (!m_gebaeude->IBQuery_Sachwert().isActive())
                m_gebaeude->Open_Gebaeude();
            qz::data::Query &s = m_gebaeude->IBQuery_Sachwert();
            if (!s.isActive() || s.isEmpty()) {
                m_protokoll << QStringLiteral("Fehler: Kein Eintrag für den vorl. Sachwert vorhanden.");
                return nullptr;
            }
            return &s;
        };
        if (art == 2 && Optionen.Bebaut_Ergebnis) {
            m_protokoll << QStringLiteral("Ergebnisübersicht \"bebaute Grundstücke\" aktualisieren.");
            if (qz::data::Query *s = sachwert()) {
                Edit_DataSet(*s);
                m_gebaeude->Berechne_Sachwert();
                Post_DataSet(*s);
            }
            // Closes the building data even if no row was found, because the lambda may have
            // opened it.
            if (m_gebaeude)
                m_gebaeude->Close_Gebaeude();
        }
        if ((art == 5 || art == 6) && Optionen.WTE_Ergebnis) {
            m_protokoll << QStringLiteral("Ergebnisübersicht \"Wohnungs-/Teileigentum\" aktualisieren.");
            TDM_Datenbanken::Teileigentum_Dienst *wte = m_dm.Get_Teileigentum_Dienst();
            if (qz::data::Query *s = sachwert()) {
                qz::data::DataSet *t = nullptr;
                if (wte) {
                    // The query may exist without being open, so it is opened first and its state
                    // tested again below. A null service or query ends in the same error line as
                    // an empty one.
                    t = wte->IBQuery_Teileigentum();
                    if (t && !t->isActive())
                        wte->Open_Teileigentum();
                }
                if (!t || !t->isActive() || t->isEmpty()) {
                    m_protokoll << QStringLiteral(
                        "Fehler: Kein Eintrag für die Seite Wohnungs-/Teileigentum vorhanden.");
                } else {
                    // Both rows are in edit state before the calculation and are posted after it.
                    // The land row is posted only if there is one, as this branch also runs
                    // without it.
                    Edit_DataSet(*t);
                    Edit_DataSet(*s);
                    m_dm.Calc_Bodenwert_Relativ();
                    Post_DataSet(*t);
                    Post_DataSet(*s);
                    if (mitLand)
                        Post_DataSet(land);
                }
            }
            if (m_gebaeude)
                m_gebaeude->Close_Gebaeude();
        }
        // the commit runs the contract clean-up with it
        m_dm.Commit_Vertrag();
        // Must follow the commit, since closing discards what is not committed.
        m_dm.Close_Vertragsdaten();
    } catch (...) {
        // An error while closing is only logged, so that it cannot replace the one that caused the
        // abort.
        try {
            if (m_gebaeude)
                m_gebaeude->Close_Gebaeude();
            m_dm.Close_Vertragsdaten(); // rolls the contract back
        } catch (...) {
            qz::Ausnahme_Protokollieren("Automatische Aktualisierung: Schließen des Vertrags");
        }
        // Passes on the original exception, not one caught in the inner block.
        throw;
    }
}
