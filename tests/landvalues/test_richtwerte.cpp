// Standard land value and reference value records, their mapping lists onto
// the open contract's rows, and the take-over of a standard land value by
// zone and key date.

#include "core/db_utils.h"
#include "landvalues/richtwertstandard.h"
#include "landvalues/tbrwdbzuordnungsliste.h"
#include "landvalues/tdm_richtwerte.h"
#include "landvalues/tirwdbzuordnungsliste.h"
#include "platform/data/memorydataset.h"
#include "tests/core/vertragsfixture.h"
#include "tests/support/printers.h"

#include <QDate>

#include <functional>

using namespace qz;
using qz::data::Query;

namespace {

// Runs the call and returns the message it raises, so tests can compare the exact text. Exceptions
// of other types pass through and fail the test.
template <typename Aufruf>
QString fehlerText(Aufruf aufruf)
{
    try {
        aufruf();
    } catch (const qz::Exception &e) {
        return e.message();
    } catch (const qz::DatabaseError &e) {
        return e.message();
    }
    // An empty result stands for a call that raised nothing; several tests use isEmpty() to ask
    // whether a value was accepted.
    return QString();
}

// --- record fields ---------------------------------------------------------------

TEST(Richtwertfelder, NewFieldsAreNullAndReturnZero)
{
    // Four fields that belong to no record, each as its constructor leaves it.
    TStringBrwFeld text;
    TIntegerBrwFeld ganz;
    TFloatBrwFeld zahl;
    TDateBrwFeld datum;
    // The loop goes through base class pointers, so one set of checks covers all four classes.
    for (TBrwFeld *f : std::initializer_list<TBrwFeld *> {&text, &ganz, &zahl, &datum}) {
        EXPECT_TRUE(f->GetIsNull());
        // brwDummyeintrag is the kind of a field that has not been given one yet.
        EXPECT_EQ(f->BrwFeldArt(), brwDummyeintrag);
        EXPECT_EQ(f->Felder(), nullptr);
    }
    // Reading a null field raises no error but gives the type's empty value. A caller that must
    // tell 0 from nothing has to ask GetIsNull().
    EXPECT_EQ(text.GetAsString(), QString());
    EXPECT_EQ(ganz.GetAsInteger(), 0);
    EXPECT_EQ(zahl.GetAsFloat(), 0.0);
    EXPECT_EQ(datum.GetAsDateTime(), 0.0);
    // Day 0 of the date count is 30.12.1899, and a null date is printed as that day rather than as
    // an empty text.
    EXPECT_EQ(datum.GetText(), QStringLiteral("30.12.1899"));
    EXPECT_EQ(text.DataType(), ftString);
    EXPECT_EQ(ganz.DataType(), ftInteger);
    EXPECT_EQ(zahl.DataType(), ftFloat);
    EXPECT_EQ(datum.DataType(), ftDate);
    EXPECT_EQ(TDateTimeBrwFeld().DataType(), ftDateTime);
}

TEST(Richtwertfelder, TextFields)
{
    TStringBrwFeld f;
    f.SetAsString(QStringLiteral("A1"));
    // Clear() only marks the field as null. Whoever reads the text without asking GetIsNull()
    // still gets the old value.
    f.Clear();
    EXPECT_TRUE(f.GetIsNull());
    EXPECT_EQ(f.GetAsString(), QStringLiteral("A1")); // the value stays
    // Here text fields differ from number and date fields, which become null on an empty text.
    f.SetAsString(QString());
    EXPECT_FALSE(f.GetIsNull()); // an empty text is a value
    // The size works only at the moment of setting: ABCDEFG is cut to its first five characters,
    // while a smaller size set later leaves the held text alone.
    f.SetSize(5);
    f.SetAsString(QStringLiteral("ABCDEFG"));
    EXPECT_EQ(f.GetAsString(), QStringLiteral("ABCDE"));
    f.SetSize(2);
    EXPECT_EQ(f.GetAsString(), QStringLiteral("ABCDE")); // not cut afterwards
    // Size 0 lifts the limit; with 2 still in force, the texts set below, such as 31.12.2008,
    // would be cut.
    f.SetSize(0);

    // The words that count as true are English ones. "Ja" reads as false, just like an empty text,
    // and raises no error.
    const std::pair<const char *, bool> wahr[] = {{"yes", true}, {"T", true}, {"true", true},
                                                  {"Ja", false}, {"", false}, {"F", false}};
    for (const auto &[text, erwartet] : wahr) {
        f.SetAsString(QString::fromLatin1(text));
        EXPECT_EQ(f.GetAsBoolean(), erwartet) << text;
    }
    // Stored as the letter T, one of the texts that read as true above.
    f.SetAsBoolean(true);
    EXPECT_EQ(f.GetAsString(), QStringLiteral("T"));
    // Numbers are turned into text with a decimal comma and read back the same way.
    f.SetAsFloat(12.5);
    EXPECT_EQ(f.GetAsString(), QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(f.GetAsFloat(), 12.5);
    // The text 12,5 is no whole number. A text field raises an error here instead of rounding,
    // unlike a float field asked for an integer.
    EXPECT_THROW(f.GetAsInteger(), EConvertError);
    f.SetAsInteger(-7);
    EXPECT_EQ(f.GetAsInteger(), -7);
    // The day number is kept as a written date and turned back into the number on reading.
    f.SetAsDateTime(39813);
    EXPECT_EQ(f.GetAsString(), QStringLiteral("31.12.2008"));
    EXPECT_DOUBLE_EQ(f.GetAsDateTime(), 39813);
}

// An empty text is the way to make these three types null, where a text field would take it as a
// value.
TEST(Richtwertfelder, EmptyTextClearsNumbersAndDates)
{
    TIntegerBrwFeld ganz;
    TFloatBrwFeld zahl;
    TDateBrwFeld datum;
    // Each field gets a value first, so that being null afterwards comes from the empty text and
    // not from being new.
    ganz.SetAsInteger(3);
    zahl.SetAsFloat(3);
    datum.SetAsInteger(3);
    for (TBrwFeld *f : std::initializer_list<TBrwFeld *> {&ganz, &zahl, &datum}) {
        f->SetAsString(QString());
        EXPECT_TRUE(f->GetIsNull());
    }
}

TEST(Richtwertfelder, IntegerFields)
{
    // Halves go to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4, and -2.5 becomes -2.
    // Rounding halves up would give 3 for the first.
    const std::pair<double, int> runden[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {7.0, 7}};
    TIntegerBrwFeld f;
    for (const auto &[x, n] : runden) {
        f.SetAsFloat(x);
        EXPECT_EQ(f.GetAsInteger(), n) << x;
    }
    // An empty QVariant marks a text that must be refused. Leading blanks and a plus sign pass, a
    // trailing blank does not, and 99999999999 is too large for a 32-bit integer.
    const std::pair<const char *, QVariant> texte[] = {{"42", 42},
                                                       {"  -42", -42},
                                                       {"+5", 5},
                                                       {"12,5", QVariant()},
                                                       {"4 ", QVariant()},
                                                       {"x", QVariant()},
                                                       {"99999999999", QVariant()}};
    for (const auto &[text, erwartet] : texte) {
        // text is captured as a copy of its own because before C++20 a lambda can't capture a
        // structured binding directly.
        const QString fehler = fehlerText([&, text = text] { f.SetAsString(QString::fromLatin1(text)); });
        if (erwartet.isNull()) {
            // The quotes at the end are empty because the message has no name to give for the
            // field.
            EXPECT_EQ(fehler,
                      QStringLiteral("'%1' ist kein gültiger Integerwert für Feld ''").arg(QLatin1String(text)));
        } else {
            EXPECT_EQ(f.GetAsInteger(), erwartet.toInt()) << text;
        }
    }
    // Booleans and dates aren't converted to or from integer fields. The attempt raises an error
    // in either direction, and the message names the type.
    EXPECT_EQ(fehlerText([&] { f.GetAsBoolean(); }),
              QStringLiteral("Boolean-Werte können bei Integer-Feldern nicht genutzt werden."));
    EXPECT_EQ(fehlerText([&] { f.SetAsDateTime(1); }),
              QStringLiteral("Date/Time-Werte können bei Integer-Feldern nicht genutzt werden."));

    // A second field, so that the bounds don't meet a value left over from the rows above.
    TIntegerBrwFeld g;
    // Setting a bound also checks the value already held, which is 0 in a new field.
    g.SetMaxValue(10); // 0 lies within 0 .. 10
    g.SetAsInteger(10);
    // The bound itself is allowed, as the 10 set before shows; 11 is the first value refused.
    EXPECT_EQ(fehlerText([&] { g.SetAsInteger(11); }),
              QStringLiteral("11 ist kein gültiger Wert für das Feld ''. Der zulässige Bereich ist 0 bis 10"));
    // A refused value leaves the old one in place.
    EXPECT_EQ(g.GetAsInteger(), 10);
    // The maximum can't be drawn below the value held: with 10 in the field, 5 is refused and the
    // maximum stays 10.
    EXPECT_FALSE(fehlerText([&] { g.SetMaxValue(5); }).isEmpty()); // the value held lies outside
    EXPECT_EQ(g.MaxValue(), 10);
}

TEST(Richtwertfelder, FloatFields)
{
    TFloatBrwFeld f;
    f.SetAsFloat(2.5);
    // The same rounding as in an integer field: 2.5 lies halfway and goes to the even 2.
    EXPECT_EQ(f.GetAsInteger(), 2);
    // The text uses a decimal comma and no thousands separator, and comes back in the same form.
    f.SetAsString(QStringLiteral("1234,56"));
    EXPECT_DOUBLE_EQ(f.GetAsFloat(), 1234.56);
    EXPECT_EQ(f.GetAsString(), QStringLiteral("1234,56"));
    EXPECT_EQ(fehlerText([&] { f.SetAsString(QStringLiteral("1.2.3")); }),
              QStringLiteral("'1.2.3' ist kein gültiger Fließkommawert für Feld ''"));
    struct Fall {
        double min, max, wert;
        bool erlaubt;
    };
    // With an upper bound of 100 both ends are checked and 100 itself passes. With an upper bound
    // of -1 or 0 the range isn't applied, which is why 1e9 and -5 are accepted.
    const Fall faelle[] = {
        {-10, -1, 1e9, true}, {0, 100, 100.5, false}, {0, 100, 100, true}, {0, 100, -0.1, false}, {0, 0, -5, true}};
    for (const Fall &c : faelle) {
        TFloatBrwFeld g;
        g.SetMinValue(c.min);
        g.SetMaxValue(c.max);
        // No message means the value was taken, so the emptiness of the text is compared directly
        // with erlaubt.
        EXPECT_EQ(fehlerText([&] { g.SetAsFloat(c.wert); }).isEmpty(), c.erlaubt)
            << c.min << " " << c.max << " " << c.wert;
    }
    TFloatBrwFeld h;
    h.SetMaxValue(100);
    // The value is written with a decimal comma in the message, the bounds without decimals. The
    // lower bound was never set and counts as 0.
    EXPECT_EQ(fehlerText([&] { h.SetAsFloat(100.5); }),
              QStringLiteral("100,5 ist kein gültiger Wert für das Feld ''. Der zulässige Bereich ist 0 bis 100"));
    // a value that is no number never enters the record
    EXPECT_FALSE(fehlerText([&] { h.SetAsFloat(std::nan("")); }).isEmpty());
    // Both refused values, 100.5 and the NaN, left the field as it was when new. NaN compares
    // false with any bound, so comparing with the range alone would not keep it out.
    EXPECT_TRUE(h.GetIsNull());
}

TEST(Richtwertfelder, DateFields)
{
    TDateBrwFeld d;
    // A number is taken as days since 30.12.1899, and GetText() writes it as a date.
    d.SetAsFloat(39813);
    EXPECT_EQ(d.GetText(), QStringLiteral("31.12.2008"));
    d.SetAsString(QStringLiteral("01.01.2000"));
    // 01.01.2000 is day 36526, which is 3287 days before the 39813 above.
    EXPECT_DOUBLE_EQ(d.GetAsDateTime(), 36526);
    EXPECT_EQ(d.GetAsInteger(), 36526);
    // Neither day 32 nor month 13 exists. The text is refused rather than carried over into a
    // later date.
    EXPECT_THROW(d.SetAsString(QStringLiteral("32.13.2000")), EConvertError);
    EXPECT_EQ(fehlerText([&] { d.GetAsBoolean(); }),
              QStringLiteral("Boolean-Werte können bei Datums-Feldern nicht genutzt werden."));
    TDateTimeBrwFeld dt;
    // The fraction is the time of day: half a day is 12:00.
    dt.SetAsFloat(39813.5);
    EXPECT_EQ(dt.GetText(), QStringLiteral("31.12.2008 12:00:00"));
    // The whole part gives the day, 29.12.1899, and the quarter is added to it as 06:00. Counted
    // as a plain number, -1.25 would be 28.12.1899 18:00.
    dt.SetAsFloat(-1.25); // before day 0 the fraction still counts forward
    EXPECT_EQ(dt.GetAsInteger(), -1);
    EXPECT_EQ(dt.GetText(), QStringLiteral("29.12.1899 06:00:00"));
}

// Walks through the ownership of fields: created in a record, added, taken out again and deleted
// from outside.
TEST(Richtwertfelder, RecordOwnsItsFieldsAndEachKindOnce)
{
    TBrwFelder felder;
    // The record keeps ownership and hands back a plain pointer for further use.
    auto *zone = felder.Neues_Feld<TStringBrwFeld>(brwZone);
    EXPECT_EQ(zone->Felder(), &felder);
    // A field may be added without a kind; the check for duplicates comes when a kind is set.
    auto *zweite = felder.Add(std::make_unique<TStringBrwFeld>());
    EXPECT_EQ(fehlerText([&] { zweite->SetBrwFeldArt(brwZone); }), QStringLiteral("Doppelter Feldname ''"));
    // The refused call changed nothing, so the field can still be given another kind.
    EXPECT_EQ(zweite->BrwFeldArt(), brwDummyeintrag);
    // The search for duplicates doesn't leave out the field that asks, so even setting its present
    // kind again raises an error.
    EXPECT_THROW(zone->SetBrwFeldArt(brwZone), qz::Exception); // the field itself counts
    EXPECT_EQ(felder.FindBrwFeld(brwZone), zone);
    // A missing kind gives null here, while BrwFeldByArt() below raises an error for it. Use this
    // one where the kind may be absent.
    EXPECT_EQ(felder.FindBrwFeld(brwWert), nullptr);
    EXPECT_EQ(fehlerText([&] { felder.BrwFeldByArt(brwWert); }), QStringLiteral("Das Feld '' wurde nicht gefunden"));
    // Ownership passes to the caller with the pointer, and the field no longer points to the
    // record.
    std::unique_ptr<TBrwFeld> raus = felder.Remove(zweite);
    EXPECT_EQ(raus->Felder(), nullptr);
    EXPECT_EQ(felder.Count(), 1);
    // The field takes itself out of the record when it is destroyed. Otherwise felder would keep a
    // dangling pointer and delete the field a second time at the end.
    delete zone; // a field destroyed elsewhere leaves its record
    EXPECT_EQ(felder.Count(), 0);

    std::unique_ptr<TIrwFelder> irw = Erzeuge_IRW_Felder();
    // The reference value record is created with all its kinds, as many as its mapping list has
    // entries, so adding one of them again must fail.
    EXPECT_EQ(irw->Count(), 126);
    EXPECT_EQ(fehlerText([&] { irw->Neues_Feld<TStringIrwFeld>(IrwW1); }), QStringLiteral("Doppelter Feldname ''"));
}

TEST(Richtwertfelder, ListsWithoutDataSetChangeNothing)
{
    std::unique_ptr<TBrwFelder> felder = Erzeuge_BRW_Felder();
    felder->BrwFeldByArt(brwZone).SetAsString(QStringLiteral("A1"));
    // The list is created without a data set and none is assigned.
    std::unique_ptr<TBrwDbZuordnungsliste> liste = Erzeuge_BRW_DB_Zuordnung();
    // Reading without a data set leaves the record as it is. This differs from a data set that
    // merely lacks the column: there the field is cleared.
    liste->Lese_Datensatz(*felder);
    liste->Schreibe_Datensatz(*felder);
    EXPECT_EQ(felder->BrwFeldByArt(brwZone).GetAsString(), QStringLiteral("A1"));
}

// The edge cases of the fields, one row each: what is done to a new field
// of the class and what it then answers (or the message it raises, which
// names no field: the name between the quotes stays empty).
TEST(Richtwertfelder, EdgeCasesAsOneTable)
{
    // tun does the whole case and returns the answer as text, so that values, null marks and
    // messages fit into one table.
    struct Fall {
        const char *was;
        std::function<QString()> tun;
        const char *erwartet;
    };
    const Fall faelle[] = {
        {"new text field",
         [] {
             TStringBrwFeld f;
             // The null mark comes first as 1 or 0 and the text follows it: "1" is a null field
             // with an empty text.
             return QString::number(f.GetIsNull()) + f.GetAsString();
         },
         "1"},
        {"new integer field",
         [] {
             TIntegerBrwFeld f;
             return QString::number(f.GetAsInteger());
         },
         "0"},
        {"new date field",
         [] {
             TDateBrwFeld f;
             return QString::number(f.GetAsDateTime());
         },
         "0"},
        {"cleared text keeps its value",
         [] {
             TStringBrwFeld f;
             f.SetAsString(QStringLiteral("A1"));
             f.Clear();
             // Reads as null (1) followed by the text still held (A1), hence "1A1".
             return QString::number(f.GetIsNull()) + f.GetAsString();
         },
         "1A1"},
        {"empty text on a text field",
         [] {
             TStringBrwFeld f;
             f.SetAsString(QString());
             // Gives 0 because an empty text counts as a value in a text field.
             return QString::number(f.GetIsNull());
         },
         "0"},
        {"size 5 cuts",
         [] {
             TStringBrwFeld f;
             f.SetSize(5);
             f.SetAsString(QStringLiteral("ABCDEFG"));
             return f.GetAsString();
         },
         "ABCDE"},
        {"yes reads true",
         [] {
             TStringBrwFeld f;
             f.SetAsString(QStringLiteral("yes"));
             return QString::number(f.GetAsBoolean());
         },
         "1"},
        {"Ja reads false",
         [] {
             TStringBrwFeld f;
             f.SetAsString(QStringLiteral("Ja"));
             return QString::number(f.GetAsBoolean());
         },
         "0"},
        {"integer 2.5",
         [] {
             TIntegerBrwFeld f;
             f.SetAsFloat(2.5);
             // Half to even again, seen through the text form; the next row, 3.5, goes up to 4.
             return f.GetAsString();
         },
         "2"},
        {"integer 3.5",
         [] {
             TIntegerBrwFeld f;
             f.SetAsFloat(3.5);
             return f.GetAsString();
         },
         "4"},
        {"float 2.5 as integer",
         [] {
             TFloatBrwFeld f;
             f.SetAsFloat(2.5);
             // The float field itself keeps 2.5, only the answer is rounded.
             return QString::number(f.GetAsInteger());
         },
         "2"},
        {"integer text 12,5",
         [] {
             TIntegerBrwFeld f;
             // The field lives in the outer lambda, so the inner one may hold it by reference; the
             // message is all that is returned.
             return fehlerText([&] { f.SetAsString(QStringLiteral("12,5")); });
         },
         "'12,5' ist kein gültiger Integerwert für Feld ''"},
        {"float bounds below 0.000001",
         [] {
             TFloatBrwFeld f;
             // With both bounds negative the range isn't applied, so the 5 is taken although it
             // lies above -1.
             f.SetMinValue(-10);
             f.SetMaxValue(-1);
             f.SetAsFloat(5);
             return f.GetAsString();
         },
         "5"},
        {"float out of range",
         [] {
             TFloatBrwFeld f;
             f.SetMaxValue(100);
             return fehlerText([&] { f.SetAsFloat(100.5); });
         },
         "100,5 ist kein gültiger Wert für das Feld ''. Der zulässige Bereich ist 0 bis 100"},
        {"kind missing",
         [] {
             TBrwFelder r;
             // The record is empty, so any kind would be missing; the message doesn't say which.
             return fehlerText([&] { r.BrwFeldByArt(brwWert); });
         },
         "Das Feld '' wurde nicht gefunden"},
        {"second zone leaves the kind",
         [] {
             TBrwFelder r;
             r.Neues_Feld<TStringBrwFeld>(brwZone);
             auto *f = r.Add(std::make_unique<TStringBrwFeld>());
             // The kind is appended to the message as a number. The final 0 is brwDummyeintrag,
             // which shows that the second field kept its old kind.
             return fehlerText([&] { f->SetBrwFeldArt(brwZone); }) + QString::number(f->BrwFeldArt());
         },
         "Doppelter Feldname ''0"},
        {"day 39813",
         [] {
             TDateBrwFeld f;
             f.SetAsFloat(39813);
             return f.GetText();
         },
         "31.12.2008"},
    };
    // All rows are checked on the same source line, so was is printed to tell which one failed.
    for (const Fall &f : faelle)
        EXPECT_EQ(f.tun(), QString::fromUtf8(f.erwartet)) << f.was;
}

// --- mapping lists of the open contract ------------------------------------------------

class Richtwerte : public test::VertragsFixture
{ };

// Collects the kinds in the order of the list as plain numbers, so that a whole list can be
// compared at once and failures print readably.
QList<int> arten(const TBrwDbZuordnungsliste &l)
{
    QList<int> a;
    for (int i = 0; i < l.Count(); ++i)
        a << l.GetItem(i)->BrwFeldArt;
    return a;
}

// The lists for the three groups of columns must agree in data set, order and column names.
TEST_F(Richtwerte, ThreeListsOfTheLandRow)
{
    auto dm = arbeitsplatz();
    TDM_Richtwerte richtwerte(*dm);
    const std::unique_ptr<TBrwDbZuordnungsliste> brw = richtwerte.Create_BRW_Zuordnung();
    const std::unique_ptr<TBrwDbZuordnungsliste> br = richtwerte.Create_BR_Zuordnung();
    const std::unique_ptr<TBrwDbZuordnungsliste> bp = richtwerte.Create_BP_ANP_Zuordnung();
    // All three write to the same row of the open contract; only the column names keep them apart.
    for (const auto *l : {brw.get(), br.get(), bp.get()})
        EXPECT_EQ(l->DataSet(), dm->IBQuery_UnbebautesBaureifesLand.get());

    // The order is written out because it doesn't follow the numbers: the zone, kind 5, comes
    // first, and 13 stands between 8 and 9.
    QList<int> reihenfolge {5, 4, 1, 2, 3, 6, 7, 8, 13, 9, 10, 11, 12};
    for (int k = 14; k <= 25; ++k)
        reihenfolge << k;
    // 27 stands before 26. With this the full list has 32 entries.
    reihenfolge << 27 << 26 << 28 << 29 << 30 << 31 << 32;
    EXPECT_EQ(arten(*brw), reihenfolge);
    QList<int> ohne = reihenfolge;
    // The second list is the full one without two kinds, in otherwise unchanged order, which
    // leaves 30 entries.
    ohne.removeAll(31);
    ohne.removeAll(32);
    EXPECT_EQ(arten(*br), ohne); // no construction class, no supplementary use
    ohne = reihenfolge;
    // The third list drops four other kinds but keeps 31, which leaves 28 entries.
    for (int k : {28, 29, 30, 32})
        ohne.removeAll(k);
    EXPECT_EQ(arten(*bp), ohne);

    // index is the position in the list and not the number of the kind: position 27 of the first
    // list holds kind 28.
    struct Fall {
        const TBrwDbZuordnungsliste *liste;
        int index;
        const char *spalte;
    };
    // Not every column carries the prefix of its list. VERFAHRENSGEBIET appears in the first and
    // the second list, so both take-overs write to the same column.
    const Fall faelle[] = {
        {brw.get(), 0, "BRW_ZONE"},
        {brw.get(), 2, "BRW_WERT"},
        {brw.get(), 3, "BRW_STICHTAG"},
        {brw.get(), 21, "VERFAHRENSGEBIET"},
        {brw.get(), 23, "BRW_NICHTENTHBEITR"},
        {brw.get(), 24, "BRW_BABEITRAEGE"},
        {brw.get(), 27, "LAGEQUALITAET"},
        {brw.get(), 31, "BRW_ART_ERG"},
        {br.get(), 0, "BR_ZONE"},
        {br.get(), 21, "VERFAHRENSGEBIET"},
        {br.get(), 29, "GEBIETSGLIEDERUNG"},
        {bp.get(), 0, "BP_ANP_BASIS_BRW_ZONE"},
        {bp.get(), 2, "BP_ANP_BASIS_BRW"},
        {bp.get(), 19, "BP_ANP_BASIS_BRW_Aufwuchs"},
        {bp.get(), 27, "BP_ANP_BASIS_BRW_BW_GS"},
    };
    // The index isn't checked against the length. A list that has become shorter has to be
    // corrected in the table above as well.
    for (const Fall &f : faelle)
        EXPECT_EQ(f.liste->GetItem(f.index)->Feldname, QString::fromLatin1(f.spalte)) << f.spalte;
}

TEST_F(Richtwerte, ReferenceValueListOfTheComparisonRow)
{
    auto dm = arbeitsplatz();
    TDM_Richtwerte richtwerte(*dm);
    const std::unique_ptr<TIrwDbZuordnungsliste> l = richtwerte.Create_IRW_Zuordnung();
    EXPECT_EQ(l->DataSet(), dm->IBQuery_Vergleichswert.get());
    // ASSERT, because fixed positions up to 125 are read below.
    ASSERT_EQ(l->Count(), 126);
    QStringList s;
    for (int i = 0; i < l->Count(); ++i)
        s << l->GetItem(i)->Feldname;
    // Five general columns come first, then groups of twelve: M1 to M12 at positions 5 to 16, W1
    // from 17, and M1_ART at 29 as the start of the next group.
    EXPECT_EQ(s.mid(0, 6), (QStringList {QStringLiteral("ZONE"), QStringLiteral("BEZ"), QStringLiteral("WERT"),
                                         QStringLiteral("STICHTAG"), QStringLiteral("IRW_ART"), QStringLiteral("M1")}));
    EXPECT_EQ(s[16], QStringLiteral("M12"));
    EXPECT_EQ(s[17], QStringLiteral("W1"));
    EXPECT_EQ(s[29], QStringLiteral("M1_ART"));
    // One single column stands between the groups, so the last group starts at 114 and ends at
    // 125.
    EXPECT_EQ(s[113], QStringLiteral("VERGLEICHSGROESSE"));
    EXPECT_EQ(s[114], QStringLiteral("M1_DATUMSWERT"));
    EXPECT_EQ(s[125], QStringLiteral("M12_DATUMSWERT"));
    // Column names alone wouldn't show a mapping shifted by one, so the kinds are checked at some
    // positions too, 100 and 101 being the border between two groups.
    EXPECT_EQ(l->GetItem(0)->IrwFeldArt, IrwZone);
    EXPECT_EQ(l->GetItem(113)->IrwFeldArt, IRWVergleichsgroesse);
    EXPECT_EQ(l->GetItem(100)->IrwFeldArt, IrwM12_CBRunden);
    EXPECT_EQ(l->GetItem(101)->IrwFeldArt, IrwM1_StellenRunden);
}

TEST_F(Richtwerte, TakeOverWritesEveryMappedColumnOfTheLandRow)
{
    // Each value column but SONSTIGE is filled, so that a forgotten mapping shows up as a missing
    // value. SONSTIGE is NULL to test clearing.
    exec(QStringLiteral(
        "INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT, GEMARKUNGSSCHLUESSEL, ENTWICKLUNGSSTUFE, BASITUATION, "
        "BA_ZUSTAND_BEITRAEGE, ART, ART_ERG, BAUWEISE, BAUW_VOLLGESCHOSSE, MASS_TEXT, MASS_TEXT_2, MASS_FAKT, "
        "MASS_FAKT_2, WERTZAHL, FLAECHE, TIEFE, BREITE, HAENGIGKEIT, GUETEKLASSE, AUFWUCHS, ERSCHLVERHAELTNISSE, "
        "VERFAHRENSGRUND, SONSTIGE, BEITRAEGE, GK_R, GK_H, LAGEQUALITAET, BODENPREISINDEX_GEBIET, GEBIETSGLIEDERUNG, "
        "BW_GS_NACHBAR) VALUES ('A1', 39813, 250.5, '5301', 2, 1, 3, 4, 21, 1, 2.5, 1, 2, 0.8, 0.4, 45, 600, 30, 20, "
        "'eben', 'I', 'Wiese', 'gut', 'Umlegung', NULL, 12.25, 2577000.125, 5620000.5, 'gut', 'Mitte', 'Süd', 2)"));
    // This row has a fraction in a column that the record reads as an integer; it serves the error
    // case at the end.
    exec(QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERTZAHL) VALUES ('B2', 39813, 12.5)"));
    auto dm = neuerVertrag();
    TDM_Richtwerte richtwerte(*dm);
    Query &land = *dm->IBQuery_UnbebautesBaureifesLand;
    Edit_DataSet(land);
    // Old content that the take-over must remove.
    F(land, "BRW_SONSTIGE").setAsString(QStringLiteral("alt"));
    // A value in a column of the other list, which the first take-over must leave alone.
    F(land, "BR_WERT").setAsFloat(9);
    // Posted, so the take-over has to put the row into edit mode by itself.
    land.post();

    QString meldung;
    // The date matches the day number 39813 in the table. The message is handed back through the
    // second parameter.
    ASSERT_TRUE(richtwerte.Set_BRW_aus_Zone_Stichtag(QStringLiteral("A1"), meldung, QDate(2008, 12, 31)));
    EXPECT_TRUE(meldung.isEmpty());
    EXPECT_FALSE(land.isEditing()); // posted
    // Some names change on the way: VERFAHRENSGRUND arrives in VERFAHRENSGEBIET, BEITRAEGE (12.25)
    // in BRW_NICHTENTHBEITR and BA_ZUSTAND_BEITRAEGE (3) in BRW_BABEITRAEGE. An empty QVariant
    // stands for a column that must be null.
    const std::pair<const char *, QVariant> spalten[] = {
        {"BRW_ZONE", QStringLiteral("A1")},
        {"BRW_STICHTAG", QDateTime(QDate(2008, 12, 31), QTime(0, 0))},
        {"BRW_WERT", 250.5},
        {"BRW_GEMARKUNGSSCHLUESSEL", QStringLiteral("5301")},
        {"BRW_ENTWICKLUNGSSTUFE", 2},
        {"BRW_BASITUATION", 1},
        {"BRW_BABEITRAEGE", 3},
        {"BRW_ART", 4},
        {"BRW_ART_ERG", 21},
        {"BRW_BAUWEISE", 1},
        {"BRW_VOLLGESCHOSSE", 2.5},
        {"BRW_MASS_TEXT", 1},
        {"BRW_MASS_TEXT_2", 2},
        {"BRW_MASS_FAKT", 0.8},
        {"BRW_MASS_FAKT_2", 0.4},
        {"BRW_WERTZAHL", 45},
        {"BRW_FLAECHE", 600.0},
        {"BRW_TIEFE", 30.0},
        {"BRW_BREITE", 20.0},
        {"BRW_HAENGIGKEIT", QStringLiteral("eben")},
        {"BRW_GUETEKLASSE", QStringLiteral("I")},
        {"BRW_AUFWUCHS", QStringLiteral("Wiese")},
        {"BRW_ERSCHLVERHAELTNISSE", QStringLiteral("gut")},
        {"VERFAHRENSGEBIET", QStringLiteral("Umlegung")},
        {"BRW_SONSTIGE", QVariant()}, // the record holds it empty: the column is cleared
        {"BRW_NICHTENTHBEITR", 12.25},
        {"BRW_GK_R", 2577000.125},
        {"BRW_GK_H", 5620000.5},
        {"LAGEQUALITAET", QStringLiteral("gut")},
        {"BODENPREISINDEX_GEBIET", QStringLiteral("Mitte")},
        {"GEBIETSGLIEDERUNG", QStringLiteral("Süd")},
        {"BRW_BW_GS", 2},
        {"BR_WERT", 9.0}, // the agricultural columns stay
    };
    // The type of the expected value decides how to compare: doubles with a tolerance, integers
    // after conversion, so the type the database delivers doesn't matter, and the rest exactly.
    for (const auto &[spalte, erwartet] : spalten) {
        const QVariant ist = F(land, spalte).value();
        if (erwartet.isNull()) {
            EXPECT_TRUE(ist.isNull()) << spalte;
        } else if (erwartet.typeId() == QMetaType::Double) {
            EXPECT_DOUBLE_EQ(ist.toDouble(), erwartet.toDouble()) << spalte;
        } else if (erwartet.typeId() == QMetaType::Int) {
            EXPECT_EQ(ist.toInt(), erwartet.toInt()) << spalte;
        } else {
            EXPECT_EQ(ist, erwartet) << spalte;
        }
    }

    // the agricultural list writes the BR_ columns
    ASSERT_TRUE(richtwerte.Set_BR_aus_Zone_Stichtag(QStringLiteral("A1"), meldung, QDate(2008, 12, 31)));
    // The 9 that survived the first take-over is now overwritten.
    EXPECT_DOUBLE_EQ(F(land, "BR_WERT").asFloat(), 250.5);
    EXPECT_EQ(F(land, "BR_ZONE").asString(), QStringLiteral("A1"));

    // not found, by date and by an exact zone
    struct Fall {
        // One combination of zone and date per entry, none of which is in the table.
        const char *zone;
        QDate tag;
    };
    // The first entry is one day late; the others differ from A1 by a trailing blank and by a
    // small letter. The zone is neither trimmed nor compared without regard to case.
    for (const Fall &f :
         {Fall {"A1", QDate(2009, 1, 1)}, Fall {"A1 ", QDate(2008, 12, 31)}, Fall {"a1", QDate(2008, 12, 31)}}) {
        // Emptied so that the text checked below must come from this call.
        meldung.clear();
        EXPECT_FALSE(richtwerte.Set_BRW_aus_Zone_Stichtag(QString::fromLatin1(f.zone), meldung, f.tag));
        // The message repeats the zone exactly as passed, including the trailing blank.
        EXPECT_EQ(meldung, QStringLiteral("BRW zu Stichtag (%1) und BRW-Nr. (%2) konnte nicht gefunden werden.")
                               .arg(f.tag.toString(QStringLiteral("dd.MM.yyyy")), QLatin1String(f.zone)));
    }
    // a rating number that is no whole number stops the reading
    EXPECT_EQ(
        fehlerText([&] { richtwerte.Set_BRW_aus_Zone_Stichtag(QStringLiteral("B2"), meldung, QDate(2008, 12, 31)); }),
        QStringLiteral("'12,5' ist kein gültiger Integerwert für Feld ''"));
}

TEST_F(Richtwerte, BlankNumberNeedsNoDatabase)
{
    // Any query would fail on this module, so the test passes only if the number is checked before
    // the database is touched.
    TDM_Datenbanken dm; // not connected
    TDM_Richtwerte richtwerte(dm);
    // Blanks alone count as no number, although a blank behind a real number isn't ignored.
    for (const char *nummer : {"", "   "}) {
        QString meldung;
        EXPECT_FALSE(richtwerte.Set_BRW_aus_Zone_Stichtag(QString::fromLatin1(nummer), meldung, QDate(2008, 12, 31)));
        EXPECT_EQ(meldung, QStringLiteral("Ungültige BRW-Nr. für den Bodenrichtwert."));
        // Both functions give the same text, so without this the second check could pass on the
        // first one's message.
        meldung.clear();
        EXPECT_FALSE(richtwerte.Set_BR_aus_Zone_Stichtag(QString::fromLatin1(nummer), meldung, QDate(2008, 12, 31)));
        EXPECT_EQ(meldung, QStringLiteral("Ungültige BRW-Nr. für den Bodenrichtwert."));
    }
}

// Writes a record into a new comparison row through the mapping list and reads it back into a
// second record.
TEST_F(Richtwerte, ReferenceValueThroughTheComparisonRow)
{
    auto dm = neuerVertrag();
    TDM_Richtwerte richtwerte(*dm);
    Query &vw = *dm->IBQuery_Vergleichswert;
    // The query needs the contract's key before it is opened.
    vw.paramByName(QStringLiteral("ID")).setValue(dm->Offene_Vertrags_ID());
    vw.open();
    // The row is left in insert mode on purpose; writing through the list has to complete it.
    vw.append();
    std::unique_ptr<TIrwFelder> felder = Erzeuge_IRW_Felder();
    felder->IrwFeldByArt(IrwZone).SetAsString(QStringLiteral("IRW-7"));
    felder->IrwFeldByArt(IrwWert).SetAsFloat(2450.5);
    felder->IrwFeldByArt(IrwStichtag).SetAsFloat(39813);
    felder->IrwFeldByArt(IrwArt).SetAsInteger(3);
    felder->IrwFeldByArt(IRWVergleichsgroesse).SetAsInteger(17);
    felder->IrwFeldByArt(IrwBez).SetAsString(QStringLiteral("Eigentumswohnungen"));
    // IrwGruppe() takes the first kind of a group and a number within it. M1 itself is left unset,
    // so a value put in the wrong place would be noticed further down.
    felder->IrwFeldByArt(IrwGruppe(IrwW1, 3)).SetAsString(QStringLiteral("1975"));
    felder->IrwFeldByArt(IrwGruppe(IrwM1, 3)).SetAsInteger(44);
    // A text field of the record that belongs to an integer column: "1" is stored as the number 1
    // and comes back as text.
    felder->IrwFeldByArt(IrwM3_CBRunden).SetAsString(QStringLiteral("1"));
    felder->IrwFeldByArt(IrwM3_Formel).SetAsString(QStringLiteral("x*2"));
    felder->IrwFeldByArt(IrwM12_Datumswert).SetAsString(QStringLiteral("0"));
    const std::unique_ptr<TIrwDbZuordnungsliste> l = richtwerte.Create_IRW_Zuordnung();
    l->Schreibe_Datensatz(*felder);
    // Writing through the list also posts the row, so callers needn't do it.
    EXPECT_FALSE(vw.isEditing());
    EXPECT_EQ(F(vw, "ZONE").asString(), QStringLiteral("IRW-7"));
    EXPECT_EQ(F(vw, "STICHTAG").asDateTime(), QDateTime(QDate(2008, 12, 31), QTime(0, 0)));
    EXPECT_EQ(F(vw, "M3_CBRUNDEN").asInteger(), 1);
    // Set as an integer in the record, but readable as text from the column.
    EXPECT_EQ(F(vw, "VERGLEICHSGROESSE").asString(), QStringLiteral("17"));
    // A field that is null in the record leaves its column null, not 0.
    EXPECT_TRUE(F(vw, "M1").isNull());

    // and back into a fresh record
    std::unique_ptr<TIrwFelder> zurueck = Erzeuge_IRW_Felder();
    // The second record is new, so what it holds afterwards can come only from the row.
    l->Lese_Datensatz(*zurueck);
    EXPECT_EQ(zurueck->IrwFeldByArt(IrwM3_CBRunden).GetAsString(), QStringLiteral("1"));
    // The date has gone through a real date column and back without changing the day.
    EXPECT_EQ(zurueck->IrwFeldByArt(IrwStichtag).GetText(), QStringLiteral("31.12.2008"));
    EXPECT_DOUBLE_EQ(zurueck->IrwFeldByArt(IrwWert).GetAsFloat(), 2450.5);
    EXPECT_EQ(zurueck->IrwFeldByArt(IrwGruppe(IrwM1, 3)).GetAsInteger(), 44);
    EXPECT_TRUE(zurueck->IrwFeldByArt(IrwM1).GetIsNull());
}

TEST_F(Richtwerte, KeyDateAsDayNumberInAnIntegerColumn)
{
    // Here the date is a bare day number in the table, while the record presents it as a date.
    // Only three columns are filled.
    exec(QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT) VALUES ('C3', 39813, 80)"));
    auto dm = arbeitsplatz();
    std::unique_ptr<TBrwFelder> felder = Erzeuge_BRW_Felder();
    // Returns whether the row was found and fills the record passed in.
    ASSERT_TRUE(Lese_BRW_Zone_Stichtag(*dm, QStringLiteral("C3"), 39813, felder.get()));
    EXPECT_EQ(felder->BrwFeldByArt(brwStichtag).GetText(), QStringLiteral("31.12.2008"));
    // A column that is NULL in the table becomes a null field.
    EXPECT_TRUE(felder->BrwFeldByArt(brwGK_R).GetIsNull());
    // A missing record raises an error instead of returning false, so it can't be mistaken for a
    // row that wasn't found.
    EXPECT_EQ(fehlerText([&] { Lese_BRW_Zone_Stichtag(*dm, QStringLiteral("C3"), 39813, nullptr); }),
              QStringLiteral("Es wurde keine gültige BRW-Datenstruktur übergeben"));

    // a date kind passes as the day number into an integer column, as a
    // date into a date column; a column the dataset lacks is cleared on
    // reading and refused on writing
    data::MemoryDataSet ziel;
    // The same day is to be stored in two column types. The data set is declared before the lists,
    // so it outlives the pointers they hold.
    ziel.addFieldDef(QStringLiteral("TAG_ZAHL"), data::FieldType::Integer);
    ziel.addFieldDef(QStringLiteral("TAG_DATUM"), data::FieldType::Date);
    // Opened without any row; the test itself adds none before writing.
    ziel.open();
    TBrwDbZuordnungsliste alsZahl;
    alsZahl.Add(brwStichtag, QStringLiteral("TAG_ZAHL"));
    alsZahl.SetDataSet(&ziel);
    // The integer column gets the bare day number, without any date conversion.
    alsZahl.Schreibe_Datensatz(*felder);
    EXPECT_EQ(ziel.fieldByName(QStringLiteral("TAG_ZAHL")).asInteger(), 39813);
    TBrwDbZuordnungsliste alsDatum;
    alsDatum.Add(brwStichtag, QStringLiteral("TAG_DATUM"));
    alsDatum.SetDataSet(&ziel);
    // The same field through another list: now the type of the target column turns it into a real
    // date.
    alsDatum.Schreibe_Datensatz(*felder);
    EXPECT_EQ(ziel.fieldByName(QStringLiteral("TAG_DATUM")).asDate(), QDate(2008, 12, 31));
    TBrwDbZuordnungsliste fehlt;
    fehlt.Add(brwZone, QStringLiteral("GIBT_ES_NICHT"));
    fehlt.SetDataSet(&ziel);
    // The record still holds the zone C3 from the table. The unknown column clears it without an
    // error, so a wrong column name isn't noticed on reading.
    fehlt.Lese_Datensatz(*felder);
    EXPECT_TRUE(felder->BrwFeldByArt(brwZone).GetIsNull());
    // On writing, the value would be lost, so here the unknown column does raise an error.
    EXPECT_THROW(fehlt.Schreibe_Datensatz(*felder), DatabaseError);
}

TEST_F(Richtwerte, KindOfRealEstateByItsKey)
{
    exec(QStringLiteral("INSERT INTO N_IRW_IMMOBILIENART (ID, BEZ, SORT_ORDER) VALUES (3, 'Eigentumswohnungen', 3)"));
    auto dm = arbeitsplatz();
    // Filled beforehand, so the check shows that the name really is replaced.
    QString bez = QStringLiteral("alt");
    dm->Get_IRW_Immobilienart_Bez(3, bez);
    EXPECT_EQ(bez, QStringLiteral("Eigentumswohnungen"));
    // Key 4 isn't in the table. The text is emptied, so the name from the previous call can't be
    // taken for the answer.
    dm->Get_IRW_Immobilienart_Bez(4, bez);
    EXPECT_TRUE(bez.isEmpty());
}

} // namespace
