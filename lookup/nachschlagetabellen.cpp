/*
 * Finds the table file of a kind and source, loads one group into a grid of texts and computes a
 * single number from it. The three evaluations share their start: the parameters are checked, the
 * path is resolved, and lese_gruppe reads the dimensions and rows. They then differ by key: a date
 * in an index series, a keyword or number in a key column, or a pair of row and column labels. The
 * files are read anew on every call and nothing is cached. Failures leave as exceptions, so a
 * returned number stands for a completed lookup.
 */
#include "lookup/nachschlagetabellen.h"

#include "core/calcrout.h"
#include "core/ematherror.h"
#include "core/qz_allgemein.h"
#include "core/utilsstrings.h"
#include "lookup/inidatei.h"
#include "platform/text/numberformat.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Day 0 of the day numbers used for key dates; 1 January 1900 is day 2.
const QDate kNulltag(1899, 12, 30);

// A group as the readers see it: DimSpalten x DimZeilen texts.
struct Raster {
    // The cells lie row by row in one list: with 4 columns, column 1 of row 2 is entry 2 * 4 + 1 =
    // 9.
    int spalten = 0;
    int zeilen = 0;
    int fixedSpalten = 0;
    int fixedZeilen = 0;
    QStringList zellen;

    const QString &zelle(int spalte, int zeile) const
    {
        // The evaluations pass their column and row numbers unchecked and rely on this test. The
        // column needs its own check, as one too large would otherwise land in the next row.
        if (spalte < 0 || spalte >= spalten || zeile < 0 || zeile >= zeilen)
            throw EIndexErmittlung(QStringLiteral("Die Zelle (Spalte %1, Zeile %2) liegt außerhalb der Tabelle "
                                                  "mit %3 Spalten und %4 Zeilen.")
                                       .arg(spalte)
                                       .arg(zeile)
                                       .arg(spalten)
                                       .arg(zeilen));
        return zellen[zeile * spalten + spalte];
    }
};

// A number cell in extended precision; a text that is no number raises the
// parser's conversion error.
long double zahl(const QString &text)
{
    // strToFloat alone decides whether the text is a number; the second parse only adds digits.
    double d = 0;
    if (!qz::text::strToFloat(text, d) || !std::isfinite(d))
        throw qz::EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(text));
    // the same text once more in extended precision, read in the C form
    // (strtold would follow the process locale and stop at the point)
    QByteArray c = text.trimmed().toLatin1();
    c.replace(',', '.');
    // from_chars takes no leading "+".
    if (c.startsWith('+'))
        c.remove(0, 1);
    // from_chars leaves its target unchanged when it fails, so the double value stands in that
    // case.
    long double l = d;
    std::from_chars(c.constData(), c.constData() + c.size(), l);
    return l;
}

QString dateipfad(const QString &aPfad, const QString &aTabellenart, const QString &aQuelle)
{
    // A kind that contains a separator is itself the path of the file; folder and source are not
    // used then.
    if (aTabellenart.contains(QLatin1Char('\\')) || aTabellenart.contains(QLatin1Char('/')))
        return qz::nativeSeparators(aTabellenart);
    QString datei;
    Lese_Datei_zur_Quelle(aPfad, aTabellenart, aQuelle, datei);
    if (datei.trimmed().isEmpty())
        throw EIndexErmittlung(
            QStringLiteral("Die Tabelle zur Quelle(%1) lässt sich nicht ermitteln existiert nicht").arg(aQuelle));
    return Pfad_im_Ordner(aPfad, datei);
}

// The shared first step of the readers: the grid of the group.
Raster lese_gruppe(const QString &aPfad, const QString &aTabellenart, const QString &aQuelle, const QString &aGruppe)
{
    const QString pfad = dateipfad(aPfad, aTabellenart, aQuelle);
    // IniDatei takes a missing file as an empty one, so its absence has to be reported here.
    if (!QFileInfo(pfad).isFile())
        throw EIndexErmittlung(QStringLiteral("Die Tabelle '%1' existiert nicht").arg(pfad));
    const qz::IniDatei ini(pfad);
    const QString abschnitt = QStringLiteral("Gruppe_") + aGruppe;
    const QHash<QString, QString> werte = ini.Abschnitt_Werte(abschnitt);
    auto dim = [&](const char *name) {
        bool ok = false;
        // Abschnitt_Werte lowers its key names, so the name is lowered too. A missing, unreadable
        // or negative dimension becomes 0, where Gruppe_Einlesen would assume 10 or 1; an unknown
        // group is thus a grid without cells, and the first cell access raises.
        const int n = werte.value(QString::fromLatin1(name).toLower()).toInt(&ok);
        return ok && n > 0 ? n : 0;
    };
    Raster r;
    r.spalten = dim("DimSpalten");
    r.zeilen = dim("DimZeilen");
    r.fixedSpalten = dim("DimFixedSpalten");
    r.fixedZeilen = dim("DimFixedZeilen");
    // Checked before the multiplication and the allocation in the next line.
    Pruefe_Gruppengroesse(r.spalten, r.zeilen, aGruppe, pfad);
    r.zellen.fill(QString(), r.spalten * r.zeilen);
    for (int zeile = 0; zeile < r.zeilen; ++zeile) {
        const QString text = werte.value(QString::number(zeile));
        // Each "|" moves on to the next column: "|a||b" fills columns 0 and 2 and leaves 1 empty.
        // This reader is stricter than the editor's: text before the first "|" or more cells than
        // columns raises, where Gruppe_Einlesen drops them. A missing row stays empty.
        int spalte = -1;
        for (QChar c : text) {
            if (c == QLatin1Char('|')) {
                if (++spalte >= r.spalten)
                    throw EIndexErmittlung(QStringLiteral("Die Zeile %1 der Gruppe '%2' hat mehr als %3 Spalten.")
                                               .arg(zeile)
                                               .arg(aGruppe)
                                               .arg(r.spalten));
            } else if (spalte < 0) {
                throw EIndexErmittlung(
                    QStringLiteral("Die Zeile %1 der Gruppe '%2' beginnt nicht mit \"|\".").arg(zeile).arg(aGruppe));
            } else {
                r.zellen[zeile * r.spalten + spalte] += c;
            }
        }
    }
    return r;
}

void pruefe_parameter(const QString &aPfad, const QString &aTabellenart, const QString &aQuelle, const QString &aGruppe)
{
    // Runs before any file is touched.
    if (aPfad.isEmpty() || aTabellenart.isEmpty() || aQuelle.isEmpty() || aGruppe.isEmpty())
        throw EIndexErmittlung(QStringLiteral("Aufruf mit unvollständigen Parametern."));
}

// Being noreturn, it can end a function that has to return a value.
[[noreturn]] void falscher_parameter(const TLookupParm &p)
{
    throw EIndexErmittlung(
        QStringLiteral("Aufruf von Ermittle_Index mit ungültigem aLookupParm = %1").arg(LookupParm_Text(p)));
}

// The month a period text stands for.
int quartalsmonat(const QString &periode)
{
    struct Periode {
        const char *ziffer;
        const char *anfang;
        int monat;
    };
    // Either the bare digit or a text with that beginning counts, with regard to case: "1" and
    // "Februar" give 2. Everything else, an empty text included, gives 7, which the index
    // evaluation takes as a row without a quarter.
    static const Periode perioden[] = {{"1", "Feb", 2}, {"2", "Mai", 5}, {"3", "Aug", 8}, {"4", "Nov", 11}};
    for (const Periode &p : perioden)
        if (periode == QLatin1String(p.ziffer) || periode.startsWith(QLatin1String(p.anfang)))
            return p.monat;
    return 7;
}

// tag orders rows against the key date, tage360 measures the distances for the interpolation.
struct Zeilendatum {
    QDate datum;
    long double tag = 0; // day number
    long double tage360 = 0;
};

long double tage360(const QDate &d)
{
    // Months of 30 and years of 360 days; only differences of such numbers have a meaning. From 15
    // February to 15 May it is 90, from one 1 July to the next 360.
    return 360.0L * d.year() + 30.0L * d.month() + d.day();
}

} // namespace

void Pruefe_Gruppengroesse(int aSpalten, int aZeilen, const QString &aGruppe, const QString &aDatei)
{
    // Widened before multiplying, since 100000 x 100000 would exceed an int. A dimension of 0
    // counts as 1, so a huge row count without columns is refused as well.
    if (qint64(std::max(aSpalten, 1)) * std::max(aZeilen, 1) > kMax_Gruppenzellen)
        throw EIndexErmittlung(QStringLiteral("Die Gruppe '%1' der Tabelle '%2' ist zu groß.").arg(aGruppe, aDatei));
}

void Setze_LookupParm(TLookupType aLookupType, TLookupParm &aLookupParm, double aZahl)
{
    aLookupParm.lt = aLookupType;
    // For a keyword only the type is set; aStichwort is left to the caller. Otherwise both number
    // fields get the value, whichever the type reads.
    if (aLookupType != TLookupType::ltStichwort) {
        aLookupParm.aStichtag = aZahl;
        aLookupParm.aWert = aZahl;
    }
}

QString LookupParm_Text(const TLookupParm &p)
{
    QString art;
    QString wert;
    switch (p.lt) {
    case TLookupType::ltStichtag: {
        art = QStringLiteral("ltStichtag");
        // The whole part is the day, the rest the time: 36526.5 gives "01.01.2000 12:00:00". floor
        // keeps the rest positive before day 0 too: -0.25 is day -1 with 0.75 of a day.
        const qint64 tage = static_cast<qint64>(std::floor(p.aStichtag));
        QString text = kNulltag.addDays(tage).toString(QStringLiteral("dd.MM.yyyy"));
        const qint64 ms = std::llround((p.aStichtag - tage) * 86400000.0);
        // A rest that rounds up to a full day is no valid time of day and is left out, as is
        // midnight.
        if (ms > 0 && ms < 86400000)
            text += QLatin1Char(' ') + QTime::fromMSecsSinceStartOfDay(int(ms)).toString(QStringLiteral("hh:mm:ss"));
        wert = QStringLiteral("aStichtag = ") + text;
        break;
    }
    case TLookupType::ltStichwort:
        art = QStringLiteral("ltStichwort");
        wert = QStringLiteral("aStichwort = '%1'").arg(p.aStichwort);
        break;
    case TLookupType::ltWert:
        art = QStringLiteral("ltWert");
        wert = QStringLiteral("aWert = ") + qz::text::formatFloat(QStringLiteral("0.00"), p.aWert);
        break;
    }
    return QStringLiteral("(lt = %1, %2)").arg(art, wert);
}

double Stichtag_aus_Datum(int jahr, int monat, int tag)
{
    // Whole days without a time: 1 January 2000 gives 36526. daysTo returns 0 when the date is
    // invalid.
    return kNulltag.daysTo(QDate(jahr, monat, tag));
}

QString Pfad_im_Ordner(const QString &aPfad, const QString &aDatei)
{
    QString pfad = qz::nativeSeparators(aPfad);
    // An empty folder gets no separator, since the name would otherwise point to the root.
    if (!pfad.isEmpty() && !pfad.endsWith(QLatin1Char('/')))
        pfad += QLatin1Char('/');
    return pfad + aDatei;
}

QStringList Dateien_der_Tabellenart(const QString &aPfad, const QString &aTabellenart)
{
    const QString praefix = aTabellenart + QLatin1Char('_');
    struct Datei {
        qint64 nummer;
        QString name;
    };
    QList<Datei> dateien;
    const QDir ordner(qz::nativeSeparators(aPfad));
    // A folder that does not exist gives an empty list.
    for (const QString &name : ordner.entryList(QDir::Files | QDir::Hidden)) {
        if (!name.startsWith(praefix, Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const qint64 n = name.mid(praefix.size()).toLongLong(&ok);
        // Sorting by number puts "_2" before "_10"; names whose rest is no number go to the end in
        // order of their text. The order matters, because Lese_Datei_zur_Quelle takes the first
        // file that fits.
        dateien << Datei {ok ? n : std::numeric_limits<qint64>::max(), name};
    }
    std::sort(dateien.begin(), dateien.end(), [](const Datei &a, const Datei &b) {
        return a.nummer != b.nummer ? a.nummer < b.nummer : a.name < b.name;
    });
    QStringList namen;
    for (const Datei &d : dateien)
        namen << d.name;
    return namen;
}

QString Quelle_der_Datei(const QString &aDateipfad)
{
    // Works on the bare lines: the first one beginning with "Quelle=" counts, whatever its
    // section, with exact case and with blanks kept. 7 is the length of that beginning.
    for (const QString &zeile : qz::IniDatei::Lese_Zeilen(aDateipfad))
        if (zeile.startsWith(QLatin1String("Quelle=")))
            return zeile.mid(7);
    return QString();
}

void Lese_Quellen_der_Nachschlagetabelle(const QString &aPfad, const QString &aTabellenart, QStringList &aListe)
{
    aListe.clear();
    for (const QString &datei : Dateien_der_Tabellenart(aPfad, aTabellenart)) {
        const QString quelle = Quelle_der_Datei(Pfad_im_Ordner(aPfad, datei));
        if (!quelle.isNull())
            aListe << quelle;
    }
}

QStringList Gruppen_der_Datei(const QString &aDateipfad)
{
    QStringList gruppen;
    for (const QString &zeile : qz::IniDatei::Lese_Zeilen(aDateipfad))
        if (zeile.contains(QLatin1String("[Gruppe_")))
            gruppen << zeile.mid(8, std::max<qsizetype>(0, zeile.size() - 9));
    return gruppen;
}

void Lese_Gruppen_der_Nachschlagetabelle(const QString &aPfad, const QString &aTabellenart, const QString &aQuelle,
                                         QStringList &aListe)
{
    QString datei;
    Lese_Datei_zur_Quelle(aPfad, aTabellenart, aQuelle, datei);
    aListe.clear();
    // An unknown source gives an empty list and no exception.
    if (!datei.isEmpty())
        aListe = Gruppen_der_Datei(Pfad_im_Ordner(aPfad, datei));
}

void Lese_Datei_zur_Quelle(const QString &aPfad, const QString &aTabellenart, const QString &aQuelle, QString &aDatei)
{
    aDatei.clear();
    for (const QString &datei : Dateien_der_Tabellenart(aPfad, aTabellenart)) {
        // The source must match exactly, case included. Without a match aDatei stays empty, which
        // callers test for.
        if (Quelle_der_Datei(Pfad_im_Ordner(aPfad, datei)) == aQuelle) {
            aDatei = datei;
            return;
        }
    }
}

double Ermittle_Index(const QString &aPfad, const QString &aTabellenart, const QString &aQuelle, const QString &aGruppe,
                      TLookupParm aLookupParm, qint32 aSpalteQuartal, qint32 aSpalteJahr, qint32 aSpalteWert,
                      qint32 aJahreZurueck)
{
    pruefe_parameter(aPfad, aTabellenart, aQuelle, aGruppe);
    // The table is loaded before the key type is tested, so a missing table is reported ahead of a
    // wrong parameter.
    const Raster g = lese_gruppe(aPfad, aTabellenart, aQuelle, aGruppe);
    if (aLookupParm.lt != TLookupType::ltStichtag)
        falscher_parameter(aLookupParm);

    const long double s = aLookupParm.aStichtag;
    // A time of day in the key date is dropped for the 360-day count, while comparisons with row
    // dates still use it.
    const QDate sDatum = kNulltag.addDays(static_cast<qint64>(std::floor(s)));
    const long double s360 = tage360(sDatum);
    auto wert = [&](int zeile) { return zahl(g.zelle(aSpalteWert, zeile)); };
    auto jahrLeer = [&](int zeile) { return g.zelle(aSpalteJahr, zeile).isEmpty(); };
    // A negative aSpalteQuartal means that the table has no quarter column.
    auto monat = [&](int zeile) { return aSpalteQuartal < 0 ? 7 : quartalsmonat(g.zelle(aSpalteQuartal, zeile)); };
    auto datum = [&](int zeile) {
        const int jahr = qz::StrToInt(g.zelle(aSpalteJahr, zeile));
        const int m = monat(zeile);
        // Quarter rows are dated to the 15th of their middle month, others to 1 July: 2020 with
        // "2" is 15 May 2020, 2020 alone is 1 July 2020.
        const QDate d(jahr, m, m == 7 ? 1 : 15);
        if (!d.isValid())
            throw qz::EConvertError(QStringLiteral("Ungültiges Argument zum Codieren des Datums"));
        return Zeilendatum {d, static_cast<long double>(kNulltag.daysTo(d)), tage360(d)};
    };
    auto zu_wenige = [] {
        return EIndexErmittlung(QStringLiteral("Die Indexreihe hat zu wenige datierte Zeilen für den Stichtag."));
    };

    // Trailing rows without a year are skipped; dl is then the last dated row and decides between
    // interpolation and extrapolation.
    int l = g.zeilen - 1;
    while (l >= 0 && jahrLeer(l))
        --l;
    if (l < 0)
        throw EIndexErmittlung(QStringLiteral("Die Indexreihe enthält keine Zeile mit einer Jahresangabe."));
    const Zeilendatum dl = datum(l);

    long double ergebnis = 0;
    if (dl.tag >= s) {
        // interpolation between the last row before the key date and the
        // first row on or after it
        const long double grenze = s - 360.0L * aJahreZurueck;
        long double u = 0;
        long double du360 = 0;
        int r = l;
        Zeilendatum dr;
        // Walks upwards and expects dates that ascend down the table. u is overwritten by each row
        // on or after the key date, so the earliest of them remains. The first pass already sets
        // it, because dl lies on or after the key date.
        for (;;) {
            while (r >= 0 && jahrLeer(r))
                --r;
            if (r < 0)
                throw zu_wenige();
            dr = datum(r);
            if (dr.tag < grenze)
                break;
            if (dr.tag >= s) {
                u = wert(r);
                du360 = dr.tage360;
            }
            --r;
        }
        const long double b = wert(r);
        // With 100 on 1 July 2020, 110 on 1 July 2021 and the key date 1 January 2021, it gives
        // 100 + 180 * 10 / 360 = 105. A row dated exactly on the key date yields its own value.
        ergebnis = b + (s360 - dr.tage360) * (u - b) / (du360 - dr.tage360);
    } else {
        // extrapolation past the last row
        long double q2 = 0, q5 = 0, q8 = 0, q11 = 0;
        int r = l;
        if (aSpalteQuartal >= 0) {
            // Collects the quarter rows at the end of the table until the first row with an empty
            // quarter cell, where r stays. If a quarter occurs twice, the upper row overwrites the
            // lower.
            while (!g.zelle(aSpalteQuartal, r).isEmpty()) {
                switch (monat(r)) {
                case 2: q2 = wert(r); break;
                case 5: q5 = wert(r); break;
                case 8: q8 = wert(r); break;
                case 11: q11 = wert(r); break;
                default: break;
                }
                if (--r < 0)
                    throw zu_wenige();
            }
        }
        // The slope reads row r and the two above it, so r must be at least 2.
        if (r < 2)
            throw zu_wenige();
        const long double y0 = wert(r), y1 = wert(r - 1), y2 = wert(r - 2);
        struct Paar {
            long double a, b;
            int gewicht;
            long double tage;
        };
        // Each pair is a newer and an older value with the days between them; pairs with a quarter
        // value weigh double. Values not found are still 0, and the test below skips their pairs.
        const Paar paare[] = {{q11, q8, 2, 90}, {q8, q5, 2, 90},  {q5, q2, 2, 90},
                              {q2, y0, 2, 225}, {y0, y1, 1, 360}, {y1, y2, 1, 360}};
        long double summe = 0;
        int gewichte = 0;
        for (const Paar &p : paare) {
            if (p.a > 0 && p.b > 0) {
                summe += p.gewicht * (p.a - p.b) / p.tage;
                gewichte += p.gewicht;
            }
        }
        if (gewichte == 0)
            throw qz::EMathError(qz::EMathError::divisionDurchNull());
        // The weighted mean change per day. Without quarters and with 110, 105 and 100 as y0, y1
        // and y2, both pairs give 5 / 360, and so does the mean; a key date 180 days past the last
        // row then yields 110 + 2.5 = 112.5.
        const long double steigung = summe / gewichte;
        // The latest quarter that has a value, otherwise y0. The days are counted from dl, the
        // last dated row.
        const long double basis = q11 > 0 ? q11 : q8 > 0 ? q8 : q5 > 0 ? q5 : q2 > 0 ? q2 : y0;
        ergebnis = basis + (s360 - dl.tage360) * steigung;
    }
    return static_cast<double>(Runden(1, ergebnis));
}

double Ermittle_Umrechnungskoeffizient(const QString &aPfad, const QString &aTabellenart, const QString &aQuelle,
                                       const QString &aGruppe, TLookupParm aLookupParm, qint16 aSpalteSchluessel,
                                       qint16 aSpalteWert)
{
    pruefe_parameter(aPfad, aTabellenart, aQuelle, aGruppe);
    const Raster g = lese_gruppe(aPfad, aTabellenart, aQuelle, aGruppe);
    const int f = g.fixedZeilen;
    const int l = g.zeilen - 1;
    switch (aLookupParm.lt) {
    case TLookupType::ltStichwort:
        // The first row with exactly this text counts. Only its value cell is converted, so
        // unreadable values in other rows do no harm.
        for (int r = f; r <= l; ++r)
            if (g.zelle(aSpalteSchluessel, r) == aLookupParm.aStichwort)
                return static_cast<double>(zahl(g.zelle(aSpalteWert, r)));
        throw EIndexErmittlung(QStringLiteral("Stichwort '%1' nicht gefunden").arg(aLookupParm.aStichwort));
    case TLookupType::ltWert: {
        // Interpolation needs two data rows; paar(f, f + 1) and paar(l - 1, l) would otherwise
        // reach outside the data.
        if (l - f < 1)
            throw EIndexErmittlung(
                QStringLiteral("Die Gruppe '%1' hat weniger als zwei Datenzeilen zum Interpolieren.").arg(aGruppe));
        const long double x = aLookupParm.aWert;
        auto X = [&](int r) { return zahl(g.zelle(aSpalteSchluessel, r)); };
        auto Y = [&](int r) { return zahl(g.zelle(aSpalteWert, r)); };
        long double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        auto paar = [&](int a, int b) {
            x1 = X(a);
            y1 = Y(a);
            x2 = X(b);
            y2 = Y(b);
        };
        // Keys are expected to ascend. Below the first key the first two rows are extended, from
        // the last key on the last two, and in between the enclosing pair is used.
        const long double xf = X(f);
        const long double xl = X(l);
        if (xf > x)
            paar(f, f + 1);
        if (xf <= x && xl >= x) {
            // For xf <= x < xl a pair is certain to be found, as the keys begin at or below x and
            // end above it. For x equal to xl none fits, and the next test chooses the last two
            // rows.
            for (int h = f; h < l; ++h) {
                if (X(h) <= x && x < X(h + 1)) {
                    paar(h, h + 1);
                    break;
                }
            }
        }
        if (xl <= x)
            paar(l - 1, l);
        // Equal keys would make the divisor 0, so the first value is returned; it is also the
        // exact answer when x meets x1.
        if (x == x1 || x1 == x2)
            return static_cast<double>(y1);
        // With keys 500 and 600, values 1.0 and 0.9 and x = 650, it gives 1.0 - 0.1 * 150 / 100 =
        // 0.85.
        return static_cast<double>(y1 + (y2 - y1) * (x - x1) / (x2 - x1));
    }
    case TLookupType::ltStichtag: break;
    }
    falscher_parameter(aLookupParm);
}

double Ermittle_Tabellenwert(const QString &aPfad, const QString &aTabellenart, const QString &aQuelle,
                             const QString &aGruppe, qint16 aSchluesselspalte, const QString &aZeilenschluessel,
                             qint16 aTitelzeile, const QString &aSpaltenschluessel, bool aLeereSchluesselErlaubt)
{
    pruefe_parameter(aPfad, aTabellenart, aQuelle, aGruppe);
    // Where empty keys are allowed, they are compared like any other text and may find an empty
    // label cell.
    if (!aLeereSchluesselErlaubt && (aZeilenschluessel.isEmpty() || aSpaltenschluessel.isEmpty()))
        throw EIndexErmittlung(QStringLiteral("Aufruf mit unvollständigen Parametern."));
    const Raster g = lese_gruppe(aPfad, aTabellenart, aQuelle, aGruppe);
    // Builds the exception and leaves the throwing to the caller; the kind alone selects the
    // wording.
    auto fehlt = [&](const QString &k) {
        if (aTabellenart == QLatin1String("Art der baul Nutzung Umrechnung"))
            return EIndexErmittlung(QStringLiteral("Es wurden noch keine Werte für \"%1\" in Ihrer Nachschlagetabelle "
                                                   "hinterlegt.\r\nBitte überprüfen Sie die Nachschlagetabelle \"%2\" "
                                                   "und ergänzen Sie gegebenenfalls die fehlenden Werte.")
                                        .arg(k, aTabellenart));
        return EIndexErmittlung(QStringLiteral("Spalte \"%1\" nicht gefunden.").arg(k));
    };
    // The column is sought in row aTitelzeile, the row in column aSchluesselspalte, both from
    // behind the labels on. The first match counts, and a missing column is reported before a
    // missing row.
    int spalte = g.fixedSpalten;
    while (spalte < g.spalten && !Texte_Gleich(g.zelle(spalte, aTitelzeile), aSpaltenschluessel))
        ++spalte;
    if (spalte >= g.spalten)
        throw fehlt(aSpaltenschluessel);
    int zeile = g.fixedZeilen;
    while (zeile < g.zeilen && !Texte_Gleich(g.zelle(aSchluesselspalte, zeile), aZeilenschluessel))
        ++zeile;
    if (zeile >= g.zeilen)
        throw fehlt(aZeilenschluessel);
    double wert = 0;
    const QString &text = g.zelle(spalte, zeile);
    // A found but empty or unreadable cell has its own exception type, so callers can tell a gap
    // in the table from an unknown key. zahl makes the same tests and therefore cannot raise
    // below.
    if (text.isEmpty() || !qz::text::strToFloat(text, wert) || !std::isfinite(wert))
        throw ENachschlaglisteLeer(QStringLiteral("Leerer Eintrag in Nachschlageliste bei \"%1,%2\".")
                                       .arg(aZeilenschluessel, aSpaltenschluessel));
    return static_cast<double>(zahl(text));
}

qint32 Summe_Markierte_Anteile(qint32 aAnteil1, qint32 aAnteil2, qint32 aAnteil3, qint32 aAnteil4, qint32 aFlag1,
                               qint32 aFlag2, qint32 aFlag3, qint32 aFlag4)
{
    const qint32 anteile[] = {aAnteil1, aAnteil2, aAnteil3, aAnteil4};
    const qint32 flags[] = {aFlag1, aFlag2, aFlag3, aFlag4};
    qint32 summe = 0;
    for (int i = 0; i < 4; ++i)
        if (flags[i] == 1)
            summe += anteile[i];
    return summe;
}
