/*
 * Checks the small in-memory classes behind a selection of input fields: tree nodes with caption
 * and node type, a sorted set of object types, masks that own such a set, and fields that derive
 * SQL aliases. The tests build their objects directly and compare what the getters return, so no
 * test depends on another. Fields come from one helper with fixed reference data, where a test
 * varies just the kind, the column name and the prefix. Errors are compared by text, which a
 * second helper obtains by running a lambda and catching the exception.
 */
#include "core/qzexception.h"
#include "core/teingabefeld.h"
#include "core/teingabemaske.h"
#include "core/tintegerliste.h"
#include "core/tnodeobjektart.h"
#include "core/tnodeteilmarkt.h"
#include "core/tobjektarten.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Returns the message of the qz::Exception raised by the call. If nothing is raised, the
// placeholder comes back and the comparison fails visibly; an exception of another type passes
// through and fails the test itself.
QString meldung(const std::function<void()> &aufruf)
{
    try {
        aufruf();
    } catch (const qz::Exception &e) {
        return e.message();
    }
    return QStringLiteral("(keine Ausnahme)");
}

TEingabefeld feld(quint8 art, const char *feldname = "preis_qm", const char *praefix = "vd")
{
    TEingabefeld::Daten d;
    d.id = 12;
    d.bezeichnung = s("Kaufpreis je m²");
    d.tabellenId = 3;
    d.feldname = s(feldname);
    d.tabellenpraefix = s(praefix);
    d.art = art;
    // The blanks and small letters matter: the alias test expects N_LAGE from this value, so
    // trimming and upper-casing are left to the field class.
    d.refTabelle = QStringLiteral(" n_lage ");
    d.refFeld = QStringLiteral("ID");
    d.refErgebnis = QStringLiteral("BEZ");
    return TEingabefeld(d, 19);
}

TEST(FeldauswahlKnoten, ObjectTypeNodes)
{
    // Object type 19 is reported as 4, while Objektart_Angelegt keeps the 19 given on creation.
    // For 5 both getters agree.
    const TNodeObjektart sonstige(s("Sonstige Flächen"), 19);
    EXPECT_EQ(sonstige.Objektart(), 4);
    EXPECT_EQ(sonstige.Objektart_Angelegt(), 19);
    EXPECT_EQ(sonstige.Get_Knotentyp(), 1);
    const TNodeObjektart wohnung(s("Wohnungseigentum"), 5);
    EXPECT_EQ(wohnung.Objektart(), 5);
    EXPECT_EQ(wohnung.Objektart_Angelegt(), 5);
    QString text;
    wohnung.Get_Bezeichnung(text);
    EXPECT_EQ(text, s("Wohnungseigentum"));

    const TNodeTeilmarkt teilmarkt(s("Bauland"), 2);
    EXPECT_EQ(teilmarkt.Get_Knotentyp(), 0);
    EXPECT_EQ(teilmarkt.Teilmarkt(), 2);
}

TEST(FeldauswahlKnoten, ObjectTypeSetStaysSorted)
{
    TObjektarten arten(19);
    for (int a : {7, 2, 5})
        arten.Hinzufuegen(a);
    ASSERT_EQ(arten.Anzahl(), 3);
    EXPECT_EQ(arten.Objektart(0), 2);
    EXPECT_EQ(arten.Objektart(1), 5);
    EXPECT_EQ(arten.Objektart(2), 7);
    EXPECT_EQ(arten.Index_von(5), 1);
    EXPECT_EQ(arten.Index_von(6), -1);
    EXPECT_EQ(meldung([&] { arten.Hinzufuegen(20); }), s("20 ist keine gültige Objektart."));
    EXPECT_EQ(meldung([&] { arten.Hinzufuegen(-1); }), s("-1 ist keine gültige Objektart."));
    // The rejected values left the set untouched. With 19 as the upper bound, 20 is the first
    // number too large.
    EXPECT_EQ(arten.Anzahl(), 3);

    auto *neu = new TIntegerListe;
    neu->Hinzufuegen(19);
    neu->Hinzufuegen(1);
    // The content is replaced, not merged: 2, 5 and 7 are gone, and 19, 1 read back in ascending
    // order. The list is handed over as a raw pointer and not deleted here.
    arten.Setze_Liste(neu);
    EXPECT_EQ(arten.Anzahl(), 2);
    EXPECT_EQ(arten.Objektart(0), 1);
    arten.Leeren();
    EXPECT_EQ(arten.Anzahl(), 0);
}

TEST(FeldauswahlKnoten, MaskCaptionCanBeReplaced)
{
    TEingabemaske maske(s("Ergebnisübersicht"), 4, 19);
    EXPECT_EQ(maske.Get_Knotentyp(), 0);
    EXPECT_EQ(maske.ID(), 4);
    maske.Setze_Bezeichnung(s("Ergebnisübersicht Wohnungseigentum"));
    QString text;
    maske.Get_Bezeichnung(text);
    EXPECT_EQ(text, s("Ergebnisübersicht Wohnungseigentum"));
    // A caption is cut to 255 characters, without an error.
    maske.Setze_Bezeichnung(QString(300, QLatin1Char('x')));
    EXPECT_EQ(maske.Bezeichnung().size(), 255);
    maske.Objektarten().Hinzufuegen(19);
    EXPECT_EQ(maske.Objektarten().Anzahl(), 1);
}

TEST(FeldauswahlKnoten, FieldKindsAndValueClasses)
{
    // Up to kind 7 the node type is the kind plus one, and 8 shares node type 8 with 7. The value
    // class follows the kind up to 4 and stays there. For the unknown kind 9 the node type is -1,
    // but asking for the value class raises.
    const struct {
        int art;
        int knotentyp;
        int werttyp; // -1: raises
    } faelle[] = {{0, 1, 0}, {1, 2, 1}, {2, 3, 2}, {3, 4, 3}, {4, 5, 4},
                  {5, 6, 4}, {6, 7, 4}, {7, 8, 4}, {8, 8, 4}, {9, -1, -1}};
    for (const auto &f : faelle) {
        const TEingabefeld e = feld(quint8(f.art));
        EXPECT_EQ(e.Get_Knotentyp(), f.knotentyp) << f.art;
        if (f.werttyp >= 0) {
            EXPECT_EQ(e.Werttyp(), f.werttyp) << f.art;
        } else {
            EXPECT_EQ(meldung([&] { e.Werttyp(); }), s("Ungültige Wertyp! (9)"));
        }
    }
}

TEST(FeldauswahlKnoten, AliasesForGeneratedSql)
{
    EXPECT_EQ(feld(1).Spaltenalias(), QStringLiteral("PREIS_QMVD"));
    // Trimmed, the name has 29 characters, so of the prefix TAB just the T fits into the 30
    // characters of the alias.
    const TEingabefeld lang = feld(1, "  ein_sehr_langer_spaltenname_x", "tab ");
    EXPECT_EQ(lang.Spaltenalias(), QStringLiteral("EIN_SEHR_LANGER_SPALTENNAME_XT"));

    const TEingabefeld steuer = feld(TEingabefeld::kSteuerfeld);
    EXPECT_EQ(steuer.Lookup_Feldalias(), QStringLiteral("PREIS_QMVD"));
    EXPECT_EQ(steuer.Lookup_Tabellenalias(), QStringLiteral("N_LAGEPREIS_QMVD"));
    // Table, column and prefix give 6 + 19 + 3 = 28 characters, exactly the length named in
    // left(28), so the name appears in full.
    EXPECT_EQ(feld(TEingabefeld::kMemofeld, "ein_langer_feldname", "xyz").Lookup_Tabellenalias(),
              QStringLiteral("N_LAGEEIN_LANGER_FELDNAMEXYZ").left(28));
    EXPECT_EQ(steuer.Ref_Feld(), QStringLiteral("ID"));

    const TEingabefeld zahl = feld(2);
    EXPECT_TRUE(zahl.Ref_Tabelle().isEmpty()); // lookup columns only for control and memo fields
    const QString verboten = s("Die Abfrage der Lookup-Daten ist nur bei Steuerfeldern/Memofeldern erlaubt.");
    EXPECT_EQ(meldung([&] { zahl.Lookup_Feldalias(); }), verboten);
    EXPECT_EQ(meldung([&] { zahl.Lookup_Tabellenalias(); }), verboten);
}

} // namespace
