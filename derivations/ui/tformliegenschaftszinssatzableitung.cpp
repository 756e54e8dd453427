/*
 * Builds the window that fits a capitalisation-rate function to the groups of a derivation and
 * keeps the chosen formula together with the stored derivation. The formula is fixed when the
 * window is constructed and decides the regressor column, the caption of the estimate button and
 * the axis title. Mit_Profil() is the way in for stored derivations: it settles the formula first,
 * then constructs the window and opens the profile. For a new derivation, Neu_Gespeichert() writes
 * the formula as soon as the main row exists, so that a later Mit_Profil() can read it. Estimate
 * and chart both go through the one Zinssatzfunktion_Ableitung object in m_abl.
 */
#include "derivations/ui/tformliegenschaftszinssatzableitung.h"

#include "core/dialogs.h"
#include "derivations/ui/ableitungschart.h"
#include "derivations/ui/ableitungsfenster.h"
#include "derivations/ui/tformliegenschaftszinssatzformel.h"
#include "platform/data/query.h"
#include "search/profiles/tdm_suchprofile.h"
#include "widgets/controls/ui/tcheckdbgrid.h"

#include <QChart>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

using namespace qz;
using namespace qz::derivations;

namespace {

// Just the leading columns; Mit_Funktionsspalten() appends those of the fitted function in the
// constructor.
const Ableitungsspalte kLfGruppen[] = {
    {"DIAGRAMM_DARSTELLUNG", "Darstellung", 80},
    {"BEZEICHNUNG", "Bezeichnung", 140},
    {"ANZAHL_DATENSAETZE", "Anzahl", 60},
};

// the result grid by formula: its regressor column
const Ableitungsspalte kLfErgebnis[2][6] = {
    {{"AUSWAHL", "Darstellung", 80},
     {"REG_NR_STR", "Reg.-Nr.", 70},
     {"REG_JAHR", "Reg.-Jahr", 70},
     {"MIETE_ORT_JAHR", "Rohertrag [€]", 100},
     {"LIEGENSCHAFTSZINS", "Zinssatz", 80},
     {"BRW_WERT", "BRW [€/m²]", 80}},
    {{"AUSWAHL", "Darstellung", 80},
     {"REG_NR_STR", "Reg.-Nr.", 70},
     {"REG_JAHR", "Reg.-Jahr", 70},
     {"RND", "RND", 60},
     {"LIEGENSCHAFTSZINS", "Zinssatz", 80},
     {"BRW_WERT", "BRW [€/m²]", 80}},
};

} // namespace

TFormLiegenschaftsZinssatzAbleitung::TFormLiegenschaftsZinssatzAbleitung(int Suchart, int Formel,
                                                                         std::function<void(bool, int)> Rueckruf,
                                                                         QObject *Ergebnisliste, QObject *Suchformular,
                                                                         Dienste Dienste, QWidget *owner)
    : TFormGruppierungsAbleitung(
        {search::Gruppierungsart::Liegenschaftszins, 1, QStringLiteral("Liegenschaftszinssatz Ableitung speichern"),
         QStringLiteral("Liegenschaftszinssatz Gruppe"), true, Kopierfrage_Funktion(), true, true},
        Suchart, std::move(Rueckruf), Ergebnisliste, Suchformular, std::move(Dienste), owner)
{
    // The check comes before m_abl is built, since the pointer is dereferenced there. Throwing
    // here ends the construction, so the caller gets no window.
    if (!DM_Suchprofile)
        throw qz::Exception(Funktion_Nicht_Verfuegbar_Text());
    Anzeigeformate(Funktionsformate(false));
    // Anything other than 1 becomes 0, so 7 counts as the gross-income formula. This keeps the
    // value within the two rows of kLfErgebnis, which it indexes below.
    const int formel = Formel == 1 ? 1 : 0;
    // The database is reached through the member m_dienste, because the parameter Dienste was
    // already moved into the base class.
    m_abl = std::make_unique<Zinssatzfunktion_Ableitung>(&m_dienste.Programm.Datenbank.Hauptdatenbank(),
                                                         *DM_Suchprofile, formel);
    setObjectName(QStringLiteral("FormLiegenschaftsZinssatzAbleitung"));
    setWindowTitle(QStringLiteral("Ableitung Liegenschaftszinssatzfunktion"));

    Chart5 = new Ableitungschart(nullptr, false);
    Chart5->setObjectName(QStringLiteral("Chart5"));
    m_leiste = Diagrammleiste(Chart5, "Button1", [this] { Diagramm_Aktualisieren(); });
    m_leiste.Zeile->addStretch(1);
    Grid_Gruppierung = Gruppengitter(nullptr, Mit_Funktionsspalten(kLfGruppen));
    Grid_Ergebnis = Ergebnisgitter(nullptr, kLfErgebnis[formel]);
    BitBtnGMM = Knopf(nullptr, "BitBtnGMM", "", [this] { Schaetzung(); });
    // The caption depends on the formula, so the button is created with an empty text and labelled
    // afterwards.
    BitBtnGMM->setText(Zinssatzfunktion_Ableitung::Schaetzungstext(formel));
    QHBoxLayout *knoepfe = Knopfzeile(
        {Knopf(nullptr, "BitBtnSuchergebnis", "Sucherg&ebnis", [this] { Suchergebnis(false); }), BitBtnGMM,
         Knopf(
             nullptr, "SpeedButton6", "Protokoll", [this] { Protokoll_Zeigen(); }, "Berechnungsprotokoll anzeigen"),
         Knopf(nullptr, "Bb_extern_Textdokument", "Te&xt erzeugen", [this] { Text_Erzeugen(); })});
    Hauptlayout->insertWidget(0,
                              Ableitung_Seite(QStringLiteral("TabSheet_Funktion"), QStringLiteral(" Suchergebnis "),
                                              Grid_Gruppierung, Gruppenknoepfe(nullptr), Grid_Ergebnis, knoepfe, Chart5,
                                              {m_leiste.Leiste}),
                              1);
}

TFormLiegenschaftsZinssatzAbleitung::~TFormLiegenschaftsZinssatzAbleitung() = default;

// The result of exec() is not used: the radio button set at closing counts, however the dialog was
// left. Without a click that is the preselected 1, so a caller gets 0 or 1 and no sign of a
// cancellation.
int TFormLiegenschaftsZinssatzAbleitung::Formel_Waehlen(QWidget *Besitzer)
{
    TFormLiegenschaftsZinssatzFormel f(Besitzer);
    f.exec();
    return f.Get_Formel();
}

// For a profile number of 0 or less nothing is read or asked, and formula 0 is used. If profile 12
// has no stored formula and the user picks 1, the 1 is written to profile 12 first and then given
// to the constructor, so the question does not come up again. The caller owns the window and must
// be ready for a null pointer.
std::unique_ptr<TFormLiegenschaftsZinssatzAbleitung> TFormLiegenschaftsZinssatzAbleitung::Mit_Profil(
    int Profil, int Suchart, std::function<void(bool, int)> Rueckruf, QObject *Ergebnisliste, QObject *Suchformular,
    Dienste Dienste, QWidget *owner)
{
    // Taken before Dienste is moved into the constructor below; after that the parameter must not
    // be used for it.
    fb::Database *db = &Dienste.Programm.Datenbank.Hauptdatenbank();
    int formel = 0;
    if (Profil > 0) {
        const std::optional<int> f = Zinssatzfunktion_Ableitung::Formel_Lesen(db, Profil);
        if (f) {
            formel = *f;
        } else {
            formel = Formel_Waehlen(owner);
            Zinssatzfunktion_Ableitung::Formel_Schreiben(db, Profil, formel);
        }
    }
    auto w = std::make_unique<TFormLiegenschaftsZinssatzAbleitung>(Suchart, formel, std::move(Rueckruf), Ergebnisliste,
                                                                   Suchformular, std::move(Dienste), owner);
    // Profil_Oeffnen() has already shown its error message at this point, so null means that the
    // user has been told. The unique_ptr destroys the unopened window.
    if (!w->Profil_Oeffnen(Profil))
        return nullptr;
    return w;
}

// Called by the base class between storing the main row and opening the grouping. It needs m_abl
// and therefore a fully constructed window.
void TFormLiegenschaftsZinssatzAbleitung::Neu_Gespeichert(int ID)
{
    Zinssatzfunktion_Ableitung::Formel_Schreiben(&m_dienste.Programm.Datenbank.Hauptdatenbank(), ID, m_abl->Formel());
}

// Both grids are repainted, as the estimate works on the groups and on their ticked sales.
void TFormLiegenschaftsZinssatzAbleitung::Schaetzung()
{
    m_abl->Schaetzung();
    Grid_Gruppierung->viewport()->update();
    Grid_Ergebnis->viewport()->update();
}

void TFormLiegenschaftsZinssatzAbleitung::Diagramm_Aktualisieren()
{
    Chart5->Achsen_Beschriften(Zinssatzfunktion_Ableitung::Regressortitel(m_abl->Formel()),
                               QStringLiteral("Liegenschaftszinssatz"));
    // Progress is counted in result rows of the drawn groups, not in groups, so Diagramm_Reihen()
    // gets the step callback to call while it builds the series.
    Zeichnen(m_leiste, Chart5, Zeilenzahl(),
             [this](const std::function<void()> &schritt) { return m_abl->Diagramm_Reihen(false, schritt); });
}

void TFormLiegenschaftsZinssatzAbleitung::Text_Erzeugen()
{
    qz::documents::Ableitungsdokumente::Quellen q;
    q.Ableitungsdaten = &Gruppierung().Gruppen();
    // The formula goes along with the rows because the group query alone does not tell this
    // window's two variants apart in the sources.
    q.Formelvariante = Formel();
    Ableitung_Text_Erzeugen(this, 123, {{Chart5, QStringLiteral("LiegenschaftszinssatzFunktion.png")}}, q);
}
