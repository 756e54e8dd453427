// The loop over the buildings of a built-up contract: per building the NHK
// model is decided, its remaining-life record opened, its values logged
// before and after, and its steps run in a fixed order by name (a step no
// module of this installation provides reports that it is not available).

#include "recalc/tdm_vertrag_komplettberechnung.h"

#include "core/db_utils.h"
#include "core/qzexception.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "recalc/bodenumrechnung.h"

using qz::recalc::Datensatz;
namespace bo = qz::recalc::boden;

void TDM_Vertrag_Komplettberechnung::Calc_Gebaeudedaten_Einzeln()
{
    try {
        qz::data::Query &g = Menge(Datensatz::Gebaeude);
        if (!g.isActive())
            return;
        // the NHK 2010 record is read where something uses it: its steps
        // (the NHK and useful-life options), the log or a step of another
        // module; without them both NHK steps leave the building as it is
        const bool nhkLesen = Option_NHK || Option_GND || Protokoll_Aktiv || Fremde_Schritte();
        for (; !g.eof(); g.next()) {
            const QString name = g.fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
            const int id = g.fieldByName(QStringLiteral("ID")).asInteger();
            bool nhk2010 = false;
            qz::data::Query &nhk = Menge(Datensatz::NHK_2010);
            nhk.close();
            if (bo::Wert(g, "NHK_BASISTABELLE") == 3 && bo::Wert(g, "NHK_BASISJAHR") == 2010) {
                if (nhkLesen) {
                    nhk.paramByName(QStringLiteral("IDGEB")).setValue(id);
                    nhk.open();
                    nhk2010 = !nhk.isEmpty();
                    if (!nhk2010)
                        nhk.close();
                }
            } else {
                Hinweis(QStringLiteral("Die automatisierte Neuberechnung unterstützt die Aktualsierung der NHK "
                                       "2010.\r\nAufgrund eines abweichenden NHK-Modells aktualisieren Sie bitte "
                                       "manuell die NHK-Werte für das Gebäude '")
                            + name + QStringLiteral("' im aktuellen Vertrag."),
                        QStringLiteral("Die automatisierte Neuberechnung unterstützt die Aktualsierung der NHK 2010.  "
                                       "Aufgrund eines abweichenden NHK-Modells aktualisieren Sie bitte manuell die "
                                       "NHK-Werte für das Gebäude '")
                            + name + QStringLiteral("' im aktuellen Vertrag."));
            }
            qz::data::Query &rnd = Menge(Datensatz::RND_Bestimmung);
            rnd.close();
            rnd.paramByName(QStringLiteral("ID")).setValue(id);
            rnd.open();
            Protokoll_Gebaeudewerte(true);
            QStringList schritte {nhk2010 ? QStringLiteral("Calc_NHK2010_Gebaeude")
                                          : QStringLiteral("Calc_NHK2000_GND"),
                                  QStringLiteral("Calc_Alter_Gebaeude"), QStringLiteral("Calc_RND")};
            if (bo::Wert(g, "BERECHNUNGSART") != 1)
                schritte << QStringLiteral("Calc_Herstk") << QStringLiteral("Calc_Gebaeudewert");
            schritte << QStringLiteral("Calculate_Bodenwert_BebGS") << QStringLiteral("Calc_Mieten_Gebaeude")
                     << QStringLiteral("CalcGebaeudeMehGew_Anteil_RE") << QStringLiteral("Calc_BWK");
            for (const QString &s : std::as_const(schritte))
                if (!Schritt_Ausfuehren(s))
                    return; // the contract is not written
            Protokoll_Gebaeudewerte(false);
        }
    } catch (const std::exception &e) {
        Schrittfehler(QStringLiteral("Calc_Gebaeudedaten_Einzeln"), qz::Meldung_Von(e));
    }
}

void TDM_Vertrag_Komplettberechnung::Calc_Alter_Gebaeude()
{
    qz::data::Query &g = Menge(Datensatz::Gebaeude);
    // without the year of construction or the contract date the age stays
    if (!Darf_Berechnen("GEBAEUDE", "ALTER_GEB"))
        return;
    const qz::data::Query &v = Menge(Datensatz::Vertragsdaten);
    Edit_DataSet(g);
    g.fieldByName(QStringLiteral("ALTER_GEB"))
        .setAsInteger(v.fieldByName(QStringLiteral("VERTRAGSDATUM")).asDateTime().date().year()
                      - g.fieldByName(QStringLiteral("BAUJAHR")).asInteger());
}
