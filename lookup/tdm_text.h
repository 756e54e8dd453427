#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class TDM_Datenbanken;
namespace qz::fb {
class Transaction;
}
namespace qz::data {
class DataSource;
class Query;
} // namespace qz::data
namespace qz::odbc {
class Verbindung;
}

// A read-side copy of all data of one contract, apart from the datasets of
// the contract entry window, so that documents, exports and the contract
// copy can walk a contract without disturbing the one open for editing. The
// module never writes. Open the contract first (Open_Vertragsdaten), then
// the groups needed, and close the contract last: its rollback ends the
// module's transaction. One instance for the run.
class TDM_Text : public QObject
{
    Q_OBJECT
public:
    explicit TDM_Text(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_Text() override;

    // A dataset by its name ("IBQuery_Vertragsdaten" ...) and its data
    // source ("DS_Vertragsdaten", "dS_Nutzungen" ...); null when unknown.
    qz::data::Query *Query(const QString &Name) const;
    qz::data::DataSource *Quelle(const QString &Name) const;
    qz::data::Query &IBQuery_Vertragsdaten() const { return *Query(QStringLiteral("IBQuery_Vertragsdaten")); }

    std::unique_ptr<qz::fb::Transaction> IBTransaction_Edit;

    // --- groups: true when open; a failed open leaves the group closed ----------------
    bool Open_Vertragsdaten(int ID);
    void Close_Vertragsdaten();
    bool Open_UBBL();
    void Close_UBBL();
    bool Open_Erbbau();
    void Close_Erbbau();
    bool Open_Gebaeude();
    void Close_Gebaeude();
    bool Open_Teileigentum();
    void Close_Teileigentum();
    bool Open_Besonderheiten();
    void Close_Besonderheiten();
    bool Open_Adressen(quint8 Art);
    void Close_Adressen();
    bool Open_Ext_Objekte();
    void Close_Ext_Objekte();
    bool Open_NHK_Zuabschlag();
    void Close_NHK_Zuabschlag();
    // Without protection: errors pass to the caller, an open dataset stays.
    void Open_WTE_BauteilEinrichtung(quint8 Art);
    void Close_WTE_BauteilEinrichtung();
    void Open_Geb_BauteilEinrichtung(quint8 Art);
    void Close_Geb_BauteilEinrichtung();

    // --- aggregates of the open contract ---------------------------------------------
    // Sums: 0 on any error; rounded to whole numbers (half to even) where
    // noted.
    double Summe_Teileigentum_Werte();
    double Teileigentum_Wert(quint8 Art); // rounded
    double Summe_Besonderheiten(); // rounded
    double Summe_Besonderheiten_Wert(); // rounded
    double Summe_Sondernutzung(); // rounded
    // Counts: errors pass to the caller.
    int Anzahl_Besonderheiten();
    int Anzahl_Besonderheiten_Wert();
    int Anzahl_Besonderheiten_Gesamt();
    int Anzahl_Nebengebaeude(int ID);
    // The earliest fictitious year of construction of the building; 0
    // without NHK 2000 rows.
    int Get_Baujahr_Fiktiv(int ID);

    // --- files and the image archive ---------------------------------------------------
    // The wanted name, or "name(1).ext", "name(2).ext" ... while a file of
    // that name exists and is in use; a file not in use is taken as it is.
    static void Eindeutiger_Dateiname(const QString &Gewuenscht, QString &Dateiname);
    // True when the existing file cannot be opened for reading and writing
    // without sharing (another program holds it).
    static bool Datei_In_Benutzung(const QString &Dateiname);
    // Connects to the database of the outside image and document archive
    // (an Access file) through ODBC; false after the error box.
    bool Verbinde_THP();
    // The archive file (\THPDB:) and its server (\THPSERVERNAME:), set by
    // the main window from its command line.
    QString THP_DB;
    QString THP_Servername;
    // The ODBC driver that reads Access files (mdbtools' by default) and the
    // attribute that names the file.
    QString THP_Treiber = QStringLiteral("MDBTools");
    QString THP_Dateiattribut = QStringLiteral("DBQ");
    qz::odbc::Verbindung &ADOConnectionTHP();
    QString THP_Verbindungstext() const;

private:
    struct Datensatz;
    Datensatz *Suche(const QString &Name) const;
    qz::data::Query &Q(const char *Name) const;
    // Opens the group after closing it; false (closed again) on any error.
    bool Gruppe(void (TDM_Text::*Schliessen)(), const std::function<void()> &Oeffnen);
    void Schliesse(std::initializer_list<const char *> Namen);
    int Vertrag() const;
    double Summe(const QString &Sql, bool Gerundet);
    int Anzahl(const QString &Sql);
    // The first column of the first row (0 without one) of a statement
    // with the parameter ID, in the central edit transaction.
    int Ganzzahl(const QString &Sql, int ID);
    void Bewirtschaftung_Folgen(qz::data::Query &Quelle, const char *Ziel);
    void Vertragsdaten_Berechnen();
    void Vertragsdaten_Geoeffnet();

    QPointer<TDM_Datenbanken> m_dm;
    std::vector<std::unique_ptr<Datensatz>> m_datensaetze;
    std::unique_ptr<qz::odbc::Verbindung> m_thp;
};
