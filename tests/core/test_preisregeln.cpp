// The cleaned price is computed in three places: the entry window's field
// logic while a clerk types, the computation over any land dataset (the land
// price index's conversion) and the complete recalculation. All three take it
// from the contract rules; on one table of contracts they give the same
// figures as the rules.

#include "core/vertragsregeln.h"
#include "platform/data/updatesql.h"
#include "recalc/tdm_vertrag_komplettberechnung.h"
#include "tests/core/feldlogiktest.h"

using namespace qz;
using namespace qz::test;

namespace {

struct Preisfall {
    const char *name;
    int teilmarkt, objektart; // ART follows from both
    double kaufpreis, flaeche;
    double besonderheit; // one row of BESONDERHEITEN
    double teilflaeche, teilwert; // one deviating sub-area
    double anteil, von; // co-ownership share of the condominium row
    double te[5]; // parts, fittings, inventory, special use, parking
    // what all three write
    double bereinigt, flaecheBereinigt, qm;
};

// ART 3 is developing land, 2 a built-up plot, 4 agricultural land, 5 and 6
// condominium and part ownership (undeveloped land, ART 1, takes its cleaned
// price in the recalculation only with a land price adjustment).
// clang-format off
const Preisfall kPreisfaelle[] = {
    {"ohne Abzüge",                  1, 3,  250000,    1000,   0,      0,    0,    1,   1,    {},                             250000,    1000, 250},
    {"Besonderheit und Teilfläche",  1, 4,  250000,    1000,   10000,  200,  0,    1,   1,    {},                             240000,    800,  300},
    {"Teilfläche mit Wert",          1, 3,  250000,    1000,   10000,  200,  5000, 1,   1,    {},                             235000,    800,  293.75},
    {"krumme Werte",                 1, 4,  123456.78, 333.33, 1234.5, 0.33, 0,    1,   1,    {},                             122222.28, 333,  367.03},
    {"bebaut",                       2, 6,  500000,    600,    0,      0,    0,    1,   1,    {},                             500000,    600,  833.33},
    // the extras of the condominium row come off a condominium's price only
    {"Wohnungseigentum",             4, 13, 300000,    100,    0,      0,    0,    1,   1,    {1000, 2000, 3000, 4000, 5000}, 285000,    100,  2850},
    {"Extras ohne Wohnungseigentum", 1, 3,  300000,    100,    0,      0,    0,    1,   1,    {1000, 2000, 3000, 4000, 5000}, 300000,    100,  3000},
    // the sub-area's value counts with the share, its area in full
    {"Teileigentum mit Anteil",      4, 14, 300000,    100,    2000,   40,   8000, 250, 1000, {1000, 2000, 3000, 4000, 5000}, 281000,    60,   4683.33},
    // the sub-areas take the whole plot: no price per m²
    {"ohne bereinigte Fläche",       1, 4,  10000,     50,     0,      50,   0,    1,   1,    {},                             10000,     0,    kLeer},
};
// clang-format on

} // namespace

TEST_F(FeldlogikTest, ThreeCallersOfTheCleanedPriceAgreeWithTheRules)
{
    TDM_Vertrag_Komplettberechnung::Optionsdialog_Anzeigen() = [](QObject *, recalc::Neuberechnungsoptionen &) {
        return true;
    };
    for (const Preisfall &f : kPreisfaelle) {
        SCOPED_TRACE(f.name);
        const int id = anlegen(f.teilmarkt, f.objektart);
        const int art = TDM_Datenbanken::Get_ART_aus_Teilmarkt(f.teilmarkt, f.objektart);
        preiszeilen(id, {f.besonderheit,
                         0,
                         f.teilflaeche,
                         f.teilwert,
                         {f.te[0], f.te[1], f.te[2], f.te[3], f.te[4]},
                         f.anteil,
                         f.von});

        // the rules on the contract's record
        vertragsregeln::Vertragssatz satz;
        satz.Art = art;
        satz.Kaufpreis = f.kaufpreis;
        satz.Gesamtflaeche = f.flaeche;
        satz.Summe_Besonderheiten =
            f.besonderheit + (vertragsregeln::Ist_Wohnungseigentum(art) ? f.teilwert * f.anteil / f.von : f.teilwert);
        satz.Flaeche_Abw_Teilbereiche = f.teilflaeche;
        satz.Abzuege = {f.te[0], f.te[1], f.te[2], f.te[3], f.te[4]};
        EXPECT_DOUBLE_EQ(static_cast<double>(vertragsregeln::Kaufpreis_Bereinigt(satz)), f.bereinigt);
        EXPECT_DOUBLE_EQ(static_cast<double>(vertragsregeln::Flaeche_Bereinigt(satz)), f.flaecheBereinigt);
        const std::optional<long double> qm = vertragsregeln::Kaufpreis_Bereinigt_qm(satz);
        EXPECT_TRUE(GleichOderLeer(qm ? static_cast<double>(*qm) : kLeer, f.qm));

        struct Zahlen {
            double bereinigt, flaeche, qm;
        };
        const auto pruefen = [&f](const char *wer, const Zahlen &z) {
            EXPECT_TRUE(GleichOderLeer(z.bereinigt, f.bereinigt)) << wer;
            EXPECT_TRUE(GleichOderLeer(z.flaeche, f.flaecheBereinigt)) << wer;
            EXPECT_TRUE(GleichOderLeer(z.qm, f.qm)) << wer;
        };
        const auto zahlen = [](const data::DataSet &ds) {
            return Zahlen {wert(ds, "KAUFPREIS_BEREINIGT"), wert(ds, "GRUNDSTUECKSFLAECHE_BEREINIGT"),
                           wert(ds, "KAUFPREIS_BEREINIGT_QM")};
        };

        // 1. the field logic, as the clerk types area and price
        oeffnen(id);
        setze(v(), "GR_GESAMTFLAECHE", f.flaeche);
        setze(v(), "KAUFPREIS", f.kaufpreis);
        ASSERT_TRUE(land().isActive());
        EXPECT_TRUE(GleichOderLeer(wert(land(), "SUMME_BESONDERHEITEN"), satz.Summe_Besonderheiten));
        pruefen("Feldlogik", zahlen(land()));
        dm->Close_Vertragsdaten();

        // 2. over a land dataset, from the stored contract
        exec(QStringLiteral("UPDATE VERTRAGSDATEN SET KAUFPREIS=%1, GR_GESAMTFLAECHE=%2 WHERE ID=%3")
                 .arg(f.kaufpreis, 0, 'f', 2)
                 .arg(f.flaeche, 0, 'f', 2)
                 .arg(id));
        exec(QStringLiteral("UPDATE OR INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, SUMME_BESONDERHEITEN) VALUES "
                            "(%1, %2) MATCHING (ID_VERTRAGSDATEN)")
                 .arg(id)
                 .arg(satz.Summe_Besonderheiten, 0, 'f', 2));
        {
            std::unique_ptr<fb::Transaction> t = dm->Create_IBTransaction();
            data::Query q(dm->IBDatabase_Quendra, t.get());
            data::UpdateSQL u(QStringLiteral("UNBEBAURLAND"), QStringLiteral("ID_VERTRAGSDATEN"));
            q.setUpdateObject(&u);
            q.sql().setText(QStringLiteral("SELECT ID_VERTRAGSDATEN, SUMME_BESONDERHEITEN, KAUFPREIS_BEREINIGT, "
                                           "KAUFPREIS_BEREINIGT_QM, GRUNDSTUECKSFLAECHE_BEREINIGT FROM UNBEBAURLAND "
                                           "WHERE ID_VERTRAGSDATEN=%1")
                                .arg(id));
            q.open();
            dm->Calc_Kaufpreis_Bereinigt_DataSet(q);
            pruefen("Datenmenge", zahlen(q));
        }

        // 3. the complete recalculation of the stored contract
        TDM_Vertrag_Komplettberechnung lauf(nullptr, *dm, id, false, true, false);
        lauf.Pfad_Nachschlagetabellen = QStringLiteral("/nicht/vorhanden/");
        QStringList hinweise;
        recalc::Neuberechnungsoptionen optionen;
        ASSERT_TRUE(lauf.Neuberechnung_Vertraege(optionen, 1, false, hinweise))
            << lauf.Fehler.join(QLatin1Char('\n')).toStdString();
        const auto gespeichert = [this, id](const char *spalte) {
            const QVariant w = scalar(QStringLiteral("SELECT %1 FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=%2")
                                          .arg(QString::fromLatin1(spalte))
                                          .arg(id));
            return w.isNull() ? kLeer : w.toDouble();
        };
        EXPECT_TRUE(GleichOderLeer(gespeichert("SUMME_BESONDERHEITEN"), satz.Summe_Besonderheiten));
        pruefen("Neuberechnung", {gespeichert("KAUFPREIS_BEREINIGT"), gespeichert("GRUNDSTUECKSFLAECHE_BEREINIGT"),
                                  gespeichert("KAUFPREIS_BEREINIGT_QM")});
    }
    TDM_Vertrag_Komplettberechnung::Optionsdialog_Anzeigen() = nullptr;
}
