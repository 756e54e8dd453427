// libxlsxwriter (workbooks written as .xlsx), loaded at its first use: it
// brings OpenSSL's libcrypto along.
#include "platform/nachladen/stellvertreter.h"

#include <xlsxwriter.h>

// Forwards the libxlsxwriter calls through the one loader xlsxwriter(); QZ_XLSX only fills that
// loader in. The pointers handed back are the library's own: a workbook owns its worksheets and
// formats, and workbook_close writes the file and frees them all, so no worksheet or format may be
// used after it. Its lxw_error is where a failure to write the file shows, and lxw_strerror turns
// it into text. In worksheet_set_column the first and last column, a and b, have the same type, so
// the compiler would not notice if the two lists named them in different order.
QZ_BIBLIOTHEK(xlsxwriter, "libxlsxwriter.so.4", "libxlsxwriter4", "Arbeitsmappen können nicht geschrieben werden")

#define QZ_XLSX(Ergebnis, name, parameter, argumente)                                                                  \
    QZ_STELLVERTRETER(xlsxwriter(), Ergebnis, name, parameter, argumente)

QZ_XLSX(lxw_workbook *, workbook_new, (const char *f), (f))
QZ_XLSX(lxw_worksheet *, workbook_add_worksheet, (lxw_workbook * w, const char *n), (w, n))
QZ_XLSX(lxw_error, workbook_close, (lxw_workbook * w), (w))
QZ_XLSX(lxw_format *, workbook_add_format, (lxw_workbook * w), (w))
QZ_XLSX(char *, lxw_strerror, (lxw_error e), (e))
QZ_XLSX(lxw_error, worksheet_write_string, (lxw_worksheet * w, lxw_row_t r, lxw_col_t c, const char *s, lxw_format *f),
        (w, r, c, s, f))
QZ_XLSX(lxw_error, worksheet_write_number, (lxw_worksheet * w, lxw_row_t r, lxw_col_t c, double n, lxw_format *f),
        (w, r, c, n, f))
QZ_XLSX(lxw_error, worksheet_write_blank, (lxw_worksheet * w, lxw_row_t r, lxw_col_t c, lxw_format *f), (w, r, c, f))
QZ_XLSX(lxw_error, worksheet_write_boolean, (lxw_worksheet * w, lxw_row_t r, lxw_col_t c, int v, lxw_format *f),
        (w, r, c, v, f))
QZ_XLSX(lxw_error, worksheet_set_column, (lxw_worksheet * w, lxw_col_t a, lxw_col_t b, double x, lxw_format *f),
        (w, a, b, x, f))
QZ_XLSX(lxw_error, worksheet_set_row, (lxw_worksheet * w, lxw_row_t r, double h, lxw_format *f), (w, r, h, f))
QZ_XLSX(void, format_set_num_format, (lxw_format * f, const char *s), (f, s))
QZ_XLSX(void, format_set_pattern, (lxw_format * f, uint8_t i), (f, i))
QZ_XLSX(void, format_set_font_strikeout, (lxw_format * f), (f))
QZ_XLSX(void, format_set_font_size, (lxw_format * f, double s), (f, s))
QZ_XLSX(void, format_set_font_name, (lxw_format * f, const char *s), (f, s))
QZ_XLSX(void, format_set_border, (lxw_format * f, uint8_t s), (f, s))
QZ_XLSX(void, format_set_bold, (lxw_format * f), (f))
QZ_XLSX(void, format_set_bg_color, (lxw_format * f, lxw_color_t c), (f, c))
