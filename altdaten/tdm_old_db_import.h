#pragma once

// The takeover of the contracts of an older, file-based database of the
// program (an Access file with the contract tables under the same table
// and column names). The file is read through the ODBC driver named
// (mdbtools' driver by default), read-only; each source contract becomes a
// new contract of the main database with new keys, copied with all its
// child rows in one transaction of its own: either the whole contract is
// stored, or nothing of it. Parent-child links follow from the order of
// the copy: each child row gets the new key of the parent row just
// written. Codes into lookup tables, the register number and the computed
// values are taken over unchanged.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qz {
class Anmeldedienst;
class Datenbankdienst;
class Vertragssitzung;
namespace fb {
class Statement;
class Transaction;
} // namespace fb
namespace odbc {
class Verbindung;
}
} // namespace qz

class TDM_Old_DB_Import
{
public:
    TDM_Old_DB_Import(qz::Datenbankdienst &Datenbank, qz::Anmeldedienst &Anmeldung, qz::Vertragssitzung &Vertrag);
    ~TDM_Old_DB_Import();
    TDM_Old_DB_Import(const TDM_Old_DB_Import &) = delete;
    TDM_Old_DB_Import &operator=(const TDM_Old_DB_Import &) = delete;

    // The ODBC driver of the older files and the attribute that names the
    // file in its connection text.
    QString Treiber = QStringLiteral("MDBTools");
    QString Dateiattribut = QStringLiteral("DBQ");

    // Closes an open file, then opens the file and reads its contract list
    // (by REG_JAHR and REG_NR_STR). False after the error message "Die
    // angegebene Datenbank läßt sich nicht öffnen." or "Tabelle
    // Vertragsdaten läßt sich in der Datenbank nicht öffnen.".
    bool Open_Datenbank(const QString &Datei);
    void Close_Datenbank();
    bool Offen() const;
    // Whether the file holds the table (names upper-cased and trimmed).
    bool Tabelle_Vorhanden(const QString &Tabelle) const;

    // The committee codes (designation, key) in list order, read when the
    // file is opened and while the codes are switched on.
    QStringList GAA_Bezeichnungen() const;
    // The key of the first code whose designation equals the text (upper
    // case, trimmed); -1 when none does.
    int Get_GAA_Kennung_ID(const QString &Bezeichnung) const;

    // The contract list of the open file and its current row.
    const QStringList &Vertragsspalten() const { return m_vertraege.spalten; }
    int Anzahl() const { return static_cast<int>(m_vertraege.zeilen.size()); }
    int Position() const { return m_position; }
    void Gehe_Zu(int Zeile) { m_position = Zeile; }
    QVariant Vertragswert(int Zeile, const QString &Spalte) const;
    QVariant Wert(const QString &Spalte) const { return Vertragswert(m_position, Spalte); }

    // Copies the current contract. The protocol is cleared and receives the
    // contract's lines, ending with a line of 17 asterisks: among them each
    // source value that was not taken (contract, table, column, text: one
    // that could not be read, a text with a character the database cannot
    // hold, a column the main database does not have; the column then keeps
    // the new row's value), each text that was cut to its column's length,
    // the rows the copy does not take (of a table it does not know, or that
    // the contract's object type has no place for), the committee text the
    // contract does not keep, and once per file each optional table the
    // file lacks (read as empty). Neue_Kennung:
    // the contract takes the committee code Kennung (a designation) in
    // place of its own.
    void Kopiere_Vertrag(QStringList &Protokoll, bool Neue_Kennung, const QString &Kennung);

    // The main database was disconnected (and connected again): the
    // module's transaction and statements are made anew on next use.
    void Verbindung_Erneuert();

    // Where the errors of opening go (an error box when not set; the
    // batch run sends them to its log).
    std::function<void(const QString &Text)> Fehler_Melden;

    // Called before the rows of a target table are written (tests make a
    // step fail).
    std::function<void(const QString &Tabelle)> Vor_Tabelle;

private:
    // Rows of the source, column names upper-cased.
    struct Quelle {
        QStringList spalten;
        QList<int> typen;
        QList<QVariantList> zeilen;
        int index(const QString &Spalte) const { return spalten.indexOf(Spalte); }
        QVariant wert(int Zeile, const QString &Spalte) const;
        bool leer() const { return zeilen.isEmpty(); }
    };
    // A column of a target table.
    struct Zielspalte {
        int typ = 0; // RDB$FIELD_TYPE
        int unterart = 0; // RDB$FIELD_SUB_TYPE
        int skala = 0;
        int laenge = 0; // characters of a text column
        bool pflicht = false; // NOT NULL
    };
    struct Zieltabelle {
        QHash<QString, Zielspalte> spalten;
    };

    void Melde(const QString &Text);
    Quelle Lese(const QString &Sql, const QVariantList &Parameter = {});
    // Reads a table the file may lack: a missing table reads as empty (one
    // protocol line per opened file); false (and no rows, with a protocol
    // line) when the table is there but cannot be read.
    bool Lese_Optional(Quelle &Ergebnis, const QString &Tabelle, const QString &Sql,
                       const QVariantList &Parameter = {});
    // A line of the protocol of the contract being copied.
    void Protokolliere(const QString &Zeile);
    // The line for rows of the source the copy does not take, when there are.
    void Nicht_Genommen(const QString &Tabelle, qsizetype Zeilen, const QString &Grund);
    // The number of rows of the source's table whose column holds the key
    // (0 for a table the file lacks or cannot read).
    qsizetype Zeilenzahl(const QString &Tabelle, const QString &Spalte, const QVariant &Schluessel);
    // The rows of the tables the copy does not know that belong to the
    // source's contract or building (Spalte ID_VERTRAGSDATEN or ID_GEBAEUDE).
    void Fremde_Zeilen(const QString &Spalte, const QVariant &Schluessel);
    const Zieltabelle &Ziel(const QString &Tabelle);
    qz::fb::Transaction &Transaktion();
    qz::fb::Statement &Anweisung(const QString &Sql);
    QVariant Neue_ID(const QString &Tabelle);
    // Writes one new row: the source row's columns that the target has and
    // the exclusion list does not name, over the presets, under the set
    // values; a target column ID gets a new key (unless set). The key of
    // the new row (invalid without an ID column).
    QVariant Anhaengen(const QString &Tabelle, const Quelle *Q, int Zeile, const QStringList &Ausnahmen,
                       const QVariantMap &Setzen, const QVariantMap &Vorgaben = {});
    void Anhaengen_Alle(const QString &Tabelle, const Quelle &Q, const QStringList &Ausnahmen,
                        const QVariantMap &Setzen);
    // A new memo row holding the source memo's text (empty when the source
    // has none); its key.
    QVariant Kopiere_Memo(const QVariant &Nummer);

    // What a new contract row and a new land row start with before the
    // source's columns are written over them (read once per opened file).
    QVariantMap Vertragsvorgaben();
    const QHash<QString, QString> &Landvorgaben();

    void Kopiere_Vertragsdaten(int Neu_ID, int Kennung);
    void Kopiere_Parteien(const QVariant &Alt, const QVariant &Neu);
    void Kopiere_Grundbuch(const QVariant &Alt, const QVariant &Neu, int Art);
    void Kopiere_Boden(const QVariant &Alt, const QVariant &Neu, int Art);
    void Kopiere_Teileigentum(const QVariant &Alt, const QVariant &Neu);
    void Kopiere_Erbbau(const QVariant &Alt, const QVariant &Neu);
    void Kopiere_Gebaeude(const QVariant &Alt, const QVariant &Neu, int Art);
    void Kopiere_Ein_Gebaeude(const Quelle &Gebaeude, int Zeile, const QVariant &Neu);
    void Kopiere_NHK2000(const QVariant &Altes_Gebaeude, const QVariant &Neues_Gebaeude);

    qz::Datenbankdienst &m_db;
    qz::Anmeldedienst &m_anmeldung;
    qz::Vertragssitzung &m_vertrag;
    std::unique_ptr<qz::odbc::Verbindung> m_quelle;
    QStringList m_tabellen;
    QList<QPair<QString, int>> m_kennungen;
    Quelle m_vertraege;
    int m_position = 0;
    QVariantList m_vertrag_zeile;
    std::unique_ptr<qz::fb::Transaction> m_t;
    QHash<QString, std::shared_ptr<qz::fb::Statement>> m_anweisungen;
    QHash<QString, Zieltabelle> m_ziele;
    std::optional<QString> m_ortsname;
    std::optional<QHash<QString, QString>> m_landvorgaben;
    // while a contract is copied: its protocol and its "number/year"
    QStringList *m_protokoll = nullptr;
    QString m_vertragsname;
    // the optional tables the file lacks, each said once
    QStringList m_fehlende_tabellen;
    // the tables of the file the copy does not read, with the column that
    // links their rows to a contract or a building
    QList<QPair<QString, QString>> m_fremde_tabellen;
};
