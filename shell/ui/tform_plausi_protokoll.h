#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QPlainTextEdit;
class QPrinter;
class QTreeWidget;
class QTreeWidgetItem;
class TQZSpeedButton;
struct TPlausiProtokoll;

// What a line of the protocol tree holds: its text, a first icon number
// (not shown) and a second one, shown in the icon column.
class TOParentMeineDaten
{
public:
    TOParentMeineDaten(const QString &text, int icon1, int icon2)
        : Text(text)
        , Icon1(icon1)
        , Icon2(icon2)
    { }
    virtual ~TOParentMeineDaten() = default;
    QString Text;
    int Icon1;
    int Icon2;
};

// An entry line of the tree.
class TOMeineDaten : public TOParentMeineDaten
{
public:
    using TOParentMeineDaten::TOParentMeineDaten;
};

// A group line of the tree.
class TOMeineGruppe : public TOParentMeineDaten
{
public:
    using TOParentMeineDaten::TOParentMeineDaten;
};

// One column of a statistics file in the column log: 0 transferred,
// 1 not defined, 2 faulty, 3 default value written, 4 defined twice.
struct TSpaltenprotokoll_Eintrag {
    int Nummer = 0;
    QString Name;
    QString Fehlertext;
    int Status = 0;
};

// Where the printed protocol puts its parts, in printer dots: portrait,
// one centimetre = Round(dpi / 2.54), left margin 2 cm; the heading one
// heading line from the top, the date one cm and one body line below it,
// a rule one cm lower from the left margin to 10 cm, the protocol lines
// half a cm and one line below the rule; a line that would start below
// the page height minus 2 cm opens a new page, one line from its top.
class TProtokoll_Drucklayout
{
public:
    TProtokoll_Drucklayout(int dpi, int seitenhoehe, int ueberschrift_hoehe, int zeilenhoehe);

    struct Position {
        int Seite = 0; // counted from 0
        int Y = 0; // top of the text
        bool operator==(const Position &) const = default;
    };

    int Zentimeter() const { return m_cm; }
    int Rand_Links() const { return 2 * m_cm; }
    int Linie_Ende() const { return 10 * m_cm; }
    int Ueberschrift_Y() const { return m_ueberschrift; }
    int Datum_Y() const { return m_ueberschrift + m_cm + m_zeile; }
    int Linie_Y() const { return Datum_Y() + m_cm; }
    // The positions of the protocol's lines.
    QList<Position> Zeilen(int anzahl) const;

private:
    int m_cm;
    int m_seitenhoehe;
    int m_ueberschrift;
    int m_zeile;
};

// The modal window "Prüfungsprotokoll": the outcome of a check run as a
// tree of header lines and groups of failed and successful checks, with
// printing and saving of the plain-text protocol. The statistics delivery
// reuses it as the log of the transferred columns.
class TForm_Plausi_Protokoll : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Plausi_Protokoll(QWidget *owner = nullptr);
    ~TForm_Plausi_Protokoll() override;

    QTreeWidget *vstProtokoll;
    QPlainTextEdit *Memo1;
    TQZSpeedButton *SpeedButton1; // print
    TQZSpeedButton *SpeedButton2; // save
    // The images of the icon column (numbers 0, 1, 2 and 5 are used).
    QList<QIcon> ImageList1;
    // Used for the proposed file name.
    QString Dateiname_Teil;

    // statuses and texts: one "Fehlgeschlagen" or "Erfolgreich" and one
    // text per check.
    void Zeige_Pruefprotokoll(const QString &Zeile1, const QString &Zeile2, const QStringList &Status,
                              const QStringList &Texte, const QString &Fehlgeschlagen, const QString &Erfolgreich);
    // The columns are counted from 1 (the first element is not used). Works
    // on the window of Form_Plausi_Protokoll when it is set.
    void Zeige_Spaltenprotokoll(const QList<TSpaltenprotokoll_Eintrag> &Spalten);
    // Memo, file-name stem and tree of a plausibility run.
    void Uebernehme_Plausi_Protokoll(const TPlausiProtokoll &Protokoll);
    // A protocol of plain lines (the notes and errors of a run over
    // contracts) as a plain text window: the memo in place of the tree,
    // with a vertical scroll bar; printing hidden, saving at the left edge.
    void Zeige_Zeilen(const QStringList &Zeilen);

    void SpeedButton1Click();
    void SpeedButton2Click();
    void Drucker_Zuruecksetzen();
    // Prints the memo on the printer as it is set up.
    void Drucke_Protokoll(QPrinter &Drucker);
    QPrinter *Drucker() const { return m_drucker.get(); }

    // The print dialog (false: cancelled) and the save dialog (the chosen
    // file, empty: cancelled); tests replace them.
    std::function<bool(QPrinter &)> Druckdialog;
    std::function<QString(const QString &vorschlag)> Speicherdialog;

    // The entry of a tree line.
    static TOParentMeineDaten *Eintrag(const QTreeWidgetItem *item);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void Leeren();
    QTreeWidgetItem *Neue_Zeile(QTreeWidgetItem *eltern, std::unique_ptr<TOParentMeineDaten> eintrag);
    void Fehler_Zeigen(const std::exception &e);

    std::vector<std::unique_ptr<TOParentMeineDaten>> m_eintraege;
    std::unique_ptr<QPrinter> m_drucker;
};

// The window the column log works on; set by its caller.
extern QPointer<TForm_Plausi_Protokoll> Form_Plausi_Protokoll;
