/*
 * Computes one table for developing land whose rows depend on the sub-type. Sub-types 1 to 5 start
 * with three sum rows from the search profile, to which 1 to 4 append rows of means from the
 * detail profile; sub-type 6 builds its own fixed layout in Tabelle_WTE. The helpers work on the
 * table of Get_Tabelle, which Berechnen must have laid out with the year columns first. The change
 * row comes last, after the commit.
 */
#include "marketreport/entries/teintragnodedatatyp3.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "marketreport/store/tgmbergebnistabelle.h"
#include "platform/firebird/transaction.h"

#include <cmath>

TEintragNodeDataTyp3::TEintragNodeDataTyp3(qz::gmb::Eintragsdienste &Dienste, const QString &Ueberschrift,
                                           const QString &Nummer)
    : TEintragNodeDataEinzeltabelle(Dienste, Ueberschrift, Nummer)
{ }

// Follows the columns the statements read: prices, waiting times and risks lie in UNBEBAURLAND,
// condominium prices and living areas in TEILEIGENTUM and GEBAEUDE. Sub-type 5 shows sums alone
// and joins nothing.
TEintragNodeDataStatistik::Zusatz TEintragNodeDataTyp3::Zusatztabellen(bool) const
{
    Zusatz z;
    const int u = Untertyp_Ist_Null() ? 0 : Get_Untertyp();
    if (u >= 1 && u <= 4) {
        z.Hinzufuegen("UNBEBAURLAND", "UNBEBAURLAND.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID");
    } else if (u == 6) {
        z.Hinzufuegen("TEILEIGENTUM", "TEILEIGENTUM.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID");
        z.Hinzufuegen("GEBAEUDE", "GEBAEUDE.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID");
    }
    return z;
}

void TEintragNodeDataTyp3::Berechnen(bool Mit_Wartefenster)
{
    if (ID_Suchprofil_Ist_Null() && ID_Suchprofil_Detail_Ist_Null())
        return;
    const auto [warten, jahre, detail, selektion] = Berechnung_Beginnen(Mit_Wartefenster);
    TGMBErgebnisTabelle &tab = Get_Tabelle();
    Tabelle_Anlegen(tab, jahre, QString(), {});
    if (jahre.isEmpty())
        return;
    const int u = Get_Untertyp();
    std::unique_ptr<qz::fb::Transaction> t = Datenbank().Create_IBTransaction();
    t->start();
    // Sub-type 6 is left out because Tabelle_WTE sizes the table and counts the contracts itself.
    if (u != 6 && !selektion.isEmpty())
        Summen_Bilden(*t, selektion, jahre);
    switch (u) {
    case 1:
    case 2: Mittel_Anfuegen(*t, detail, jahre, false); break;
    case 3:
    case 4: Mittel_Anfuegen(*t, detail, jahre, true); break;
    case 5: break;
    case 6: Tabelle_WTE(*t, selektion, detail, jahre); break;
    // Reached after the sum rows may already be filled; the exception then skips the commit and
    // the change row.
    default:
        throw qz::Exception(QStringLiteral("Für den Untertyp %1 wurde noch keine Exportroutine realisiert.").arg(u));
    }
    t->commit();
    Vorjahresveraenderung_Anfuegen(tab, 3);
}

void TEintragNodeDataTyp3::Summen_Bilden(qz::fb::Transaction &T, const qz::gmb::Profiltext &Selektion,
                                         const QStringList &Jahre)
{
    TGMBErgebnisTabelle &tab = Get_Tabelle();
    // Fixes the table at four rows before Summen writes. The captions stand in the same rows 2 to
    // 4 as in the type 2 table, which is filled by the same Summen.
    tab.Set_Groesse(4, tab.Spaltenanzahl());
    tab.Element(2, 1).Set_Text(QStringLiteral("Anzahl Verträge"));
    tab.Element(3, 1).Set_Text(QStringLiteral("Summe Fläche [ha]"));
    tab.Element(4, 1).Set_Text(QStringLiteral("Summe Kaufpreis [Mio €]"));
    Summen(T, Selektion, Jahre);
}

void TEintragNodeDataTyp3::Mittel_Anfuegen(qz::fb::Transaction &T, const qz::gmb::Profiltext &Detail,
                                           const QStringList &Jahre, bool Wartezeit)
{
    TGMBErgebnisTabelle &tab = Get_Tabelle();
    // The row numbers come from the append and are not constants, because the sum rows are missing
    // when there is no search profile. With them in place the price lands in row 5, the waiting
    // time in 6 and the risks in 7.
    const int preis = Zeile_Anfuegen(tab, QStringLiteral("Ø ber. Kaufpreis [€/m²]"));
    int warte = 0, risiko = 0;
    if (Wartezeit) {
        warte = Zeile_Anfuegen(tab, QStringLiteral("Ø Wartezeit insgesamt"));
        risiko = Zeile_Anfuegen(tab, QStringLiteral("Ø Risiken insgesamt"));
    }
    // Returns with the captions in place, so the table keeps its rows without a detail profile.
    if (Detail.isEmpty())
        return;
    QStringList z {QStringLiteral("  select"), QStringLiteral("    unbebaurland.KAUFPREIS_BEREINIGT_QM,")};
    if (Wartezeit)
        z << QStringLiteral("    unbebaurland.WBAUL_WARTEZEIT,") << QStringLiteral("    unbebaurland.WBAUL_RISIKEN,");
    z << QStringLiteral("    vertragsdaten.reg_jahr") << QStringLiteral("  from") << Detail.Text
      << Jahresbedingung(Jahre);
    const int spalten = static_cast<int>(Jahre.size()) + 2;
    Jahresmittel mp(spalten, Get_Ausreisserschranke(1)), mw(spalten, Get_Ausreisserschranke(2)),
        mr(spalten, Get_Ausreisserschranke(3));
    const std::pair<Jahresmittel *, const char *> werte[] = {
        {&mp, "KAUFPREIS_BEREINIGT_QM"}, {&mw, "WBAUL_WARTEZEIT"}, {&mr, "WBAUL_RISIKEN"}};
    for (const QVariantMap &r : Abfrage(T, z)) {
        const int s = Jahresspalte(Jahre, r.value(QStringLiteral("REG_JAHR")));
        // All three columns are looked up even without waiting times: the two that were not
        // selected give an invalid QVariant, hence 0, and are skipped, so mw and mr stay empty.
        for (auto [mittel, spalte] : werte) {
            const double w = r.value(QString::fromLatin1(spalte)).toDouble();
            if (!Ist_Null(w))
                mittel->Hinzufuegen(s, w);
        }
    }
    for (int s = 2; s < spalten; ++s) {
        double m = 0;
        if (mp.Mittel(s, m))
            tab.Element(preis, s).Set_Zahl5(m);
        if (!Wartezeit)
            continue;
        // The mean waiting time is shown as a whole number; nearbyint in its default mode sends
        // halves to the even neighbour, 12.5 to 12 and 13.5 to 14.
        if (mw.Mittel(s, m))
            tab.Element(warte, s).Set_Anzahl(static_cast<qint64>(std::nearbyint(m)));
        if (mr.Mittel(s, m))
            tab.Element(risiko, s).Set_Veraenderung(m);
    }
}

// Rows 2 and 3 count contracts, 4 to 6 hold mean, minimum and maximum price, 7 to 9 the same for
// the living area. The means in rows 4 and 7 come from the detail profile, the other rows from the
// search profile, so a mean may lie outside the minimum and maximum shown with it.
void TEintragNodeDataTyp3::Tabelle_WTE(qz::fb::Transaction &T, const qz::gmb::Profiltext &Selektion,
                                       const qz::gmb::Profiltext &Detail, const QStringList &Jahre)
{
    TGMBErgebnisTabelle &tab = Get_Tabelle();
    const QStringList texte = Wohnungseigentum_Zeilentexte();
    tab.Set_Groesse(9, tab.Spaltenanzahl());
    for (int i = 0; i < texte.size(); ++i)
        tab.Element(i + 2, 1).Set_Text(texte[i]);
    const QString bedingung = Jahresbedingung(Jahre);
    const int spalten = static_cast<int>(Jahre.size()) + 2;
    auto werte = [&](const qz::gmb::Profiltext &sel, Jahresmittel &preise, Jahresmittel &flaechen) {
        QStringList z {QStringLiteral("  select"),
                       QStringLiteral("    vertragsdaten.id,"),
                       QStringLiteral("    vertragsdaten.reg_jahr,"),
                       QStringLiteral("    teileigentum.REL_KAUFPREIS,"),
                       QStringLiteral("    GEBAEUDE.FLAECHE_MEH_P"),
                       QStringLiteral("  from")};
        z << sel.Text << bedingung;
        for (const QVariantMap &r : Abfrage(T, z)) {
            const int s = Jahresspalte(Jahre, r.value(QStringLiteral("REG_JAHR")));
            const double p = r.value(QStringLiteral("REL_KAUFPREIS")).toDouble();
            const double f = r.value(QStringLiteral("FLAECHE_MEH_P")).toDouble();
            // the price per m² of living area where the living area is known,
            // as the count of those contracts
            if (f > 0) {
                // The area is recorded before the price is checked: a flat of 80 m² without a
                // price counts in rows 3, 8 and 9 but not in 5 and 6.
                flaechen.Hinzufuegen(s, f);
                if (!Ist_Null(p))
                    preise.Hinzufuegen(s, p);
            }
        }
    };
    if (!Selektion.isEmpty()) {
        QStringList z {QStringLiteral("  select"), QStringLiteral("    vertragsdaten.reg_jahr,"),
                       QStringLiteral("    count(vertragsdaten.id) as anzahl"), QStringLiteral("  from")};
        z << Selektion.Text << bedingung << QStringLiteral("group by") << QStringLiteral("  vertragsdaten.reg_jahr");
        for (const QVariantMap &r : Abfrage(T, z))
            if (const int s = Jahresspalte(Jahre, r.value(QStringLiteral("REG_JAHR"))); s > 0)
                tab.Element(2, s).Set_Anzahl(r.value(QStringLiteral("ANZAHL")).toLongLong());
        Jahresmittel preise(spalten, Get_Ausreisserschranke(1)), flaechen(spalten, Get_Ausreisserschranke(2));
        werte(Selektion, preise, flaechen);
        for (int s = 2; s < spalten; ++s) {
            // A year without values keeps its cells empty, and no minimum is asked of an empty
            // list.
            if (flaechen.Anzahl(s) > 0) {
                tab.Element(3, s).Set_Anzahl(flaechen.Anzahl(s));
                tab.Element(8, s).Set_Zahl3(flaechen.Minimum(s));
                tab.Element(9, s).Set_Zahl3(flaechen.Maximum(s));
            }
            if (preise.Anzahl(s) > 0) {
                tab.Element(5, s).Set_Zahl5(preise.Minimum(s));
                tab.Element(6, s).Set_Zahl5(preise.Maximum(s));
            }
        }
    }
    if (!Detail.isEmpty()) {
        // New collectors, so that the values of the search profile do not enter these means.
        Jahresmittel preise(spalten, Get_Ausreisserschranke(1)), flaechen(spalten, Get_Ausreisserschranke(2));
        werte(Detail, preise, flaechen);
        for (int s = 2; s < spalten; ++s) {
            double m = 0;
            if (preise.Mittel(s, m))
                tab.Element(4, s).Set_Zahl5(m);
            if (flaechen.Mittel(s, m))
                tab.Element(7, s).Set_Zahl3(m);
        }
    }
}
