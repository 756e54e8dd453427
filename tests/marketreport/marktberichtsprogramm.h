#pragma once

// The market report as the program wires it, for the tests that walk it
// from the start dialog to the written document: the folders of a new
// installation below the test's folder, the free selection, and LibreOffice
// Writer as the word processor.

#include "core/tdm_datenbanken.h"
#include "documents/uno/tutilsword_libreoffice.h"
#include "marketreport/ui/anbindung.h"
#include "search/engine/tsucheauswertung.h"
#include "search/profiles/tdm_suchprofile.h"
#include "search/ui/freieselektion_lauf.h"
#include "search/ui/suchprofil_komponenten.h"
#include "search/ui/tform_suchergebnis.h"
#include "tests/search/suchmodul.h"

namespace qz::test {

class Marktberichtsprogramm : public Suchmodul
{
protected:
    // Called by the test's constructor once its database holds its rows.
    void einrichten()
    {
        window.settings.Pfad_Textvorlagen = db.folder() + QStringLiteral("/Vorlagen/");
        window.settings.Pfad_Statistiken = db.folder() + QStringLiteral("/Statistiken/");
        // the temporary folder does not exist yet, as in a new installation
        window.settings.Pfad_Temp = db.folder() + QStringLiteral("/Temp/");
        verbinden();
        // the profile store the program makes at the login
        profile = std::make_unique<TDM_Suchprofile>(dm->Dienste().Datenbank);
        search::FreieSelektion_Registrieren();
        search::Suchkomponenten_Installieren();
        documents::TUtilsWord_LibreOffice::Einrichten();
    }

    // What the program hands the market report's link: the services, the
    // master mode and the result list of the test's central data module.
    gmb::Zentrale Zentrale()
    {
        return {[this] { return &dm->Dienste(); }, [this] { return dm->GMB_Master; },
                [this](QWidget *besitzer) { return new TForm_Suchergebnis(dm.get(), besitzer); }};
    }

    ~Marktberichtsprogramm() override
    {
        documents::TUtilsWord_LibreOffice::Buero_Beenden();
        search::FreieSelektion_Freigeben();
        TSucheAuswertung::Dialog_Entfernen(search::Suchformular::FreieSelektion);
        profile.reset();
    }

    std::unique_ptr<TDM_Suchprofile> profile;
};

} // namespace qz::test
