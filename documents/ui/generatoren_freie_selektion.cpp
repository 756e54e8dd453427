/*
 * Registers the generators of the free selection: the list of the chosen hits, the single contract
 * data and the blank questionnaire. The first two fetch the hit list from the data module, give up
 * quietly if there is none, set up the attachments and pass everything to the writer. The inputs
 * point to objects local to the call, so a writer may use them only until it returns.
 */
#include "documents/ui/generatoren_freie_selektion.h"

#include "core/auswahllisten.h"
#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "documents/einzelvertragsdaten.h"
#include "documents/freie_selektion.h"
#include "documents/selektionskriterien.h"
#include "documents/ui/generatoren_kaufpreisauskunft.h"
#include "documents/ui/generatorhilfen.h"
#include "documents/ui/suchkriterien.h"
#include "documents/ui/tform_texterzeugung_rtf.h"
#include "lookup/tdm_text.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>

namespace qz::documents {

namespace {

// Gives an empty text when the list is missing.
QString bez(data::DataSet *liste, int id)
{
    QString text;
    if (liste)
        Get_Bez_aus_Query(*liste, id, text);
    return text;
}

// Fixes the column of the NHK lookup, so that the list writer only has to pass the building and
// the edition.
QString fiktives_baujahr(int gebaeude, bool nhk2010)
{
    return NHK_Wert(gebaeude, nhk2010, QStringLiteral("BAUJAHR"));
}

void liste(TForm_Texterzeugung_RTF &f, const Generatorquellen &quellen)
{
    TDM_Datenbanken *dm = quellen.Zentrale();
    data::DataSet *treffer = Ausgabeliste(dm);
    if (!treffer)
        return;
    TDM_Text text(dm);
    Freie_Selektion::Quellen q;
    q.Treffer = treffer;
    q.Text = &text;
    // Without selection lists both text helpers stay unset; the list is written all the same.
    if (Auswahllisten *listen = dm->Auswahllisten()) {
        listen->Open_Vertrag_Listen();
        q.Teilmarkt_Text = [listen](int id) { return bez(listen->Teilmarkt_Liste(), id); };
        q.Objektart_Text = [listen](int id) { return bez(listen->Objektart_Liste(), id); };
    }
    q.Fiktives_Baujahr = &fiktives_baujahr;
    Anlagen_Einrichten(f.Texterzeugung, quellen);
    // The criteria are read from the search only when the writer asks for them, not while the
    // inputs are prepared.
    q.Selektionskriterien = [] {
        QStringList bez, krit;
        Suchkriterien_Lesen(bez, krit);
        return Selektionskriterien::Kriterien_und_Operatoren(bez, krit);
    };
    q.Fortschritt = Fortschritt(f);
    Wartecursor zeiger;
    Freie_Selektion::Erzeuge_Liste(f.Texterzeugung, q, Dialogpfad(f));
}

void einzelvertraege(TForm_Texterzeugung_RTF &f, const Generatorquellen &quellen)
{
    TDM_Datenbanken *dm = quellen.Zentrale();
    data::DataSet *treffer = Ausgabeliste(dm);
    if (!treffer)
        return;
    TDM_Text text(dm);
    Einzelvertragsdaten::Quellen q;
    q.Treffer = treffer;
    q.Text = &text;
    q.Bez = Einzelvertragsdaten::Bez_aus_Datenbank(*dm);
    q.NHK_Wert = &NHK_Wert;
    q.Fortschritt = Fortschritt(f);
    // Must come before the writer starts, because this places the attachment step into the text
    // generation the writer receives.
    Anlagen_Einrichten(f.Texterzeugung, quellen);
    Wartecursor zeiger;
    Einzelvertragsdaten::Erzeuge(f.Texterzeugung, q, Dialogpfad(f));
}

} // namespace

void Registriere_Freie_Selektion(const Generatorquellen &Quellen)
{
    auto &g = TForm_Texterzeugung_RTF::Generatoren();
    // The sources are captured by value, as the generators are called long after this registration
    // has returned.
    g[QStringLiteral("Erzeuge_RTF_Dokument_Freie_Selektion")] = [Quellen](TForm_Texterzeugung_RTF &f) {
        liste(f, Quellen);
    };
    g[QStringLiteral("Einzelvertragsdaten")] = [Quellen](TForm_Texterzeugung_RTF &f) { einzelvertraege(f, Quellen); };
    // The blank questionnaire needs neither hits nor a data module, so it is written straight from
    // the text generation and the path.
    g[QStringLiteral("Fragebogen_Datensichtung")] = [](TForm_Texterzeugung_RTF &f) {
        Freie_Selektion::Fragebogen_Datensichtung(f.Texterzeugung, Dialogpfad(f));
    };
}

} // namespace qz::documents
