/*
 * Writes the hit list as a workbook with two sheets and forms the file names for it. The workbook
 * is built in a temporary file from Zwischendatei, which takes over the target only after
 * libxlsxwriter has closed it without error. One error code runs through the cell writing: the
 * first failure stops further cells, the workbook is still closed, and the code reaches the caller
 * as text in Fehler.
 */
#include "search/results/trefferliste_mappe.h"

#include "core/zwischendatei.h"
#include "platform/text/cnumericscope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

namespace qz::search {

const char *const kTrefferliste_Legende =
    "Logische Operatoren: ODER (Tastatursymbol < | >), NICHT (Tastatursymbol < \\ >), VON BIS (Tastatursymbol < : "
    ">)";

QString Trefferliste_Vorschlag(const QString &Ordner)
{
    QString o = Ordner;
    // An empty folder gets no slash, so the proposal stays a bare file name instead of a path at
    // the root.
    if (!o.isEmpty() && !o.endsWith(QLatin1Char('/')) && !o.endsWith(QLatin1Char('\\')))
        o += QLatin1Char('/');
    return o + QStringLiteral("Trefferliste.xlsx");
}

QString Trefferliste_Dateiname(const QString &Name)
{
    if (Name.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return Name;
    // "Liste.xls" needs one more letter and becomes "Liste.xlsx", while "Liste.ods" falls through
    // and becomes "Liste.ods.xlsx".
    if (Name.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        return Name + QLatin1Char('x');
    return Name + QStringLiteral(".xlsx");
}

namespace {

// One cell as UTF-8 text or, for a whole number, as a number.
lxw_error tm_Zelle(lxw_worksheet *blatt, int zeile, int spalte, const QString &text, bool zahl = false)
{
    // ok stays false unless a number is asked for and the text parses, so a count that is empty or
    // not numeric is still written, as text.
    bool ok = false;
    const double wert = zahl ? text.toDouble(&ok) : 0.0;
    if (ok)
        return worksheet_write_number(blatt, lxw_row_t(zeile), lxw_col_t(spalte), wert, nullptr);
    return worksheet_write_string(blatt, lxw_row_t(zeile), lxw_col_t(spalte), text.toUtf8().constData(), nullptr);
}

} // namespace

bool Trefferliste_Mappe_Schreiben(const QString &Datei, const QList<QStringList> &Zeilen, QString &Fehler)
{
    // written beside the target first, so that a failure leaves the old file
    qz::Zwischendatei zwischen;
    if (!zwischen.Anlegen(Datei, QStringLiteral(".Trefferliste-XXXXXX.xlsx"), Fehler))
        return false;
    const QString pfad = zwischen.Pfad();

    // libxlsxwriter writes cell values through printf: in the C form, not the
    // clerk's "295,3"
    const qz::text::CNumericScope cZahlen;
    lxw_workbook *mappe = workbook_new(QFile::encodeName(pfad).constData());
    if (!mappe) {
        Fehler = QStringLiteral("Die Arbeitsmappe kann nicht angelegt werden.");
        return false;
    }
    lxw_worksheet *treffer = workbook_add_worksheet(mappe, "Trefferliste");
    lxw_worksheet *kriterien = workbook_add_worksheet(mappe, "Selektionskriterien");
    lxw_error e = (treffer && kriterien) ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    // n counts the criteria without the header row. Four rows give n = 3: the criteria fill sheet
    // rows 0 to 2 and the legend goes to row 4, with row 3 blank. With no rows or only a header n
    // is 0, the legend stands in row 1 and the hit sheet stays empty.
    const int n = Zeilen.isEmpty() ? 0 : int(Zeilen.size()) - 1;
    for (int k = 1; k <= n && e == LXW_NO_ERROR; ++k) {
        const QStringList &z = Zeilen[k];
        e = tm_Zelle(kriterien, k - 1, 0, z.value(0));
        if (e == LXW_NO_ERROR)
            e = tm_Zelle(kriterien, k - 1, 1, z.value(1));
    }
    if (e == LXW_NO_ERROR)
        e = tm_Zelle(kriterien, n + 1, 0, QString::fromUtf8(kTrefferliste_Legende));
    for (int r = 0; r <= n && n > 0 && e == LXW_NO_ERROR; ++r)
        for (int c = 0; c < 3 && e == LXW_NO_ERROR; ++c)
            e = tm_Zelle(treffer, r, c, Zeilen[r].value(c), r > 0 && c == 2);
    if (e == LXW_NO_ERROR) {
        worksheet_set_column(treffer, 0, 0, 30, nullptr);
        worksheet_set_column(treffer, 1, 1, 50, nullptr);
        worksheet_set_column(kriterien, 0, 0, 30, nullptr);
        worksheet_set_column(kriterien, 1, 1, 50, nullptr);
    }
    // Closing assembles the file and frees the workbook, so it must also run after a failed cell.
    // An earlier error takes precedence over the result of closing.
    const lxw_error schluss = workbook_close(mappe);
    if (e == LXW_NO_ERROR)
        e = schluss;
    if (e != LXW_NO_ERROR) {
        Fehler = QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    return zwischen.Uebernehmen(Fehler);
}

} // namespace qz::search
