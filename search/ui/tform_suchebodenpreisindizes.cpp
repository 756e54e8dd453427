/*
 * Builds the criteria window for deriving land price indices from nine fixed rows, which the
 * shared base turns into controls, and puts a note with the automatic criteria on top. Name, kind
 * and note text equal those of entry 125 in saTabelle, but the rows differ: there is no
 * committee-code row, and the two date rows carry no check.
 */
#include "search/ui/tform_suchebodenpreisindizes.h"

#include <QBoxLayout>
#include <QLabel>

#include <array>

using namespace qz::search;

namespace {

// clang-format off
const std::array<kfZeile, 9> kSbZeilen = {{
    {"Ed_Orte", "Ort / Gemeinde(n):", kfPruef::Keine, true, nullptr, kfQuelle::Keine, nullptr, kfGruppe::Haupt, stString},
    {"SE_RegNr", "Reg.-Nr.:", kfPruef::Ganzzahl},
    {"SE_RegJahr", "Reg.-Jahr:", kfPruef::Ganzzahl},
    {"SE_Vertragsdatum", "Vertragsdatum:", kfPruef::Keine, true, "DS_Vertragsdatum", kfQuelle::Datum},
    {"SE_BRWWert", "BRW Wert [€/m²]:", kfPruef::Dezimal, true, nullptr, kfQuelle::Keine, nullptr, kfGruppe::Haupt, stNumber},
    {"SE_BRWNr", "BRW-Nr.:"},
    {"SE_BRW_Stichtag", "BRW-Stichtag:", kfPruef::Keine, true, "DS_BRW_Stichtag", kfQuelle::Datum},
    {"SE_Art_Baul_Nutz", "Art der baul. Nutzung:", kfPruef::Steuer, false, "SC_Art_Baul_Nutz",
     kfQuelle::Schluessel_Sortiert, "N_ART_BAUL_NUTZ", kfGruppe::Haupt, stString},
    {"SE_BauweiseTyp", "Bauweise Typ:", kfPruef::Steuer, false, "SC_BauweiseTyp", kfQuelle::Schluessel_Sortiert,
     "N_TYP_BAUL_NUTZ", kfGruppe::Haupt, stString},
}};
// clang-format on

} // namespace

// The base gets a pointer to the rows and their count from the array. Its size is written out as
// 9: a row removed without lowering that number would still be counted and handed over as an empty
// row.
TForm_SucheBodenpreisindizes::TForm_SucheBodenpreisindizes(QWidget *owner)
    : TForm_Kaufpreisauskunft_Basis(owner, "Form_SucheBodenpreisindizes", "gezielte Datenauswahl (Bodenpreisindizes)",
                                    125, kSbZeilen.data(), int(kSbZeilen.size()), "Ed_Orte")
{
    // The same kind as the one given to the base above; the two must be changed together.
    Suchart = 125;
    setProperty("HelpContext", 1200030);
    auto *hinweis = new QLabel(
        QStringLiteral("Bei der \"gezielten Datenauswahl\" für die Ableitung von Bodenpreisindizes gelten automatisch "
                       "die Kriterien: Teilmarkt \"unbebaute Grundstücke\", Objektart \"unbebautes baureifes Land\", "
                       "Vertragsart \"Kaufvertrag\", zur Auswertung geeignet nicht \"nein\" und \"Vertrag ist "
                       "gesperrt\"."),
        this);
    hinweis->setObjectName(QStringLiteral("Label_Hinweis"));
    hinweis->setWordWrap(true);
    hinweis->setMargin(6);
    hinweis->setStyleSheet(QStringLiteral("background-color: #ffffe1; border: 1px solid #c0c0a0;"));
    // Index 0 places the note above what the base has already put into the layout.
    Hauptlayout->insertWidget(0, hinweis);
}
