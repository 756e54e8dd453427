/*
 * Fills the main window's hooks for search profiles, so that it can open dialogs and save profiles
 * without knowing the classes behind them. Suchprofile_Anbinden first installs the widget access
 * and registers the two profile stores, then sets the SQL reader of the search evaluation and the
 * dialog hooks. The hooks run later and look up the stores or the central data module at that
 * moment; if what they need is null they report failure instead of opening a dialog.
 */
#include "search/ui/suchprofil_anbindung.h"

#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "search/engine/tsucheauswertung.h"
#include "search/fields/tselektion_hilfsklasse.h"
#include "search/profiles/tdm_suchprofile.h"
#include "search/profiles/tdm_suchprofilesql.h"
#include "search/ui/suchprofil_komponenten.h"
#include "search/ui/tform_feldauswahl.h"
#include "search/ui/tform_suchprofile.h"
#include "search/ui/tform_suchprofilesql.h"

#include <QPushButton>

namespace qz::search {

void Suchprofile_Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<TDM_Datenbanken *()> zentrale)
{
    // The getter is copied and asked again at each use, because the central module may still be
    // null while the hooks are being set. An empty getter counts as null too.
    const auto dm = [zentrale] { return zentrale ? zentrale() : nullptr; };
    Suchkomponenten_Installieren();
    // the shared profile stores, on the database of the run
    mainf::Datenmodul_Aus_Diensten(anbindung, QStringLiteral("TDM_Suchprofile"),
                                   [](Dienste &d) { return std::make_unique<TDM_Suchprofile>(d.Datenbank); });
    mainf::Datenmodul_Aus_Diensten(anbindung, QStringLiteral("TDM_SuchprofileSQL"),
                                   [](Dienste &d) { return std::make_unique<TDM_SuchprofileSQL>(d.Datenbank); });

    // A missing store and a profile that cannot be read both give nullopt, so the evaluation can
    // tell them from a profile whose lists are empty.
    TSucheAuswertung::SQL_Profil_Leser_Setzen([](int id) -> std::optional<std::pair<QStringList, QStringList>> {
        QStringList from, where;
        if (!DM_SuchprofileSQL || !DM_SuchprofileSQL->Lese_SQL(id, from, where))
            return std::nullopt;
        return std::make_pair(from, where);
    });

    anbindung.Suchprofile = [](QWidget *besitzer, qz::mainf::Profildialog &d) {
        if (!DM_Suchprofile)
            return false;
        TForm_Suchprofile dlg(besitzer, *DM_Suchprofile, d.Profilart, d.Modus);
        // Empty texts and a help context of 0 mean that the dialog keeps its own defaults.
        if (!d.Caption.isEmpty())
            dlg.setWindowTitle(d.Caption);
        if (!d.Name_Label.isEmpty())
            dlg.LabelName->setText(d.Name_Label);
        if (!d.Liste_Label.isEmpty())
            dlg.LabelListe->setText(d.Liste_Label);
        if (!d.Loeschen_Caption.isEmpty())
            dlg.btnLoeschen->setText(d.Loeschen_Caption);
        if (d.Hilfekontext)
            dlg.setProperty("HelpContext", d.Hilfekontext);
        if (!dlg.Ausfuehren())
            return false;
        // The results are copied back only after a confirmed dialog; on cancel the caller's
        // structure stays as it was.
        d.Profil_ID = dlg.Profil_ID;
        d.Profilname = dlg.GetProfilname();
        // The folder travels as text through the hook; Suchprofil_Neu_Speichern turns it back with
        // toInt, where text that is not a number becomes folder 0.
        d.Ordner = QString::number(dlg.Ordner_ID);
        d.Typ = dlg.Profiltyp;
        d.Beschreibung = dlg.Beschreibung();
        return true;
    };
    anbindung.Suchprofil_Neu_Speichern = [](const QString &name, int art, const QString &ordner, int typ, bool ersetzen,
                                            const QStringList &beschreibung) {
        if (!DM_Suchprofile)
            return -1;
        return DM_Suchprofile->Suchprofil_Neu_Speichern(name, art, beschreibung, nullptr, ersetzen, ordner.toInt(),
                                                        typ);
    };
    // the general profiles (field selections, data compilations, evaluations)
    anbindung.ProfileAllgemein = [dm](QWidget *besitzer, int profilart, int modus, int &profil) {
        // saving a field selection of the grid keeps the maker's profiles
        TDM_Datenbanken *zentral = dm();
        // Type 3 with mode 0 passes true, while type 3 with mode 1 (loading) or type 0 passes
        // false. The dialog function is built and called in one expression, so its reference to
        // the central module is not kept beyond the call.
        return zentral
               && Feldauswahl_Profildialog_Standard(*zentral, profilart == 3 && modus == 0)(besitzer, profilart, modus,
                                                                                            profil);
    };
    // the result list's field choice (the dialog rereads the grid after OK)
    anbindung.Selektion_Feldauswahl = [dm](QWidget *besitzer, QObject *selektion) {
        // The hook hands over a plain QObject; one of another class gives null here and the call
        // returns false.
        auto *hilfsklasse = dynamic_cast<TSelektion_Hilfsklasse *>(selektion);
        TDM_Datenbanken *zentral = dm();
        return zentral && hilfsklasse && TForm_Selektion_Feldauswahl::Zeigen(besitzer, *zentral, *hilfsklasse);
    };
    anbindung.SuchprofileSQL = [dm](QWidget *besitzer, int &profil) {
        if (!DM_SuchprofileSQL)
            return false;
        const TDM_Datenbanken *zentral = dm();
        // The edit right is read afresh for each dialog. Without a central module the dialog still
        // opens, but without the right to edit.
        const bool bearbeiten = zentral && zentral->Recht_Suchprofil_SQL_Edit;
        TForm_SuchprofileSQL dlg(besitzer, *DM_SuchprofileSQL, bearbeiten);
        if (dlg.exec() != static_cast<int>(qz::ModalResult::Ok))
            return false;
        profil = dlg.Profil_ID;
        return true;
    };
}

} // namespace qz::search
