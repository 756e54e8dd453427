#pragma once

// The readers of the lookup-table files: index series, conversion
// coefficients and two-dimensional tables, and the small listing routines
// of sources and groups. A folder holds one file per source of a table
// kind, named by the kind, "_" and a number; each file holds named groups,
// each a grid of cells (lookup/nachschlagegruppe.h writes them).
//
// Nothing is cached: every call finds the file, reads the group and
// computes anew. Every failure raises EIndexErmittlung or
// ENachschlaglisteLeer (or the number parser's qz::EConvertError for a
// cell that is no number); a value is returned only on success.

#include "core/qzexception.h"

#include <QString>
#include <QStringList>

class EIndexErmittlung : public qz::Exception
{
public:
    using qz::Exception::Exception;
};

class ENachschlaglisteLeer : public qz::Exception
{
public:
    using qz::Exception::Exception;
};

// The most cells a group may declare (DimSpalten × DimZeilen, a dimension
// below 1 counted as 1: its rows or columns are walked all the same).
inline constexpr qint64 kMax_Gruppenzellen = 10'000'000;
// Raises EIndexErmittlung "Die Gruppe '<group>' der Tabelle '<file>' ist zu
// groß." for dimensions beyond kMax_Gruppenzellen; the readers ask before
// they allocate anything.
void Pruefe_Gruppengroesse(int aSpalten, int aZeilen, const QString &aGruppe, const QString &aDatei);

enum class TLookupType : quint8 { ltStichtag = 0, ltStichwort = 1, ltWert = 2 };

// The key of a lookup: a key date (days since 30 December 1899, with the
// time as fraction), a keyword or a numeric key. Key date and numeric key
// are one number: Setze_LookupParm stores it in both.
struct TLookupParm {
    TLookupType lt = TLookupType::ltStichtag;
    double aStichtag = 0;
    QString aStichwort;
    double aWert = 0;
};

// Sets lt and, for ltStichtag and ltWert, the number; for ltStichwort the
// caller fills aStichwort.
void Setze_LookupParm(TLookupType aLookupType, TLookupParm &aLookupParm, double aZahl);
// "(lt = ltStichtag, aStichtag = 01.07.2020)" and the like, as the error
// messages show a parameter.
QString LookupParm_Text(const TLookupParm &aLookupParm);

// Day number (days since 30 December 1899) of a date.
double Stichtag_aus_Datum(int jahr, int monat, int tag);

// The files of a table kind in the folder (names without folder): every
// file whose name is the kind, "_" and anything (the kind regardless of
// case), in the order of their numbers, then by name.
QStringList Dateien_der_Tabellenart(const QString &aPfad, const QString &aTabellenart);
// The folder and a file name joined.
QString Pfad_im_Ordner(const QString &aPfad, const QString &aDatei);
// The text after the first line that begins with "Quelle=" (case counts);
// a null text when the file has none.
QString Quelle_der_Datei(const QString &aDateipfad);

void Lese_Quellen_der_Nachschlagetabelle(const QString &aPfad, const QString &aTabellenart, QStringList &aListe);
void Lese_Gruppen_der_Nachschlagetabelle(const QString &aPfad, const QString &aTabellenart, const QString &aQuelle,
                                         QStringList &aListe);
// The group names of a file: of every line that contains "[Gruppe_" the
// text from its 9th character up to but not including its last.
QStringList Gruppen_der_Datei(const QString &aDateipfad);
void Lese_Datei_zur_Quelle(const QString &aPfad, const QString &aTabellenart, const QString &aQuelle, QString &aDatei);

// The value of an index series at aLookupParm.aStichtag, interpolated
// between dated rows on the 360-day count or extrapolated past the last
// row with the weighted slope of its closing quarters and years, rounded
// to 1 decimal. The rows are dated by their year cell and period cell
// (aSpalteQuartal below 0: every row a yearly value of 1 July).
double Ermittle_Index(const QString &aPfad, const QString &aTabellenart, const QString &aQuelle, const QString &aGruppe,
                      TLookupParm aLookupParm, qint32 aSpalteQuartal, qint32 aSpalteJahr, qint32 aSpalteWert,
                      qint32 aJahreZurueck);

// The coefficient of a keyword (exact match of the key cell) or of a
// numeric key (linear interpolation between the data rows that bracket it,
// extrapolation through the first or last two rows), not rounded.
double Ermittle_Umrechnungskoeffizient(const QString &aPfad, const QString &aTabellenart, const QString &aQuelle,
                                       const QString &aGruppe, TLookupParm aLookupParm, qint16 aSpalteSchluessel,
                                       qint16 aSpalteWert);

// The number in the cell at the row whose key is aZeilenschluessel and the
// column whose title (in row aTitelzeile) is aSpaltenschluessel; keys are
// compared regardless of the case of a-z and of surrounding blanks.
double Ermittle_Tabellenwert(const QString &aPfad, const QString &aTabellenart, const QString &aQuelle,
                             const QString &aGruppe, qint16 aSchluesselspalte, const QString &aZeilenschluessel,
                             qint16 aTitelzeile, const QString &aSpaltenschluessel, bool aLeereSchluesselErlaubt);

// The sum of the shares whose flag equals 1.
qint32 Summe_Markierte_Anteile(qint32 aAnteil1, qint32 aAnteil2, qint32 aAnteil3, qint32 aAnteil4, qint32 aFlag1,
                               qint32 aFlag2, qint32 aFlag3, qint32 aFlag4);
