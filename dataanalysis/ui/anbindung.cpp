/*
 * Fills the main window's link table with callbacks that open the data analysis dialogs. Each
 * callback builds its dialog when called, looks up the database at that moment and runs the dialog
 * modally. The export dialog also receives the ids, the criteria of the result list and a function
 * that finds the selection matrix on demand.
 */
#include "dataanalysis/ui/anbindung.h"

#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/ui/qz_allgemein.h"
#include "dataanalysis/ui/tform_datenanalyse.h"
#include "dataanalysis/ui/tform_datenanalyse_einstellungen.h"
#include "dataanalysis/ui/tform_felderdaten.h"
#include "search/engine/suchanfrage.h"
#include "search/engine/tsucheauswertung.h"
#include "search/fields/tselektion_hilfsklasse.h"
#include "search/ui/selektionsanbindung.h"
#include "search/ui/tform_suchergebnis.h"

namespace qz::dataanalysis {

namespace {

// The stated criteria of the result list's search.
QList<Kriterium> da_Kriterien(QWidget *besitzer)
{
    QList<Kriterium> k;
    auto *liste = qobject_cast<TForm_Suchergebnis *>(besitzer);
    const qz::search::Kriteriensammlung *h = liste ? &liste->Anfrage().Kriterien : nullptr;
    if (!h)
        return k;
    // A label without a matching text gets an empty one, since value(i) tolerates a shorter list.
    for (int i = 0; i < h->Kriterium_Beschriftungen.size(); ++i)
        k << Kriterium {h->Kriterium_Beschriftungen[i], h->Kriterium_Texte.value(i)};
    return k;
}

} // namespace

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<qz::mainf::Selektionsobjekt *()> Selektion)
{
    // the main database of the run's services (null without them)
    const auto datenbank = [dienste = anbindung.Dienste]() -> qz::fb::Database * {
        // Null if the function is not set or returns no services; the export dialog tests for it
        // before using the database.
        qz::Dienste *d = dienste ? dienste() : nullptr;
        return d ? &d->Datenbank.Hauptdatenbank() : nullptr;
    };
    anbindung.Fenster[QStringLiteral("TForm_Datenanalyse_Einstellungen")] = [datenbank](QWidget *besitzer, int) {
        TForm_Datenanalyse_Einstellungen d(besitzer, datenbank());
        return d.exec();
    };
    anbindung.Datenanalyse = [Selektion, datenbank](QWidget *besitzer, int modus, const QList<int> &ids, int hilfe) {
        TForm_Datenanalyse d(datenbank(), besitzer);
        d.Selektionsmodus = modus != 0;
        d.IDs = ids;
        d.Kriterien = da_Kriterien(besitzer);
        d.setProperty("HelpContext", hilfe);
        d.Matrix = [Selektion, besitzer]() -> TStatistikmodulBerechnungspalten * {
            // The main window's selection comes first, the result list's own is the fallback. If
            // neither gives a Selektionsanbindung, the result is null and the export reports the
            // function as unavailable.
            qz::mainf::Selektionsobjekt *s = Selektion ? Selektion() : nullptr;
            if (auto *liste = qobject_cast<TForm_Suchergebnis *>(besitzer); !s && liste)
                s = liste->Eigene_Selektion();
            auto *a = dynamic_cast<Selektionsanbindung *>(s);
            return a ? &a->Hilfsklasse().Matrix() : nullptr;
        };
        d.Oeffnen = [](const QString &datei) { Oeffne_Datei(datei); };
        d.exec();
    };
}

} // namespace qz::dataanalysis
