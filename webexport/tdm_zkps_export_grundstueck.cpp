// The land of a contract in the export: its features and standard land
// value, location, land register with parcels and land uses, the parties,
// the procedure area, the derived land values, index values, free fields
// and the hereditary building right.
#include "platform/data/rowkeeper.h"
#include "webexport/tdm_zkps_export.h"
#include "webexport/zkps_hilfen.h"

#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"

#include <cmath>

namespace qz::webexport {

namespace {

// The uses of agricultural land that a community-need contract exports as
// special-use areas.
bool Ist_Landwirtschaft(const QString &nutzung)
{
    // The text is lowered first, so "Ackerland" and "ACKERLAND" both match. New entries in this
    // list must therefore be written in lower case.
    return Eines_von(nutzung.toLower(), {"landwirtschaft", "ackerland", "grünland", "sonderkultur", "forstwirtschaft"});
}

} // namespace

// L, LZ and FL take a column name, not a value, and read it from the land query. Since they pass
// no row, the result depends on where that query stands at the moment of the call.
QString TDM_ZKPS_Export::L(const char *spalte) const
{
    return Text(*IBQuery_UnbebautesBaureifesLand, QString::fromLatin1(spalte));
}

double TDM_ZKPS_Export::LZ(const char *spalte) const
{
    return Zahl(*IBQuery_UnbebautesBaureifesLand, QString::fromLatin1(spalte));
}

void TDM_ZKPS_Export::FL(const char *feld, const char *spalte)
{
    F(QString::fromLatin1(feld), *IBQuery_UnbebautesBaureifesLand, QString::fromLatin1(spalte));
}

// The argument names the column that holds the key. The key is read with L and then looked up in
// N_ART_BAUL_NUTZ, so callers compare the returned text, such as "Garten" or "Gr", and not the
// key.
QString TDM_ZKPS_Export::Art_Nutzung(const char *spalte)
{
    return Lese_Nachschlagewert(QStringLiteral("N_ART_BAUL_NUTZ"), L(spalte));
}

QString TDM_ZKPS_Export::Datum(const char *spalte) const
{
    const data::Field *f = Feld(*IBQuery_UnbebautesBaureifesLand, QString::fromLatin1(spalte));
    // A column that is absent and a column that is null both give an empty text, so callers need
    // no check of their own before passing the date on.
    return f && !f->isNull() ? qz::text::dateToStr(f->asDate()) : QString();
}

void TDM_ZKPS_Export::Schreibe_Entwicklungsstufe(const char *spalte)
{
    // The looked-up text only decides whether the stage is exported. What is handed over is the
    // column itself, and for stages other than these two the field is not touched.
    const QString stufe = Lese_Nachschlagewert(QStringLiteral("N_ENTWICKLUNGSSTUFE"), L(spalte));
    if (stufe == QLatin1String("Bauerwartungsland") || stufe == QLatin1String("Rohbauland"))
        FL("l_entwicklungszustand_wb", spalte);
}

// Agricultural and forestry contracts take the first large branch, the rest take the second, and
// both fill the brw_ fields from the land query. The planning figures, location, kind of use and
// development state after that are shared by both branches. With an inactive query nothing is
// exported, not even the remarks at the end, which do not come from that query.
void TDM_ZKPS_Export::Schreibe_Grundstueck()
{
    if (!IBQuery_UnbebautesBaureifesLand->isActive())
        return;
    // Teilmarkt 14 counts as agricultural only with Objektart 4. Inside this branch a test for
    // Teilmarkt 14 therefore implies Objektart 4, and a test that excludes 10 and 14 leaves only
    // Teilmarkt 9.
    const bool luf = Teilmarkt == 9 || Teilmarkt == 10 || (Teilmarkt == 14 && Objektart == 4);
    if (luf) {
        if (L("BES_FL_LF_WEGEN_FLAG") == QLatin1String("1"))
            W(QStringLiteral("l_entwicklungszustand_luf"),
              QStringLiteral("besondere Fläche der Land- u. Forstwirtschaft"));
        FL("hoehenlage", "LAGE_HOEHE");
        // The export takes the reciprocal of the stored factor: a stored 0.8 becomes 1 / 0.8 =
        // 1.25. The test for zero prevents a division by zero.
        if (LZ("LAGE_HOEHE_FAKT") != 0)
            W(QStringLiteral("faktor_hoehenlage"), G(1 / LZ("LAGE_HOEHE_FAKT")));
        FL("entfernung_naechster_ort", "LAGE_ENTFERNUNG");
        FL("entfernung_grdst_erwerber", "LAGE_ENTF_ERWERBER");
        if (Teilmarkt != 10)
            FL("l_wegeerschliessung", "LAGE_WEGEERSCHL");
        FL("l_waldrand", "LAGE_WALDRAND");
        // The twelve remaining factors are multiplied and exported as one reciprocal. If one is
        // 0.5 and the others are 1, p is 0.5 and the result is 2. A single factor of zero makes p
        // zero, and the field is then left out. The height factor is not in the list because it
        // has its own field above.
        double p = 1;
        for (const char *f :
             {"LAGE_HIMMEL_FAKT", "LAGE_ENTFERNUNG_FAKT", "LAGE_ENTF_ERWERBER_FAKT", "LAGE_WEGEERSCHL_FAKT",
              "LAGE_WALDRAND_FAKT", "LAGE_FNP_DARST_FAKT", "LAGE_SONSTIGE_FAKT", "GRDST_BREITE_FAKT",
              "GRDST_TIEFE_FAKT", "GRDST_ZUSCHNITT_FAKT", "GRDST_HAENGIGKEIT_FAKT", "GRDST_GUETEKLASSE_FAKT"})
            p *= LZ(f);
        if (p != 0)
            W(QStringLiteral("faktor_sonstiges"), G(1 / p));
        if (Teilmarkt != 10 && Teilmarkt != 14)
            FL("l_nichtbaul_nutzung", "UEBERW_NUTZUNGSART");
        if (Teilmarkt == 14)
            W(QStringLiteral("l_nutzung_sonstflaechen"), Ermittle_Art_baulicher_Nutzung());
        if (Teilmarkt == 10) {
            // The cases are tried in order. A garden whose contract has ARRONDIERUNG_FLAG "0" gets
            // the fixed text, a contract accepted by Ist_Sonstige_Flaeche gets the translated use,
            // and the rest pass the column unchanged.
            if (Art_Nutzung("BAUW_ART_NUTZUNG") == QLatin1String("Garten")
                && Text(*IBQuery_Vertragsdaten, QStringLiteral("ARRONDIERUNG_FLAG")) == QLatin1String("0")) {
                W(QStringLiteral("l_nutzungsart_sonstflaechen"), QStringLiteral("priv. Nutzgarten ohne Gartenhaus"));
            } else if (Ist_Sonstige_Flaeche(Vertrag_ID)) {
                const QString t =
                    m_tabellen.Uebersetze_Schluessel(QStringLiteral("l_nichtbaul_nutzung"), L("UEBERW_NUTZUNGSART"))
                        .trimmed();
                // Without a translation, or with one made only of blanks, the column itself is
                // passed on, so an unknown use is not replaced by an empty text.
                if (t.isEmpty())
                    FL("l_nutzungsart_sonstflaechen", "UEBERW_NUTZUNGSART");
                else
                    W(QStringLiteral("l_nutzungsart_sonstflaechen"), t);
            } else {
                FL("l_nutzungsart_sonstflaechen", "UEBERW_NUTZUNGSART");
            }
        }
        if (Teilmarkt == 9)
            FL("l_nutzungsart_grdst_fluf", "UEBERW_NUTZUNGSART");
        W(QStringLiteral("l_erwerbszweck"), Lese_Nachschlagewert(QStringLiteral("N_NUTZUNG_A"), L("NUTZUNG_A")));
        FL("mittlerebreite", "GRDST_BREITE");
        FL("mittleretiefe", "GRDST_TIEFE");
        FL("l_grundstueckszuschnitt", "GRDST_ZUSCHNITT_TXT");
        FL("l_gelaendeverhaeltnisse", "GRDST_HAENGIGKEIT");
        const bool landwirtschaft14 = Teilmarkt == 14 && Objektart == 4;
        // The BR_ columns take precedence here, and the BRW_ columns serve only when BR_ZONE is
        // empty. The two sets are not mixed for number, date, value and area, so these four
        // describe the same zone.
        if (!L("BR_ZONE").isEmpty()) {
            FL("brw_nr", "BR_ZONE");
            W(QStringLiteral("brw_stichtag"), Datum("BR_STICHTAG"));
            FL("brw_wert", "BR_WERT");
            FL("brw_flaeche", "BR_FLAECHE");
            W(QStringLiteral("l_brw_nutzungsart"), Art_Nutzung("BR_ART"));
            W(QStringLiteral("l_brw_beitragszustand"), Ermittle_Abgabensituation(Teilmarkt));
            // BR_WERTZAHL is one column for two kinds of figure, and the kind of use decides which
            // field receives it: "A" the arable figure, "Gr" the grassland figure. For other kinds
            // it is not exported. The arable figure is further limited to Teilmarkt 9 by the two
            // exclusions.
            const QString art = Art_Nutzung("BR_ART");
            if (art == QLatin1String("A") && Teilmarkt != 10 && Teilmarkt != 14)
                FL("brw_ackerzahl", "BR_WERTZAHL");
            else if (art == QLatin1String("Gr"))
                FL("brw_gruenlandzahl", "BR_WERTZAHL");
            Schreibe_Entwicklungsstufe("BR_ENTWICKLUNGSSTUFE");
            // For Teilmarkt 14 the use of the land decides. An agricultural use passes the fixed
            // special-use text as l_nutzungsart, while any other use passes l_brw_nutzungsart once
            // more, this time from BRW_ART instead of BR_ART.
            if (landwirtschaft14) {
                if (Ist_Landwirtschaft(L("UEBERW_NUTZUNGSART")))
                    W(QStringLiteral("l_nutzungsart"), QStringLiteral("Sondernutzungsflächen (SN)"));
                else
                    W(QStringLiteral("l_brw_nutzungsart"), Art_Nutzung("BRW_ART"));
            }
        } else {
            FL("brw_nr", "BRW_ZONE");
            W(QStringLiteral("brw_stichtag"), Datum("BRW_STICHTAG"));
            FL("brw_wert", "BRW_WERT");
            FL("brw_flaeche", "BRW_FLAECHE");
            if (landwirtschaft14) {
                if (Ist_Landwirtschaft(L("UEBERW_NUTZUNGSART")))
                    W(QStringLiteral("l_nutzungsart"), QStringLiteral("Sondernutzungsflächen (SN)"));
            } else {
                W(QStringLiteral("l_brw_nutzungsart"), Art_Nutzung("BRW_ART"));
            }
            FL("brw_tiefe", "BRW_TIEFE");
            W(QStringLiteral("l_brw_beitragszustand"), Ermittle_Abgabensituation(Teilmarkt));
            Schreibe_Entwicklungsstufe("BRW_ENTWICKLUNGSSTUFE");
        }
    } else {
        // In this branch the BR_ columns are considered only for Teilmarkt 3 with Objektart 4, and
        // only if BR_ZONE holds more than blanks. The flag then switches all five fields below
        // together.
        const bool br = Teilmarkt == 3 && Objektart == 4 && !L("BR_ZONE").trimmed().isEmpty();
        // Teilmarkt 3 with Objektart 4 needs at least one filled zone, while other contracts pass
        // regardless. With BR_ZONE blank and BRW_ZONE "12" the BRW_ columns are used. With both
        // blank the five fields are skipped, but depth, contribution state and development stage
        // below are still handled.
        if (br || !(Teilmarkt == 3 && Objektart == 4) || !L("BRW_ZONE").trimmed().isEmpty()) {
            FL("brw_nr", br ? "BR_ZONE" : "BRW_ZONE");
            W(QStringLiteral("brw_stichtag"), Datum(br ? "BR_STICHTAG" : "BRW_STICHTAG"));
            FL("brw_wert", br ? "BR_WERT" : "BRW_WERT");
            FL("brw_flaeche", br ? "BR_FLAECHE" : "BRW_FLAECHE");
            W(QStringLiteral("l_brw_nutzungsart"), Art_Nutzung(br ? "BR_ART" : "BRW_ART"));
        }
        FL("brw_tiefe", "BRW_TIEFE");
        W(QStringLiteral("l_brw_beitragszustand"), Ermittle_Abgabensituation(Teilmarkt));
        // Teilmarkt 18 has its own stage column and passes it on unfiltered, whereas
        // Schreibe_Entwicklungsstufe lets just two stages through.
        if (Teilmarkt == 18)
            FL("l_entwicklungszustand_wb", "WBAUL_ENTWICKLUNGSSTUFE");
        else
            Schreibe_Entwicklungsstufe("BRW_ENTWICKLUNGSSTUFE");
    }
    // figures of the standard land value
    if (!(Teilmarkt == 9 && Objektart == 4)) {
        // Two slots each hold a kind and a figure, and the kind "1" leads to brw_gfz, "2" to
        // brw_grz. If the first slot is "2" with 0.4 and the second is "1" with 1.2, brw_gfz gets
        // 1.2 and brw_grz gets 0.4. When both slots hold the same kind, the first one wins.
        if (L("BRW_MASS_TEXT") == QLatin1String("1"))
            FL("brw_gfz", "BRW_MASS_FAKT");
        else if (L("BRW_MASS_TEXT_2") == QLatin1String("1"))
            FL("brw_gfz", "BRW_MASS_FAKT_2");
    }
    // This pair stands outside the condition above, so Teilmarkt 9 with Objektart 4 still exports
    // brw_grz although it skips brw_gfz.
    if (L("BRW_MASS_TEXT") == QLatin1String("2"))
        FL("brw_grz", "BRW_MASS_FAKT");
    else if (L("BRW_MASS_TEXT_2") == QLatin1String("2"))
        FL("brw_grz", "BRW_MASS_FAKT_2");
    if (Teilmarkt != 3) {
        // the slot of each planning figure: the first of the three that
        // holds its number
        const auto slot = [this](const char *nummer) {
            // The column name is built in a temporary byte array. It lives until the end of the
            // whole condition, and L copies it into a QString, so the pointer stays valid for the
            // call. Splitting the expression and keeping just the pointer would break that.
            for (int k = 1; k <= 3; ++k)
                if (L(QStringLiteral("MASS_%1").arg(k).toLatin1().constData()) == QLatin1String(nummer))
                    return k;
            // Zero means that no slot holds the number. The callers rely on it, as their if
            // statements treat zero as false and then read no column.
            return 0;
        };
        // The slot number selects the matching value columns. If MASS_2 holds "1", k is 2 and the
        // values come from MASS_BPLAN_2 and MASS_TATS_2.
        if (const int k = slot("1")) {
            F(QStringLiteral("gfz_zulaessig"), *IBQuery_UnbebautesBaureifesLand,
              QStringLiteral("MASS_BPLAN_%1").arg(k));
            F(QStringLiteral("gfz_wertrelevant"), *IBQuery_UnbebautesBaureifesLand,
              QStringLiteral("MASS_TATS_%1").arg(k));
        }
        if (const int k = slot("2"))
            F(QStringLiteral("grz"), *IBQuery_UnbebautesBaureifesLand, QStringLiteral("MASS_BPLAN_%1").arg(k));
        if (const int k = slot("3"))
            F(QStringLiteral("baumassenzahl"), *IBQuery_UnbebautesBaureifesLand,
              QStringLiteral("MASS_BPLAN_%1").arg(k));
        W(QStringLiteral("l_erschliessungszustand"), Ermittle_Erschliessungsbeitrag());
        FL("erschliessungskosten", "ANP_ZUSCHLAEGE");
        FL("mittlerebreite", "GRDST_BREITE");
        FL("mittleretiefe", "GRDST_TIEFE");
        FL("l_grundstueckszuschnitt", "GRDST_ZUSCHNITT_TXT");
        FL("vollgeschosse_planungsrecht", "BAUW_VOLLGESCHOSSE");
    }
    // Schreibe_Lage fills the same field from LAGEQUALITAET under the same exclusion of 16 and 17,
    // so a change to this condition has to be made in both places.
    if (Teilmarkt != 16 && Teilmarkt != 17)
        FL("l_wohnlage", "LAGE_RELATIV_TXT");
    FL("faktor_lage", "LAGE_RELATIV_FAKT");
    if (Teilmarkt != 3) {
        FL("l_grundstuecksausrichtung", "LAGE_HIMMEL_TXT");
        FL("l_grundstuecksart", "LAGE_ERSCHLIESS_TXT");
    }
    // the kind of land use
    const QString u = Ermittle_Art_baulicher_Nutzung();
    // A key of zero in BRW_ART counts as not set, and the lookup then falls back to BR_ART. The
    // number is tested, not the looked-up text, so a nonzero key without an entry does not fall
    // back.
    const auto brw_oder_br = [this] { return LZ("BRW_ART") != 0 ? Art_Nutzung("BRW_ART") : Art_Nutzung("BR_ART"); };
    QString nutzungsart;
    // The order of these cases matters, because combinations with an Objektart come before the
    // broader ones. Teilmarkt 3 with an Objektart other than 1 or 4 reaches the last branch and
    // takes u. For agricultural land of Teilmarkt 14 the text stays empty here, since the fixed
    // text was already passed in the branch above.
    if (Teilmarkt == 14 && Objektart == 4) {
        if (!Ist_Landwirtschaft(L("UEBERW_NUTZUNGSART")))
            nutzungsart = u;
    } else if (Teilmarkt == 14 && Objektart == 1) {
        nutzungsart = Art_Nutzung("BRW_ART");
    } else if (Teilmarkt == 3 && Objektart == 1) {
        const QString k = Art_Nutzung("BAUW_ART_NUTZUNG");
        // A garden is not exported as the kind of use. The kind belonging to the standard land
        // value takes its place.
        nutzungsart = k.toLower() != QLatin1String("garten") ? k : brw_oder_br();
    } else if (Teilmarkt == 3 && Objektart == 4) {
        // Teilmarkt 9 has an empty branch right after this one on purpose of the flow: it keeps
        // nutzungsart empty, and without it these contracts would fall through to the last branch
        // and take u.
        nutzungsart = brw_oder_br();
    } else if (Teilmarkt == 9) {
    } else if (Teilmarkt == 10) {
        // A garden takes the kind from BRW_ART even when that key is zero. Without a garden, a
        // zero key leads to u instead.
        nutzungsart = Art_Nutzung("BAUW_ART_NUTZUNG").toLower() == QLatin1String("garten") ? Art_Nutzung("BRW_ART")
                      : LZ("BRW_ART") != 0                                                 ? Art_Nutzung("BRW_ART")
                                                                                           : u;
    } else {
        nutzungsart = u;
    }
    W(QStringLiteral("l_nutzungsart"), nutzungsart);
    W(QStringLiteral("l_planungsrecht_oertlich"),
      Lese_Nachschlagewert(QStringLiteral("N_BAUW_PLANUNGSRECHT"), L("BAUW_PLANUNGSRECHT")));
    W(QStringLiteral("l_art_wertrelevante_nutzung"), Ermittle_Wertrelevante_Nutzung());
    const QString typ = Lese_Nachschlagewert(QStringLiteral("N_TYP_BAUL_NUTZ"), L("BAUW_TYP"));
    // These trades and the building style exclude each other. When typ is one of the six, the
    // style is not looked at, otherwise it is exported if it is set, with an empty text and "0"
    // both counting as not set.
    if (Eines_von(typ, {"Handel", "Büro/Verwaltung", "Produktion", "Lager", "Industrie", "Gastronomie"}))
        W(QStringLiteral("l_gewerbezweig"), typ);
    else if (!L("BAUWEISE").isEmpty() && L("BAUWEISE") != QLatin1String("0"))
        W(QStringLiteral("l_planungsrechtliche_festsetzung"),
          Lese_Nachschlagewert(QStringLiteral("N_BAUWEISE"), L("BAUWEISE")));
    W(QStringLiteral("l_strassenausbauzustand"), Ermittle_Erschliessungsdetail(L("ERSCHL_DETAIL_STRASSEN")));
    // Only the value "1" produces an entry. For other values the field is not passed at all,
    // unlike the energy connection below, which is handed over in each case.
    if (L("ERSCHL_DETAIL_ABWASSER") == QLatin1String("1"))
        W(QStringLiteral("l_abwasseranschluss"), QStringLiteral("Ja, Kanal"));
    W(QStringLiteral("energieanschluss"), Ermittle_Wahrheitswert(L("ERSCHL_DETAIL_ENERGIE")));
    // Schreibe_Bodenwerte passes the same column to the same field for these contracts, so both
    // places should be kept in step.
    if (Teilmarkt == 4 || Teilmarkt == 5 || Objektart == 8 || Objektart == 10)
        FL("faktor_gsform", "GRDST_ZUSCHNITT_FAKT");
    W(QStringLiteral("bemerkungen_vertragsdaten"), Ermittle_Bemerkungen(Vertrag_ID));
}

void TDM_ZKPS_Export::Schreibe_Lage()
{
    if (Teilmarkt != 16 && Teilmarkt != 17)
        FL("l_wohnlage", "LAGEQUALITAET");
    FL("l_gebietsunterteilung", "GEBIETSGLIEDERUNG");
}

// --- land register, parties, procedure area --------------------------------------------------------------------

void TDM_ZKPS_Export::Schreibe_Grundbuch()
{
    const auto stammdatum = [this](const char *k) { return Lese_Stammdatum(QString::fromLatin1(k)); };
    // The sheets are copied into two vectors so that this query can be closed before the parcels
    // and uses are read for each sheet. Ordering by ID fixes the order of the exported records.
    data::Query &blaetter = Zeilen(QStringLiteral("SELECT * FROM GRUNDBUCH WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID"),
                                   QStringLiteral("ID"), Vertrag_ID);
    // Holds the last numeric district key found on the first parcel of a sheet. It is declared
    // outside the loop, so a later sheet whose first parcel has no key goes on using the value of
    // the sheet before.
    qint64 k = 0;
    // Becomes true once a non-empty municipality code has been passed, which keeps later sheets
    // from setting it again.
    bool kennzeichen = false;
    std::vector<qint64> blattIds;
    // Entries of kopf and blattIds belong together by index, so both must be filled in the same
    // pass.
    struct Blatt {
        QString bezirk, blatt, band, lfd;
    };
    std::vector<Blatt> kopf;
    for (; !blaetter.eof(); blaetter.next()) {
        blattIds.push_back(qint64(Zahl(blaetter, QStringLiteral("ID"))));
        kopf.push_back(
            {Text(blaetter, QStringLiteral("GRUNDBUCHBEZIRK")), Text(blaetter, QStringLiteral("GRUNDBUCHBLATT")),
             Text(blaetter, QStringLiteral("GRUNDBUCHBAND")), Text(blaetter, QStringLiteral("GRUNDBUCH_LFD_NR"))});
    }
    blaetter.close();
    for (size_t b = 0; b < blattIds.size(); ++b) {
        // A sheet with neither district nor sheet number gets no land register record, but its
        // parcels are still exported below.
        if (!kopf[b].bezirk.isEmpty() || !kopf[b].blatt.isEmpty()) {
            TBaseClass &g = Vertrag->Neuer_Satz(TVertrag::Liste::Grundbuch, Satzart::Grundbuch);
            g.Setze_Wert(QStringLiteral("l_grundbuch"), kopf[b].bezirk);
            g.Setze_Wert(QStringLiteral("grundbuchblatt"), kopf[b].blatt);
            g.Setze_Wert(QStringLiteral("band"), kopf[b].band);
            g.Setze_Wert(QStringLiteral("lfdnr"), kopf[b].lfd);
        }
        data::Query &p = Zeilen(QStringLiteral("SELECT * FROM FLURSTUECKE WHERE ID_GRUNDBUCH=:ID ORDER BY ID"),
                                QStringLiteral("ID"), blattIds[b]);
        // Leaving here for a sheet without parcels guarantees that the reads of the first key
        // below find a row.
        if (p.isEmpty()) {
            p.close();
            continue;
        }
        const QString ersterSchluessel = Text(p, QStringLiteral("GEMARKUNGSSCHLUESSEL"));
        if (!ersterSchluessel.isEmpty()) {
            bool ok = false;
            // A key that is filled but not a whole number, or too large for 64 bits, ends the
            // method with an exception. Records already added for earlier sheets are not taken
            // back here. An empty key is accepted and leaves k as it is.
            k = ersterSchluessel.trimmed().toLongLong(&ok);
            if (!ok)
                throw std::runtime_error(
                    QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(ersterSchluessel).toStdString());
        }
        // The municipality code is sought in three steps: the key of the first parcel if the table
        // knows it, then the translated place name of the contract, then the master data. If all
        // of them are empty, the next sheet with parcels tries again.
        if (!kennzeichen) {
            QString text;
            if (!m_tabellen.Uebersetze_Schluessel(QStringLiteral("l_gemeindekennzeichen"), ersterSchluessel)
                     .isEmpty()) {
                // The translation serves only as a test here. The key field itself is handed over,
                // while the place name below is handed over in translated form.
                F(QStringLiteral("l_gemeindekennzeichen"), p, QStringLiteral("GEMARKUNGSSCHLUESSEL"));
                text = ersterSchluessel;
            } else {
                text = m_tabellen.Uebersetze_Schluessel(QStringLiteral("l_gemeindekennzeichen"),
                                                        Text(*IBQuery_Vertragsdaten, QStringLiteral("GR_ORTSNAME")));
                if (text.isEmpty())
                    text = stammdatum("l_gemeindekennzeichen");
                W(QStringLiteral("l_gemeindekennzeichen"), text);
            }
            kennzeichen = !text.isEmpty();
        }
        std::vector<qint64> parzellen;
        // The query still stands on the first parcel, because the reads above did not move it, so
        // that parcel gets its own record like the others.
        for (; !p.eof(); p.next()) {
            parzellen.push_back(qint64(Zahl(p, QStringLiteral("ID"))));
            TBaseClass &s = Vertrag->Neuer_Satz(TVertrag::Liste::Gemarkung, Satzart::Gemarkung);
            const auto f = [&](const char *feld, const char *spalte) {
                if (const data::Field *x = Feld(p, QString::fromLatin1(spalte)))
                    s.Setze_Feldwert(QString::fromLatin1(feld), *x);
            };
            // Takes the parcel's own value if the column is filled and the master datum otherwise.
            // A column missing from the query should not be expected to pass through f, which
            // skips it.
            const auto oder = [&](const char *feld, const char *spalte, const char *stamm) {
                if (!Text(p, QString::fromLatin1(spalte)).isEmpty())
                    f(feld, spalte);
                else
                    s.Setze_Wert(QString::fromLatin1(feld), stammdatum(stamm));
            };
            f("l_gemarkung", "GEMARKUNG");
            oder("flurnr", "FLUR", "flurnr");
            s.Setze_Wert(QStringLiteral("l_bezugssystem"), stammdatum("l_bezugssystem"));
            f("flurstzaehler", "FLURSTUCK_1");
            f("flurstnenner", "FLURSTUCK_2");
            // Rounding serves only the test for zero, and the unrounded column is exported. With a
            // part of 0.4 and a whole of 812 both fields take FLAECHE. With a part of 300 and a
            // whole of 0 both take TEILFLAECHE.
            const double teil = std::round(Zahl(p, QStringLiteral("TEILFLAECHE")));
            const double ganz = std::round(Zahl(p, QStringLiteral("FLAECHE")));
            f("flurstteilflaeche", teil != 0 ? "TEILFLAECHE" : "FLAECHE");
            f("flurstflaeche", ganz != 0 ? "FLAECHE" : "TEILFLAECHE");
            oder("rechtswert", "GK_R", "rechtswert");
            oder("hochwert", "GK_H", "hochwert");
            // A parcel without a key takes over k. If the first parcel has "1234" and the second
            // has none, the second also gets "1234". The master datum is reached only while k is
            // not positive.
            if (k > 0 && Text(p, QStringLiteral("GEMARKUNGSSCHLUESSEL")).isEmpty())
                s.Setze_Wert(QStringLiteral("l_gemarkungnr"), QString::number(k));
            else
                oder("l_gemarkungnr", "GEMARKUNGSSCHLUESSEL", "l_gemarkungnr");
            F(QStringLiteral("lagebezeichnung"), p, QStringLiteral("LAGE"));
            if (!Eine_Von(Teilmarkt, {3, 10, 14}))
                F(QStringLiteral("bonitaet"), *IBQuery_Vertragsdaten, QStringLiteral("BONITAET"));
        }
        p.close();
        // For these three the parcels are exported but not their uses. The parcel query is already
        // closed at this point, so the jump leaves nothing open.
        if (Eine_Von(Teilmarkt, {3, 10, 14}))
            continue;
        if (parzellen.empty())
            continue;
        // the uses of every parcel of the contract, read once for all its
        // register sheets
        data::Query &n =
            Zeilen(QStringLiteral("SELECT N.* FROM GRUNDBUCH G JOIN FLURSTUECKE F ON F.ID_GRUNDBUCH = G.ID "
                                  "JOIN NUTZUNGEN N ON N.ID_FLURSTUECKE = F.ID "
                                  "WHERE G.ID_VERTRAGSDATEN = :ID ORDER BY N.ID_FLURSTUECKE, N.ID"),
                   QStringLiteral("ID"), Vertrag_ID);
        for (const qint64 parzelle : parzellen) {
            // The rows cover the whole contract, so those of other parcels are passed over. Every
            // parcel runs through all of them: 3 parcels and 10 uses mean 30 comparisons. Each
            // pass has to start at the first row again, or later parcels would find no uses.
            for (data::Walk walk(n); !n.eof(); n.next()) {
                if (qint64(Zahl(n, QStringLiteral("ID_FLURSTUECKE"))) != parzelle)
                    continue;
                TBaseClass &s = Vertrag->Neuer_Satz(TVertrag::Liste::Gemarkung_FLuF, Satzart::Gemarkung_FLuF);
                for (const auto &[feld, spalte] :
                     {std::pair {"l_fluf_nutzungart", "NUTZUNGSART"}, std::pair {"flaechenanteil", "FLAECHE"},
                      std::pair {"l_fluf_bodenschaetzung", "BODENSCHAETZUNG"}, std::pair {"emz", "EMZ"},
                      std::pair {"az", "AZ"}, std::pair {"gz", "GZ"}})
                    if (const data::Field *x = Feld(n, QString::fromLatin1(spalte)))
                        s.Setze_Feldwert(QString::fromLatin1(feld), *x);
            }
        }
    }
}

void TDM_ZKPS_Export::Schreibe_Beteiligte()
{
    data::Query &q = Zeilen(QStringLiteral("SELECT * FROM KAEUFER_VERKAUEFER WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID"),
                            QStringLiteral("ID"), Vertrag_ID);
    // The contract has one set of fields for each side, so the first row of each kind in ID order
    // is taken. With ART "0", "1", "0" the third row is ignored.
    bool kaeufer = false, verkaeufer = false;
    const auto f = [&](const char *feld, const char *spalte) {
        F(QString::fromLatin1(feld), q, QString::fromLatin1(spalte));
    };
    for (; !q.eof(); q.next()) {
        const QString art = Text(q, QStringLiteral("ART"));
        if (art == QLatin1String("0") && !kaeufer) {
            kaeufer = true;
            f("l_anredeerwerber", "ANREDE");
            W(QStringLiteral("nameerwerber"),
              Text(q, QStringLiteral("VORNAME")) + QLatin1Char(' ') + Text(q, QStringLiteral("NACHNAME")));
            f("plzerwerber", "POSTLEITZAHL");
            f("gemeindeerwerber", "ORTSNAME");
            f("strasseerwerber", "STRASSE");
            f("l_laendererwerber", "NATION");
            f("hausnrerwerber", "HAUSNUMMER");
        } else if (art == QLatin1String("1") && !verkaeufer) {
            // For the seller only postcode, town and country are passed on, with no name or
            // street.
            verkaeufer = true;
            f("plzverkaeufer", "POSTLEITZAHL");
            f("gemeindeverkaeufer", "ORTSNAME");
            f("l_laenderverkaeufer", "NATION");
        }
    }
    q.close();
}

void TDM_ZKPS_Export::Schreibe_Verfahrensgebiet()
{
    const QString gebiet = L("VERFAHRENSGEBIET");
    // Returning before the records are created avoids two empty entries in the lists.
    if (gebiet.isEmpty())
        return;
    Vertrag->Neuer_Satz(TVertrag::Liste::Kaufpreiskorrektur, Satzart::Kaufpreiskorrektur)
        .Setze_Wert(QStringLiteral("l_kaufpreiskorrektur"), gebiet);
    Vertrag->Neuer_Satz(TVertrag::Liste::RechteBelastungen, Satzart::RechteBelastungen)
        .Setze_Wert(QStringLiteral("l_rechte_belastungen"), gebiet);
}

// --- derived values --------------------------------------------------------------------------------------------------

void TDM_ZKPS_Export::Schreibe_Bodenwerte()
{
    const data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    if (!land.isActive() || land.isEmpty())
        return;
    // Hands over the value as the field displays it, whereas FL passes the field itself. A missing
    // column gives an empty text.
    const auto anzeige = [&land](const char *spalte) {
        const data::Field *f = Feld(land, QString::fromLatin1(spalte));
        return f ? f->displayText() : QString();
    };
    // The reference value for the comparisons below: BR_WERT if it is not zero, otherwise
    // BRW_WERT. It can still be zero, which is why each division by r is guarded.
    const double r = LZ("BR_WERT") != 0 ? LZ("BR_WERT") : LZ("BRW_WERT");
    // Adds the surcharges to the relative land value of the contract, so 12.5 and 80 give 92.5,
    // formatted with two decimals. It is a lambda because Teilmarkt 10 and the second group of
    // factors at the end both need it.
    const auto abgabenfrei = [&] {
        const double wert = LZ("ANP_ZUSCHLAEGE") + Zahl(*IBQuery_Vertragsdaten, QStringLiteral("BODENWERT_REL_RD"));
        W(QStringLiteral("kaufpreis_bereinigt_abgfrei_eur_qm"),
          qz::text::formatFloat(QStringLiteral("#,###,##0.00"), wert));
    };
    if (!(Teilmarkt == 13 && Objektart == 1))
        W(QStringLiteral("angepasster_brw_eur_qm"), anzeige("BW_BA_ZUST_FREI"));
    if (!Eine_Von(Teilmarkt, {3, 9, 10, 13, 18}) && Objektart != 1 && Objektart != 4)
        W(QStringLiteral("bodenwert_calc"), anzeige("BODENWERT"));
    // Not an alternative to the condition above: a contract of Teilmarkt 11 with Objektart 2 meets
    // both and passes BODENWERT to both fields.
    if (Eine_Von(Teilmarkt, {11, 12, 16, 17}))
        W(QStringLiteral("bodenwert_anteilig_calc"), anzeige("BODENWERT"));
    if (Eine_Von(Teilmarkt, {10, 13, 14, 18})) {
        W(QStringLiteral("kaufpreis_bereinigt_blf_eur"), anzeige("KAUFPREIS_BEREINIGT"));
        W(QStringLiteral("kaufpreis_bereinigt_blf_eur_qm"), anzeige("KAUFPREIS_BEREINIGT_QM"));
        if (Teilmarkt == 18 || Teilmarkt == 10 || Objektart == 4)
            W(QStringLiteral("bereinigter_kaufpreis_abgestellt_eur_qm"), anzeige("KAUFPREIS_BEREINIGT_QM"));
        if (Teilmarkt == 10)
            abgabenfrei();
        // The change is the deviation from the reference value in percent: a price of 110 against
        // r = 100 gives (1.1 - 1) * 100 = 10, and a lower price gives a negative number.
        if ((Teilmarkt == 10 || Teilmarkt == 18 || Objektart == 4) && r != 0)
            W(QStringLiteral("bodenpreisaenderung"), N(2, (LZ("KAUFPREIS_BEREINIGT_QM") / r - 1) * 100));
    }
    if ((Teilmarkt == 9 || Objektart == 4) && !Eine_Von(Teilmarkt, {3, 10, 14})) {
        FL("ber_kaufpreis_hauptflaeche", "KAUFPREIS_BEREINIGT");
        FL("rel_ber_kaufpreis_hauptflaeche", "KAUFPREIS_BEREINIGT_QM");
        FL("hauptflaeche_lufw", "GRUNDSTUECKSFLAECHE_BEREINIGT");
    }
    if (Teilmarkt == 3) {
        FL("kaufpreis_bereinigt", "KAUFPREIS_BEREINIGT");
        FL("rel_kp_arrondierungsflaeche", "KAUFPREIS_BEREINIGT_QM");
        // A stored share is preferred and scaled to percent, so 0.35 becomes 35. Otherwise the
        // price is set against r, where 20 against 80 gives 25. This is a share of the reference
        // value and not a deviation from it.
        if (LZ("BODENPREIS_AENDERUNG") > 0)
            W(QStringLiteral("oga_rel_kp_arron_proz_brw"), N(0, LZ("BODENPREIS_AENDERUNG") * 100));
        else if (r > 0)
            W(QStringLiteral("oga_rel_kp_arron_proz_brw"), N(0, LZ("KAUFPREIS_BEREINIGT_QM") * 100 / r));
    }
    if (Teilmarkt == 5) {
        const double a = Zahl(*IBQuery_Sachwert, QStringLiteral("FLAECHE_MIETEINHEITEN"));
        FL("kaufpreis_bereinigt", "KAUFPREIS_BEREINIGT");
        // The garages are taken off first and the outbuildings then from the remainder. A price of
        // 300000 with garages of 15000 gives e = 285000, and outbuildings of 10000 give d =
        // 275000. With an area of 100 the values per area are 2850 and 2750. Summe_Garagenwert and
        // Wert_Nebengebaeude are only read here, so they must be set for this contract beforehand.
        const double e = LZ("KAUFPREIS_BEREINIGT") - Summe_Garagenwert;
        if (e != 0) {
            W(QStringLiteral("kaufpreis_bereinigt_oG"), G(e));
            // Without an area the price itself is still exported and just the value per area is
            // dropped.
            if (a != 0)
                W(QStringLiteral("ber_KP_WFNF"), N(0, e / a));
        }
        const double d = e - Wert_Nebengebaeude;
        if (d != 0) {
            W(QStringLiteral("kaufpreis_bereinigt_oNG"), N(2, d));
            if (a != 0)
                W(QStringLiteral("ber_kp_oNG_WF"), N(2, d / a));
        }
        if (Summe_Garagenwert != 0)
            W(QStringLiteral("preisanteil"), G(Summe_Garagenwert));
    }
    // This group is tested first, so a contract of Teilmarkt 13 or 14 with Objektart 8 or 10 takes
    // these factors and not those of the second group. The product is exported as it stands, not
    // as a reciprocal as in Schreibe_Grundstueck.
    if (Eine_Von(Teilmarkt, {4, 5, 11, 12, 16, 17}) || Objektart == 8 || Objektart == 10) {
        const double p = LZ("BW_ANP_GRZ_FAKT") * LZ("BW_ANP_ZEIT_FAKT") * LZ("BW_ANP_BAULNUTZ_FAKT");
        if (p != 0)
            W(QStringLiteral("faktor_sonstiges"), G(p));
        FL("faktor_lage", "BW_ANP_LAGE_FAKT");
        FL("faktor_gfz", "BW_ANP_GFZ_FAKT");
        FL("faktor_gsflaeche", "BW_ANP_FLAECHE_FAKT");
        FL("faktor_bauweise", "BW_ANP_BAUWEISE_FAKT");
        FL("faktor_gsform", "GRDST_ZUSCHNITT_FAKT");
    } else if (Teilmarkt == 13 || Teilmarkt == 14 || Objektart == 7 || Objektart == 9) {
        FL("zbrw20xx", "BP_ANP_BASIS_BRW");
        const double p = LZ("BP_ANP_GRZ_FAKT") * LZ("BP_ANP_BAULNUTZ_FAKT");
        if (p != 0)
            W(QStringLiteral("faktor_sonstiges"), G(p));
        F(QStringLiteral("rohertragsvervielfaeltiger"), *IBQuery_Sachwert, QStringLiteral("BER_KP_ROHERTRAG"));
        // In this group a factor is exported only if its own flag is "1". A new factor therefore
        // needs its field, its column and its flag column in the list.
        for (const auto &[feld, spalte, flag] :
             {std::tuple {"faktor_lage", "BP_ANP_LAGE_FAKT", "BP_ANP_LAGE_FLAG"},
              std::tuple {"faktor_gfz", "BP_ANP_GFZ_FAKT", "BP_ANP_GFZ_FLAG"},
              std::tuple {"faktor_gsflaeche", "BP_ANP_FLAECHE_FAKT", "BP_ANP_FLAECHE_FLAG"},
              std::tuple {"faktor_bauweise", "BP_ANP_BAUWEISE_FAKT", "BP_ANP_BAUWEISE_FLAG"},
              std::tuple {"faktor_gsform", "BP_ANP_GRDSTFORM_FAKT", "BP_ANP_GRDSTFORM_FLAG"}})
            if (L(flag) == QLatin1String("1"))
                FL(feld, spalte);
        abgabenfrei();
        FL("bereinigter_kaufpreis_abgestellt_eur_qm", "KAUFPREIS_ANGEPASST");
        // With flag "0" the change is calculated: 150 against 120 gives 25 percent. With flag "1"
        // the stored change goes to a different field. Flag "0" with a base of zero exports
        // neither.
        if (L("BP_ANP_BASIS_BRW_FLAG") == QLatin1String("0") && LZ("BP_ANP_BRW_BAFREI") != 0)
            W(QStringLiteral("bodenpreisaenderung"),
              N(2, (LZ("KAUFPREIS_ANGEPASST") / LZ("BP_ANP_BRW_BAFREI") - 1) * 100));
        else if (L("BP_ANP_BASIS_BRW_FLAG") == QLatin1String("1"))
            FL("bodenpreisaenderung_2000", "BODENPREIS_AENDERUNG");
    }
}

void TDM_ZKPS_Export::Schreibe_Indexwerte()
{
    const data::Query &v = *IBQuery_Vergleichswert;
    if (!v.isActive() || v.isEmpty())
        return;
    // The Objektart is tested first, so a contract of Teilmarkt 4 with Objektart 8 gets the three
    // irw_ fields and no kaufpreisaenderung.
    if (Objektart == 8 || Objektart == 10) {
        F(QStringLiteral("irw_nr"), v, QStringLiteral("ZONE"));
        F(QStringLiteral("irw_stichtag"), v, QStringLiteral("STICHTAG"));
        F(QStringLiteral("irw_wert"), v, QStringLiteral("WERT"));
    } else if (Eine_Von(Teilmarkt, {4, 5, 7, 11, 12, 16, 17})) {
        F(QStringLiteral("kaufpreisaenderung"), v, QStringLiteral("ANGEPKP_IRW"));
    }
}

void TDM_ZKPS_Export::Schreibe_Freie_Felder()
{
    const data::Query &f = *IBQuery_Freie_Definition;
    if (!f.isActive() || f.isEmpty())
        return;
    // Ten numbered export fields are fed from two groups of five columns: 1 to 5 from the texts, 6
    // to 10 from the numbers. For i = 7 the value comes from FREI_ZAHL_2 and its label from
    // FREI_ZAHL_2_LABEL.
    for (int i = 1; i <= 10; ++i) {
        const QString spalte =
            i <= 5 ? QStringLiteral("FREI_TEXT_%1").arg(i) : QStringLiteral("FREI_ZAHL_%1").arg(i - 5);
        F(QStringLiteral("freiesfeld%1_bez").arg(i), f, spalte + QStringLiteral("_LABEL"));
        F(QStringLiteral("freiesfeld%1").arg(i), f, spalte);
    }
}

void TDM_ZKPS_Export::Schreibe_Erbbaurecht()
{
    if (!Eine_Von(Teilmarkt, {7, 8, 12, 17}))
        return;
    const data::Query &e = *IBQuery_Erbbau;
    const auto t = [&e](const char *spalte) { return Text(e, QString::fromLatin1(spalte)); };
    const auto f = [&](const char *feld, const char *spalte) {
        F(QString::fromLatin1(feld), e, QString::fromLatin1(spalte));
    };
    // Only the year is stored, so a full date is formed with 1 January: 1990 becomes "01.01.1990".
    // A year of zero counts as not given.
    if (Zahl(e, QStringLiteral("JAHR_VON")) > 0)
        W(QStringLiteral("beginn_erbbaurecht"), QStringLiteral("01.01.") + t("JAHR_VON"));
    if (Zahl(e, QStringLiteral("JAHR_BIS")) > 0)
        W(QStringLiteral("ende_erbbaurecht"), QStringLiteral("01.01.") + t("JAHR_BIS"));
    f("restlaufzeit_erbbaurecht", "RESTLAUFZEIT");
    f("tats_erbbauzins_rel_jahr", "ERBBAUZINS_GEZAHLT_QM");
    f("tats_erbbauzins_proz", "ERBBAUZINS_PROZ");
    f("tats_erbbauzins_rel", "ERBBAUZINS_GEZAHLT");
    f("marktuebl_erbbauz_vh", "ERBBAUZINS");
    // Only the listed purposes are passed on, and another text leaves the field untouched. The
    // adjustment clause below is filtered in the same way.
    if (Eines_von(t("NUTZUNGSZWECK"), {"Wohnen", "Gewerbe", "Wohnen und Gewerbe"}))
        f("l_zweckbestimmung_ebrv", "NUTZUNGSZWECK");
    if (Eines_von(t("ANPASSUNGSMASSTAB"),
                  {"keine Vereinbarung getroffen", "Bodenwertentwicklung", "Lebenshaltungskostenentwicklung",
                   "Einkommensentwicklung, Arbeiter", "Einkommensentwicklung, Angestellte"}))
        f("l_anpassungsklausel", "ANPASSUNGSMASSTAB");
    // The conversion to int cuts off decimals, so 42.7 becomes "42". Without a building row the
    // field is left out.
    if (IBQuery_Gebaeude->isActive() && !IBQuery_Gebaeude->isEmpty())
        W(QStringLiteral("rnd_hg"), QString::number(int(Zahl(*IBQuery_Gebaeude, QStringLiteral("RND")))));
    // Both outcomes are written: "1" gives "true", and everything else, including an empty value,
    // gives "false".
    W(QStringLiteral("gebaeudeentschaedigung_vertrag"),
      t("HEIMFALLVEREINBARUNG") == QLatin1String("1") ? QStringLiteral("true") : QStringLiteral("false"));
    // the remark of the exported contract's hereditary building right
    W(QStringLiteral("erbbauinformation"), Lese_Memotext(t("ID_BEMERKUNGEN")));
    f("bodenwert_unbelastet", "BODENWERT");
}

} // namespace qz::webexport
