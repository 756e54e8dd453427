#pragma once

// The link to the valuation database of Korvel (WE_Datenbank.gdb, a
// Firebird database of its own with complexes ANLAGE, buildings GEBAEUDE
// and units EINHEIT). Korvel starts the program for one of its units: the
// link opens that database, takes the unit over into a new contract of the
// main database (Importiere_Einheit) and, when the clerk closes that
// contract, writes back to the unit that it was sold (Schreibe_Veraeusserung).
//
// The link connects with the account it is given (DB_Benutzer and
// DB_Passwort, which the program takes from the secret store); the program
// holds no password of the valuation database. Every value of the valuation
// database reaches a statement as a bound parameter; the names of the
// free-field mapping are taken only when they are columns of the
// valuation database's catalogue, and then quoted.
//
// The new contract is written in one transaction of the link's own on the
// main database: either the whole takeover is stored, or nothing of it.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <memory>

namespace qz {
class Anmeldedienst;
class Datenbankdienst;
namespace fb {
class Database;
class Statement;
class Transaction;
} // namespace fb
} // namespace qz

class Tdm_wedb : public QObject
{
    Q_OBJECT
public:
    Tdm_wedb(qz::Datenbankdienst &Datenbank, qz::Anmeldedienst &Anmeldung, QObject *parent = nullptr);
    ~Tdm_wedb() override;

    // --- start values (from the command line) ----------------------------------------
    QString FPfad; // \PFAD: the folder of the valuation database
    QString FServer; // \SERVER: empty for a local path
    QString FID_Einheit = QStringLiteral("-1"); // \ID_EINHEIT: "-1" none
    QString FBenutzer; // \WE_BENUTZER: (the program login Korvel hands over)
    QString FPasswort; // \WE_PASSWORT:
    bool FImport = false; // the import was asked for
    bool FUnix = false; // \UNIX: paths with "/"

    // The account of the valuation database.
    QString DB_Benutzer;
    QString DB_Passwort;

    // Land-register running numbers with leading zeros (settings "Korvel").
    bool Nullen_Auffuellen = false;
    int Laenge_Nullen = 4;

    // Where the free-field mapping is kept (values "Text1".."Text8",
    // "Num1".."Num8").
    QString Zuordnungsschluessel = QStringLiteral("Software\\QZSoftware\\WEDatenbank\\Quendra_Import");

    // "<server>:<folder>\WE_Datenbank.gdb" ("/" with \UNIX); the server only
    // with a folder; a folder without server is a file of this machine.
    QString Get_WEDatenbank_Pfad() const;

    // Opens the valuation database (path as Get_WEDatenbank_Pfad gives it):
    // the session number, the building columns (older databases lack
    // PASSIVHAUS, DENKMALSCHUTZ and AUFZUG) and the statements of the
    // takeover. False with the error text.
    bool Verbinde_WEDatenbank(const QString &Pfad, QString &Fehler);
    bool Verbunden() const;
    void Trennen();
    // The number P_SESSION gives; -1 when it gives none.
    int Get_Session_ID();
    int Session_ID() const { return FSession_ID; }
    // Whether the buildings are read with the older column list.
    bool Gebaeude_Alt() const { return FGebaeude_alt; }

    // After the contract taken over from the unit was stored: the unit's
    // sub-market and number of sales. A unit not sold before asks whether
    // it was a first sale of a new building (2) or of a conversion (3); a
    // unit sold before becomes a resale (4) with one sale more. 1 when
    // written, 0 when the clerk cancelled.
    int Schreibe_Veraeusserung(int Einheit);

    // Takes the unit FID_Einheit over into a new contract of the main
    // database and stores it: its key; -1 when nothing was taken over
    // (after the message), 0 when the new contract could not be stored.
    int Importiere_Einheit();

    // --- the free-field mapping ------------------------------------------------------------
    struct Zuordnung {
        QString Text; // TABLE.FIELD or TABLE.FIELD:LOOKUPTABLE
        QVariant Wert;
    };
    void Lese_Textzuordnungen();
    void Lese_Zahlzuordnungen();
    // The values of the mappings that name the table, from its row with the
    // key. A mapping whose field or lookup table the valuation database
    // does not have is refused: its value stays empty and it is listed.
    void Ermittle_Zuordnungswerte(const QString &Tabelle, const QVariant &ID);
    const std::array<Zuordnung, 8> &Textzuordnungen() const { return FTextzuordnungen; }
    const std::array<Zuordnung, 8> &Zahlzuordnungen() const { return FZahlzuordnungen; }
    const QStringList &Abgewiesene_Zuordnungen() const { return FAbgewiesen; }
    // The values of the last takeover whose text no list entry has ("name: \"text\"").
    const QStringList &Nicht_Zugeordnet() const { return FNicht_Zugeordnet; }
    // The values of the last takeover a column could not take whole (a text
    // that is no number for a number column, a character outside WIN1252,
    // a text cut to its column): table, column, value and what became of it.
    const QStringList &Nicht_Uebernommen() const { return FNicht_Uebernommen; }

    // A mapping value as the text of a free text field (numbers and dates
    // in the German form) and as the number of a free number field (empty
    // when it is none).
    static QString Zuordnung_Als_Text(const QVariant &Wert);
    static QVariant Zuordnung_Als_Zahl(const QVariant &Wert);

    // The unit's object kind (1 to 4, 0 unknown).
    int Lese_Objektart(const QVariant &Einheit);

    qz::fb::Database *WEDatenbank() const { return m_we.get(); }

private:
    // Rows read from the valuation database: columns upper-cased.
    struct Zeilen {
        QStringList Spalten;
        QList<QVariantList> Werte;
        QVariant Wert(int Zeile, const QString &Spalte) const;
        bool Leer() const { return Werte.isEmpty(); }
        int Anzahl() const { return static_cast<int>(Werte.size()); }
    };
    Zeilen Lese(const QString &Sql, const QVariantList &Parameter = {});
    QStringList Spalten_Von(const QString &Tabelle);
    bool Relation_Vorhanden(const QString &Tabelle);

    // --- writing the main database ---
    qz::fb::Statement &Anweisung(const QString &Sql);
    QVariant Hauptwert(const QString &Sql, const QVariantList &Parameter);
    QVariant Neue_ID(const QString &Tabelle);
    // A new row of the main table: the source row's columns the table has
    // (but not the excluded ones), then the set values; a column ID gets a
    // new key unless set. A value the column cannot take whole is named
    // (Nicht_Uebernommen). The key of the new row.
    QVariant Anhaengen(const QString &Tabelle, const Zeilen *Quelle, int Zeile, const QStringList &Ausnahmen,
                       const QVariantMap &Setzen);
    // A text of the valuation database's lookup table for a key, and the
    // key of the main database's table for that text; a key or a text the
    // tables do not have gives none and is noted for the clerk with the name
    // of the value (Angabe).
    QVariant Uebersetze(const QString &Quelltabelle, const QVariant &Schluessel, const QString &Zieltabelle,
                        const QString &Angabe);
    // The key of the main database's list (a table of this module) for a
    // value of the valuation database: a whole number is the key, a text the
    // entry of that name; a text without entry gives none and is noted for
    // the clerk with the name of the value.
    QVariant Listeneintrag(const QString &Liste, const QVariant &Wert, const QString &Angabe);

    // The contracts taken over from the unit before, by register number.
    QString Vertraege_Aus_Einheit(int Einheit);
    void Uebernehme_Anlage(int Vertrag);
    void Uebernehme_Zusatzobjekte(const QVariant &Anlage, int Vertrag);
    void Uebernehme_Grundbuch(const QVariant &Anlage, int Vertrag);
    void Uebernehme_Gebaeude(int Vertrag);
    void Uebernehme_Baujahr(const QVariant &Gebaeude);
    void Uebernehme_Lage(int Vertrag);
    void Uebernehme_Einheit(int Vertrag, const QVariant &Gebaeude);
    void Uebernehme_Teileigentum(int Vertrag);
    void Uebernehme_Freie_Definition(int Vertrag);
    QString Laufende_Nummer(const QVariant &Wert) const;

    qz::Datenbankdienst &m_db;
    qz::Anmeldedienst &m_anmeldung;
    std::unique_ptr<qz::fb::Database> m_we;
    std::unique_ptr<qz::fb::Transaction> m_weT;
    std::unique_ptr<qz::fb::Transaction> m_t;
    QHash<QString, std::shared_ptr<qz::fb::Statement>> m_anweisungen;
    // the columns of the main tables: Firebird's type and a text's length
    struct Zielspalte {
        int Typ = 0;
        int Laenge = 0;
        bool Zahl() const { return Typ == 7 || Typ == 8 || Typ == 10 || Typ == 16 || Typ == 27; }
    };
    QHash<QString, QHash<QString, Zielspalte>> m_ziele;
    QHash<QString, QStringList> m_quellspalten;

    int FSession_ID = -1;
    bool FGebaeude_alt = false;
    std::array<Zuordnung, 8> FTextzuordnungen;
    std::array<Zuordnung, 8> FZahlzuordnungen;
    QStringList FAbgewiesen;
    // the texts of the takeover without entry in the main database's lists
    QStringList FNicht_Zugeordnet;
    QStringList FNicht_Uebernommen;

    // the rows of the takeover
    Zeilen m_anlage;
    Zeilen m_gebaeude;
    Zeilen m_einheit;
    int m_objektart = 0;
    int m_art = 0;
    QVariant m_lagequalitaet;
    QVariant m_anzahlEinheiten;
    QVariant m_neuesGebaeude;
};
