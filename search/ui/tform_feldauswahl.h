#pragma once

#include "statistics/feldauswahl_zusammenstellung.h"
#include "widgets/forms/ui/tform_std.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>

class QAction;
class QTreeWidget;
class TDM_Datenbanken;
class TFeldauswahlBaumklasse;
class TObjektartenBaumklasse;
class TSelektion_Hilfsklasse;
namespace qz::data {
class DataSet;
}

// The two trees of the field-selection windows: the object types
// ("Teilmarkt / Objektart", check boxes) above, the masks and their fields
// ("Dialogfeld / Erfassungsfeld") below, with the panel buttons of the
// window's mode (0 statistics module, 1 selection grid, 2 real-estate
// reference values). The controllers live between Aufbauen and Abbauen.
class Feldauswahl_Bereich : public QWidget
{
    Q_OBJECT
public:
    Feldauswahl_Bereich(QWidget *parent, int modus);
    ~Feldauswahl_Bereich() override;

    QTreeWidget *vtObjektarten;
    QTreeWidget *vtEingabefelder;
    // by object name: ActionFeldauswahlExpand, ActionFeldauswahlCollapse,
    // ActionTeilmarktObjektartExpand, ActionTeilmarktObjektartCollapse,
    // ActionTeilmarktObjektartSelectAll, ActionTeilmarktObjektartUnselectAll,
    // ActionFeldauswahlAdd, ActionFeldauswahlRemove, ActionLoadFeldauswahl,
    // ActionSaveFeldauswahl
    QAction *Aktion(const QString &name) const;

    // Builds both controllers and trees; the first filtering follows one
    // second after (Objektarten()->Timer_Ausloesen() runs it at once).
    void Aufbauen(TDM_Datenbanken &dm, std::function<bool(int feldId)> hatSpalte);
    void Abbauen();
    TObjektartenBaumklasse *Objektarten() const { return m_objektarten; }
    TFeldauswahlBaumklasse *Felder() const { return m_felder; }
    // The window's handlers of adding, removing, loading and saving.
    void Verbinden(QObject *ziel, const std::function<void()> &hinzufuegen, const std::function<void()> &entfernen,
                   const std::function<void()> &laden, const std::function<void()> &speichern);
    // The focused input field (-1: a mask or nothing).
    int Gewaehltes_Feld() const;
    // After adding or removing: the change handler for the focused node
    // and the blue marking of the column fields.
    void Nach_Aenderung();

private:
    int m_modus;
    std::map<QString, QAction *> m_aktionen;
    TObjektartenBaumklasse *m_objektarten = nullptr;
    TFeldauswahlBaumklasse *m_felder = nullptr;
};

// What the field-selection windows ask of the general-profile dialog:
// opening (modus 1) or saving with immediate saving (0) a profile of a
// kind; true with the profile's ID after OK.
using Feldauswahl_Profildialog = std::function<bool(QWidget *besitzer, int profilart, int modus, int &profil)>;
// The general-profile dialog on the central data module's database; with
// standardprofile the maker's profiles are protected and can be hidden.
Feldauswahl_Profildialog Feldauswahl_Profildialog_Standard(TDM_Datenbanken &dm, bool standardprofile = false);

// The field-selection page of the statistics module, embedded in its
// window; it acts on the module's current data compilation.
class TForm_Feldauswahl : public TForm_Std
{
    Q_OBJECT
public:
    // The data compilation as the page needs it.
    using Datenzusammenstellung = qz::statistics::Feldauswahl_Zusammenstellung;

    TForm_Feldauswahl(QWidget *owner, TDM_Datenbanken &dm);

    Feldauswahl_Bereich *Bereich;
    Datenzusammenstellung Zusammenstellung;
    Feldauswahl_Profildialog Profildialog;

    void FormShow() override;
    void Schliessen();
    void Feld_Hinzufuegen();
    void Feld_Entfernen();
    void Feldauswahl_Laden();
    void Feldauswahl_Speichern_Klick();
    // The compilation's columns under the profile; an error shows the
    // statement and is raised again.
    void Feldauswahl_Speichern(int profilId);

private:
    bool Ist_Spalte(int feldId) const;
    TDM_Datenbanken &m_dm;
};

// "Feldauswahl": the result list's dialog over the columns of the
// selection grid.
class TForm_Selektion_Feldauswahl : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Selektion_Feldauswahl(QWidget *owner, TDM_Datenbanken &dm, TSelektion_Hilfsklasse &selektion);
    // The result list's button: the dialog modally; after OK the grid
    // reads its rows again.
    static bool Zeigen(QWidget *owner, TDM_Datenbanken &dm, TSelektion_Hilfsklasse &selektion);

    Feldauswahl_Bereich *Bereich;
    Feldauswahl_Profildialog Profildialog;

    void FormShow() override;
    void done(int r) override;
    void Feld_Hinzufuegen();
    void Feld_Entfernen();
    void Feldauswahl_Laden();
    void Feldauswahl_Speichern();
    // The grid's columns as compared for saving (a field by its ID, a
    // calculated column by its caption).
    QStringList Spaltenliste() const;

private:
    TDM_Datenbanken &m_dm;
    TSelektion_Hilfsklasse &m_selektion;
    QStringList m_gezeigt; // the columns when the dialog was shown or last saved
};

// "Erfassungsfeld auswählen": assigns a catalogue field to a
// characteristic (1..12: M1..M12) or the comparison quantity (0) of the
// current row of the reference-value kinds.
class TForm_IRW_Feldauswahl : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_IRW_Feldauswahl(QWidget *owner, TDM_Datenbanken &dm, qz::data::DataSet &irwArten);

    Feldauswahl_Bereich *Bereich;
    QPushButton *btnLoeschen;
    int Merkmal = 0;
    // The column of the characteristic: VERGLEICHSGROESSE for 0, else M<n>.
    static QString Spalte(int merkmal);

    void FormShow() override;
    void done(int r) override;
    void Merkmal_Loeschen();

private:
    void Schreiben(const QVariant &wert);
    TDM_Datenbanken &m_dm;
    qz::data::DataSet &m_arten;
};
