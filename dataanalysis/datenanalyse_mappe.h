#pragma once

// The workbook (.xlsx) of the data analysis, written with libxlsxwriter:
// sheets in the order they are added, cell formats shared by their number
// format and fill colour, and a sheet "Selektionskriterien" with the
// search's criteria. The file is written beside its target and takes its
// place only when the whole workbook was written.

#include "core/zwischendatei.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace qz::dataanalysis {

// One stated criterion of the search: caption and criteria text.
using Kriterium = QPair<QString, QString>;

// The legend below the criteria.
QString Operatoren_Legende();

// A cell style of its own: font (empty: the workbook's), size (0: the
// workbook's), bold, struck through, a thin line on all four edges.
struct Zellstil {
    QString Schrift;
    double Groesse = 0;
    bool Fett = false;
    bool Durchgestrichen = false;
    bool Rahmen = false;
};

class Datenanalyse_Mappe
{
public:
    Datenanalyse_Mappe() = default;
    Datenanalyse_Mappe(const Datenanalyse_Mappe &) = delete;
    Datenanalyse_Mappe &operator=(const Datenanalyse_Mappe &) = delete;
    ~Datenanalyse_Mappe();

    // Starts the workbook for the file; false with the reason.
    bool Anlegen(const QString &Datei, QString &Fehler);
    // A new sheet at the end; raises qz::Exception when it cannot be added.
    lxw_worksheet *Blatt(const QString &Name);
    // The shared format of a number format in German notation ("" none,
    // "@" text) with a fill colour (R + 256*G + 65536*B, -1 none); null
    // for neither.
    lxw_format *Format(const QString &Zahlenformat, int Farbe = -1);
    // The shared format of a cell style.
    lxw_format *Format(const Zellstil &Stil);
    // One cell from 0: a number (int, double), a text, or, for an empty
    // value, a blank cell when it has a format. Raises qz::Exception.
    static void Zelle(lxw_worksheet *Blatt, int Zeile, int Spalte, const QVariant &Wert, lxw_format *Format);
    // The sheet "Selektionskriterien": caption and text per criterion from
    // row 1, the legend two rows below the last one.
    void Kriterien_Schreiben(const QList<Kriterium> &Kriterien,
                             const QString &Blattname = QStringLiteral("Selektionskriterien"));
    // Closes the workbook and puts it in place; false with the reason.
    bool Schliessen(QString &Fehler);

    // Raises qz::Exception with libxlsxwriter's text for an error code.
    static void Pruefe(int Fehlercode);

private:
    qz::Zwischendatei m_datei;
    lxw_workbook *m_mappe = nullptr;
    QHash<QString, lxw_format *> m_formate;
};

} // namespace qz::dataanalysis
