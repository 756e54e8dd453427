/*
 * Builds the two column tables of the IRIS.NRW sheets, in which a column joins a heading, a number
 * format and a rule that computes the cell from the current contract. TIrisNRWExport::Ausfuehren
 * runs the rules from left to right with one Kontext per contract, so a rule may depend on what an
 * earlier column left there: the row flag, the coordinates, the format. A rule that misses a
 * mandatory value clears the flag through Auslassen, and the row is dropped after its last column.
 * Zeilenabbruch ends the remaining columns but keeps the row. Further database values come through
 * the run, which keeps one statement per name.
 */
#include "officialstats/iris/irisspalten.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "officialstats/datml/feldwerte.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

namespace qz::officialstats::iris {

namespace {

using K = TIrisNRWExport::Kontext;

// Whole numbers travel as double, which is exact up to 2^53 and is one of the types
// Als_Text_Wenn_Textformat turns into text for "@" columns.
QVariant Zahl(qint64 wert)
{
    return QVariant(static_cast<double>(wert));
}

std::optional<double> Feld(const K &k, const char *name)
{
    return Feldzahl(k.Zeile, name);
}

QString Text(const K &k, const char *name)
{
    return Feldtext(k.Zeile, name);
}

// The field rounded to a whole number; empty when null.
QVariant Ganz(const K &k, const char *name)
{
    const std::optional<double> w = Feld(k, name);
    // Rounding comes before the cast, because the cast alone cuts the fraction: 99.7 would become
    // 99 instead of 100.
    return w ? Zahl(static_cast<qint64>(Runden(0, *w))) : QVariant();
}

// A mandatory whole number: null leaves the contract out.
std::function<QVariant(K &)> Pflicht(const char *name, const QString &meldung)
{
    // The rule keeps the bare pointer `name`, so the caller must pass a string that lives as long
    // as the column tables, such as a literal.
    return [name, meldung](K &k) {
        const QVariant w = Ganz(k, name);
        // The later columns still run after this; the row is dropped at its end, when Ausfuehren
        // looks at the flag.
        if (!w.isValid())
            k.Auslassen(meldung);
        return w;
    };
}

// The optional counterpart of Pflicht: a null field gives an empty cell and leaves the row flag
// alone.
std::function<QVariant(K &)> Wenn_Gesetzt(const char *name)
{
    return [name](K &k) { return Ganz(k, name); };
}

// The prefix brings its own trailing blank, so "'BRW-Zone' " and the key 17 give: 'BRW-Zone' "17"
// konnte in Schlüsseltabelle nicht gefunden werden.
QString Schluesselmeldung(const QString &praefix, const QString &wert)
{
    return praefix + QLatin1Char('"') + wert + QStringLiteral("\" konnte in Schlüsseltabelle nicht gefunden werden.");
}

// The value of a key table; a missing key leaves the contract out with the
// key message (null prefix: nothing is said).
std::optional<QString> Nachschlagen(K &k, const char *tabelle, const QString &schluessel, const char *praefix)
{
    bool gefunden = false;
    QString wert;
    k.Lauf.Tabelle(QString::fromLatin1(tabelle)).Wert_Suchen(schluessel, gefunden, wert);
    // The flag decides, not the text: an entry reported as found with an empty value is passed on
    // as an empty string, which callers must expect.
    if (gefunden)
        return wert;
    // Without a prefix the row flag stays set as well, so the contract is still delivered and the
    // caller merely gets no value; Grundstuecksart relies on this.
    if (praefix)
        k.Auslassen(Schluesselmeldung(QString::fromUtf8(praefix), schluessel.trimmed()));
    return std::nullopt;
}

// The whole text must be a number once trimmed: " 12 " gives 12, while "12a", "1,5" and the empty
// text give nothing.
std::optional<qint64> Ganzzahl(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// A mapped value that must be a whole number; otherwise the error box, and
// the contract's remaining columns are not written (`abbrechen`) or only
// this cell stays empty.
QVariant Zahl_Aus_Tabelle(const QString &wert, const QString &fehler, bool abbrechen = true)
{
    if (const std::optional<qint64> n = Ganzzahl(wert))
        return Zahl(*n);
    // The rejected text fills the %1 of `fehler`, so each message passed in needs that
    // placeholder.
    qz::MessageDlg(fehler.arg(wert), qz::MessageType::Error, qz::DialogButton::Ok);
    // Ausfuehren catches this around its column loop, keeps the cells written so far and fills the
    // row up with empty ones. The row flag is not touched.
    if (abbrechen)
        throw Zeilenabbruch {};
    return {};
}

// A key table column: the field's text mapped to a whole number.
std::function<QVariant(K &)> Tabellenspalte(const char *feld, const char *tabelle, const char *praefix,
                                            const QString &fehler)
{
    // The captures are copies because the rule is stored in a column table and runs long after
    // this function has returned.
    return [=](K &k) -> QVariant {
        // An empty field is looked up like any other text, so it leaves the contract out too
        // unless the table answers for it.
        const std::optional<QString> w = Nachschlagen(k, tabelle, Text(k, feld), praefix);
        // The flag may have been cleared by an earlier column; without this test a bad table value
        // would open an error box for a row that is not delivered.
        if (!w || !k.Verwendbar)
            return {};
        return Zahl_Aus_Tabelle(*w, fehler);
    };
}

// The two codes are crossed on the way to the sheet: a stored 1 becomes 2 and a stored 2 becomes
// 1. Null counts as 0 and, like other values, gives 9.
QVariant Vermietung(const K &k, const char *feld)
{
    switch (static_cast<int>(Feld(k, feld).value_or(0))) {
    case 1: return Zahl(2);
    case 2: return Zahl(1);
    default: return Zahl(9);
    }
}

// The equipment class of a standard value (NHK 2010).
QVariant Klasse(const std::optional<double> &wert)
{
    // The class falls as the value rises, and a value on a bound belongs to the higher step: 2.4
    // gives 4, 2.5 gives 3, 3.5 gives 2, 4.5 gives 1. Null gives 9.
    if (!wert)
        return Zahl(9);
    if (*wert < 2.5)
        return Zahl(4);
    if (*wert < 3.5)
        return Zahl(3);
    if (*wert < 4.5)
        return Zahl(2);
    return Zahl(1);
}

// Gives 1 as soon as one listed term is found and 9 otherwise. Entries of the two tables must
// equal a term, whereas the remark need only contain one. Texts are upper-cased first because
// Begriffe_Laden stores the terms in upper case.
QVariant Verkaufsumstaende(K &k)
{
    if (!k.Verwendbar)
        return {};
    const int id = Feldganzzahl(k.Zeile, "IDVER");
    // The table name also serves as the statement name. Both queries need a name of their own,
    // since a statement keeps the SQL it was first given.
    for (const char *tabelle : {"BESONDERHEITEN", "VERHAELTNISSE"})
        for (const QString &bez : k.Lauf.Werte(
                 tabelle,
                 QStringLiteral("SELECT BEZ from %1 where ID_VERTRAGSDATEN=:ID").arg(QString::fromLatin1(tabelle)), id))
            if (k.Lauf.Verkaufsumstand(bez.toUpper().trimmed()))
                return Zahl(1);
    const QString bemerkung = k.Lauf
                                  .Erster_Wert("MEMO", QStringLiteral("SELECT text from MEMOFELDER where id=:ID"),
                                               Feldganzzahl(k.Zeile, "ID_BEMERKUNGEN"))
                                  .toString()
                                  .toUpper()
                                  .trimmed();
    // The search is for substrings, so a term also counts inside a longer word: ERBE would match
    // ERBENGEMEINSCHAFT. Remarks shorter than two characters are not searched.
    if (bemerkung.size() >= 2)
        for (const QString &wort : k.Lauf.Verkaufsumstaende())
            if (bemerkung.contains(wort))
                return Zahl(1);
    return Zahl(9);
}

void Koordinaten_Lesen(K &k)
{
    // Keeps it to one query per contract, also when that query found nothing.
    if (k.Koordinaten_Gelesen)
        return;
    // Set before the query so that a contract without coordinates counts as read; Hochwert tests
    // this flag as well.
    k.Koordinaten_Gelesen = true;
    // The condition admits only parcels with both coordinates, so the two values are set together
    // or not at all. The first row returned is used.
    const QVariantList werte = k.Lauf.Erste_Zeile(
        "KOORDINATEN",
        QStringLiteral("select f.gk_r, f.gk_h from grundbuch g left join flurstuecke f on f.id_grundbuch=g.id "
                       "where g.id_vertragsdaten=:ID and (not ((f.gk_h is null) or (f.gk_r is null)))"),
        Feldganzzahl(k.Zeile, "IDVER"));
    // An empty list means that no parcel qualified; both values then stay unset and Rechtswert
    // reports them.
    if (werte.size() < 2)
        return;
    k.Rechtswert = werte[0].toDouble();
    k.Hochwert = werte[1].toDouble();
}

// The first of the coordinate columns: it triggers the reading and reports what is missing for
// Hochwert too, so it has to stay in front of that column.
QVariant Rechtswert(K &k)
{
    if (!k.Verwendbar)
        return {};
    Koordinaten_Lesen(k);
    if (!k.Rechtswert) {
        k.Auslassen(QStringLiteral("Pflichtfeld \"Rechtswert/Ostwert\" ist leer."));
        // Auslassen has just cleared the flag and would keep silent about a second reason, so the
        // missing northing goes to the protocol through Melden.
        if (!k.Hochwert)
            k.Melden(QStringLiteral("Pflichtfeld \"Hochwert/Nordwert\" ist leer."));
        return {};
    }
    const qint64 ganz = static_cast<qint64>(Runden(0, *k.Rechtswert));
    const QString zusatz = k.Lauf.Einstellung().ZusatzRW;
    if (zusatz.isEmpty())
        return Zahl(ganz);
    // The prefix is joined as text, not added: "32" and 356789.4 give "32356789", which goes out
    // as a number. A prefix that is not numeric makes the cell a text.
    const QString text = zusatz + QString::number(ganz);
    const std::optional<qint64> n = Ganzzahl(text);
    return n ? Zahl(*n) : QVariant(text);
}

QVariant Hochwert(K &k)
{
    // Reads nothing itself. If the row was left out before Rechtswert ran, the coordinates were
    // not read and the cell stays empty.
    if (!k.Koordinaten_Gelesen || !k.Hochwert)
        return {};
    return Zahl(static_cast<qint64>(Runden(0, *k.Hochwert)));
}

QVariant Bezugssystem(K &k)
{
    // The cut to 12 characters matches the length that Angaben_Erfragen gives for this entry.
    return k.Verwendbar ? QVariant(k.Lauf.Einstellung().Bezugssystem.left(12)) : QVariant();
}

QVariant Gebiet(K &k)
{
    if (!k.Verwendbar)
        return {};
    const QString gebiet = Text(k, "GEBIETSGLIEDERUNG").left(50);
    // Blanks alone count as missing, and the test looks at the 50 characters that would be
    // written.
    if (gebiet.trimmed().isEmpty())
        k.Auslassen(QStringLiteral("Pflichtfeld 'Boden II - Gebietsgliederung' ist leer."));
    return gebiet;
}

// The standard land value's number; `k.Format` is kept, a left-out
// contract writes neither date nor value (they see the row flag).
QVariant BRW_Nummer(K &k)
{
    if (!k.Verwendbar)
        return {};
    const QString zone = Text(k, "BRW_ZONE");
    // A contract without a zone stays in the sheet with an empty number; only a zone that cannot
    // be turned into a number leaves it out.
    if (zone.isEmpty())
        return {};
    // With the list, the zone is a key and its mapped value must be numeric; without it, the zone
    // itself must be, so "12" passes and "12a" leaves the contract out.
    if (k.Lauf.Einstellung().BRWListe) {
        const std::optional<QString> w = Nachschlagen(k, "BRWListe", zone, "'BRW-Zone' ");
        if (!w)
            return {};
        if (const std::optional<qint64> n = Ganzzahl(*w))
            return Zahl(*n);
        k.Auslassen(
            QStringLiteral("Ungültiger numerischer Wert (%1) in Schlüsseltabelle für Bodenrichtwerte.").arg(*w));
        return {};
    }
    if (const std::optional<qint64> n = Ganzzahl(zone))
        return Zahl(*n);
    k.Auslassen(QStringLiteral("BRW-Nr \"%1\" ist nicht numerisch.").arg(zone));
    return {};
}

QVariant BRW_Stichtag(K &k)
{
    if (!k.Verwendbar)
        return {};
    // A missing date gives an empty cell, because Tageszahl returns nothing for an invalid date.
    return Tageszahl(k.Zeile.fieldByName(QStringLiteral("BRW_STICHTAG")).value().toDate());
}

QVariant BRW_Wert(K &k)
{
    if (!k.Verwendbar)
        return {};
    // Passed on unrounded, unlike the columns that use Ganz, since this column shows two decimals.
    const std::optional<double> w = Feld(k, "BRW_WERT");
    return w ? QVariant(*w) : QVariant();
}

QVariant Bemerkung(K &k)
{
    if (!k.Verwendbar || !Feld(k, "ID_BEMERKUNGEN"))
        return {};
    // Shares the statement "MEMO" with Verkaufsumstaende. The SQL text must be the same in both
    // places, because whichever runs first sets it for the run.
    const QVariant text = k.Lauf.Erster_Wert("MEMO", QStringLiteral("SELECT text from MEMOFELDER where id=:ID"),
                                             Feldganzzahl(k.Zeile, "ID_BEMERKUNGEN"));
    if (!text.isValid())
        return {};
    QString t = text.toString();
    const int version = k.Lauf.Einstellung().Word_Version;
    // A negative version, or one from 12 on, leaves the text whole; for 0 to 11 a remark of 901
    // characters loses its last one.
    if (version >= 0 && version < 12 && t.size() > 900) {
        t = t.left(900);
        // Melden rather than Auslassen: a shortened remark is noted, but the contract is still
        // delivered.
        k.Melden(QStringLiteral("Bemerkung wurde auf 900 Zeichen gekürzt"));
    }
    return t;
}

QVariant Balkon(K &k)
{
    if (!k.Verwendbar)
        return {};
    const int id = Feldganzzahl(k.Zeile, "IDVER");
    // the special building parts of the contract's condominium row
    const QVariantList w = k.Lauf.Erste_Zeile(
        "BESBAUT", QStringLiteral("SELECT BESBAUT_WERT, BESBAUT_ART FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID"), id);
    bool bauteile = false;
    // There are two values if the contract has a condominium row and none otherwise. A value other
    // than zero is enough; with a zero value and the kind 0, the single entries with ART=1 are
    // counted instead.
    if (w.size() == 2) {
        if (!Ist_Null(w[0].toDouble()))
            bauteile = true;
        else if (w[1].toInt() == 0)
            bauteile = k.Lauf
                           .Erster_Wert("BAUTEILE",
                                        QStringLiteral("SELECT COUNT(ID) AS ANZAHL FROM BAUTEILEINRICHTUNG "
                                                       "WHERE ID_VERTRAGSDATEN=:ID AND ART=1"),
                                        id)
                           .toInt()
                       > 0;
    }
    // 9 stands for a contract without special building parts; the second query is then not run.
    if (!bauteile)
        return Zahl(9);
    const int balkone =
        k.Lauf
            .Erster_Wert("BALKON",
                         QStringLiteral("SELECT Count(*) from BAUTEILEINRICHTUNG where ID_VERTRAGSDATEN=:ID and "
                                        "(UPPER(BEZEICHNUNG) like Upper(\"%Balkon%\") or UPPER(BEZEICHNUNG) like "
                                        "UPPER(\"%Loggia%\") or UPPER(BEZEICHNUNG) like UPPER(\"%Terrasse%\"))"),
                         id)
            .toInt();
    return Zahl(balkone > 0 ? 1 : 0);
}

// `spalte` is put into the SQL text because a column name cannot be a parameter. Each column
// therefore needs its own `name`, here "PLAN" and "ETAGE", or it would get the statement of the
// other. The result is empty if no rental unit of the building has a value.
QString Erste_Mieteinheit(K &k, const char *name, const char *spalte)
{
    return k.Lauf
        .Erster_Wert(name,
                     QStringLiteral("SELECT m.%1 from mieteinheiten m where not m.%1 is null and m.id_gebaeude=:ID")
                         .arg(QString::fromLatin1(spalte)),
                     Feldganzzahl(k.Zeile, "IDGEB"))
        .toString()
        .trimmed();
}

QVariant Geschosslage(K &k)
{
    const std::optional<QString> w = Nachschlagen(k, "ETW_Geschosslage", Erste_Mieteinheit(k, "ETAGE", "ETAGE"),
                                                  "'Wohnungseigentum - Geschoss' Eintrag ");
    // A floor mapped to an empty value gives an empty cell here, before Zahl_Aus_Tabelle could
    // take it for an invalid number and show the error box.
    if (!w || !k.Verwendbar || w->trimmed().isEmpty())
        return {};
    return Zahl_Aus_Tabelle(*w, QStringLiteral("Ungültiger Wert (%1) in Schlüsseltabelle für ETW-Geschosslage."));
}

// The base table chooses the way: empty gives 9, "3" derives the class from the equipment factor,
// and any other value looks the standard up in the key table.
QVariant Ausstattung_ETW(K &k)
{
    const QString tabelle = Text(k, "NHK_BASISTABELLE").trimmed();
    if (tabelle.isEmpty())
        return Zahl(9);
    if (tabelle != QLatin1String("3")) {
        const std::optional<QString> w = Nachschlagen(k, "ETW_Ausstattungsklasse", Text(k, "STANDARD"),
                                                      "'Wohnungseigentum - Ausstattungsstandard' Eintrag ");
        // Nachschlagen has already cleared the row flag here, so this 9 does not reach the sheet.
        if (!w)
            return Zahl(9);
        if (!k.Verwendbar)
            return {};
        return Zahl_Aus_Tabelle(*w, QStringLiteral("Ungültiger numerischer Wert (%1) in Schlüsseltabelle für "
                                                   "ETW-Ausstattungsklasse."));
    }
    // Changes the format for this cell from "0" to text, so the class is written as "3" rather
    // than 3. Ausfuehren sets the format anew before the next column.
    k.Format = QStringLiteral("@");
    return Klasse(Feld(k, "AUSSTATTUNGSFAKTOR"));
}

QVariant Ausstattung_EFH(K &k)
{
    // Here the class comes from the NHK 2010 standard value, not from the equipment factor as for
    // condominiums.
    if (Text(k, "NHK_BASISTABELLE").trimmed() == QLatin1String("3"))
        return Klasse(Feld(k, "STANDARD_WERT"));
    const std::optional<QString> w = Nachschlagen(k, "EFH_Ausstattungsklasse", Text(k, "AUSSTATTUNGSSTANDARD"),
                                                  "'Gebäude - Ausstattungsstandard' Eintrag ");
    if (!w || !k.Verwendbar)
        return {};
    // The last argument keeps the row going: an invalid table value shows the error box and
    // empties this cell, and the columns to its right are still filled.
    return Zahl_Aus_Tabelle(
        *w, QStringLiteral("Ungültiger numerischer Wert (%1) in Schlüsseltabelle für EFH-Ausstattungsklasse."), false);
}

QVariant Modernisierungsgrad_ETW(K &k)
{
    const std::optional<double> w = Feld(k, "MODERNISIERUNGSGRAD");
    if (!w)
        return Zahl(9);
    // Only the exact values 1 to 5 pass; 0, 2.5 or 6 give an empty cell, unlike null, which gives
    // 9.
    for (int n = 1; n <= 5; ++n)
        if (*w == n)
            return Zahl(n);
    return {};
}

// Null counts as 0, which Haustypen does not contain, so such a contract ends before the rules
// that call this.
int Bautyp(const K &k)
{
    return static_cast<int>(Feld(k, "BAUW_TYP").value_or(0));
}

QVariant Objektgruppe(K &k)
{
    const std::optional<double> baujahr = Feld(k, "BAUJAHR");
    if (!baujahr) {
        k.Auslassen(QStringLiteral("Pflichtfeld 'Gebäude - Baujahr' ist leer."));
        return Zahl(0);
    }
    const int jahr = k.Zeile.fieldByName(QStringLiteral("VERTRAGSDATUM")).value().toDate().year();
    // Only the years are compared: built in 2018 and sold in 2020 gives 3, built in 2019 and sold
    // in 2020 gives 1.
    return Zahl(jahr - static_cast<int>(*baujahr) >= 2 ? 3 : 1);
}

QVariant Gebaeudeart(K &k)
{
    const int typ = Bautyp(k);
    // Type 6, the two-family house, is settled by the type alone; for the others the building's
    // designation decides between 15, with a granny flat, and 13.
    if (typ == 6)
        return Zahl(17);
    return Zahl(Text(k, "GEB_BEZ").contains(QStringLiteral("Einliegerwohnung"), Qt::CaseInsensitive) ? 15 : 13);
}

QVariant Ergaenzende_Gebaeudeart(K &k)
{
    // The qualifier is needed: unqualified, the name would find this rule itself, which hides the
    // mapping that takes a type.
    if (const std::optional<int> art = iris::Ergaenzende_Gebaeudeart(Bautyp(k)))
        return Zahl(*art);
    const QStringList arten =
        k.Lauf.Werte("NHK2010", QStringLiteral("SELECT GEBAEUDEART from NHK_2010 where ID_GEBAEUDE=:ID"),
                     Feldganzzahl(k.Zeile, "IDGEB"));
    // If the building has several NHK 2010 records, the last one returned decides; without a
    // record the empty text falls through to 9.
    const QString art = arten.isEmpty() ? QString() : arten.last();
    if (art == QLatin1String("freistehend"))
        return Zahl(1);
    if (art == QStringLiteral("Doppel- und Reihenendhäuser"))
        return Zahl(5);
    if (art == QStringLiteral("Reihenmittelhäuser"))
        return Zahl(4);
    return Zahl(9);
}

QVariant Keller(K &k)
{
    const std::optional<double> w = Feld(k, "UNTERKELLERUNG");
    // Null and zero are kept apart: nothing recorded gives 9, a recorded 0 gives 0.
    if (!w)
        return Zahl(9);
    if (*w == 100)
        return Zahl(1);
    if (*w == 0)
        return Zahl(0);
    if (*w > 0 && *w < 99)
        return Zahl(2);
    return {};
}

QVariant Dachgeschoss(K &k)
{
    // Null becomes 0 and so shares the 9 of an unset code. Codes other than 0, 4 and 5 give 0.
    switch (static_cast<int>(Feld(k, "DACHFORM_AUSBAU").value_or(0))) {
    case 0: return Zahl(9);
    case 5: return Zahl(1);
    case 4: return Zahl(2);
    default: return Zahl(0);
    }
}

QVariant Modernisierung_EFH(K &k)
{
    // The target codes do not follow the order of the stored ones: 1, 2 and 3 become 5, 1 and 3.
    // Null and the rest give 9.
    switch (static_cast<int>(Feld(k, "OBJEKTZUSTAND").value_or(0))) {
    case 1: return Zahl(5);
    case 2: return Zahl(1);
    case 3: return Zahl(3);
    default: return Zahl(9);
    }
}

QVariant Grundstuecksart(K &k)
{
    // The null prefix makes this lookup lenient: an unknown text gives an empty cell without a
    // protocol line, whereas a found but non-numeric value still ends the row.
    const std::optional<QString> w = Nachschlagen(k, "EFH_Grundstuecksart", Text(k, "LAGE_ERSCHLIESS_TXT"), nullptr);
    if (!w || !k.Verwendbar)
        return {};
    return Zahl_Aus_Tabelle(*w, QStringLiteral("Ungültiger Wert (%1) in Schlüsseltabelle für EFH-Grundstücksart."));
}

QVariant Baulandflaeche(K &k)
{
    const qint64 gesamt = static_cast<qint64>(Runden(0, Feld(k, "GR_GESAMTFLAECHE").value_or(0)));
    const QVariant abzug = k.Lauf.Erster_Wert(
        "ABW", QStringLiteral("SELECT SUM(FLAECHE) from ABW_TEILBEREICHE where ID_VERTRAGSDATEN=:ID"),
        Feldganzzahl(k.Zeile, "IDVER"));
    // Both areas are rounded before the subtraction: 800.4 less 120.6 is 800 - 121 = 679. SUM over
    // no rows is null, which counts as no deduction.
    return Zahl(gesamt - (abzug.isValid() ? static_cast<qint64>(Runden(0, abzug.toDouble())) : 0));
}

// For columns that are delivered empty; they must stay in the table so that the columns after them
// keep their place.
QVariant Leer(K &)
{
    return {};
}

// Columns 1 to 7 of both kinds.
std::vector<Spalte> Gemeinsam()
{
    // The number of entries matters outside this function: Ausfuehren tests the building type at
    // index 7, directly behind these seven.
    return {
        {"Gemeindekenn-zeichen", "@",
         [](K &k) -> QVariant {
             if (k.Lauf.Einstellung().GemeindeDirekt)
                 return k.Lauf.Einstellung().Gemeindekennzeichen.left(8);
             const std::optional<QString> w =
                 Nachschlagen(k, "Gemeindekennzeichen", Text(k, "GR_ORTSNAME"), "'Ort-/Gemeinde(teil)' ");
             return w ? QVariant(w->left(8)) : QVariant();
         }},
        {"Gemeinde", "@",
         [](K &k) -> QVariant {
             // If the column before could not find the place, it has already reported it; the
             // lookup is not repeated, and what the cell gets then is not delivered.
             if (!k.Lauf.Einstellung().GemeindeDirekt && k.Verwendbar) {
                 const std::optional<QString> w =
                     Nachschlagen(k, "Gemeinde", Text(k, "GR_ORTSNAME"), "'Ort-/Gemeinde(teil)' ");
                 return w ? QVariant(w->left(30)) : QVariant();
             }
             return k.Lauf.Einstellung().Gemeinde.left(30);
         }},
        {"Gutachteraus-schuss-kennziffer", "00000",
         [](K &k) -> QVariant { return k.Lauf.Einstellung().Gutachterausschusskennziffer.left(5); }},
        {"Bezeichnung des Gutachterausschusses", "@",
         [](K &k) -> QVariant { return k.Lauf.Einstellung().Bezeichnung.left(140); }},
        {"Registriernummer", "@",
         [](K &k) -> QVariant {
             // The year is padded to four digits and put in front of the number: 2021 and "00123"
             // give "202100123", cut to 14 characters.
             const int jahr = Feldganzzahl(k.Zeile, "REG_JAHR");
             return (QStringLiteral("%1").arg(jahr, 4, 10, QLatin1Char('0')) + Text(k, "REG_NR_STR").trimmed())
                 .left(14);
         }},
        {"Kaufvertrags-datum", "TT.MM.JJJJ",
         [](K &k) { return Tageszahl(k.Zeile.fieldByName(QStringLiteral("VERTRAGSDATUM")).value().toDate()); }},
        {"Lagebezeichnung", "@",
         [](K &k) -> QVariant {
             // Trimming last removes the separating blank when the street or the house number is
             // empty.
             return (Text(k, "GR_STRASSE") + QLatin1Char(' ') + Text(k, "GR_HAUSNUMMER")).left(100).trimmed();
         }},
    };
}

// The coordinates, the standard land value: three columns each, the same
// rules for both kinds.
const Spalte kRechtswert {"Rechtswert / Ostwert", "0", &Rechtswert};
// Must come after kRechtswert in both tables, since it uses the coordinates read there.
const Spalte kHochwert {"Hochwert / Nordwert", "0", &Hochwert};
const Spalte kBezugssystem {"Bezugssystem", "@", &Bezugssystem};
const Spalte kPLZ {"Postleitzahl", "@", [](K &k) -> QVariant { return Text(k, "GR_POSTLEITZAHL").left(5); }};
const Spalte kGebiet {"Gebiet", "@", &Gebiet};
// Comes before the date and the value, which stay empty once this column has left the contract
// out.
const Spalte kBRWNummer {"Bodenrichtwert-nummer ", "0", &BRW_Nummer};
const Spalte kStichtag {"Stichtag", "TT.MM.JJJJ", &BRW_Stichtag};
const Spalte kBRW {"Bodenricht-wert", "0,00", &BRW_Wert};
const Spalte kVerkaufsumstaende {"Besondere Verkaufsumstände", "0", &Verkaufsumstaende};

std::vector<Spalte> Wohnungseigentum()
{
    // The order of the entries is the order of the sheet and also the order in which the rules
    // run.
    std::vector<Spalte> s = Gemeinsam();
    const std::vector<Spalte> eigene = {
        {"Aufteilungs-plannummer", "@",
         [](K &k) -> QVariant { return Erste_Mieteinheit(k, "PLAN", "plan_nr").left(10); }},
        {"Objektgruppe", "0",
         [](K &k) -> QVariant {
             const QVariant w = Ganz(k, "TEILMARKT");
             // Zero counts as missing here, which Pflicht would accept.
             if (!w.isValid() || w.toDouble() == 0)
                 k.Auslassen(QStringLiteral("Pflichtfeld 'Wohnungseigentum - Teilmarkt' ist leer."));
             return w;
         }},
        kVerkaufsumstaende,
        {"Mietsituation", "0", [](K &k) { return Vermietung(k, "VERMIETUNGSSITUATION"); }},
        {"Zielgröße", "0",
         Pflicht("REL_KAUFPREIS", QStringLiteral("Pflichtfeld 'Wohnungseigentum - rel. Kaufpreis' ist leer."))},
        kRechtswert,
        kHochwert,
        kBezugssystem,
        kPLZ,
        kGebiet,
        {"Wohnlage", "0",
         Tabellenspalte("WOHNLAGE", "ETW_Wohnlage", "'Wohnungseigentum - Wohnlage' Eintrag ",
                        QStringLiteral("Ungültiger Wert (%1) in Schlüsseltabelle für ETW-Wohnlage."))},
        kBRWNummer,
        kStichtag,
        kBRW,
        {"Miteigentumsanteil am Grundstück / Zähler", "0", Wenn_Gesetzt("ME_ANTEIL")},
        {"Miteigentumsanteil am Grundstück / Nenner", "0", Wenn_Gesetzt("ME_VON")},
        {"Grundstücks-größe", "0", Wenn_Gesetzt("GR_GESAMTFLAECHE")},
        {"Baujahr", "0", Pflicht("BAUJAHR", QStringLiteral("Pflichtfeld 'Gebäude - Baujahr' ist leer."))},
        {"Restnutzungs-dauer", "0", Wenn_Gesetzt("RND")},
        {"Gesamtnutzungs-dauer", "0", Wenn_Gesetzt("GND")},
        {"Wohnanlage", "0",
         [](K &k) {
             // Pflicht returns a rule, which is called on the spot; the setting decides whether
             // the units of the whole complex or of the building are mandatory.
             return k.Lauf.Einstellung().Sondereigentume_In_Anlage
                        ? Pflicht("ANZAHL_ANLAGE", QStringLiteral("Pflichtfeld 'Wohnungseigentum - Anz. d. "
                                                                  "Wohnungseigent. in Anlage' ist leer."))(k)
                        : Pflicht("ANZAHL_WTE", QStringLiteral("Pflichtfeld 'Wohnungseigentum - Anz. d. "
                                                               "Wohnungseigent. im Gebäude' ist leer."))(k);
         }},
        {"Anzahl der Geschosse", "0", Wenn_Gesetzt("ANZAHL_GESCHOSSE")},
        {"Wohnfläche", "0",
         Pflicht("FLAECHE_MEH_P", QStringLiteral("Pflichtfeld 'Wohnungseigentum - Wohnfläche' ist leer."))},
        {"Ausstattungs-klasse", "0", &Ausstattung_ETW},
        {"Ausbau behinderten-gerecht", "0", &Leer},
        {"Raum-anzahl", "0", Wenn_Gesetzt("RAUMANZAHL")},
        {"Balkon", "0", &Balkon},
        {"Geschoss-lage", "0", &Geschosslage},
        {"Moder-nisierungs-grad", "0", &Modernisierungsgrad_ETW},
        {"", "@", &Bemerkung},
    };
    s.insert(s.end(), eigene.begin(), eigene.end());
    return s;
}

std::vector<Spalte> Einfamilienhaus()
{
    std::vector<Spalte> s = Gemeinsam();
    // The first entry lands at index 7, where Ausfuehren stops contracts of other building types,
    // so the rules below see types 2 to 6. Objektgruppe already reports a missing year of
    // construction; the later mandatory column for it then stays silent.
    const std::vector<Spalte> eigene = {
        {"Objektgruppe", "0", &Objektgruppe},
        kVerkaufsumstaende,
        {"Mietsituation", "0", [](K &k) { return Vermietung(k, "VERMIETUNGSSITUATION"); }},
        {"Zielgröße", "0",
         Pflicht("BERKP_O_NG_WF", QStringLiteral("Pflichtfeld 'Ergebnisübersicht - ber. Kaufpreis ohne Nebengebäude / "
                                                 "WF' wurde nicht erfasst."))},
        kRechtswert,
        kHochwert,
        kBezugssystem,
        kPLZ,
        kGebiet,
        {"Wohnlage", "0",
         Tabellenspalte("LAGEQUALITAET", "EFH_Wohnlage", "'Boden II - Lagequalität' Eintrag ",
                        QStringLiteral("Ungültiger Wert (%1) in Schlüsseltabelle für EFH-Wohnlage."))},
        kBRWNummer,
        kStichtag,
        kBRW,
        {"Gebäudeart", "0", &Gebaeudeart},
        {"Ergänzende Gebäudeart", "0", &Ergaenzende_Gebaeudeart},
        {"Keller", "0", &Keller},
        {"Dachgeschoss-ausbau", "0", &Dachgeschoss},
        {"Vollge-schosse", "0", Wenn_Gesetzt("BAUW_VOLLGESCHOSSE")},
        {"NHK-Wert 2000", "0",
         [](K &k) { return Feldganzzahl(k.Zeile, "NHK_BERART") == 2 ? Ganz(k, "NHK_BASIS") : QVariant(); }},
        {"Baujahr", "0", Pflicht("BAUJAHR", QStringLiteral("Pflichtfeld 'Gebäude - Baujahr' ist leer."))},
        {"Modernisierungs-grad", "0", &Modernisierung_EFH},
        {"Restnutzungs-dauer", "0", Wenn_Gesetzt("RND")},
        {"Gesamtnutzungs-dauer", "0", Wenn_Gesetzt("GND")},
        {"Wohnfläche", "0",
         Pflicht("FLAECHE_MEH_P", QStringLiteral("Pflichtfeld 'Wohnungseigentum - Wohnfläche' ist leer."))},
        {"Ausstattungs-klasse", "@", &Ausstattung_EFH},
        {"Bauzustand", "0", &Leer},
        {"Grundstücksart", "0", &Grundstuecksart},
        {"Gesamtgrund-stücksfläche", "0", Wenn_Gesetzt("GR_GESAMTFLAECHE")},
        {"Baulandfläche", "0", &Baulandflaeche},
        {"Bodenwert", "0", Wenn_Gesetzt("BODENWERT")},
        {"", "@", &Bemerkung},
    };
    s.insert(s.end(), eigene.begin(), eigene.end());
    return s;
}

} // namespace

QVariant Tageszahl(const QDate &datum)
{
    if (!datum.isValid())
        return {};
    // The base date has the number 0: 31 December 1899 gives 1, and 1 January 2024 gives 45292.
    return QVariant(static_cast<double>(QDate(1899, 12, 30).daysTo(datum)));
}

const QList<int> &Haustypen()
{
    // A type added here passes the check in Ausfuehren. Its message lists the types in plain
    // words, and Ergaenzende_Gebaeudeart needs a case for it, or the NHK 2010 record decides.
    static const QList<int> typen = {2, 3, 4, 5, 6};
    return typen;
}

std::optional<int> Ergaenzende_Gebaeudeart(int bauwTyp)
{
    switch (bauwTyp) {
    case 2: return 4;
    case 3: return 5;
    case 4: return 2;
    case 5: return 1;
    default: return std::nullopt;
    }
}

const std::vector<Spalte> &Spalten(bool etw)
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and both tables are shared by later runs.
    static const std::vector<Spalte> wohnung = Wohnungseigentum();
    static const std::vector<Spalte> haus = Einfamilienhaus();
    return etw ? wohnung : haus;
}

} // namespace qz::officialstats::iris
