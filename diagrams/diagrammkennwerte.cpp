/*
 * Turns the rows of a diagram into captioned groups of results that are already formatted as text.
 * Berechne_Kennwerte puts the row count first, then has Merkmalsgruppe_Berechnen build a group for
 * each axis whose code is not 0. That helper gathers the present values of its axis in a
 * TMittelwert and formats the results as dates or as numbers, depending on the code.
 */
#include "diagrams/diagrammkennwerte.h"

#include "core/calcrout.h"
#include "core/tmittelwert.h"
#include "diagrams/diagrammmerkmal.h"
#include "platform/text/numberformat.h"

namespace qz::diagrams {

namespace {

QString Datumstext(long double tage)
{
    return Datum_aus_Tageszahl(double(tage)).toString(QStringLiteral("dd.MM.yyyy"));
}

Kennwertgruppe Merkmalsgruppe_Berechnen(const QList<Diagrammzeile> &Zeilen, const QString &Text, int Code, bool X)
{
    // Rows whose value is missing stay out, because their X or Y reads 0 and would distort the
    // minimum and the mean. This count can therefore be lower than the one under "Gesamt".
    TMittelwert mittel;
    for (const Diagrammzeile &z : Zeilen)
        if (!(X ? z.X_Fehlt : z.Y_Fehlt))
            mittel.Werte().Hinzufuegen(X ? z.X : z.Y);
    mittel.Berechnen();
    TExtendedListe &w = mittel.Werte();
    Kennwertgruppe g {Text, {}};
    g.Kinder << Kennwert {QStringLiteral("Anzahl (nicht leer)"), QString::number(w.Anzahl())};
    // Dates get no sum, since adding day numbers has no meaning. Their deviation is a length of
    // time, so it is printed in days with one decimal and not as a date.
    if (Ist_Datum(Code)) {
        g.Kinder << Kennwert {QStringLiteral("Minimum"), Datumstext(w.Minimum())}
                 << Kennwert {QStringLiteral("Maximum"), Datumstext(w.Maximum())}
                 << Kennwert {QStringLiteral("Median"), Datumstext(w.Median())};
        if (!mittel.Mittelwert_Leer())
            g.Kinder << Kennwert {QStringLiteral("Mittelwert"), Datumstext(mittel.Mittelwert())};
        if (!mittel.Standardabweichung_Leer())
            g.Kinder << Kennwert {
                QStringLiteral("Standardabweichung"),
                qz::text::formatFloat(QStringLiteral(".0"), double(Runden(1, mittel.Standardabweichung())))
                    + QStringLiteral(" Tage")};
        return g;
    }
    // The date codes have returned by now, so the format is empty only for a code outside 1 to 32.
    const QString format = Kennwert_Format(Code);
    auto text = [&format](long double v) {
        return format.isEmpty() ? qz::text::floatToStr(double(v)) : qz::text::formatFloat(format, double(v));
    };
    g.Kinder << Kennwert {QStringLiteral("Summe (nicht leer)"), text(w.Summe())}
             << Kennwert {QStringLiteral("Minimum"), text(w.Minimum())}
             << Kennwert {QStringLiteral("Maximum"), text(w.Maximum())}
             << Kennwert {QStringLiteral("Median"), text(w.Median())};
    if (!mittel.Mittelwert_Leer())
        g.Kinder << Kennwert {QStringLiteral("Mittelwert"), text(mittel.Mittelwert())};
    if (!mittel.Standardabweichung_Leer())
        g.Kinder << Kennwert {QStringLiteral("Standardabweichung"), text(mittel.Standardabweichung())};
    return g;
}

} // namespace

QList<Kennwertgruppe> Berechne_Kennwerte(const QList<Diagrammzeile> &Zeilen, const QString &X_Text, int X,
                                         const QString &Y_Text, int Y)
{
    QList<Kennwertgruppe> baum;
    baum << Kennwertgruppe {QStringLiteral("Gesamt"), {{QStringLiteral("Anzahl"), QString::number(Zeilen.size())}}};
    if (X != 0)
        baum << Merkmalsgruppe_Berechnen(Zeilen, X_Text, X, true);
    if (Y != 0)
        baum << Merkmalsgruppe_Berechnen(Zeilen, Y_Text, Y, false);
    return baum;
}

} // namespace qz::diagrams
