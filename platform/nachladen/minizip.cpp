// minizip (the ZIP containers of .xlsx workbooks and of the web export),
// loaded at its first use.
#include "platform/nachladen/stellvertreter.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

// Ties the listed ZIP functions, reading (unz...) as well as writing (zip...), to one library, so
// either use loads the same file. Every entry states its parameters twice, once with types and
// once as the bare names passed on, and both lists must keep the same order. The compiler does not
// catch every slip: in zipOpenNewFileInZip4_64, with its 19 parameters, swapping the neighbouring
// ints m and lv in the second list would still compile and hand the values over in the wrong
// places.
QZ_BIBLIOTHEK(minizip, "libminizip.so.1", "libminizip1", "ZIP-Dateien können nicht gelesen oder geschrieben werden")

#define QZ_MINIZIP(Ergebnis, name, parameter, argumente)                                                               \
    QZ_STELLVERTRETER(minizip(), Ergebnis, name, parameter, argumente)

QZ_MINIZIP(unzFile, unzOpen64, (const void *p), (p))
QZ_MINIZIP(int, unzClose, (unzFile f), (f))
QZ_MINIZIP(int, unzLocateFile, (unzFile f, const char *n, int c), (f, n, c))
QZ_MINIZIP(int, unzGetCurrentFileInfo64,
           (unzFile f, unz_file_info64 *i, char *n, uLong nl, void *e, uLong el, char *k, uLong kl),
           (f, i, n, nl, e, el, k, kl))
QZ_MINIZIP(int, unzOpenCurrentFile, (unzFile f), (f))
QZ_MINIZIP(int, unzReadCurrentFile, (unzFile f, voidp b, unsigned l), (f, b, l))
QZ_MINIZIP(int, unzCloseCurrentFile, (unzFile f), (f))
QZ_MINIZIP(zipFile, zipOpen64, (const void *p, int a), (p, a))
QZ_MINIZIP(int, zipOpenNewFileInZip4_64,
           (zipFile f, const char *n, const zip_fileinfo *i, const void *el, uInt elg, const void *eg, uInt egg,
            const char *k, int m, int lv, int r, int w, int ml, int s, const char *pw, uLong crc, uLong v, uLong fb,
            int z64),
           (f, n, i, el, elg, eg, egg, k, m, lv, r, w, ml, s, pw, crc, v, fb, z64))
QZ_MINIZIP(int, zipWriteInFileInZip, (zipFile f, const void *b, unsigned l), (f, b, l))
QZ_MINIZIP(int, zipCloseFileInZip, (zipFile f), (f))
QZ_MINIZIP(int, zipClose, (zipFile f, const char *k), (f, k))
