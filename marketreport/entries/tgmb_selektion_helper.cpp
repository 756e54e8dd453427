/*
 * Turns the caption, year and page of a table cell into SQL condition lines that narrow a base
 * selection. Bedingungen_Erzeugen stores the whole request in the public fields and then branches
 * by entry type; the other non-static methods work from those fields. For types 2 to 4 the lines
 * are also appended to Selektion before Wertebereich runs, because the range query selects from
 * that text. A mean row then gets a lower and an upper bound, found by trimming the selected
 * values with TMittelwert. Row conditions are picked by exact caption text, unit included, so the
 * captions here must match those of the tables.
 */
#include "marketreport/entries/tgmb_selektion_helper.h"

#include "core/dienste.h"
#include "core/tmittelwert.h"
#include "marketreport/entries/teintragnodedatatyp4.h"
#include "marketreport/store/tindividualeinstellungen.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

namespace {

// The last line gets its break too, so a value range appended afterwards starts on a line of its
// own.
QString Zeilen(const QStringList &z)
{
    QString t;
    for (const QString &s : z)
        t += s + u'\n';
    return t;
}

// Upper-cased because LIKE is case-sensitive in Firebird; the words tested against it must
// therefore be written in capitals.
const QString kLandnutzung = QStringLiteral("UPPER(UNBEBAURLAND.UEBERW_NUTZUNGSART)");

// "AND NOT ... LIKE" for each word a land use is tested for before a row
// (the computation's order: acker, grün, wald or forst, wein).
QString Ohne(std::initializer_list<const char *> Woerter)
{
    // Ohne({"ACKER"}) gives one term, AND NOT UPPER(...) LIKE "%ACKER%"; several words give a
    // chain of such terms. The leading blank lets the result follow a LIKE term directly.
    QString t;
    for (const char *w : Woerter)
        t += QStringLiteral(" AND NOT %1 LIKE \"%%2%\"").arg(kLandnutzung, QString::fromUtf8(w));
    return t;
}

} // namespace

// {5, 6} becomes "5, 6". An empty list would give an empty string and leave IN () without a value,
// so the lists passed here hold at least one number.
QString TGMB_Selektion_Helper::Zahlen_Auflisten(const QList<int> &Zahlen)
{
    QStringList t;
    for (int z : Zahlen)
        t << QString::number(z);
    return t.join(QStringLiteral(", "));
}

// The result is only the right-hand part of a comparison; Bedingungen_Typ1 puts the column in
// front. A fragment with an OR repeats its column after the OR and needs brackets around the
// whole, otherwise the OR would escape the conditions before it.
QString TGMB_Selektion_Helper::Gruppenbedingung(int Untertyp, const QString &Zeilentitel)
{
    const QString &z = Zeilentitel;
    auto in = [](const QList<int> &l) { return QStringLiteral("IN (%1)").arg(Zahlen_Auflisten(l)); };
    switch (Untertyp) {
    case 1:
        if (z == QLatin1String("unbebautes baureifes Land"))
            return in({1});
        if (z == QStringLiteral("Flächen der Land- und Forstwirtschaft"))
            return in({4});
        if (z == QStringLiteral("bebaute Grundstücke"))
            return in({2});
        if (z == QLatin1String("Wohnungs-/Teileigentume"))
            return in({5, 6});
        // Any other caption lands here, so sub-type 1 never returns an empty fragment, unlike
        // sub-types 2 to 4.
        return QStringLiteral("NOT ") + in({1, 4, 2, 5, 6});
    case 2: {
        const QList<int> wohnen {18, 25, 19, 20, 24, 2, 3, 4, 5, 6, 7, 8, 16, 9};
        const QList<int> gewerbe {10, 11, 12, 13, 14, 15};
        if (z == QLatin1String("Wohnen"))
            return in(wohnen);
        if (z == QLatin1String("Gewerbe"))
            return in(gewerbe);
        // NOT IN is unknown, not true, for a NULL column, so contracts without a building type
        // would drop out of the remainder row without the second test.
        if (z == QLatin1String("Sonstige"))
            return QStringLiteral("NOT ") + in(wohnen + gewerbe) + QStringLiteral(" OR UNBEBAURLAND.BAUW_TYP is NULL");
        return {};
    }
    case 3:
        // each row leaves out what the rows before it take, as the computation does
        if (z == QLatin1String("Ackerland"))
            return QStringLiteral("LIKE \"%ACKER%\"");
        if (z == QStringLiteral("Grünland"))
            return QStringLiteral("LIKE \"%GRÜN%\"") + Ohne({"ACKER"});
        // AND binds tighter than OR, so the exclusions have to stand on both sides. "Waldacker"
        // contains WALD and ACKER: it belongs to Ackerland, and the exclusion keeps it from being
        // counted here again.
        if (z == QLatin1String("Wald"))
            return QStringLiteral("LIKE \"%WALD%\"") + Ohne({"ACKER", "GRÜN"})
                   + QStringLiteral(" OR %1 LIKE \"%FORST%\"").arg(kLandnutzung) + Ohne({"ACKER", "GRÜN"});
        if (z == QLatin1String("Weingarten"))
            return QStringLiteral("LIKE \"%WEIN%\"") + Ohne({"ACKER", "GRÜN", "WALD", "FORST"});
        // The first NOT LIKE attaches to the column the caller puts in front; the four other words
        // bring their column along through Ohne.
        if (z == QLatin1String("Sonstige"))
            return QStringLiteral("NOT LIKE \"%ACKER%\"") + Ohne({"GRÜN", "WALD", "FORST", "WEIN"})
                   + QStringLiteral(" OR UNBEBAURLAND.UEBERW_NUTZUNGSART IS NULL");
        return {};
    // The four lists share no number, so a contract falls into one row only. They are not the
    // split of sub-type 2: 9, 24 and 25 count as Wohnen there but fall under Sonstige here.
    case 4: {
        const QList<int> individuell {18, 2, 3, 4, 5, 6, 7};
        const QList<int> mehrfamilien {8, 16, 19, 20};
        const QList<int> buero {11, 14, 15};
        const QList<int> gewerbe {10, 12, 13};
        if (z == QLatin1String("Individueller Wohnungsbau"))
            return in(individuell);
        if (z == QStringLiteral("Mehrfamilienhäuser und Geschosswohnungsbau"))
            return in(mehrfamilien);
        if (z == QStringLiteral("Geschäfts-, Büro-, Verwaltungsgebäude"))
            return in(buero);
        if (z == QStringLiteral("Gewerbe- und Industriegebäude"))
            return in(gewerbe);
        if (z == QLatin1String("Sonstige"))
            return QStringLiteral("NOT ") + in(gewerbe + buero + mehrfamilien + individuell)
                   + QStringLiteral(" OR UNBEBAURLAND.BAUW_TYP is NULL");
        return {};
    }
    default: return {};
    }
}

// The cast is unchecked. Eintrag must be set and be a TEintragNodeDataStatistik; within
// Bedingungen_Erzeugen only the branches for types 2 to 4 get here.
TEintragNodeDataStatistik &TGMB_Selektion_Helper::Statistik() const
{
    return *static_cast<TEintragNodeDataStatistik *>(Eintrag);
}

QString TGMB_Selektion_Helper::Bedingungen_Erzeugen(const QString &Basis, TEintragNodeData *Eintrag_, int Jahr_,
                                                    bool Neubauten_, int Seite_, const QString &Zeilentitel_)
{
    // Every field is overwritten before the first return, so nothing of the previous cell
    // survives, and Selektion starts again from the bare base selection.
    Selektion = Basis;
    Eintrag = Eintrag_;
    Jahr = Jahr_;
    Neubauten = Neubauten_;
    Seite = Seite_;
    Zeilentitel = Zeilentitel_;
    // The mean sign anywhere in the caption marks the row; whether a range really follows is
    // decided by the table in Wertebereich.
    Mittelwertzeile = Zeilentitel.contains(QStringLiteral("Ø"), Qt::CaseInsensitive);
    if (!Eintrag || Eintrag->Untertyp_Ist_Null())
        return {};
    switch (Eintrag->Get_Typ()) {
    case 1: return Bedingungen_Typ1();
    case 2:
    case 3: return Bedingungen_Typ23(Eintrag->Get_Typ());
    case 4: return Bedingungen_Typ4();
    default: return {};
    }
}

// Adds nothing to Selektion, since type 1 has no range query. A sub-type outside 1 to 5 gives an
// empty result.
QString TGMB_Selektion_Helper::Bedingungen_Typ1() const
{
    const int u = Eintrag->Get_Untertyp();
    QStringList z;
    // the area page of the sub-markets counts no condominium: its sum leaves them out
    if (u == 1 && Seite == 2 && Zeilentitel == QLatin1String("Summe"))
        z << QStringLiteral("AND VERTRAGSDATEN.Art NOT IN (5, 6)");
    // The sum row of sub-types 1 to 4 takes no group condition and is narrowed by the year alone,
    // apart from the area page handled above.
    if (u >= 1 && u <= 4 && Zeilentitel != QLatin1String("Summe")) {
        const QString g = Gruppenbedingung(u, Zeilentitel);
        if (!g.isEmpty()) {
            // The fragments for Art hold no OR and can stand bare; the other two may hold one and
            // are bracketed.
            if (u == 1)
                z << QStringLiteral("AND VERTRAGSDATEN.Art ") + g;
            else if (u == 3)
                z << QStringLiteral("AND (%1 %2)").arg(kLandnutzung, g);
            else
                z << QStringLiteral("AND (UNBEBAURLAND.BAUW_TYP %1)").arg(g);
        }
    } else if (u == 5) {
        if (Zeilentitel == QLatin1String("Wohnungseigentum"))
            z << QStringLiteral("AND VERTRAGSDATEN.Art IN (5)");
        else if (Zeilentitel == QLatin1String("Teileigentum"))
            z << QStringLiteral("AND VERTRAGSDATEN.Art IN (6)");
        else if (Zeilentitel == QLatin1String("Summe"))
            z << QStringLiteral("AND VERTRAGSDATEN.Art IN (5, 6)");
    }
    if (u >= 1 && u <= 5)
        z << QStringLiteral("AND VERTRAGSDATEN.REG_JAHR=%1").arg(Jahr);
    return Zeilen(z);
}

QString TGMB_Selektion_Helper::Bedingungen_Typ23(int Typ)
{
    const int u = Eintrag->Get_Untertyp();
    if (u < 1 || u > 15)
        return {};
    QStringList z {QStringLiteral("AND VERTRAGSDATEN.REG_JAHR=%1").arg(Jahr)};
    // the price mean takes the contracts with an adjusted price only
    if (Typ == 2 && Zeilentitel == QStringLiteral("Ø ber. Kaufpreis [€/m²]"))
        z << QStringLiteral("AND NOT unbebaurland.KAUFPREIS_BEREINIGT_QM is null");
    if (Typ == 3 && Zeilentitel == QStringLiteral("Anzahl Verträge WF > 0m²"))
        z << QStringLiteral("AND GEBAEUDE.FLAECHE_MEH_P > 0");
    const QString zeilen = Zeilen(z);
    // Must come before Wertebereich: the mean is trimmed over the contracts of this row and year,
    // not over the whole base selection. The range itself is only returned, never added to
    // Selektion.
    Selektion += u' ' + zeilen;
    return zeilen + (Mittelwertzeile ? Wertebereich(Typ) : QString());
}

// Eintrag must be a type 4 entry. Without settings, or for a page outside 2 to 6, both bounds are
// 0.
std::pair<int, int> TGMB_Selektion_Helper::Baujahrgrenzen(bool WTE, int Seite_) const
{
    const auto &e = static_cast<const TEintragNodeDataTyp4 &>(*Eintrag);
    if (!e.Einstellungen)
        return {0, 0};
    const Baujahrsgruppen &g = e.Einstellungen->Gruppen(WTE);
    switch (Seite_) {
    // The second group has no stored upper bound; it reaches up to the new-building limit of the
    // year in question, which Bedingungen_Typ4 then excludes.
    case 2: return {g.Get_GR2_VON(), Jahr - g.Get_Neubau()};
    case 3:
    case 4:
    case 5: return {g.Get_VON(Seite_), g.Get_BIS(Seite_)};
    case 6: return {10, g.Get_GR6_BIS()};
    default: return {0, 0};
    }
}

QString TGMB_Selektion_Helper::Bedingungen_Typ4()
{
    auto &e = static_cast<TEintragNodeDataTyp4 &>(*Eintrag);
    const int u = e.Get_Untertyp();
    if (u < 1 || u > 11)
        return {};
    const bool wte = e.Ist_WTE();
    const QString t = e.Baujahrtabelle();
    const int n = e.Einstellungen ? e.Einstellungen->Gruppen(wte).Get_Neubau() : 0;
    // First construction year that counts as new: with Jahr 2010 and a Neubau value of 3 it is
    // 2007. New buildings take 2007 and later, the groups stop at 2006.
    const int grenze = Jahr - n;
    const QString g =
        QStringLiteral("AND ((GEBAEUDE.BEZEICHNUNG IS NULL) OR (NOT (UPPER(GEBAEUDE.BEZEICHNUNG) LIKE \"GARAGE%\")))");
    const QString h = QStringLiteral("AND GEBAEUDE.HAUPTGEBAEUDE<>0");
    const QString y = QStringLiteral("AND VERTRAGSDATEN.REG_JAHR=%1").arg(Jahr);
    const QString z1 = QStringLiteral("  (NOT %1.BAUJAHR IS NULL) AND").arg(t);
    QStringList z;
    // Garages and secondary buildings are filtered out for built-up plots only; condominium
    // sub-types get neither this condition nor the one on HAUPTGEBAEUDE.
    if (!wte)
        z << g;
    // The bracket opened here is closed in both branches below, and the NULL test ends in AND, so
    // a year condition has to follow.
    z << QStringLiteral("AND") << QStringLiteral(" (") << z1;
    if (Neubauten) {
        z << QStringLiteral("  (%1.BAUJAHR>=%2)").arg(t).arg(grenze) << QStringLiteral(" )") << y;
        if (!wte)
            z << h;
    } else {
        auto [von, bis] = Baujahrgrenzen(wte, Seite);
        // These sub-types have a fixed lower bound instead of the group's own; the upper bound
        // still comes from the page.
        if (u >= 7 && u <= 9)
            von = 10;
        // The strict last comparison cuts a group at the new-building limit even if its upper
        // bound lies later, so no building is in both tables.
        z << QStringLiteral("  ((%1.BAUJAHR>=%2) AND (%1.BAUJAHR<=%3) AND (%1.BAUJAHR<%4))")
                 .arg(t)
                 .arg(von)
                 .arg(bis)
                 .arg(grenze)
          << QStringLiteral(" )");
        if (!wte)
            z << h;
        z << y;
    }
    // Living area is read from GEBAEUDE for condominiums but from SACHWERT for built-up plots.
    if (Zeilentitel == QStringLiteral("Anzahl Verträge WF > 0m²"))
        z << (wte ? QStringLiteral("AND GEBAEUDE.FLAECHE_MEH_P > 0")
                  : QStringLiteral("AND SACHWERT.FLAECHE_MEH_P > 0"));
    else if (Zeilentitel == QStringLiteral("Anzahl Verträge NF > 0m²"))
        z << QStringLiteral("AND SACHWERT.FLAECHE_MEH_G > 0");
    const QString zeilen = Zeilen(z);
    Selektion += u' ' + zeilen;
    return zeilen + (Mittelwertzeile ? Wertebereich(4) : QString());
}

// Returns an empty string when the caption is not listed, the bound is 0 or no value remains; the
// cell then keeps just its row conditions. Kept values from 80 to 240 give "<= 240" and ">= 80",
// both ends included.
QString TGMB_Selektion_Helper::Wertebereich(int Typ)
{
    struct Bereich {
        int typ;
        bool wte; // type 4: condominium sub-types
        const char *zeile;
        const char *spalte;
        int schranke;
    };
    // the bounds the computation trims the mean with
    static const Bereich kBereiche[] = {
        {2, false, "Ø ber. Kaufpreis [€/m²]", "unbebaurland.KAUFPREIS_BEREINIGT_QM", 1},
        {2, false, "Ø Fläche [ha]", "vertragsdaten.GR_GESAMTFLAECHE", 2},
        {3, false, "Ø ber. Kaufpreis [€/m²]", "unbebaurland.KAUFPREIS_BEREINIGT_QM", 1},
        {3, false, "Ø Wartezeit insgesamt", "unbebaurland.WBAUL_WARTEZEIT", 2},
        {3, false, "Ø Risiken insgesamt", "unbebaurland.WBAUL_RISIKEN", 3},
        {3, false, "Ø rel. Kaufpreis [€/m²]", "teileigentum.REL_KAUFPREIS", 1},
        {3, false, "Ø Wohnfläche [m²]", "GEBAEUDE.FLAECHE_MEH_P", 2},
        {4, false, "Ø ber. Kaufpreis [€]", "unbebaurland.KAUFPREIS_BEREINIGT", 1},
        {4, false, "Ø Fläche [m²]", "vertragsdaten.GR_GESAMTFLAECHE", 2},
        {4, false, "Ø ber. Kaufpreis [€/m²]", "sachwert.BER_KP_WFNF", 3},
        {4, false, "Ø Wohnfläche [m²]", "sachwert.FLAECHE_MEH_p", 4},
        {4, false, "Ø Nutzfläche [m²]", "sachwert.FLAECHE_MEH_g", 4},
        {4, true, "Ø rel. Kaufpreis [€/m²]", "teileigentum.rel_kaufpreis", 1},
        {4, true, "Ø Wohnfläche [m²]", "GEBAEUDE.FLAECHE_MEH_P", 2},
    };
    // Type and condominium flag are part of the match because one caption can mean different
    // columns: "Ø Wohnfläche [m²]" is sachwert.FLAECHE_MEH_p or GEBAEUDE.FLAECHE_MEH_P. The type
    // test comes first, as the cast holds for type 4 only.
    const bool wte = Typ == 4 && static_cast<TEintragNodeDataTyp4 &>(*Eintrag).Ist_WTE();
    for (const Bereich &b : kBereiche) {
        if (b.typ != Typ || b.wte != wte || Zeilentitel != QString::fromUtf8(b.zeile))
            continue;
        const int schranke = Statistik().Get_Ausreisserschranke(b.schranke);
        double mn = 0, mx = 0;
        if (schranke == 0 || !Wertebereich_Ermitteln(QString::fromLatin1(b.spalte), schranke, mn, mx))
            return {};
        const QString s = QString::fromLatin1(b.spalte);
        // machine numbers: a decimal point whatever the locale
        return QStringLiteral("AND %1 <= %2 AND %1 >= %3")
            .arg(s, QString::number(mx, 'g', 15), QString::number(mn, 'g', 15));
    }
    return {};
}

// On false, Minimum and Maximum are left as they were.
bool TGMB_Selektion_Helper::Wertebereich_Ermitteln(const QString &Spalte, int Schranke, double &Minimum,
                                                   double &Maximum) const
{
    qz::Datenbankdienst &db = Statistik().Datenbank();
    std::unique_ptr<qz::fb::Transaction> t = db.Create_IBTransaction();
    t->start();
    // Selektion goes right behind FROM and is continued with AND, so it has to begin with the
    // tables and already contain a WHERE. Both texts go into one arg call, which keeps percent
    // signs inside Selektion, as in GARAGE%, from being read as markers.
    qz::fb::Statement q(&db.Hauptdatenbank(), t.get());
    // the values the computation takes: those that are not zero
    q.setSql(QStringLiteral("Select %1 as Feld FROM %2 AND %1 <> 0").arg(Spalte, Selektion));
    q.execute();
    TMittelwert m;
    m.Setze_Ausreissergrenze(Schranke);
    for (; !q.eof(); q.next())
        if (!q.isNull(0))
            m.Werte().Hinzufuegen(q.asDouble(0));
    q.close();
    t->commit();
    if (m.Werte().Anzahl() == 0 || !m.Berechnen())
        return false;
    // a single value is its own mean (the mean keeps no list of it)
    const TExtendedListe &behalten = m.Verwendete_Werte().Anzahl() > 0 ? m.Verwendete_Werte() : m.Werte();
    Minimum = static_cast<double>(behalten.Minimum());
    Maximum = static_cast<double>(behalten.Maximum());
    return true;
}
