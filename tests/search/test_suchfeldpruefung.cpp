// The checks of the criteria edits: the text each refuses and its message.

#include "core/qzexception.h"
#include "search/criteria/suchfeldpruefung.h"
#include "search/criteria/suchkriterien.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

using qz::Suchfeldpruefung::Art;
using qz::Suchfeldpruefung::Meldung;

// The table test compares the returned message as a whole string, so a row fixes the wording, the
// quotation marks and the line breaks before a hint.
struct Fall {
    Art art;
    const char *text;
    // An accepted text may come back as a null or an empty QString; the two compare equal, so ""
    // covers both.
    const char *meldung; // empty: accepted
};

// GoogleTest finds this function through the namespace of Fall, so it has to stay beside the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const Fall &f, std::ostream *os)
{
    *os << static_cast<int>(f.art) << " \"" << f.text << '"';
}

const char *const kLeer = "Die Suche nach leeren Einträgen ist in Steuerfeldern nicht möglich.";

// The same text can pass one kind and fail another: "1:3" is accepted as an Integer_Suche but
// refused as a plain Integer, and "5<" is refused for numbers and dates while "Meier|5<" passes as
// text. A hint fills a shortened period up to its outer days, so "02.2024 bis 2025" starts on
// 01.02.2024 and ends on 31.12.2025.
const Fall kFaelle[] = {
    {Art::Float_Suche, "5<", "\"5<\" ist keine gültige Suchanfrage für Gleitkommawerte."},
    {Art::Float_Suche, "1,5:2|(leerer eintrag)", ""},
    {Art::Integer_Suche, "5<", "\"5<\" ist keine gültige Suchanfrage für ganzahlige Werte."},
    {Art::Integer_Suche, "12a", "\"12a\" ist keine gültige Suchanfrage für ganzahlige Werte."},
    {Art::Integer_Suche, "1:3", ""},
    // a range typed with "-" or "bis": the message shows the form meant
    {Art::Float_Suche, "500-700",
     "\"500-700\" ist keine gültige Suchanfrage für Gleitkommawerte.\n\nEin Bereich wird als zwei Zahlen mit "
     "Doppelpunkt geschrieben, hier: \"500:700\""},
    {Art::Float_Suche, "1.500,5 bis 2.000",
     "\"1.500,5 bis 2.000\" ist keine gültige Suchanfrage für Gleitkommawerte.\n\nEin Bereich wird als zwei "
     "Zahlen mit Doppelpunkt geschrieben, hier: \"1.500,5:2.000\""},
    {Art::Integer_Suche, "1990 - 2000",
     "\"1990 - 2000\" ist keine gültige Suchanfrage für ganzahlige Werte.\n\nEin Bereich wird als zwei Zahlen mit "
     "Doppelpunkt geschrieben, hier: \"1990:2000\""},
    {Art::Integer, "1:3", "\"1:3\" ist kein gültiger ganzahliger Wert."},
    {Art::Integer, "13", ""},
    {Art::Float, "1,5", ""},
    {Art::Float, "1,5|2", "\"1,5|2\" ist kein gültiger Gleitkommawert."},
    {Art::Datum_Suche, "31.02.2000", "\"31.02.2000\" ist keine gültige Suchanfrage für Datumswerte."},
    {Art::Datum_Suche, "01.01.2000:31.12.2000\\(LEERER EINTRAG)", ""},
    {Art::Datum_Suche, "5<", "\"5<\" ist keine gültige Suchanfrage für Datumswerte."},
    // a period typed as a year, a month or a range with "-" or "bis": the
    // message shows it as the range the criteria language reads
    {Art::Datum_Suche, "2024",
     "\"2024\" ist keine gültige Suchanfrage für Datumswerte.\n\nEin Zeitraum wird als zwei Daten mit Doppelpunkt "
     "geschrieben, hier: \"01.01.2024:31.12.2024\""},
    {Art::Datum_Suche, "01.01.2024-31.12.2024",
     "\"01.01.2024-31.12.2024\" ist keine gültige Suchanfrage für Datumswerte.\n\nEin Zeitraum wird als zwei Daten "
     "mit Doppelpunkt geschrieben, hier: \"01.01.2024:31.12.2024\""},
    {Art::Datum_Suche, "02.2024 bis 2025",
     "\"02.2024 bis 2025\" ist keine gültige Suchanfrage für Datumswerte.\n\nEin Zeitraum wird als zwei Daten "
     "mit Doppelpunkt geschrieben, hier: \"01.02.2024:31.12.2025\""},
    // a range backwards or with an impossible date names no form
    {Art::Datum_Suche, "2025-2024", "\"2025-2024\" ist keine gültige Suchanfrage für Datumswerte."},
    {Art::Datum_Suche, "13.2024", "\"13.2024\" ist keine gültige Suchanfrage für Datumswerte."},
    {Art::Datum_Suche, "01.01.2024:31.12.2024", ""},
    {Art::Steuerfeld_Suche, "(leerer eintrag)", kLeer},
    {Art::Steuerfeld_Suche, "Meier(LEERER EINTRAG)", kLeer},
    {Art::Steuerfeld_Suche, "Meier|5<", ""},
    // an empty edit is never checked
    {Art::Float_Suche, "", ""},
    {Art::Integer, "", ""},
    {Art::Steuerfeld_Suche, "", ""},
};

class Pruefung : public ::testing::TestWithParam<Fall>
{ };

TEST_P(Pruefung, MeldungOderAngenommen)
{
    const Fall &f = GetParam();
    // The tables hold narrow strings with umlauts, hence the conversion from UTF-8 on both sides.
    EXPECT_EQ(Meldung(f.art, QString::fromUtf8(f.text)), QString::fromUtf8(f.meldung));
}

// Rows are numbered from 0 in the test names, so a row inserted in the middle renames those behind
// it.
INSTANTIATE_TEST_SUITE_P(Tabelle, Pruefung, ::testing::ValuesIn(kFaelle));

// A text the database cannot take is refused by the check of every kind
// and by the criteria language itself, with the same German message,
// before any statement is written.
TEST(Zeichensatz, NulAndCharactersOutsideCodePage1252AreRefused)
{
    // Joined from pieces to keep all six characters; a const char * as in the table above would
    // end at the NUL.
    const QString nul = QStringLiteral("Mei") + QChar(0) + QStringLiteral("er");
    const QString nulMeldung = QStringLiteral("Das Suchkriterium enthält ein Nullzeichen und kann nicht gesucht werden.");
    // The visible character brings its own quotation marks and trailing blank. For U+0081 that
    // part is empty, and the message reads "das Zeichen U+0081" without a gap.
    auto zeichen = [](const char *sichtbar, const char *punkt) {
        return QStringLiteral("Das Suchkriterium enthält das Zeichen %1U+%2, das nicht zum Zeichensatz der Datenbank "
                              "(Windows-1252) gehört, und kann nicht gesucht werden.")
            .arg(QString::fromUtf8(sichtbar), QLatin1String(punkt));
    };
    // "12☃" is no number either, yet the character message is expected, so the character check has
    // to come before the number check. The last emoji takes two UTF-16 units in a QString but must
    // be named as the one code point 1F600.
    const struct {
        QString text;
        QString meldung;
    } faelle[] = {
        {nul, nulMeldung},
        {QStringLiteral("12☃"), zeichen("\"☃\" ", "2603")},
        {QStringLiteral("a") + QChar(0x81), zeichen("", "0081")},
        {QString::fromUtf8("Haus \xF0\x9F\x98\x80"), zeichen("\"\xF0\x9F\x98\x80\" ", "1F600")},
        {QStringLiteral("Müller€‰Œ|ß"), QString()},
    };
    for (const auto &f : faelle) {
        // Meldung is compared for refused rows alone: "Müller€‰Œ|ß" fits the character set, but
        // the number and date kinds would still refuse it with messages of their own.
        for (const Art art : {Art::Datum_Suche, Art::Integer_Suche, Art::Float_Suche, Art::Integer, Art::Float,
                              Art::Steuerfeld_Suche})
            if (!f.meldung.isEmpty()) {
                EXPECT_EQ(Meldung(art, f.text), f.meldung) << static_cast<int>(art);
            }
        EXPECT_EQ(Zeichensatz_Meldung(f.text), f.meldung);
        try {
            const QString sql = Suchtext_zu_SQL_String(QStringLiteral("T.NAME"), f.text);
            // No flag is needed for either direction. A refused row that gives a predicate fails
            // here and shows the SQL; an accepted row that throws fails in the handler, where the
            // message is compared with an empty one.
            EXPECT_TRUE(f.meldung.isEmpty()) << sql.toStdString();
        } catch (const qz::EConvertError &e) {
            EXPECT_EQ(e.message(), f.meldung);
        }
    }
    // Covers the accepting side of Meldung, which the loop leaves out, with a kind that takes free
    // text.
    EXPECT_EQ(Meldung(Art::Steuerfeld_Suche, QStringLiteral("Müller€")), QString());
}

} // namespace
