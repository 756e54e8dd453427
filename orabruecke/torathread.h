#pragma once

// One synchronisation of the Oracle table QZ_QUENDRA with the main
// database, on a worker thread: the contracts with valid parcel
// coordinates are read on both sides as text lines ("ID|REG_JAHR|REG_NR|
// RECHTSWERT|HOCHWERT", coordinates at the three decimals of the Oracle
// column), compared in memory, and only the differences are written: the
// lines of the main database alone are inserted (ADD), those of the Oracle
// table alone deleted (REMOVE), each list in one transaction, then
// duplicate rows removed. A read error on either side ends the run before
// anything is written. The worker reads the main database through an
// attachment of its own and holds the shared Oracle connection for the
// whole run: a second run waits until the first has ended. Its reports
// reach the user through the signal Meldung, delivered on the thread of
// whoever listens.

#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariant>

#include <functional>
#include <vector>

namespace qz::fb {
class Database;
}
namespace qz::odbc {
class Verbindung;
}

class TOraThread : public QThread
{
    Q_OBJECT
public:
    // What a run needs: the main database's name and connection parameters
    // (for an attachment of its own) and the stored Oracle connection.
    struct Auftrag {
        QString Datenbankname;
        QStringList Datenbankparameter;
        QString Datenbankpasswort;
        QString DataBase; // host:port/database
        QString Benutzer;
        QString Passwort;
        QString Treiber = QStringLiteral("Oracle");
        QString Datenbankattribut = QStringLiteral("DBQ");
        // only compare (the maintenance area's button): the connection is
        // expected open
        bool Nur_Abgleich = false;
    };

    // Made and started at once; frees itself when it ends. Its reports go
    // to Melden on the thread of the application's event loop.
    static void Starten(const Auftrag &Auftrag, std::function<void(const QString &)> Melden);
    // Waits until no run is left (program end, tests).
    static void Warte_Auf_Laeufe();

    // --- the steps, also used by the bridge window's test area ------------------
    // The lines of the main database (coordinates strictly between 0 and
    // 999999999999, or only above 0 without Obergrenze); Fehler says what
    // went wrong (the lines are then incomplete).
    static QStringList FBDaten(qz::fb::Database &Datenbank, bool Obergrenze, QString &Fehler);
    static QStringList ORADaten(qz::odbc::Verbindung &Oracle, QString &Fehler);
    // The sorted merge of the two line lists into the change lists.
    static void Vergleiche_Listen(const QStringList &FB, const QStringList &ORA, QStringList &ADD, QStringList &REMOVE);
    static QStringList Zerlege_Text(const QString &Trenner, const QString &Text);
    // A line from the five values of a row.
    static QString Zeile(const QVariant &ID, const QVariant &Jahr, const QVariant &Nummer, const QVariant &Rechtswert,
                         const QVariant &Hochwert);
    struct Anweisung {
        QString Sql;
        QVariantList Parameter;
    };
    // The statements of a change list ("ADD" or "REMOVE"); raises
    // std::runtime_error for a line whose values are not numbers.
    static std::vector<Anweisung> Erzeuge_Anweisungen(const QStringList &Zeilen, const QString &Art);
    // Applies a change list in one transaction; false (rolled back) with
    // the error.
    static bool InsertNewEntryInOracle(qz::odbc::Verbindung &Oracle, const QStringList &Zeilen, const QString &Art,
                                       QString &Fehler);
    static bool deleteduplicate(qz::odbc::Verbindung &Oracle, QString &Fehler);

signals:
    void Meldung(const QString &Text);

protected:
    void run() override;

private:
    explicit TOraThread(const Auftrag &Auftrag);
    void Gleiche_ab(qz::fb::Database &Datenbank, qz::odbc::Verbindung &Oracle);

    Auftrag m_auftrag;
};
