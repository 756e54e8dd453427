/*
 * Keeps one free-selection window alive between searches and runs them on it.
 * FreieSelektion_Registrieren hands TSucheAuswertung the run function fslLauf, a lookup and the
 * release. A run fetches or creates the window and prepares it; then it only collects the
 * criteria, stops there, or goes on, after the dialog unless direkt is set, to collect within
 * Sammeln_Und_Oeffnen.
 */
#include "search/ui/freieselektion_lauf.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "search/engine/freieselektion.h"
#include "search/engine/tsucheauswertung.h"
#include "search/ui/tform_suchen_freieselektion.h"

#include <QPointer>

namespace qz::search {

namespace {

// The QPointer turns null when the window is destroyed elsewhere, so the next run creates a new
// one.
QPointer<TForm_Suchen_FreieSelektion> &fslFenster()
{
    static QPointer<TForm_Suchen_FreieSelektion> fenster;
    return fenster;
}

bool fslNur_Sammeln(int suchart, int modus)
{
    return (suchart == Sucharten::FS_BRW_Ableitung && modus == 8)
           || (suchart == Sucharten::FS_GMB && (modus == 9 || modus == 10));
}

void fslErfassen(TSucheAuswertung &e, TForm_Suchen_FreieSelektion &f, int suchart)
{
    const std::unique_ptr<FreieSelektion_Quelle> quelle = f.Quelle();
    FreieSelektion_Umgebung umgebung = f.Umgebung(e);
    if (suchart == Sucharten::Vertrags_IDs_Eingrenzen)
        Erfasse_FreieSelektion_IDs(*e.Hilfslisten, *quelle, umgebung, FS_ID_Text(e.Anfrage().ID_Liste));
    else
        Erfasse_FreieSelektion(*e.Hilfslisten, *quelle, umgebung);
    // Read after collecting, so that e gets the value umgebung holds at the end.
    if (suchart == Sucharten::FS_BRW_Ableitung)
        e.Ableitung_Nach_RegJahr = umgebung.Ableitung_Nach_RegJahr;
}

int fslLauf(TSucheAuswertung &e, bool direkt, int suchart, int modus)
{
    TForm_Suchen_FreieSelektion *f = FreieSelektion_Fenster(true);
    if (!f) // no central data module to search on
        return 0;
    // The window outlives the run, so a code fixed by an earlier search has to be released
    // explicitly.
    if (e.GAA_Kennung_Fest)
        f->GAAKennung_Festlegen(e.GAA_Kennung);
    else
        f->GAAKennung_Freigeben();
    // Narrowing by contract IDs uses the window as a plain free selection; fslErfassen still gets
    // the real suchart.
    f->Suchart_Einrichten(suchart == Sucharten::Vertrags_IDs_Eingrenzen ? Nummer(Sucharten::Freie_Selektion) : suchart);
    const bool nurLauf = modus == TSucheAuswertung::Modus_Nur_Lauf;
    if (!direkt && !nurLauf)
        f->Bb_ZuruecksetzenClick();
    if (fslNur_Sammeln(suchart, modus)) {
        fslErfassen(e, *f, suchart);
        return e.Ergebnis;
    }
    // Other modes only prepare the window and leave e.Ergebnis as it was.
    if (modus != 0 && !nurLauf)
        return e.Ergebnis;
    const int ergebnis = direkt ? 1 : f->exec();
    if (ergebnis != static_cast<int>(ModalResult::Ok))
        return ergebnis;
    e.Ergebnis = 1;
    e.Sammeln_Und_Oeffnen([&] { fslErfassen(e, *f, suchart); });
    return 1;
}

} // namespace

TForm_Suchen_FreieSelektion *FreieSelektion_Fenster(bool Erzeugen)
{
    QPointer<TForm_Suchen_FreieSelektion> &f = fslFenster();
    TDM_Datenbanken *dm = TSucheAuswertung::Datenbanken();
    if (!f && Erzeugen && dm) {
        f = new TForm_Suchen_FreieSelektion(dm->Dienste());
        f->Erstellung_Abschliessen();
        f->GAAKennung_Freigeben();
        f->Fuelle_Auswahllisten();
    }
    return f;
}

void FreieSelektion_Freigeben()
{
    delete fslFenster().data();
    fslFenster() = nullptr;
}

void FreieSelektion_Registrieren()
{
    // The lookup passes false, so asking for the window never creates it.
    TSucheAuswertung::Dialog_Registrieren(
        Suchformular::FreieSelektion, fslLauf, []() -> QObject * { return FreieSelektion_Fenster(false); },
        FreieSelektion_Freigeben);
}

// Lines " 12 ", "" and "007" give "12,7"; "12a" or a number too large for 64 bits throws. Order
// and duplicates are kept.
QString FS_ID_Text(const QStringList &Zeilen)
{
    QStringList ids;
    for (const QString &z : Zeilen) {
        const QString t = z.trimmed();
        if (t.isEmpty())
            continue;
        bool ok = false;
        const qlonglong id = t.toLongLong(&ok);
        if (!ok)
            throw qz::Exception(QStringLiteral("\"%1\" ist kein gültiger Vertragsschlüssel.").arg(t));
        ids << QString::number(id);
    }
    return ids.join(QLatin1Char(','));
}

} // namespace qz::search
