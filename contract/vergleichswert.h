#pragma once

// The computation of the comparison-value row (VERGLEICHSWERT) of a
// contract: for each of the twelve characteristics an adjustment factor
// from a conversion-coefficient table or a formula, the overall factor of
// the ticked ones, the adjusted price and the price change against the
// reference value. Works on any dataset with the columns of the row.

#include "core/dialogs.h"

#include <QString>

#include <functional>

namespace qz::data {
class DataSet;
}
class TDM_Datenbanken;

namespace qz::contract {

inline constexpr int kVergleichsmerkmale = 12;

// What a characteristic's coefficient is read with (Mn_QUELLE, Mn_GRUPPE,
// Mn_NSL, Mn_DATUMSWERT) and the value it is read for.
struct Koeffizientenanfrage {
    QString Ordner;
    QString Quelle;
    QString Gruppe;
    bool Nummerisch = false; // Mn_NSL = 1
    bool Datumswert = false; // Mn_DATUMSWERT = 1
    QString Wert;
};

// Reads the coefficient from the lookup-table files; raises when none is
// found or the value does not fit the table.
double Lese_Umrechnungskoeffizient(const Koeffizientenanfrage &Anfrage);

// A number as the clerk writes it ("1.234,5", "1234.5", "1234"); false
// when the text is none.
bool Vergleichswert_Zahl(const QString &Text, double &Zahl);

// The formula of a characteristic with MB (the sale's value) and MV (the
// reference value's value) put in: every "MB" first, then every "MV".
QString Formel_Einsetzen(const QString &Formel, double MB, double MV);

class Vergleichswertrechnung
{
public:
    explicit Vergleichswertrechnung(qz::data::DataSet &Zeile);

    // The folder of the lookup tables.
    QString Ordner;
    // Reads a coefficient (default: the lookup-table files).
    std::function<double(const Koeffizientenanfrage &)> Koeffizient = Lese_Umrechnungskoeffizient;
    // Shows a message (default: the message box).
    std::function<void(const QString &, MessageType)> Melden;

    // For n = 1 .. 12 the factor Mn_FAKTOR, then the overall factor.
    void Berechne_Anpassungsfaktoren();
    void Berechne_Anpassungsfaktor(int n);
    // GES_FAKTOR: the rounded product of the ticked factors that are set
    // (empty when there is none); then the adjusted price.
    void Berechne_Gesamtfaktor();
    // ANGEP_KP and ANGEPKP_IRW.
    void Berechne_Angepassten_Kaufpreis();

private:
    void melde(const QString &Text, MessageType Art);
    qz::data::DataSet &m_zeile;
};

// The steps on the open contract's comparison-value row of the central
// data module that need the database.
// Mn_BEZ and VERGLEICHSGROESSE_BEZ from the field-selection fields.
void Setze_Merkmalsbezeichnungen(TDM_Datenbanken &dm);
// Wn_BO and VERGLEICHSGROESSE_WERT from the stored contract.
void Lese_Werte_Bewertungsobjekt(TDM_Datenbanken &dm);
// Mn_CB from the most recent comparison value of the same kind (BEZ, bound
// as a parameter); 0 everywhere when there is none.
void Uebernehme_Merkmalsauswahl(TDM_Datenbanken &dm);

} // namespace qz::contract
