/*
 * Copies the rows of a queried source into the table of standard land values or of reference
 * values, one transaction per call. Small converters turn workbook numbers, driver dates and typed
 * text into text, doubles or day numbers, and names are exchanged for keys through a cache that
 * lives as long as the run. A row is gathered in a hash by target column, presets first and source
 * cells over them, then bound to one insert statement shared by all rows. Nothing lasts before the
 * commit after the last row: an exception on the way unwinds the run object, which rolls back.
 */
#include "landvalues/richtwertimport.h"

#include "core/calcrout.h"
#include "core/dienste.h"
#include "core/wertebereiche.h"
#include "landvalues/brw_liste.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

namespace qz::richtwert {

namespace {

// Day 0 of the day numbers. Workbook date cells carry the same count for present-day dates, so
// their numbers need no shift: 2024-01-01 is 45292 both in a cell and through daysTo from here.
const QDate kNulltag(1899, 12, 30);

// Blank in the wide sense: a text of spaces counts as empty here but not in Import_Null. The rules
// that parse a number or a date ask this one, so a blank cell leaves the preset and raises no
// error.
bool Import_Leer(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

// Missing in the narrow sense: an empty text is still a value and overwrites the target where a
// rule asks this one.
bool Import_Null(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// Tells by the stored type, not the content: the text "12" is not numeric here and takes the
// parsing path of the callers.
bool Import_Numerisch(const QVariant &v)
{
    const int t = v.typeId();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::UInt
           || t == QMetaType::ULongLong;
}

// How a source column fills its target.
enum class Regel {
    Text, // text, when not null
    TextImmer, // text, null as the empty text
    TextNichtLeer, // text, when not empty
    Zahl, // number, when not empty
    Datum, // key date, when not empty
    Geschosse, // roman numeral or number
    Schluessel, // key of a lookup table by name
};

// One row of the mapping from source to target column. tabelle and meldung are read just for
// Regel::Schluessel, so such a row must set both; the other rules leave them null.
struct BRW_Spalte {
    const char *quelle;
    const char *ziel;
    Regel regel;
    const char *tabelle = nullptr; // lookup table of a key
    const char *meldung = nullptr; // protocol label of a name without a key
};

// In the order the targets are set.
const BRW_Spalte kBRW_Spalten[] = {
    {"f_BRW_NR", "ZONE", Regel::Text},
    {"f_STICHTAG", "STICHTAG", Regel::Datum},
    {"f_WERT", "WERT", Regel::Zahl},
    {"f_SONSTIGE", "SONSTIGE", Regel::Text},
    {"f_TIEFE", "TIEFE", Regel::Zahl},
    {"f_BREITE", "BREITE", Regel::Zahl},
    {"f_FLAECHE", "FLAECHE", Regel::Zahl},
    {"f_MASS1FAKT", "MASS_FAKT", Regel::Zahl},
    {"f_MASS2FAKT", "MASS_FAKT_2", Regel::Zahl},
    {"f_ERSCHLV", "ERSCHLVERHAELTNISSE", Regel::TextImmer},
    {"f_VERFGRUND", "VERFAHRENSGRUND", Regel::TextImmer},
    {"f_GEMSCHL", "GEMARKUNGSSCHLUESSEL", Regel::TextImmer},
    {"f_BEITRAEGE", "BEITRAEGE", Regel::Zahl},
    {"f_GK_R", "GK_R", Regel::Zahl},
    {"f_GK_H", "GK_H", Regel::Zahl},
    {"f_BA_ZUSTAND", "BA_ZUSTAND_BEITRAEGE", Regel::Schluessel, "N_ERSCHL_BEITRAG", "damit ist br-Zustand"},
    {"f_VOLLGESCH", "BAUW_VOLLGESCHOSSE", Regel::Geschosse},
    {"f_GUETEKLASSE", "GUETEKLASSE", Regel::TextNichtLeer},
    {"f_AUFWUCHS", "AUFWUCHS", Regel::TextNichtLeer},
    {"f_HAENGIGKEIT", "HAENGIGKEIT", Regel::TextNichtLeer},
    {"f_WERTZAHL", "WERTZAHL", Regel::Zahl},
    {"f_MASS1TXT", "MASS_TEXT", Regel::Schluessel, "N_MASS_BAUL_NUTZUNG", "Maß der baul. Nutzung"},
    {"f_MASS2TXT", "MASS_TEXT_2", Regel::Schluessel, "N_MASS_BAUL_NUTZUNG", "Maß der baul. Nutzung"},
    {"f_BAUWEISE", "BAUWEISE", Regel::Schluessel, "N_BAUWEISE", "Bauweise"},
    {"f_ZUSTAND", "BASITUATION", Regel::Schluessel, "N_ERSCHL_BEITRAG", "br-Zustand"},
    {"f_ENTWSTUFE", "ENTWICKLUNGSSTUFE", Regel::Schluessel, "N_ENTWICKLUNGSSTUFE", "Entwicklungsstufe"},
    {"f_ART", "ART", Regel::Schluessel, "N_ART_BAUL_NUTZ", "Art der (baul.) Nutzg."},
    {"f_LAGEQUALITAET", "LAGEQUALITAET", Regel::TextNichtLeer},
    {"f_BPI_GEBIET", "BODENPREISINDEX_GEBIET", Regel::TextNichtLeer},
    {"f_GEBIETSGLIEDERUNG", "GEBIETSGLIEDERUNG", Regel::TextNichtLeer},
    {"f_ART_ERG", "ART_ERG", Regel::Schluessel, "N_ART_BAUL_NUTZ", "Art der (baul.) Nutzg."},
};

// The statements of one import in one transaction.
class Importlauf
{
public:
    // The transaction starts here, so a deletion, the lookups and the inserts made through this
    // object share it and see each other's effect.
    explicit Importlauf(qz::Datenbankdienst &dm)
        : m_dm(dm)
        , m_t(dm.Create_IBTransaction())
    {
        m_t->start();
    }
    // Runs during unwinding when a row fails; after Bestaetigen the transaction is no longer
    // active and nothing happens. The rollback's own exception is swallowed because one leaving a
    // destructor would end the program.
    ~Importlauf()
    {
        if (m_t->isActive()) {
            try {
                m_t->rollback();
            } catch (...) { }
        }
    }
    // The statement gets a raw pointer to the transaction, so it must not outlive this object. The
    // callers declare their insert statement after the run, which destroys it first.
    std::unique_ptr<qz::fb::Statement> Anweisung(const QString &sql)
    {
        std::unique_ptr<qz::fb::Statement> s = m_dm.Create_IBSQL();
        s->setTransaction(m_t.get());
        s->setSql(sql);
        return s;
    }
    void Ausfuehren(const QString &sql) { Anweisung(sql)->execute(); }
    // The key of a name in a lookup table (exact, trimmed), 0 without one.
    int Schluessel(const QString &tabelle, const QString &text)
    {
        // The line break keeps table and name apart in the cache key, so the same name in two
        // lookup tables gets two entries.
        const QString k = tabelle + QLatin1Char('\n') + text;
        const auto it = m_schluessel.constFind(k);
        if (it != m_schluessel.constEnd())
            return *it;
        // 0 stands for "no key" and is cached too: a wrong name repeated in a thousand rows costs
        // one query. An empty name skips the query altogether.
        int id = 0;
        if (!text.isEmpty()) {
            // the table name comes from the fixed column list above
            std::unique_ptr<qz::fb::Statement> s =
                Anweisung(QStringLiteral("SELECT ID FROM %1 WHERE BEZ = :BEZ").arg(tabelle));
            s->param(QStringLiteral("BEZ")).setValue(text);
            s->execute();
            if (!s->eof())
                id = s->value(0).toInt();
            s->close();
        }
        m_schluessel.insert(k, id);
        return id;
    }
    // First column of the first row, or an invalid QVariant without a row. MAX over an empty table
    // does give a row, holding null, so callers test isNull, which covers both cases.
    QVariant Einzelwert(const QString &sql)
    {
        std::unique_ptr<qz::fb::Statement> s = Anweisung(sql);
        s->execute();
        const QVariant v = s->eof() ? QVariant() : s->value(0);
        s->close();
        return v;
    }
    void Bestaetigen() { m_t->commit(); }

private:
    qz::Datenbankdienst &m_dm;
    std::unique_ptr<qz::fb::Transaction> m_t;
    QHash<QString, int> m_schluessel;
};

// Text form of a cell. Workbook numbers arrive as doubles, so whole ones are written as plain
// digits: 1205.0 becomes "1205", while 2.5 goes on to QVariant's own conversion.
QString Import_Text(const QVariant &v)
{
    if (Import_Null(v))
        return {};
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Below 1e15 a whole double is exact and fits qlonglong; larger values, infinities and NaN
        // fail the test and are not cast.
        if (d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(static_cast<qlonglong>(d));
    }
    return v.toString();
}

// Ends the import with the source column and the offending cell in the text. Being noreturn, it
// lets the callers use their parsed value right after the check.
[[noreturn]] void Ungueltig(const char *spalte, const QVariant &wert, bool datum)
{
    throw Importfehler(datum ? QStringLiteral("Ungültiges Datum in der Spalte %1: \"%2\"")
                                   .arg(QString::fromLatin1(spalte), Import_Text(wert))
                             : QStringLiteral("Ungültige Zahl in der Spalte %1: \"%2\"")
                                   .arg(QString::fromLatin1(spalte), Import_Text(wert)));
}

// Wraps the errors of the database layer into the import's error.
template <typename F>
int Import_Ausfuehren(F &&lauf)
{
    // By the time a handler runs, the unwinding has destroyed the Importlauf inside lauf, so the
    // rollback is already done when the error travels on.
    try {
        // Importfehler must be caught before std::exception, its base: otherwise it would be
        // wrapped a second time.
        return lauf();
    } catch (const Importfehler &) {
        throw;
    } catch (const std::exception &e) {
        throw Importfehler(QString::fromUtf8(e.what()));
    }
}

} // namespace

// Tries the forms from the surest to the loosest: number, date type, the text form of strToDate,
// then ISO. Tag is set only when the result is true.
bool Quelldatum(const QVariant &Wert, int &Tag)
{
    if (Import_Numerisch(Wert)) {
        // floor drops the time of day, which a workbook holds as the fraction: 45292.75 gives
        // 45292.
        Tag = static_cast<int>(std::floor(Wert.toDouble()));
        return true;
    }
    if (Wert.typeId() == QMetaType::QDate || Wert.typeId() == QMetaType::QDateTime) {
        Tag = static_cast<int>(kNulltag.daysTo(Wert.toDate()));
        return true;
    }
    const QString t = Wert.toString().trimmed();
    QDate d;
    if (qz::text::strToDate(t, d)) {
        Tag = static_cast<int>(kNulltag.daysTo(d));
        return true;
    }
    // ISO dates of workbooks and drivers, a time of day after them ignored
    d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    // The first ten characters are the whole ISO date, so "2024-01-01 13:30:00" also ends as
    // 45292. A text that is no date in either form is refused here.
    if (!d.isValid())
        return false;
    Tag = static_cast<int>(kNulltag.daysTo(d));
    return true;
}

// Zahl may be overwritten even when the result is false, so callers must not use it then.
bool Quellzahl(const QVariant &Wert, double &Zahl)
{
    if (Import_Numerisch(Wert)) {
        Zahl = Wert.toDouble();
        return true;
    }
    const QString t = Wert.toString().trimmed();
    bool ok = false;
    // The form with a decimal point goes first and wins where both could match: "1.234" is 1.234,
    // not 1234. A text such as "1.234,56" fails here and falls to the grouped form below.
    Zahl = QLocale::c().toDouble(t, &ok);
    if (!ok)
        ok = qz::text::strToFloatGrouped(t, Zahl);
    return ok;
}

bool Quellgeschosse(const QVariant &Wert, double &Zahl)
{
    const QString t = Import_Text(Wert);
    static const QRegularExpression roemisch(QStringLiteral("[IVXLCDM]"));
    // A single capital numeral letter anywhere in the text picks the roman path, which reports
    // success without a further test. "III" goes this way; "3" and 3.0 go to Quellzahl.
    if (!Import_Numerisch(Wert) && t.contains(roemisch)) {
        QString rest;
        Zahl = Roemisch_zu_Zahl(t, rest);
        return true;
    }
    return Quellzahl(Wert, Zahl);
}

Richtwertimport::Richtwertimport(qz::Datenbankdienst &Datenbank)
    : m_dm(Datenbank)
{ }

// Texts are checked against the column in the database, other values against the known range of
// the field. Both paths raise Wertebereiche::Fehler, which is turned into Importfehler so that the
// import has a single kind of error.
void Richtwertimport::Pruefe_BRW_Wert(const QString &Spalte, const QVariant &Wert)
{
    // the range and text limit of the list's field, its caption named;
    // nothing of the import is stored then
    const QString ort = QStringLiteral("N_BODENRICHTWERTE.") + Spalte;
    try {
        if (Wert.typeId() == QMetaType::QString)
            qz::Wertebereiche::Pruefe_Spaltentext(m_dm.Hauptdatenbank(), QStringLiteral("N_BODENRICHTWERTE"), Spalte,
                                                  qz::Wertebereiche::Beschriftung(ort), Wert.toString());
        else if (const QString grund = qz::Wertebereiche::Grund(ort, Wert); !grund.isEmpty())
            throw qz::Wertebereiche::Fehler(qz::Wertebereiche::Beschriftung(ort), grund);
    } catch (const qz::Wertebereiche::Fehler &e) {
        throw Importfehler(e.message());
    }
}

// Finds the source columns and builds the insert once, then takes each row through presets, cells,
// required fields, range check and insert. No row is skipped: a bad number or date ends the run,
// an unknown name costs just a protocol line. The result is therefore the number of source rows.
int Richtwertimport::Importiere_BRW(const Richtwertquelle &Quelle, bool Alte_Loeschen)
{
    return Import_Ausfuehren([&] {
        Importlauf lauf(m_dm);
        if (Alte_Loeschen)
            lauf.Ausfuehren(QStringLiteral("delete from N_BODENRICHTWERTE"));
        // Runs parallel to kBRW_Spalten: position[i] is the source index of entry i, or -1 when
        // the source lacks that column and the target keeps its preset.
        std::vector<int> position;
        for (const BRW_Spalte &s : kBRW_Spalten)
            position.push_back(Quelle.Spalte(QString::fromLatin1(s.quelle)));
        QStringList ziele, namen;
        for (const BRW_Spalte &s : kBRW_Spalten) {
            // A column may stand just once in an INSERT. The check lets two source columns share a
            // target, in which case the later entry of the list would win.
            if (!ziele.contains(QString::fromLatin1(s.ziel))) {
                ziele << QString::fromLatin1(s.ziel);
                namen << QLatin1Char(':') + QString::fromLatin1(s.ziel);
            }
        }
        std::unique_ptr<qz::fb::Statement> einfuegen =
            lauf.Anweisung(QStringLiteral("INSERT INTO N_BODENRICHTWERTE (") + ziele.join(QStringLiteral(", "))
                           + QStringLiteral(") VALUES (") + namen.join(QStringLiteral(", ")) + QLatin1Char(')'));
        const int anzahl = static_cast<int>(Quelle.Zeilen.size());
        // Counts for the progress call alone; the result comes from anzahl.
        int nummer = 0;
        // the codes preset with 0: those whose list has an entry 0
        QSet<QString> codeNull;
        // Asked once before the loop, since the lookup lists do not change during the import.
        // Without the entry 0 in its list, a code column starts as null.
        for (const BRW_Codevorgabe &v : kBRW_Codevorgaben)
            if (lauf.Einzelwert(BRW_Code_Null_Abfrage(v)).toInt() > 0)
                codeNull.insert(QString::fromLatin1(v.Spalte));
        for (const QVariantList &zeile : Quelle.Zeilen) {
            if (Fortschritt)
                Fortschritt(++nummer, anzahl);
            // Every target gets an entry, null at first, so that binding all of them below leaves
            // nothing of the previous row in the shared statement.
            QHash<QString, QVariant> werte;
            for (const QString &z : ziele)
                werte.insert(z, QVariant());
            // the presets of a new row: the latest key date, codes 0 where their list has one
            const QVariant letzter = lauf.Einzelwert(QStringLiteral("SELECT MAX(STICHTAG) FROM N_BODENRICHTWERTE"));
            // Read again for each row inside the same transaction, so it sees the rows just
            // inserted. After a deletion the first row without a date gets today's; if a row then
            // brings 45292 as the newest date, the next one without a date gets that.
            werte[QStringLiteral("STICHTAG")] =
                letzter.isNull() ? QVariant(static_cast<int>(kNulltag.daysTo(QDate::currentDate()))) : letzter;
            for (const BRW_Codevorgabe &v : kBRW_Codevorgaben)
                if (codeNull.contains(QString::fromLatin1(v.Spalte)))
                    werte[QString::fromLatin1(v.Spalte)] = 0;
            for (size_t i = 0; i < std::size(kBRW_Spalten); ++i) {
                if (position[i] < 0)
                    continue;
                const BRW_Spalte &s = kBRW_Spalten[i];
                // value() gives an invalid QVariant for a row shorter than the column list, which
                // the rules treat like a null cell.
                const QVariant v = zeile.value(position[i]);
                const QString ziel = QString::fromLatin1(s.ziel);
                switch (s.regel) {
                case Regel::Text:
                    if (!Import_Null(v))
                        werte[ziel] = Import_Text(v);
                    break;
                case Regel::TextImmer: werte[ziel] = Import_Text(v); break;
                case Regel::TextNichtLeer:
                    if (!Import_Leer(v))
                        werte[ziel] = Import_Text(v);
                    break;
                case Regel::Zahl:
                    if (!Import_Leer(v)) {
                        double d = 0;
                        if (!Quellzahl(v, d))
                            Ungueltig(s.quelle, v, false);
                        werte[ziel] = d;
                    }
                    break;
                case Regel::Datum:
                    if (!Import_Leer(v)) {
                        int tag = 0;
                        if (!Quelldatum(v, tag))
                            Ungueltig(s.quelle, v, true);
                        werte[ziel] = tag;
                    }
                    break;
                case Regel::Geschosse:
                    if (!Import_Leer(v)) {
                        double d = 0;
                        if (!Quellgeschosse(v, d))
                            Ungueltig(s.quelle, v, false);
                        werte[ziel] = d;
                    }
                    break;
                case Regel::Schluessel: {
                    // The text is trimmed here because the lookup compares exactly: " offen " and
                    // "offen" must find the same entry.
                    const int id = lauf.Schluessel(QString::fromLatin1(s.tabelle), Import_Text(v).trimmed());
                    // An unknown name leaves the preset in place, either 0 or null, and the row is
                    // still written. Protocol lines are not part of the transaction and stay after
                    // a rollback.
                    if (id != 0)
                        werte[ziel] = id;
                    else
                        Protokoll << QStringLiteral("Ungültige Angabe für %1: %2")
                                         .arg(QString::fromUtf8(s.meldung), Import_Text(v));
                    break;
                }
                }
            }
            // The key date has a preset, so in practice this catches a missing zone: a null cell
            // or a source without f_BRW_NR. One such row ends the whole import.
            if (werte.value(QStringLiteral("ZONE")).isNull() || werte.value(QStringLiteral("STICHTAG")).isNull())
                throw Importfehler(
                    QStringLiteral("Die Felder \"Zone (BRW-Nr)\" und \"Stichtag\" dürfen nicht leer sein."));
            // Goes over the target list, not the hash, so a value preset for a column outside the
            // list is not bound.
            for (const QString &z : ziele) {
                Pruefe_BRW_Wert(z, werte.value(z));
                einfuegen->param(z).setValue(werte.value(z));
            }
            einfuegen->execute();
        }
        // Has to stay the last step: an exception in any row before it also brings back the rows
        // deleted at the start.
        lauf.Bestaetigen();
        return anzahl;
    });
}

// Same frame as the land value import with two differences: a row of an unknown kind is left out,
// and the ID is drawn by the program. The result counts the rows written, so it can be lower than
// the row count given to Fortschritt.
int Richtwertimport::Importiere_IRW(const Richtwertquelle &Quelle, bool Alte_Loeschen)
{
    return Import_Ausfuehren([&] {
        Importlauf lauf(m_dm);
        if (Alte_Loeschen)
            lauf.Ausfuehren(QStringLiteral("delete from N_IMMOBILIENRICHTWERTE"));
        QStringList ziele = {QStringLiteral("ID"), QStringLiteral("ZONE"), QStringLiteral("STICHTAG"),
                             QStringLiteral("IRW_ART"), QStringLiteral("WERT")};
        for (int n = 1; n <= 12; ++n)
            ziele << QStringLiteral("W%1").arg(n);
        QStringList namen;
        for (const QString &z : ziele)
            namen << QLatin1Char(':') + z;
        std::unique_ptr<qz::fb::Statement> einfuegen =
            lauf.Anweisung(QStringLiteral("INSERT INTO N_IMMOBILIENRICHTWERTE (") + ziele.join(QStringLiteral(", "))
                           + QStringLiteral(") VALUES (") + namen.join(QStringLiteral(", ")) + QLatin1Char(')'));
        const int nr = Quelle.Spalte(QStringLiteral("f_IRW_NR"));
        const int stichtag = Quelle.Spalte(QStringLiteral("f_STICHTAG"));
        const int art = Quelle.Spalte(QStringLiteral("f_IRW_ART"));
        const int wert = Quelle.Spalte(QStringLiteral("f_WERT"));
        // the default key date: the newest of the standard land values
        const QVariant letzter = lauf.Einzelwert(QStringLiteral("SELECT MAX(STICHTAG) FROM N_BODENRICHTWERTE"));
        // Once is enough here, since this import does not write to N_BODENRICHTWERTE and the
        // newest date there stays the same.
        const QVariant vorgabe =
            letzter.isNull() ? QVariant(static_cast<int>(kNulltag.daysTo(QDate::currentDate()))) : letzter;
        const int anzahl = static_cast<int>(Quelle.Zeilen.size());
        int nummer = 0;
        int geschrieben = 0;
        for (const QVariantList &zeile : Quelle.Zeilen) {
            if (Fortschritt)
                Fortschritt(++nummer, anzahl);
            QHash<QString, QVariant> werte;
            werte[QStringLiteral("STICHTAG")] = vorgabe;
            // Covers a column the source lacks (-1) and a row that is too short; both come back as
            // a null cell.
            auto spalte = [&](int p) { return p < 0 ? QVariant() : zeile.value(p); };
            if (!Import_Null(spalte(nr)))
                werte[QStringLiteral("ZONE")] = Import_Text(spalte(nr));
            if (!Import_Leer(spalte(stichtag))) {
                int tag = 0;
                if (!Quelldatum(spalte(stichtag), tag))
                    Ungueltig("f_STICHTAG", spalte(stichtag), true);
                werte[QStringLiteral("STICHTAG")] = tag;
            }
            // A null kind is not skipped here: it passes this block and fails the required fields
            // below. An empty text does enter, finds no key and is skipped with a protocol line.
            if (!Import_Null(spalte(art))) {
                const int id = lauf.Schluessel(QStringLiteral("N_IRW_IMMOBILIENART"), Import_Text(spalte(art)));
                if (id == 0) {
                    // a kind that is none: the row is left out
                    Protokoll << QStringLiteral("Ungültige Angabe für Immobilienart (IRW-Nr.: ")
                                     + Import_Text(spalte(nr)) + QStringLiteral("): ") + Import_Text(spalte(art));
                    // The date was read before this point and the value comes after it, so in a
                    // skipped row a bad date still ends the import while a bad number goes
                    // unnoticed.
                    continue;
                }
                werte[QStringLiteral("IRW_ART")] = id;
            }
            if (!Import_Leer(spalte(wert))) {
                double d = 0;
                if (!Quellzahl(spalte(wert), d))
                    Ungueltig("f_WERT", spalte(wert), false);
                werte[QStringLiteral("WERT")] = d;
            }
            // f_W1 to f_W12 go over as text, without a lookup or a number check; blank or absent
            // ones stay null.
            for (int n = 1; n <= 12; ++n) {
                const QVariant v = spalte(Quelle.Spalte(QStringLiteral("f_W%1").arg(n)));
                if (!Import_Leer(v))
                    werte[QStringLiteral("W%1").arg(n)] = Import_Text(v);
            }
            if (werte.value(QStringLiteral("ZONE")).toString().trimmed().isEmpty()
                || werte.value(QStringLiteral("IRW_ART")).isNull())
                throw Importfehler(QStringLiteral(
                    "Die Felder \"Zone (IRW-Nr)\", \"Stichtag\" und \"Immobilienart\" dürfen nicht leer sein."));
            // Drawn after the checks, so a row left out uses up no key.
            werte[QStringLiteral("ID")] = m_dm.Get_Next_Key(QStringLiteral("P_N_IMMOBILIENRICHTWERTE"));
            for (const QString &z : ziele)
                einfuegen->param(z).setValue(werte.value(z));
            einfuegen->execute();
            ++geschrieben;
        }
        lauf.Bestaetigen();
        return geschrieben;
    });
}

} // namespace qz::richtwert
