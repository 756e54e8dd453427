/*
 * Puts the six service interfaces in front of the central data module, with one object
 * implementing all of them. Calls go on to the module's methods and fields, while rights, contract
 * datasets and calculation steps are first translated from enum values to its members. Two things
 * are kept here instead: the source of the current search hits, which a window registers and
 * withdraws, and default user settings for when the main window supplies none. At the end, a
 * helper registers module factories that receive the services rather than the data module itself.
 */
#include "core/dienste_datenbanken.h"

#include "core/feldlogikdienste.h"
#include "core/mainf_anbindung.h"

#include "core/mainwindowlink.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "core/tibquerytransaction.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

namespace qz {

// Each of the six references in m_satz binds to this same object, seen through a different
// interface, in the order of the fields of Dienste. A copy of this object would carry references
// that still point to the original.
Datenbanken_Dienste::Datenbanken_Dienste(TDM_Datenbanken &Datenbanken)
    : m_dm(Datenbanken)
    , m_satz {*this, *this, *this, *this, *this, *this}
{ }

// Defined here, where the settings class is fully declared, so that m_vorgaben can be destroyed.
Datenbanken_Dienste::~Datenbanken_Dienste() = default;

// The pointer is dereferenced untested, so the module's database object must exist before the
// first call.
fb::Database &Datenbanken_Dienste::Hauptdatenbank()
{
    return *m_dm.IBDatabase_Quendra;
}

std::unique_ptr<data::Query> Datenbanken_Dienste::Create_IBQuery()
{
    return m_dm.Create_IBQuery();
}

std::unique_ptr<fb::Statement> Datenbanken_Dienste::Create_IBSQL()
{
    return m_dm.Create_IBSQL();
}

std::unique_ptr<fb::Transaction> Datenbanken_Dienste::Create_IBTransaction()
{
    return m_dm.Create_IBTransaction();
}

std::unique_ptr<TIBQueryTransaction> Datenbanken_Dienste::Create_IBQueryTransaction()
{
    return m_dm.Create_IBQueryTransaction();
}

std::unique_ptr<data::Query> Datenbanken_Dienste::Create_SQLQuery()
{
    return m_dm.Create_SQLQuery();
}

int Datenbanken_Dienste::Get_Next_Key(const QString &Prozedur)
{
    return m_dm.Get_Next_Key(Prozedur);
}

// Each call makes a new settings object and binds it to the main database before handing it over,
// so the caller need not set the connection.
std::unique_ptr<TDBEinstellungen> Datenbanken_Dienste::DB_Einstellungen()
{
    auto e = std::make_unique<TDBEinstellungen>();
    e->setIBDatabase(m_dm.IBDatabase_Quendra);
    return e;
}

int Datenbanken_Dienste::Server_Hauptversion() const
{
    return m_dm.Server_Hauptversion();
}

QStringList Datenbanken_Dienste::Plausi_Meldungsarten()
{
    return m_dm.Get_Plausi_Meldungsarten();
}

// Handed on as a pointer, unlike the main database, because callers must be able to receive null
// here.
data::SqlConnection *Datenbanken_Dienste::SQL_Verbindung()
{
    return m_dm.SQLConnectionQuendra;
}

// Read from the module at each call, so a change of user there shows at the next call.
QString Datenbanken_Dienste::Benutzer_Name() const
{
    return m_dm.Benutzer_Name;
}

int Datenbanken_Dienste::Session_ID() const
{
    return m_dm.Session_ID;
}

// Maps each right to its own flag in the data module. There is no default branch, so a compiler
// can warn about a right without a case; such a value falls through to false and counts as not
// granted.
bool Datenbanken_Dienste::Hat_Recht(Benutzerrecht Recht) const
{
    switch (Recht) {
    case Benutzerrecht::Change_Auswahl: return m_dm.Recht_Change_Auswahl;
    case Benutzerrecht::Change_Nachschlag: return m_dm.Recht_Change_Nachschlag;
    case Benutzerrecht::Aktualisieren: return m_dm.Recht_Aktualisieren;
    case Benutzerrecht::Zugang_Unbebaut: return m_dm.Recht_Zugang_Unbebaut;
    case Benutzerrecht::Zugang_Bebaut: return m_dm.Recht_Zugang_Bebaut;
    case Benutzerrecht::Zugang_Erbbau: return m_dm.Recht_Zugang_Erbbau;
    case Benutzerrecht::Zugang_WTE: return m_dm.Recht_Zugang_WTE;
    case Benutzerrecht::Vertrag_Sperren: return m_dm.Recht_Vertrag_Sperren;
    case Benutzerrecht::Vertrag_Loeschen: return m_dm.Recht_Vertrag_Loeschen;
    case Benutzerrecht::Vertraege_Loeschen: return m_dm.Recht_Vertraege_Loeschen;
    case Benutzerrecht::Vertraege_Neuberechnen: return m_dm.Recht_Vertraege_Neuberechnen;
    case Benutzerrecht::Neuberechnen_Gesperrte: return m_dm.Recht_Neuberechnen_Gesperrte;
    case Benutzerrecht::Exportieren: return m_dm.Recht_Exportieren;
    case Benutzerrecht::Importieren: return m_dm.Recht_Importieren;
    case Benutzerrecht::Koordinaten: return m_dm.Recht_Koordinaten;
    case Benutzerrecht::Programmeinstellungen: return m_dm.Recht_Programmeinstellungen;
    case Benutzerrecht::Suchprofile_SQL: return m_dm.Recht_Suchprofile_SQL;
    case Benutzerrecht::Suchprofil_SQL_Edit: return m_dm.Recht_Suchprofil_SQL_Edit;
    }
    return false;
}

bool Datenbanken_Dienste::Hat_Zugang_Teilmarkt(int Teilmarkt) const
{
    return m_dm.Hat_Zugang_Teilmarkt(Teilmarkt);
}

bool Datenbanken_Dienste::GAA_Kennung_Aktiv() const
{
    return m_dm.GAA_Kennung_Aktiv;
}

int Datenbanken_Dienste::Get_GAA_Kennung() const
{
    return m_dm.Get_GAA_Kennung();
}

bool Datenbanken_Dienste::Datenschutz_Erfasser() const
{
    return m_dm.Datenschutz_Erfasser;
}

int Datenbanken_Dienste::Offene_Vertrags_ID() const
{
    return m_dm.Offene_Vertrags_ID();
}

bool Datenbanken_Dienste::Get_Read_Only() const
{
    return m_dm.Get_Read_Only();
}

// The same query that Menge(Vertragsmenge::Vertragsdaten) returns, reached without the table
// lookup.
data::Query &Datenbanken_Dienste::Vertragsdaten()
{
    return *m_dm.IBQuery_Vertragsdaten;
}

namespace {

// The central module's dataset and data source of each dataset of the
// open contract.
struct Mengeneintrag {
    // Pointers to members name a field of the module, not its present content. An entry can
    // therefore be built without a module, and it finds whatever object the field holds when it is
    // used.
    std::unique_ptr<data::Query> TDM_Datenbanken::*Menge;
    // The module holds its data sources as plain pointers but its queries in unique_ptr, hence the
    // two different member types.
    data::DataSource *TDM_Datenbanken::*Quelle;
};

// Keeps query and data source of a set together, so that Menge() and Quelle() answer for the same
// one. Nutzungen, for example, gives IBQuery_Nutzungen and dS_Nutzungen, the latter spelled with a
// small d as in the module.
Mengeneintrag Eintrag(Vertragsmenge m)
{
    using D = TDM_Datenbanken;
    switch (m) {
    case Vertragsmenge::Vertragsdaten: return {&D::IBQuery_Vertragsdaten, &D::DS_Vertragsdaten};
    case Vertragsmenge::Grundbuch: return {&D::IBQuery_Grundbuch, &D::DS_Grundbuch};
    case Vertragsmenge::Flurstueck: return {&D::IBQuery_Flurstueck, &D::DS_Flurstueck};
    case Vertragsmenge::Nutzungen: return {&D::IBQuery_Nutzungen, &D::dS_Nutzungen};
    case Vertragsmenge::UnbebautesBaureifesLand:
        return {&D::IBQuery_UnbebautesBaureifesLand, &D::DS_UnbebautesBaureifesLand};
    case Vertragsmenge::Bemerkung_UBBL: return {&D::IBQuery_Bemerkung_UBBL, &D::DS_Bemerkung_UBBL};
    case Vertragsmenge::Erbbau: return {&D::IBQuery_Erbbau, &D::DS_Erbbau};
    case Vertragsmenge::Bemerkung_Erbbau: return {&D::IBQuery_Bemerkung_Erbbau, &D::DS_Bemerkung_Erbbau};
    case Vertragsmenge::Heimfall: return {&D::IBQuery_HEIMFALL, &D::DS_HEIMFALL};
    case Vertragsmenge::Vergleichswert: return {&D::IBQuery_Vergleichswert, &D::DS_Vergleichswert};
    }
    // A value outside the enum gets the contract row, so callers can apply the entry without
    // testing for a null member pointer.
    return {&D::IBQuery_Vertragsdaten, &D::DS_Vertragsdaten};
}

// Returns a pointer to a member function without parameters or result; a step can only be listed
// here if its routine has that form. Nothing runs until Rechnen() applies the pointer to the
// module.
void (TDM_Datenbanken::*Schrittroutine(Vertragsschritt s))()
{
    using D = TDM_Datenbanken;
    switch (s) {
    case Vertragsschritt::Bodenwert_Relativ: return &D::Calc_Bodenwert_Relativ;
    case Vertragsschritt::RelBodenwert_Pruefen: return &D::Check_RelBodenwert;
    case Vertragsschritt::ANP_Zuschlaege: return &D::Calc_ANP_Zuschlaege;
    case Vertragsschritt::Wartezeit: return &D::Calc_Wartezeit;
    case Vertragsschritt::Risiken: return &D::Calc_Risiken;
    case Vertragsschritt::Bonitaet: return &D::Calc_Bonitaet;
    case Vertragsschritt::Restlaufzeit: return &D::Calc_Restlaufzeit;
    case Vertragsschritt::Erbbauzins_Proz: return &D::Calc_Erbbauzins_Proz;
    case Vertragsschritt::Bodenwert_Erbbau: return &D::Copy_Bodenwert_Erbbau;
    case Vertragsschritt::UBBL_Schliessen: return &D::Close_UBBL;
    case Vertragsschritt::Flurstuecke_Oeffnen: return &D::Open_Flurstuecke;
    case Vertragsschritt::Flurstueck_Daten: return &D::Set_Flurstueck_Daten;
    case Vertragsschritt::Gemarkungsschluessel: return &D::Set_Gemarkungsschluessel;
    case Vertragsschritt::Gemarkung_aus_Schluessel: return &D::Set_Gemarkung_aus_Schluessel;
    case Vertragsschritt::Bodenwert: return &D::Calc_Bodenwert;
    case Vertragsschritt::Kaufpreis_Bereinigt: return &D::Calc_Kaufpreis_Bereinigt;
    }
    // Null tells Rechnen() that there is no routine to run.
    return nullptr;
}

} // namespace

// Inside the body, Menge is the parameter, and the second Menge is the field of the entry. For
// Erbbau the entry names IBQuery_Erbbau, the member access yields the module's unique_ptr, and the
// outer asterisk yields the query, which must already exist.
data::Query &Datenbanken_Dienste::Menge(Vertragsmenge Menge)
{
    return *(m_dm.*Eintrag(Menge).Menge);
}

data::DataSource &Datenbanken_Dienste::Quelle(Vertragsmenge Menge)
{
    return *(m_dm.*Eintrag(Menge).Quelle);
}

// The parentheses around the member access are required, because a call binds more tightly than
// the member pointer operator. A step without a routine does nothing.
void Datenbanken_Dienste::Rechnen(Vertragsschritt Schritt)
{
    if (auto routine = Schrittroutine(Schritt))
        (m_dm.*routine)();
}

bool Datenbanken_Dienste::Open_UBBL()
{
    return m_dm.Open_UBBL();
}

bool Datenbanken_Dienste::Open_Erbbau()
{
    return m_dm.Open_Erbbau();
}

bool Datenbanken_Dienste::Has_Heimfall() const
{
    return m_dm.Has_Heimfall();
}

bool Datenbanken_Dienste::Vertrag_Locked(int ID)
{
    return m_dm.Vertrag_Locked(ID);
}

bool Datenbanken_Dienste::Check_RegNr_Doppelt(const QString &Nummer, int Jahr, int Kennung)
{
    return m_dm.Check_RegNr_Doppelt(Nummer, Jahr, Kennung);
}

void Datenbanken_Dienste::Plausi_Pruefung(int Vertrag_ID)
{
    m_dm.Plausi_Pruefung(Vertrag_ID);
}

void Datenbanken_Dienste::Set_Lagemerkmale(const QString &Lagequalitaet, const QString &Bodenpreisindex_Gebiet,
                                           const QString &Gebietsgliederung, const QString &Verfahrensgebiet)
{
    m_dm.Set_Lagemerkmale(Lagequalitaet, Bodenpreisindex_Gebiet, Gebietsgliederung, Verfahrensgebiet);
}

void Datenbanken_Dienste::Check_Anrede(const QString &Anrede)
{
    m_dm.Check_Anrede(Anrede);
}

// Gives out the module's own list, so what a caller appends or clears changes it directly.
QStringList &Datenbanken_Dienste::Fehlerliste()
{
    return m_dm.Fehlerliste;
}

qz::Auswahllisten *Datenbanken_Dienste::Auswahllisten() const
{
    return m_dm.Auswahllisten();
}

// The service interface is cast across to the QObject side of the same object. The result is null
// when no module is registered and also when the registered object does not derive from QObject.
QObject *Datenbanken_Dienste::Teileigentum_Modul() const
{
    return dynamic_cast<QObject *>(m_dm.Get_Teileigentum_Dienst());
}

QObject *Datenbanken_Dienste::Gebaeude_Modul() const
{
    return dynamic_cast<QObject *>(m_dm.Get_Gebaeude_Dienst());
}

void Datenbanken_Dienste::Find_Grundbuch(int &ID, const QString &Bezirk, bool Mit_Bezirk, const QString &Band,
                                         bool Mit_Band, const QString &Blatt, bool Mit_Blatt, const QString &LfdNr,
                                         bool Mit_LfdNr)
{
    m_dm.Find_Grundbuch(ID, Bezirk, Mit_Bezirk, Band, Mit_Band, Blatt, Mit_Blatt, LfdNr, Mit_LfdNr);
}

void Datenbanken_Dienste::Ensure_Grundbuch(const QString &Bezirk, bool Mit_Bezirk, const QString &Band, bool Mit_Band,
                                           const QString &Blatt, bool Mit_Blatt, const QString &LfdNr, bool Mit_LfdNr)
{
    m_dm.Ensure_Grundbuch(Bezirk, Mit_Bezirk, Band, Mit_Band, Blatt, Mit_Blatt, LfdNr, Mit_LfdNr);
}

// The interface takes the denominator before the numerator, while the module's routine is called
// with the numerator first. For parcel 12/3 the arguments arrive as "3", "12" and go on as "12",
// "3". All are strings, so the compiler would not notice a mix-up.
bool Datenbanken_Dienste::Existiert_Flurstueck(const QString &Gemarkung, const QString &Flur, const QString &Nenner,
                                               const QString &Zaehler)
{
    return m_dm.Flurstueck_Vorhanden(Gemarkung, Flur, Zaehler, Nenner);
}

int Datenbanken_Dienste::Flurstueck_Schluessel(const QString &Gemarkung, const QString &Flur, const QString &Zaehler,
                                               const QString &Nenner, int &ID_Grundbuch)
{
    return m_dm.Flurstueck_Schluessel(Gemarkung, Flur, Zaehler, Nenner, ID_Grundbuch);
}

// Only sets a flag, which stays until the next call. An import has to switch it off again when it
// ends, or uses added later would still get no parcel row.
void Datenbanken_Dienste::Setze_Nutzungen_Import(bool Aktiv)
{
    m_dm.Alkis_Import_Aktiv = Aktiv;
}

void Datenbanken_Dienste::Save_Vertrag()
{
    m_dm.Save_Vertrag();
}

// Turns the routine's output parameter into a return value; the text stays empty if the routine
// writes nothing to it.
QString Datenbanken_Dienste::Datenkiosk_Hinweis(int Vertrag_ID, int Gebaeude_ID)
{
    QString hinweis;
    m_dm.Get_Datenkiosk_Hinweis(Vertrag_ID, Gebaeude_ID, hinweis);
    return hinweis;
}

void Datenbanken_Dienste::Regelgrundstueck_Faktor(data::DataSet &Land, const QString &Feldname)
{
    m_dm.Calc_Regelgrundstueck_Faktor(Land, Feldname);
}

bool Datenbanken_Dienste::Grdst_Regelgr() const
{
    return m_dm.Grdst_Regelgr;
}

// Works on the row passed in, whereas the step of the same name in Rechnen() runs the module's
// routine without a dataset.
void Datenbanken_Dienste::Kaufpreis_Bereinigt(data::DataSet &Land)
{
    m_dm.Calc_Kaufpreis_Bereinigt_DataSet(Land);
}

void Datenbanken_Dienste::Protokolliere_Fehler(const QString &Routine, const std::exception &Fehler, bool Funktion)
{
    m_dm.Protokolliere_Fehler(Routine, Fehler, Funktion);
}

void Datenbanken_Dienste::Tabelle_Beobachten(const QString &Tabelle)
{
    m_dm.Tabelle_Beobachten(Tabelle);
}

quint64 Datenbanken_Dienste::Tabellenstand(const QString &Tabelle) const
{
    return m_dm.Tabellenstand(Tabelle);
}

void Datenbanken_Dienste::Get_Vertrag_Gesperrt_Von(int ID, QString &Benutzer)
{
    m_dm.Get_Vertrag_Gesperrt_Von(ID, Benutzer);
}

void Datenbanken_Dienste::Get_RegNr_von_ID(int ID, QString &Nummer, int &Jahr)
{
    m_dm.Get_RegNr_von_ID(ID, Nummer, Jahr);
}

QStringList Datenbanken_Dienste::Get_Suche_SQL() const
{
    return m_treffer ? m_treffer->Anweisung() : QStringList();
}

// Zero covers two cases: no window has registered its hits, or one has but its list is not open.
int Datenbanken_Dienste::Get_Suche_Anzahl() const
{
    data::DataSet *q = m_treffer ? m_treffer->Treffer() : nullptr;
    return q ? q->recordCount() : 0;
}

bool Datenbanken_Dienste::Fill_Statistik_Temp(const QString &Suche_SQL_Text, int Session)
{
    return m_dm.Fill_Statistik_Temp(Suche_SQL_Text, Session);
}

data::DataSet *Datenbanken_Dienste::Liste()
{
    return m_treffer ? m_treffer->Treffer() : nullptr;
}

// A later registration replaces the earlier one. The source is not owned and must be withdrawn
// before it is destroyed, since the search methods call through this pointer.
void Datenbanken_Dienste::Treffer_Anmelden(Trefferquelle *Quelle)
{
    m_treffer = Quelle;
}

// The comparison protects a newer window: if A registers, then B, and A closes afterwards, A's
// withdrawal leaves B in place.
void Datenbanken_Dienste::Treffer_Abmelden(Trefferquelle *Quelle)
{
    if (m_treffer == Quelle)
        m_treffer = nullptr;
}

void Datenbanken_Dienste::Suchliste_Oeffnen_Erlauben(bool Erlaubt)
{
    m_dm.Suchliste_Oeffnen_Erlaubt = Erlaubt;
}

// Independent of the registered hits that Liste() returns: this follows the module's output data
// source, and is null if that source is missing or has no dataset.
data::DataSet *Datenbanken_Dienste::Ausgabe()
{
    return m_dm.DS_Ausgabe ? m_dm.DS_Ausgabe->dataSet() : nullptr;
}

// Asks the module for another number, while Session_ID() returns the one stored for this run.
int Datenbanken_Dienste::Neue_Session_ID()
{
    return m_dm.Get_Session_ID();
}

void Datenbanken_Dienste::Show_Warten(const QString &Meldung)
{
    m_dm.Show_Warten(Meldung);
}

void Datenbanken_Dienste::Close_Warten()
{
    m_dm.Close_Warten();
}

// The main window is asked at every call, so its settings take over as soon as it has some. A
// reference obtained earlier may still point to the defaults, so callers should not keep it.
TModulspezifische_Einstellungen &Datenbanken_Dienste::Modulspezifische_Einstellungen()
{
    if (TModulspezifische_Einstellungen *e = MainWindowLink::current().Modulspezifische_Einstellungen())
        return *e;
    // Made on first need and then kept, so repeated calls without a main window share one object
    // and see each other's changes.
    if (!m_vorgaben)
        m_vorgaben = std::make_unique<TModulspezifische_Einstellungen>();
    return *m_vorgaben;
}

namespace mainf {

// Stores a factory under the name and creates nothing yet; registering the same name again
// replaces the entry. The wrapper lets a module be written against the services alone, although
// the registry hands its factories the data module.
void Datenmodul_Aus_Diensten(TMainF_Anbindung &anbindung, const QString &name,
                             std::function<std::unique_ptr<QObject>(qz::Dienste &dienste)> erzeugen)
{
    // The function is captured by copy because the factory runs after this parameter is gone.
    // Anything it holds by reference must live as long as the entry.
    anbindung.Datenmodule[name] = [erzeugen](TDM_Datenbanken *dm) -> std::unique_ptr<QObject> {
        // Without a data module there are no services to pass, so the result is null and erzeugen
        // is not called.
        if (!dm)
            return nullptr;
        // The set consists of references, so the created module must not use them after the
        // services behind them are gone.
        return erzeugen(dm->Dienste());
    };
}

} // namespace mainf

} // namespace qz
