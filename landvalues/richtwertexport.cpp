/*
 * Defines the column tables of the two exports and fills a worksheet from a dataset with them.
 * Richtwerte_Sammeln walks the chosen table twice: once for the captions, then for each dataset
 * row to fetch the fields by name. The position of an entry in its table is its column number in
 * the sheet, and IRW_Blattspalten relies on those numbers. The tables are built on first use and
 * shared from then on.
 */
#include "landvalues/richtwertexport.h"

#include "platform/data/dataset.h"
#include "platform/data/rowkeeper.h"

namespace qz::richtwert {

namespace {

const QString kText = QStringLiteral("@");

} // namespace

const QList<Exportspalte> &BRW_Exportspalten()
{
    static const QList<Exportspalte> spalten = [] {
        struct Z {
            const char *kopf, *feld, *format;
        };
        // The order here is the order of the columns in the sheet.
        static const Z z[] = {
            {"f_BRW_NR", "ZONE", "@"},
            {"f_STICHTAG", "CALC_STICHTAG", "TT.MM.JJJJ"},
            {"f_WERT", "WERT", "#.##0,00"},
            {"f_ZUSTAND", "LU_BASITUATION", "@"},
            {"f_ENTWSTUFE", "LU_ENTWICKLUNGSSTUFE", "@"},
            {"f_ART", "LU_ART", "@"},
            {"f_ART_ERG", "LU_ART_ERG", "@"},
            {"f_BAUWEISE", "LU_BAUWEISE", "@"},
            {"f_VOLLGESCH", "BAUW_VOLLGESCHOSSE", "0,#"},
            {"f_MASS1TXT", "LU_MASS", "@"},
            {"f_MASS1FAKT", "MASS_FAKT", "0,00"},
            {"f_MASS2TXT", "LU_MASS_2", "@"},
            {"f_MASS2FAKT", "MASS_FAKT_2", "0,00"},
            {"f_FLAECHE", "FLAECHE", "#.##0,##"},
            {"f_TIEFE", "TIEFE", "#.##0,##"},
            {"f_BREITE", "BREITE", "#.##0,##"},
            {"f_WERTZAHL", "WERTZAHL", "#0,##"},
            {"f_SONSTIGE", "SONSTIGE", "@"},
            {"f_AUFWUCHS", "AUFWUCHS", "@"},
            {"f_ERSCHLV", "ERSCHLVERHAELTNISSE", "@"},
            {"f_VERFGRUND", "VERFAHRENSGRUND", "@"},
            {"f_GEMSCHL", "GEMARKUNGSSCHLUESSEL", "@"},
            {"f_BEITRAEGE", "BEITRAEGE", "#.##0,00"},
            {"f_BA_ZUSTAND", "LU_BA_ZUSTAND_BEITRAEGE", "@"},
            {"f_GK_R", "GK_R", "0,00"},
            {"f_GK_H", "GK_H", "0,00"},
            {"f_GUETEKLASSE", "GUETEKLASSE", "@"},
            {"f_HAENGIGKEIT", "HAENGIGKEIT", "@"},
            {"f_LAGEQUALITAET", "LAGEQUALITAET", "@"},
            {"f_BPI_GEBIET", "BODENPREISINDEX_GEBIET", "@"},
            {"f_GEBIETSGLIEDERUNG", "GEBIETSGLIEDERUNG", "@"},
            {"f_GEMEINDE", "GEMEINDE", "@"},
            {"f_ZONENBEZEICHNUNG", "ZONENBEZEICHNUNG", "@"},
            {"f_BW_GS_NACHBAR", "LU_BW_GS_NACHBAR", "@"},
        };
        QList<Exportspalte> l;
        // Umrechnungsart keeps its default false, so these columns all pass through
        // Setze_Feldwert.
        for (const Z &s : z)
            l.append({QString::fromLatin1(s.kopf), QString::fromLatin1(s.feld), QString::fromLatin1(s.format)});
        return l;
    }();
    return spalten;
}

const QList<Exportspalte> &IRW_Exportspalten()
{
    static const QList<Exportspalte> spalten = [] {
        QList<Exportspalte> l = {
            {QStringLiteral("f_IRW_NR"), QStringLiteral("ZONE"), kText},
            {QStringLiteral("f_STICHTAG"), QStringLiteral("CALC_STICHTAG"), QStringLiteral("TT.MM.JJJJ")},
            {QStringLiteral("f_IRW_ART"), QStringLiteral("BEZ"), kText},
            {QStringLiteral("f_WERT"), QStringLiteral("WERT"), QStringLiteral("#.##0,00")},
            {QStringLiteral("f_VGL_GROESSE"), QStringLiteral("VERGLEICHSGROESSE"), kText}};
        // Five fixed columns, then six for each of the twelve characteristics: 5 + 12 * 6 = 77. M1
        // is column 6, W1 column 7, M1_ART column 8, and M2 starts at column 12.
        for (int n = 1; n <= 12; ++n) {
            const QString m = QStringLiteral("M%1").arg(n);
            l.append({QStringLiteral("f_") + m, m, kText});
            l.append({QStringLiteral("f_W%1").arg(n), QStringLiteral("W%1").arg(n), kText});
            // The flag makes Richtwerte_Sammeln write the name of the conversion kind instead of
            // its code.
            l.append({QStringLiteral("f_") + m + QStringLiteral("_ART"), m + QStringLiteral("_ART"), kText, true});
            for (const char *e : {"_FORMEL", "_GRUPPE", "_QUELLE"})
                l.append({QStringLiteral("f_") + m + QString::fromLatin1(e), m + QString::fromLatin1(e), kText});
        }
        return l;
    }();
    return spalten;
}

const QList<int> &IRW_Blattspalten()
{
    static const QList<int> spalten = [] {
        QList<int> l = {1, 2, 3, 4};
        // Picks W1 to W12 from IRW_Exportspalten, counted from 1: n = 1 gives 7, n = 2 gives 13, n
        // = 12 gives 73. Any column added or moved in that table requires changing these numbers
        // too.
        for (int n = 1; n <= 12; ++n)
            l << 7 + 6 * (n - 1);
        return l;
    }();
    return spalten;
}

QString Umrechnungsart_Text(const QVariant &Art)
{
    // A text that is no number becomes 0 in toInt and ends in the default branch, thus empty as
    // well.
    if (!Art.isValid() || Art.isNull())
        return {};
    switch (Art.toInt()) {
    case 1: return QStringLiteral("Nachschlagetabelle");
    case 2: return QStringLiteral("individuell");
    default: return {};
    }
}

bool Richtwerte_Sammeln(TExcelArbeitsblatt &Blatt, qz::data::DataSet &Liste, const QList<Exportspalte> &Spalten,
                        const std::function<bool(int Zeile)> &Weiter)
{
    // Needed before the captions: it puts the running column back to 1, where Setze_Titel starts
    // counting.
    Blatt.Zuruecksetzen();
    // One extra row for the captions. Rows beyond this estimate are added by Setze, but columns
    // are not, so the width must match the table.
    Blatt.Neu_Anlegen(Liste.recordCount() + 1, static_cast<int>(Spalten.size()));
    Blatt.Zeile = 1;
    for (const Exportspalte &s : Spalten)
        Blatt.Setze_Titel(s.Kopf);
    Blatt.Zeile = 2;
    int nummer = 0;
    bool ganz = true;
    for (data::Walk walk(Liste); !Liste.eof(); Liste.next()) {
        // Asked before the row is read: a refusal at number 3 leaves the captions and two rows in
        // the sheet. Without a callback the rows are not counted.
        if (Weiter && !Weiter(++nummer)) {
            ganz = false;
            break;
        }
        // Each table entry advances the column by exactly one in either branch below, which keeps
        // values under their captions.
        Blatt.Spalte = 1;
        for (const Exportspalte &s : Spalten) {
            // A field the list does not have gives null: its cell is left unset, or holds an empty
            // text for a conversion kind, and the column itself remains.
            const qz::data::Field *f = Liste.findField(s.Feld);
            if (s.Umrechnungsart)
                Blatt.Setze_Text(Umrechnungsart_Text(f ? f->value() : QVariant()), Blatt.Zeile, s.Format,
                                 Blatt.Spalte++);
            else
                Blatt.Setze_Feldwert(f, s.Format);
        }
        ++Blatt.Zeile;
    }
    // After a stop the rows collected so far stay in the sheet; the caller decides about them.
    return ganz;
}

} // namespace qz::richtwert
