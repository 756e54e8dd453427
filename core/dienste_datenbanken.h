/*
 * Puts the six service interfaces of the program onto one object that works over a single
 * TDM_Datenbanken. Code that needs a service takes the set from Satz() and calls through the
 * interfaces, so it depends on core/dienste.h and not on the data module. Queries, statements and
 * transactions are handed out as new objects the caller owns, while shared datasets come back as
 * references or plain pointers. The object keeps little of its own: the set, the registered hits
 * and the fallback settings.
 */
#pragma once

// The services of core/dienste.h over the central data module.

#include "core/dienste.h"

#include <memory>

class TDM_Datenbanken;

namespace qz {

// Each virtual method is marked override, so a signature changed in core/dienste.h stops the build
// here instead of leaving a second, unrelated method behind.
class Datenbanken_Dienste final : public Datenbankdienst,
                                  public Anmeldedienst,
                                  public Vertragssitzung,
                                  public Suchlistendienst,
                                  public Wartedienst,
                                  public Einstellungsdienst
{
public:
    explicit Datenbanken_Dienste(TDM_Datenbanken &Datenbanken);
    // Defined outside the header: m_vorgaben is destroyed there, and a unique_ptr needs the
    // complete settings type at that point.
    ~Datenbanken_Dienste() override;

    // The set of all six.
    Dienste &Satz() { return m_satz; }

    fb::Database &Hauptdatenbank() override;
    // The unique_ptr passes ownership to the caller, as with the other Create methods; the object
    // ends with the caller's variable.
    std::unique_ptr<data::Query> Create_IBQuery() override;
    std::unique_ptr<fb::Statement> Create_IBSQL() override;
    std::unique_ptr<fb::Transaction> Create_IBTransaction() override;
    std::unique_ptr<TIBQueryTransaction> Create_IBQueryTransaction() override;
    std::unique_ptr<data::Query> Create_SQLQuery() override;
    int Get_Next_Key(const QString &Prozedur) override;
    std::unique_ptr<TDBEinstellungen> DB_Einstellungen() override;
    int Server_Hauptversion() const override;
    QStringList Plausi_Meldungsarten() override;
    data::SqlConnection *SQL_Verbindung() override;

    QString Benutzer_Name() const override;
    int Session_ID() const override;
    bool Hat_Recht(Benutzerrecht Recht) const override;
    bool Hat_Zugang_Teilmarkt(int Teilmarkt) const override;
    bool GAA_Kennung_Aktiv() const override;
    int Get_GAA_Kennung() const override;
    bool Datenschutz_Erfasser() const override;

    int Offene_Vertrags_ID() const override;
    bool Get_Read_Only() const override;
    data::Query &Vertragsdaten() override;
    data::Query &Menge(Vertragsmenge Menge) override;
    data::DataSource &Quelle(Vertragsmenge Menge) override;
    void Rechnen(Vertragsschritt Schritt) override;
    bool Open_UBBL() override;
    bool Open_Erbbau() override;
    bool Has_Heimfall() const override;
    bool Vertrag_Locked(int ID) override;
    bool Check_RegNr_Doppelt(const QString &Nummer, int Jahr, int Kennung) override;
    void Plausi_Pruefung(int Vertrag_ID) override;
    void Set_Lagemerkmale(const QString &Lagequalitaet, const QString &Bodenpreisindex_Gebiet,
                          const QString &Gebietsgliederung, const QString &Verfahrensgebiet) override;
    void Check_Anrede(const QString &Anrede) override;
    QStringList &Fehlerliste() override;
    // The return type needs its qz:: because the method has the same name and would hide the class
    // inside this scope.
    qz::Auswahllisten *Auswahllisten() const override;
    QObject *Teileigentum_Modul() const override;
    QObject *Gebaeude_Modul() const override;
    // The result comes back in ID. Each text is followed by its own Mit_ switch, so the pairs must
    // stay together when arguments are edited.
    void Find_Grundbuch(int &ID, const QString &Bezirk, bool Mit_Bezirk, const QString &Band, bool Mit_Band,
                        const QString &Blatt, bool Mit_Blatt, const QString &LfdNr, bool Mit_LfdNr) override;
    void Ensure_Grundbuch(const QString &Bezirk, bool Mit_Bezirk, const QString &Band, bool Mit_Band,
                          const QString &Blatt, bool Mit_Blatt, const QString &LfdNr, bool Mit_LfdNr) override;
    // Nenner stands before Zaehler here, but after it in Flurstueck_Schluessel. All are QString,
    // so a swap compiles unnoticed: for 12/3 pass "3", "12" here and "12", "3" there.
    bool Existiert_Flurstueck(const QString &Gemarkung, const QString &Flur, const QString &Nenner,
                              const QString &Zaehler) override;
    // Gives two results: the return value and, through the reference, ID_Grundbuch.
    int Flurstueck_Schluessel(const QString &Gemarkung, const QString &Flur, const QString &Zaehler,
                              const QString &Nenner, int &ID_Grundbuch) override;
    void Setze_Nutzungen_Import(bool Aktiv) override;
    void Save_Vertrag() override;
    QString Datenkiosk_Hinweis(int Vertrag_ID, int Gebaeude_ID) override;
    void Regelgrundstueck_Faktor(data::DataSet &Land, const QString &Feldname) override;
    bool Grdst_Regelgr() const override;
    void Kaufpreis_Bereinigt(data::DataSet &Land) override;
    void Protokolliere_Fehler(const QString &Routine, const std::exception &Fehler, bool Funktion) override;
    void Get_Vertrag_Gesperrt_Von(int ID, QString &Benutzer) override;
    void Tabelle_Beobachten(const QString &Tabelle) override;
    quint64 Tabellenstand(const QString &Tabelle) const override;
    void Get_RegNr_von_ID(int ID, QString &Nummer, int &Jahr) override;

    QStringList Get_Suche_SQL() const override;
    int Get_Suche_Anzahl() const override;
    bool Fill_Statistik_Temp(const QString &Suche_SQL_Text, int Session) override;
    data::DataSet *Liste() override;
    int Neue_Session_ID() override;
    // There is room for one source, m_treffer, which is a plain pointer and does not keep the
    // source alive.
    void Treffer_Anmelden(Trefferquelle *Quelle) override;
    void Treffer_Abmelden(Trefferquelle *Quelle) override;
    void Suchliste_Oeffnen_Erlauben(bool Erlaubt) override;
    data::DataSet *Ausgabe() override;

    void Show_Warten(const QString &Meldung) override;
    void Close_Warten() override;

    TModulspezifische_Einstellungen &Modulspezifische_Einstellungen() override;

private:
    // Held by reference: the data module must outlive this object, and the object cannot be
    // assigned.
    TDM_Datenbanken &m_dm;
    // Satz() returns a reference to this member, so the set is valid only as long as the service
    // object.
    Dienste m_satz;
    // the hits the result window holds (null without one)
    Trefferquelle *m_treffer = nullptr;
    // the defaults, when no main window hands its settings
    std::unique_ptr<TModulspezifische_Einstellungen> m_vorgaben;
};

} // namespace qz
