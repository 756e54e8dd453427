/*
 * Reads and writes settings of a group in the table EINSTELLUNGEN and parses such settings from an
 * XML file. Each database function works in its own transaction and commits at its end, so an
 * exception on the way undoes the whole call. The file parser touches no database; it only returns
 * pairs of KUERZEL and WERT.
 */
#include "dbwart/gis_einstellungen.h"

#include "core/lesegrenzen.h"

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QFile>
#include <QXmlStreamReader>

namespace qz::dbwart {

namespace {

// A transaction of its own, rolled back unless committed.
struct Eigene_Transaktion {
    explicit Eigene_Transaktion(fb::Database &db)
        : t(&db)
    {
        t.setDefaultAction(fb::TransactionAction::Rollback);
        t.start();
    }
    // Statements that use it are declared after the wrapper and so are destroyed before it.
    fb::Transaction t;
};

} // namespace

std::vector<GIS_Einstellung> Lese_GIS_Einstellungen(fb::Database &db, const QString &gruppe)
{
    Eigene_Transaktion tr(db);
    fb::Statement s(&db, &tr.t);
    s.setSql(QStringLiteral("SELECT ID, KUERZEL, WERT FROM EINSTELLUNGEN WHERE GRUPPE = :GRUPPE ORDER BY KUERZEL"));
    s.param(QStringLiteral("GRUPPE")).setValue(gruppe);
    std::vector<GIS_Einstellung> zeilen;
    for (s.execute(); !s.eof(); s.next())
        zeilen.push_back({s.asInteger(0), s.asString(1), s.asString(2)});
    s.close();
    tr.t.commit();
    return zeilen;
}

void Schreibe_GIS_Einstellungen(fb::Database &db, const std::vector<GIS_Einstellung> &zeilen)
{
    Eigene_Transaktion tr(db);
    fb::Statement s(&db, &tr.t);
    s.setSql(QStringLiteral("UPDATE EINSTELLUNGEN SET WERT = :WERT WHERE ID = :ID"));
    // One statement serves all rows with new parameter values. The single commit after the loop
    // makes the changes take effect together, and an ID that no longer exists simply updates
    // nothing.
    for (const GIS_Einstellung &z : zeilen) {
        s.param(QStringLiteral("WERT")).setValue(z.wert);
        s.param(QStringLiteral("ID")).setValue(z.id);
        s.execute();
    }
    tr.t.commit();
}

// Returns no value if the file cannot be opened, has another root element, is malformed or has a
// root without children.
std::optional<QList<QPair<QString, QString>>> Lies_GIS_Datei(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    qz::Lesegrenzen::Pruefe_XML_Datei(f);
    QXmlStreamReader xml(&f);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("GISEinstellungen"))
        return std::nullopt;
    QList<QPair<QString, QString>> paare;
    bool kinder = false;
    while (xml.readNextStartElement()) {
        kinder = true;
        if (xml.name() != QLatin1String("Einstellung")) {
            // Moves to the end of the unknown element; otherwise the loop would descend into its
            // children and take them for settings.
            xml.skipCurrentElement();
            continue;
        }
        // A part missing from the file stays an empty string, and the pair is kept nevertheless.
        QPair<QString, QString> paar;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("Kuerzel"))
                paar.first = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (xml.name() == QLatin1String("Wert"))
                paar.second = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else
                xml.skipCurrentElement();
        }
        paare << paar;
    }
    // The reading loops also end on a parse error, so it has to be asked for here before the pairs
    // are used. Unknown elements count as children: a file with nothing else gives an empty list,
    // not a missing value.
    if (xml.hasError() || !kinder)
        return std::nullopt;
    return paare;
}

void Uebertrage_GISEinstellung(fb::Database &db, const QString &kuerzel, const QString &wert, const QString &gruppe)
{
    Eigene_Transaktion tr(db);
    fb::Statement zaehlen(&db, &tr.t);
    zaehlen.setSql(
        QStringLiteral("SELECT count(*) AS ANZ FROM EINSTELLUNGEN WHERE GRUPPE = :GRUPPE AND KUERZEL = :KUERZEL"));
    zaehlen.param(QStringLiteral("GRUPPE")).setValue(gruppe);
    zaehlen.param(QStringLiteral("KUERZEL")).setValue(kuerzel);
    zaehlen.execute();
    const qint64 anzahl = zaehlen.asInteger(0);
    zaehlen.close();
    // An existing setting keeps its value; only a missing one is inserted, with its ID from the
    // generator.
    if (anzahl == 0) {
        fb::Statement einfuegen(&db, &tr.t);
        einfuegen.setSql(QStringLiteral("INSERT INTO EINSTELLUNGEN (GRUPPE, ID, KUERZEL, WERT) "
                                        "VALUES (:GRUPPE, GEN_ID(G_EINSTELLUNGEN, 1), :KUERZEL, :WERT)"));
        einfuegen.param(QStringLiteral("GRUPPE")).setValue(gruppe);
        einfuegen.param(QStringLiteral("KUERZEL")).setValue(kuerzel);
        einfuegen.param(QStringLiteral("WERT")).setValue(wert);
        einfuegen.execute();
    }
    tr.t.commit();
}

} // namespace qz::dbwart
