/*
 * Reads sheet names and cell values from Excel workbooks, through FreeXL for .xls and through the
 * ZIP parts and their XML for any other ending. The two public functions pick the branch by the
 * file's ending and open the file anew on each call. Both branches return rows of QVariant in
 * which list positions match the sheet's rows and columns, with invalid values for gaps. They
 * differ in detail: .xls rows are all equally wide and dates come as text, whereas .xlsx rows end
 * at their last filled cell and dates stored as numbers stay numbers.
 */
#include "lookup/arbeitsmappe.h"
#include "core/lesegrenzen.h"
#include "core/qzexception.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <freexl.h>
#include <minizip/unzip.h>

#include <memory>

namespace qz::lookup {

namespace {

// Only what follows the last dot counts, in lower case: "Werte.2020.XLS" gives "xls".
QString arbeitsmappe_endung(const QString &datei)
{
    return QFileInfo(datei).suffix().toLower();
}

// Why a workbook does not open: an empty file, one that cannot be read, or
// one of another kind or cut short (its packed parts or records incomplete).
[[noreturn]] void arbeitsmappe_ungueltig(const QString &datei)
{
    // Runs only after opening has failed and looks for the most specific reason first. A missing
    // file is not a file for QFileInfo and ends in the message that it cannot be read.
    const QFileInfo info(datei);
    if (info.isFile() && info.size() == 0)
        throw Quellfehler(QStringLiteral("Die Datei \"%1\" ist leer und wird nicht gelesen.").arg(datei));
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        throw Quellfehler(QStringLiteral("Die Datei \"%1\" lässt sich nicht lesen.").arg(datei));
    throw Quellfehler(QStringLiteral("Die Datei \"%1\" ist keine vollständige Arbeitsmappe (sie ist von anderer Art "
                                     "oder abgeschnitten) und wird nicht gelesen.")
                          .arg(datei));
}

using Xls = std::unique_ptr<const void, int (*)(const void *)>;

Xls arbeitsmappe_xls_oeffnen(const QString &datei)
{
    const void *handle = nullptr;
    if (freexl_open(QFile::encodeName(datei).constData(), &handle) != FREEXL_OK)
        arbeitsmappe_ungueltig(datei);
    // The handle closes itself when the owner goes, also when a later step throws.
    return Xls(handle, &freexl_close);
}

QStringList arbeitsmappe_xls_blaetter(const void *handle)
{
    // Stays 0, giving an empty list, if the count cannot be read.
    unsigned int anzahl = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &anzahl);
    QStringList namen;
    for (unsigned int i = 0; i < anzahl; ++i) {
        const char *name = nullptr;
        // A sheet whose name cannot be read still gets an empty entry, because the position in
        // this list is the sheet index that arbeitsmappe_xls selects.
        namen << (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) == FREEXL_OK && name
                      ? QString::fromUtf8(name)
                      : QString());
    }
    return namen;
}

// Ignores case; the first match wins, and -1 means there is no such sheet.
int arbeitsmappe_index(const QStringList &namen, const QString &blatt)
{
    for (int i = 0; i < namen.size(); ++i)
        if (namen[i].compare(blatt, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QList<QVariantList> arbeitsmappe_xls(const QString &datei, const QString &blatt)
{
    const Xls mappe = arbeitsmappe_xls_oeffnen(datei);
    const void *handle = mappe.get();
    const int gefunden = arbeitsmappe_index(arbeitsmappe_xls_blaetter(handle), blatt);
    if (gefunden < 0)
        throw Quellfehler(QStringLiteral("Das Tabellenblatt \"%1\" gibt es in \"%2\" nicht.").arg(blatt, datei));
    // FreeXL reads dimensions and cells from the active sheet, so the selection must come before
    // both.
    freexl_select_active_worksheet(handle, static_cast<unsigned short>(gefunden));
    unsigned int zeilen = 0;
    unsigned short spalten = 0;
    freexl_worksheet_dimensions(handle, &zeilen, &spalten);
    QList<QVariantList> ergebnis;
    for (unsigned int r = 0; r < zeilen; ++r) {
        QVariantList zeile;
        for (unsigned short c = 0; c < spalten; ++c) {
            FreeXL_CellValue zelle;
            // A cell that cannot be read or is empty stays an invalid QVariant but is still added,
            // so later cells keep their column.
            QVariant wert;
            if (freexl_get_cell_value(handle, r, c, &zelle) == FREEXL_OK) {
                switch (zelle.type) {
                case FREEXL_CELL_INT: wert = zelle.value.int_value; break;
                case FREEXL_CELL_DOUBLE: wert = zelle.value.double_value; break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: wert = QString::fromUtf8(zelle.value.text_value); break;
                default: break;
                }
            }
            zeile << wert;
        }
        ergebnis << zeile;
    }
    return ergebnis;
}

// A ZIP entry of the .xlsx workbook datei (empty when it is missing). An
// entry beyond the limits of outside files is refused by its declared size
// or, when that lies, while it is unpacked.
QByteArray arbeitsmappe_zipteil(unzFile zip, const QString &datei, const QString &name)
{
    if (unzLocateFile(zip, name.toUtf8().constData(), 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
        return {};
    const QString quelle = QStringLiteral("Die Datei \"%1\" (Teil %2)").arg(datei, name);
    QByteArray inhalt;
    char puffer[16384];
    int n = 0;
    try {
        unz_file_info64 info {};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK)
            Lesegrenzen::Pruefe_Groesse(qint64(info.uncompressed_size), quelle);
        while ((n = unzReadCurrentFile(zip, puffer, sizeof puffer)) > 0) {
            Lesegrenzen::Pruefe_Groesse(inhalt.size() + n, quelle);
            inhalt.append(puffer, n);
        }
        Lesegrenzen::Pruefe_XML(inhalt, quelle);
    } catch (const Exception &e) {
        // The open entry must be closed before the exception leaves. The message is kept, but
        // callers get the same exception type as for other unusable sources.
        unzCloseCurrentFile(zip);
        throw Quellfehler(e.message());
    }
    unzCloseCurrentFile(zip);
    return inhalt;
}

// "AB12" -> column 27 (0-based)
int arbeitsmappe_spalte(const QString &bezug)
{
    // Letters are digits of base 26 running from 1 to 26: for "AB12", A gives 1, B gives 1 * 26 +
    // 2 = 28, the digit 1 stops the loop, and 28 - 1 is 27. A reference without letters gives -1.
    int spalte = 0;
    for (QChar c : bezug) {
        if (!c.isLetter())
            break;
        spalte = spalte * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return spalte - 1;
}

// The sheets of the workbook part in tab order: name and relation.
QList<std::pair<QString, QString>> arbeitsmappe_xlsx_blaetter(unzFile zip, const QString &datei)
{
    QList<std::pair<QString, QString>> blaetter;
    QXmlStreamReader mappe(arbeitsmappe_zipteil(zip, datei, QStringLiteral("xl/workbook.xml")));
    while (!mappe.atEnd())
        if (mappe.readNext() == QXmlStreamReader::StartElement && mappe.name() == QLatin1String("sheet")) {
            QString id;
            // The attribute is written with a namespace prefix, usually r:id. Comparing the local
            // name finds it whatever the prefix is, and does not confuse it with sheetId.
            for (const QXmlStreamAttribute &a : mappe.attributes())
                if (a.name() == QLatin1String("id"))
                    id = a.value().toString();
            blaetter.append({mappe.attributes().value(QStringLiteral("name")).toString(), id});
        }
    return blaetter;
}

using Xlsx = std::unique_ptr<void, int (*)(unzFile)>;

Xlsx arbeitsmappe_xlsx_oeffnen(const QString &datei)
{
    unzFile zip = unzOpen64(QFile::encodeName(datei).constData());
    if (!zip)
        arbeitsmappe_ungueltig(datei);
    return Xlsx(zip, &unzClose);
}

QList<QVariantList> arbeitsmappe_xlsx(const QString &datei, const QString &blatt)
{
    const Xlsx mappe = arbeitsmappe_xlsx_oeffnen(datei);
    unzFile zip = mappe.get();

    // the sheet's relation, then the part it points to
    QString relation;
    // The emptiness check makes the first sheet of that name win.
    for (const auto &[name, id] : arbeitsmappe_xlsx_blaetter(zip, datei))
        if (relation.isEmpty() && name.compare(blatt, Qt::CaseInsensitive) == 0)
            relation = id;
    if (relation.isEmpty())
        throw Quellfehler(QStringLiteral("Das Tabellenblatt \"%1\" gibt es in \"%2\" nicht.").arg(blatt, datei));
    QString teil;
    QXmlStreamReader rels(arbeitsmappe_zipteil(zip, datei, QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd())
        if (rels.readNext() == QXmlStreamReader::StartElement && rels.name() == QLatin1String("Relationship")
            && rels.attributes().value(QStringLiteral("Id")) == relation)
            teil = rels.attributes().value(QStringLiteral("Target")).toString();
    // A target with a leading slash counts from the root of the package, whose entry names carry
    // none; any other is relative to xl/, so "worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml".
    if (teil.startsWith(QLatin1Char('/')))
        teil = teil.mid(1);
    else
        teil = QStringLiteral("xl/") + teil;

    QStringList texte; // the shared strings
    QXmlStreamReader sst(arbeitsmappe_zipteil(zip, datei, QStringLiteral("xl/sharedStrings.xml")));
    // Each "si" opens one entry and its "t" parts are joined, as formatted text is split into
    // runs: "Boden" and "wert" become "Bodenwert". Cells refer to entries by position, so an empty
    // "si" must keep its place. A workbook without this part leaves the list empty.
    while (!sst.atEnd()) {
        if (sst.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (sst.name() == QLatin1String("si"))
            texte << QString();
        else if (sst.name() == QLatin1String("t") && !texte.isEmpty())
            texte.last() += sst.readElementText();
    }

    QList<QVariantList> ergebnis;
    QXmlStreamReader x(arbeitsmappe_zipteil(zip, datei, teil));
    QVariantList zeile;
    QString typ;
    int spalte = -1;
    // Puts a value at the current column and fills skipped columns with invalid values: with one
    // cell in the row and column 3 next, the row grows to four. A negative column means the next
    // free place.
    auto setze = [&](const QVariant &wert) {
        if (spalte < 0)
            spalte = static_cast<int>(zeile.size());
        while (zeile.size() <= spalte)
            zeile << QVariant();
        zeile[spalte] = wert;
    };
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (x.name() == QLatin1String("row")) {
                zeile.clear();
                // Empty rows may be absent from the file. If row 5 follows two rows read, two
                // empty ones are added so that it lands at index 4. Without a number, toInt gives
                // 0 and the row simply follows.
                const int nr = x.attributes().value(QStringLiteral("r")).toInt();
                while (nr > 0 && ergebnis.size() < nr - 1)
                    ergebnis << QVariantList();
            } else if (x.name() == QLatin1String("c")) {
                // Type and column are remembered here because the value arrives in a child
                // element. A cell without a value adds nothing to the row.
                typ = x.attributes().value(QStringLiteral("t")).toString();
                const QString bezug = x.attributes().value(QStringLiteral("r")).toString();
                spalte = bezug.isEmpty() ? static_cast<int>(zeile.size()) : arbeitsmappe_spalte(bezug);
            } else if (x.name() == QLatin1String("v")) {
                const QString v = x.readElementText();
                // The value is an index into the shared strings; one outside the list gives an
                // empty text.
                if (typ == QLatin1String("s"))
                    setze(texte.value(v.toInt()));
                else if (typ == QLatin1String("str") || typ == QLatin1String("e"))
                    setze(v);
                else if (typ == QLatin1String("b"))
                    setze(v.toInt());
                else {
                    // Without a special type the value is a number with a decimal point, whatever
                    // the system's language; what does not parse is kept as text.
                    bool ok = false;
                    const double d = v.toDouble(&ok);
                    setze(ok ? QVariant(d) : QVariant(v));
                }
            } else if (x.name() == QLatin1String("t") && typ == QLatin1String("inlineStr")) {
                setze(x.readElementText());
            }
        } else if (t == QXmlStreamReader::EndElement && x.name() == QLatin1String("row")) {
            ergebnis << zeile;
        }
    }
    // The loop also ends on an XML error, so this check is what keeps a cut-off or missing sheet
    // part from passing as a shorter sheet.
    if (x.hasError())
        throw Quellfehler(QStringLiteral("Die Datei \"%1\" lässt sich nicht lesen: %2").arg(datei, x.errorString()));
    return ergebnis;
}

} // namespace

QStringList Arbeitsmappe_Blaetter(const QString &Datei)
{
    // The temporary owner lives until the end of the full expression, so the workbook stays open
    // while the names are read.
    if (arbeitsmappe_endung(Datei) == QLatin1String("xls"))
        return arbeitsmappe_xls_blaetter(arbeitsmappe_xls_oeffnen(Datei).get());
    QStringList namen;
    // The names are copied into a list before the loop begins, so the archive may already be
    // closed while it runs.
    for (const auto &blatt : arbeitsmappe_xlsx_blaetter(arbeitsmappe_xlsx_oeffnen(Datei).get(), Datei))
        namen << blatt.first;
    return namen;
}

QList<QVariantList> Arbeitsmappe_Blatt(const QString &Datei, const QString &Blatt)
{
    return arbeitsmappe_endung(Datei) == QLatin1String("xls") ? arbeitsmappe_xls(Datei, Blatt)
                                                              : arbeitsmappe_xlsx(Datei, Blatt);
}

} // namespace qz::lookup
