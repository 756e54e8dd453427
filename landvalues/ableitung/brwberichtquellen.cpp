/*
 * Binds the report's four readers to the database. Vertraege and Werte go through Datenbanken,
 * while Anpassungen and Einstellung open a data set of the derivation module, copy what they need
 * and close it again. The database is not read until one of the readers is called.
 */
#include "landvalues/ableitung/brwberichtquellen.h"

#include "core/tdm_datenbanken.h"
#include "landvalues/ableitung/brwanpassungsdaten.h"
#include "landvalues/ableitung/brwmerkmaldetails.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "platform/data/clientdataset.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

namespace qz::brw {

// The readers hold references to the modules passed in, so the returned object must not be used
// after either of them is gone.
BRWBerichtQuellen BRWBerichtQuellen::Datenbank(TDM_Bodenrichtwertableitung &Ableitung, TDM_Datenbanken &Datenbanken)
{
    BRWBerichtQuellen q;
    // DISTINCT folds a sale that joins to several rows of the zone into one entry. Number 12 of
    // 2020 becomes "12/2020", with blanks around the number trimmed; a zone without sales gives an
    // empty list.
    q.Vertraege = [&Datenbanken](int Zone_ID) {
        std::unique_ptr<data::Query> s = Datenbanken.Create_SQLQuery();
        s->sql().setLines({QStringLiteral("SELECT DISTINCT"), QStringLiteral("  V.REG_JAHR,"),
                           QStringLiteral("  V.REG_NR_STR"), QStringLiteral("FROM"),
                           QStringLiteral("  BRWABLEITUNGSCHRITT2AUSR A,"), QStringLiteral("  VERTRAGSDATEN V"),
                           QStringLiteral("WHERE A.ID_BRWABLEITUNG=:ID"), QStringLiteral("AND V.ID=A.ID_VERTRAGSDATEN"),
                           QStringLiteral("ORDER BY V.REG_JAHR, V.REG_NR_STR")});
        s->paramByName(QStringLiteral("ID")).setValue(Zone_ID);
        s->open();
        QStringList l;
        for (; !s->eof(); s->next())
            l << s->fieldByName(QStringLiteral("REG_NR_STR")).asString().trimmed() + QLatin1Char('/')
                     + s->fieldByName(QStringLiteral("REG_JAHR")).asString();
        s->close();
        return l;
    };
    q.Werte = [&Datenbanken](int Zone_ID, TBRWMerkmal Merkmal) {
        return Lade_Merkmal_Details(Datenbanken, Zone_ID, Merkmal);
    };
    q.Anpassungen = [&Ableitung](int Gruppe) {
        Ableitung.Open_Anpassungsauswahl(Gruppe);
        QList<TAnpassungseinstellung> l;
        try {
            l = Lese_Anpassungseinstellungen(Ableitung.cds(TDM_Bodenrichtwertableitung::Anpassungen));
        } catch (...) {
            // Closes before passing the error on, so that a failed read does not leave the data
            // set open. The opening stands outside the try, so a failed open is not followed by a
            // close.
            Ableitung.Close_Anpassungsauswahl();
            throw;
        }
        Ableitung.Close_Anpassungsauswahl();
        return l;
    };
    // Uses the first row only and counts any non-zero flag as set. Without a row the result stays
    // empty, which the caller can tell apart from settings that are all zero.
    q.Einstellung = [&Ableitung](int Gruppe) {
        Ableitung.Open_Einstellung(Gruppe);
        std::optional<BRWBerichtEinstellung> e;
        try {
            data::ClientDataSet &c = Ableitung.cds(TDM_Bodenrichtwertableitung::Einstellung);
            c.first();
            if (!c.eof()) {
                const auto f = [&c](const char *name) -> data::Field & {
                    return c.fieldByName(QString::fromLatin1(name));
                };
                BRWBerichtEinstellung w;
                w.Ausschlussgrenze_KP = f("AUSSCHLUSSGRENZE_KP").asFloat();
                w.Ausschlussgrenze_BRW = f("AUSSCHLUSSGRENZE_BRW").asFloat();
                w.Gewichtung_KP = f("GEWICHTUNG_KP").asInteger() != 0;
                w.Gewichtung_BRW = f("GEWICHTUNG_BRW").asInteger() != 0;
                w.Mittel_KP_individuell = f("GEWICHTUNG_MITTEL_KP_ART").asInteger() != 0;
                w.Mittel_BRW_individuell = f("GEWICHTUNG_MITTEL_BRW_ART").asInteger() != 0;
                w.Mittel_KP_Prozent = f("GEWICHTUNG_MITTEL_KP_PROZ").asFloat();
                w.Mittel_BRW_Prozent = f("GEWICHTUNG_MITTEL_BRW_PROZ").asFloat();
                e = w;
            }
        } catch (...) {
            Ableitung.Close_Einstellung();
            throw;
        }
        Ableitung.Close_Einstellung();
        return e;
    };
    return q;
}

} // namespace qz::brw
