#include "core/dienste_datenbanken.h"

#include "core/mainwindowlink.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "core/tibquerytransaction.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

namespace qz {

Datenbanken_Dienste::Datenbanken_Dienste(TDM_Datenbanken &Datenbanken)
    : m_dm(Datenbanken)
    , m_satz {*this, *this, *this, *this, *this, *this}
{ }

Datenbanken_Dienste::~Datenbanken_Dienste() = default;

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

int Datenbanken_Dienste::Get_Next_Key(const QString &Prozedur)
{
    return m_dm.Get_Next_Key(Prozedur);
}

std::unique_ptr<TDBEinstellungen> Datenbanken_Dienste::DB_Einstellungen()
{
    auto e = std::make_unique<TDBEinstellungen>();
    e->setIBDatabase(m_dm.IBDatabase_Quendra);
    return e;
}

QString Datenbanken_Dienste::Benutzer_Name() const
{
    return m_dm.Benutzer_Name;
}

int Datenbanken_Dienste::Session_ID() const
{
    return m_dm.Session_ID;
}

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

int Datenbanken_Dienste::Offene_Vertrags_ID() const
{
    return m_dm.Offene_Vertrags_ID();
}

bool Datenbanken_Dienste::Get_Read_Only() const
{
    return m_dm.Get_Read_Only();
}

data::Query &Datenbanken_Dienste::Vertragsdaten()
{
    return *m_dm.IBQuery_Vertragsdaten;
}

data::Query &Datenbanken_Dienste::Land()
{
    return *m_dm.IBQuery_UnbebautesBaureifesLand;
}

data::Query &Datenbanken_Dienste::Grundbuch()
{
    return *m_dm.IBQuery_Grundbuch;
}

data::Query &Datenbanken_Dienste::Flurstuecke()
{
    return *m_dm.IBQuery_Flurstueck;
}

data::Query &Datenbanken_Dienste::Nutzungen()
{
    return *m_dm.IBQuery_Nutzungen;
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

bool Datenbanken_Dienste::Existiert_Flurstueck(const QString &Gemarkung, const QString &Flur, const QString &Nenner,
                                               const QString &Zaehler)
{
    return m_dm.Flurstueck_Vorhanden(Gemarkung, Flur, Zaehler, Nenner);
}

void Datenbanken_Dienste::Setze_Nutzungen_Import(bool Aktiv)
{
    m_dm.Alkis_Import_Aktiv = Aktiv;
}

QStringList Datenbanken_Dienste::Get_Suche_SQL() const
{
    return m_dm.Get_Suche_SQL();
}

int Datenbanken_Dienste::Get_Suche_Anzahl() const
{
    return m_dm.Get_Suche_Anzahl();
}

bool Datenbanken_Dienste::Fill_Statistik_Temp(const QString &Suche_SQL_Text, int Session)
{
    return m_dm.Fill_Statistik_Temp(Suche_SQL_Text, Session);
}

void Datenbanken_Dienste::Show_Warten(const QString &Meldung)
{
    m_dm.Show_Warten(Meldung);
}

void Datenbanken_Dienste::Close_Warten()
{
    m_dm.Close_Warten();
}

TModulspezifische_Einstellungen &Datenbanken_Dienste::Modulspezifische_Einstellungen()
{
    if (TModulspezifische_Einstellungen *e = MainWindowLink::current().Modulspezifische_Einstellungen())
        return *e;
    if (!m_vorgaben)
        m_vorgaben = std::make_unique<TModulspezifische_Einstellungen>();
    return *m_vorgaben;
}

} // namespace qz
