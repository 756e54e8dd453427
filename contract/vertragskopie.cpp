/*
 * Copies a contract with its dependent rows under new keys, in one transaction that is either
 * committed whole or rolled back. Kopiere_Vertrag opens the transaction and hands over to
 * Kopiere_Vertragsdaten, which goes through the tables as the option flags and the object type
 * allow. Rows are read by Lese, rewritten by Kopiere_Zeile and inserted by Schreibe. Parents are
 * written before their children, because the children need the parent's new key. The helpers share
 * the transaction in m_t and work only while Kopiere_Vertrag holds it. Two free functions
 * separately copy values between open datasets.
 */
#include "contract/vertragskopie.h"

#include "core/db_utils.h"
#include "core/eine_von.h"
#include "core/regnrvergabe.h"
#include "core/ungenutzte_spalten.h"
#include "core/vertragsregeln.h"
#include "platform/data/dataset.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace qz::contract {

namespace {

// Longest generator name that Neue_ID builds; a table name of 30 characters plus "G_" would make
// 32 and loses its last one.
constexpr int kKopieNameLaenge = 31;

// A memo reference: its value is the key of a MEMOFELDER row.
bool kopieIstMemo(const QString &spalte)
{
    return spalte.startsWith(QLatin1String("ID_MEMO")) || spalte == QLatin1String("ID_BEMERKUNGEN");
}

bool kopieEnthaelt(const QStringList &liste, const QString &name)
{
    return liste.contains(name, Qt::CaseInsensitive);
}

} // namespace

// A column missing on either side is skipped silently, so the two datasets need not have the same
// columns. Ziel must already be in edit state, as Kopiere_Datensatz ensures.
void Kopiere_Feldwert(const data::DataSet &Quelle, data::DataSet &Ziel, const QString &Spalte)
{
    const data::Field *q = Quelle.findField(Spalte);
    data::Field *z = Ziel.findField(Spalte);
    if (!q || !z)
        return;
    if (q->isNull())
        z->clear();
    else
        z->setValue(q->value());
}

// Takes over only real data columns, so calculated ones are not written. Excepted columns keep
// what Ziel holds, and their names match in any case. The target row is posted at the end.
void Kopiere_Datensatz(const data::DataSet &Quelle, data::DataSet &Ziel, const QStringList &Ausnahmen)
{
    QStringList spalten;
    for (int i = 0; i < Quelle.fieldCount(); ++i) {
        const data::Field &f = Quelle.fieldAt(i);
        if (f.fieldKind() == data::FieldKind::Data && !kopieEnthaelt(Ausnahmen, f.fieldName()))
            spalten << f.fieldName();
    }
    Edit_DataSet(Ziel);
    for (const QString &s : spalten)
        Kopiere_Feldwert(Quelle, Ziel, s);
    Post_DataSet(Ziel);
}

TVertragKopierer::TVertragKopierer(fb::Database *Datenbank)
    : m_db(Datenbank)
{ }

TVertragKopierer::~TVertragKopierer() = default;

// Works on a fixed list of members, so an option added to the class must be entered here as well
// or it keeps its old value.
void TVertragKopierer::Setze_Alle_Optionen(bool Wert)
{
    for (bool *o : {&Besonderheiten, &Adressen, &Fotos, &Freie_Eingabe, &Bemerkungen, &Boden, &Sachwert,
                    &Sachwert_Gebaeude, &Sachwert_Aussenanlagen, &Erbbau, &Objekt})
        *o = Wert;
}

// Reads all matching rows into memory before returning, so callers can insert into the same table
// while they go through the result.
std::vector<TVertragKopierer::Zeile> TVertragKopierer::Lese(const QString &Tabelle, const QString &Spalte,
                                                            const QVariant &Wert)
{
    std::vector<Zeile> zeilen;
    // A comparison with null matches no row in SQL, so the query is spared. Callers can thus pass
    // an empty reference without checking it.
    if (Wert.isNull())
        return zeilen;
    fb::Statement s(m_db, m_t.get());
    // table and column names come from this file, never from stored data
    s.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = :P").arg(Tabelle, Spalte));
    s.param(QStringLiteral("P")).setValue(Wert);
    s.execute();
    while (!s.eof()) {
        Zeile z;
        for (int i = 0; i < s.columnCount(); ++i)
            z.insert(s.column(i).name, s.value(i));
        zeilen.push_back(std::move(z));
        s.next();
    }
    s.close();
    // in key order
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile &a, const Zeile &b) {
        // Rows without an ID column compare as 0 and keep the order in which they were fetched.
        // Elsewhere the order matters, because copies get their new keys in the order of the old
        // ones and a limited copy takes the lowest key.
        return a.value(QStringLiteral("ID")).toLongLong() < b.value(QStringLiteral("ID")).toLongLong();
    });
    return zeilen;
}

// Raises the table's generator by one; RDB$DATABASE serves as a table with exactly one row, so one
// value comes back. Generators are not subject to the transaction, so a copy that is rolled back
// leaves a gap in the keys.
QVariant TVertragKopierer::Neue_ID(const QString &Tabelle)
{
    fb::Statement s(m_db, m_t.get());
    s.setSql(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE")
                 .arg((QStringLiteral("G_") + Tabelle).left(kKopieNameLaenge)));
    s.execute();
    const QVariant id = s.value(0);
    s.close();
    return id;
}

// Values are bound as parameters, and only names go into the SQL text. ART = 2 and ID = 7, visited
// in that order, give "(ART, ID) VALUES (:W0, :W1)" with W0 = 2 and W1 = 7.
void TVertragKopierer::Schreibe(const QString &Tabelle, const Zeile &Werte)
{
    QStringList spalten;
    QStringList platz;
    int i = 0;
    for (auto it = Werte.cbegin(); it != Werte.cend(); ++it, ++i) {
        spalten << it.key();
        platz << QStringLiteral(":W%1").arg(i);
    }
    fb::Statement s(m_db, m_t.get());
    s.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(Tabelle, spalten.join(QStringLiteral(", ")), platz.join(QStringLiteral(", "))));
    i = 0;
    // Goes through the unchanged map a second time, so number i meets the same column as in the
    // first loop.
    for (auto it = Werte.cbegin(); it != Werte.cend(); ++it, ++i)
        s.param(QStringLiteral("W%1").arg(i)).setValue(it.value());
    s.execute();
}

// The copy gets a memo row of its own, since sharing the old key would let a change in one
// contract show up in the other. With remarks switched off, or when the memo row is gone, the
// reference becomes null.
QVariant TVertragKopierer::Kopiere_Memo(const QVariant &Alte_ID)
{
    if (!Bemerkungen || Alte_ID.isNull())
        return QVariant();
    const std::vector<Zeile> memo = Lese(QStringLiteral("MEMOFELDER"), QStringLiteral("ID"), Alte_ID);
    if (memo.empty())
        return QVariant();
    return Kopiere_Zeile(QStringLiteral("MEMOFELDER"), memo.front(), QString(), QVariant());
}

// Rewrites the keys of one row and inserts it. Quelle is taken by value, so the caller's row keeps
// its old keys, which are still needed to find its children.
QVariant TVertragKopierer::Kopiere_Zeile(const QString &Tabelle, Zeile Quelle, const QString &Elternspalte,
                                         const QVariant &Neue_Eltern, const QStringList &Ausnahmen,
                                         const QVariantMap &Setzen)
{
    if (Vor_Tabelle)
        Vor_Tabelle(Tabelle);
    QVariant neu;
    for (auto it = Quelle.begin(); it != Quelle.end(); ++it) {
        // The names are compared in upper case, as Firebird returns unquoted column names; only
        // the exceptions ignore case.
        const QString &spalte = it.key();
        // The first matching rule wins: fixed values, then the parent key, a fresh ID, exceptions,
        // and last a copied memo. A fixed value therefore beats an exception for the same column.
        // With "ID" as parent column no key is generated, which lets the contract row keep the key
        // drawn beforehand.
        if (Setzen.contains(spalte))
            it.value() = Setzen.value(spalte);
        else if (!Elternspalte.isEmpty() && spalte == Elternspalte)
            it.value() = Neue_Eltern;
        else if (spalte == QLatin1String("ID") && Elternspalte != QLatin1String("ID"))
            it.value() = neu = Neue_ID(Tabelle);
        else if (kopieEnthaelt(Ausnahmen, spalte))
            it.value() = QVariant();
        else if (kopieIstMemo(spalte) && Tabelle != QLatin1String("MEMOFELDER"))
            it.value() = Kopiere_Memo(it.value());
    }
    // Inserted only after the loop, so memo rows copied on the way exist before the row that
    // refers to them.
    Schreibe(Tabelle, Quelle);
    // Without a generated ID, as for the contract row, the key handed in as parent is the row's
    // key.
    return neu.isValid() ? neu : Neue_Eltern;
}

// Copies the children of one parent and hangs them on the new one. Danach receives the old row and
// its new key, which is what the next level down needs to find and rehang its own children. A
// negative Hoechstens means no limit.
int TVertragKopierer::Kopiere_Zeilen(const QString &Tabelle, const QString &Elternspalte, const QVariant &Alte_Eltern,
                                     const QVariant &Neue_Eltern, const QStringList &Ausnahmen,
                                     const std::function<void(const Zeile &, const QVariant &)> &Danach, int Hoechstens)
{
    int anzahl = 0;
    for (const Zeile &z : Lese(Tabelle, Elternspalte, Alte_Eltern)) {
        if (Hoechstens >= 0 && anzahl >= Hoechstens)
            break;
        const QVariant neu = Kopiere_Zeile(Tabelle, z, Elternspalte, Neue_Eltern, Ausnahmen);
        if (Danach)
            Danach(z, neu);
        ++anzahl;
    }
    return anzahl;
}

// Yields null for an empty reference or one whose row no longer exists, so the copy does not point
// at the source's record.
QVariant TVertragKopierer::Kopiere_BWK(const QVariant &Alte_ID)
{
    const std::vector<Zeile> bwk = Lese(QStringLiteral("BWK"), QStringLiteral("ID"), Alte_ID);
    if (bwk.empty())
        return QVariant();
    const QVariant neu = Kopiere_Zeile(QStringLiteral("BWK"), bwk.front(), QString(), QVariant());
    // the operating costs stay with the record they belong to
    Kopiere_Zeilen(QStringLiteral("BETRIEBSKOSTEN"), QStringLiteral("ID_BWK"), Alte_ID, neu);
    return neu;
}

// Returns the new contract's ID, or -1 with the reason in Fehler. The rows are written first, then
// the number is locked and checked, and only then is everything committed.
int TVertragKopierer::Kopiere_Vertrag(int Quelle_ID, const QString &RegNr, int Kennung, const QString &RegJahr)
{
    Fehler.clear();
    m_t = std::make_unique<fb::Transaction>(m_db, fb::TransactionOptions::editing());
    try {
        m_t->start();
        // Drawn before any row is written, because the contract row and all its dependents carry
        // this key.
        const QVariant neu = Neue_ID(QStringLiteral("VERTRAGSDATEN"));
        Kopiere_Vertragsdaten(Quelle_ID, neu.toInt(), RegNr, Kennung, RegJahr);
        // the number checked in the dialog may have been taken meanwhile:
        // checked again under the year's lock before the copy is stored
        RegNrVergabe vergabe(*m_db, m_t.get(), RegJahr.toInt(),
                             GAA_Kennung_Aktiv && Kennung >= 0 ? std::optional<int>(Kennung) : std::nullopt,
                             neu.toInt());
        vergabe.Sperren(RegNr);
        // The exception leads to the handler below, so the rows already written are withdrawn
        // together with the number.
        if (vergabe.Vergeben(RegNr))
            throw std::runtime_error(QStringLiteral("Die Reg.-Nr. %1/%2 ist inzwischen an einem anderen Arbeitsplatz "
                                                    "vergeben worden.")
                                         .arg(RegNr.trimmed(), RegJahr.trimmed())
                                         .toStdString());
        m_t->commit();
        m_t.reset();
        return neu.toInt();
    } catch (const std::exception &e) {
        Fehler = QString::fromUtf8(e.what());
        // A failing rollback is only logged; the caller still gets the original error text and -1.
        try {
            m_t->rollback();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Vertragskopie: Zurücknehmen der Transaktion");
        }
        m_t.reset();
        return -1;
    }
}

// The contract row comes first and its dependents follow. Some tables depend on an option, some on
// the type in ART, and some are copied whatever the options say, such as GRUNDBUCH. In the land
// features ID_GEBAEUDE is emptied, since the old key would point to a building of the source
// contract.
void TVertragKopierer::Kopiere_Vertragsdaten(int Quelle_ID, int Neu_ID, const QString &RegNr, int Kennung,
                                             const QString &RegJahr)
{
    const QString V = QStringLiteral("ID_VERTRAGSDATEN");
    const QVariant alt(Quelle_ID);
    const QVariant neu(Neu_ID);

    // 1. the contract row
    const std::vector<Zeile> quelle = Lese(QStringLiteral("VERTRAGSDATEN"), QStringLiteral("ID"), alt);
    // Ends in the handler of Kopiere_Vertrag, which turns it into Fehler and -1.
    if (quelle.empty())
        throw std::runtime_error("Der zu kopierende Vertrag existiert nicht.");
    const Zeile &vertrag = quelle.front();
    const int art = vertrag.value(QStringLiteral("ART")).toInt();
    // the unit of the valuation database stays with the contract taken over from it
    QStringList ausnahmen {QStringLiteral("DATUM_GEAENDERT"), QStringLiteral("USER_GEAENDERT"),
                           QStringLiteral("WEDB_EINHEIT")};
    // Flags are emptied together with the data they belong to, so the copy does not announce
    // entries that were left out.
    if (!Besonderheiten)
        ausnahmen << QStringLiteral("BESONDERHEITEN_FLAG");
    if (!Adressen)
        ausnahmen << QStringLiteral("FLAG_ADRESSEN");
    if (!Bemerkungen)
        ausnahmen << QStringLiteral("FLAG_BEMERKUNG") << QStringLiteral("FLAG_BEMERKUNG_GIS");
    // REG_NR takes only the leading digits: "123a" is stored as 123 there and in full in
    // REG_NR_STR, while "a12" leaves REG_NR null.
    static const QRegularExpression fuehrend(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch nummer = fuehrend.match(RegNr);
    QVariantMap setzen {
        {QStringLiteral("ID"), neu},
        {QStringLiteral("REG_NR_STR"), RegNr},
        {QStringLiteral("REG_JAHR"), RegJahr.toInt()},
        {QStringLiteral("REG_NR"), nummer.hasMatch() ? QVariant(nummer.captured(1).toInt()) : QVariant()},
        {QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG"),
         GAA_Kennung_Aktiv && Kennung >= 0 ? QVariant(Kennung) : QVariant()},
        {QStringLiteral("DATUM_ERSTELLT"), QDateTime(QDate::currentDate(), QTime(0, 0))},
        {QStringLiteral("USER_ERSTELLT"), Benutzer},
        // the copy is a contract of its own: open and not yet checked
        {QStringLiteral("VERTRAGABGESCHLOSSEN"), 0},
    };
    // Drops the entries whose column the row does not have. The iterator moves on in both
    // branches, because erase returns the following element.
    for (auto it = setzen.begin(); it != setzen.end();)
        it = vertrag.contains(it.key()) ? std::next(it) : setzen.erase(it);
    // Naming "ID" as parent column makes the row take the key drawn in Kopiere_Vertrag instead of
    // a second one.
    Kopiere_Zeile(QStringLiteral("VERTRAGSDATEN"), vertrag, QStringLiteral("ID"), neu, ausnahmen, setzen);

    // 2. parties with their contacts
    if (Adressen)
        Kopiere_Zeilen(QStringLiteral("KAEUFER_VERKAUEFER"), V, alt, neu, {},
                       [this](const Zeile &partei, const QVariant &neuePartei) {
                           Kopiere_Zeilen(QStringLiteral("KAEUFER_KONTAKT"), QStringLiteral("ID_KAEUFER_VERKAUEFER"),
                                          partei.value(QStringLiteral("ID")), neuePartei);
                       });
    // 3. attached photos and documents, with their stored contents
    if (Fotos)
        Kopiere_Zeilen(QStringLiteral("ZUS_OBJEKTE"), V, alt, neu);
    // 4. land register, parcels and (agricultural land and other areas) their uses
    const bool landwirtschaft = qz::ungenutzt::Nutzt_Landwirtschaft(art);
    // NOTIZ is not recognised by kopieIstMemo, so switching off the remarks has to except it
    // explicitly.
    const QStringList notiz = Bemerkungen ? QStringList() : QStringList {QStringLiteral("NOTIZ")};
    // Each level passes its new key to the one below: if land register 10 is copied as 50, the
    // parcels with ID_GRUNDBUCH 10 are read and their copies get 50. The uses hang on the parcels
    // in the same way.
    Kopiere_Zeilen(
        QStringLiteral("GRUNDBUCH"), V, alt, neu, {}, [&](const Zeile &grundbuch, const QVariant &neuesGrundbuch) {
            Kopiere_Zeilen(QStringLiteral("FLURSTUECKE"), QStringLiteral("ID_GRUNDBUCH"),
                           grundbuch.value(QStringLiteral("ID")), neuesGrundbuch, notiz,
                           [&](const Zeile &flurstueck, const QVariant &neuesFlurstueck) {
                               if (landwirtschaft)
                                   Kopiere_Zeilen(QStringLiteral("NUTZUNGEN"), QStringLiteral("ID_FLURSTUECKE"),
                                                  flurstueck.value(QStringLiteral("ID")), neuesFlurstueck);
                           });
        });
    // 5. free input fields
    if (Freie_Eingabe)
        Kopiere_Zeilen(QStringLiteral("FREIE_DEFINITION"), V, alt, neu);
    // 6. land features
    if (Besonderheiten)
        for (const char *t : {"BESONDERHEITEN", "BESONDERHEITEN_WERT", "ABW_TEILBEREICHE", "VERHAELTNISSE"})
            Kopiere_Zeilen(QString::fromLatin1(t), V, alt, neu, {QStringLiteral("ID_GEBAEUDE")});

    // 7, 8. by object type: the land row of every type that has one (also
    // a contract of public use without a type), the deductions of building
    // land, the other location features of agricultural land and other areas
    if (Boden) {
        if (!landwirtschaft)
            Kopiere_Zeilen(QStringLiteral("GRDST_ABSCHLAG"), V, alt, neu);
        Kopiere_Zeilen(QStringLiteral("UNBEBAURLAND"), V, alt, neu);
        if (landwirtschaft)
            Kopiere_Zeilen(QStringLiteral("LAGE_FL_SONSTIGE"), V, alt, neu);
    }
    if (Objekt && vertragsregeln::Hat_Miteigentumsanteil(art)) {
        // Parts with a building key are left out here because Kopiere_Gebaeude copies them with
        // their building; otherwise they would appear twice.
        for (const char *t :
             {"TEILEIGENTUM", "STELLPLAETZE", "TEILEIGENTUM_AUSST_STD_2010", "TEILEIGENTUM_AUSST_STD", "SONDERNUTZUNG"})
            Kopiere_Zeilen(QString::fromLatin1(t), V, alt, neu);
        // the itemised parts of the flat (not those of a building)
        for (const Zeile &z : Lese(QStringLiteral("BAUTEILEINRICHTUNG"), V, alt))
            if (z.value(QStringLiteral("ID_GEBAEUDE")).isNull()
                && Eine_Von(z.value(QStringLiteral("ART")).toInt(), {1, 3, 5}))
                Kopiere_Zeile(QStringLiteral("BAUTEILEINRICHTUNG"), z, V, neu);
    }
    // Both ends are included, so types 7 and 14 still take their ground-lease rows along.
    if (Erbbau && art >= 7 && art <= 14) {
        Kopiere_Zeilen(QStringLiteral("ERBBAU"), V, alt, neu);
        Kopiere_Zeilen(QStringLiteral("HEIMFALL"), V, alt, neu);
    }
    // For the other types the copy ends here, without buildings, SACHWERT or VERGLEICHSWERT rows.
    if (!vertragsregeln::Ist_Bebaut(art))
        return;
    if (Sachwert && Sachwert_Gebaeude) {
        // A condominium gets at most one building, the one with the lowest ID; -1 lifts the limit.
        const int hoechstens = vertragsregeln::Ist_Wohnungseigentum(art) ? 1 : -1;
        int anzahl = 0;
        for (const Zeile &g : Lese(QStringLiteral("GEBAEUDE"), V, alt)) {
            // Compared before counting up: with a limit of 1 the first building sees 0 and is
            // copied, the second sees 1 and ends the loop.
            if (hoechstens >= 0 && anzahl++ >= hoechstens)
                break;
            Kopiere_Gebaeude(g, neu, art);
        }
    }
    if (Sachwert && Sachwert_Aussenanlagen)
        Kopiere_Zeilen(QStringLiteral("AUSSENANLAGEN"), V, alt, neu);
    if (Sachwert) {
        // When buildings or outdoor facilities are left out, their values in the SACHWERT row are
        // emptied too, so that it shows no sums for parts the copy lacks.
        QStringList ohne;
        if (!Sachwert_Gebaeude)
            ohne << QStringLiteral("GEBAEUDEWERT") << QStringLiteral("MIETE_ORT_JAHR")
                 << QStringLiteral("MIETE_TAT_JAHR") << QStringLiteral("MIETE_ORT_MONAT")
                 << QStringLiteral("MIETE_TAT_MONAT") << QStringLiteral("MIETE_TAT_JAHR_P")
                 << QStringLiteral("MIETE_TAT_JAHR_G") << QStringLiteral("MIETE_ORT_JAHR_P")
                 << QStringLiteral("MIETE_ORT_JAHR_G") << QStringLiteral("FLAECHE_MEH_G")
                 << QStringLiteral("FLAECHE_MEH_P") << QStringLiteral("FLAECHE_MIETEINHEITEN");
        if (!Sachwert_Aussenanlagen)
            ohne << QStringLiteral("AAN_WERT") << QStringLiteral("AAN_ART") << QStringLiteral("AAN_PROZ");
        Kopiere_Zeilen(QStringLiteral("SACHWERT"), V, alt, neu, ohne);
    }
    Kopiere_Zeilen(QStringLiteral("VERGLEICHSWERT"), V, alt, neu);
}

// Copies a building in the order its references need: first the BWK record it points to, then the
// building, then the rows that hang on its new key.
void TVertragKopierer::Kopiere_Gebaeude(const Zeile &Gebaeude, const QVariant &Neu_Vertrag, int Art)
{
    Q_UNUSED(Art);
    const QString G = QStringLiteral("ID_GEBAEUDE");
    const QVariant altesGebaeude = Gebaeude.value(QStringLiteral("ID"));
    // Handed over as a fixed value below, because ID_BWK would otherwise keep the source's key.
    const QVariant bwk = Kopiere_BWK(Gebaeude.value(QStringLiteral("ID_BWK")));
    const QVariant neuesGebaeude =
        Kopiere_Zeile(QStringLiteral("GEBAEUDE"), Gebaeude, QStringLiteral("ID_VERTRAGSDATEN"), Neu_Vertrag, {},
                      {{QStringLiteral("ID_BWK"), bwk}});
    // rental units, each with its own operating-cost record
    for (const Zeile &m : Lese(QStringLiteral("MIETEINHEITEN"), G, altesGebaeude)) {
        const QVariant mbwk = Kopiere_BWK(m.value(QStringLiteral("ID_BWK")));
        // A rental unit refers to both its building and the contract. Only one parent column can
        // be given, so the contract key is set as a fixed value.
        Kopiere_Zeile(QStringLiteral("MIETEINHEITEN"), m, G, neuesGebaeude, {},
                      {{QStringLiteral("ID_VERTRAGSDATEN"), Neu_Vertrag}, {QStringLiteral("ID_BWK"), mbwk}});
    }
    for (const char *t :
         {"RND_BESTIMMUNG", "NHK_ZUABSCHLAG", "NHK_2000", "NHK_2000_AUSST_STD", "NHK2000_MODIFIZIER",
          "NHK2000_SONSTIGE", "NHK_2010", "NHK_2010_AUSST_STD", "NHK_2010_MODIFIZIER", "NHK2010_SONSTIGE"})
        Kopiere_Zeilen(QString::fromLatin1(t), G, altesGebaeude, neuesGebaeude);
    // the building's itemised parts of the kinds 1, 3, 2 and 4
    const std::vector<Zeile> teile = Lese(QStringLiteral("BAUTEILEINRICHTUNG"), G, altesGebaeude);
    // The rows are read once and filtered per kind, so new keys follow this sequence: a part of
    // kind 3 gets a lower key than one of kind 2, even if its old key was higher. Parts of other
    // kinds are not copied.
    for (int art : {1, 3, 2, 4})
        for (const Zeile &z : teile)
            if (z.value(QStringLiteral("ART")).toInt() == art)
                Kopiere_Zeile(QStringLiteral("BAUTEILEINRICHTUNG"), z, G, neuesGebaeude, {},
                              {{QStringLiteral("ID_VERTRAGSDATEN"), Neu_Vertrag}});
}

} // namespace qz::contract
