#pragma once

// The arithmetic of step 2 of the derivation, free of any database: the
// means of a zone's values with the iterative exclusion of outliers, the
// most frequent value of a lookup characteristic, and the proposal of the
// new definition from the mean and the previous standard land value.

#include "landvalues/ableitung/brwmerkmal.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qz::brw {

// How step 2 treats a characteristic.
enum class BRWMittelArt { Keine, Numerisch, Mass, Bonitaet, Kategorie };
enum class BRWVorschlagArt { Keiner, Numerisch, Bonitaet, Kategorie };

struct BRWSchritt2Merkmal {
    BRWMittelArt mittel = BRWMittelArt::Keine;
    BRWVorschlagArt vorschlag = BRWVorschlagArt::Keiner;
    const char *muster = ""; // value pattern of the mean and per-sale values
    const char *spalte = ""; // land data column (numeric), lookup or land column (categorical)
    int mass = 0; // measure code 1 GFZ, 2 GRZ, 3 BMZ
    const char *brw_spalte = ""; // column of the previous standard land value
    const char *brw_muster = ""; // its pattern; empty: taken as text
    const char *ausdruck = ""; // categorical: the value expression
    const char *tabelle = ""; // categorical: the lookup table (empty: none)
};
const BRWSchritt2Merkmal &BRWSchritt2_Merkmal(TBRWMerkmal Merkmal);

// The values of the sales of one characteristic, in the order of the
// sales. A sale without a row takes no part and gets no per-sale value; an
// empty one gets an empty per-sale value and takes no further part.
struct BRWSchritt2Wert {
    int vertrag = 0;
    bool zeile = true;
    std::optional<double> wert;
};

struct BRWMittelErgebnis {
    QString Mittelwert;
    QString Sigma;
    int Anzahl = 0;
    // per sale: the value text (empty for an empty value) and the outlier mark
    QStringList Texte;
    std::vector<bool> Ausreisser;
};

// The mean of the kind (numeric, measure or Bonität) with the outlier bound
// in percent (none or zero: no exclusion).
BRWMittelErgebnis Berechne_Mittel(BRWMittelArt Art, const char *Muster, const std::vector<BRWSchritt2Wert> &Werte,
                                  std::optional<double> Schranke);

struct BRWHaeufigkeit {
    QString Mittelwert;
    int Anzahl = 0;
    QStringList Haeufigkeiten; // "value=count"
};
// The most frequent value of the rows (value, count) in their order; empty
// when two values share the highest count.
BRWHaeufigkeit Haeufigkeiten_Lesen(const std::vector<std::pair<QString, int>> &Zeilen);

// The proposal of the new definition.
QString Vorschlag_Numerisch(const QString &Mittelwert, const QString &BRW_Alt, std::optional<double> Bereich,
                            std::optional<double> Rundung);
QString Vorschlag_Bonitaet(const QString &Mittelwert, const QString &BRW_Alt, std::optional<double> Bereich,
                           std::optional<double> Rundung);
QString Vorschlag_Kategorie(const QString &Mittelwert, const QStringList &Haeufigkeiten, const QString &BRW_Alt,
                            std::optional<double> Bereich);

} // namespace qz::brw
