/*
 * Computes up to six tables of built-up plots or, for sub-types 10 and 11, condominiums: one for
 * new buildings, the others by group of construction year. Berechnen gathers the shared state in a
 * Lauf, whose list of Wertdef says which result column goes to which rows, and calls Neubauten and
 * Baujahrsgruppe per table. Both hand Tabelle_Fuellen a reader that runs the query; it is called
 * for the search and the detail profile, and a Sammlung collects the values and writes them.
 * Einstellungen has to be assigned beforehand.
 */
#include "marketreport/entries/teintragnodedatatyp4.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "marketreport/store/gmb_zeilen.h"
#include "marketreport/store/tgmbergebnistabelle.h"
#include "marketreport/store/tindividualeinstellungen.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <cmath>
#include <vector>

// (named, not anonymous: the run state of the class below holds a list of
// them)
namespace eintrag_typ4 {

// A value the tables show of a column: its mean row (detail profile, with
// an outlier bound), its minimum and maximum rows (search profile), the kind
// of its cells, and where the number of its values goes. A value per m² of
// an area is taken only from the contracts whose area is known (the column
// `flaeche` above 0), those the count of that area counts.
struct Wertdef {
    // Name of the result column and key into the row read, so a selected expression needs an alias
    // of this name.
    const char *feld;
    int schranke;
    // Row numbers in the finished table, bound to the caption order in Zeilentexte.
    int mittel, minimum, maximum;
    int art;
    // 0 means that the number of values is not written.
    int anzahlzeile = 0;
    bool nurPositiv = false;
    const char *flaeche = nullptr;
};

} // namespace eintrag_typ4

namespace {

// The test for null is needed because a NOT around a LIKE on null is unknown in SQL and would drop
// buildings without a name. The text opens with AND and so must follow an existing condition;
// Firebird takes the double-quoted pattern as a string only in SQL dialect 1.
const QString kGarage =
    QStringLiteral("AND ((GEBAEUDE.BEZEICHNUNG IS NULL) OR (NOT (UPPER(GEBAEUDE.BEZEICHNUNG) LIKE \"GARAGE%\")))");

} // namespace

// What the table routines of one computation share.
struct TEintragNodeDataTyp4::Lauf {
    // Refers to the local transaction of Berechnen, so a Lauf must not outlive that call.
    qz::fb::Transaction &t;
    QStringList jahre;
    qz::gmb::Profiltext suche, detail;
    QString baujahr; // "NHK_2000.BAUJAHR" or "GEBAEUDE.BAUJAHR"
    int neubau = 2;
    bool wte = false;
    std::vector<eintrag_typ4::Wertdef> werte;
    QString wfnf; // the area column of built-up plots
};

TEintragNodeDataTyp4::TEintragNodeDataTyp4(qz::gmb::Eintragsdienste &Dienste, const QString &Ueberschrift,
                                           const QString &Nummer)
    : TEintragNodeDataStatistik(Dienste, Ueberschrift, Nummer,
                                {SP_ID_SUCHPROFIL, SP_ID_SUCHPROFIL_DETAIL, SP_AUSREISSERSCHRANKE_1,
                                 SP_AUSREISSERSCHRANKE_2, SP_AUSREISSERSCHRANKE_3, SP_AUSREISSERSCHRANKE_4, SP_ZEITRAUM,
                                 SP_CBZEITRAUM})
{ }

TEintragNodeDataTyp4::~TEintragNodeDataTyp4() = default;

// Nr counts from 1 while the index counts from 0. A number of 0 wraps to a huge index, which at()
// rejects with an exception. A missing table is created, so a mere test for one belongs to
// Tabelle_Vorhanden.
TGMBErgebnisTabelle &TEintragNodeDataTyp4::Get_Tabelle(int Nr)
{
    return Angelegt(m_tabellen.at(static_cast<size_t>(Nr - 1)));
}

bool TEintragNodeDataTyp4::Tabelle_Vorhanden(int Nr) const
{
    return m_tabellen.at(static_cast<size_t>(Nr - 1)) != nullptr;
}

void TEintragNodeDataTyp4::Tabellen_Freigeben()
{
    for (auto &t : m_tabellen)
        t.reset();
}

bool TEintragNodeDataTyp4::Ist_WTE() const
{
    return !Untertyp_Ist_Null() && (Get_Untertyp() == 10 || Get_Untertyp() == 11);
}

// Names the table both for the join in Zusatztabellen and for the BAUJAHR column in Berechnen. The
// two must agree, or the statement would name a table it does not join. Without Einstellungen the
// answer is GEBAEUDE, so the joins can be asked for before settings are assigned.
QString TEintragNodeDataTyp4::Baujahrtabelle() const
{
    const bool fiktiv =
        Einstellungen && (Ist_WTE() ? Einstellungen->Fiktives_Baujahr_WTE : Einstellungen->Fiktives_Baujahr);
    return fiktiv ? QStringLiteral("NHK_2000") : QStringLiteral("GEBAEUDE");
}

TEintragNodeDataStatistik::Zusatz TEintragNodeDataTyp4::Zusatztabellen(bool Detail) const
{
    Zusatz z;
    const int u = Untertyp_Ist_Null() ? 0 : Get_Untertyp();
    if (u < 1 || u > 11)
        return z;
    auto sachwert = [&] { z.Hinzufuegen("SACHWERT", "SACHWERT.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID"); };
    auto land = [&] { z.Hinzufuegen("UNBEBAURLAND", "UNBEBAURLAND.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID"); };
    auto gebaeude = [&] { z.Hinzufuegen("GEBAEUDE", "GEBAEUDE.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID"); };
    // the building costs of 2000 are joined only where the fictive
    // construction year is read from them: a building without them would
    // drop out of every table
    const bool fiktiv = Baujahrtabelle() == QLatin1String("NHK_2000");
    auto nhk = [&] {
        if (fiktiv)
            z.Hinzufuegen("NHK_2000", "NHK_2000.ID_GEBAEUDE=GEBAEUDE.ID");
    };
    auto teileigentum = [&] { z.Hinzufuegen("TEILEIGENTUM", "TEILEIGENTUM.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID"); };
    if (!Detail && u <= 9) {
        sachwert();
        land();
        gebaeude();
        nhk();
    } else if (!Detail) {
        teileigentum();
        gebaeude();
        nhk();
    } else {
        sachwert();
        land();
        nhk();
        gebaeude();
        if (u >= 10)
            teileigentum();
    }
    return z;
}

QStringList TEintragNodeDataTyp4::Zeilentexte(int Untertyp)
{
    if (Untertyp == 10 || Untertyp == 11)
        return Wohnungseigentum_Zeilentexte();
    const bool nf = Untertyp >= 7;
    const QString kurz = nf ? QStringLiteral("NF") : QStringLiteral("WF");
    const QString lang = nf ? QStringLiteral("Nutzfläche") : QStringLiteral("Wohnfläche");
    // These 14 captions fill rows 2 to 15, the numbers used in the Wertdef list of Berechnen:
    // price 3 to 5, plot area 6 to 8, count with known area 9, price per m² 10 to 12, living or
    // usable area 13 to 15.
    return {QStringLiteral("Anzahl Verträge"),
            QStringLiteral("Ø ber. Kaufpreis [€]"),
            QStringLiteral("Min. ber. Kaufpreis [€]"),
            QStringLiteral("Max. ber. Kaufpreis [€]"),
            QStringLiteral("Ø Fläche [m²]"),
            QStringLiteral("Min. Fläche [m²]"),
            QStringLiteral("Max. Fläche [m²]"),
            QStringLiteral("Anzahl Verträge %1 > 0m²").arg(kurz),
            QStringLiteral("Ø ber. Kaufpreis [€/m²]"),
            QStringLiteral("Min. ber. Kaufpreis [€/m²]"),
            QStringLiteral("Max. ber. Kaufpreis [€/m²]"),
            QStringLiteral("Ø %1 [m²]").arg(lang),
            QStringLiteral("Min. %1 [m²]").arg(lang),
            QStringLiteral("Max. %1 [m²]").arg(lang)};
}

void TEintragNodeDataTyp4::Berechnen(bool Mit_Wartefenster)
{
    if (ID_Suchprofil_Ist_Null() && ID_Suchprofil_Detail_Ist_Null())
        return;
    const auto [warten, jahre, detail, suche] = Berechnung_Beginnen(Mit_Wartefenster);
    // Tables 1 to 4 are created here if need be and emptied, 5 and 6 just when they exist, so
    // results of an earlier run are gone before the exits below.
    for (int nr = 1; nr <= 6; ++nr)
        if (nr <= 4 || Tabelle_Vorhanden(nr))
            Get_Tabelle(nr).Alle_Leeren();
    if (jahre.isEmpty())
        return;
    const int u = Get_Untertyp();
    if (u < 1 || u > 11)
        throw qz::Exception(QStringLiteral("Für den Untertyp %1 wurde noch keine Exportroutine realisiert.").arg(u));
    if (!Einstellungen) {
        qz::MessageDlg(QStringLiteral("Individualeinstellungen wurden nicht zugewiesen."), qz::MessageType::Error,
                       qz::DialogButton::Ok);
        return;
    }
    std::unique_ptr<qz::fb::Transaction> t = Datenbank().Create_IBTransaction();
    t->start();
    Lauf l {*t, jahre, suche, detail, Baujahrtabelle() + QStringLiteral(".BAUJAHR"), 2, false, {}, {}};
    l.wte = Ist_WTE();
    l.neubau = Einstellungen->Gruppen(l.wte).Get_Neubau();
    if (l.wte) {
        // Rows 4 to 9 follow the condominium captions, with row 3 counting the contracts of known
        // living area; a price needs FLAECHE_MEH_P above 0 to enter.
        l.werte = {{"REL_KAUFPREIS", Get_Ausreisserschranke(1), 4, 5, 6, 5, 0, false, "FLAECHE_MEH_P"},
                   {"FLAECHE_MEH_P", Get_Ausreisserschranke(2), 7, 8, 9, 3, 3, true}};
    } else {
        const int kpQm = u >= 7 ? 7 : 6;
        l.wfnf = u >= 7 ? QStringLiteral("SACHWERT.FLAECHE_MEH_G AS WFNF")
                        : QStringLiteral("SACHWERT.FLAECHE_MEH_P AS WFNF");
        l.werte = {{"KAUFPREIS_BEREINIGT", Get_Ausreisserschranke(1), 3, 4, 5, 9},
                   {"GR_GESAMTFLAECHE", Get_Ausreisserschranke(2), 6, 7, 8, 3},
                   {"BER_KP_WFNF", Get_Ausreisserschranke(3), 10, 11, 12, kpQm, 0, false, "WFNF"},
                   {"WFNF", Get_Ausreisserschranke(4), 13, 14, 15, 3, 9}};
    }
    const Baujahrsgruppen &g = Einstellungen->Gruppen(l.wte);
    const int letztes = jahre.last().toInt();
    // The latest construction year that is no new building for a sale of the last year: with 2010
    // and a span of 2 it is 2007, as Neubauten takes 2008 onwards. This relies on the list of
    // years ending with the latest.
    const int bisNeu = letztes - l.neubau - 1;
    Tabellentitel[0] = QStringLiteral("Neubauten");
    Neubauten(l, Get_Tabelle(1));
    if (u >= 7 && u <= 9) {
        Tabellentitel[1] = QStringLiteral("sonstige Baujahre, ohne Neubauten");
        Baujahrsgruppe(l, Get_Tabelle(2), 10, bisNeu);
    } else {
        Tabellentitel[1] = g.Bezeichnung(2);
        Baujahrsgruppe(l, Get_Tabelle(2), g.Get_GR2_VON(), bisNeu);
        // A group's number is its table number, while its title sits one index lower. The title is
        // set even where the group is not configured; its table then stays as it was emptied above
        // or, for 5, may not exist.
        for (int gruppe : {3, 4, 5}) {
            Tabellentitel[static_cast<size_t>(gruppe - 1)] = g.Bezeichnung(gruppe);
            if (g.Gesetzt(gruppe))
                Baujahrsgruppe(l, Get_Tabelle(gruppe), g.Get_VON(gruppe), g.Get_BIS(gruppe));
        }
        Tabellentitel[5] = g.Bezeichnung(6);
        Baujahrsgruppe(l, Get_Tabelle(6), 10, g.Get_GR6_BIS());
    }
    t->commit();
}

// Per year column the number of rows and each value's list.
struct TEintragNodeDataTyp4::Sammlung {
    // listen is built in the order of defs, and both methods below rely on equal indexes.
    Sammlung(int spalten, const std::vector<eintrag_typ4::Wertdef> &werte)
        : anzahl(static_cast<size_t>(spalten), 0)
        , defs(werte)
    {
        for (const eintrag_typ4::Wertdef &d : werte)
            listen.push_back(std::make_unique<TEintragNodeDataStatistik::Jahresmittel>(spalten, d.schranke));
    }
    void Zeile(int spalte, const QVariantMap &r)
    {
        if (spalte < 0 || spalte >= static_cast<int>(anzahl.size()))
            return;
        // Counts the row before its values are looked at, so row 2 includes sales with no usable
        // price or area.
        ++anzahl[static_cast<size_t>(spalte)];
        for (size_t i = 0; i < defs.size(); ++i) {
            const double w = r.value(QString::fromLatin1(defs[i].feld)).toDouble();
            // Leaves out a price per m² whose area is null, 0 or negative. With WFNF 0 and
            // BER_KP_WFNF 1500 the sale is counted, yet 1500 enters neither the mean nor the
            // minimum and maximum.
            if (defs[i].flaeche && !(r.value(QString::fromLatin1(defs[i].flaeche)).toDouble() > 0))
                continue;
            if (defs[i].nurPositiv ? w > 0 : !Ist_Null(w))
                listen[i]->Hinzufuegen(spalte, w);
        }
    }
    // The search profile's rows: counts, minima and maxima; the detail
    // profile's: the means.
    void Schreiben(TGMBErgebnisTabelle &t, bool suche) const
    {
        for (int s = 2; s < static_cast<int>(anzahl.size()); ++s) {
            if (suche && anzahl[static_cast<size_t>(s)] > 0)
                t.Element(2, s).Set_Anzahl(anzahl[static_cast<size_t>(s)]);
            for (size_t i = 0; i < defs.size(); ++i) {
                const eintrag_typ4::Wertdef &d = defs[i];
                const auto &l = *listen[i];
                if (!suche) {
                    if (double m = 0; l.Mittel(s, m))
                        t.Element(d.mittel, s).Set_Zahl(d.art, m);
                } else if (l.Anzahl(s) > 0) {
                    t.Element(d.minimum, s).Set_Zahl(d.art, l.Minimum(s));
                    t.Element(d.maximum, s).Set_Zahl(d.art, l.Maximum(s));
                    if (d.anzahlzeile)
                        t.Element(d.anzahlzeile, s).Set_Anzahl(l.Anzahl(s));
                }
            }
        }
    }
    std::vector<int> anzahl;
    std::vector<eintrag_typ4::Wertdef> defs;
    std::vector<std::unique_ptr<TEintragNodeDataStatistik::Jahresmittel>> listen;
};

// Lays out the table and runs the reader once for each profile that is set, with a new Sammlung
// each time, so the means see detail rows alone and the counts and extremes see search rows alone.
void TEintragNodeDataTyp4::Tabelle_Fuellen(Lauf &L, TGMBErgebnisTabelle &T, const Lesen &Profil_Lesen)
{
    Tabelle_Anlegen(T, L.jahre, QString(), Zeilentexte(Get_Untertyp()));
    const int spalten = static_cast<int>(L.jahre.size()) + 2;
    for (const bool suche : {true, false}) {
        const qz::gmb::Profiltext &text = suche ? L.suche : L.detail;
        if (text.isEmpty())
            continue;
        Sammlung s(spalten, L.werte);
        Profil_Lesen(text, suche, s);
        s.Schreiben(T, suche);
    }
    if (L.wte)
        Vorjahresveraenderung_Anfuegen(T, 0);
}

// Runs one query per registration year, because the lower limit for the construction year moves
// with the sale: with a span of 2, sales of 2010 take buildings from 2008 on, sales of 2009 from
// 2007. There is no upper limit, so a building finished after its sale counts as new too.
void TEintragNodeDataTyp4::Neubauten(Lauf &L, TGMBErgebnisTabelle &T)
{
    Tabelle_Fuellen(L, T, [&](const qz::gmb::Profiltext &text, bool, Sammlung &s) {
        QStringList z {QStringLiteral("  select")};
        if (L.wte) {
            z << QStringLiteral("    vertragsdaten.id,") << QStringLiteral("    vertragsdaten.reg_jahr,")
              << QStringLiteral("    teileigentum.REL_KAUFPREIS,") << QStringLiteral("    GEBAEUDE.FLAECHE_MEH_P")
              << QStringLiteral("  from") << text.Text << QStringLiteral("AND");
        } else {
            z << QStringLiteral("    distinct") << QStringLiteral("    vertragsdaten.id,")
              << QStringLiteral("    vertragsdaten.reg_jahr,") << QStringLiteral("    vertragsdaten.GR_GESAMTFLAECHE,")
              << QStringLiteral("    unbebaurland.KAUFPREIS_BEREINIGT,") << QStringLiteral("    SACHWERT.BER_KP_WFNF,")
              << QStringLiteral("    ") + L.wfnf << QStringLiteral("  from") << text.Text << kGarage
              << QStringLiteral("AND");
        }
        z << QStringLiteral(" (") << QStringLiteral("  (NOT %1 IS NULL) AND").arg(L.baujahr)
          << QStringLiteral("  (%1>=:BjVon1)").arg(L.baujahr) << QStringLiteral(" )")
          << QStringLiteral("AND VERTRAGSDATEN.REG_JAHR=:REG_JAHR");
        if (!L.wte)
            z << QStringLiteral("AND GEBAEUDE.HAUPTGEBAEUDE<>0");
        qz::fb::Statement q(&Datenbank().Hauptdatenbank(), &L.t);
        q.setSql(z.join(u'\n'));
        // The year's position gives the column, i + 2, without a lookup. An entry that is no whole
        // number is passed over and its column stays empty.
        for (int i = 0; i < L.jahre.size(); ++i) {
            bool ganz = false;
            const int jahr = L.jahre[i].toInt(&ganz);
            if (!ganz)
                continue;
            q.param(QStringLiteral("REG_JAHR")).setValue(jahr);
            q.param(QStringLiteral("BjVon1")).setValue(jahr - L.neubau);
            q.execute();
            for (; !q.eof(); q.next())
                s.Zeile(i + 2, qz::gmb::Zeile_Lesen(q));
            // Closes the cursor so that the statement can be executed again with the next year.
            q.close();
        }
    });
}

// Reads the sales of the listed years at once for a fixed range of construction years, both ends
// included. A range with Von above Bis brings no rows and leaves a table of captions.
void TEintragNodeDataTyp4::Baujahrsgruppe(Lauf &L, TGMBErgebnisTabelle &T, int Von, int Bis)
{
    const QString bedingung = Jahresbedingung(L.jahre);
    Tabelle_Fuellen(L, T, [&](const qz::gmb::Profiltext &text, bool suche, Sammlung &s) {
        // Whatever the variant, the construction year is selected, because the loop below filters
        // on it; its key is BAUJAHR for both possible tables.
        QStringList z {QStringLiteral("  select")};
        if (L.wte) {
            z << QStringLiteral("    vertragsdaten.id,") << QStringLiteral("    vertragsdaten.reg_jahr,")
              << QStringLiteral("    teileigentum.REL_KAUFPREIS,") << QStringLiteral("    GEBAEUDE.FLAECHE_MEH_P,")
              << QStringLiteral("    %1").arg(L.baujahr) << QStringLiteral("  from") << text.Text;
        } else if (suche) {
            z << QStringLiteral("    distinct") << QStringLiteral("    vertragsdaten.id,")
              << QStringLiteral("    vertragsdaten.reg_jahr,") << QStringLiteral("    vertragsdaten.reg_nr_str,")
              << QStringLiteral("    vertragsdaten.GR_GESAMTFLAECHE,")
              << QStringLiteral("    unbebaurland.KAUFPREIS_BEREINIGT,") << QStringLiteral("    %1,").arg(L.baujahr)
              << QStringLiteral("    SACHWERT.BER_KP_WFNF,") << QStringLiteral("    ") + L.wfnf
              << QStringLiteral("  from") << text.Text;
        } else {
            // no DISTINCT: a sale the joins bring twice enters the means twice
            z << QStringLiteral("    vertragsdaten.reg_jahr,") << QStringLiteral("    vertragsdaten.GR_GESAMTFLAECHE,")
              << QStringLiteral("    unbebaurland.KAUFPREIS_BEREINIGT,") << QStringLiteral("    SACHWERT.BER_KP_WFNF,")
              << QStringLiteral("    %1,").arg(L.baujahr) << QStringLiteral("    ") + L.wfnf << QStringLiteral("  from")
              << text.Text;
        }
        if (!L.wte)
            z << kGarage;
        z << QStringLiteral("AND") << QStringLiteral(" (") << QStringLiteral("  (NOT %1 IS NULL) AND").arg(L.baujahr)
          << QStringLiteral("  ((%1>=:BjVon1) AND (%1<=:BjBis1))").arg(L.baujahr) << QStringLiteral(" )");
        if (!L.wte)
            z << QStringLiteral("AND GEBAEUDE.HAUPTGEBAEUDE<>0");
        z << bedingung;
        qz::fb::Statement q(&Datenbank().Hauptdatenbank(), &L.t);
        q.setSql(z.join(u'\n'));
        q.param(QStringLiteral("BjVon1")).setValue(Von);
        q.param(QStringLiteral("BjBis1")).setValue(Bis);
        q.execute();
        for (; !q.eof(); q.next()) {
            const QVariantMap r = qz::gmb::Zeile_Lesen(q);
            // a building of the last new-building years of its sale is no group member
            const int jahr = qRound(r.value(QStringLiteral("REG_JAHR")).toDouble());
            // The counterpart of the limit in Neubauten, so a building falls either there or here.
            // The range alone cannot do this, as bisNeu is taken from the last year: with 2010 and
            // a span of 2 a building of 2007 passes the query, yet for a sale of 2008 it is new,
            // since 2007 is not below 2006.
            if (qRound(r.value(QStringLiteral("BAUJAHR")).toDouble()) < jahr - L.neubau)
                s.Zeile(Jahresspalte(L.jahre, r.value(QStringLiteral("REG_JAHR"))), r);
        }
        q.close();
    });
}
