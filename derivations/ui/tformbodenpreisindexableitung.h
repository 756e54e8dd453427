#pragma once

// "Ableitung Bodenpreisindex": the land price index derivation on the hits
// of a criteria form. The first page holds the groups of the derivation,
// the hits of the current group and the chart; the second page, "BP-Index
// zu beliebigem Datum", the index of the current group at any day. Shown
// modally by its creator, which frees it.

#include "derivations/bodenpreisindexableitung.h"
#include "derivations/ui/ableitungsfenster.h"
#include "derivations/ui/tformableitungsbasis.h"
#include "diagrams/eungueltigessuchformular.h"

#include <functional>
#include <memory>

class Ableitungschart;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TBmDateEdit;
class TCheckDBGrid;
class Tagesindexfelder;
namespace qz::data {
class DataSet;
class DataSource;
} // namespace qz::data

class TFormBodenpreisindexAbleitung : public TFormAbleitungsbasis
{
    Q_OBJECT
public:
    // Raises EUngueltigesSuchformular without a criteria form and
    // ENoSearchDialog when the form is none.
    TFormBodenpreisindexAbleitung(int Suchart, std::function<void(bool, int)> Rueckruf, QObject *Ergebnisliste,
                                  QObject *Suchformular, Dienste Dienste, QWidget *owner = nullptr);
    ~TFormBodenpreisindexAbleitung() override;

    // Opens a stored derivation; false (after the error message) when it
    // cannot be opened.
    bool Profil_Oeffnen(int Profil);
    void Setze_Ableitung_Sichtbar(bool Sichtbar);
    // The hits of the current group copied from its search (the button asks
    // first when the group holds hits, the action with details does not).
    void Suchergebnis(bool MitDetails) override;
    void Ausgleichung();
    void Mittelwert();
    void Diagramm_Aktualisieren();
    void Berechne_Index_zum_Datum();

    qz::derivations::Bodenpreisindex_Ableitung *Ableitung() const { return m_abl.get(); }

    QTabWidget *PageControl;
    TCheckDBGrid *Grid_Gruppierung;
    TCheckDBGrid *Grid_Ergebnis;
    TCheckDBGrid *Grid_Gruppierung2;
    Ableitungschart *Chart1;
    Ableitungschart *Chart2;
    QCheckBox *CheckBox_30;
    Tagesindexfelder *Felder;
    TBmDateEdit *BmDateEdit1;
    QLineEdit *Edit_Basisindex;
    QPushButton *Button1;

protected:
    void done(int r) override;

private:
    void Oeffnen() override;
    void Suchprofil_in_Suchform_Laden(int ID, int Offset);
    void Suchergebnis_Aktualisieren();
    bool Suchform_Zeigen();
    void Gruppe_Anlegen();
    void Gruppe_Bearbeiten();
    void Gruppe_Loeschen();
    void Suchprofil_Bearbeiten();
    void Anpassung();
    void Protokoll_Zeigen();
    void Text_Erzeugen();
    void Basisindex_Verlassen();
    QWidget *Seite_Ableitung();
    QWidget *Seite_Tagesindex();
    QWidget *Diagrammleiste(Ableitungschart *Chart);
    Ableitungschart *Sichtbares_Diagramm() const;
    void Gitter_Aktualisieren();

    bool m_gehakt = false;
    std::unique_ptr<qz::derivations::Bodenpreisindex_Ableitung> m_abl;
    std::function<void(qz::data::DataSet &)> m_vorherScroll;
    Ableitung_Leiste m_leisten[2];
};
