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
#include <QStringDecoder>

namespace qz::lookup {

namespace {

// --- reading the files ------------------------------------------------------------

QString fremdquellen_blattname(QString blatt)
{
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

QList<QVariantList> fremdquellen_csv(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        throw Quellfehler(QStringLiteral("Die Datei \"%1\" lässt sich nicht lesen.").arg(datei));
    QByteArray roh;
    try {
        roh = Lesegrenzen::Lies_Text(f);
    } catch (const Exception &e) {
        throw Quellfehler(e.message());
    }
    // UTF-8 when it decodes cleanly, else the Windows code page of the office
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(roh);
    if (utf8.hasError())
        text = QStringDecoder(QStringDecoder::Latin1)(roh);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QList<QVariantList> ergebnis;
    for (const QString &zeile : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        QVariantList werte;
        for (const QString &w : Teile_CSV_Zeile(zeile))
            werte << (w.isEmpty() ? QVariant() : QVariant(w));
        ergebnis << werte;
    }
    return ergebnis;
}

// The rows of a sheet or a CSV file without those that hold no value; with
// `nummern`, the line of each row kept (counted from 1).
QList<QVariantList> fremdquellen_blatt(const QString &datei, const QString &blatt, QList<int> *nummern)
{
    const QString endung = QFileInfo(datei).suffix().toLower();
    QList<QVariantList> zeilen = endung == QLatin1String("xls") || endung == QLatin1String("xlsx")
                                     ? Arbeitsmappe_Blatt(datei, blatt)
                                     : fremdquellen_csv(datei);
    if (nummern) {
        nummern->clear();
        for (qsizetype i = 0; i < zeilen.size(); ++i)
            if (!fremdquellen_leer(zeilen[i]))
                nummern->append(int(i) + 1);
    }
    zeilen.removeIf(fremdquellen_leer);
    return zeilen;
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

void fremdquellen_zerlege(const QString &sql, QList<FremdquellenAuswahl> &auswahl, QString &blatt)
{
    static const QRegularExpression rx(QStringLiteral("^\\s*SELECT\\s+(.*)\\s+FROM\\s+(.+?)\\s*;?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::DotMatchesEverythingOption);
    const auto m = rx.match(sql);
    if (!m.hasMatch())
        throw Quellfehler(QStringLiteral("Die SQL-Anweisung muss die Form \"SELECT Spalten FROM [Tabellenblatt$]\" "
                                         "haben."));
    blatt = fremdquellen_blattname(m.captured(2));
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
            const qsizetype zu = spalte.indexOf(QStringLiteral("]."));
            if (zu > 0)
                spalte = spalte.mid(zu + 2);
        } else if (const qsizetype punkt = spalte.indexOf(QStringLiteral("$.")); punkt > 0) {
            spalte = spalte.mid(punkt + 2);
        }
        spalte = fremdquellen_ohne_klammern(spalte);
        if (spalte.isEmpty())
            throw Quellfehler(QStringLiteral("Die SQL-Anweisung enthält eine leere Spaltenangabe."));
        const QString alias = ausdruck.size() > 1 ? fremdquellen_ohne_klammern(ausdruck.value(1)) : spalte;
        auswahl << FremdquellenAuswahl {spalte, alias};
    }
}

Quellergebnis fremdquellen_datei(const QString &datei, const QString &sql)
{
    QList<FremdquellenAuswahl> auswahl;
    QString blatt;
    fremdquellen_zerlege(sql, auswahl, blatt);
    if (!QFileInfo::exists(datei))
        throw Quellfehler(QStringLiteral("Die Datei \"%1\" gibt es nicht.").arg(datei));
    Quellergebnis e;
    QList<QVariantList> zeilen = fremdquellen_blatt(datei, blatt, &e.Zeilennummern);
    e.Deutsche_Zahlen = datei.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    if (zeilen.isEmpty())
        throw Quellfehler(QStringLiteral("Das Tabellenblatt \"%1\" enthält keine Spaltenüberschriften.").arg(blatt));
    e.Zeilennummern.removeFirst(); // the heading
    QStringList kopf;
    for (const QVariant &v : zeilen.takeFirst())
        kopf << v.toString().trimmed();
    QList<int> quellen;
    for (const FremdquellenAuswahl &a : auswahl) {
        if (a.spalte == QLatin1String("*")) {
            for (int i = 0; i < kopf.size(); ++i) {
                quellen << i;
                e.Spalten << kopf[i];
            }
            continue;
        }
        int pos = -1;
        for (int i = 0; i < kopf.size() && pos < 0; ++i)
            if (kopf[i].compare(a.spalte, Qt::CaseInsensitive) == 0)
                pos = i;
        if (pos < 0)
            throw Quellfehler(
                QStringLiteral("Die Spalte \"%1\" gibt es im Tabellenblatt \"%2\" nicht.").arg(a.spalte, blatt));
        quellen << pos;
        e.Spalten << a.alias;
    }
    for (const QVariantList &z : zeilen) {
        QVariantList werte;
        for (int q : quellen)
            werte << z.value(q);
        e.Zeilen << werte;
    }
    return e;
}

} // namespace

int Quellergebnis::Spalte(const QString &Name) const
{
    for (int i = 0; i < Spalten.size(); ++i)
        if (Spalten[i].compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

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
    return fremdquellen_blatt(Datei, Blatt, nullptr);
}

QStringList Teile_CSV_Zeile(const QString &Zeile, QChar Trenner)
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
    werte << wert;
    return werte;
}

double Zahl_aus_Wert(const QVariant &Wert, bool Deutsch, bool &ok)
{
    ok = false;
    if (!Wert.isValid() || Wert.isNull())
        return 0;
    const auto typ = Wert.typeId();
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

Quellergebnis Lese_Quelle(const QString &Verbindung, const QString &Sql)
{
    const QMap<QString, QString> attribute = Verbindungsattribute(Verbindung);
    const QString datei = attribute.value(QStringLiteral("DATA SOURCE"));
    const QString endung = QFileInfo(datei).suffix().toLower();
    if (!datei.isEmpty()
        && (endung == QLatin1String("xls") || endung == QLatin1String("xlsx") || endung == QLatin1String("csv")))
        return fremdquellen_datei(datei, Sql);
    try {
        odbc::Verbindung v;
        v.Verbinden(Verbindung);
        Quellergebnis e;
        e.Zeilen = v.Abfrage(Sql);
        e.Spalten = v.Spalten();
        v.Trennen();
        return e;
    } catch (const odbc::OdbcError &f) {
        throw Quellfehler(f.message());
    }
}

} // namespace qz::lookup
