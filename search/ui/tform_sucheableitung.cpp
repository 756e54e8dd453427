/*
 * Builds the criteria windows of the derivations from one table, with an entry per window for its
 * name, title, note, help number, rows and emphasised edits. The constructor looks up the entry of
 * the search kind, gives its rows to the shared base and puts the note on top; FormShow then
 * colours the emphasised edits. The rows are joined from blocks that several windows share, so a
 * change to a block reaches each window that uses it.
 */
#include "search/ui/tform_sucheableitung.h"

#include "core/tstandardeinstellungen.h"
#include "core/ui/settingsappearance.h"
#include "widgets/controls/ui/tqz_searchedit.h"

#include <QBoxLayout>
#include <QLabel>

#include <initializer_list>

using namespace qz::search;

namespace {

using P = kfPruef;
using Q = kfQuelle;
using G = kfGruppe;
using Zeilen = std::vector<kfZeile>;

// The rows every window has, from the town to the committee code.
const Zeilen kKopf = {
    {"Ed_Orte", "Ort / Gemeinde(n):", P::Keine, true, nullptr, Q::Keine, nullptr, G::Haupt, stString},
    {"SE_RegNr", "Reg.-Nr.:", P::Ganzzahl},
    {"SE_RegJahr", "Reg.-Jahr:", P::Ganzzahl},
    {"SE_Vertragsdatum", "Vertragsdatum:", P::Datum, true, "DS_Vertragsdatum", Q::Datum},
    {"SE_GAAKennung", "Gutachterausschusskennung", P::Steuer, false, "SC_GAAKennung", Q::GAA, nullptr, G::GAA},
};
// Joined into the windows 120, 121 and 125; the two capitalisation-rate windows go without it.
const Zeilen kBRW = {
    {"SE_BRWWert", "BRW Wert [€/m²]:", P::Dezimal, true, nullptr, Q::Keine, nullptr, G::Haupt, stNumber},
    {"SE_BRWNr", "BRW-Nr.:"},
};
// A single row, since it is used both inside kBodenrichtwert and on its own in 120, 122 and 123.
// It has to stand above kBodenrichtwert, which copies it while the constants are set up in their
// order here.
const kfZeile kBautyp {"SE_BauweiseTyp",       "Bauweise Typ:",   P::Steuer, false,   "SC_BauweiseTyp",
                       Q::Schluessel_Sortiert, "N_TYP_BAUL_NUTZ", G::Haupt,  stString};
const kfZeile kGebaeudebez {"SE_Gebaeudebez", "Gebäudebezeichnung:", P::Keine, true, "SC_Gebaeudebez",
                            Q::Liste,         "N_NUTZUNG_BEBAUT"};
// Used by window 125 alone.
const Zeilen kBodenrichtwert = {
    {"SE_BRW_Stichtag", "BRW-Stichtag:", P::Datum, true, "DS_BRW_Stichtag", Q::Datum},
    {"SE_Art_Baul_Nutz", "Art der baul. Nutzung:", P::Steuer, false, "SC_Art_Baul_Nutz", Q::Schluessel_Sortiert,
     "N_ART_BAUL_NUTZ", G::Haupt, stString},
    kBautyp,
};
// Shared by 120 to 123, the windows for built-up land.
const Zeilen kGebaeude = {
    {"Ed_Baujahr", "Baujahr:", P::Ganzzahl},
    {"Ed_FiktBj", "fikt. Baujahr:", P::Ganzzahl},
    {"ED_FiktAlter", "(fikt.) Alter: [Jahre]", P::Ganzzahl},
    {"Ed_RND", "Restnutzungsdauer: [Jahre]", P::Ganzzahl},
};
const Zeilen kVorlSW = {{"Ed_VorlSW", "vorläufiger Sachwert: [€]", P::Dezimal}};
const Zeilen kErtrag = {
    {"SE_Rohertrag", "Rohertrag: [€]", P::Dezimal},
    {"SE_NKMOrts", "Marktüb. NKM (pro Wohn-/Gewerbeinheit): [€/m²]", P::Dezimal},
    {"SE_Kaufpreis", "Kaufpreis: [€]", P::Dezimal},
};

// Copies the rows in the order of the blocks. For 125 that is 5 + 2 + 3 = 10 rows.
Zeilen verbinden(std::initializer_list<Zeilen> bloecke)
{
    Zeilen z;
    for (const Zeilen &b : bloecke)
        z.insert(z.end(), b.begin(), b.end());
    return z;
}

// Differs from the sighting note below by one more criterion, the locked contract. It is display
// text, so changing it changes no search.
const char *const kBebautAuswahl =
    "Bei der \"gezielten Datenauswahl\" gelten automatisch die Kriterien: Teilmarkt \"bebaute Grundstücke\", "
    "Vertragsart \"Kaufvertrag\", zur Auswertung geeignet nicht \"nein\" und \"Vertrag ist gesperrt\". "
    "Farbig hinterlegt sind die Kriterien, auf die es im Standardfall ankommt.";
const char *const kBebautSichtung =
    "Bei der \"gezielten Datensichtung\" gelten automatisch die Kriterien: Teilmarkt \"bebaute Grundstücke\", "
    "Vertragsart \"Kaufvertrag\" und zur Auswertung geeignet nicht \"nein\".";

// The windows by their search kind.
struct saFenster {
    // The key of saEintrag: 120 to 123 and 125. Kind 124 has no entry of its own.
    int art;
    const char *name;
    const char *titel;
    // With 0 the constructor leaves the help number set by the base untouched.
    int hilfe; // 0: that of the enquiry windows
    const char *hinweis;
    Zeilen zeilen;
    // Object names of the edits to colour; empty for the sightings and for 125.
    std::vector<const char *> standard;
};

const std::vector<saFenster> &saTabelle()
{
    // Built at the first call and kept until the program ends. The base receives a pointer to the
    // rows of an entry, so the table must not be rebuilt or changed while a window exists.
    static const std::vector<saFenster> t = {
        {120,
         "Form_SucheSWMarktanpassungSichtung",
         "gezielte Datensichtung (Sachwertfaktor)",
         0,
         kBebautSichtung,
         verbinden({kKopf, kBRW, {kBautyp, kGebaeudebez}, kGebaeude, kVorlSW, NHK_Suchzeilen()}),
         {}},
        {121,
         "Form_SucheSWMarktanpassungAuswahl",
         "gezielte Datenauswahl (Sachwertfaktor)",
         0,
         kBebautAuswahl,
         verbinden({kKopf, kBRW, kGebaeude, kVorlSW, NHK_Suchzeilen()}),
         {"Ed_Orte", "SE_BRWWert", "SE_Vertragsdatum", "Ed_Nutzungsgruppe", "Ed_Gebaeudeart", "Ed_Nutzungsgruppe2010",
          "Ed_Gebaeudeart2010", "Ed_VorlSW"}},
        {122,
         "Form_SucheLiegenschaftsZinssatzSichtung",
         "gezielte Datensichtung (Liegenschaftszinssatz)",
         0,
         kBebautSichtung,
         verbinden({kKopf, {kBautyp, kGebaeudebez}, kGebaeude, kErtrag, NHK_Suchzeilen()}),
         {}},
        {123,
         "Form_SucheLiegenschaftsZinssatzAuswahl",
         "gezielte Datenauswahl (Liegenschaftszinssatz)",
         0,
         kBebautAuswahl,
         verbinden({kKopf, {kBautyp, kGebaeudebez}, kGebaeude, kErtrag, NHK_Suchzeilen()}),
         {"Ed_Orte", "SE_Vertragsdatum", "Ed_Nutzungsgruppe", "Ed_Gebaeudeart", "Ed_Nutzungsgruppe2010",
          "Ed_Gebaeudeart2010", "SE_Rohertrag"}},
        {125,
         "Form_SucheBodenpreisindizes",
         "gezielte Datenauswahl (Bodenpreisindizes)",
         1200030,
         "Bei der \"gezielten Datenauswahl\" für die Ableitung von Bodenpreisindizes gelten automatisch die "
         "Kriterien: Teilmarkt \"unbebaute Grundstücke\", Objektart \"unbebautes baureifes Land\", Vertragsart "
         "\"Kaufvertrag\", zur Auswertung geeignet nicht \"nein\" und \"Vertrag ist gesperrt\".",
         verbinden({kKopf, kBRW, kBodenrichtwert}),
         {}},
    };
    return t;
}

const saFenster &saEintrag(int art)
{
    // 124 shares the window of 123. A kind without an entry, such as 119, ends at the last one,
    // which is 125; a new entry therefore belongs before it, or that fallback changes.
    const int gesucht = art == 124 ? 123 : art;
    for (const saFenster &f : saTabelle())
        if (f.art == gesucht)
            return f;
    return saTabelle().back();
}

} // namespace

// The entry is looked up anew for each argument because no local can exist before the base is
// constructed. Each call returns a reference to the same table entry, so name, rows and count
// belong together.
TForm_SucheAbleitung::TForm_SucheAbleitung(qz::Dienste &Dienste, int Art, QWidget *owner)
    : TForm_Kaufpreisauskunft_Basis(Dienste, owner, saEintrag(Art).name, saEintrag(Art).titel, saEintrag(Art).art,
                                    saEintrag(Art).zeilen.data(), int(saEintrag(Art).zeilen.size()), "Ed_Orte")
{
    const saFenster &f = saEintrag(Art);
    // Takes the kind of the entry and not the argument, so 124 is stored as 123. Profilart adds
    // Profil_Art to it: with an offset of 1 it gives 124 again.
    Suchart = f.art;
    for (const char *e : f.standard)
        m_standard << QString::fromLatin1(e);
    if (f.hilfe)
        setProperty("HelpContext", f.hilfe);
    // The note holds umlauts and is read as UTF-8; the edit names above are plain ASCII, for which
    // Latin-1 is enough.
    auto *hinweis = new QLabel(QString::fromUtf8(f.hinweis), this);
    hinweis->setObjectName(QStringLiteral("Label_Hinweis"));
    hinweis->setWordWrap(true);
    hinweis->setMargin(6);
    hinweis->setStyleSheet(QStringLiteral("background-color: #ffffe1; border: 1px solid #c0c0a0;"));
    Hauptlayout->insertWidget(0, hinweis);
}

void TForm_SucheAbleitung::FormShow()
{
    TForm_Kaufpreisauskunft_Basis::FormShow();
    // Read at each show, so a changed colour setting appears the next time the window is opened.
    const QColor farbe = qz::toQColor(Standardeinstellungen().HG_Mussfarbe);
    for (const QString &name : m_standard)
        if (TQZ_SearchEdit *e = Suchedit(name)) {
            QPalette p = e->palette();
            // Replaces the background role in a copy of the edit's own palette; its other colours
            // stay.
            p.setColor(QPalette::Base, farbe);
            e->setPalette(p);
        }
}
