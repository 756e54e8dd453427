/*
 * Connects the market report to the main window by handing it a factory for runs. A run shows the
 * start dialog, copies a report if asked, opens the chosen one and shows its window. Start_Dialog
 * has to come before Oeffne_Bericht, because it notes the parent widget with which the window is
 * created. The window exists only from the first opened report on, and the calls that use it check
 * for that.
 */
#include "marketreport/ui/anbindung.h"

#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "marketreport/entries/profilselektion.h"
#include "marketreport/store/tdm_grundstuecksmarktbericht.h"
#include "marketreport/ui/editordienste.h"
#include "marketreport/ui/tform_gmb_hauptformular.h"
#include "marketreport/ui/tform_gmb_start.h"
#include "search/ui/tform_suchergebnis.h"

#include <QPointer>

namespace qz::gmb {

namespace {

// One run of the market report: its data module, the start dialog and the
// window of the chosen report.
class Lauf final : public qz::mainf::Marktberichtslauf
{
public:
    Lauf(qz::Dienste &Dienste, bool Master, std::function<TForm_Suchergebnis *(QWidget *besitzer)> Ergebnisliste)
        : m_dienste(Dienste)
        , m_eintraege {m_dienste.Datenbank, m_auswahl}
        , m_modul(m_dienste.Datenbank)
        , m_master(Master)
    {
        m_editoren.Profile = &m_modul.Suchprofile();
        // the result list of a cell's contracts, one for the run
        m_editoren.Ergebnisliste = [this, Ergebnisliste](QWidget *besitzer) {
            // The list is made at the first request. The QPointer turns null if the widget is
            // destroyed elsewhere, and the next request then makes a new one; without a factory
            // the result is null.
            if (!m_liste && Ergebnisliste)
                m_liste = Ergebnisliste(besitzer);
            return m_liste.data();
        };
    }

    bool Start_Dialog(QWidget *besitzer, Start &start) override
    {
        TForm_GMB_Start d(besitzer, m_modul, m_dienste.Anmeldung.GAA_Kennung_Aktiv(), m_master,
                          m_dienste.Einstellungen.Modulspezifische_Einstellungen().GetErfassung_GAAKennung());
        // After a cancel, the caller's start values and the noted parent stay as they were.
        if (d.exec() != QDialog::Accepted)
            return false;
        start.Modus = d.Modus;
        start.Bericht_ID = d.ID_GMB;
        start.Bezeichnung = d.GetBezeichnung();
        start.Kennung_Gewaehlt = d.GAAKennungAktiv();
        start.Kennung = d.GetGAAKennung();
        m_besitzer = besitzer;
        return true;
    }

    int Kopiere_Bericht(int id, const QString &name, int kennung, bool mitKennung, QStringList &meldungen) override
    {
        return m_modul.GMB_Kopieren(id, name, kennung, mitKennung, meldungen);
    }

    void Oeffne_Bericht(int id) override
    {
        m_bericht = id;
        // -1 is also what a failed copy returns; no window is created for it.
        if (id == -1)
            return;
        Fenster().Set_ID_GMB(id);
    }

    void Neuer_Bericht(const QString &) override
    {
        // the start dialog makes new reports only as copies
        m_bericht = -1;
    }

    void Setze_Kennung(int kennung) override
    {
        // Without a window the code is dropped, so this has to follow Oeffne_Bericht to have an
        // effect.
        if (m_fenster)
            m_fenster->Set_GAAKennung(kennung);
    }

    int Aktueller_Bericht() const override { return m_bericht; }

    void Hauptformular_Zeigen() override
    {
        // Both tests are needed: the window may remain from an earlier report while m_bericht has
        // gone back to -1.
        if (m_fenster && m_bericht != -1)
            m_fenster->exec();
    }

private:
    TForm_GMB_Hauptformular &Fenster()
    {
        // Later reports reuse the same window and its first parent; only the report ID is set
        // anew.
        if (!m_fenster)
            m_fenster = std::make_unique<TForm_GMB_Hauptformular>(m_besitzer, m_eintraege, m_editoren, m_modul,
                                                                  m_dienste.Einstellungen, m_dienste.Anmeldung);
        return *m_fenster;
    }

    qz::Dienste &m_dienste;
    Suchprofilselektion m_auswahl;
    Eintragsdienste m_eintraege;
    Editordienste m_editoren;
    TDM_Grundstuecksmarktbericht m_modul;
    bool m_master;
    QWidget *m_besitzer = nullptr;
    QPointer<TForm_Suchergebnis> m_liste;
    // freed before the data module
    std::unique_ptr<TForm_GMB_Hauptformular> m_fenster;
    int m_bericht = -1;
};

} // namespace

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, Zentrale zentrale)
{
    // The lambda holds its own copy of zentrale, so it can be called after Anbinden has returned.
    anbindung.Marktbericht = [zentrale]() -> std::unique_ptr<qz::mainf::Marktberichtslauf> {
        // The services are fetched for each run, not when binding, so they may come into being
        // later. As long as there are none, the caller gets a null run.
        qz::Dienste *d = zentrale.Dienste ? zentrale.Dienste() : nullptr;
        if (!d)
            return nullptr;
        // A missing Master function counts as false.
        return std::make_unique<Lauf>(*d, zentrale.Master && zentrale.Master(), zentrale.Ergebnisliste);
    };
}

} // namespace qz::gmb
