// The run of the complete recalculation: the two entries, the contract's
// transaction, the datasets, the dispatch by object type over the table of
// steps, and the calculation log.

#include "recalc/tdm_vertrag_komplettberechnung.h"

#include "core/abgeleitete_werte.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/eine_von.h"
#include "core/mainwindowlink.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/vertragsregeln.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/error.h"
#include "statistics/tmathparser.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSaveFile>

#include <map>

using qz::recalc::Datensatz;
using qz::recalc::Neuberechnungsoptionen;

namespace {

// The datasets a per-type operation posts.
enum Posten : int {
    // The values are bits, so that one number names several datasets: contract, land, building,
    // cost value and comparison value give 1 + 2 + 4 + 8 + 16 = 31, with the condominium 63.
    P_Vertrag = 1,
    P_Land = 2,
    P_Gebaeude = 4,
    P_Sachwert = 8,
    P_Vergleichswert = 16,
    // the relative price of a condominium (not posted it would be lost)
    P_Teileigentum = 32,
};

// The pseudo step that posts the operation's datasets before the steps that
// follow read them through statements of their own.
const char *const kPosten = "Posten";

// One row serves a group of object types. Its step names run from left to right, and the operation
// name appears in the error line when an exception ends the sequence.
struct Ablauf {
    const char *operation;
    std::initializer_list<int> arten;
    const char *schritte; // separated by blanks
    // Posted at the pseudo step, where there is one, and again after the last step.
    int gepostet;
};

// The types 1 to 14 and 19 occur once each, the same set that Objektart_Berechenbar accepts. A new
// type belongs in both places: one without a row here runs no step and still counts as done.
const Ablauf kAblaeufe[] = {
    {"Komplettberechnung_Unbebautes_Baureifes_Land",
     {1},
     "Calc_Besonderheiten Calc_BPAnpassung Calc_Flaeche_bereinigt",
     P_Vertrag | P_Land},
    {"Komplettberechnung_BebauteGrundstuecke",
     {2},
     "Calc_Besonderheiten Calc_Flaeche_bereinigt Berechne_Ber_KP Calc_Gebaeudedaten_Einzeln Calc_Summe_Gebaeude "
     "Calc_Sachwert Posten Calc_Vergleichswert",
     P_Vertrag | P_Land | P_Gebaeude | P_Sachwert | P_Vergleichswert},
    {"Komplettberechnung_WerdendesBauland",
     {3},
     "Calc_Besonderheiten Calc_Flaeche_bereinigt Calc_KPBRW Berechne_Ber_KP",
     P_Vertrag | P_Land},
    {"Komplettberechnung_FluF",
     {4, 19},
     "Calc_Besonderheiten Calc_Flaeche_bereinigt Calc_Bonitaet Berechne_Ber_KP",
     P_Vertrag | P_Land},
    {"Komplettberechnung_Wohnungseigentum_Teileigentum",
     {5, 6},
     "Calc_Besonderheiten Calc_Flaeche_bereinigt Berechne_Ber_KP Calc_Rel_Bodenwert Calc_Gebaeudedaten_Einzeln "
     "Calc_Summe_Gebaeude Calc_Sachwert Posten Calc_Vergleichswert",
     P_Vertrag | P_Land | P_Gebaeude | P_Sachwert | P_Vergleichswert | P_Teileigentum},
    {"Komplettberechnung_Erbbaurecht_unbeb", {7, 9}, "Calc_Besonderheiten Calc_Flaeche_bereinigt", P_Vertrag | P_Land},
    {"Komplettberechnung_Erbbaurecht_beb",
     {8, 10},
     "Calc_Besonderheiten Calc_Flaeche_bereinigt Calc_Gebaeudedaten_Einzeln Calc_Summe_Gebaeude Calc_Sachwert",
     P_Vertrag | P_Land | P_Gebaeude | P_Sachwert},
    {"Komplettberechnung_Wohnungseigentum_Teileigentum_EBR_unbeb",
     {11, 12},
     "Calc_Besonderheiten Calc_Flaeche_bereinigt Berechne_Ber_KP Calc_Rel_Bodenwert",
     P_Vertrag | P_Land | P_Teileigentum},
    {"Komplettberechnung_Wohnungseigentum_Teileigentum_EBR_beb",
     {13, 14},
     "Calc_Besonderheiten Calc_Flaeche_bereinigt Berechne_Ber_KP Calc_Rel_Bodenwert Calc_Gebaeudedaten_Einzeln "
     "Calc_Summe_Gebaeude Calc_Sachwert",
     P_Vertrag | P_Land | P_Gebaeude | P_Sachwert | P_Teileigentum},
};

using qz::Eine_Von;

// Null for a type without a row, such as the -1 that Lese_Vertragskopf sets for a contract without
// a usable type.
const Ablauf *ablaufDerArt(int art)
{
    for (const Ablauf &a : kAblaeufe)
        for (int x : a.arten)
            if (x == art)
                return &a;
    return nullptr;
}

// The steps of this module, by name.
using EigenerSchritt = void (*)(TDM_Vertrag_Komplettberechnung &);
// The names must match the words in kAblaeufe letter by letter, since an unknown name is only
// noted as not available and does not fail the run. Steps that kAblaeufe does not list are here
// too, so that they can be run, or replaced by a registered one, through Schritt_Ausfuehren.
const std::map<QString, EigenerSchritt> &eigeneSchritte()
{
    static const std::map<QString, EigenerSchritt> s = {
        {QStringLiteral("Calc_Besonderheiten"), [](TDM_Vertrag_Komplettberechnung &m) { m.Calc_Besonderheiten(); }},
        {QStringLiteral("Calc_Flaeche_bereinigt"),
         [](TDM_Vertrag_Komplettberechnung &m) { m.Calc_Flaeche_bereinigt(); }},
        {QStringLiteral("Berechne_Ber_KP"), [](TDM_Vertrag_Komplettberechnung &m) { m.Berechne_Ber_KP(); }},
        {QStringLiteral("Calc_Bonitaet"), [](TDM_Vertrag_Komplettberechnung &m) { m.Calc_Bonitaet(); }},
        {QStringLiteral("Calc_BPAnpassung"), [](TDM_Vertrag_Komplettberechnung &m) { m.Calc_BPAnpassung(); }},
        {QStringLiteral("Calc_KPBRW"), [](TDM_Vertrag_Komplettberechnung &m) { m.Calc_KPBRW(); }},
        {QStringLiteral("Calc_Rel_Bodenwert"), [](TDM_Vertrag_Komplettberechnung &m) { m.Calc_Rel_Bodenwert(); }},
        {QStringLiteral("Calc_Vergleichswert"), [](TDM_Vertrag_Komplettberechnung &m) { m.Calc_Vergleichswert(); }},
        {QStringLiteral("Calc_Gebaeudedaten_Einzeln"),
         [](TDM_Vertrag_Komplettberechnung &m) { m.Calc_Gebaeudedaten_Einzeln(); }},
        {QStringLiteral("Calc_Alter_Gebaeude"), [](TDM_Vertrag_Komplettberechnung &m) { m.Calc_Alter_Gebaeude(); }},
        {QStringLiteral("Calculate_Bodenwert_BebGS"),
         [](TDM_Vertrag_Komplettberechnung &m) { m.Calculate_Bodenwert_BebGS(); }},
        {QStringLiteral("Calc_RND"), [](TDM_Vertrag_Komplettberechnung &m) { m.Calc_RND(); }},
        {QStringLiteral("Calc_Baupreisindex_Gebaeude"),
         [](TDM_Vertrag_Komplettberechnung &m) {
             // The base year comes from the building row on which the dataset stands, so the
             // dataset must be open and positioned before this step is called.
             m.Calc_Baupreisindex_Gebaeude(
                 m.Menge(Datensatz::Gebaeude).fieldByName(QStringLiteral("NHK_BASISJAHR")).asInteger());
         }},
        {QStringLiteral("Calc_Herstk"), [](TDM_Vertrag_Komplettberechnung &m) { m.Calc_Herstk(); }},
        {QStringLiteral("Calc_Gebaeudewert"), [](TDM_Vertrag_Komplettberechnung &m) { m.Calc_Gebaeudewert(); }},
        {QStringLiteral("Calc_Mieten_Gebaeude"), [](TDM_Vertrag_Komplettberechnung &m) { m.Calc_Mieten_Gebaeude(); }},
        {QStringLiteral("CalcGebaeudeMehGew_Anteil_RE"),
         [](TDM_Vertrag_Komplettberechnung &m) { m.CalcGebaeudeMehGew_Anteil_RE(); }},
        {QStringLiteral("Calc_NHK2010_Gebaeude"), [](TDM_Vertrag_Komplettberechnung &m) { m.Calc_NHK2010_Gebaeude(); }},
        {QStringLiteral("Calc_NHK2000_GND"), [](TDM_Vertrag_Komplettberechnung &m) { m.Calc_NHK2000_GND(); }},
        {QStringLiteral("Calc_BWK"), [](TDM_Vertrag_Komplettberechnung &m) { m.Calc_BWK(); }},
        {QStringLiteral("Calc_Summe_Gebaeude"), [](TDM_Vertrag_Komplettberechnung &m) { m.Calc_Summe_Gebaeude(); }},
        {QStringLiteral("Calc_Sachwert"), [](TDM_Vertrag_Komplettberechnung &m) { m.Calc_Sachwert(); }},
    };
    return s;
}

// One table for the whole process, made at the first use, so that a module can register its steps
// before any recalculation object exists.
QHash<QString, TDM_Vertrag_Komplettberechnung::Schritt> &fremdeSchritte()
{
    static QHash<QString, TDM_Vertrag_Komplettberechnung::Schritt> s;
    return s;
}

// The date and time of the log's start and end lines (only the log shows them).
QString jetzt(bool protokoll)
{
    if (!protokoll)
        return QString();
    return QLocale(QLocale::German, QLocale::Germany)
        .toString(QDateTime::currentDateTime(), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

} // namespace

// Instances made for the same data module share its one transaction and its datasets. Their runs
// must follow one another: a second run that begins while a first is open would roll the first one
// back.
TDM_Vertrag_Komplettberechnung::TDM_Vertrag_Komplettberechnung(QObject *owner, TDM_Datenbanken &dm, int Vertrag_ID,
                                                               bool Protokoll_Aktiv, bool Optionen_Ermitteln,
                                                               bool Einzelvertrag)
    : QObject(owner)
    , Vertrag_ID(Vertrag_ID)
    , Protokoll_Aktiv(Protokoll_Aktiv)
    , Optionen_Ermitteln(Optionen_Ermitteln)
    , Einzelvertrag(Einzelvertrag)
    , m_dm(dm)
    , m_db(qz::recalc::Komplettberechnung_Datenbank::Fuer(dm))
{
    setObjectName(QStringLiteral("DM_Vertrag_Komplettberechnung"));
}

// Calc_Vertrag ends the contract's transaction and closes the datasets in
// every case; the session's datasets and statements stay for the next one.
TDM_Vertrag_Komplettberechnung::~TDM_Vertrag_Komplettberechnung() = default;

bool TDM_Vertrag_Komplettberechnung::Objektart_Berechenbar(int Objektart)
{
    return (Objektart >= 1 && Objektart <= 14) || Objektart == 19;
}

void TDM_Vertrag_Komplettberechnung::Schritt_Registrieren(const QString &Name, Schritt Ausfuehrung)
{
    // A second registration under the same name replaces the first one. The table is consulted at
    // each call of a step, so a change takes effect at once.
    fremdeSchritte().insert(Name, std::move(Ausfuehrung));
}

void TDM_Vertrag_Komplettberechnung::Schritt_Entfernen(const QString &Name)
{
    fremdeSchritte().remove(Name);
}

bool TDM_Vertrag_Komplettberechnung::Fremde_Schritte()
{
    return !fremdeSchritte().isEmpty();
}

// Returns the stored callback by reference, so the same function serves to set it and to call it.
// While it is empty, Entry shows no dialog and uses the stored settings.
TDM_Vertrag_Komplettberechnung::Optionsdialog &TDM_Vertrag_Komplettberechnung::Optionsdialog_Anzeigen()
{
    static Optionsdialog d;
    return d;
}

qz::data::Query &TDM_Vertrag_Komplettberechnung::Menge(Datensatz d) const
{
    return m_db.Datenmenge(d);
}

// Null both for a closed and for an empty dataset, so that callers need a single test. The land
// dataset stays open when it has no row, unlike the ones Open_AllgemeineTabellen closes.
qz::data::Query *TDM_Vertrag_Komplettberechnung::Land() const
{
    qz::data::Query &l = Menge(Datensatz::UnbebautesBaureifesLand);
    return l.isActive() && !l.isEmpty() ? &l : nullptr;
}

// --- entries -------------------------------------------------------------------------------

bool TDM_Vertrag_Komplettberechnung::Neuberechnung_Vertrag(QStringList &Hinweise_Aus)
{
    // The null options are never dereferenced, because Entry touches the pointer only for a batch.
    return Entry(false, nullptr, 0, true, Hinweise_Aus);
}

bool TDM_Vertrag_Komplettberechnung::Neuberechnung_Vertraege(Neuberechnungsoptionen &Optionen, int Optionen_Vorhanden,
                                                             bool Meldungen, QStringList &Hinweise_Aus)
{
    // Optionen works in both directions: with Optionen_Vorhanden 0 the call fills it from the
    // settings or the dialog, with another value the call takes the options from it. A batch thus
    // settles them with its first contract and hands them on.
    return Entry(true, &Optionen, Optionen_Vorhanden, Meldungen, Hinweise_Aus);
}

bool TDM_Vertrag_Komplettberechnung::Entry(bool Batch, Neuberechnungsoptionen *Optionen, int Optionen_Vorhanden,
                                           bool Meldungen, QStringList &Hinweise_Aus)
{
    Neuberechnung_Abgebrochen = false;
    if (!Batch)
        Meldungen_Anzeigen = true;
    Hinweise.clear();
    // Without this switch the four Option_ members stay as the creator of the object set them.
    if (Optionen_Ermitteln) {
        Neuberechnungsoptionen o;
        if (Batch && Optionen_Vorhanden != 0) {
            o = *Optionen;
        } else {
            TDBEinstellungen e;
            e.setIBDatabase(m_dm.IBDatabase_Quendra);
            const QString gruppe = QStringLiteral("NEUBERECHNUNG");
            Assistent_Aktiv = e.ReadBool(gruppe, QStringLiteral("ASSISTENT_AKTIV"), false);
            o.GND = e.ReadBool(gruppe, QStringLiteral("GND"), false);
            o.NHK = e.ReadBool(gruppe, QStringLiteral("NHK"), false);
            o.BWK = e.ReadBool(gruppe, QStringLiteral("BWK"), false);
            o.FBJ = e.ReadBool(gruppe, QStringLiteral("FBJ"), false);
            if (Batch) {
                *Optionen = o;
                Meldungen_Anzeigen = Meldungen;
            }
            // without the windows of the recalculation the settings are the options
            if (!Assistent_Aktiv && Optionsdialog_Anzeigen()) {
                if (Optionsdialog_Anzeigen()(this, o)) {
                    // The choice goes back to the caller, so that the next contracts of the batch
                    // can run without asking again.
                    if (Batch)
                        *Optionen = o;
                } else {
                    Neuberechnung_Abgebrochen = true;
                }
            }
        }
        Option_GND = o.GND;
        Option_NHK = o.NHK;
        Option_BWK = o.BWK;
        Option_FBJ = o.FBJ;
    }
    // A cancelled dialog ends here, before a transaction is started. The result is false as for a
    // failed run; Neuberechnung_Abgebrochen tells the two apart.
    if (Neuberechnung_Abgebrochen)
        return false;
    bool ergebnis = false;
    // Calc_Vertrag turns most failures into lines of Fehler, but those of the start and of the
    // rights check come through as exceptions. Close_Warten is called and the notes reach the
    // caller on both ways out.
    try {
        ergebnis = Calc_Vertrag();
    } catch (...) {
        m_dm.Close_Warten();
        Hinweise_Aus = Hinweise;
        throw;
    }
    m_dm.Close_Warten();
    Hinweise_Aus = Hinweise;
    return ergebnis;
}

// --- the run -------------------------------------------------------------------------------

bool TDM_Vertrag_Komplettberechnung::Calc_Vertrag()
{
    bool ergebnis = false;
    // Fehler decides between commit and rollback further down, so lines of an earlier run on this
    // object must be gone before the first step.
    Fehler.clear();
    Gesperrt = false;
    Werte_Belassen = false;
    Werte_Geaendert = false;
    m_gegebeneHinweise.clear();
    m_abwSummen.reset();
    m_gebaeudekennzahlen.reset();
    QString fehlerzeile;
    // the end of the contract's log block, also on failure
    const auto protokollEnde = [this] {
        Protokoll(2, QString());
        Protokoll(2, QStringLiteral("*** Ende: ") + jetzt(Protokoll_Aktiv) + QStringLiteral(" ***"));
        // Mode 4 writes the collected lines to the file and has to come before mode 3, which
        // empties the list.
        Protokoll(4, QString());
        Protokoll(3, QString());
    };
    // the rights as they are now: a contract of a sub-market the user may
    // not edit is left as it is; its sub-market and its holder's row are
    // read in the run's transaction
    qz::recalc::Komplettberechnung_Datenbank::Vorab vorab;
    QString verweigert;
    // A failure in this part is rolled back and passed on to the caller, while one in the run
    // below ends as a line of Fehler.
    try {
        m_db.Beginnen();
        vorab = m_db.Vorab_Lesen(Vertrag_ID);
        verweigert = m_dm.Bearbeitung_Verweigert_Teilmarkt(vorab.Teilmarkt);
    } catch (...) {
        m_db.Verwerfen();
        throw;
    }
    if (!verweigert.isEmpty()) {
        m_db.Verwerfen();
        Fehler << verweigert;
        Protokoll(2, verweigert);
        // Set by hand, because the log has not been opened yet at this point and Protokoll does
        // not touch this member while logging is active.
        Letzte_Protokollzeile = verweigert;
        return false;
    }
    // Two levels: the inner handler closes the datasets, rolls back and ends the log block for
    // every exception, then the outer one turns standard exceptions into an error line and a false
    // result.
    try {
        Protokoll(1, QString());
        try {
            Protokoll(2, QStringLiteral("*** Start: ") + jetzt(Protokoll_Aktiv) + QStringLiteral(" ***"));
            Protokoll(2, QString());
            if (Einzelvertrag)
                m_dm.Close_Vertragsdaten();
            // the holder's row, named once the lock is taken
            if (vorab.Vertrag && !vorab.Halter)
                m_dm.Halter_Anlegen(Vertrag_ID);
            // When opening fails, the steps are skipped; the reason is then already in Fehler, so
            // the test below sees it.
            if (Open_AllgemeineTabellen())
                Komplettberechnung(Objektart);
            // The list of errors decides and not the return value of the steps, so a single line
            // in it is enough to roll back.
            if (Fehler.isEmpty()) {
                m_db.Festschreiben();
                ergebnis = true;
            } else {
                m_db.Verwerfen();
            }
            // Reopened only after the commit or rollback, so that the data module reads the final
            // state of the contract.
            if (Einzelvertrag)
                m_dm.Open_Vertragsdaten(Vertrag_ID, false);
            Protokoll(2, QString());
            Protokoll(2, ergebnis ? QStringLiteral("Berechnung erfolgreich abgeschlossen.")
                                  : QStringLiteral("Berechnung nicht durchgeführt, der Vertrag bleibt unverändert."));
        } catch (...) {
            // The datasets are closed first, which cancels their pending edits, and only then does
            // the transaction end.
            Close_AllgemeineTabellen();
            m_db.Verwerfen();
            protokollEnde();
            throw;
        }
        Close_AllgemeineTabellen();
        protokollEnde();
    } catch (const std::exception &e) {
        ergebnis = false;
        fehlerzeile = QStringLiteral("Fehler 'Calc_Vertrag': ") + qz::Meldung_Von(e);
        Fehler << fehlerzeile;
        Protokoll(2, fehlerzeile);
    }
    // the cause the single-contract entry shows: the first error
    if (!ergebnis && !Fehler.isEmpty())
        Letzte_Protokollzeile = Fehler.first();
    return ergebnis;
}

bool TDM_Vertrag_Komplettberechnung::Open_AllgemeineTabellen()
{
    // The query may still be open from another contract, so it is closed before the parameter
    // changes. The datasets opened here all name their parameter ID; the one of NHK_2010 has
    // another name.
    auto oeffnen = [this](Datensatz d, const QString &parameter = QStringLiteral("ID")) -> qz::data::Query & {
        qz::data::Query &q = Menge(d);
        q.close();
        q.paramByName(parameter).setValue(Vertrag_ID);
        q.open();
        return q;
    };
    // A dataset without rows is closed again, so that isActive alone tells the code after this
    // whether there is a row to read or post.
    auto leerSchliessen = [](qz::data::Query &q) {
        if (q.isEmpty())
            q.close();
    };
    try {
        try {
            oeffnen(Datensatz::Vertragsdaten);
        } catch (const qz::fb::Error &e) {
            // Only a lock conflict is an expected outcome with a message of its own; any other
            // database error goes to the outer handler and is reported under the name of this
            // method.
            if (!e.isLockConflict())
                throw;
            // Lets the caller tell a contract held elsewhere from a failed calculation, as both
            // leave a line in Fehler.
            Gesperrt = true;
            const QString zeile =
                QStringLiteral("Der Vertrag wird zur Zeit an einem anderen Arbeitsplatz bearbeitet und wurde nicht neu "
                               "berechnet.");
            Fehler << zeile;
            Protokoll(2, zeile);
            return false;
        }
        // a clerk who finds the contract held is told who holds it (a
        // name the row holds already is not written again)
        if (const QString halter = m_dm.Halter_Der_Neuberechnung(); m_db.Halter(Vertrag_ID) != halter)
            m_dm.Halter_Nennen(Vertrag_ID, halter);
        // Must come before the other datasets are opened, because it sets Objektart, which decides
        // below which of them are needed.
        Lese_Vertragskopf();
        oeffnen(Datensatz::UnbebautesBaureifesLand);
        // the rows of condominiums and buildings are read for the object
        // types whose steps and log use them; for the others they stay
        // closed, which reads as empty
        const bool wohnungseigentum = qz::vertragsregeln::Hat_Miteigentumsanteil(Objektart);
        const bool bebaut = qz::vertragsregeln::Ist_Bebaut(Objektart);
        if (wohnungseigentum)
            leerSchliessen(oeffnen(Datensatz::Teileigentum));
        if (bebaut) {
            qz::data::Query &gebaeude = oeffnen(Datensatz::Gebaeude);
            leerSchliessen(gebaeude);
            if (gebaeude.isActive() && Option_NHK) {
                // The rows are ordered by ID, so the index step works with the base year of the
                // building with the lowest ID.
                gebaeude.first();
                // False means the step has added a line to Fehler, so the caller skips the
                // calculation and rolls back.
                if (!Schritt_Ausfuehren(QStringLiteral("Calc_Baupreisindex_Gebaeude")))
                    return false;
            }
            leerSchliessen(oeffnen(Datensatz::Sachwert));
            // the comparison value: its step (2, 5, 6) and the log
            if (Protokoll_Aktiv || Eine_Von(Objektart, {2, 5, 6}))
                leerSchliessen(oeffnen(Datensatz::Vergleichswert));
        }
        return true;
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Open_AllgemeineTabellen"), qz::Meldung_Von(e));
        return false;
    }
}

void TDM_Vertrag_Komplettberechnung::Close_AllgemeineTabellen()
{
    // The reverse of the opening order, dependent rows before their parents. The list also covers
    // datasets that Open_AllgemeineTabellen does not open itself, since a step may have left them
    // open.
    for (Datensatz d : {Datensatz::BWK, Datensatz::Vergleichswert, Datensatz::Sachwert, Datensatz::Mieteinheiten,
                        Datensatz::RND_Bestimmung, Datensatz::NHK_2010, Datensatz::Gebaeude, Datensatz::Teileigentum,
                        Datensatz::UnbebautesBaureifesLand, Datensatz::Vertragsdaten}) {
        qz::data::Query &q = Menge(d);
        // An edit still pending here was not posted by the run and is dropped on purpose, so that
        // closing cannot write it.
        if (q.isActive() && q.isEditing())
            q.cancel();
        q.close();
    }
}

void TDM_Vertrag_Komplettberechnung::Lese_Vertragskopf()
{
    qz::data::Query &v = Menge(Datensatz::Vertragsdaten);
    const bool da = v.isActive() && !v.isEmpty();
    auto text = [&](const char *feld) { return da ? v.fieldByName(QString::fromLatin1(feld)).asString() : QString(); };
    Protokoll(2, QStringLiteral("** Reg.-Nr.: ") + text("REG_NR") + QLatin1Char('/') + text("REG_JAHR")
                     + QStringLiteral(" **"));
    const qz::data::Field *art = da ? v.findField(QStringLiteral("ART")) : nullptr;
    // A missing row, a missing column and a null type all become -1, which is no valid type.
    const int a = art && !art->isNull() ? art->asInteger() : -1;
    if (Objektart_Berechenbar(a) || a == 19) {
        Objektart = a;
        Protokoll(2, QStringLiteral("Objektart: ") + TDM_Datenbanken::Objektart_Name(a));
    } else {
        Objektart = -1;
        Protokoll(2, QStringLiteral("Objektart: keine vorhanden"));
    }
}

bool TDM_Vertrag_Komplettberechnung::Komplettberechnung(int Art)
{
    const Ablauf *ablauf = ablaufDerArt(Art);
    // A type without a sequence is no error: nothing is calculated and Fehler stays empty.
    if (!ablauf)
        return true;
    const QString operation = QString::fromLatin1(ablauf->operation);
    try {
        Protokoll_Vertragswerte(true);
        // the derived figures as stored, to name what the run left or changed
        const auto anweisung = [this](const QString &sql) -> qz::fb::Statement & { return m_db.Anweisung(sql); };
        const qz::abgeleitet::Figurenstand vorher = qz::abgeleitet::Figurenstand_Lesen(anweisung, Vertrag_ID);
        const QStringList schritte = QString::fromLatin1(ablauf->schritte).split(QLatin1Char(' '));
        // For type 2 this runs six steps, posts the datasets of mask 31, commits if there is a
        // field choice to read, runs Calc_Vergleichswert and leaves the loop for the final
        // posting. The first failing step ends the sequence.
        for (const QString &s : schritte) {
            if (s == QLatin1String(kPosten)) {
                // the field choices of the comparison value read the stored
                // rows: committed first, when there is one to read
                Datensaetze_Posten(ablauf->gepostet);
                // Without such a key the commit is left out, and the whole contract stays in one
                // transaction that can still be rolled back.
                if (Feldauswahl_Zu_Lesen())
                    m_db.Zwischenfestschreiben(Vertrag_ID);
            } else if (!Schritt_Ausfuehren(s))
                return false;
        }
        // Posted before the figures are read again, because they are read by statements of their
        // own, which see posted rows but not values still in a dataset's edit buffer.
        Datensaetze_Posten(ablauf->gepostet);
        Figuren_Nennen(vorher, qz::abgeleitet::Figurenstand_Lesen(anweisung, Vertrag_ID));
        Protokoll_Vertragswerte(false);
        return true;
    } catch (const std::exception &e) {
        Schrittfehler(operation, qz::Meldung_Von(e));
        return false;
    }
}

bool TDM_Vertrag_Komplettberechnung::Schritt_Ausfuehren(const QString &Name)
{
    // The steps return nothing and report failures by adding to Fehler, so a step has succeeded
    // when the list has not grown. Errors of steps called from within it count as well.
    const qsizetype vorher = Fehler.size();
    const auto eigen = eigeneSchritte().find(Name);
    // a step a module registered takes the place of the one of this module
    if (const auto fremd = fremdeSchritte().constFind(Name); fremd != fremdeSchritte().constEnd()) {
        // An exception of a registered step is caught here and reported under the step's name. One
        // from a step of this module passes through to the caller's handler, which reports it
        // under the name of the operation or of Open_AllgemeineTabellen.
        try {
            fremd.value()(*this);
        } catch (const std::exception &e) {
            Schrittfehler(Name, qz::Meldung_Von(e));
        }
    } else if (eigen != eigeneSchritte().end()) {
        eigen->second(*this);
    } else {
        // the module of the step is not part of this installation: the
        // values it computes stay as they are
        const QString zeile = QStringLiteral("Schritt '") + Name + QStringLiteral("': nicht verfügbar");
        // Only a note, not an error: Fehler does not grow, so the method returns true and the
        // sequence goes on.
        Protokoll(2, zeile);
        if (!Hinweise.contains(zeile))
            Hinweise << zeile;
    }
    return Fehler.size() == vorher;
}

void TDM_Vertrag_Komplettberechnung::Datensaetze_Posten(int Mengen)
{
    const std::pair<int, Datensatz> zuordnung[] = {
        {P_Vertrag, Datensatz::Vertragsdaten},
        {P_Land, Datensatz::UnbebautesBaureifesLand},
        {P_Gebaeude, Datensatz::Gebaeude},
        {P_Sachwert, Datensatz::Sachwert},
        {P_Vergleichswert, Datensatz::Vergleichswert},
        {P_Teileigentum, Datensatz::Teileigentum},
    };
    // The order of posting is that of the table above, whatever the mask. Mask 35, which is 1 + 2
    // + 32, posts the contract, the land and the condominium; a dataset closed for lack of rows is
    // passed over.
    for (const auto &[bit, d] : zuordnung)
        if ((Mengen & bit) && Menge(d).isActive())
            Post_DataSet(Menge(d));
}

// Answers whether the comparison value holds at least one key for which stored rows will be read;
// Komplettberechnung makes its intermediate commit depend on it.
bool TDM_Vertrag_Komplettberechnung::Feldauswahl_Zu_Lesen() const
{
    const qz::data::Query &vw = Menge(Datensatz::Vergleichswert);
    if (!vw.isActive() || vw.isEmpty())
        return false;
    // a key that is empty or 0 reads nothing
    const auto schluessel = [&vw](const QString &feld) {
        const qz::data::Field &f = vw.fieldByName(feld);
        if (f.isNull())
            return false;
        bool ok = false;
        const int n = f.asString().trimmed().toInt(&ok);
        // The text "12" counts as a key and " 0 " does not, while a text such as "A1", which is no
        // number, counts as one.
        return !ok || n != 0;
    };
    for (int n = 1; n <= 12; ++n)
        if (schluessel(QStringLiteral("M%1").arg(n)))
            return true;
    return schluessel(QStringLiteral("VERGLEICHSGROESSE"));
}

// Builds a reader over the datasets as they stand now. It holds bare pointers to the session's
// datasets and a function that uses this object, so it must not outlive either.
std::unique_ptr<qz::abgeleitet::Leser> TDM_Vertrag_Komplettberechnung::Werte() const
{
    std::map<std::string, const qz::data::DataSet *> mengen;
    for (const auto &[tabelle, d] : std::initializer_list<std::pair<const char *, Datensatz>> {
             {"VERTRAGSDATEN", Datensatz::Vertragsdaten},
             {"UNBEBAURLAND", Datensatz::UnbebautesBaureifesLand},
             {"TEILEIGENTUM", Datensatz::Teileigentum},
             {"GEBAEUDE", Datensatz::Gebaeude},
             {"NHK_2010", Datensatz::NHK_2010},
             {"SACHWERT", Datensatz::Sachwert}})
        mengen[tabelle] = &Menge(d);
    // every building as the run wrote it (the loop posts each one)
    const auto jedes = [this](std::string_view spalte) {
        // A parameter cannot stand for a column name, so the name goes into the SQL text and each
        // column gets a prepared statement of its own. Only column names fixed in the code may be
        // passed.
        qz::fb::Statement &q =
            m_db.Anweisung(QStringLiteral("SELECT COUNT(*), COUNT(%1) FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=?")
                               .arg(QString::fromLatin1(spalte.data(), qsizetype(spalte.size()))));
        q.param(0).setValue(Vertrag_ID);
        q.execute();
        // COUNT(*) counts the rows and COUNT of a column only those where it is not null. Three
        // buildings with one empty value give 3 and 2, hence false; a contract without buildings
        // gives 0 and also false.
        const bool alle = !q.eof() && q.asInteger(0) > 0 && q.asInteger(0) == q.asInteger(1);
        q.close();
        return alle;
    };
    return std::make_unique<qz::abgeleitet::Datenmengen_Leser>(std::move(mengen), jedes);
}

bool TDM_Vertrag_Komplettberechnung::Darf_Berechnen(const char *Tabelle, const char *Spalte) const
{
    // The reader is made anew for each question and lives only for this call, so the answer
    // follows the values that earlier steps have just set.
    return qz::abgeleitet::Berechenbar(Tabelle, Spalte, *Werte());
}

void TDM_Vertrag_Komplettberechnung::Figuren_Nennen(const qz::abgeleitet::Figurenstand &Vorher,
                                                    const qz::abgeleitet::Figurenstand &Nachher)
{
    QList<qz::abgeleitet::Option> optionen;
    // Only the options that are switched on go into the list for the comparison.
    for (const auto &[an, o] :
         {std::pair {Option_GND, qz::abgeleitet::Option::GND}, std::pair {Option_NHK, qz::abgeleitet::Option::NHK},
          std::pair {Option_BWK, qz::abgeleitet::Option::BWK}, std::pair {Option_FBJ, qz::abgeleitet::Option::FBJ}})
        if (an)
            optionen << o;
    const qz::abgeleitet::Figurenzeilen z = qz::abgeleitet::Figuren_Vergleichen(Vorher, Nachher, {}, optionen);
    for (const QString &zeile : z.belassen)
        Belassen(zeile);
    // Changed figures set Werte_Geaendert and those left alone set Werte_Belassen through
    // Belassen; the empty ones below are noted without setting a flag.
    for (const QString &zeile : z.geaendert) {
        Werte_Geaendert = true;
        Protokoll(2, zeile);
        if (!Hinweise.contains(zeile))
            Hinweise << zeile;
    }
    for (const QString &zeile : z.leer) {
        Protokoll(2, zeile);
        if (!Hinweise.contains(zeile))
            Hinweise << zeile;
    }
}

void TDM_Vertrag_Komplettberechnung::Hinweis(const QString &Dialogtext, const QString &Listentext)
{
    // each note once per run, however many buildings give it
    if (m_gegebeneHinweise.contains(Listentext))
        return;
    // The list text is the key, so two notes with different dialog texts but the same list text
    // count as one.
    m_gegebeneHinweise << Listentext;
    // A note goes either to a window or into Hinweise, not to both: what the user has already
    // confirmed does not come back in the caller's list.
    if (Meldungen_Anzeigen)
        qz::MessageDlg(Dialogtext, qz::MessageType::Information, qz::DialogButton::Ok);
    else
        Hinweise << Listentext;
}

// Unlike Hinweis this opens no window: the text goes to Hinweise even when messages are shown. The
// log receives it at each call, the list only once.
void TDM_Vertrag_Komplettberechnung::Belassen(const QString &Text)
{
    Werte_Belassen = true;
    Protokoll(2, Text);
    if (!Hinweise.contains(Text))
        Hinweise << Text;
}

void TDM_Vertrag_Komplettberechnung::Gebaeudewert_Belassen(const QString &Wert, const QStringList &Fehlend)
{
    const qz::data::Query &g = Menge(Datensatz::Gebaeude);
    const QString name =
        g.isActive() && !g.isEmpty() ? g.fieldByName(QStringLiteral("BEZEICHNUNG")).asString() : QString();
    // With the building 'Haus 1' and the missing entries A and B the text reads "es fehlen: A, B",
    // with A alone "es fehlt: A". The four texts are inserted in one pass, so a percent sign with
    // a digit in a building's name is not taken for a placeholder.
    Belassen(QStringLiteral("Gebäude '%1': %2 nicht neu berechnet, es %3: %4; die erfassten Werte bleiben bestehen.")
                 .arg(name, Wert, Fehlend.size() > 1 ? QStringLiteral("fehlen") : QStringLiteral("fehlt"),
                      Fehlend.join(QStringLiteral(", "))));
}

void TDM_Vertrag_Komplettberechnung::Nullfaktor_Hinweis(const QString &Feld)
{
    const QString text = QStringLiteral("Der Faktor '") + Feld
                         + QStringLiteral("' ist 0 und wurde als nicht angegeben behandelt (nicht in das Produkt "
                                          "der Faktoren übernommen).");
    // The same text serves for window and list, so each factor is named once per run, even if
    // several buildings have it at 0.
    Hinweis(text, text);
}

// A path set on this object wins over the one from the module settings. The result is empty when
// neither exists, and callers have to expect that.
QString TDM_Vertrag_Komplettberechnung::Nachschlagepfad() const
{
    if (!Pfad_Nachschlagetabellen.isEmpty())
        return Pfad_Nachschlagetabellen;
    const TModulspezifische_Einstellungen *m = qz::MainWindowLink::current().Modulspezifische_Einstellungen();
    return m ? m->Pfad_Nachschlagetabellen : QString();
}

// The line in Fehler is what makes Schritt_Ausfuehren return false and Calc_Vertrag roll back. A
// step that only wants to inform the user calls Hinweis instead.
void TDM_Vertrag_Komplettberechnung::Schrittfehler(const QString &Schritt, const QString &Meldung)
{
    const QString zeile = QStringLiteral("Fehler '") + Schritt + QStringLiteral("': ") + Meldung;
    Fehler << zeile;
    Protokoll(2, zeile);
}

// --- the calculation log -------------------------------------------------------------------

void TDM_Vertrag_Komplettberechnung::Protokoll(int Modus, const QString &Text)
{
    // Without a log only the last text is kept, whatever the mode. The blank lines at the end of a
    // run overwrite it as well, which is why Calc_Vertrag puts the first error there once more
    // after them.
    if (!Protokoll_Aktiv) {
        Letzte_Protokollzeile = Text;
        return;
    }
    // Mode 1 opens an empty log, 2 adds a line, 4 writes the lines to the file, 3 empties and
    // closes it. Modes 2 and 4 have no effect while the log is not open, so the order is 1, 2, 4,
    // 3.
    switch (Modus) {
    case 1:
        Protokoll_Liste.clear();
        m_protokollOffen = true;
        break;
    case 2:
        if (m_protokollOffen)
            Protokoll_Liste << Text;
        break;
    case 3:
        Protokoll_Liste.clear();
        m_protokollOffen = false;
        break;
    case 4:
        if (m_protokollOffen)
            Schreibe_Protokolldatei();
        break;
    default: break;
    }
}

void TDM_Vertrag_Komplettberechnung::Schreibe_Protokolldatei()
{
    QByteArray inhalt;
    auto zeile = [&inhalt](const QString &z) {
        for (QChar c : z) {
            // The file is written in Windows-1252, one byte per character. A negative result means
            // the character has no place in that code page, and a question mark stands in for it.
            const int b = qz::win1252Byte(c);
            inhalt.append(b < 0 ? '?' : static_cast<char>(b));
        }
        inhalt.append("\r\n");
    };
    for (const QString &z : std::as_const(Protokoll_Liste))
        zeile(z);
    inhalt.append("\r\n");
    const QString ordner = Protokollordner.isEmpty() ? QCoreApplication::applicationDirPath() : Protokollordner;
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
    // write leaves an existing log as it was. A file of the same name is replaced, not extended.
    QSaveFile f(QDir(ordner).filePath(Protokolldatei()));
    // Opening, writing the full length and committing must all succeed; otherwise the exception
    // reaches the outer handler of Calc_Vertrag and becomes an error line there.
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !f.commit())
        throw qz::Exception(
            QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(f.fileName(), f.errorString()));
}
