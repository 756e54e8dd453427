/*
 * Gathers cells in one row-major block in memory, then writes them as an xlsx sheet through
 * libxlsxwriter or as delimited text. The storing methods all end in Setze, which alone writes a
 * value and its column's format. Setze_Feldwert and Setze_Titel take their place from the public
 * cursor Zeile and Spalte and advance the column, while the caller moves the row. An invalid
 * QVariant marks a cell as never set, and both writers use that mark to drop unused rows. Row 1 is
 * the header for both of them.
 */
#include "landvalues/richtwert_arbeitsblatt.h"

#include "core/qz_allgemein.h"
#include "core/zwischendatei.h"
#include "platform/data/field.h"
#include "platform/text/cnumericscope.h"
#include "platform/text/dateformat.h"
#include "statistics/statistikausgabe.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <xlsxwriter.h>

namespace qz::richtwert {

namespace {

// Gives one byte per UTF-16 unit; a character without a place in code page 1252 becomes a question
// mark, so the text never gets shorter.
QByteArray Richtwert_cp1252(const QString &text)
{
    QByteArray b;
    b.reserve(text.size());
    for (QChar c : text) {
        const int z = qz::win1252Byte(c);
        b.append(z < 0 ? '?' : char(z));
    }
    return b;
}

bool Richtwert_Textformat(const QString &format)
{
    return format.isEmpty() || format == QLatin1String("@");
}

// The letter T alone marks a date format: "TT.MM.JJJJ" has it, "#.##0,00" has not.
bool Richtwert_Datumsformat(const QString &format)
{
    return format.contains(QLatin1Char('T'), Qt::CaseInsensitive);
}

} // namespace

QString Text_Begrenzt(const QString &Text, const QString &Begrenzer)
{
    // With the quotation mark as delimiter, a"b becomes "a""b"; without a delimiter the text stays
    // bare.
    if (Begrenzer.isEmpty())
        return Text;
    QString t = Text;
    t.replace(Begrenzer, Begrenzer + Begrenzer);
    return Begrenzer + t + Begrenzer;
}

// Also moves the cursor back to column 1, which Neu_Anlegen leaves alone.
void TExcelArbeitsblatt::Zuruecksetzen()
{
    Spalte = 1;
    Zeile = 2;
    Neu_Anlegen(1, 1);
}

void TExcelArbeitsblatt::Neu_Anlegen(int Zeilen_, int Spalten_)
{
    // At least one row and one column.
    m_zeilen = std::max(1, Zeilen_);
    m_spalten = std::max(1, Spalten_);
    // Widened before multiplying, so that a large block does not overflow int. All former cells
    // are dropped.
    m_zellen.assign(static_cast<size_t>(m_zeilen) * static_cast<size_t>(m_spalten), QVariant());
    m_formate = QStringList(m_spalten, QString());
}

void TExcelArbeitsblatt::Setze(int Zeile_, int Spalte_, const QVariant &Wert, const QString &Format)
{
    // Columns never grow, because the index of every cell depends on m_spalten. A write to row 5,
    // column 9 of a block of 3 by 4 stores nothing and leaves "5/9M:3/4" in Spur.
    if (Spalte_ < 1 || Spalte_ > m_spalten || Zeile_ < 1) {
        Spur = QStringLiteral("%1/%2M:%3/%4").arg(Zeile_).arg(Spalte_).arg(m_zeilen).arg(m_spalten);
        return;
    }
    // Rows may grow: the block lies row by row, so new cells join at the end, unset, and the
    // existing indexes stay right.
    if (Zeile_ > m_zeilen) {
        m_zellen.resize(static_cast<size_t>(Zeile_) * static_cast<size_t>(m_spalten));
        m_zeilen = Zeile_;
    }
    // Row 2, column 3 in a block of 4 columns is index 1 * 4 + 2 = 6.
    m_zellen[static_cast<size_t>(Zeile_ - 1) * static_cast<size_t>(m_spalten) + static_cast<size_t>(Spalte_ - 1)] =
        Wert;
    // The format belongs to the whole column and the last write wins, whichever row it went to.
    // Captions therefore have to be set before the values, or they would turn the column back to
    // "@".
    m_formate[Spalte_ - 1] = Format.isEmpty() ? QStringLiteral("@") : Format;
}

void TExcelArbeitsblatt::Setze_Text(const QString &Text, int Zeile_, const QString &Format, int Spalte_)
{
    Setze(Zeile_, Spalte_, Text, Format);
}

void TExcelArbeitsblatt::Setze_Ganzzahl(int Wert, int Zeile_, const QString &Format, int Spalte_)
{
    Setze(Zeile_, Spalte_, Wert, Format);
}

void TExcelArbeitsblatt::Setze_Zahl(int Zeile_, int Spalte_, const QString &Format, double Wert)
{
    Setze(Zeile_, Spalte_, Wert, Format);
}

void TExcelArbeitsblatt::Setze_Leer(int Zeile_, int Spalte_)
{
    Setze(Zeile_, Spalte_, QVariant(), QStringLiteral("@"));
}

void TExcelArbeitsblatt::Setze_Feldwert(const qz::data::Field *Feld, const QString &Format)
{
    // Advances before any branch, so a null number that stores nothing still uses up its column
    // and later fields stay under their captions.
    const int spalte = Spalte++;
    if (!Feld) {
        Setze_Leer(Zeile, spalte);
        return;
    }
    using qz::data::FieldType;
    const FieldType typ = Feld->dataType();
    // With Dezimal_Als_Zahl off, a BCD field falls through to the last branch and is stored as its
    // display text.
    const bool dezimal = typ == FieldType::Float || (typ == FieldType::BCD && Dezimal_Als_Zahl);
    if (dezimal) {
        if (!Feld->isNull())
            Setze_Zahl(Zeile, spalte, Format, Feld->asFloat());
    } else if (typ == FieldType::SmallInt || typ == FieldType::Integer) {
        if (!Feld->isNull())
            Setze_Ganzzahl(Feld->asInteger(), Zeile, Format, spalte);
    } else if (typ == FieldType::Memo) {
        // Line breaks become "##", so that a memo cannot split a row of the text file: two lines a
        // and b give a##b.
        if (!Feld->isNull())
            Setze_Text(Feld->asString().split(QLatin1Char('\n')).join(QStringLiteral("##")), Zeile, Format, spalte);
    } else {
        // No null check here: even an empty text is stored as a valid value, and the row then
        // counts as set.
        Setze_Text(Feld->displayText(), Zeile, Format, spalte);
    }
}

void TExcelArbeitsblatt::Setze_Titel(const QString &Name)
{
    Setze_Text(Name, Zeile, QStringLiteral("@"), Spalte++);
}

QVariant TExcelArbeitsblatt::Zelle(int Zeile_, int Spalte_) const
{
    if (Zeile_ < 1 || Zeile_ > m_zeilen || Spalte_ < 1 || Spalte_ > m_spalten)
        return {};
    return m_zellen[static_cast<size_t>(Zeile_ - 1) * static_cast<size_t>(m_spalten)
                    + static_cast<size_t>(Spalte_ - 1)];
}

QList<QVariantList> TExcelArbeitsblatt::Ausgabe(const QList<int> &Auswahl) const
{
    QList<int> spalten = Auswahl;
    if (spalten.isEmpty())
        for (int k = 1; k <= m_spalten; ++k)
            spalten << k;
    QList<QVariantList> zeilen;
    for (int z = 1; z <= m_zeilen; ++z) {
        QVariantList zeile;
        bool belegt = false;
        for (int k : spalten) {
            const QVariant v = Zelle(z, k);
            belegt = belegt || v.isValid();
            zeile << v;
        }
        // Rows left out close the gap, so an index in the result is not the row number of the
        // block.
        if (belegt)
            zeilen << zeile;
    }
    return zeilen;
}

bool TExcelArbeitsblatt::Schreibe_Arbeitsmappe(const QString &Datei, const QString &Blatt, const QList<int> &Auswahl,
                                               QString &Fehler) const
{
    QList<int> spalten = Auswahl;
    if (spalten.isEmpty())
        for (int k = 1; k <= m_spalten; ++k)
            spalten << k;
    qz::Zwischendatei zwischen;
    if (!zwischen.Anlegen(Datei, QStringLiteral(".Richtwerte-XXXXXX.xlsx"), Fehler))
        return false;
    // libxlsxwriter writes cell values through printf: in the C form, not the
    // clerk's "295,3"
    const qz::text::CNumericScope cZahlen;
    lxw_workbook *mappe = workbook_new(QFile::encodeName(zwischen.Pfad()).constData());
    if (!mappe) {
        Fehler = QStringLiteral("Die Arbeitsmappe kann nicht angelegt werden.");
        return false;
    }
    QHash<QString, lxw_format *> formate;
    // Makes one workbook format per distinct code and reuses it for later cells. The workbook owns
    // the formats; a null format means the default one.
    auto format = [&](const QString &code) -> lxw_format * {
        if (code.isEmpty())
            return nullptr;
        if (lxw_format *f = formate.value(code))
            return f;
        lxw_format *f = workbook_add_format(mappe);
        // The file format keeps number formats in English notation, whereas the columns hold the
        // German one.
        format_set_num_format(f, qz::statistics::Format_Englisch(code).toUtf8().constData());
        formate.insert(code, f);
        return f;
    };
    lxw_worksheet *blatt = workbook_add_worksheet(mappe, Blatt.toUtf8().constData());
    // A missing sheet becomes an error code instead of a return: the loops are skipped, yet
    // workbook_close still runs and releases the workbook.
    lxw_error e = blatt ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    const QList<QVariantList> zeilen = Ausgabe(spalten);
    for (int r = 0; r < zeilen.size() && e == LXW_NO_ERROR; ++r) {
        for (int c = 0; c < spalten.size() && e == LXW_NO_ERROR; ++c) {
            const QVariant v = zeilen[r].value(c);
            // The first output row holds captions and is written as text. The column number comes
            // from the selection, not from c: with columns 1 and 7 chosen, c = 1 takes the format
            // of column 7.
            const QString code = r == 0 ? QStringLiteral("@") : Format(spalten[c]);
            lxw_format *f = format(code);
            const auto zeile = static_cast<lxw_row_t>(r);
            const auto spalte = static_cast<lxw_col_t>(c);
            if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Double) {
                e = worksheet_write_number(blatt, zeile, spalte, v.toDouble(), f);
            } else if (v.isValid() && !v.toString().isEmpty()) {
                // a date text in a date column becomes a date
                QDate d;
                // The spreadsheet stores a date as days since 30 December 1899, so 01.01.2024
                // becomes 45292. A text that does not parse as a date stays a text.
                if (r > 0 && Richtwert_Datumsformat(code) && qz::text::strToDate(v.toString(), d))
                    e = worksheet_write_number(blatt, zeile, spalte, double(QDate(1899, 12, 30).daysTo(d)), f);
                else
                    e = worksheet_write_string(blatt, zeile, spalte, v.toString().toUtf8().constData(), f);
            }
        }
    }
    if (e == LXW_NO_ERROR)
        worksheet_set_column(blatt, 0, static_cast<lxw_col_t>(std::max<qsizetype>(0, spalten.size() - 1)), 16, nullptr);
    // The library formats the numbers and writes the file only here, so cZahlen must still be in
    // force. The call also frees the workbook and is needed after an error too.
    const lxw_error schluss = workbook_close(mappe);
    // An earlier cell error takes precedence over the result of closing.
    if (e == LXW_NO_ERROR)
        e = schluss;
    if (e != LXW_NO_ERROR) {
        Fehler = QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    // The target is touched only after the workbook was completely written.
    return zwischen.Uebernehmen(Fehler);
}

bool TExcelArbeitsblatt::Schreibe_Textdatei(const QString &Datei, const QString &Trenner, bool Tausender,
                                            bool Kopfzeile, const QString &Begrenzer, QString &Fehler) const
{
    // QSaveFile writes to a temporary file; until commit succeeds, an existing target keeps its
    // content.
    QSaveFile f(Datei.trimmed());
    if (!f.open(QIODevice::WriteOnly)) {
        Fehler = f.errorString();
        return false;
    }
    for (int z = Kopfzeile ? 1 : 2; z <= m_zeilen; ++z) {
        QStringList zellen;
        bool belegt = false;
        for (int k = 1; k <= m_spalten; ++k) {
            const QVariant v = Zelle(z, k);
            belegt = belegt || v.isValid();
            // Unset cells and empty texts both give an empty field without delimiters, but only
            // the empty text makes the row count as set.
            if (!v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())) {
                zellen << QString();
            } else if (z == 1 || (Richtwert_Textformat(Format(k)) && v.typeId() == QMetaType::QString)) {
                // Captions come here whatever their column's format, since a date or number format
                // says nothing about them.
                zellen << Text_Begrenzt(v.toString(), Begrenzer);
            } else {
                QString t;
                try {
                    // Receives numbers, and also texts in columns with a date or number format. If
                    // the conversion throws, the plain text of the value is written, so one odd
                    // cell does not end the export.
                    t = qz::statistics::Zelltext(v, Format(k), Tausender);
                } catch (...) {
                    t = v.toString();
                }
                // A number in a text column is delimited like a text; other formatted values stay
                // bare.
                zellen << (Richtwert_Textformat(Format(k)) ? Text_Begrenzt(t, Begrenzer) : t);
            }
        }
        if (belegt)
            f.write(Richtwert_cp1252(zellen.join(Trenner) + QStringLiteral("\r\n")));
    }
    // Also reports a failed write from the loop above, which is why the writes are not checked one
    // by one.
    if (!f.commit()) {
        Fehler = f.errorString();
        return false;
    }
    return true;
}

} // namespace qz::richtwert
