#pragma once

// The mirror of one contract in the purchase-price PostGIS database of the
// SC GIS link: the history table holds one row per cadastre geometry of each
// parcel with the contract's values, the graphics table one row per
// contiguous area of the contract (the union of touching parcels) with its
// status. A run brings the mirror of one contract in line with the main
// database (after a save) or removes it (after a deletion); the protocol
// window TPostGISSync shows its lines.
//
// Connections: the comparison reads go through a read-only connection to the
// purchase-price database, every change (and the reads of the graphics
// rebuild) through a writing one, the parcel geometries are read from the
// cadastre database. All changes of a run are one transaction of the writing
// connection: a run that fails leaves the mirror as it was before it.
// Every value travels bound; table names come from the settings and are
// checked (TPostGISDBConnection::Tabelle).
//
// Protocol lines: "dd.mm.yyyy - hh:nn:ss:   " and the message; warnings
// with "WARNUNG: ", errors with "EXCEPTION: " before the message. With the
// setting DBMessageLog "TRUE" every line is also written into the main
// database's table GIS_SYNCHRONISIERUNG (in a transaction of its own, so
// that the line stays whatever becomes of the contract's transaction).

#include "gis/postgis/tpostgisdbconnection.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class TSCGISEinstellungen;

namespace qz {
class Anmeldedienst;
class Datenbankdienst;
} // namespace qz

class TPostGISAbgleich
{
public:
    // What a run shows: its protocol lines and the position of its progress
    // bar (0 to Fortschritt_Ende, in steps of 10).
    class Anzeige
    {
    public:
        virtual ~Anzeige() = default;
        virtual void Zeile(const QString &zeile) = 0;
        virtual void Fortschritt(int position) = 0;
    };
    static constexpr int Fortschritt_Ende = 40;

    // One parcel of the contract (a row of the parcel query), its values as
    // read from the main database.
    struct Flurstueck {
        QVariantMap werte; // by column name (upper case)
        QString text(const char *spalte) const;
    };

    // The connections are made here and opened by the run; when one cannot
    // be opened and no password of its database is stored, the password is
    // asked for and, when it serves, stored.
    TPostGISAbgleich(qz::Datenbankdienst &datenbank, qz::Anmeldedienst &anmeldung, int vertragId,
                     TSCGISEinstellungen &einstellungen, Anzeige *anzeige = nullptr);
    ~TPostGISAbgleich();

    // The synchronise run: copies a contract the history does not know,
    // else compares its values and parcels, rebuilds its graphics rows when
    // anything changed, and reports the end or the failure (a message box
    // through qz::Dialogs). The connections are closed afterwards.
    void Abgleich_Ausfuehren();
    // The delete run: removes the contract's history and graphics rows.
    void Loeschen_Ausfuehren();

    bool Warnung() const { return m_warnung; }
    bool Geaendert() const { return m_geaendert; }
    const QStringList &Protokoll() const { return m_protokoll; }

    // The steps of a run (each writes its protocol lines; errors pass on).
    bool Pruefe_Historie();
    void Kopiere_Vertrag();
    bool Gleiche_Vertragsdetails_ab();
    // How a value of the mirror is compared and written.
    enum class Wertart { Text, Zahl, Ganzzahl, Datum };
    bool Aktualisiere_Feld(const QVariant &neu, const QVariant &alt, const QString &spalte, Wertart art);
    bool Gleiche_Flurstuecke_ab();
    void Uebertrage_Flurstueck(const Flurstueck &f);
    void Loesche_Historie_Datensatz(const QVariant &hid, const QString &flur, const QString &gemarkung,
                                    const QString &zaehler, const QString &nenner);
    void Loesche_Historie();
    void Loesche_Grafik();
    void Aktualisiere_Grafiktabelle();

    void Protokoll_Info(const QString &meldung);
    void Protokoll_Warnung(const QString &meldung);
    void Protokoll_Exception(const QString &meldung);

    // Whether a buyer or seller type is the town: "Gemeinde" (the delivered
    // list) or "Stadt".
    static bool Ist_Stadt(const QString &typ);
    // "V" when the seller's type is the town, else "K" when the buyer's
    // type is, else empty.
    static QString Ermittle_Stadt_Kennung(const QString &verkaeufer, const QString &kaeufer);
    // Whether two values of the mirror and the contract are the same: both
    // empty, equal as numbers (a "," counts as "."), equal as dates, or
    // equal as trimmed texts.
    static bool Gleich(const QVariant &a, const QVariant &b);
    // A value of the main database as it is written into the mirror: an
    // empty number or date as NULL, a number with "," read as ".".
    static QVariant Bindewert(const QVariant &wert, Wertart art);

    // The time of a protocol line (settable for tests).
    std::function<QDateTime()> Jetzt = [] { return QDateTime::currentDateTime(); };

private:
    void zeile(const QString &text, const QString &praefix);
    void Schreibe_DB_Protokoll(const QString &nachricht);
    void fortschritt(int schritte = 1);
    QList<Flurstueck> flurstuecke();
    Flurstueck vertragswerte();
    void schliessen();
    void verbinden(TPostGISDBConnection &verbindung, const QString &passwortSchluessel, const QString &server,
                   const QString &datenbank, const QString &benutzer);
    void tabellenPruefen();

    qz::Datenbankdienst &m_db;
    qz::Anmeldedienst &m_anmeldung;
    int m_vertragId;
    TSCGISEinstellungen &m_einstellungen;
    Anzeige *m_anzeige;
    std::unique_ptr<TPostGISDBConnection> m_lesen;
    std::unique_ptr<TPostGISDBConnection> m_schreiben;
    std::unique_ptr<TPostGISDBConnection> m_alk;
    QString m_historie; // checked table names
    QString m_grafik;
    QString m_flurstuecke;
    bool m_warnung = false;
    bool m_geaendert = false;
    int m_position = 0;
    QStringList m_protokoll;
};
