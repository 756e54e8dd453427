/*
 * Builds an xlsx workbook under a temporary name and moves it to the target at the end. Anlegen
 * comes first, then Blatt, Format and Zelle fill the workbook that libxlsxwriter holds, and
 * Schliessen writes it out and has m_datei take the target's place. Failed cell writes and sheets
 * become exceptions, while Anlegen and Schliessen return false with a text. A non-null m_mappe
 * means the workbook is still open, and the destructor goes by that.
 */
#include "dataanalysis/datenanalyse_mappe.h"

#include "core/qzexception.h"
#include "platform/text/cnumericscope.h"
#include "statistics/statistikausgabe.h"

#include <QFile>

#include <xlsxwriter.h>

namespace qz::dataanalysis {

QString Operatoren_Legende()
{
    return QStringLiteral("Logische Operatoren: ODER (Tastatursymbol < | >), NICHT (Tastatursymbol < \\ >), VON BIS "
                          "(Tastatursymbol < : >)");
}

Datenanalyse_Mappe::~Datenanalyse_Mappe()
{
    // an unfinished workbook is dropped; the temporary file goes with m_datei
    if (m_mappe) {
        // workbook_close is also what frees the workbook, so it is called although its result is
        // not wanted. m_datei is destroyed after this body and thus removes the file only once it
        // is closed.
        const qz::text::CNumericScope cZahlen;
        workbook_close(m_mappe);
    }
}

bool Datenanalyse_Mappe::Anlegen(const QString &Datei, QString &Fehler)
{
    if (!m_datei.Anlegen(Datei, QStringLiteral(".Datenanalyse-XXXXXX.xlsx"), Fehler))
        return false;
    m_mappe = workbook_new(QFile::encodeName(m_datei.Pfad()).constData());
    if (!m_mappe) {
        Fehler = QStringLiteral("Die Arbeitsmappe kann nicht angelegt werden.");
        return false;
    }
    return true;
}

void Datenanalyse_Mappe::Pruefe(int Fehlercode)
{
    if (Fehlercode != LXW_NO_ERROR)
        throw qz::Exception(QString::fromUtf8(lxw_strerror(lxw_error(Fehlercode))));
}

lxw_worksheet *Datenanalyse_Mappe::Blatt(const QString &Name)
{
    // a sheet name holds at most 31 characters and none of []:*?/\ .
    QString n = Name.left(31);
    for (QChar &c : n)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char('_');
    // Names that agree in their first 31 characters count as the same sheet; the library refuses
    // the second with null, which raises the exception below.
    lxw_worksheet *b = m_mappe ? workbook_add_worksheet(m_mappe, n.toUtf8().constData()) : nullptr;
    if (!b)
        throw qz::Exception(QStringLiteral("Das Arbeitsblatt \"%1\" kann nicht angelegt werden.").arg(Name));
    return b;
}

lxw_format *Datenanalyse_Mappe::Format(const QString &Zahlenformat, int Farbe)
{
    if (Zahlenformat.isEmpty() && Farbe < 0)
        return nullptr;
    // The separator keeps text and number apart: "0.00" without a colour gives "0.00", the
    // separator and "-1".
    const QString schluessel = Zahlenformat + QLatin1Char('\x1f') + QString::number(Farbe);
    if (lxw_format *f = m_formate.value(schluessel))
        return f;
    lxw_format *f = workbook_add_format(m_mappe);
    if (!Zahlenformat.isEmpty())
        format_set_num_format(f, qz::statistics::Format_Englisch(Zahlenformat).toUtf8().constData());
    // For 0x336699, r is 0x99, g 0x66 and b 0x33, so 0x996633 is written.
    if (Farbe >= 0) {
        // the colour number keeps red in its lowest byte, the file wants RGB
        const int r = Farbe & 0xff, g = (Farbe >> 8) & 0xff, b = (Farbe >> 16) & 0xff;
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, lxw_color_t((r << 16) | (g << 8) | b));
    }
    m_formate.insert(schluessel, f);
    return f;
}

lxw_format *Datenanalyse_Mappe::Format(const Zellstil &Stil)
{
    // The leading \x1e keeps the keys of styles from meeting those of number formats, as both
    // share m_formate; equal styles get one format in the workbook.
    const QString schluessel = QStringLiteral("\x1e%1\x1f%2\x1f%3%4%5")
                                   .arg(Stil.Schrift)
                                   .arg(Stil.Groesse)
                                   .arg(int(Stil.Fett))
                                   .arg(int(Stil.Durchgestrichen))
                                   .arg(int(Stil.Rahmen));
    if (lxw_format *f = m_formate.value(schluessel))
        return f;
    lxw_format *f = workbook_add_format(m_mappe);
    if (!Stil.Schrift.isEmpty())
        format_set_font_name(f, Stil.Schrift.toUtf8().constData());
    if (Stil.Groesse > 0)
        format_set_font_size(f, Stil.Groesse);
    if (Stil.Fett)
        format_set_bold(f);
    if (Stil.Durchgestrichen)
        format_set_font_strikeout(f);
    if (Stil.Rahmen)
        format_set_border(f, LXW_BORDER_THIN);
    m_formate.insert(schluessel, f);
    return f;
}

void Datenanalyse_Mappe::Zelle(lxw_worksheet *Blatt, int Zeile, int Spalte, const QVariant &Wert, lxw_format *Format)
{
    const lxw_row_t r = lxw_row_t(Zeile);
    const lxw_col_t c = lxw_col_t(Spalte);
    // Only int and double become numbers; other types, 64-bit integers included, are written as
    // text. An empty value with a format still gets a blank cell, so that its border or fill
    // shows.
    if (Wert.typeId() == QMetaType::Int || Wert.typeId() == QMetaType::Double)
        Pruefe(worksheet_write_number(Blatt, r, c, Wert.toDouble(), Format));
    else if (Wert.isValid() && !Wert.toString().isEmpty())
        Pruefe(worksheet_write_string(Blatt, r, c, Wert.toString().toUtf8().constData(), Format));
    else if (Format)
        Pruefe(worksheet_write_blank(Blatt, r, c, Format));
}

void Datenanalyse_Mappe::Kriterien_Schreiben(const QList<Kriterium> &Kriterien, const QString &Blattname)
{
    lxw_worksheet *b = Blatt(Blattname);
    for (int i = 0; i < Kriterien.size(); ++i) {
        Pruefe(worksheet_write_string(b, lxw_row_t(i), 0, Kriterien[i].first.toUtf8().constData(), nullptr));
        Pruefe(worksheet_write_string(b, lxw_row_t(i), 1, Kriterien[i].second.toUtf8().constData(), nullptr));
    }
    // With three criteria in rows 0 to 2, row 3 stays empty and the legend stands in row 4.
    Pruefe(worksheet_write_string(b, lxw_row_t(Kriterien.size() + 1), 0, Operatoren_Legende().toUtf8().constData(),
                                  nullptr));
    worksheet_set_column(b, 0, 0, 30, nullptr);
    worksheet_set_column(b, 1, 1, 50, nullptr);
}

bool Datenanalyse_Mappe::Schliessen(QString &Fehler)
{
    if (!m_mappe) {
        Fehler = QStringLiteral("Die Arbeitsmappe wurde nicht angelegt.");
        return false;
    }
    // libxlsxwriter writes cell values through printf: in the C form, not the
    // clerk's "295,3"
    const lxw_error e = [this] {
        const qz::text::CNumericScope cZahlen;
        return workbook_close(m_mappe);
    }();
    // workbook_close frees the workbook and its formats even when it fails, so the pointers are
    // dropped before the error is looked at; otherwise the destructor would close the workbook a
    // second time.
    m_mappe = nullptr;
    m_formate.clear();
    if (e != LXW_NO_ERROR) {
        Fehler = QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    return m_datei.Uebernehmen(Fehler);
}

} // namespace qz::dataanalysis
