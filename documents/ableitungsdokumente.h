#pragma once

#include "documents/tauschobjekt.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
namespace qz::data {
class DataSet;
}

namespace qz::documents {

class TTexterzeugung;
class TUtilsWord;

// The documents of a finished derivation of market data: the
// market-adjustment function of the cost approach (kind 121), the
// capitalisation-rate function (123), the mean capitalisation rate (124) and
// the land price index (125). The template is filled with the groups of the
// derivation; the charts (pictures the derivation window wrote into the
// temporary folder) and the result tables of kind 121 are put in through
// the word-processor session afterwards.
class Ableitungsdokumente
{
public:
    struct Quellen {
        // The groups of the derivation: BEZEICHNUNG, DIAGRAMM_DARSTELLUNG,
        // ANZAHL_DATENSAETZE, MARKTANPASSUNG_A .. _D, MARKTANPASSUNG_SIGMA_A
        // .. _D, KORRELATIONSKOEFF, BESTIMMTHEITSMASS,
        // LU_AUSGLEICHUNG_FUNKTION, INDEXSTICHTAG, INDEXSTICHTAG_WERT,
        // BODENPREISINDEX_DATUM, BODENPREISINDEX (each read as its display
        // text; missing columns are empty).
        data::DataSet *Ableitungsdaten = nullptr;
        // The result grids of steps 2 and 3 of the market adjustment, row by row.
        QList<QStringList> Gitter_Schritt2, Gitter_Schritt3;
        // 1: the rate is a function of the remaining useful life.
        int Formelvariante = 0;
        // The land price index at a chosen day (invalid: none chosen).
        QDate BPI_Stichtag;
        double BPI_Index = 0, BPI_Aenderung = 0;
        std::function<void(int position, int anzahl)> Fortschritt;
    };

    // The chart pictures of a kind in the temporary folder.
    static QStringList Diagramme(int suchart);
    static QString Vorlage(int suchart);

    // The pairs of the template (without the standard pairs), rows built.
    static Tauschliste Paare(const TTexterzeugung &t, int suchart, const Quellen &q);
    // The result rows of the groups shown in the chart: kinds 121, 123, 124.
    static QString Ergebniszeilen(int suchart, data::DataSet &d, const std::function<void()> &schritt = {});
    // Kind 125: the three rows of each shown group through the row
    // templates (empty text: the row alone) and the row of the day index.
    static QString Zeilen_BPI(data::DataSet &d, const QStringList &teile, const std::function<void()> &schritt = {});
    static QString Zeile_BPI_Stichtag(data::DataSet &d, const Quellen &q, const QString &teil4);
    // A cell of the step-3 grid: outside the first row and column a number
    // is written with two decimals.
    static QString Zelle_Schritt3(const QString &text, int zeile, int spalte);

    // Writes the document of the kind to ziel, finishes it in the word
    // processor and shows it; empty when the template is missing.
    static QString Erzeuge(TTexterzeugung &t, int suchart, const Quellen &q, const QString &ziel);

    // Opens the document dialog of a kind for a derivation window (set by
    // the document generation; unset: the function is not available).
    using Dialog = std::function<void(QWidget *besitzer, int suchart, const Quellen &q)>;
    static Dialog &Textdokument();

    // The word-processor steps of a kind on the open document.
    static void Textverarbeitung(TUtilsWord &w, const TTexterzeugung &t, int suchart, const Quellen &q,
                                 const std::function<void()> &schritt = {});
};

} // namespace qz::documents
