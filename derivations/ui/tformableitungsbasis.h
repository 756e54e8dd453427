#pragma once

// What every derivation window keeps and does alike: the criteria form it
// was given (checked), the kind of its derivation, the callback that runs
// the search again and the result list, the sources of its group and result
// grids, the opening after the first show, the save dialog of a new
// derivation and the action "Suchergebnis mit Details".

#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "diagrams/eungueltigessuchformular.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QPointer>

#include <functional>

namespace qz::data {
class DataSet;
class DataSource;
} // namespace qz::data

class TFormAbleitungsbasis : public TForm_StdDlg
{
    Q_OBJECT
public:
    struct Dienste {
        // the services of the run (main database, search list)
        qz::Dienste &Programm;
        // the profile dialog of the search profiles (save mode for a new derivation)
        std::function<bool(QWidget *besitzer, qz::mainf::Profildialog &dialog)> Profildialog = {};
        // the adjustment of the listed contracts' land price changes to the
        // standard land value (land price index); true when it ran
        std::function<bool(QWidget *besitzer, qz::data::DataSet &liste, std::function<void(int ID)> umschalten,
                           std::function<void()> invertieren)>
            Anpassung_an_BRW = {};
    };

    // Raises EUngueltigesSuchformular without a criteria form and
    // ENoSearchDialog when the form is none.
    TFormAbleitungsbasis(int Suchart, std::function<void(bool, int)> Rueckruf, QObject *Ergebnisliste,
                         QObject *Suchformular, Dienste Dienste, QWidget *owner = nullptr);
    ~TFormAbleitungsbasis() override;

    // The hits of the current group copied from its search.
    virtual void Suchergebnis(bool MitDetails) = 0;

protected:
    void showEvent(QShowEvent *e) override;
    // Runs once after the first show (a new derivation is saved there).
    virtual void Oeffnen() = 0;
    // The save dialog of a new derivation with its caption and the new
    // profile stored: its ID; 0 when cancelled or not stored, and the window
    // then closes itself 250 ms later.
    int Neu_Speichern(const QString &Titel);
    void Schliessen_Spaeter();
    // "Gruppierung läßt sich nicht öffnen." (after which the window forgets
    // its criteria form, callback and result list).
    void Nicht_Geoeffnet();

    int m_art;
    std::function<void(bool, int)> m_rueckruf;
    QPointer<QObject> m_ergebnisliste;
    QPointer<QObject> m_suchform;
    Dienste m_dienste;
    bool m_gespeichert = false;
    bool m_geschlossen = false;
    qz::data::DataSource *m_quelleGruppen;
    qz::data::DataSource *m_quelleErgebnis;

private:
    bool m_geoeffnet = false;
};
