/*
 * Registers document generators under names and object type numbers, and runs them with inputs
 * gathered at the moment of the call. Hereditary building right documents share one helper that
 * collects hit list, contract reader, criteria form and progress, then hands them to the chosen
 * writer. The two registers need less and call their writer directly. Derivation documents take
 * the other direction: their window calls in, the dialog is opened for it, and the inputs reach
 * the generator through a pointer that is set only while the dialog runs.
 */
#include "documents/ui/generatoren_erbbau_register.h"
#include "documents/ui/generatoren_kaufpreisauskunft.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "documents/ableitungsdokumente.h"
#include "documents/einzelvertragsdaten.h"
#include "documents/geschaeftsbuch.h"
#include "documents/kaufpreisauskunft_erbbau.h"
#include "documents/kaufpreisauskunft_wte_ebr.h"
#include "documents/ui/generatorhilfen.h"
#include "documents/ui/tform_texterzeugung_rtf.h"
#include "lookup/tdm_text.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"

#include <QRadioButton>

namespace qz::documents {

namespace {

// A missing form or a missing button counts as not built-up, so the callers need no check of their
// own.
bool bebaut_gewaehlt(const QWidget *formular)
{
    const auto *ja = formular ? formular->findChild<QRadioButton *>(QStringLiteral("RB_Bebaut_Ja")) : nullptr;
    return ja && ja->isChecked();
}

// Runs a purchase-price document of the hereditary building rights on the
// hit list with the criteria form of the class.
template <class Lauf>
void erbbaulauf(TForm_Texterzeugung_RTF &f, TDM_Datenbanken *dm, QWidget *formular, const Lauf &lauf)
{
    data::DataSet *treffer = Ausgabeliste(dm);
    if (!treffer)
        return;
    TDM_Text text(dm);
    // The inputs point to the contract reader and the hit list of this call. The writer must
    // finish with them before it returns and must not keep them.
    Kaufpreisauskunft_Erbbauzellen::Quellen q;
    q.Treffer = treffer;
    q.Text = &text;
    q.Bez = Einzelvertragsdaten::Bez_aus_Datenbank(*dm);
    q.Kriterium = Kriterien_Von(formular);
    q.NHK_Wert = &NHK_Wert;
    q.Benutzer = dm->Benutzer_Name;
    q.Fortschritt = Fortschritt(f);
    Wartecursor zeiger;
    lauf(q);
}

void erbbau(TForm_Texterzeugung_RTF &f, TDM_Datenbanken *dm)
{
    TTexterzeugung &t = f.Texterzeugung;
    QWidget *formular = Kriterienformular("TForm_Kaufpreisauskunft_Erbbau");
    const bool bebaut = bebaut_gewaehlt(formular);
    // Together with the built-up choice this gives the object type: 7 and 8 for search kinds 7 and
    // 8, otherwise 9 and 10, the even number being the built-up one. Search kind 7 with the
    // built-up button set writes type 8; search kind 9 without it writes type 9.
    const bool recht = t.Suchart == 7 || t.Suchart == 8;
    erbbaulauf(f, dm, formular, [&](const Kaufpreisauskunft_Erbbauzellen::Quellen &q) {
        if (bebaut)
            Kaufpreisauskunft_Erbbau::Erzeuge_RTF_Dokument_ErbbauGrdst_Beb(t, q, t.Freie_Selektion_Einzeldokumente,
                                                                           recht ? 8 : 10, Dialogpfad(f));
        else
            Kaufpreisauskunft_Erbbau::Erzeuge_RTF_Dokument_ErbbauGrdst_Unbeb(t, q, t.Freie_Selektion_Einzeldokumente,
                                                                             recht ? 7 : 9, Dialogpfad(f));
    });
}

void wte_ebr(TForm_Texterzeugung_RTF &f, TDM_Datenbanken *dm)
{
    TTexterzeugung &t = f.Texterzeugung;
    QWidget *formular = Kriterienformular("TForm_Kaufpreisauskunft_WTE_EBR");
    // only the built-up condominiums have a document
    if (!bebaut_gewaehlt(formular))
        return;
    // Search kinds 11 and 13 both write type 13, the others type 14; kind 12, for example, gives
    // 14.
    const int art = t.Suchart == 11 || t.Suchart == 13 ? 13 : 14;
    erbbaulauf(f, dm, formular, [&](const Kaufpreisauskunft_Erbbauzellen::Quellen &q) {
        Kaufpreisauskunft_WTE_EBR::Erzeuge_RTF_Dokument_WTE_EBR(t, q, t.Freie_Selektion_Einzeldokumente, art,
                                                                Dialogpfad(f));
    });
}

void register_kaufpreiserfassung(TForm_Texterzeugung_RTF &f, TDM_Datenbanken *dm)
{
    data::DataSet *treffer = Ausgabeliste(dm);
    if (!treffer)
        return;
    TDM_Text text(dm);
    Wartecursor zeiger;
    Geschaeftsbuch::Erzeuge_RTF_Dokument_Stat_GB_Kaufpreiserfassung(f.Texterzeugung, *treffer, text, Fortschritt(f),
                                                                    Dialogpfad(f));
}

void register_kaufpreisauskuenfte(TForm_Texterzeugung_RTF &f, TDM_Datenbanken *dm)
{
    // The register is written from the query the search has already opened, so it must still be
    // active. Its period is read back from the query's own parameters and therefore fits the rows.
    if (!dm || !dm->IBQuery_KP_Auskunft_Suche || !dm->IBQuery_KP_Auskunft_Suche->isActive())
        return;
    data::Query &q = *dm->IBQuery_KP_Auskunft_Suche;
    const QDate von = q.paramByName(QStringLiteral("Von")).value().toDate();
    const QDate bis = q.paramByName(QStringLiteral("Bis")).value().toDate();
    Wartecursor zeiger;
    Geschaeftsbuch::Erzeuge_RTF_Dokument_Stat_GB_Kaufpreisauskuenfte(f.Texterzeugung, q, von, bis, Fortschritt(f),
                                                                     Dialogpfad(f));
}

// The inputs of the derivation whose dialog is open (one at a time: the
// dialog is modal).
const Ableitungsdokumente::Quellen *g_ableitung = nullptr;

void ableitung(TForm_Texterzeugung_RTF &f)
{
    if (!g_ableitung)
        return;
    // Works on a copy, because the caller's inputs are constant and the progress callback of this
    // dialog has to be added.
    Ableitungsdokumente::Quellen q = *g_ableitung;
    q.Fortschritt = Fortschritt(f);
    Wartecursor zeiger;
    Ableitungsdokumente::Erzeuge(f.Texterzeugung, f.Texterzeugung.Suchart, q, Dialogpfad(f));
}

void ableitungsdialog(QWidget *besitzer, int suchart, const Ableitungsdokumente::Quellen &q)
{
    // The check comes before the dialog is built: if it throws, the clerk sees the reason and no
    // dialog opens. Kind 121 has a check of its own.
    try {
        if (suchart == 121)
            TTexterzeugung::Pruefe_SWManp(suchart);
        else
            TTexterzeugung::Pruefe_Ableitung(suchart);
    } catch (const Exception &e) {
        ShowMessage(e.message());
        return;
    }
    TForm_Texterzeugung_RTF d(besitzer);
    d.Texterzeugung.Suchart = suchart;
    // Only the address is kept. That is enough because exec returns after the dialog is closed,
    // and the caller's inputs live until then.
    g_ableitung = &q;
    // Clears the pointer on every way out, also on an exception, so a later run of the generator
    // finds null and does nothing instead of using inputs that are gone.
    struct Ende {
        ~Ende() { g_ableitung = nullptr; }
    } ende;
    d.exec();
}

// A generator that runs on the central data module of the run.
TForm_Texterzeugung_RTF::Generator mit_zentrale(const Generatorquellen &quellen,
                                                void (*generator)(TForm_Texterzeugung_RTF &, TDM_Datenbanken *))
{
    // The data module is asked for at each run and not at registration, so the generator gets the
    // one in force when the dialog starts it.
    return [quellen, generator](TForm_Texterzeugung_RTF &f) { generator(f, quellen.Zentrale()); };
}

} // namespace

void Registriere_Erbbau_Register_Ableitungen(const Generatorquellen &Quellen)
{
    auto &g = TForm_Texterzeugung_RTF::Generatoren();
    g[QStringLiteral("Erzeuge_RTF_Dokument_Erbbau")] = mit_zentrale(Quellen, &erbbau);
    // the single documents of the combined free selection, one per object type
    auto &einzeln = Einzeldokument_Generatoren();
    // The type number is captured by value, as the loop variable is gone when the generator runs.
    // Unlike in the dialog's own generator, the type is fixed here and the built-up button is not
    // consulted: 8 and 10 are built-up, 7 and 9 are not.
    for (const int art : {7, 8, 9, 10})
        einzeln[art] = [art, Quellen](TForm_Texterzeugung_RTF &f) {
            TTexterzeugung &t = f.Texterzeugung;
            erbbaulauf(f, Quellen.Zentrale(), Kriterienformular("TForm_Kaufpreisauskunft_Erbbau"),
                       [&](const Kaufpreisauskunft_Erbbauzellen::Quellen &q) {
                           if (art == 8 || art == 10)
                               Kaufpreisauskunft_Erbbau::Erzeuge_RTF_Dokument_ErbbauGrdst_Beb(t, q, true, art,
                                                                                              Dialogpfad(f));
                           else
                               Kaufpreisauskunft_Erbbau::Erzeuge_RTF_Dokument_ErbbauGrdst_Unbeb(t, q, true, art,
                                                                                                Dialogpfad(f));
                       });
        };
    // The single-document flag is passed as true here, while the generator of the dialog passes
    // the state of the text generation.
    for (const int art : {13, 14})
        einzeln[art] = [art, Quellen](TForm_Texterzeugung_RTF &f) {
            TTexterzeugung &t = f.Texterzeugung;
            erbbaulauf(f, Quellen.Zentrale(), Kriterienformular("TForm_Kaufpreisauskunft_WTE_EBR"),
                       [&](const Kaufpreisauskunft_Erbbauzellen::Quellen &q) {
                           Kaufpreisauskunft_WTE_EBR::Erzeuge_RTF_Dokument_WTE_EBR(t, q, true, art, Dialogpfad(f));
                       });
        };
    g[QStringLiteral("Erzeuge_RTF_Dokument_WTE_EBR")] = mit_zentrale(Quellen, &wte_ebr);
    g[QStringLiteral("Erzeuge_RTF_Dokument_Stat_GB_Kaufpreiserfassung")] =
        mit_zentrale(Quellen, &register_kaufpreiserfassung);
    g[QStringLiteral("Erzeuge_RTF_Dokument_Stat_GB_Kaufpreisauskuenfte")] =
        mit_zentrale(Quellen, &register_kaufpreisauskuenfte);
    // Four names lead to the same generator; the search kind set in the dialog decides which
    // document is written.
    for (const char *name : {"Erzeuge_RTF_Dokument_SWManp", "Erzeuge_RTF_Dokument_Liegzins",
                             "Erzeuge_RTF_Dokument_LiegMittel", "Erzeuge_RTF_Dokument_Abl_BPI"})
        g[QString::fromLatin1(name)] = &ableitung;
    // Puts the dialog function into the slot of the derivation module, which thus can open the
    // dialog without knowing it.
    Ableitungsdokumente::Textdokument() = &ableitungsdialog;
}

} // namespace qz::documents
