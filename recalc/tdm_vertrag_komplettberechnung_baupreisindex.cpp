// The building price index of the first building brought to the contract
// date: the value of the building's index series on the base year of its
// NHK values, as the production-cost dialog determines it. Table and
// column come from the fixed lists of the index series, the date is bound.

#include "recalc/tdm_vertrag_komplettberechnung.h"

#include "buildings/herstellungskosten.h"
#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/mainwindowlink.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "schema/baupreisindex_daten.h"

#include <QLocale>

using qz::data::Field;
using qz::recalc::Datensatz;

void TDM_Vertrag_Komplettberechnung::Calc_Baupreisindex_Gebaeude(int Basisjahr)
{
    qz::data::Query &g = Menge(Datensatz::Gebaeude);
    const qz::data::Query &v = Menge(Datensatz::Vertragsdaten);
    if (!g.isActive() || g.isEmpty() || !v.isActive() || v.isEmpty())
        return;
    // a building without NHK gets no index, nor one without its base year
    // or a contract date (the end of the run names them)
    if (!Darf_Berechnen("GEBAEUDE", "NHK_BAUPREISINDEX"))
        return;
    const Field &vertragsdatum = v.fieldByName(QStringLiteral("VERTRAGSDATUM"));
    const QDate d = vertragsdatum.isNull() ? QDate() : vertragsdatum.asDateTime().date();
    const QString name = g.fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
    const qz::schema::Baupreisindexreihe reihe =
        qz::schema::Reihe_Aus_Name(g.fieldByName(QStringLiteral("BPI_TABELLE")).asString());
    // every base year with a column of the series is read (2005 and 2015 too)
    const std::optional<QString> spalte = qz::schema::Basisjahr_Spalte(Basisjahr);
    if (!spalte || !d.isValid()) {
        Gebaeudewert_Belassen(QStringLiteral("Baupreisindex Stichtag"),
                              {!spalte ? QStringLiteral("Basisjahr der NHK") : QStringLiteral("Vertragsdatum")});
        return;
    }
    std::vector<qz::buildings::Indexzeile> zeilen;
    qz::fb::Statement &q = m_db.Anweisung(QStringLiteral("SELECT JAHR, QUARTAL, %1 FROM %2 WHERE ID > 0")
                                              .arg(*spalte, QString::fromLatin1(qz::schema::Indextabelle(reihe))));
    q.execute();
    for (; !q.eof(); q.next()) {
        qz::buildings::Indexzeile z;
        z.Jahr = static_cast<int>(q.asInteger(0));
        if (!q.isNull(1))
            z.Quartal = static_cast<int>(q.asInteger(1));
        z.Datum = qz::schema::Indexdatum(z.Jahr, z.Quartal);
        if (!q.isNull(2))
            z.Wert = q.asDouble(2);
        zeilen.push_back(z);
    }
    q.close();
    if (zeilen.empty())
        return;
    std::stable_sort(
        zeilen.begin(), zeilen.end(),
        [](const qz::buildings::Indexzeile &a, const qz::buildings::Indexzeile &b) { return a.Datum < b.Datum; });
    Edit_DataSet(g);
    Field &index = g.fieldByName(QStringLiteral("NHK_BAUPREISINDEX"));
    // the series is on the NHK's base year, whose own index is 100: an
    // empty base index takes it, as the production-cost dialog gives it
    const auto basis = [&g] {
        Field &b = g.fieldByName(QStringLiteral("NHK_BAUPREISINDEXB"));
        if (Ist_Null(b.isNull() ? 0.0 : b.asFloat()))
            b.setAsFloat(100);
    };
    const QString datum = QLocale(QLocale::German, QLocale::Germany).toString(d, QStringLiteral("dd.MM.yyyy"));
    const QString ohneIndex = QStringLiteral("Baupreisindex zum Basisjahr %1 für den %2 in der Tabelle \"%3\"")
                                  .arg(QString::number(Basisjahr), datum, qz::schema::Reihenname(reihe));
    // a reference date with its own row: that row's value, kept when one is
    // stored; a row without a value of the base year leaves the index as captured
    if (qz::buildings::Ist_Indexstichtag(d) && d <= zeilen.back().Datum) {
        for (const qz::buildings::Indexzeile &z : zeilen)
            if (z.Datum == d) {
                if (!z.Wert) {
                    Gebaeudewert_Belassen(QStringLiteral("Baupreisindex Stichtag"), {ohneIndex});
                    return;
                }
                if (index.isNull())
                    index.setAsFloat(static_cast<double>(Runden(1, *z.Wert)));
                basis();
                return;
            }
    }
    const TModulspezifische_Einstellungen *m = qz::MainWindowLink::current().Modulspezifische_Einstellungen();
    const qz::buildings::BPI_Ergebnis e =
        qz::buildings::Ermittle_Baupreisindex(zeilen, d, m && m->BPI_Letzten, std::nullopt);
    if (!e.Vorschlag) {
        // no index before the first row: left as it is, never 0 (which would wipe the production cost)
        Gebaeudewert_Belassen(QStringLiteral("Baupreisindex Stichtag"), {ohneIndex});
        return;
    }
    index.setAsFloat(*e.Vorschlag);
    basis();
    if (e.Nach_Letztem_Index && e.Letzte) {
        // the contract takes the last published row: said in its notes
        const QString h = QStringLiteral("Gebäude '") + name + QStringLiteral("': ")
                          + qz::buildings::Nach_Letztem_Index_Hinweis(d, *e.Letzte);
        Hinweis(h, h);
    } else {
        // the row of an earlier quarter where the series lacks the one the
        // date falls in: said which row it took
        const qz::buildings::Indexzeile *genommen = nullptr;
        for (const qz::buildings::Indexzeile &z : zeilen)
            if (z.Datum <= d)
                genommen = &z;
        int jahr = d.year(), quartal = 4;
        while (quartal >= 1 && qz::schema::Indexdatum(jahr, quartal) > d)
            --quartal;
        if (quartal == 0) {
            --jahr;
            quartal = 4;
        }
        if (genommen && (genommen->Jahr != jahr || genommen->Quartal != quartal)) {
            const QString h =
                QStringLiteral("Gebäude '%1': Baupreisindex Stichtag aus der Zeile \"%2\" der Tabelle \"%3\" "
                               "angesetzt; für das %4 enthält sie keinen Baupreisindex zum Basisjahr %5.")
                    .arg(name, qz::schema::Zeilenname(genommen->Jahr, genommen->Quartal), qz::schema::Reihenname(reihe),
                         qz::schema::Zeilenname(jahr, quartal), QString::number(Basisjahr));
            Hinweis(h, h);
        }
    }
    const QString t = QStringLiteral("Die automatisierte Neuberechnung unterstützt die Aktualisierung NHK-Wert durch "
                                     "einen BPI-Werte für das Gebäude '")
                      + name + QStringLiteral("' im aktuellen Vertrag.");
    if (!Hinweise.contains(t))
        Hinweise << t;
}
