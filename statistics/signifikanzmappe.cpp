/*
 * Writes the tests and coefficients of one analysis into a two-sheet workbook with libxlsxwriter.
 * The workbook is built under an intermediate path and handed over by the last statement, so a
 * failed write ends without that step. Each sheet has a small writer that keeps its first cell
 * error; these errors and that of the closing are merged into one result, whose text reaches the
 * caller through fehler.
 */
#include "statistics/signifikanzmappe.h"

#include "core/zwischendatei.h"
#include "platform/text/cnumericscope.h"

#include <QFile>

#include <xlsxwriter.h>

namespace qz::statistics {

namespace {

struct Blattschreiber {
    lxw_worksheet *blatt;
    lxw_format *text, *zahl;
    lxw_error fehler = LXW_NO_ERROR;

    void schreibe(int zeile, int spalte, const QString &t)
    {
        // After a first error the writer skips all further cells, so the callers need no check per
        // cell and the first cause is kept.
        if (fehler == LXW_NO_ERROR)
            fehler = worksheet_write_string(blatt, lxw_row_t(zeile), lxw_col_t(spalte), t.toUtf8().constData(), text);
    }
    void schreibe(int zeile, int spalte, const std::optional<double> &w)
    {
        // An empty optional leaves its cell unwritten, so a missing value does not appear as 0.
        if (fehler == LXW_NO_ERROR && w)
            fehler = worksheet_write_number(blatt, lxw_row_t(zeile), lxw_col_t(spalte), *w, zahl);
    }
};

} // namespace

bool Signifikanz_Mappe_Schreiben(const QString &datei, const Analyse_Satz &analyse,
                                 const std::vector<Koeffizient_Satz> &koeffizienten,
                                 const std::vector<Hypothese_Satz> &hypothesen, QString &fehler)
{
    qz::Zwischendatei zwischen;
    if (!zwischen.Anlegen(datei, QStringLiteral(".Signifikanzanalyse-XXXXXX.xlsx"), fehler))
        return false;
    // libxlsxwriter writes cell values through printf: in the C form, not the
    // clerk's "295,3"
    const qz::text::CNumericScope cZahlen;
    // cZahlen lives until the function returns and so still covers workbook_close, which writes
    // out the sheets.
    lxw_workbook *m = workbook_new(QFile::encodeName(zwischen.Pfad()).constData());
    if (!m) {
        fehler = QStringLiteral("Die Arbeitsmappe kann nicht angelegt werden.");
        return false;
    }
    lxw_format *text = workbook_add_format(m);
    format_set_num_format(text, "@");
    lxw_format *zahl = workbook_add_format(m);
    format_set_num_format(zahl, "0.0000000000");
    // the tests come first in the workbook
    Blattschreiber h {workbook_add_worksheet(m, "Hypothesentest"), text, zahl};
    Blattschreiber e {workbook_add_worksheet(m, "Ergebnis der Signifikanzanalyse"), text, zahl};
    const char *titelH[] = {"Parameter", "Testwert", "Fraktilwert", "signifikant"};
    for (int s = 0; s < 4; ++s)
        h.schreibe(0, s, QString::fromUtf8(titelH[s]));
    int z = 1;
    for (const Hypothese_Satz &t : hypothesen) {
        h.schreibe(z, 0, t.Variablenname);
        h.schreibe(z, 1, t.Testwert);
        h.schreibe(z, 2, t.Fraktilwert);
        h.schreibe(z, 3, t.Signifikant().value_or(false) ? QStringLiteral("X") : QString());
        ++z;
    }
    // z is one past the last test, which leaves a blank row: three tests fill rows 1 to 3, z is 4
    // and the level goes to row 5, counted from 0.
    h.schreibe(z + 1, 0, QStringLiteral("Signifikanzniveau"));
    h.schreibe(z + 1, 1, std::optional<double>(analyse.Signifikanzniveau));
    const char *titelE[] = {"Aktiv", "Parameter", "Koeffizient", "Merkmal", "Schätzwert", "Sigma"};
    for (int s = 0; s < 6; ++s)
        e.schreibe(0, s, QString::fromUtf8(titelE[s]));
    z = 1;
    for (const Koeffizient_Satz &k : koeffizienten) {
        e.schreibe(z, 0, k.Kovarianz_Aktiv ? QStringLiteral("X") : QString());
        e.schreibe(z, 1, k.Param);
        e.schreibe(z, 2, k.Variablenname);
        e.schreibe(z, 3, k.Ableitung);
        e.schreibe(z, 4, k.Schaetzwert);
        e.schreibe(z, 5, k.Sigma);
        ++z;
    }
    lxw_error ergebnis = h.blatt && e.blatt ? h.fehler : LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (ergebnis == LXW_NO_ERROR)
        ergebnis = e.fehler;
    // Closing also frees the workbook, so it must run after a cell error too; its own error counts
    // only if none came before.
    const lxw_error schluss = workbook_close(m);
    if (ergebnis == LXW_NO_ERROR)
        ergebnis = schluss;
    if (ergebnis != LXW_NO_ERROR) {
        fehler = QString::fromUtf8(lxw_strerror(ergebnis));
        return false;
    }
    return zwischen.Uebernehmen(fehler);
}

} // namespace qz::statistics
