#include "nhk/ui/fensteranbindung.h"

#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "lookup/tdm_nachschlag_allgemein.h"
#include "nhk/tdm_nhk2000.h"
#include "nhk/tdm_nhk2010.h"
#include "nhk/ui/tform_nhk_2000.h"
#include "nhk/ui/tform_nhk_2010.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"

namespace qz::nhk {

namespace {

// The plot's place in the lookup database (federal state, inhabitants,
// place name). The central lookup module connects with the installation's
// own settings; the record module's connection fields are not used.
bool Anbindung_Ort_Suchen(const TDM_NHK2000 &kontext, TDM_NHK2000::Ort &ort)
{
    if (!DM_Nachschlag_Allgemein || !DM_Nachschlag_Allgemein->Open_Nachschlag())
        return false;
    try {
        fb::Transaction *t = DM_Nachschlag_Allgemein->IBTransaction_Nachschlag();
        if (!t->isActive())
            t->start();
        data::Query q(DM_Nachschlag_Allgemein->IBDatabase_Nachschlag(), t);
        q.sql().setText(QStringLiteral("SELECT BUNDESLAND, EINWOHNERZAHL, ORTSNAME FROM N_ORT WHERE "
                                       "POSTLEITZAHL=:PLZ AND ORTSNAME=:Ort"));
        q.paramByName(QStringLiteral("PLZ")).setValue(kontext.Grundstueck_PLZ.trimmed());
        q.paramByName(QStringLiteral("Ort")).setValue(kontext.Grundstueck_Ort);
        q.open();
        q.first();
        if (q.isEmpty())
            return false;
        ort.Bundesland = q.fieldByName(QStringLiteral("BUNDESLAND")).asString();
        ort.Einwohner = q.fieldByName(QStringLiteral("EINWOHNERZAHL")).asInteger();
        ort.Ortsname = q.fieldByName(QStringLiteral("ORTSNAME")).asString();
        return true;
    } catch (const std::exception &) {
        return false; // the regional data stay empty
    }
}

} // namespace

void Fenster_Anbinden(qz::mainf::TMainF_Anbindung &anbindung)
{
    auto &fabrik = anbindung.Datenmodule[QStringLiteral("TDM_NHK2000")];
    if (fabrik) {
        fabrik = [alt = fabrik](TDM_Datenbanken *dm) {
            std::unique_ptr<QObject> modul = alt(dm);
            if (auto *nhk = qobject_cast<TDM_NHK2000 *>(modul.get()))
                nhk->Ort_Suchen = &Anbindung_Ort_Suchen;
            return modul;
        };
    }
    // the NHK 2010 dialog's equipment-standard form: the form of the
    // table, whose OK leaves the five level sums in the record
    qz::mainf::TMainF_Anbindung *tabelle = &anbindung;
    TForm_NHK_2010::Standardformular = [tabelle](QWidget *besitzer, std::array<double, 5> &anteile) {
        const auto it = tabelle->Fenster.find(QStringLiteral("TForm_NHK2010_Std_Text"));
        if (it == tabelle->Fenster.end() || !it->second || it->second(besitzer, 0) != 1)
            return false;
        const data::Query &rec = DM_NHK2010()->IBQuery_NHK_2010();
        for (int k = 1; k <= 5; ++k) {
            const data::Field &f = rec.fieldByName(QStringLiteral("GEWICHT_%1").arg(k));
            anteile[k - 1] = f.isNull() ? 0.0 : f.asFloat();
        }
        return true;
    };
    const std::function<qz::Dienste *()> dienste = anbindung.Dienste;
    anbindung.NHK2000_Ermitteln = [dienste](QWidget *besitzer, const qz::mainf::NHK2000_Ermittlung &gebaeude,
                                            double &ergebnis) {
        qz::Dienste *d = dienste ? dienste() : nullptr;
        return d && qz::nhk2000::NHK2000_Ermitteln(besitzer, *d, gebaeude, ergebnis);
    };
    // the production-cost dialog's NHK 2010 value of a building or of one
    // part of its mix
    anbindung.NHK2010_Ermitteln = [dienste](QWidget *besitzer, int teil, double bezugsgroesse, double &gerundet,
                                            double &flaeche) {
        qz::Dienste *d = dienste ? dienste() : nullptr;
        return d && qz::nhk2010::NHK2010_Ermitteln(besitzer, *d, teil, bezugsgroesse, gerundet, flaeche) ? 1 : 0;
    };
}

} // namespace qz::nhk
