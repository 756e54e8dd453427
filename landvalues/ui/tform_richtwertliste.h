#pragma once

// What the list windows of standard land values and of reference values
// share: the tab control with the list page and the single view, the
// list's navigator and read-only grid with the sort columns highlighted,
// the single view's frame (its navigator, the scrolled editors and the
// button "&Speichern"), the key date typed in the single view, the buttons
// beside OK, the pick mode, and OK that takes the current row before the
// lists are closed.

#include "landvalues/ui/richtwertfenster.h"
#include "platform/data/dataset.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QSet>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>

class QComboBox;
class QGridLayout;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;
class TDM_Nachschlagelisten_ubbl;
class TForm_Suchergebnis_Sortierung;
class TSpaltenhervorhebung;
namespace qz {
struct Dienste;
} // namespace qz
namespace qz::data {
class ClientDataSet;
class DataSet;
class DataSource;
class DBNavigator;
class DBTableView;
} // namespace qz::data

class TForm_Richtwertliste : public TForm_StdDlg
{
    Q_OBJECT
public:
    // The page of the single view.
    QWidget *TS_Einzelansicht = nullptr;
    // The editor of a column on the single view.
    QWidget *Editor(const QString &Spalte) const;

    // A new row in the single view (in the list when picking), the zone's
    // editor focused.
    void Einfuegen();
    // The key date typed in the single view into the row.
    void Stichtag_Verlassen();
    virtual void Speichern() = 0;

    // The fields the list is sorted by (grid columns in the highlight
    // colours), by their field names.
    QSet<QString> Sortierspalten() const { return m_spalten->Felder(); }
    // How the sort dialog is shown (modal by default; true on OK). Tests
    // fill it instead.
    std::function<bool(TForm_Suchergebnis_Sortierung &)> Sortierdialog_Ausfuehren;

protected:
    TForm_Richtwertliste(qz::Dienste &Dienste, TDM_Nachschlagelisten_ubbl &Listen, QWidget *owner);

    // The list being edited.
    virtual qz::data::ClientDataSet &Liste() const = 0;
    // What OK applies before the window closes (errors keep it open).
    virtual void Uebernehmen() = 0;
    // Closes what showing opened.
    virtual void Schliessen() = 0;
    // After a new row was appended, before the zone is focused.
    virtual void Neue_Zeile() { }
    void done(int r) override;
    // Schliessen from a destructor: an error is logged (Ort), not thrown.
    void Schliessen_Beim_Abbau(const char *Ort) noexcept;

    // A page of the tab control: where it is kept, its object name and
    // caption.
    struct Reiter {
        QWidget *&Widget;
        const char *Name;
        QString Titel;
    };
    // The tab control (object name Name) with its pages, the first the list
    // page: the pages are created in their order, then added as tabs.
    QTabWidget *Seiten_Anlegen(const QString &Name, std::initializer_list<Reiter> Seiten);

    // The list page's navigator and read-only grid over Quelle (Zeilen the
    // set it shows): the navigator's insert gives way to ours (Einfuegen),
    // delete asks first, a double click shows the row in the single view.
    void Liste_Anlegen(QWidget *Seite, const QString &Navigatorname, const QString &Gridname,
                       qz::data::DataSource *Quelle, qz::data::DataSet &Zeilen, qz::data::DBNavigator *&Navigator,
                       qz::data::DBTableView *&Grid);

    // The frame of the single view: its navigator over Quelle, whose cancel
    // goes back to the list, and the scrolled grid of the editors.
    struct Einzelrahmen {
        QVBoxLayout *Aussen;
        QScrollArea *Rollen;
        QWidget *Inhalt; // the editors' parent
        QGridLayout *Raster;
    };
    Einzelrahmen Einzelansicht_Beginnen(QWidget *Seite, const QString &Navigatorname, qz::data::DataSource *Quelle,
                                        qz::data::DBNavigator *&Navigator);
    // The editors' columns stretched, and the disabled button "&Speichern"
    // (object name Name) below them.
    TQZBitBtn *Einzelansicht_Abschliessen(QWidget *Seite, const Einzelrahmen &Rahmen, const QString &Name);
    // The editable box of the key date (typed dates taken by
    // Stichtag_Verlassen).
    QComboBox *Stichtagsfeld(QWidget *Eltern);

    // A button beside OK (object name Name) that runs Befehl, errors shown.
    TQZBitBtn *Knopf(const char *Name, const QString &Text, std::function<void()> Befehl);

    // A row that cannot be posted keeps the single view (the error is
    // thrown on).
    void Buchen_Oder_Einzelansicht();
    // The key dates at the turn of the year offered in the key date box
    // (after an empty entry with Leer_Zuerst).
    void Stichtage_Anbieten(bool Leer_Zuerst);
    // The list sorted by zone and key date, as on showing.
    void Sortierspalten_Zuruecksetzen();
    // The record from the current row of Zeilen; all null when there is
    // none.
    template <class Felder, class Zuordnung>
    static void Datensatz_Lesen(const qz::data::DataSet &Zeilen, const Zuordnung &Z, Felder &F)
    {
        if (Zeilen.isEmpty()) {
            for (int i = 0; i < F.Count(); ++i)
                F.Feld_an(i)->Clear();
        } else {
            Z.Lese_Datensatz(F);
        }
    }
    // False, with a message, without the right to change lookup data.
    bool Darf_Aendern() const;
    static void Information(const QString &Text);

    qz::Dienste &m_dienste;
    TDM_Nachschlagelisten_ubbl &m_listen;
    TSpaltenhervorhebung *m_hervorhebung;
    std::unique_ptr<qz::brw::Spaltenhervorhebung> m_spalten;
    QTabWidget *m_seiten = nullptr;
    QWidget *m_listenseite = nullptr;
    QComboBox *m_stichtag = nullptr;
    bool m_auswahl = false;
    bool m_offen = false; // the list was opened by showing
};
