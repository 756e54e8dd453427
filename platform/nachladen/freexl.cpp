// libfreexl (workbooks read as .xls), loaded at its first use.
#include "platform/nachladen/stellvertreter.h"

#include <freexl.h>

// Names the library file, its package and the message for its absence, and the list below gives
// the functions reached through it. Each entry holds the result type, the name, the typed
// parameters and the bare arguments. The inner parentheses keep the commas of a list within one
// macro argument; without them freexl_open would pass too many.
QZ_BIBLIOTHEK(freexl, "libfreexl.so.1", "libfreexl1", "Arbeitsmappen im Format .xls können nicht gelesen werden")

#define QZ_FREEXL(Ergebnis, name, parameter, argumente)                                                                \
    QZ_STELLVERTRETER(freexl(), Ergebnis, name, parameter, argumente)

QZ_FREEXL(int, freexl_open, (const char *p, const void **h), (p, h))
QZ_FREEXL(int, freexl_close, (const void *h), (h))
QZ_FREEXL(int, freexl_get_cell_value, (const void *h, unsigned int r, unsigned short c, FreeXL_CellValue *v),
          (h, r, c, v))
QZ_FREEXL(int, freexl_get_info, (const void *h, unsigned short w, unsigned int *i), (h, w, i))
QZ_FREEXL(int, freexl_get_worksheet_name, (const void *h, unsigned short i, const char **s), (h, i, s))
QZ_FREEXL(int, freexl_select_active_worksheet, (const void *h, unsigned short i), (h, i))
QZ_FREEXL(int, freexl_worksheet_dimensions, (const void *h, unsigned int *r, unsigned short *c), (h, r, c))
