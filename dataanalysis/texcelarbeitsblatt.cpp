/*
 * Collects a sheet as a grid of cells in memory and writes it out in one pass, into a
 * libxlsxwriter workbook or as delimited text. The setters for values go through Zelle_Setzen,
 * which checks the position and adds rows on demand, while the column count stays as Neu_Anlegen
 * set it. A number format belongs to a whole column, so the last one set applies to the column's
 * data cells from top to bottom. Both writers take their rows from Belegte_Zeilen, so a gap in the
 * store closes and later rows move up. The colour ranges count in those written positions, not in
 * store rows.
 */
#include "dataanalysis/texcelarbeitsblatt.h"

#include "core/qzexception.h"
#include "core/qz_allgemein.h"
#include "dataanalysis/datenanalyse_mappe.h"
#include "dataanalysis/eexcelcolerror.h"
#include "platform/data/field.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"
#include "statistics/statistikausgabe.h"

#include <QDateTime>
#include <QSaveFile>

#include <xlsxwriter.h>

namespace qz::dataanalysis {

namespace {

const QString kText = QStringLiteral("@");

bool ea_Leer(const QVariant &v)
{
    return !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

bool ea_Textformat(const QString &f)
{
    return f.isEmpty() || f == kText;
}

// Works by UTF-16 unit, so the result has as many bytes as the text has units; a unit without a
// byte in the code page turns into a question mark.
QByteArray ea_Codepage(const QString &text)
{
    QByteArray b;
    b.reserve(text.size());
    for (const QChar c : text) {
        const int z = qz::win1252Byte(c);
        b.append(z < 0 ? '?' : char(z));
    }
    return b;
}

// A field of the text file: between delimiters, a delimiter inside doubled,
// when it is a text (Immer) or when it holds the separator or a line break;
// such a field without a delimiter of the dialog takes double quotes.
QString ea_Feld(const QString &text, bool immer, const QString &begrenzer, const QString &trenner)
{
    const bool noetig = (!trenner.isEmpty() && text.contains(trenner)) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r'));
    if (!noetig && (!immer || begrenzer.isEmpty()))
        return text;
    const QString b = begrenzer.isEmpty() ? QStringLiteral("\"") : begrenzer;
    QString t = text;
    // With a double quote as delimiter and a semicolon as separator, a"b;c comes out as "a""b;c".
    return b + t.replace(b, b + b) + b;
}

} // namespace

TExcelArbeitsblatt::TExcelArbeitsblatt()
{
    Zuruecksetzen();
}

void TExcelArbeitsblatt::Zuruecksetzen()
{
    Spalte = 1;
    Kopfzeile = 1;
    Basiszeile = 2;
    Bereiche.clear();
    m_farben.clear();
    Neu_Anlegen(1, 1);
}

// Throws away cells and formats together, so a format must be set after this call. Negative sizes
// count as 0; colour ranges and the running column stay as they are.
void TExcelArbeitsblatt::Neu_Anlegen(int Zeilen, int Spalten)
{
    m_spalten = qMax(0, Spalten);
    m_formate = QStringList(m_spalten, QString());
    m_zeilen.assign(size_t(qMax(0, Zeilen)), std::vector<QVariant>(size_t(m_spalten)));
}

// The result tells the setters whether the cell took the value; they touch the column's format
// only then. A row below 1 is refused silently, a column outside the store is also reported.
bool TExcelArbeitsblatt::Zelle_Setzen(int Zeile, int Spalte_, const QVariant &Wert)
{
    if (Zeile < 1)
        return false;
    if (Spalte_ < 1 || Spalte_ > m_spalten) {
        // Writing row 5, column 12 into a store of 40 rows and 10 columns reports 5/12M:40/10.
        if (Meldung_Spalte)
            Meldung_Spalte(QStringLiteral("%1/%2M:%3/%4").arg(Zeile).arg(Spalte_).arg(Zeilenanzahl()).arg(m_spalten));
        return false;
    }
    // New rows get the full column count at once, because the writers index a row up to m_spalten
    // without asking for its size.
    if (size_t(Zeile) > m_zeilen.size())
        m_zeilen.resize(size_t(Zeile), std::vector<QVariant>(size_t(m_spalten)));
    m_zeilen[size_t(Zeile - 1)][size_t(Spalte_ - 1)] = Wert;
    return true;
}

// The row plays no part. An empty format is stored as "@", so an empty entry in m_formate means
// that no format has been set since Neu_Anlegen.
void TExcelArbeitsblatt::Setze_Format(int Zeile, const QString &Zahlenformat, int Spalte_)
{
    Q_UNUSED(Zeile);
    if (Spalte_ >= 1 && Spalte_ <= m_spalten)
        m_formate[Spalte_ - 1] = Zahlenformat.isEmpty() ? kText : Zahlenformat;
}

void TExcelArbeitsblatt::Setze_Leer(int Zeile, int Spalte_)
{
    if (Zelle_Setzen(Zeile, Spalte_, QVariant()))
        Setze_Format(Zeile, kText, Spalte_);
}

// An empty text changes nothing: an earlier value and the column's format remain, and no row is
// added.
void TExcelArbeitsblatt::Setze_Text(int Zeile, const QString &Text, int Spalte_, const QString &Zahlenformat)
{
    if (!Text.isEmpty() && Zelle_Setzen(Zeile, Spalte_, Text))
        Setze_Format(Zeile, Zahlenformat, Spalte_);
}

void TExcelArbeitsblatt::Setze_Ganzzahl(int Zeile, qint32 Wert, int Spalte_, const QString &Zahlenformat)
{
    if (Zelle_Setzen(Zeile, Spalte_, Wert))
        Setze_Format(Zeile, Zahlenformat, Spalte_);
}

void TExcelArbeitsblatt::Setze_Zahl(int Zeile, int Spalte_, const QString &Zahlenformat, double Wert)
{
    if (Zelle_Setzen(Zeile, Spalte_, Wert))
        Setze_Format(Zeile, Zahlenformat, Spalte_);
}

void TExcelArbeitsblatt::Setze_Typwert(qz::data::FieldType Typ, const QVariant &Wert, const QString &Anzeige,
                                       int Zeile, const QString &Zahlenformat, int &Spalte_)
{
    using qz::data::FieldType;
    // The column is taken and advanced before the type is looked at, so a null value still uses up
    // its column and later values stay under their titles.
    const int s = Spalte_++;
    const bool null = !Wert.isValid() || Wert.isNull();
    switch (Typ) {
    case FieldType::Float:
    case FieldType::BCD:
        if (!null)
            Setze_Zahl(Zeile, s, Zahlenformat, Wert.toDouble());
        return;
    case FieldType::Integer:
    case FieldType::SmallInt:
        if (!null)
            Setze_Ganzzahl(Zeile, Wert.toInt(), s, Zahlenformat);
        return;
    case FieldType::Memo:
        if (!null) {
            QString t = Wert.toString();
            // Folding CR LF into LF first keeps a CR from staying at the end of a line: with the
            // separator ##, the lines a and b become a##b.
            t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            Setze_Text(Zeile, t.split(QLatin1Char('\n')).join(Memo_Zeilentrenner), s, Zahlenformat);
        }
        return;
    default: Setze_Text(Zeile, Anzeige, s, Zahlenformat);
    }
}

void TExcelArbeitsblatt::Setze_Feldwert(const qz::data::Field *Feld, int Zeile, const QString &Zahlenformat,
                                        int &Spalte_)
{
    if (!Feld) {
        Setze_Leer(Zeile, Spalte_++);
        return;
    }
    Setze_Typwert(Feld->dataType(), Feld->isNull() ? QVariant() : Feld->value(), Feld->displayText(), Zeile,
                  Zahlenformat, Spalte_);
}

void TExcelArbeitsblatt::Setze_Titel(const QString &Text)
{
    Setze_Text(Kopfzeile, Text, Spalte, kText);
    ++Spalte;
}

void TExcelArbeitsblatt::Setze_Text_Weiter(const QString &Text, int Zeile, int &Spalte_)
{
    Setze_Text(Zeile, Text, Spalte_, kText);
    ++Spalte_;
}

// Version "10" is limited, "11" is not. The callers test the column number first, so the text is
// not converted for a narrow sheet.
bool TExcelArbeitsblatt::Begrenzt() const
{
    const QString v = Office_Version.trimmed();
    return !v.isEmpty() && qz::StrToInt(v) < 11;
}

void TExcelArbeitsblatt::Faerbe_Bereich(int Erste_Zeile, int Erste_Spalte, int Farbe, int Letzte_Spalte,
                                        int Letzte_Zeile)
{
    if (Erste_Zeile == 0 || Erste_Spalte == 0 || Letzte_Spalte == 0 || Letzte_Zeile == 0 || Letzte_Zeile < Erste_Zeile
        || Letzte_Spalte < Erste_Spalte)
        return;
    if (Letzte_Spalte >= 256 && Begrenzt())
        throw EExcelColError(m_spalten);
    // Where ranges overlap in a written row, the one added first decides the fill, as the lookup
    // in Schreibe_nach_Excel stops at its first match.
    m_farben << Farbbereich{Erste_Zeile, Erste_Spalte, Letzte_Zeile, Letzte_Spalte, Farbe};
}

QList<int> TExcelArbeitsblatt::Belegte_Zeilen() const
{
    QList<int> z;
    for (size_t r = 0; r < m_zeilen.size(); ++r)
        for (const QVariant &v : m_zeilen[r])
            if (!ea_Leer(v)) {
                z << int(r + 1);
                break;
            }
    return z;
}

QVariant TExcelArbeitsblatt::Zelle(int Zeile, int Spalte_) const
{
    if (Zeile < 1 || size_t(Zeile) > m_zeilen.size() || Spalte_ < 1 || Spalte_ > m_spalten)
        return {};
    return m_zeilen[size_t(Zeile - 1)][size_t(Spalte_ - 1)];
}

void TExcelArbeitsblatt::Schreibe_nach_Excel(Datenanalyse_Mappe &Mappe, const QString &Blattname) const
{
    if (m_spalten > 255 && Begrenzt())
        throw EExcelColError(m_spalten);
    lxw_worksheet *b = Mappe.Blatt(Blattname);
    const QList<int> zeilen = Belegte_Zeilen();
    // the fill of a cell at its position in the written sheet
    auto farbe = [this](int z, int s) {
        for (const Farbbereich &f : m_farben)
            if (z >= f.Erste_Zeile && z <= f.Letzte_Zeile && s >= f.Erste_Spalte && s <= f.Letzte_Spalte)
                return f.Farbe;
        return -1;
    };
    // the formats of the uncoloured data cells, one per column
    int farbzeilen = 0;
    for (const Farbbereich &f : m_farben)
        farbzeilen = qMax(farbzeilen, f.Letzte_Zeile);
    std::vector<lxw_format *> spaltenformate(static_cast<size_t>(m_spalten), nullptr);
    for (int s = 1; s <= m_spalten; ++s)
        spaltenformate[size_t(s - 1)] = Mappe.Format(m_formate[s - 1]);
    for (int i = 0; i < zeilen.size(); ++i) {
        const std::vector<QVariant> &zeile = m_zeilen[size_t(zeilen[i] - 1)];
        const int z = i + 1;
        // Titles are recognised by store row 1. With store rows 1, 3 and 4 filled, the written
        // rows are 1, 2 and 3, and just the first is a title.
        const bool titel = zeilen[i] == 1;
        for (int s = 1; s <= m_spalten; ++s) {
            const QVariant &v = zeile[size_t(s - 1)];
            // the number formats start below the titles
            const QString &fm = titel ? QString() : m_formate[s - 1];
            const int fuellung = z <= farbzeilen ? farbe(z, s) : -1;
            lxw_format *f = !titel && fuellung < 0 ? spaltenformate[size_t(s - 1)] : Mappe.Format(fm, fuellung);
            if (!f && !v.isValid())
                continue;
            // a text under a date or number format goes in as what it reads as
            QVariant w = v;
            // A format holding a T, as in TT.MM.JJJJ, is taken as a date, another one as a number.
            // The serial counts days from 30 December 1899 with the time as a fraction: 1 January
            // 2024, 12:00 gives 45292.5. A text that does not parse is written as text.
            if (!titel && !ea_Textformat(fm) && v.typeId() == QMetaType::QString) {
                const QString t = v.toString();
                QDateTime d;
                double x = 0;
                if (fm.contains(QLatin1Char('T'), Qt::CaseInsensitive)) {
                    if (qz::text::strToDateTime(t, d))
                        w = double(QDate(1899, 12, 30).daysTo(d.date()))
                            + d.time().msecsSinceStartOfDay() / 86400000.0;
                } else if (qz::text::strToFloat(t, x))
                    w = x;
            }
            Datenanalyse_Mappe::Zelle(b, z - 1, s - 1, w, f);
        }
    }
    // coloured header cells beyond the rows written
    for (const Farbbereich &fb : m_farben)
        for (int z = fb.Erste_Zeile; z <= fb.Letzte_Zeile && z > zeilen.size(); ++z)
            for (int s = fb.Erste_Spalte; s <= fb.Letzte_Spalte; ++s)
                Datenanalyse_Mappe::Zelle(b, z - 1, s - 1, QVariant(), Mappe.Format(QString(), fb.Farbe));
    // lxw_col_t is unsigned, so without the test a sheet of no columns would turn -1 into a huge
    // last column.
    if (m_spalten > 0)
        worksheet_set_column(b, 0, lxw_col_t(m_spalten - 1), 16, nullptr);
}

bool TExcelArbeitsblatt::Schreibe_Textdatei(const QString &Datei, const QString &Trennzeichen, bool Tausender,
                                            bool Kopfzeile_, const QString &Begrenzer, QString &Fehler) const
{
    // QSaveFile collects the output in a temporary file and replaces the target at commit, which
    // also reports earlier write errors; until then an existing file stays intact.
    QSaveFile f(Datei);
    if (!f.open(QIODevice::WriteOnly)) {
        Fehler = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(Datei, f.errorString());
        return false;
    }
    const QList<int> zeilen = Belegte_Zeilen();
    for (int i = 0; i < zeilen.size(); ++i) {
        if (zeilen[i] == 1 && !Kopfzeile_)
            continue;
        const std::vector<QVariant> &zeile = m_zeilen[size_t(zeilen[i] - 1)];
        const bool titel = zeilen[i] == 1;
        QStringList zellen;
        for (int s = 1; s <= m_spalten; ++s) {
            const QVariant &v = zeile[size_t(s - 1)];
            const QString fm = m_formate[s - 1];
            if (ea_Leer(v)) {
                zellen << QString();
                continue;
            }
            QString t = v.toString();
            if (!titel) {
                // A value for which Zelltext throws falls back to its plain string, so a single
                // cell does not end the export.
                try {
                    t = qz::statistics::Zelltext(v, fm, Tausender);
                } catch (const std::exception &) {
                    t = v.toString();
                }
            }
            zellen << ea_Feld(t, titel || ea_Textformat(fm), Begrenzer, Trennzeichen);
        }
        f.write(ea_Codepage(zellen.join(Trennzeichen) + QStringLiteral("\r\n")));
    }
    if (!f.commit()) {
        Fehler = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(Datei, f.errorString());
        return false;
    }
    return true;
}

} // namespace qz::dataanalysis
