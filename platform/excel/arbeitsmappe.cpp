/*
 * Collects cell values in memory and turns them into a file only when saved. Each sheet keeps a
 * sparse map of cells ordered by row and then column, while the workbook owns the sheets and keeps
 * their names unique. Saving writes an .xlsx through libxlsxwriter into a temporary folder beside
 * the target, passes it to the converter if the name ends in .xls, and then moves the result into
 * place. Library error codes and failed checks are raised as Mappenfehler.
 */
#include "platform/excel/arbeitsmappe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>

#include <xlsxwriter.h>

#include <algorithm>
#include <clocale>
#include <locale.h>

namespace qz::excel {

namespace {

void Pruefe(lxw_error e)
{
    if (e != LXW_NO_ERROR)
        throw Mappenfehler(QString::fromUtf8(lxw_strerror(e)));
}

// The characters a cell shows, for the column width.
int Zeichen(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    // Doubles are measured with two decimals whatever their format: 1234.5 counts as "1234.50", 7
    // characters.
    if (v.typeId() == QMetaType::Double)
        return static_cast<int>(QString::number(v.toDouble(), 'f', 2).size());
    return static_cast<int>(v.toString().size());
}

// Runs the conversion as a separate process and waits for it. The result's name follows from the
// source, so "Liste.2.xlsx" is expected back as "Liste.2.xls" in the target folder. An empty
// return means failure, with the reason in Fehler.
QString Standard_Konverter(const QString &Quelle, const QString &Zielordner, QString &Fehler)
{
    const QString programm =
        qEnvironmentVariableIsSet("QZ_SOFFICE") ? qEnvironmentVariable("QZ_SOFFICE") : QStringLiteral("soffice");
    // a profile of its own, so that a LibreOffice the user runs is not disturbed
    QTemporaryDir profil;
    // Declared after the profile folder and so destroyed before it: QProcess ends a process still
    // running before its profile is deleted.
    QProcess p;
    p.setProgram(programm);
    p.setArguments({QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profil.path()).toString(),
                    QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                    QStringLiteral("xls:MS Excel 97"), QStringLiteral("--outdir"), Zielordner, Quelle});
    p.start();
    if (!p.waitForStarted(30000)) {
        Fehler = QStringLiteral("LibreOffice Calc konnte nicht gestartet werden (%1).").arg(programm);
        return {};
    }
    p.waitForFinished(300000);
    const QString ziel = QDir(Zielordner).filePath(QFileInfo(Quelle).completeBaseName() + QStringLiteral(".xls"));
    // A clean exit code is not enough; the expected file must also be there.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !QFileInfo::exists(ziel)) {
        Fehler = QStringLiteral("LibreOffice Calc konnte die Arbeitsmappe nicht umwandeln: %1")
                     .arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
        return {};
    }
    return ziel;
}

} // namespace

// --- sheets ----------------------------------------------------------------------------------

void Arbeitsblatt::Setze(int Zeile, int Spalte, const QVariant &Wert, const QString &Zahlenformat)
{
    if (Zeile < 1 || Spalte < 1)
        throw Mappenfehler(QStringLiteral("Zelle (%1, %2) liegt außerhalb des Blattes.").arg(Zeile).arg(Spalte));
    // An invalid value with a number format is kept as a blank, formatted cell, and Zeilen() and
    // Spalten() count it. Only without a format is the cell removed.
    if (!Wert.isValid() && Zahlenformat.isEmpty()) {
        m_zellen.erase({Zeile, Spalte});
        return;
    }
    m_zellen[{Zeile, Spalte}] = {Wert, Zahlenformat};
}

void Arbeitsblatt::Bereich(int Zeile, int Spalte, const QList<QVariantList> &Werte,
                           const QList<QStringList> &Zahlenformate)
{
    // Rows may differ in length, and value() returns an empty format where Zahlenformate is
    // shorter. Starting at cell (2, 3), Werte[1][0] lands in row 3, column 3.
    for (int z = 0; z < Werte.size(); ++z)
        for (int s = 0; s < Werte[z].size(); ++s)
            Setze(Zeile + z, Spalte + s, Werte[z][s], Zahlenformate.value(z).value(s));
}

QVariant Arbeitsblatt::Wert(int Zeile, int Spalte) const
{
    const auto it = m_zellen.find({Zeile, Spalte});
    return it == m_zellen.end() ? QVariant() : it->second.wert;
}

QString Arbeitsblatt::Zahlenformat(int Zeile, int Spalte) const
{
    const auto it = m_zellen.find({Zeile, Spalte});
    return it == m_zellen.end() ? QString() : it->second.format;
}

// Gaps do not matter: with cells only in rows 2 and 7 the result is 7.
int Arbeitsblatt::Zeilen() const
{
    int n = 0;
    for (const auto &[k, z] : m_zellen)
        n = std::max(n, k.first);
    return n;
}

// The map is sorted by row first, so the highest column can be in any entry and the whole map is
// walked.
int Arbeitsblatt::Spalten() const
{
    int n = 0;
    for (const auto &[k, z] : m_zellen)
        n = std::max(n, k.second);
    return n;
}

// --- the workbook ----------------------------------------------------------------------------

Arbeitsmappe::Arbeitsmappe()
{
    m_blaetter.push_back(std::make_unique<Arbeitsblatt>(QStringLiteral("Tabelle1")));
}

Arbeitsmappe::~Arbeitsmappe() = default;

// Ausser is the sheet being renamed, which may therefore keep its name or change only its letter
// case. When a sheet is added it is null and every existing sheet is compared.
void Arbeitsmappe::Name_Pruefen(const QString &Name, const Arbeitsblatt *Ausser) const
{
    static const QString verboten = QStringLiteral("[]:*?/\\");
    if (Name.isEmpty() || Name.size() > 31
        || std::any_of(Name.begin(), Name.end(), [](QChar c) { return verboten.contains(c); }))
        throw Mappenfehler(QStringLiteral("\"%1\" ist kein gültiger Name für ein Tabellenblatt.").arg(Name));
    for (const auto &b : m_blaetter)
        if (b.get() != Ausser && b->Name().compare(Name, Qt::CaseInsensitive) == 0)
            throw Mappenfehler(QStringLiteral("Ein Tabellenblatt \"%1\" gibt es in der Arbeitsmappe schon.").arg(Name));
}

Arbeitsblatt &Arbeitsmappe::Blatt_Hinzufuegen(const QString &Name)
{
    Name_Pruefen(Name, nullptr);
    // The sheets behind move up by one number, so the former Blatt(1) becomes Blatt(2). References
    // already handed out stay valid, because the vector moves only the owning pointers.
    m_blaetter.insert(m_blaetter.begin(), std::make_unique<Arbeitsblatt>(Name));
    return *m_blaetter.front();
}

Arbeitsblatt &Arbeitsmappe::Blatt(int Nr)
{
    if (Nr < 1 || Nr > Anzahl_Blaetter())
        throw Mappenfehler(QStringLiteral("Die Arbeitsmappe hat kein Tabellenblatt %1.").arg(Nr));
    return *m_blaetter[static_cast<size_t>(Nr - 1)];
}

void Arbeitsmappe::Umbenennen(int Nr, const QString &Name)
{
    // The sheet is fetched first, so a wrong number is reported before the name is checked.
    Arbeitsblatt &b = Blatt(Nr);
    Name_Pruefen(Name, &b);
    b.m_name = Name;
}

// Returns a reference to one static object, so assigning to it replaces the converter for every
// workbook in the process.
Arbeitsmappe::Konverter &Arbeitsmappe::Xls_Konverter()
{
    static Konverter k = &Standard_Konverter;
    return k;
}

namespace {

// libxlsxwriter writes numbers with printf: under the clerks' locale that
// would be a decimal comma in the file. This thread writes in the C form
// while the guard lives.
class C_Zahlen
{
public:
    // uselocale() changes the locale of the calling thread only. If newlocale() fails, m_c is null
    // and the thread keeps its locale.
    C_Zahlen()
        : m_c(newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr)))
        , m_vorher(m_c ? uselocale(m_c) : locale_t(nullptr))
    { }
    ~C_Zahlen()
    {
        if (m_c) {
            // The previous locale goes back first, because a locale still in use must not be
            // freed.
            uselocale(m_vorher);
            freelocale(m_c);
        }
    }
    // A copy would restore and free the same locale a second time.
    C_Zahlen(const C_Zahlen &) = delete;
    C_Zahlen &operator=(const C_Zahlen &) = delete;

private:
    // Must stay declared before m_vorher, whose initializer reads it.
    locale_t m_c;
    locale_t m_vorher;
};

} // namespace

void Arbeitsmappe::Xlsx_Schreiben(const QString &Datei) const
{
    // Has to live until the function ends, since libxlsxwriter writes the sheet data to the file
    // only in workbook_close().
    const C_Zahlen cForm;
    lxw_workbook *mappe = workbook_new(QFile::encodeName(Datei).constData());
    if (!mappe)
        throw Mappenfehler(QStringLiteral("Die Arbeitsmappe %1 kann nicht angelegt werden.").arg(Datei));
    std::map<QString, lxw_format *> formate;
    // Creates one library format per distinct format text and shares it among all sheets. The
    // workbook owns these formats; an empty text gives null, the default format.
    auto format = [&](const QString &f) -> lxw_format * {
        if (f.isEmpty())
            return nullptr;
        auto it = formate.find(f);
        if (it != formate.end())
            return it->second;
        lxw_format *neu = workbook_add_format(mappe);
        format_set_num_format(neu, f.toUtf8().constData());
        formate[f] = neu;
        return neu;
    };
    try {
        for (const auto &b : m_blaetter) {
            lxw_worksheet *blatt = workbook_add_worksheet(mappe, b->Name().toUtf8().constData());
            if (!blatt)
                throw Mappenfehler(
                    QStringLiteral("Das Tabellenblatt \"%1\" kann nicht angelegt werden.").arg(b->Name()));
            std::map<int, int> breite;
            for (const auto &[k, z] : b->m_zellen) {
                // Cells are numbered from 1 here and from 0 in the library, so (1, 1) becomes (0,
                // 0).
                const lxw_row_t r = lxw_row_t(k.first - 1);
                const lxw_col_t c = lxw_col_t(k.second - 1);
                lxw_format *f = format(z.format);
                // The value's type decides how the cell is written. A type that is neither one of
                // the listed numbers nor a bool, such as a date, goes out as the text toString()
                // gives.
                const int typ = z.wert.typeId();
                if (!z.wert.isValid() || z.wert.isNull())
                    Pruefe(worksheet_write_blank(blatt, r, c, f));
                else if (typ == QMetaType::Int || typ == QMetaType::LongLong || typ == QMetaType::Double
                         || typ == QMetaType::UInt || typ == QMetaType::ULongLong)
                    Pruefe(worksheet_write_number(blatt, r, c, z.wert.toDouble(), f));
                else if (typ == QMetaType::Bool)
                    Pruefe(worksheet_write_boolean(blatt, r, c, z.wert.toBool(), f));
                else
                    Pruefe(worksheet_write_string(blatt, r, c, z.wert.toString().toUtf8().constData(), f));
                // a number shows as wide as its format when that is wider
                // (a day "ddmmyyyy", a key "00000000")
                const bool zahl = typ == QMetaType::Int || typ == QMetaType::LongLong || typ == QMetaType::Double;
                // The integer 42 with the format "00000000" counts 8 characters, while the text
                // "Nord" counts 4 whatever its format.
                breite[k.second] = std::max(breite[k.second],
                                            zahl ? std::max(Zeichen(z.wert), int(z.format.size())) : Zeichen(z.wert));
            }
            // A longest content of 10 characters gives a width of 11.5; one of 3 would give 4.5
            // and is raised to 8.43.
            if (b->Angepasst())
                for (const auto &[spalte, zeichen] : breite)
                    Pruefe(worksheet_set_column(blatt, lxw_col_t(spalte - 1), lxw_col_t(spalte - 1),
                                                std::max(8.43, zeichen + 1.5), nullptr));
        }
    } catch (...) {
        // Closing is also what frees the workbook, so the error path needs it too. Its result is
        // ignored in favour of the exception already under way.
        workbook_close(mappe);
        throw;
    }
    // Kept outside the try block: the workbook is freed even when closing fails, and the handler
    // would close it a second time.
    Pruefe(workbook_close(mappe));
}

void Arbeitsmappe::Speichern_Unter(const QString &Datei) const
{
    const QFileInfo ziel(Datei);
    if (!ziel.dir().exists())
        throw Mappenfehler(QStringLiteral("Den Ordner %1 gibt es nicht.").arg(ziel.absolutePath()));
    const bool xls = ziel.suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0;
    // written beside the target, which it replaces only when complete
    QTemporaryDir arbeit(ziel.absolutePath() + QStringLiteral("/.Arbeitsmappe-XXXXXX"));
    // The folder lies in the target's own directory, so the final rename stays within one
    // directory tree. It is deleted with its contents on return, also after an exception.
    if (!arbeit.isValid())
        throw Mappenfehler(QStringLiteral("Im Ordner %1 kann keine Datei angelegt werden.").arg(ziel.absolutePath()));
    const QString xlsx = arbeit.filePath(ziel.completeBaseName() + QStringLiteral(".xlsx"));
    Xlsx_Schreiben(xlsx);
    QString fertig = xlsx;
    if (xls) {
        QString fehler;
        // The converted file goes into the same temporary folder. A converter set by a caller must
        // return the path of its result, or an empty string and a reason.
        fertig = Xls_Konverter()(xlsx, arbeit.path(), fehler);
        if (fertig.isEmpty())
            throw Mappenfehler(fehler);
    }
    // QFile::rename() does not overwrite, so an existing file has to go first. This point is
    // reached only after writing and conversion have succeeded; a failure in either leaves the old
    // file as it was.
    if (QFileInfo::exists(Datei) && !QFile::remove(Datei))
        throw Mappenfehler(QStringLiteral("Die Datei %1 kann nicht ersetzt werden.").arg(Datei));
    if (!QFile::rename(fertig, Datei))
        throw Mappenfehler(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(Datei));
}

} // namespace qz::excel
