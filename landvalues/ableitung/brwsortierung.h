#pragma once

// The grouping keys of step 1 (table BRWABLEITUNGSORTIERUNG): caption,
// table and column of the key and the relation that links the table to the
// contract. The rows are maintained outside the program's windows, so the
// names they carry are checked against the database's catalogue before
// they enter a statement, and a relation is taken only as COLUMN = COLUMN.

#include <QList>
#include <QString>
#include <QStringList>

namespace qz::fb {
class Database;
}

namespace qz::brw {

class BRWSortierungen
{
public:
    struct Spalte {
        QString Tabelle;
        QString Feld;
    };
    struct Verbindung {
        QString Tabelle;
        QString Bedingung; // "T1.C1 = T2.C2"
    };

    // Reads and checks every row; raises qz::Exception with the row's
    // caption when a name is not in the catalogue or a relation is no join.
    static BRWSortierungen Lesen(fb::Database &Datenbank);
    // The captions in the order of ID.
    static QStringList Bezeichnungen(fb::Database &Datenbank);
    // BEZ or FELD of the row ID = Index + 1; empty when there is none.
    static QString Wert(fb::Database &Datenbank, int Index, bool Bezeichnung);

    // The key columns (each column name once), the tables joined beside
    // VERTRAGSDATEN and UNBEBAURLAND, and the relations between those two.
    const QList<Spalte> &Spalten() const { return m_spalten; }
    const QList<Verbindung> &Verbindungen() const { return m_verbindungen; }
    const QStringList &Bedingungen() const { return m_bedingungen; }

    // A name as the catalogue holds it (upper case), or empty when it is no
    // plain name.
    static QString Name(const QString &Text);
    // "T1.C1 = T2.C2" of a relation text, or empty when it is none.
    static QString Verknuepfung(fb::Database &Datenbank, const QString &Text);

private:
    QList<Spalte> m_spalten;
    QList<Verbindung> m_verbindungen;
    QStringList m_bedingungen;
};

} // namespace qz::brw
