#pragma once

// A workbook as the outputs build it in place of Excel's automation: made
// with one sheet, each sheet added in front of the others (the newest first,
// as Excel's Sheets.Add does), cells and ranges of cells with values and
// number formats (Excel's notation, e.g. "#,##0.00", "@"), columns fitted to
// their contents, and saved at once: ".xls" through LibreOffice Calc, any
// other name as .xlsx. The file is written beside its target and takes its
// place only when complete.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace qz::excel {

// A workbook that cannot be built or saved (German text).
class Mappenfehler : public std::runtime_error
{
public:
    explicit Mappenfehler(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    { }
    const QString &Text() const { return m_text; }

private:
    QString m_text;
};

class Arbeitsblatt
{
public:
    explicit Arbeitsblatt(QString Name)
        : m_name(std::move(Name))
    { }

    const QString &Name() const { return m_name; }

    // One cell (row and column from 1); an invalid value empties it.
    void Setze(int Zeile, int Spalte, const QVariant &Wert, const QString &Zahlenformat = QString());
    // A range from a cell: rows of values, and where given the number format
    // of each cell (rows of formats of the same shape; a missing one: none).
    void Bereich(int Zeile, int Spalte, const QList<QVariantList> &Werte, const QList<QStringList> &Zahlenformate = {});
    QVariant Wert(int Zeile, int Spalte) const;
    QString Zahlenformat(int Zeile, int Spalte) const;
    // The last row and column that hold a cell (0 for an empty sheet).
    int Zeilen() const;
    int Spalten() const;
    // Every column as wide as its longest content.
    void Spalten_Anpassen() { m_angepasst = true; }
    bool Angepasst() const { return m_angepasst; }

private:
    friend class Arbeitsmappe;
    struct Zelle {
        QVariant wert;
        QString format;
    };
    QString m_name;
    std::map<std::pair<int, int>, Zelle> m_zellen;
    bool m_angepasst = false;
};

class Arbeitsmappe
{
public:
    // A workbook with one sheet ("Tabelle1").
    Arbeitsmappe();
    ~Arbeitsmappe();
    Arbeitsmappe(Arbeitsmappe &&) = default;
    Arbeitsmappe &operator=(Arbeitsmappe &&) = default;

    // A new sheet in front of the others; the name at most 31 characters
    // and not yet in the workbook, else Mappenfehler.
    Arbeitsblatt &Blatt_Hinzufuegen(const QString &Name);
    int Anzahl_Blaetter() const { return static_cast<int>(m_blaetter.size()); }
    // The sheets in the order the workbook shows them (from 1).
    Arbeitsblatt &Blatt(int Nr);
    // Renames a sheet (the same rules as adding).
    void Umbenennen(int Nr, const QString &Name);

    // Saves under the name: ".xls" (any letter case) as an Excel 97-2003
    // workbook through LibreOffice Calc, otherwise as .xlsx. An existing file
    // is replaced (callers ask before). Raises Mappenfehler.
    void Speichern_Unter(const QString &Datei) const;

    // The converter of .xls files: (source .xlsx, target folder) -> the
    // converted file, empty on failure with the reason. By default LibreOffice
    // Calc without a window ("soffice" on the path, or QZ_SOFFICE).
    using Konverter = std::function<QString(const QString &Quelle, const QString &Zielordner, QString &Fehler)>;
    static Konverter &Xls_Konverter();

private:
    void Name_Pruefen(const QString &Name, const Arbeitsblatt *Ausser) const;
    void Xlsx_Schreiben(const QString &Datei) const;

    std::vector<std::unique_ptr<Arbeitsblatt>> m_blaetter;
};

} // namespace qz::excel
