#include "standards/ui/anbindung.h"

#include "buildings/ui/gebaeude_ui.h"
#include "contract/tdm_wohnungsteileigentum.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "nhk/nhk_abfragen.h"
#include "nhk/tdm_nachschlagelisten_nhk_2000.h"
#include "nhk/tdm_nachschlagelisten_nhk_2010.h"
#include "nhk/tdm_nhk2000.h"
#include "nhk/tdm_nhk2010.h"
#include "nhk/ui/tform_nhk_2000.h"
#include "platform/data/query.h"
#include "standards/ui/standardfenster_hilfen.h"
#include "standards/ui/tform_nhk2000_std_text.h"
#include "standards/ui/tform_nhk2010_std_text.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace qz::standards {

namespace {

// The NHK 2010 record of the current building, opened when it is not.
bool anb_Nhk2010_Offen(Vertragssitzung &vertrag, TDM_NHK2010 &nhk)
{
    data::DataSet *g = nhk::Aktueller_Gebaeudedatensatz(vertrag);
    if (!g)
        return false;
    const int id = g->fieldByName(QStringLiteral("ID")).asInteger();
    if (nhk.IBQuery_NHK_2010().isActive() && nhk.ID_Gebaeude == id)
        return true;
    return nhk.Open_NHK2010_Lookups(3, id);
}

// The building screen's use of the form: the kind of TDM_NHK2010 must have
// building-part rows; with OK the level sums become the record's weights
// and the standard figure follows (not for a read-only contract).
int anb_Standardform_Gebaeude(Dienste *dienste, QWidget *besitzer)
{
    if (!dienste)
        return 0;
    TDM_NHK2010 &nhk = *DM_NHK2010();
    if (!anb_Nhk2010_Offen(dienste->Vertrag, nhk)
        || DM_Nachschlagelisten_NHK_2010()->Get_Anzahl_Ausstattungen(nhk.ID_Gebaeudeart) < 1)
        return 0;
    TForm_NHK2010_Std_Text form(*dienste, besitzer);
    const int ergebnis = form.exec();
    if (ergebnis != QDialog::Accepted || dienste->Vertrag.Get_Read_Only())
        return ergebnis;
    data::Query &rec = nhk.IBQuery_NHK_2010();
    Edit_DataSet(rec);
    for (int k = 1; k <= kStufen; ++k)
        rec.fieldByName(QStringLiteral("GEWICHT_%1").arg(k)).setAsFloat(form.Gewicht_Stufe[k - 1]);
    QString standard;
    const data::Field &stufe = rec.fieldByName(QStringLiteral("STANDARD"));
    if (!stufe.isNull())
        DM_Nachschlagelisten_NHK_2010()->Get_Bez_Standard(stufe.asInteger(), standard);
    nhk.Berechne_Standardkennzahl(standard);
    return ergebnis;
}

// "Ausstattungsstandards auswählen" of the condominium page: NHK 2010 with
// a current building of model 3 and base year 2010, else the NHK 2000
// condominium form.
int anb_Standardform_WTE(Dienste *dienste, QWidget *besitzer, qz::mainf::TMainF_Anbindung *tabelle)
{
    TDM_WohnungsTeileigentum *wte = dienste ? qz::standards::Teileigentum_Modul(dienste->Vertrag) : nullptr;
    if (!wte)
        return 0;
    data::DataSet *te = wte->IBQuery_Teileigentum();
    if (te && te->isActive() && !dienste->Vertrag.Get_Read_Only())
        Post_DataSet(*te);
    data::DataSet *g = nhk::Aktueller_Gebaeudedatensatz(dienste->Vertrag);
    const bool nhk2010 = g && g->fieldByName(QStringLiteral("NHK_BASISTABELLE")).asInteger() == 3
                         && g->fieldByName(QStringLiteral("NHK_BASISJAHR")).asInteger() == 2010;
    if (!nhk2010) {
        auto it = tabelle->Fenster.find(QStringLiteral("TForm_WTE_Standard_Texte"));
        if (it != tabelle->Fenster.end() && it->second)
            return it->second(besitzer, 0);
        MessageRequest m;
        m.text = QStringLiteral("Die Funktion \"Ausstattungsstandards NHK 2000\" ist in dieser Installation nicht "
                                "verfügbar.");
        Dialogs::current().message(m);
        return 0;
    }
    anb_Nhk2010_Offen(dienste->Vertrag, *DM_NHK2010());
    TForm_NHK2010_Std_Text_WTE form(*dienste, besitzer);
    return form.exec();
}

// The NHK 2000 form of the building open in TDM_NHK2000 for a kind; on OK
// the five column sums, einfach first. The kind may be replaced by the
// clerk's usage-group choice: TDM_NHK2000::Gebaeudeart_ID tells which.
bool anb_Standardform_2000(Dienste *dienste, QWidget *besitzer, int gebaeudeart, int gebaeudeart_ausststd,
                           double (&anteile)[5])
{
    if (!dienste || !DM_NHK2000 || !DM_Nachschlagelisten_NHK_2000)
        return false;
    DM_NHK2000->Gebaeudeart_ID = gebaeudeart;
    TForm_NHK2000_Std_Text form(*dienste, besitzer);
    form.ID_Gebaeudeart_AusstStd = gebaeudeart_ausststd;
    if (form.exec() != QDialog::Accepted)
        return false;
    const double summen[5] = {form.Gewicht_Einfach, form.Gewicht_Mittel, form.Gewicht_Gehoben,
                              form.Gewicht_Stark_Gehoben, form.Gewicht_Luxus};
    std::copy(std::begin(summen), std::end(summen), std::begin(anteile));
    return true;
}

} // namespace

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung)
{
    const auto dm = [quelle = anbindung.Dienste] { return quelle ? quelle() : nullptr; };
    qz::mainf::TMainF_Anbindung *tabelle = &anbindung;
    anbindung.Fenster[QStringLiteral("TForm_NHK2010_Std_Text")] = [dm](QWidget *besitzer, int) {
        return anb_Standardform_Gebaeude(dm(), besitzer);
    };
    anbindung.Fenster[QStringLiteral("TForm_NHK2010_Std_Text_WTE")] = [dm, tabelle](QWidget *besitzer, int) {
        return anb_Standardform_WTE(dm(), besitzer, tabelle);
    };
    anbindung.Fenster[QStringLiteral("TForm_WTE_Standard_Texte")] = [dm](QWidget *besitzer, int) {
        Dienste *dienste = dm();
        if (!DM_Nachschlagelisten_NHK_2000 || !dienste || !Teileigentum_Modul(dienste->Vertrag))
            return 0;
        TForm_WTE_Standard_Texte form(*dienste, besitzer);
        return form.exec();
    };
    // the building screen's NHK 2000 hint (0 filling station, 1 annex, 2 farm,
    // 3 built-in pool) and its building-type picture choice
    buildings::Fenster().NHK_Hinweis = [](QWidget *besitzer, int text) {
        static constexpr int kHinweise[] = {4, 1, 3, 2};
        if (text < 0 || text > 3)
            return 0;
        TForm_NHK_Hinweis hinweis(kHinweise[text], besitzer);
        return hinweis.exec();
    };
    buildings::Fenster().NHK2000_GebaeudeTyp = [dm](QWidget *besitzer, const QString &gruppe, const QString &art,
                                                    QString &typ) {
        Dienste *dienste = dm();
        if (!dienste)
            return false;
        TForm_NHK2000_GebaeudeTyp dialog(*dienste, besitzer);
        dialog.Nutzungsgruppe = gruppe;
        dialog.Gebaeudeart = art;
        dialog.Gebaeudetyp_Alt = typ;
        if (dialog.exec() != QDialog::Accepted)
            return false;
        typ = dialog.Gebaeudetyp_Neu;
        return true;
    };
    // the building screen: the shares einfach .. luxus
    buildings::Fenster().NHK2000_Std_Text = [dm](QWidget *besitzer, int art, int art_ausststd, double anteile[5]) {
        double a[5] = {};
        if (!anb_Standardform_2000(dm(), besitzer, art, art_ausststd, a))
            return 0;
        std::copy(std::begin(a), std::end(a), anteile);
        return 1;
    };
    // the NHK 2000 dialog: the weights luxus first
    TForm_NHK_2000::Ausstattungsstandard_Formular = [dm](QWidget *besitzer, int art, int art_ausststd,
                                                         std::array<double, 5> &gewichte) {
        double a[5] = {};
        if (!anb_Standardform_2000(dm(), besitzer, art, art_ausststd, a))
            return false;
        for (int s = 0; s < 5; ++s)
            gewichte[s] = a[4 - s];
        return true;
    };
}

} // namespace qz::standards
