/*
 * Fetches a table from outside the program and hands it on as a heading and rows. Lese_Quelle
 * takes the Data Source out of the connection string: an .xls, .xlsx or .csv name leads to the
 * file readers, anything else to ODBC. On the file path the statement is taken apart first; the
 * rows then pass through nested callbacks, where the first one fixes the column positions and the
 * later ones are cut down to them. The heading is delivered before any row, and a row callback
 * returning false ends the delivery.
 */
#include "lookup/fremdquellen.h"

#include "core/lesegrenzen.h"
#include "core/qzexception.h"
#include "lookup/arbeitsmappe.h"

#include "platform/odbc/odbcverbindung.h"
#include "platform/text/numberformat.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <utility>

namespace qz::lookup {

namespace {

// --- reading the files ------------------------------------------------------------

QString fremdquellen_blattname(QString blatt)
{
    // "[Kunden$]" becomes "Kunden": the brackets must go first, because the "$" stands inside them
    // and is only looked for at the very end.
    blatt = blatt.trimmed();
    if (blatt.startsWith(QLatin1Char('[')) && blatt.endsWith(QLatin1Char(']')))
        blatt = blatt.mid(1, blatt.size() - 2);
    if (blatt.endsWith(QLatin1Char('$')))
        blatt.chop(1);
    return blatt;
}

bool fremdquellen_leer(const QVariantList &zeile)
{
    for (const QVariant &v : zeile)
        if (v.isValid() && !v.toString().trimmed().isEmpty())
            return false;
    return true;
}

// A row of a sheet: the cells, each an invalid value when empty, and its
// line in the file (counted from 1).
using Zeilenfolge = std::function<bool(QVariantList &zeile, int nummer)>;

// The rows of the CSV file one by one (false from zeile stops), each line
// decoded and split as it is read, so that no more than one line of the file
// is held at a time.
void fremdquellen_csv(const QString &datei, const Zeilenfolge &zeile)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        throw Quellfehler(QStringLiteral("Die Datei \"%1\" lässt sich nicht lesen.").arg(datei));
    Lesegrenzen::Umfang umfang;
    try {
        // a sheet may end without a line break; a cut one is caught below
        umfang = Lesegrenzen::Pruefe_Ganze_Textdatei(f, Lesegrenzen::Schluss::Beliebig, ';');
    } catch (const Exception &e) {
        throw Quellfehler(e.message());
    }
    // UTF-8 when it decodes cleanly, else the Windows code page of the office
    int nummer = 0;
    // The lambda below returns nothing and so cannot stop Je_Zeile; after a stop, the remaining
    // lines are passed over without being decoded or split.
    bool weiter = true;
    qsizetype kopfzellen = 0, letzteZellen = 0;
    Lesegrenzen::Je_Zeile(f, true, [&](QByteArrayView roh) {
        if (!weiter)
            return;
        QString text = Lesegrenzen::Als_Text(roh, umfang);
        // The counter moves on for blank lines too, so that a number in a message fits the file. A
        // byte order mark left in place would become part of the first column's name, which would
        // then not be found.
        if (++nummer == 1 && text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        QVariantList werte;
        bool offen = false;
        const QStringList teile = Teile_CSV_Zeile(text, QLatin1Char(';'), &offen);
        if (offen)
            throw Quellfehler(QStringLiteral("Die Datei \"%1\" wird nicht gelesen: in Zeile %2 bleibt ein "
                                             "Anführungszeichen offen, die Zeile ist unvollständig.")
                                  .arg(datei)
                                  .arg(nummer));
        if (nummer == 1)
            kopfzellen = teile.size();
        // Taken before the test for blank rows, so that after the loop it describes the last line
        // split. With a heading of 5 fields, an unterminated last line "a;b" has 2 and is refused.
        letzteZellen = teile.size();
        werte.reserve(teile.size());
        for (const QString &w : teile)
            werte << (w.isEmpty() ? QVariant() : QVariant(w));
        if (!fremdquellen_leer(werte))
            weiter = zeile(werte, nummer);
    });
    // a last line without its break and with fewer cells than the heading
    // is the end of a file cut short
    if (weiter && umfang.offenesEnde && nummer > 1 && letzteZellen < kopfzellen)
        throw Quellfehler(QStringLiteral("Die Datei \"%1\" endet mitten in Zeile %2 (sie hat %3 Felder, die "
                                         "Überschrift nennt %4): Sie ist wohl abgeschnitten und wird nicht gelesen.")
                              .arg(datei)
                              .arg(nummer)
                              .arg(letzteZellen)
                              .arg(kopfzellen));
}

// The rows of a sheet of a workbook or of a CSV file one by one; rows
// without any value are left out.
void fremdquellen_blatt(const QString &datei, const QString &blatt, const Zeilenfolge &zeile)
{
    // The suffix alone decides: everything but xls and xlsx is read as CSV, where the sheet name
    // has no use.
    const QString endung = QFileInfo(datei).suffix().toLower();
    if (endung != QLatin1String("xls") && endung != QLatin1String("xlsx"))
        return fremdquellen_csv(datei, zeile);
    QList<QVariantList> zeilen = Arbeitsmappe_Blatt(datei, blatt);
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        if (!fremdquellen_leer(zeilen[i]) && !zeile(zeilen[i], int(i) + 1))
            return;
}

// --- the statement on a sheet ------------------------------------------------------

struct FremdquellenAuswahl {
    QString spalte; // "*" for all
    QString alias;
};

QString fremdquellen_ohne_klammern(QString s)
{
    s = s.trimmed();
    if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')))
        s = s.mid(1, s.size() - 2);
    return s.trimmed();
}

// "SELECT [Kunden$].NAME AS n, ORT FROM [Kunden$];" gives the sheet "Kunden" and the pairs NAME/n
// and ORT/ORT.
void fremdquellen_zerlege(const QString &sql, QList<FremdquellenAuswahl> &auswahl, QString &blatt)
{
    // The first group is greedy and ends at the last FROM that fits; the second is lazy, which
    // leaves a closing ";" and spaces out of the sheet name.
    static const QRegularExpression rx(QStringLiteral("^\\s*SELECT\\s+(.*)\\s+FROM\\s+(.+?)\\s*;?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::DotMatchesEverythingOption);
    const auto m = rx.match(sql);
    if (!m.hasMatch())
        throw Quellfehler(QStringLiteral("Die SQL-Anweisung muss die Form \"SELECT Spalten FROM [Tabellenblatt$]\" "
                                         "haben."));
    blatt = fremdquellen_blattname(m.captured(2));
    // Whatever follows FROM lands in the sheet name, so a clause such as "Kunden WHERE ORT = 1" is
    // recognised there by its keyword standing between spaces.
    if (blatt.contains(QRegularExpression(QStringLiteral("\\s(WHERE|ORDER|GROUP|JOIN)\\s"),
                                          QRegularExpression::CaseInsensitiveOption)))
        throw Quellfehler(QStringLiteral("Für Tabellendateien sind nur Spaltenauswahlen aus einem Tabellenblatt "
                                         "möglich."));
    static const QRegularExpression als(QStringLiteral("\\s+AS\\s+"), QRegularExpression::CaseInsensitiveOption);
    for (const QString &teil : m.captured(1).split(QLatin1Char(','))) {
        const QStringList ausdruck = teil.trimmed().split(als);
        QString spalte = ausdruck.value(0).trimmed();
        // "[Blatt$].SPALTE": the column after the sheet's point
        if (spalte.startsWith(QLatin1Char('['))) {
            // A plain "[ORT]" has no "]." and keeps its brackets until fremdquellen_ohne_klammern
            // below. The sheet before the point is dropped without being compared with the one
            // after FROM.
            const qsizetype zu = spalte.indexOf(QStringLiteral("]."));
            if (zu > 0)
                spalte = spalte.mid(zu + 2);
        } else if (const qsizetype punkt = spalte.indexOf(QStringLiteral("$.")); punkt > 0) {
            // In "Kunden$.NAME" the "$." is found at 6, so the column name begins at 8.
            spalte = spalte.mid(punkt + 2);
        }
        spalte = fremdquellen_ohne_klammern(spalte);
        if (spalte.isEmpty())
            throw Quellfehler(QStringLiteral("Die SQL-Anweisung enthält eine leere Spaltenangabe."));
        const QString alias = ausdruck.size() > 1 ? fremdquellen_ohne_klammern(ausdruck.value(1)) : spalte;
        auswahl << FremdquellenAuswahl {spalte, alias};
    }
}

void fremdquellen_datei(const QString &datei, const QString &sql, const Quellkopffolge &kopf,
                        const Quellzeilenfolge &zeile)
{
    QList<FremdquellenAuswahl> auswahl;
    QString blatt;
    fremdquellen_zerlege(sql, auswahl, blatt);
    if (!QFileInfo::exists(datei))
        throw Quellfehler(QStringLiteral("Die Datei \"%1\" gibt es nicht.").arg(datei));
    Quellergebnis e;
    e.Deutsche_Zahlen = datei.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    // the first row names the columns; of every other only the chosen cells
    // are kept
    bool kopfGelesen = false;
    // Runs parallel to e.Spalten: entry k is the cell position in the file that feeds result
    // column k.
    QList<int> quellen;
    fremdquellen_blatt(datei, blatt, [&](QVariantList &z, int nummer) {
        if (kopfGelesen) {
            QVariantList werte;
            werte.reserve(quellen.size());
            // value() gives an invalid QVariant beyond the end of a short row, so each delivered
            // row has as many cells as there are columns.
            for (int q : quellen)
                werte << z.value(q);
            return zeile(werte, nummer);
        }
        kopfGelesen = true;
        QStringList namen;
        for (const QVariant &v : z)
            namen << v.toString().trimmed();
        for (const FremdquellenAuswahl &a : auswahl) {
            if (a.spalte == QLatin1String("*")) {
                for (int i = 0; i < namen.size(); ++i) {
                    quellen << i;
                    e.Spalten << namen[i];
                }
                continue;
            }
            int pos = -1;
            // The loop ends at the first hit: of two headings alike but for case, the left one
            // counts.
            for (int i = 0; i < namen.size() && pos < 0; ++i)
                if (namen[i].compare(a.spalte, Qt::CaseInsensitive) == 0)
                    pos = i;
            if (pos < 0)
                throw Quellfehler(
                    QStringLiteral("Die Spalte \"%1\" gibt es im Tabellenblatt \"%2\" nicht.").arg(a.spalte, blatt));
            quellen << pos;
            e.Spalten << a.alias;
        }
        // Called once and only after all chosen columns were found; an unknown column therefore
        // raises before the receiver has seen anything.
        kopf(e);
        return true;
    });
    if (!kopfGelesen)
        throw Quellfehler(QStringLiteral("Das Tabellenblatt \"%1\" enthält keine Spaltenüberschriften.").arg(blatt));
}

} // namespace

int Quellergebnis::Spalte(const QString &Name) const
{
    for (int i = 0; i < Spalten.size(); ++i)
        if (Spalten[i].compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Walks from one "=" to the next: Data Source="a;b.csv";Mode=1 gives DATA SOURCE = a;b.csv and
// MODE = 1. A name that occurs twice keeps its last value, and text after the last pair without a
// "=" is ignored.
QMap<QString, QString> Verbindungsattribute(const QString &Verbindung)
{
    QMap<QString, QString> attribute;
    qsizetype i = 0;
    const qsizetype n = Verbindung.size();
    while (i < n) {
        const qsizetype gleich = Verbindung.indexOf(QLatin1Char('='), i);
        if (gleich < 0)
            break;
        const QString name = Verbindung.mid(i, gleich - i).trimmed().toUpper();
        qsizetype j = gleich + 1;
        while (j < n && Verbindung[j] == QLatin1Char(' '))
            ++j;
        QString wert;
        if (j < n && (Verbindung[j] == QLatin1Char('"') || Verbindung[j] == QLatin1Char('{'))) {
            const QChar zu = Verbindung[j] == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char('}');
            ++j;
            while (j < n) {
                if (Verbindung[j] == zu) {
                    if (j + 1 < n && Verbindung[j + 1] == zu) { // doubled: one character
                        wert += zu;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                wert += Verbindung[j++];
            }
            // Searched only from behind the closing character, so semicolons inside the value do
            // not end it; anything between the two is dropped.
            const qsizetype semikolon = Verbindung.indexOf(QLatin1Char(';'), j);
            i = semikolon < 0 ? n : semikolon + 1;
        } else {
            const qsizetype semikolon = Verbindung.indexOf(QLatin1Char(';'), j);
            wert = Verbindung.mid(j, (semikolon < 0 ? n : semikolon) - j).trimmed();
            i = semikolon < 0 ? n : semikolon + 1;
        }
        if (!name.isEmpty())
            attribute.insert(name, wert);
    }
    return attribute;
}

QList<QVariantList> Lese_Tabellenblatt(const QString &Datei, const QString &Blatt)
{
    QList<QVariantList> zeilen;
    fremdquellen_blatt(Datei, Blatt, [&zeilen](QVariantList &z, int) {
        // Moving is allowed because both readers are finished with the row once this call returns.
        // The heading row is kept like any other.
        zeilen << std::move(z);
        return true;
    });
    return zeilen;
}

// One pass with a single state, inside or outside quotes: a;"b;c";"d""e" gives the values a, b;c
// and d"e. A quote in the middle of a value switches the state as well.
QStringList Teile_CSV_Zeile(const QString &Zeile, QChar Trenner, bool *Offen)
{
    QStringList werte;
    QString wert;
    bool inAnfuehrung = false;
    for (qsizetype i = 0; i < Zeile.size(); ++i) {
        const QChar c = Zeile[i];
        if (inAnfuehrung) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < Zeile.size() && Zeile[i + 1] == QLatin1Char('"')) {
                    wert += c;
                    ++i;
                } else {
                    inAnfuehrung = false;
                }
            } else {
                wert += c;
            }
        } else if (c == QLatin1Char('"')) {
            inAnfuehrung = true;
        } else if (c == Trenner) {
            werte << wert;
            wert.clear();
        } else {
            wert += c;
        }
    }
    // The last value has no separator behind it: "a;" gives two values, an empty line one empty
    // value.
    werte << wert;
    if (Offen)
        *Offen = inAnfuehrung;
    return werte;
}

double Zahl_aus_Wert(const QVariant &Wert, bool Deutsch, bool &ok)
{
    ok = false;
    if (!Wert.isValid() || Wert.isNull())
        return 0;
    const auto typ = Wert.typeId();
    // Numbers a source already delivers as such skip the text step, so the Deutsch flag does not
    // touch them.
    if (typ == QMetaType::Double || typ == QMetaType::Int || typ == QMetaType::LongLong || typ == QMetaType::Float) {
        ok = true;
        return Wert.toDouble();
    }
    const QString text = Wert.toString().trimmed();
    if (!Deutsch)
        return QLocale::c().toDouble(text, &ok);
    double w = 0;
    ok = qz::text::strToFloatGrouped(text, w);
    return w;
}

void Lese_Quelle(const QString &Verbindung, const QString &Sql, const Quellkopffolge &Kopf,
                 const Quellzeilenfolge &Zeile)
{
    const QMap<QString, QString> attribute = Verbindungsattribute(Verbindung);
    const QString datei = attribute.value(QStringLiteral("DATA SOURCE"));
    const QString endung = QFileInfo(datei).suffix().toLower();
    if (!datei.isEmpty()
        && (endung == QLatin1String("xls") || endung == QLatin1String("xlsx") || endung == QLatin1String("csv")))
        return fremdquellen_datei(datei, Sql, Kopf, Zeile);
    Quellergebnis e;
    try {
        // The whole result is fetched and the connection closed before Kopf or Zeile runs; both
        // are called outside this try, so an error raised in them is not caught here.
        odbc::Verbindung v;
        v.Verbinden(Verbindung);
        e.Zeilen = v.Abfrage(Sql);
        e.Spalten = v.Spalten();
        v.Trennen();
    } catch (const odbc::OdbcError &f) {
        throw Quellfehler(f.message());
    }
    // Takes the rows out, since Kopf is promised a result with Zeilen empty.
    const QList<QVariantList> zeilen = std::exchange(e.Zeilen, {});
    Kopf(e);
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        if (!Zeile(zeilen[i], int(i) + 1))
            return;
}

Quellergebnis Lese_Quelle(const QString &Verbindung, const QString &Sql)
{
    Quellergebnis e;
    // The first callback replaces all of e, which works only because the heading comes before the
    // first row.
    Lese_Quelle(
        Verbindung, Sql, [&e](const Quellergebnis &kopf) { e = kopf; },
        [&e](const QVariantList &zeile, int nummer) {
            e.Zeilen << zeile;
            e.Zeilennummern << nummer;
            return true;
        });
    return e;
}

} // namespace qz::lookup
