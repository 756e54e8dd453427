#pragma once

// The complete recalculation of one contract: every derived value of the
// contract's object type in a fixed order, written back into the contract's
// rows, with notes for the clerk and an optional calculation log. One
// instance serves one contract: the caller creates it for the contract's
// key, runs one entry operation and frees it.
//
// The steps run by name through one table per object type, the steps of a
// building through the building loop. They are operations of this class
// (price adjustments, land conversions, comparison value, NHK 2010, useful
// lives, building value, operating costs, cost-approach totals); a module
// may put a step of its own in the place of one with Schritt_Registrieren.
// A step that nobody provides reports "nicht verfügbar" as a note and
// changes nothing.
//
// Each contract runs in one transaction that also holds the contract's row
// lock: a contract held by another workstation is not touched and the run
// says so (Gesperrt). When a step fails, its error is kept (Fehler), the
// rest of the contract's steps is skipped and everything the run wrote for
// the contract is rolled back; the result is then false.

#include "recalc/komplettberechnung_datenbank.h"
#include "recalc/neuberechnungsoptionen.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class TDM_Datenbanken;
class TMathParser;
namespace qz::data {
class DataSet;
class Query;
} // namespace qz::data
namespace qz::fb {
class Statement;
} // namespace qz::fb
namespace qz::abgeleitet {
class Leser;
struct Figurenstand;
} // namespace qz::abgeleitet

namespace qz::recalc {
// A field's value as the calculation log writes it.
QString Protokollwert(const qz::data::Query &q, const char *feld);
} // namespace qz::recalc

class TDM_Vertrag_Komplettberechnung : public QObject
{
    Q_OBJECT
public:
    TDM_Vertrag_Komplettberechnung(QObject *owner, TDM_Datenbanken &dm, int Vertrag_ID, bool Protokoll_Aktiv,
                                   bool Optionen_Ermitteln, bool Einzelvertrag);
    ~TDM_Vertrag_Komplettberechnung() override;

    // Object types 1 to 14 and 19.
    static bool Objektart_Berechenbar(int Objektart);

    // The single-contract entry; false also after a cancelled options dialog.
    bool Neuberechnung_Vertrag(QStringList &Hinweise_Aus);
    // The batch entry: with Optionen_Vorhanden 0 the options are determined
    // and handed back in Optionen, otherwise taken from it.
    bool Neuberechnung_Vertraege(qz::recalc::Neuberechnungsoptionen &Optionen, int Optionen_Vorhanden, bool Meldungen,
                                 QStringList &Hinweise_Aus);

    bool Calc_Vertrag();
    bool Open_AllgemeineTabellen();
    void Close_AllgemeineTabellen();
    void Lese_Vertragskopf();
    // mode 1 starts the log, 2 adds a line, 3 drops the log, 4 writes it
    void Protokoll(int Modus, const QString &Text);
    void Protokoll_Vertragswerte(bool Ausgangswerte);
    void Protokoll_Gebaeudewerte(bool Ausgangswerte);

    // --- the price adjustments -------------------------------------------------
    void Calc_Besonderheiten();
    void Calc_Flaeche_bereinigt();
    bool Berechne_Ber_KP();
    void Calc_Bonitaet();
    bool Get_BW_Faktor(double &Faktor);
    bool Get_BautEinr_Wert(double &BESBAUT_WERT, double &BESEINR_WERT, double &INVENTAR_WERT);
    bool Sum_Abw_Teilbereiche(double &Flaeche, double &Wert);

    // --- the price per square metre converted to the standard land value --------
    void Calc_BPAnpassung();
    void CalcLageFaktor(qz::data::DataSet &Land);
    void CalcGFZFaktor(qz::data::DataSet &Land);
    void CalcGRZFaktor(qz::data::DataSet &Land);
    void CalcFlaecheFaktor(qz::data::DataSet &Land);
    void CalcNutzFaktor(qz::data::DataSet &Land);
    void CalcBauweiseFaktor(qz::data::DataSet &Land);
    void CalcGrundstFormFaktor(qz::data::DataSet &Land);

    // --- the land value of a built-up plot ----------------------------------------
    void Calculate_Bodenwert_BebGS();
    void CalcZeitBWBebaut();
    void CalcGFZBWBebaut(qz::data::DataSet &Land);
    void CalcGRFBWBebaut(qz::data::DataSet &Land);
    void CalcFlaecheBWBebaut(qz::data::DataSet &Land);
    void CalcNutzBWBebaut(qz::data::DataSet &Land);
    void CalcBauweiseBWBebaut(qz::data::DataSet &Land);

    // --- comparison value and price ratios ----------------------------------------
    void Calc_Vergleichswert();
    void Calc_KPBRW();
    void Calc_Rel_Bodenwert();

    // --- the buildings ------------------------------------------------------------
    // The loop over the contract's buildings with the steps of each.
    void Calc_Gebaeudedaten_Einzeln();
    void Calc_Alter_Gebaeude();
    // total useful life by the NHK 2000 list and the operating costs
    void Calc_NHK2000_GND();
    void Calc_BWK();
    void Calc_BWK_QM();
    void Calc_BWK_Proz();
    void Summe_BWK_Einzelkosten();
    // production cost, age depreciation, building value and rents of the
    // building: a value of the chain that stays as captured keeps those
    // computed from it as captured too (with their protocol lines)
    void Calc_Herstk();
    void Calc_Gebaeudewert();
    void Calc_AWM();
    void Calc_Mieten_Gebaeude();
    void CalcGebaeudeMehGew_Anteil_RE();
    // the building price index of the first building at the contract date
    void Calc_Baupreisindex_Gebaeude(int Basisjahr);
    // the cost-approach result of the buildings
    void Calc_Summe_Gebaeude();
    void Calc_Sachwert();
    bool Sachwert_Vorhanden();

    // --- NHK 2010 of a building ------------------------------------------------------
    void Calc_NHK2010_Gebaeude();
    void Calc_NHK2010();
    void Berechne_Gewichteter_Standard();
    // the NHK of the type of NHK_Modus: rounded and corrected, or the weighted value
    double berechne_nhk2010(bool Runden_Ein);
    void Calc_NHK10_Anteilig();

    // --- useful life and remaining useful life ------------------------------------
    void Calc_NHK2010_GND();
    void Calc_RND();
    void OnChangeProzentualer_Gesanteil();
    static int Berechne_neues_Baujahr(int Jahr, int GND, int Prozent);
    void Calc_AWM_Gebaude();
    void Setze_Fiktives_Baujahr_NHK2000();
    qz::data::Query &Get_Baujahr_Datenmenge() const;
    QString Get_Baujahr_Feldname(bool Baujahr) const;
    // the remaining-life models (the model the building chose)
    void Berechne_RND();
    void Berechne_RND_SWRL();
    void Berechne_RND_Ta_Ha();
    void Berechne_RND_ImmoWertV21();

    // --- for the steps ---------------------------------------------------------
    // The values of the contract as the run holds them (the current
    // building's row), for the declaration of the derived figures.
    std::unique_ptr<qz::abgeleitet::Leser> Werte() const;
    // Whether the declaration lets the figure be computed now: a figure
    // whose inputs are missing stays as it is, and the end of the run names it.
    bool Darf_Berechnen(const char *Tabelle, const char *Spalte) const;
    qz::data::Query &Menge(qz::recalc::Datensatz d) const;
    qz::recalc::Komplettberechnung_Datenbank &Datenbank() const { return m_db; }
    TDM_Datenbanken &Zentrale() const { return m_dm; }
    // A note that a value could not be recomputed: shown at once with
    // Meldungen_Anzeigen, else added to Hinweise.
    void Hinweis(const QString &Dialogtext, const QString &Listentext);
    // A factor of 0 counts as not given: it is left out of the product it
    // would wipe, and the clerk is told once per run.
    void Nullfaktor_Hinweis(const QString &Feld);
    // A step's failure: its error line goes to the log and to Fehler.
    void Schrittfehler(const QString &Schritt, const QString &Meldung);
    // A value that stays as captured because an input of its step is
    // missing: the line goes to the log and to the notes (whatever
    // Meldungen_Anzeigen holds, each line once) and marks the contract.
    void Belassen(const QString &Text);
    // The same for a value of the current building: "Gebäude '…': <Wert>
    // nicht neu berechnet, es fehlt: …".
    void Gebaeudewert_Belassen(const QString &Wert, const QStringList &Fehlend);

    // A step of another module by its name ("Calc_Sachwert" ...).
    using Schritt = std::function<void(TDM_Vertrag_Komplettberechnung &)>;
    static void Schritt_Registrieren(const QString &Name, Schritt Ausfuehrung);
    static void Schritt_Entfernen(const QString &Name);
    // Whether a module registered any step.
    static bool Fremde_Schritte();
    // The options dialog (preset from the settings; false when it was not
    // left with OK); set by the windows of the recalculation.
    using Optionsdialog = std::function<bool(QObject *Besitzer, qz::recalc::Neuberechnungsoptionen &Optionen)>;
    static Optionsdialog &Optionsdialog_Anzeigen();

    // The folder of the lookup tables (empty: the one of the module settings).
    QString Pfad_Nachschlagetabellen;
    QString Nachschlagepfad() const;

    // The folder of the calculation log (empty: the program's folder).
    QString Protokollordner;
    static QString Protokolldatei() { return QStringLiteral("Quendra_Berechnung_LOG.txt"); }

    // --- run state --------------------------------------------------------------
    const int Vertrag_ID;
    int Objektart = 0;
    int NHK_Modus = 0;
    const bool Protokoll_Aktiv;
    const bool Optionen_Ermitteln;
    const bool Einzelvertrag;
    bool Option_GND = false;
    bool Option_NHK = false;
    bool Option_BWK = false;
    bool Option_FBJ = false;
    bool Assistent_Aktiv = false;
    bool Meldungen_Anzeigen = false;
    QStringList Protokoll_Liste;
    QStringList Hinweise;
    QString Letzte_Protokollzeile;

    // Set when the options dialog was not left with OK.
    bool Neuberechnung_Abgebrochen = false;
    // Set when another workstation held the contract: nothing was changed.
    bool Gesperrt = false;
    // The error lines of the failed step (the contract was rolled back).
    QStringList Fehler;
    // Set when a step left a captured value because an input was missing.
    bool Werte_Belassen = false;
    // Set when the run changed a captured figure whose inputs were the
    // captured ones (the protocol names it with its old and new value).
    bool Werte_Geaendert = false;

private:
    bool Entry(bool Batch, qz::recalc::Neuberechnungsoptionen *Optionen, int Optionen_Vorhanden, bool Meldungen,
               QStringList &Hinweise_Aus);
    // The per-type operation of the object type; false after a failure.
    bool Komplettberechnung(int Objektart);
    bool Schritt_Ausfuehren(const QString &Name);
    // Runs the model of the current building's remaining-life record.
    void RND_Modell_Ausfuehren();
    // Stores a model's value by the common rule.
    void RND_Speichern(double Wert);
    void Modell_Ausfuehren(const char *Name, int Modell);
    void Datensaetze_Posten(int Mengen);
    // Whether the comparison value names a field choice, whose value is
    // read from the stored rows.
    bool Feldauswahl_Zu_Lesen() const;
    // The land row, or null when the contract has none.
    qz::data::Query *Land() const;
    void Schreibe_Protokolldatei();
    // The lines of the derived figures the run left for want of an input,
    // could not compute or changed from the captured inputs.
    void Figuren_Nennen(const qz::abgeleitet::Figurenstand &Vorher, const qz::abgeleitet::Figurenstand &Nachher);

    TDM_Datenbanken &m_dm;
    qz::recalc::Komplettberechnung_Datenbank &m_db;
    bool m_protokollOffen = false;
    // the notes given in this run (each once)
    QStringList m_gegebeneHinweise;
    std::unique_ptr<TMathParser> m_parser;
    // the lookups of the NHK 2010 step while it runs
    struct NHK2010_Listen;
    NHK2010_Listen *m_nhk2010 = nullptr;
    // the sums of the deviating part areas (value, area), read once per run
    std::optional<std::pair<double, double>> m_abwSummen;
    std::pair<double, double> Abw_Summen();
    // the figures of the buildings for the Sachwert factor, read with the
    // sums of the buildings once per run
    struct Gebaeudekennzahlen {
        std::optional<double> Gebaeudewert;
        double RND_Miete = 0;
        double Miete = 0;
        qint64 Anzahl = 0;
        qint64 Mit_RND = 0;
        double Reinertrag = 0;
    };
    std::optional<Gebaeudekennzahlen> m_gebaeudekennzahlen;
    static Gebaeudekennzahlen Gebaeudekennzahlen_Lesen(const qz::fb::Statement &q, int Erste);
};
