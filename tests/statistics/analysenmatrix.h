#pragma once

// A value matrix for the analyses built in memory: columns by abbreviation
// and kind ('z' a calculation column of numbers, 'd' a decimal field, 't'
// a text field, 'a' a date field), one contract per row unless repeated.

#include "core/teingabefeld.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

#include <QVariant>

#include <memory>
#include <vector>

namespace qz::test {

inline void Analysenmatrix_Spalte(TStatistikmodulBerechnungspalten &m, const QString &kuerzel, char art)
{
    if (art == 'z') {
        m.Spalte_Hinzufuegen(QStringLiteral("1"), kuerzel, 2);
        return;
    }
    TEingabefeld::Daten d;
    d.id = m.Spaltenanzahl() + 1;
    d.tabellenId = 1;
    d.tabellenpraefix = QStringLiteral("VD_");
    d.feldname = kuerzel;
    d.bezeichnung = QStringLiteral("Feld ") + kuerzel;
    d.art = art == 't' ? 4 : art == 'a' ? 2 : 1;
    m.Feld_Anhaengen(std::make_unique<TEingabefeld>(d, 18)).Setze_Bezeichnung(kuerzel);
}

// rows: one QVariant per column (null: empty cell; a string in a text
// column, else a number); vertraege: the contract of each row (default 1..n)
inline void Analysenmatrix_Zeilen(TStatistikmodulBerechnungspalten &m, const std::vector<std::vector<QVariant>> &zeilen,
                                  std::vector<int> vertraege = {})
{
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const int v = vertraege.empty() ? int(i) + 1 : vertraege[i];
        m.Zeile_Anhaengen_Ohne_Objektart(v, QString::number(v), v, 2020);
        for (size_t j = 0; j < zeilen[i].size(); ++j) {
            const QVariant &w = zeilen[i][j];
            if (w.isNull())
                continue;
            TStatistikmodulBerechnungspalte *s = m.GetSpalte(int(j));
            const int id = v * 100 + int(j);
            if (w.typeId() == QMetaType::QString)
                s->Setze_Wert(int(i), new TStatistikmodulBerechnungsWertString(id, w.toString()));
            else if (s->Eingabefeld() && s->Eingabefeld()->Werttyp() == 2)
                s->Setze_Wert(int(i), TStatistikmodulBerechnungsWertDatum::Create_Mit_ID(id, w.toDouble()));
            else
                s->Setze_Wert(int(i), TStatistikmodulBerechnungsWertFloat::Create_Mit_ID(id, w.toDouble()));
        }
    }
    m.Gleiche_Zeilen_Markieren();
    m.Matrix_Aufbauen();
}

} // namespace qz::test
