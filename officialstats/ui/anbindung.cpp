/*
 * Fills the main window's link table with factories for the statistics windows and registers the
 * report generators of the document dialog. Anbinden stores closures under the window names; a
 * closure asks for the services only when it runs, so registration may happen before the login.
 * Export dialogs share one data module through Statistikmodul, which the link's
 * Statistische_Landesaemter entry creates ahead of the dialog. Reports take another path: the
 * generator finds its criteria window as the document dialog's parent, reads the criteria there
 * and passes them to the report together with the central data module.
 */
#include "officialstats/ui/anbindung.h"

#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "documents/ui/tform_texterzeugung_rtf.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/ui/core_zeigen.h"
#include "officialstats/ui/tform3.h"
#include "officialstats/ui/tform_immobilienmarktbericht.h"
#include "officialstats/ui/tform_statistik_deutscher_staedtetag.h"
#include "officialstats/ui/tform_statistik_finanzverwaltung_rlp.h"
#include "officialstats/ui/tform_statistik_gb_kaufpreiserfassung.h"
#include "officialstats/ui/tform_statistik_haeuserpreisindex.h"
#include "officialstats/ui/tform_statistik_ogaa.h"
#include "officialstats/ui/tform_statistik_sla_bayern.h"
#include "officialstats/ui/tform_statistik_sla_mv.h"
#include "officialstats/ui/tform_statistik_sla_saarland.h"
#include "officialstats/ui/tform_statistik_sla_sachsen.h"
#include "officialstats/ui/tform_statistik_sla_thueringen.h"
#include "officialstats/ui/tform_statistik_statlandesamt_rlp.h"
#include "officialstats/ui/tform_statistiken_bbr.h"
#include "officialstats/ui/tform_statistiken_gewos.h"
#include "officialstats/ui/tform_statistikirisnrw.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>

namespace qz::officialstats {

namespace {

using Zentrale = std::function<TDM_Datenbanken *()>;
using Dienstquelle = std::function<qz::Dienste *()>;

// A criteria window on the services of the run (none before the login).
template <class Fenster>
mainf::Modalfenster Kriterienfenster(Dienstquelle quelle)
{
    // The source is captured by value because the closure outlives this call. Without services the
    // result is 0, the same value as QDialog::Rejected, so a caller can't tell the two apart.
    return [quelle](QWidget *besitzer, int) {
        qz::Dienste *dienste = quelle ? quelle() : nullptr;
        if (!dienste)
            return 0;
        Fenster f(*dienste, besitzer);
        return f.exec();
    };
}

// An export dialog on the statistics data module the main window created
// for it (or on one of its own).
template <class Fenster>
mainf::Modalfenster Exportfenster(Dienstquelle quelle)
{
    // The shared module is looked up when the window opens, not when it is registered. The dialog
    // keeps a plain reference to it, so whoever owns the shared module must keep it alive until
    // exec returns.
    return [quelle](QWidget *besitzer, int) {
        qz::Dienste *d = quelle ? quelle() : nullptr;
        if (!d)
            return 0;
        qz::Dienste &dienste = *d;
        // Declared before the dialog on purpose: locals are destroyed in reverse order, so a
        // module of the dialog's own outlives the dialog that refers to it.
        std::unique_ptr<TdmDBXStatistischeLandesaemter> eigenes;
        TdmDBXStatistischeLandesaemter *modul = Statistikmodul().data();
        if (!modul) {
            eigenes = std::make_unique<TdmDBXStatistischeLandesaemter>(dienste.Datenbank);
            modul = eigenes.get();
        }
        Fenster f(besitzer, dienste, *modul);
        // Decided at compile time for the dialog type: one without a Vorbereiten method goes
        // straight to exec, one with it can refuse by returning false, and then the dialog is
        // never shown and the result is 0.
        if constexpr (requires { f.Vorbereiten(); }) {
            if (!f.Vorbereiten())
                return 0;
        }
        return f.exec();
    };
}

// A report run on the document dialog with the criteria its window reads:
// the criteria window is the dialog's owner; without it, or without a
// database, nothing is written.
template <class Fenster, class Kriterien, class Ergebnis>
TForm_Texterzeugung_RTF::Generator Bericht(Zentrale zentrale, Kriterien (Fenster::*lesen)() const,
                                           Ergebnis (*lauf)(qz::documents::TTexterzeugung &, TDM_Datenbanken &,
                                                            const Kriterien &, const QString &))
{
    // The template ties together three types: the window class, the const method that reads its
    // criteria and the report function that accepts exactly those criteria. A mismatched pair
    // therefore fails to compile. The report's result is dropped here.
    return [zentrale, lesen, lauf](TForm_Texterzeugung_RTF &d) {
        // The cast yields null when the dialog has no parent or one of a different class, so a
        // generator started from the wrong window ends without effect.
        auto *kriterien = qobject_cast<Fenster *>(d.parentWidget());
        TDM_Datenbanken *dm = zentrale ? zentrale() : nullptr;
        if (!kriterien || !dm)
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Qt stacks override cursors, so each set needs one restore. The destructor does it on
        // leaving the closure, even when the report throws.
        struct Zeiger {
            ~Zeiger() { QApplication::restoreOverrideCursor(); }
        } zeiger;
        // The criteria are read at this moment, so they reflect what the window holds when the run
        // starts. The target path is turned into Qt's form with forward slashes first.
        lauf(d.Texterzeugung, *dm, (kriterien->*lesen)(), QDir::fromNativeSeparators(d.Ed_DateiPfadName->text()));
    };
}

} // namespace

QPointer<TdmDBXStatistischeLandesaemter> &Statistikmodul()
{
    // A QPointer becomes null by itself once the module is destroyed, so nobody has to reset it.
    // It doesn't own the module.
    static QPointer<TdmDBXStatistischeLandesaemter> modul;
    return modul;
}

void Generatoren_Registrieren(std::function<TDM_Datenbanken *()> zentrale)
{
    using namespace qz::documents;
    // The table belongs to the dialog class and is reached by reference; assigning to an existing
    // key replaces its generator, so a repeated call does no harm.
    auto &g = TForm_Texterzeugung_RTF::Generatoren();
    g[QStringLiteral("Erzeuge_RTF_Dokument_OGAA")] =
        Bericht(zentrale, &TForm_Statistik_OGAA::Optionen, &Bericht_OGAA::Erzeuge_RTF_Dokument_OGAA);
    g[QStringLiteral("Erzeuge_RTF_Dokument_GEWOS")] =
        Bericht(zentrale, &TForm_Statistiken_Gewos::Kriterien, &Bericht_GEWOS::Erzeuge_RTF_Dokument_GEWOS);
    g[QStringLiteral("Erzeuge_RTF_Dokument_BBR")] =
        Bericht(zentrale, &TForm_Statistiken_BBR::Kriterien, &Bericht_BBR::Erzeuge_RTF_Dokument_BBR);
    g[QStringLiteral("Erzeuge_RTF_Dokument_Staedtetag")] =
        Bericht(zentrale, &TForm_Statistik_Deutscher_Staedtetag::Kriterien,
                &Bericht_Staedtetag::Erzeuge_RTF_Dokument_Staedtetag);
}

void Anbinden(mainf::TMainF_Anbindung &anbindung, std::function<TDM_Datenbanken *()> zentrale)
{
    // This is a copy taken now: the link table's Dienste must be set before Anbinden is called, as
    // a later assignment wouldn't reach the windows registered below.
    const Dienstquelle dm = anbindung.Dienste;
    Generatoren_Registrieren(zentrale);
    // the register of recorded purchase prices (search kind 101)
    TForm_Statistik_GB_Kaufpreiserfassung::Registrieren(dm);
    anbindung.Fenster[QStringLiteral("TForm_Statistik_OGAA")] = Kriterienfenster<TForm_Statistik_OGAA>(dm);
    anbindung.Fenster[QStringLiteral("TForm_Statistiken_Gewos")] = Kriterienfenster<TForm_Statistiken_Gewos>(dm);
    anbindung.Fenster[QStringLiteral("TForm_Statistiken_BBR")] = Kriterienfenster<TForm_Statistiken_BBR>(dm);
    anbindung.Fenster[QStringLiteral("TForm_Statistik_Deutscher_Staedtetag")] =
        Kriterienfenster<TForm_Statistik_Deutscher_Staedtetag>(dm);
    anbindung.Fenster[QStringLiteral("TForm3")] = Exportfenster<TForm3>(dm);
    // the national market report figures: 0 per committee, 1 the states'
    // variant, 2 per market segment
    anbindung.Fenster[QStringLiteral("TForm_Immobilienmarktbericht")] = [dm](QWidget *besitzer, int modus) {
        qz::Dienste *dienste = dm ? dm() : nullptr;
        if (!dienste)
            return 0;
        // A mode other than 1 or 2 falls through to Deutschland, so 0 and, say, 7 open the same
        // variant.
        TForm_Immobilienmarktbericht f(besitzer, *dienste,
                                       modus == 1   ? IMBD_Modus::Laender
                                       : modus == 2 ? IMBD_Modus::Marktsegmente
                                                    : IMBD_Modus::Deutschland);
        return f.exec();
    };
    anbindung.Fenster[QStringLiteral("TForm_StatistikIrisNRW")] = [dm](QWidget *besitzer, int) {
        qz::Dienste *dienste = dm ? dm() : nullptr;
        if (!dienste)
            return 0;
        TForm_StatistikIrisNRW f(besitzer, *dienste);
        return f.exec();
    };
    anbindung.Fenster[QStringLiteral("TForm_Statistik_Haeuserpreisindex")] =
        Exportfenster<TForm_Statistik_Haeuserpreisindex>(dm);
    anbindung.Fenster[QStringLiteral("TForm_Statistik_SLA_Sachsen")] = Exportfenster<TForm_Statistik_SLA_Sachsen>(dm);
    anbindung.Fenster[QStringLiteral("TForm_Statistik_SLA_MV")] = Exportfenster<TForm_Statistik_SLA_MV>(dm);
    anbindung.Fenster[QStringLiteral("TForm_Statistik_SLA_Bayern")] = Exportfenster<TForm_Statistik_SLA_Bayern>(dm);
    anbindung.Fenster[QStringLiteral("TForm_Statistik_SLA_Saarland")] = Exportfenster<TForm_Statistik_SLA_Saarland>(dm);
    anbindung.Fenster[QStringLiteral("TForm_Statistik_SLA_Thueringen")] =
        Exportfenster<TForm_Statistik_SLA_Thueringen>(dm);
    anbindung.Fenster[QStringLiteral("TForm_Statistik_StatLandesamt_RLP")] =
        Exportfenster<TForm_Statistik_StatLandesamt_RLP>(dm);
    anbindung.Fenster[QStringLiteral("TForm_Statistik_Finanzverwaltung_RLP")] =
        Exportfenster<TForm_Statistik_Finanzverwaltung_RLP>(dm);
    // the statistics data module of one export dialog, as the main window's
    // export actions create it around the dialog
    anbindung.Statistische_Landesaemter = [dm]() -> std::unique_ptr<QObject> {
        qz::Dienste *dienste = dm ? dm() : nullptr;
        if (!dienste)
            return nullptr;
        auto modul = std::make_unique<TdmDBXStatistischeLandesaemter>(dienste->Datenbank);
        // Published before ownership moves to the caller; the move leaves the object's address
        // unchanged. A second call overwrites the pointer, so the latest module wins.
        Statistikmodul() = modul.get();
        return modul;
    };
    // The link passes the password before the user, while Core_Zeigen expects the user first. Both
    // are strings, so the compiler wouldn't notice a swap.
    anbindung.Core = [dm](QWidget *besitzer, int datensatz, const QString &passwort, const QString &benutzer) {
        if (qz::Dienste *dienste = dm ? dm() : nullptr)
            Core_Zeigen(besitzer, *dienste, datensatz, benutzer, passwort);
    };
}

} // namespace qz::officialstats
