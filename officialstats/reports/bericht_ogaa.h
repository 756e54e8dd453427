#pragma once

// The delivery to the upper expert committee: turnover figures by market
// segment and the construction-year tables of built-up plots and
// condominiums, as one document for the whole area
// ("Mitteilung_OGAA.rtf") and one per place name of the collection
// ("Mitteilung_OGAA_Gemeinde.rtf").

#include "documents/tauschobjekt.h"
#include "officialstats/tdm_statistiken.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class TDM_Datenbanken;

namespace qz::documents {

class TTexterzeugung;

class Bericht_OGAA
{
public:
    // What the options dialog holds.
    struct Optionen {
        QString Reg_Jahr_Von, Reg_Jahr_Bis;
        QDate Von, Bis; // invalid: the field is empty
        bool Geeignet_Ja_Bedingt = false;
        QString Regierungsbezirk, Gebietsk, Geschaeftsst;
    };
    // The parameters of a run, derived from the options.
    struct Lauf {
        Statistikzeitraum Zeitraum;
        int Berichtsjahr = 0;
        bool Bedingt = false;
        int Kennung = -1;
        QString Zeitraumtext; // "@A4@"
    };

    // Checks the options and derives the run; after a failure the clerk
    // has seen the message and nothing comes back.
    static std::optional<Lauf> Pruefen(const Optionen &o, int kennung);

    // The pairs of one document: the header pairs, the turnover blocks and
    // the construction-year tables (without the standard pairs). An empty
    // place name gives the whole area.
    static Tauschliste Paare(TDM_Statistiken &st, const Lauf &l, const Optionen &o, const QString &ort);
    static Tauschliste Baujahrtabellen(TDM_Statistiken &st, const Lauf &l, const QString &ort);

    // The contracts of the run's period any table of the report can count
    // (contract types 1 and 3, the suitability and committee of the run).
    static int Vertraege(TDM_Statistiken &st, const Lauf &l);
    // The distinct non-empty place names of all contracts.
    static QStringList Ortsnamen(TDM_Datenbanken &dm);
    // The lines of the SQL each turnover block appends on the building-use
    // type (keys of N_TYP_BAUL_NUTZ), by the first placeholder the block
    // fills: the groups of types the report counts.
    static QList<std::pair<QString, QStringList>> Typbedingungen();

    // The document of a place beside the chosen one: the file name up to
    // its first ".rtf", then "(" + the place name made file-safe + ").rtf",
    // always in the chosen file's folder.
    static QString Zieldatei_Gemeinde(const QString &dialogpfad, const QString &ort);

    // The whole report: the whole-area document, one per place name and
    // the closing message. The paths written, in that order; none (and
    // the reason said) for a period without contracts.
    static QStringList Erzeuge_RTF_Dokument_OGAA(TTexterzeugung &t, TDM_Datenbanken &dm, const Optionen &o,
                                                 const QString &dialogpfad);
};

} // namespace qz::documents
