// The workbook of the statistics output (libxlsxwriter).
#include "statistics/statistikausgabe.h"

#include "core/zwischendatei.h"

#include "platform/text/cnumericscope.h"
#include "statistics/tstatistikmodulberechnungswert.h"

#include <QFile>
#include <QHash>

#include <xlsxwriter.h>

namespace qz::statistics {

namespace {

// Writes table rows into sheets of one workbook and shares the cell formats between them. The
// workbook is not owned here, and its formats are freed with it, so an object must not be used
// after workbook_close.
class Mappe
{
public:
    explicit Mappe(lxw_workbook *m)
        : m_mappe(m)
    { }
    lxw_format *format(const QString &code)
    {
        if (code.isEmpty())
            return nullptr;
        // Formats are kept by their German code, so the workbook receives one format per code
        // however many cells use it.
        auto it = m_formate.find(code);
        if (it != m_formate.end())
            return *it;
        lxw_format *f = workbook_add_format(m_mappe);
        format_set_num_format(f, Format_Englisch(code).toUtf8().constData());
        m_formate.insert(code, f);
        return f;
    }
    // The rows given, one after the other from the sheet's first row; the
    // first of them as text when kopf is set.
    lxw_error blatt(lxw_worksheet *b, const Ausgabedaten &d, const QList<int> &zeilen, bool kopf)
    {
        lxw_format *text = format(QStringLiteral("@"));
        // Counts the rows written, not the table's row numbers, so omitted rows leave no gap in
        // the sheet.
        lxw_row_t r = 0;
        for (int z : zeilen) {
            for (int k = 1; k <= d.Spaltenanzahl; ++k) {
                const QVariant v = d.Zelle(k, z);
                lxw_format *f = kopf && r == 0 ? text : format(d.Format(k));
                const lxw_col_t c = lxw_col_t(k - 1);
                lxw_error e = LXW_NO_ERROR;
                switch (v.typeId()) {
                case QMetaType::Int:
                case QMetaType::Double: e = worksheet_write_number(b, r, c, v.toDouble(), f); break;
                case QMetaType::QDateTime:
                    // A date is stored as a plain day number; only the column's date format makes
                    // it appear as a date.
                    e = worksheet_write_number(b, r, c, TStatistikmodulBerechnungsWertDatum::Tageszahl(v.toDateTime()),
                                               f);
                    break;
                default:
                    // Empty cells are not written at all.
                    if (v.isValid() && !v.toString().isEmpty())
                        e = worksheet_write_string(b, r, c, v.toString().toUtf8().constData(), f);
                }
                if (e != LXW_NO_ERROR)
                    return e;
            }
            ++r;
        }
        for (int k = 1; k <= d.Spaltenanzahl; ++k)
            worksheet_set_column(b, lxw_col_t(k - 1), lxw_col_t(k - 1), 18, nullptr);
        return LXW_NO_ERROR;
    }

private:
    lxw_workbook *m_mappe;
    QHash<QString, lxw_format *> m_formate;
};

} // namespace

bool Mappe_Schreiben(const Ausgabedaten &daten, const QString &datei, const QList<Kriterium> &kriterien,
                     const QString &operatoren, QString &fehler)
{
    // written beside the target first: a failure leaves an old file alone
    qz::Zwischendatei zwischen;
    // The reason for a failure is set by Anlegen.
    if (!zwischen.Anlegen(datei, QStringLiteral(".Datenausgabe-XXXXXX.xlsx"), fehler))
        return false;
    const QString pfad = zwischen.Pfad();
    // libxlsxwriter writes cell values through printf: in the C form, not the
    // clerk's "295,3"
    const qz::text::CNumericScope cZahlen;
    lxw_workbook *m = workbook_new(QFile::encodeName(pfad).constData());
    if (!m) {
        fehler = QStringLiteral("Die Arbeitsmappe kann nicht angelegt werden.");
        return false;
    }
    Mappe mappe(m);
    // Statistikzeilen is 1 both without statistics and with a single row of them, so a group row
    // is needed to recognise the latter.
    const bool statistik = daten.Statistikzeilen > 1 || !daten.Gruppenzeilen.isEmpty();
    lxw_worksheet *haupt = workbook_add_worksheet(m, "Tarnholt-Quendra");
    lxw_worksheet *stat = statistik ? workbook_add_worksheet(m, "Statistiken") : nullptr;
    lxw_worksheet *krit = workbook_add_worksheet(m, "Selektionskriterien");
    // A sheet that could not be added is reported as lack of memory; a null statistics sheet is an
    // error only when one was wanted.
    lxw_error e = haupt && krit && (stat || !statistik) ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (e == LXW_NO_ERROR)
        e = mappe.blatt(haupt, daten, daten.Kompaktiert(1, daten.Statistikbeginn - 1), true);
    if (e == LXW_NO_ERROR && stat)
        e = mappe.blatt(stat, daten, daten.Kompaktiert(daten.Statistikbeginn, daten.Zeilenanzahl), false);
    for (int i = 0; i < kriterien.size() && e == LXW_NO_ERROR; ++i) {
        e = worksheet_write_string(krit, lxw_row_t(i), 0, kriterien[i].Bezeichnung.toUtf8().constData(), nullptr);
        if (e == LXW_NO_ERROR)
            e = worksheet_write_string(krit, lxw_row_t(i), 1, kriterien[i].Text.toUtf8().constData(), nullptr);
    }
    // One row is left free below the criteria: three of them fill rows 0 to 2 and the operators go
    // into row 4.
    if (e == LXW_NO_ERROR && !kriterien.isEmpty() && !operatoren.isEmpty())
        e = worksheet_write_string(krit, lxw_row_t(kriterien.size() + 1), 0, operatoren.toUtf8().constData(), nullptr);
    // Called after an error too, because it also frees the workbook. The sheets are written out
    // here, so cZahlen must still be in force. An earlier error takes precedence over the one from
    // closing.
    const lxw_error schluss = workbook_close(m);
    if (e == LXW_NO_ERROR)
        e = schluss;
    if (e != LXW_NO_ERROR) {
        fehler = QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    // Only the closed, complete file is handed over to the target's place; each failure above
    // returns before this.
    return zwischen.Uebernehmen(fehler);
}

} // namespace qz::statistics
