#pragma once

// An older database of the program as the import reads it: an SQLite file
// read through its ODBC driver (standing in for the Access file), made of
// the contracts of an example database, each table with every column of the
// main database's table (the memo's text named F_TEXT as in the older
// files), numbers stored as the older files hold them and dates in the
// drivers' form with two-digit years. The older file has no table of the
// NHK 2000 modifications, and no NHK 2010 records (the older program kept
// none).

#include "altdaten/tdm_old_db_import.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/odbc/odbcverbindung.h"
#include "recalc/tdm_vertrag_komplettberechnung.h"
#include "tests/support/tabellenstand.h"
#include "tests/support/vertragsdatenbank.h"
#include "tests/support/vertragsmodule.h"

#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

namespace qz::test {

inline const char *const kAltquelleTabellen[] = {
    "VERTRAGSDATEN",    "MEMOFELDER",       "KAEUFER_VERKAUEFER", "KAEUFER_KONTAKT",
    "ZUS_OBJEKTE",      "GRUNDBUCH",        "FLURSTUECKE",        "NUTZUNGEN",
    "FREIE_DEFINITION", "BESONDERHEITEN",   "ABW_TEILBEREICHE",   "VERHAELTNISSE",
    "UNBEBAURLAND",     "LAGE_FL_SONSTIGE", "GRDST_ABSCHLAG",     "TEILEIGENTUM",
    "STELLPLAETZE",     "SONDERNUTZUNG",    "BAUTEILEINRICHTUNG", "ERBBAU",
    "HEIMFALL",         "GEBAEUDE",         "MIETEINHEITEN",      "BWK",
    "RND_BESTIMMUNG",   "NHK_ZUABSCHLAG",   "AUSSENANLAGEN",      "SACHWERT",
    "NHK_2000",         "NHK2000_SONSTIGE", "NHK2000_MOD_GRUNDW", "NHK_2000_AUSST_STD",
};

// The column type of the older file.
inline QString Altquelle_Typ(const fb::Column &c)
{
    switch (c.type) {
    case fb::SqlType::Char:
    case fb::SqlType::VarChar: return QStringLiteral("VARCHAR(%1)").arg(c.size);
    case fb::SqlType::SmallInt:
    case fb::SqlType::Integer:
    case fb::SqlType::BigInt: return c.scale < 0 ? QStringLiteral("DOUBLE") : QStringLiteral("INTEGER");
    case fb::SqlType::Float:
    case fb::SqlType::Double: return QStringLiteral("DOUBLE");
    case fb::SqlType::Timestamp:
    case fb::SqlType::Date: return QStringLiteral("DATE");
    default: return QStringLiteral("TEXT");
    }
}

// A value as the older file holds it: dates as the Access driver delivers
// them, with two-digit years.
inline QVariant Altquelle_Wert(const fb::Column &c, const QVariant &v)
{
    if (v.isNull())
        return {};
    if (c.type == fb::SqlType::Timestamp || c.type == fb::SqlType::Date)
        return QLocale::c().toString(v.toDateTime(), QStringLiteral("MM/dd/yy HH:mm:ss"));
    if (c.isExactNumeric())
        return v.toDouble();
    return v;
}

// Fills the connected older file with the tables of the main database
// Beispiel (each table of Tabellen that the database holds).
template <size_t N>
void Altquelle_Anlegen(odbc::Verbindung &quelle, const QString &Beispiel, const char *const (&Tabellen)[N])
{
    fb::Database beispiel;
    beispiel.setDatabaseName(Beispiel);
    beispiel.open();
    fb::Transaction t(&beispiel);
    quelle.Beginnen();
    for (const char *name : Tabellen) {
        const QString tabelle = QString::fromLatin1(name);
        fb::Statement s(&beispiel, &t);
        s.setSql(QStringLiteral("SELECT * FROM ") + tabelle);
        s.execute();
        QStringList spalten, platz;
        for (int i = 0; i < s.columnCount(); ++i) {
            const QString spalte = tabelle == QLatin1String("MEMOFELDER") && s.column(i).name == QLatin1String("TEXT")
                                       ? QStringLiteral("F_TEXT")
                                       : s.column(i).name;
            spalten << spalte + QLatin1Char(' ') + Altquelle_Typ(s.column(i));
            platz << QStringLiteral("?");
        }
        quelle.Abfrage(QStringLiteral("CREATE TABLE %1 (%2)").arg(tabelle, spalten.join(QStringLiteral(", "))));
        const QString einfuegen =
            QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(tabelle, platz.join(QStringLiteral(", ")));
        for (; !s.eof(); s.next()) {
            QVariantList werte;
            for (int i = 0; i < s.columnCount(); ++i)
                werte << Altquelle_Wert(s.column(i), s.isNull(i) ? QVariant() : s.value(i));
            quelle.Abfrage(einfuegen, werte);
        }
    }
    quelle.Commit();
}

// A main database as the set-up makes it (the starter lists, no contract),
// the program's data modules with a clerk who may edit and recalculate every
// contract, the recalculation answering its options dialog with `optionen`,
// and the import of an older file through the SQLite ODBC driver.
class AltdatenTest : public VertragsDatenbankTest
{
protected:
    AltdatenTest()
    {
        QFile::remove(path());
        EXPECT_TRUE(QFile::copy(Beispieldatenbank(0), path()));
        programm = std::make_unique<Vertragsmodule>();
        dm = programm->dm;
        dm->Recht_Zugang_Unbebaut = dm->Recht_Zugang_Bebaut = dm->Recht_Zugang_Erbbau = dm->Recht_Zugang_WTE = true;
        dm->Recht_Neuberechnen_Gesperrte = true;
        TDM_Vertrag_Komplettberechnung::Optionsdialog_Anzeigen() = [this](QObject *,
                                                                          recalc::Neuberechnungsoptionen &o) {
            o = optionen;
            return true;
        };
        import = std::make_unique<TDM_Old_DB_Import>(dm->Dienste().Datenbank, dm->Dienste().Anmeldung,
                                                     dm->Dienste().Vertrag);
        import->Treiber = QStringLiteral("SQLite3");
        import->Dateiattribut = QStringLiteral("Database");
    }
    ~AltdatenTest() override
    {
        import.reset();
        TDM_Vertrag_Komplettberechnung::Optionsdialog_Anzeigen() = nullptr;
    }

    // The older file: every contract of an example of that many contracts.
    void quelleAnlegen(int Anzahl)
    {
        datei = ordner.filePath(QStringLiteral("alt.db"));
        quelle.Verbinden(QStringLiteral("DRIVER=SQLite3;Database=") + odbc::Verbindungswert(datei));
        quelle.Zahlen_Binden = true;
        Altquelle_Anlegen(quelle, Beispieldatenbank(Anzahl), kAltquelleTabellen);
    }

    std::unique_ptr<Vertragsmodule> programm;
    TDM_Datenbanken *dm = nullptr;
    std::unique_ptr<TDM_Old_DB_Import> import;
    QTemporaryDir ordner;
    QString datei;
    odbc::Verbindung quelle;
    recalc::Neuberechnungsoptionen optionen;
};

} // namespace qz::test
