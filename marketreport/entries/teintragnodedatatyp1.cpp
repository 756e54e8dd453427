/*
 * Fills up to three tables (number, area, value) from one grouped query, with a column per
 * registration year and a row per group. Berechnen lays them out with the captions of Zeilentexte,
 * reads the sums per year and group value, and lets Zeile pick the row for a sum. It then appends
 * a sum row and a change row to the tables that exist. The captions, the row numbers in Zeile and
 * the join in Zusatztabellen depend on the sub-type and have to be changed together.
 */
#include "marketreport/entries/teintragnodedatatyp1.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/eine_von.h"
#include "core/qzexception.h"
#include "marketreport/store/tgmbergebnistabelle.h"
#include "platform/firebird/transaction.h"

#include <cmath>

namespace {

// The bare column name serves twice: Berechnen puts it behind a table prefix in the statement and
// uses it as key into the result rows, so its upper-case spelling matters. Sub-types 2 and 4 read
// the same column and differ in how Zeile groups its values.
QString Gruppenspalte(int Untertyp)
{
    switch (Untertyp) {
    case 2:
    case 4: return QStringLiteral("BAUW_TYP");
    case 3: return QStringLiteral("UEBERW_NUTZUNGSART");
    default: return QStringLiteral("ART");
    }
}

} // namespace

TEintragNodeDataTyp1::TEintragNodeDataTyp1(qz::gmb::Eintragsdienste &Dienste, const QString &Ueberschrift,
                                           const QString &Nummer)
    : TEintragNodeDataStatistik(Dienste, Ueberschrift, Nummer, {SP_ID_SUCHPROFIL, SP_ZEITRAUM, SP_CBZEITRAUM})
{ }

// Stands here and not in the header, where TGMBErgebnisTabelle is just declared: the unique_ptr
// members need the complete type to delete it.
TEintragNodeDataTyp1::~TEintragNodeDataTyp1()
{
    Tabellen_Freigeben();
}

TGMBErgebnisTabelle &TEintragNodeDataTyp1::Tabelle_Anzahl()
{
    return Angelegt(m_anzahl);
}

TGMBErgebnisTabelle &TEintragNodeDataTyp1::Tabelle_Flaeche()
{
    return Angelegt(m_flaeche);
}

TGMBErgebnisTabelle &TEintragNodeDataTyp1::Tabelle_Wert()
{
    return Angelegt(m_wert);
}

void TEintragNodeDataTyp1::Tabellen_Freigeben()
{
    m_anzahl.reset();
    m_flaeche.reset();
    m_wert.reset();
}

// Sub-types 2 to 4 group by a column of UNBEBAURLAND, so that table must be joined; 1 and 5 group
// by VERTRAGSDATEN.ART and need nothing more.
TEintragNodeDataStatistik::Zusatz TEintragNodeDataTyp1::Zusatztabellen(bool) const
{
    Zusatz z;
    if (!Untertyp_Ist_Null() && qz::Eine_Von(Get_Untertyp(), {2, 3, 4}))
        z.Hinzufuegen("UNBEBAURLAND", "UNBEBAURLAND.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID");
    return z;
}

QString TEintragNodeDataTyp1::Eckentext(int Untertyp)
{
    return Untertyp == 1 || Untertyp == 5 ? QStringLiteral("Teilmarkt/Objektart") : QStringLiteral("Bauweise Typ");
}

// Caption i belongs to row i + 2, and Zeile returns these row numbers as constants, so inserting
// or moving a caption means renumbering there.
QStringList TEintragNodeDataTyp1::Zeilentexte(int Untertyp, bool Flaechentabelle)
{
    switch (Untertyp) {
    case 1:
        // The area table has no row for condominiums, which moves Sonstige up from row 6 to row 5.
        return Flaechentabelle ? QStringList {QStringLiteral("unbebautes baureifes Land"),
                                              QStringLiteral("Flächen der Land- und Forstwirtschaft"),
                                              QStringLiteral("bebaute Grundstücke"), QStringLiteral("Sonstige")}
                               : QStringList {QStringLiteral("unbebautes baureifes Land"),
                                              QStringLiteral("Flächen der Land- und Forstwirtschaft"),
                                              QStringLiteral("bebaute Grundstücke"),
                                              QStringLiteral("Wohnungs-/Teileigentume"), QStringLiteral("Sonstige")};
    case 2: return {QStringLiteral("Wohnen"), QStringLiteral("Gewerbe"), QStringLiteral("Sonstige")};
    case 3:
        return {QStringLiteral("Ackerland"), QStringLiteral("Grünland"), QStringLiteral("Wald"),
                QStringLiteral("Weingarten"), QStringLiteral("Sonstige")};
    case 4:
        return {QStringLiteral("Individueller Wohnungsbau"),
                QStringLiteral("Mehrfamilienhäuser und Geschosswohnungsbau"),
                QStringLiteral("Geschäfts-, Büro-, Verwaltungsgebäude"),
                QStringLiteral("Gewerbe- und Industriegebäude"), QStringLiteral("Sonstige")};
    case 5: return {QStringLiteral("Wohnungseigentum"), QStringLiteral("Teileigentum")};
    default: return {};
    }
}

int TEintragNodeDataTyp1::Zeile(int Untertyp, const QVariant &Gruppe, bool Flaechentabelle)
{
    // A null group becomes -1, which matches no listed code: it lands in Sonstige for sub-types 1,
    // 2 and 4 and is dropped for 5.
    const int n = Gruppe.isNull() ? -1 : Gruppe.toInt();
    switch (Untertyp) {
    case 1:
        if (n == 1)
            return 2;
        if (n == 2)
            return 4;
        if (n == 4)
            return 3;
        // ART 5 and 6 share row 5 of the count and value tables, yet give 0 for the area table, so
        // their area is left out there instead of falling under Sonstige.
        if (n == 5 || n == 6)
            return Flaechentabelle ? 0 : 5;
        return Flaechentabelle ? 5 : 6;
    case 2:
        if (qz::Eine_Von(n, {2, 3, 4, 5, 6, 7, 8, 9, 16, 18, 19, 20, 24, 25}))
            return 2;
        if (n >= 10 && n <= 15)
            return 3;
        return 4;
    case 3: {
        // the tests run in this order: a text naming both wald and acker is arable land
        const QString t = Gruppe.isNull() ? QString() : Gruppe.toString().trimmed().toLower();
        if (t.contains(QStringLiteral("acker")))
            return 2;
        if (t.contains(QStringLiteral("grün")))
            return 3;
        if (t.contains(QStringLiteral("wald")) || t.contains(QStringLiteral("forst")))
            return 4;
        if (t.contains(QStringLiteral("wein")))
            return 5;
        return 6;
    }
    case 4:
        if (qz::Eine_Von(n, {2, 3, 4, 5, 6, 7, 18}))
            return 2;
        if (qz::Eine_Von(n, {8, 16, 19, 20}))
            return 3;
        if (qz::Eine_Von(n, {11, 14, 15}))
            return 4;
        if (qz::Eine_Von(n, {10, 12, 13}))
            return 5;
        return 6;
    case 5: return n == 5 ? 2 : n == 6 ? 3 : 0;
    default: return 0;
    }
}

void TEintragNodeDataTyp1::Berechnen(bool Mit_Wartefenster)
{
    if (ID_Suchprofil_Ist_Null())
        return;
    std::unique_ptr<qz::WaitWindow> warten;
    if (Mit_Wartefenster)
        warten = qz::Dialogs::current().showWait(QStringLiteral("Summen werden gebildet."));
    const QStringList jahre = Jahresliste();
    const qz::gmb::Profiltext selektion = Suchprofil_SQL();
    const int u = Get_Untertyp();
    const bool mitFlaeche = u != 5;
    for (TGMBErgebnisTabelle *t : {&Tabelle_Anzahl(), &Tabelle_Wert()})
        Tabelle_Anlegen(*t, jahre, Eckentext(u), Zeilentexte(u, false));
    // Sub-type 5 drops an area table left from an earlier run, and the null pointer later makes
    // the sum loop pass over it.
    if (mitFlaeche)
        Tabelle_Anlegen(Tabelle_Flaeche(), jahre, Eckentext(u), Zeilentexte(u, true));
    else
        m_flaeche.reset();
    if (jahre.isEmpty())
        return;
    if (u < 1 || u > 5)
        throw qz::Exception(QStringLiteral("Für den Untertyp %1 wurde noch keine Exportroutine realisiert.").arg(u));

    std::unique_ptr<qz::fb::Transaction> t = Datenbank().Create_IBTransaction();
    t->start();
    const QString gruppe = Gruppenspalte(u);
    const QList<QVariantMap> zeilen = Abfrage(
        *t, Summenanweisung(selektion, Jahresbedingung(jahre),
                            (u == 1 || u == 5 ? QStringLiteral("vertragsdaten.") : QStringLiteral("unbebaurland."))
                                + gruppe,
                            mitFlaeche));
    // The rows are already held in the list, so the transaction can end before they are
    // distributed.
    t->commit();
    for (const QVariantMap &z : zeilen) {
        const int spalte = Jahresspalte(jahre, z.value(QStringLiteral("REG_JAHR")));
        if (spalte < 0)
            continue;
        const QVariant g = z.value(gruppe);
        // Row 0 means not shown. The row is worked out separately for the two layouts: ART 3 goes
        // to row 6 for number and value but to row 5 for area. Several group values can meet in
        // one cell, as BAUW_TYP 2 and 3 do in row 2 of sub-type 2.
        if (const int r = Zeile(u, g, false))
            Summen_Addieren(z, &Tabelle_Anzahl().Element(r, spalte), nullptr, &Tabelle_Wert().Element(r, spalte));
        if (mitFlaeche)
            if (const int r = Zeile(u, g, true))
                Summen_Addieren(z, nullptr, &Tabelle_Flaeche().Element(r, spalte), nullptr);
    }
    // the sum row of each table, then the change against the year before
    enum Art { Anzahl, Flaeche, Geld };
    const std::pair<TGMBErgebnisTabelle *, Art> tabellen[] = {
        {m_anzahl.get(), Anzahl}, {m_flaeche.get(), Flaeche}, {m_wert.get(), Geld}};
    for (auto [tab, art] : tabellen) {
        if (!tab)
            continue;
        // The sum takes in row 2 up to the row before this new one: sub-type 2 has captions in
        // rows 2 to 4, which add up in row 5.
        const int summe = Zeile_Anfuegen(*tab, QStringLiteral("Summe"));
        for (int s = 2; s <= tab->Spaltenanzahl(); ++s) {
            qint64 wert = 0;
            bool belegt = false;
            for (int r = 2; r < summe; ++r) {
                const TGMBErgebnisElement &e = tab->Element(r, s);
                belegt = belegt || !e.Leer();
                wert += e.Get_Ganzzahl();
            }
            // a year without contracts keeps its whole column empty
            if (!belegt)
                continue;
            TGMBErgebnisElement &e = tab->Element(summe, s);
            if (art == Anzahl)
                e.Set_Anzahl(wert);
            else if (art == Flaeche)
                e.Set_Flaeche(static_cast<double>(wert));
            else
                e.Set_Geldbetrag(static_cast<double>(wert));
        }
        // Appended after the sum loop, because a row added earlier would lie within the range
        // being summed.
        Vorjahresveraenderung_Anfuegen(*tab, 3);
    }
}
