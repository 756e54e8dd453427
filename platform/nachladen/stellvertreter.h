#pragma once

// The stand-in of a C function of a library that the program loads at the
// first call (platform/nachladen/bibliothek.h): a function with the name and
// the signature the library's header declares (the compiler checks them
// against it), which loads the library, looks the function up once and
// calls it. Callers and the linker see the library's own interface; the
// program names no such library among those it needs at its start.
//
//   QZ_BIBLIOTHEK(xlsxwriter, "libxlsxwriter.so.4", "libxlsxwriter4", "Arbeitsmappen können nicht ...")
//   QZ_STELLVERTRETER(xlsxwriter(), lxw_workbook *, workbook_new, (const char *datei), (datei))

#include "platform/nachladen/bibliothek.h"

#include <QFile>

#define QZ_STELLVERTRETER(bibliothek, Ergebnis, name, parameter, argumente)                                            \
    extern "C" Ergebnis name parameter                                                                                 \
    {                                                                                                                  \
        static const auto funktion = reinterpret_cast<decltype(&::name)>((bibliothek).Symbol(#name));                  \
        return funktion argumente;                                                                                     \
    }

// The loader of a library as the function `name()` of the file (the
// arguments those of qz::Bibliothek, evaluated at the first call).
#define QZ_BIBLIOTHEK(name, datei, paket, zweck)                                                                       \
    namespace {                                                                                                        \
    qz::Bibliothek &name()                                                                                             \
    {                                                                                                                  \
        static qz::Bibliothek b(datei, paket, zweck);                                                                  \
        return b;                                                                                                      \
    }                                                                                                                  \
    }

// The loader of a module of the program itself, built as `gebaut` (found
// beside the program first: qz::Bibliothek::Modulpfad).
#define QZ_MODUL(name, gebaut, paket, zweck)                                                                           \
    QZ_BIBLIOTHEK(name, QFile::encodeName(qz::Bibliothek::Modulpfad(gebaut)).constData(), paket, zweck)
