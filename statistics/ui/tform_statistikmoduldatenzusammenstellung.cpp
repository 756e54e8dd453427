/*
 * Ties together the value matrix, the compilation that fills it and the tree that shows it.
 * Changes go to the matrix or the compilation first; Aktualisieren then rebuilds the grid lines,
 * the classes and the tree, in that order. While a read runs, a flag suppresses this rebuild. The
 * outlier marks take their own path between the tree model and the stored records of an analysis.
 */
#include "statistics/ui/tform_statistikmoduldatenzusammenstellung.h"

#include "core/dialogs.h"
#include "statistics/klassenbildung.h"
#include "statistics/klassenfarben.h"
#include "statistics/statistik_gmm_ausr.h"
#include "statistics/tstatistikdatenzusammenstellung.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/ui/tberechnungsbaumansicht.h"
#include "widgets/forms/ui/tform_progress2.h"

#include <QVBoxLayout>

using qz::statistics::Baummodus;

TForm_StatistikmodulDatenzusammenstellung::TForm_StatistikmodulDatenzusammenstellung(QWidget *owner,
                                                                                     TDM_Datenbanken &dm)
    : TForm_Std(owner)
    , m_dm(dm)
    , m_matrix(std::make_unique<TStatistikmodulBerechnungspalten>())
    , m_zusammenstellung(std::make_unique<TStatistikDatenzusammenstellung>(dm, *m_matrix))
    , m_baum(new TStatistikmodulBerechnungBaumklasse(m_matrix.get(), this))
{
    setObjectName(QStringLiteral("Form_StatistikmodulDatenzusammenstellung"));
    // a borderless child filling its parent
    setWindowFlags(Qt::Widget);
    vtStatistikmodulBerechnung = new TBerechnungsbaumAnsicht(this);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(vtStatistikmodulBerechnung);
    // Mode, editing and class colours are set before the view gets the model. The colours are read
    // once, when the form is built.
    m_baum->Setze_Modus(Baummodus::Aktiv);
    m_baum->Setze_Bearbeitbar(true);
    const qz::statistics::Klassenfarben f = qz::statistics::Klassenfarben_Lesen();
    m_baum->Setze_Klassenfarben(f.Start, f.Ende);
    vtStatistikmodulBerechnung->Setze_Modell(m_baum);
    connect(vtStatistikmodulBerechnung, &TBerechnungsbaumAnsicht::Spalte_Umbenennen, this,
            &TForm_StatistikmodulDatenzusammenstellung::Spalte_Umbenennen);
}

// Left to QObject, the model would be deleted as a child only after the members, and so after the
// matrix. The compilation also refers to the matrix and is declared after it, so it is destroyed
// before it.
TForm_StatistikmodulDatenzusammenstellung::~TForm_StatistikmodulDatenzusammenstellung()
{
    // the model refers to the matrix: it goes first
    delete m_baum;
}

void TForm_StatistikmodulDatenzusammenstellung::Setze_SQL(const QString &sql)
{
    // Passed on without touching the tree, as are the profile and the source.
    m_zusammenstellung->Setze_SQL(sql);
}

void TForm_StatistikmodulDatenzusammenstellung::Setze_Profil(int profilId)
{
    m_zusammenstellung->Setze_Profil(profilId);
}

void TForm_StatistikmodulDatenzusammenstellung::Setze_Quelle(int quelle)
{
    m_zusammenstellung->Setze_Quelle(quelle);
}

void TForm_StatistikmodulDatenzusammenstellung::Setze_Ausreissermodus(bool an)
{
    // Compilation, model and view have to change mode together. Ist_Ausreissermodus asks the
    // model, so there is no flag here to keep in step.
    m_zusammenstellung->Setze_Ausreissermodus(an);
    m_baum->Setze_Modus(an ? Baummodus::Ausreisser : Baummodus::Aktiv);
    vtStatistikmodulBerechnung->Modus_Anwenden();
}

bool TForm_StatistikmodulDatenzusammenstellung::Ist_Ausreissermodus() const
{
    return m_baum->Modus() == Baummodus::Ausreisser;
}

void TForm_StatistikmodulDatenzusammenstellung::Baum_Neu()
{
    // The model comes first, then the view's rows over it.
    m_baum->Neu_Aufbauen();
    vtStatistikmodulBerechnung->Zeilen_Aufbauen();
}

bool TForm_StatistikmodulDatenzusammenstellung::Feld_Hinzufuegen(int feldId)
{
    // The duplicate test comes first, so a field that already has a column is not read again.
    if (m_matrix->SpaltenindexVonFeld(feldId) >= 0 || !m_matrix->Lese_Feldbeschreibung(m_dm, feldId))
        return false;
    Aktualisieren();
    return true;
}

void TForm_StatistikmodulDatenzusammenstellung::Feld_Entfernen(int feldId)
{
    const int i = m_matrix->SpaltenindexVonFeld(feldId);
    if (i >= 0)
        Spalte_Entfernen(i);
}

void TForm_StatistikmodulDatenzusammenstellung::Berechnete_Spalte_Hinzufuegen(const QString &formel,
                                                                              const QString &kuerzel,
                                                                              int nachkommastellen)
{
    // The cast narrows to 16 bits; the spin box of the dialog for new columns gives 0 to 20. The
    // column has no values until Spalte_Berechnen or Alle_Spalten_Berechnen runs.
    m_matrix->Spalte_Hinzufuegen(formel, kuerzel, qint16(nachkommastellen));
    Aktualisieren();
}

void TForm_StatistikmodulDatenzusammenstellung::Spalte_Entfernen(int index)
{
    if (index < 0 || index >= m_matrix->Spaltenanzahl())
        return;
    m_matrix->Spalte_Loeschen(index);
    // Receivers get the index the column had before it was deleted. The matrix has already lost
    // it, while the tree is not rebuilt until the next line.
    emit Spalte_Entfernt(index);
    Aktualisieren();
}

void TForm_StatistikmodulDatenzusammenstellung::Laden(int profilId)
{
    m_baum->Leeren();
    m_zusammenstellung->Laden(profilId);
    Aktualisieren();
}

void TForm_StatistikmodulDatenzusammenstellung::Daten_Abrufen()
{
    // The tree is emptied before the read changes the matrix beneath it, and any Aktualisieren
    // during the read returns at once.
    m_baum->Leeren();
    m_abrufLaeuft = true;
    try {
        std::unique_ptr<qz::WaitWindow> warten =
            qz::Dialogs::current().showWait(QStringLiteral("Daten werden abgerufen."));
        m_zusammenstellung->Daten_Abrufen();
    } catch (...) {
        // The flag has to fall before Aktualisieren, which would otherwise do nothing and leave
        // the tree empty. The wait window is already gone here, as it belongs to the try block,
        // and the error goes on to the caller.
        m_abrufLaeuft = false;
        Aktualisieren();
        throw;
    }
    m_abrufLaeuft = false;
    Aktualisieren();
    vtStatistikmodulBerechnung->Spalten_Anpassen();
}

void TForm_StatistikmodulDatenzusammenstellung::Spalte_Berechnen(int index)
{
    m_zusammenstellung->Spalte_Berechnen(index);
    Aktualisieren();
}

void TForm_StatistikmodulDatenzusammenstellung::Alle_Spalten_Berechnen()
{
    m_zusammenstellung->Alle_Spalten_Berechnen();
    Aktualisieren();
}

bool TForm_StatistikmodulDatenzusammenstellung::Speichern(int profilId)
{
    return m_zusammenstellung->Speichern(profilId);
}

void TForm_StatistikmodulDatenzusammenstellung::Aktualisieren()
{
    if (m_abrufLaeuft)
        return;
    m_matrix->Matrix_Aufbauen();
    // new grid lines start in class 0: the rows get their classes again
    if (m_matrix->Klassenliste().Anzahl() > 0)
        qz::statistics::Klassen_Zuordnen(*m_matrix);
    Baum_Neu();
}

namespace {

// The progress window over the tree while marks are loaded or saved.
class Fortschritt
{
public:
    Fortschritt(QWidget *besitzer, int anzahl, const QString &meldung)
        : m_fenster(besitzer)
    {
        m_fenster.SetMax(anzahl);
        m_fenster.Starten(meldung);
    }
    // Closing in the destructor also covers early returns and exceptions while marks are loaded or
    // saved.
    ~Fortschritt()
    {
        m_fenster.Fertig();
        m_fenster.Beenden();
    }

private:
    TForm_Progress2 m_fenster;
};

} // namespace

void TForm_StatistikmodulDatenzusammenstellung::Lade_Ausreisser(int analyse)
{
    // Read before the progress window opens, because the number of records is its maximum.
    const std::vector<qz::statistics::Ausreisser_Satz> saetze = qz::statistics::Ausreisser_Lesen(m_dm, analyse);
    Fortschritt f(vtStatistikmodulBerechnung, int(saetze.size()), QStringLiteral("Ausreisser laden."));
    m_baum->Lade_Ausreisser(saetze);
}

bool TForm_StatistikmodulDatenzusammenstellung::Speichere_Ausreisser(int analyse)
{
    if (!m_matrix->Ausreisser_Geaendert)
        return false;
    // one record per contract of the matrix; the stored ones of other
    // contracts stay as they are (the write updates or inserts by contract)
    std::vector<qz::statistics::Ausreisser_Satz> saetze;
    Fortschritt f(vtStatistikmodulBerechnung, m_matrix->Zeilenanzahl(), QStringLiteral("Ausreisser speichern."));
    // Fills the records from the marks; when it reports false, the database is not touched.
    if (!m_baum->Speichere_Ausreisser(saetze))
        return false;
    try {
        qz::statistics::Ausreisser_Schreiben(m_dm, analyse, saetze);
    } catch (...) {
        // not written: the marks still count as changed
        m_matrix->Ausreisser_Geaendert = true;
        throw;
    }
    return true;
}

void TForm_StatistikmodulDatenzusammenstellung::Spalte_Umbenennen(int matrixspalte)
{
    // The callback is set from outside and may be empty; calling an empty std::function would
    // throw.
    if (Ist_Ausreissermodus() || !Umbenennen || matrixspalte < 0 || matrixspalte >= m_matrix->Spaltenanzahl())
        return;
    if (Umbenennen(this, matrixspalte))
        m_baum->Spaltentitel_Aktualisieren();
}
