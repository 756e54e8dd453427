#pragma once

// "Ableitung mittlerer Liegenschaftszinssatz": the mean capitalisation rate
// of the groups of a derivation on the hits of a criteria form. The groups
// and the contracts of the current group on the left, the rates over a
// chosen characteristic on the right. Shown modally by its creator, which
// frees it.

#include "derivations/eungueltigessuchformular.h"
#include "derivations/ui/tformbodenpreisindexableitung.h"

#include <QPointer>

#include <functional>

class QChartView;
class QComboBox;
class QLineEdit;
class QPushButton;
class TCheckDBGrid;
namespace qz::data {
class DataSource;
}
namespace qz::search {
class Suchprofilgruppierung;
}

class TFormLiegenschaftMittelAbleitung : public TForm_StdDlg
{
    Q_OBJECT
public:
    using Dienste = TFormBodenpreisindexAbleitung::Dienste;

    // Raises EUngueltigesSuchformular without a criteria form and
    // ENoSearchDialog when the form is none.
    TFormLiegenschaftMittelAbleitung(int Suchart, std::function<void(bool, int)> Rueckruf, QObject *Ergebnisliste,
                                     QObject *Suchformular, Dienste Dienste, QWidget *owner = nullptr);
    ~TFormLiegenschaftMittelAbleitung() override;

    // Opens a stored derivation; false (after the error message) when it
    // cannot be opened.
    bool Profil_Oeffnen(int Profil);
    // The hits of the current group copied from its search (the button asks
    // first when the group shows contracts, the action with details does not).
    void Suchergebnis(bool MitDetails);
    void Mittelwert();
    void Diagramm_Aktualisieren();
    // Deletes the current subgroup, or on the main group the whole derivation
    // and closes the window.
    void Gruppe_Loeschen();
    // The criteria of the current group in the criteria form, stored when confirmed.
    void Suchprofil_Bearbeiten();
    // Saves the chart picture for the document.
    void Text_Erzeugen();

    TCheckDBGrid *Grid_Gruppierung;
    TCheckDBGrid *Grid_Ergebnis;
    QChartView *Chart1;
    QComboBox *ComboBox_XAchse;
    QLineEdit *Edit_Titel;
    QPushButton *Button1;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void Oeffnen();
    // the group dialog on a new subgroup or on the current group
    void Gruppendialog(bool Neu);
    qz::search::Suchprofilgruppierung &Gruppierung() const;

    int m_art;
    std::function<void(bool, int)> m_rueckruf;
    QPointer<QObject> m_ergebnisliste;
    QPointer<QObject> m_suchform;
    Dienste m_dienste;
    bool m_gespeichert = false;
    bool m_geoeffnet = false;
    bool m_geschlossen = false;
    qz::data::DataSource *m_quelleGruppen;
    qz::data::DataSource *m_quelleErgebnis;
};
