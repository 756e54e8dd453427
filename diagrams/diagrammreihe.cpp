/*
 * Prepares the data of a diagram in steps that need no window. Vertraege_Sammeln checks the
 * selected contracts against the chosen codes and delivers their IDs, Zeilen_Lesen turns the rows
 * of the diagram data into points with labels, and Grenzen derives the bounds of an axis from
 * those points. Verschoben moves such bounds. No state is kept between the calls; both data sets
 * belong to the caller.
 */
#include "diagrams/diagrammreihe.h"

#include "core/dialogs.h"
#include "diagrams/diagrammmerkmal.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/rowkeeper.h"

#include <algorithm>

namespace qz::diagrams {

Sammlung Vertraege_Sammeln(qz::data::DataSet &Ausgabe, int X, int Y, bool Statistik, QList<int> &IDs,
                           const std::function<void(int anzahl)> &Start)
{
    IDs.clear();
    // A data set that is not open counts as an empty selection: the result is Ok with no IDs.
    if (!Ausgabe.isActive())
        return Sammlung::Ok;
    Ausgabe.fetchAll();
    if (Start)
        Start(Ausgabe.recordCount());
    for (data::Walk walk(Ausgabe, data::RowKeeper::Controls::Disable); !Ausgabe.eof(); Ausgabe.next()) {
        IDs << Ausgabe.fieldByName(QStringLiteral("ID")).asInteger();
        if (!Objektart_Gueltig(Ausgabe.fieldByName(QStringLiteral("ART")).asInteger(), X, Y)) {
            MessageDlg(QStringLiteral("Vertrag %1/%2 hat eine ungültige Objektart für diese Auswahl.")
                           .arg(Ausgabe.fieldByName(QStringLiteral("REG_NR_STR")).asString(),
                                Ausgabe.fieldByName(QStringLiteral("REG_JAHR")).asString()),
                       MessageType::Information, DialogButton::Ok);
            // The IDs gathered so far are dropped, so a caller never gets part of a selection
            // together with a failure.
            IDs.clear();
            return Sammlung::Ungueltige_Objektart;
        }
    }
    // Exactly 10,000 contracts still pass. The limit is tested after the walk, so a contract of an
    // unsuitable type is reported first, even in a selection that is too large.
    if (IDs.size() > kMaximaleVertraege) {
        MessageDlg(QStringLiteral("Die Selektionsmenge übersteigt 10.000 Datensätze.\n\r")
                       + (Statistik ? QStringLiteral("Eine korrekte Berechnung ist daher nicht möglich.\n\r")
                                    : QStringLiteral("Eine Darstellung im Diagramm ist daher nicht möglich.\n\r"))
                       + QStringLiteral("Bitte verringern Sie die Anzahl der Verträge."),
                   MessageType::Error, DialogButton::Ok);
        IDs.clear();
        return Sammlung::Zu_Viele;
    }
    return Sammlung::Ok;
}

QList<Diagrammzeile> Zeilen_Lesen(qz::data::DataSet &Daten, int X, int Y, const std::function<void()> &Schritt)
{
    QList<Diagrammzeile> zeilen;
    auto spalte = [&Daten](const QString &name) -> QVariant {
        const qz::data::Field *f = Daten.findField(name);
        // A column absent from the data set yields an invalid QVariant, which is read as a missing
        // value and not as an error.
        return f ? f->value() : QVariant();
    };
    for (data::Walk walk(Daten); !Daten.eof(); Daten.next()) {
        if (Schritt)
            Schritt();
        const Merkmalswert x = Lese_Merkmalswert(spalte, X);
        const Merkmalswert y = Lese_Merkmalswert(spalte, Y);
        zeilen << Diagrammzeile {x.Wert, y.Wert, x.Fehlt, y.Fehlt,
                                 Daten.fieldByName(QStringLiteral("REG_NR_STR")).asString() + QLatin1Char('/')
                                     + Daten.fieldByName(QStringLiteral("REG_JAHR")).asString()};
    }
    return zeilen;
}

std::optional<Achsengrenzen> Grenzen(const QList<Diagrammzeile> &Zeilen, bool X, bool Datum)
{
    if (Zeilen.isEmpty())
        return std::nullopt;
    auto wert = [X](const Diagrammzeile &z) { return X ? z.X : z.Y; };
    double lo = wert(Zeilen.first()), hi = lo;
    for (const Diagrammzeile &z : Zeilen) {
        lo = std::min(lo, wert(z));
        hi = std::max(hi, wert(z));
    }
    if (Datum) {
        // With a span of 1000 days the margin is 20 days. When all dates are equal it is one day,
        // so the axis keeps a width.
        const double rand = std::max((hi - lo) * 0.02, 1.0);
        return Achsengrenzen {lo - rand, hi + rand};
    }
    // Values from 100 to 200 give an axis from 98 to 204.
    return Achsengrenzen {lo * 0.98, hi * 1.02};
}

// The width stays the same: 100 to 200 moved by 10 percent becomes 110 to 210, and a negative
// percentage moves it down.
Achsengrenzen Verschoben(Achsengrenzen g, double Prozent)
{
    const double d = (g.Max - g.Min) * Prozent / 100.0;
    return {g.Min + d, g.Max + d};
}

} // namespace qz::diagrams
