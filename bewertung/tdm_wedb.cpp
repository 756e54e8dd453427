/*
 * Opens and closes the valuation database, reads rows from it into memory and builds the inserts
 * for the main database. Verbinde_WEDatenbank creates m_we and m_weT, on which Lese runs its
 * queries, so a connection must stand before anything is read. Writing goes the other way through
 * Anhaengen, which matches a row read by Lese against the target table's columns and sends it
 * through Anweisung. Anweisung ties its cached statements to m_t, so m_t has to be set beforehand
 * and the cache emptied before that transaction is dropped. Values that find no place or no list
 * entry are collected in string lists for the clerk instead of stopping the takeover.
 */
#include "bewertung/tdm_wedb.h"

#include "bewertung/wedb_abfragen.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/zeichensatzpruefung.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"
#include "platform/registry/registry.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace {

const QString kID = QStringLiteral("ID");

// False for an invalid, null or blank value; the number 0 counts as set, because its text is "0".
bool gesetzt(const QVariant &v)
{
    return v.isValid() && !v.isNull() && !v.toString().trimmed().isEmpty();
}

// A name of the catalogue (no quoting in SQL dialect 1: only plain names).
bool einfacherName(const QString &name)
{
    // Table and column names cannot be bound as parameters and are pasted into the SQL text, so
    // this pattern decides what may be pasted: "GEBAEUDE" passes, "A B" and lower-case names do
    // not. Lower case is no loss, because the mappings are upper-cased when they are read.
    static const QRegularExpression r(QStringLiteral("^[A-Z][A-Z0-9_$]{0,62}$"));
    return r.match(name).hasMatch();
}

} // namespace

// The result is empty for a null value, which the free-field step then stores as null. Types
// without a case of their own take Qt's plain text form.
QString Tdm_wedb::Zuordnung_Als_Text(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    // Fifteen significant digits keep the binary rounding of a double out of the text: 0.1 becomes
    // "0,1" and no long tail of digits.
    case QMetaType::Double:
    case QMetaType::Float: return QLocale(QLocale::German, QLocale::Germany).toString(v.toDouble(), 'g', 15);
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A time of exactly midnight is taken as a plain date, so 1 March 2020 00:00 gives
        // "01.03.2020" without a time.
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    default: return v.toString();
    }
}

// Text is read in the German form first and in the C form second; other types are converted
// directly. What neither way can read gives an empty value, not 0.
QVariant Tdm_wedb::Zuordnung_Als_Zahl(const QVariant &v)
{
    if (!gesetzt(v))
        return {};
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString
                         ? QLocale(QLocale::German, QLocale::Germany).toDouble(v.toString().trimmed(), &ok)
                         : v.toDouble(&ok);
    if (ok)
        return d;
    // "1,5" has been read as German by now. "1.5" gets here, since a point is the German grouping
    // mark and must be followed by three digits; for the same reason "1.234" was already taken as
    // 1234.
    const double c = QLocale::c().toDouble(v.toString().trimmed(), &ok);
    return ok ? QVariant(c) : QVariant();
}

// The column must be given in upper case, as Lese stores it. An unknown column (index -1) or a row
// outside the result gives an invalid value, so callers may ask for row 0 of an empty result
// without testing first.
QVariant Tdm_wedb::Zeilen::Wert(int Zeile, const QString &Spalte) const
{
    const int i = static_cast<int>(Spalten.indexOf(Spalte));
    if (i < 0 || Zeile < 0 || Zeile >= Werte.size())
        return {};
    return Werte.at(Zeile).value(i);
}

Tdm_wedb::Tdm_wedb(qz::Datenbankdienst &Datenbank, qz::Anmeldedienst &Anmeldung, QObject *parent)
    : QObject(parent)
    , m_db(Datenbank)
    , m_anmeldung(Anmeldung)
{
    setObjectName(QStringLiteral("Tdm_wedb"));
}

Tdm_wedb::~Tdm_wedb()
{
    Trennen();
}

QString Tdm_wedb::Get_WEDatenbank_Pfad() const
{
    // a server's path in its own form ("\\" unless \UNIX), a file of this
    // machine in ours
    const bool server = !FServer.isEmpty() && !FPfad.isEmpty();
    // The condition groups as (FUnix || !server). Server "srv" with folder "D:\Daten" gives
    // "srv:D:\Daten\WE_Datenbank.gdb"; a folder that already ends in either slash gets no second
    // one.
    const QChar trenner = FUnix || !server ? QLatin1Char('/') : QLatin1Char('\\');
    QString pfad = FPfad;
    if (!pfad.isEmpty() && !pfad.endsWith(QLatin1Char('/')) && !pfad.endsWith(QLatin1Char('\\')))
        pfad += trenner;
    if (server)
        pfad = FServer + QLatin1Char(':') + pfad;
    return pfad + QStringLiteral("WE_Datenbank.gdb");
}

bool Tdm_wedb::Verbunden() const
{
    return m_we && m_we->isConnected();
}

void Tdm_wedb::Trennen()
{
    // The cached column lists describe the database being left and must not survive into the next
    // connection. The transaction goes before the database it was created on. Calling this without
    // a connection does nothing harmful, as both pointers may be null.
    m_quellspalten.clear();
    m_weT.reset();
    if (m_we && m_we->isConnected())
        m_we->close();
    m_we.reset();
}

bool Tdm_wedb::Verbinde_WEDatenbank(const QString &Pfad, QString &Fehler)
{
    Trennen();
    try {
        auto oeffne = [this, &Pfad] {
            // On the second run the old transaction has to go first, because the next assignment
            // destroys the database it points to.
            m_weT.reset();
            m_we = std::make_unique<qz::fb::Database>();
            m_we->setDatabaseName(Pfad);
            m_we->setUserName(DB_Benutzer);
            m_we->setPassword(DB_Passwort);
            m_we->open();
            m_weT = std::make_unique<qz::fb::Transaction>(m_we.get());
            m_we->setDefaultTransaction(m_weT.get());
        };
        oeffne();
        // 2. the session number, once more on a new attachment
        FSession_ID = Get_Session_ID();
        // -1 also stands for a failed call of the procedure, so one fresh attachment is tried. If
        // that yields none either, the clerk is told, but the connect carries on with FSession_ID
        // at -1.
        if (FSession_ID == -1) {
            oeffne();
            FSession_ID = Get_Session_ID();
            if (FSession_ID == -1)
                qz::MessageDlg(QStringLiteral("Eindeutige Session ID kann nicht ermittelt werden."),
                               qz::MessageType::Error, qz::DialogButton::Ok);
        }
        // 3. the buildings with the full column list, else the older one
        FGebaeude_alt = false;
        // Preparing makes the server resolve all column names without running the query, so a
        // missing column shows up here as an exception. This must be settled before step 4, whose
        // list of statements depends on FGebaeude_alt.
        try {
            qz::fb::Statement s(m_we.get(), m_weT.get());
            s.setSql(wedb::Gebaeude(false));
            s.prepare();
        } catch (const std::exception &) {
            FGebaeude_alt = true;
        }
        // 4. every statement of the takeover: a table or column the
        //    valuation database lacks ends the connect here
        for (const QString &sql : wedb::Abfragen(FGebaeude_alt)) {
            qz::fb::Statement s(m_we.get(), m_weT.get());
            s.setSql(sql);
            s.prepare();
        }
        return true;
    } catch (const std::exception &e) {
        // the engine's refusal in German where it is a known one (a file
        // that is not there, a login refused)
        Fehler = QStringLiteral("Fehler beim Öffnen der Datenbank:\r\n\r\n") + qz::Meldung_Von(e);
        // Closing the half-open link makes Verbunden answer false after a failed connect, even if
        // the error came as late as step 4.
        try {
            Trennen();
        } catch (...) {
            // Closing itself failed, so m_we is still set while m_weT is already gone. Releasing
            // the pointer empties the member now and leaves the object's destruction to the event
            // loop.
            m_we.release()->deleteLater();
        }
        return false;
    }
}

int Tdm_wedb::Get_Session_ID()
{
    // The procedure runs in a transaction of its own, committed at once, so that its effect does
    // not hang on m_weT. A result without rows, a null and an exception all come back as -1.
    try {
        qz::fb::Transaction t(m_we.get());
        qz::fb::Statement s(m_we.get(), &t);
        s.setSql(QStringLiteral("EXECUTE PROCEDURE P_SESSION"));
        s.execute();
        const int id = s.eof() || s.isNull(0) ? -1 : static_cast<int>(s.asInteger(0));
        s.close();
        t.commit();
        return id;
    } catch (const std::exception &) {
        return -1;
    }
}

// --- reading the valuation database -----------------------------------------------------

Tdm_wedb::Zeilen Tdm_wedb::Lese(const QString &Sql, const QVariantList &Parameter)
{
    // The whole result is copied into memory and the statement closed, so callers can run further
    // queries while they walk the rows. Parameters are bound by position, the first to the first
    // question mark.
    Zeilen z;
    qz::fb::Statement s(m_we.get(), m_weT.get());
    s.setSql(Sql);
    s.prepare();
    for (int i = 0; i < Parameter.size(); ++i)
        s.param(i).setValue(Parameter.at(i));
    s.execute();
    // Trimmed and upper-cased here because Wert and Anhaengen compare column names exactly.
    for (int i = 0; i < s.columnCount(); ++i)
        z.Spalten << s.column(i).name.trimmed().toUpper();
    while (!s.eof()) {
        QVariantList zeile;
        for (int i = 0; i < s.columnCount(); ++i)
            zeile << s.value(i);
        z.Werte << zeile;
        s.next();
    }
    s.close();
    return z;
}

QStringList Tdm_wedb::Spalten_Von(const QString &Tabelle)
{
    // The answer is kept per table until Trennen. A table the catalogue does not know gives an
    // empty list, which is cached like any other, so contains() on it is simply false.
    auto it = m_quellspalten.constFind(Tabelle);
    if (it != m_quellspalten.cend())
        return *it;
    QStringList spalten;
    // The table name is a bound value here, not part of the SQL, so a name from a mapping can be
    // asked for before it is known to exist.
    const Zeilen z = Lese(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                         "WHERE RDB$RELATION_NAME = ?"),
                          {Tabelle});
    for (const QVariantList &r : z.Werte)
        spalten << r.value(0).toString().trimmed().toUpper();
    m_quellspalten.insert(Tabelle, spalten);
    return spalten;
}

bool Tdm_wedb::Relation_Vorhanden(const QString &Tabelle)
{
    return !Spalten_Von(Tabelle).isEmpty();
}

int Tdm_wedb::Lese_Objektart(const QVariant &Einheit)
{
    // No row and an empty OBJEKTART both give 0, for which the table of kinds in the takeover has
    // no entry.
    const Zeilen z = Lese(wedb::Gebaeude_Zu_Einheit(), {Einheit});
    return z.Leer() ? 0 : z.Wert(0, QStringLiteral("OBJEKTART")).toInt();
}

// --- the free-field mapping ----------------------------------------------------------------

void Tdm_wedb::Lese_Textzuordnungen()
{
    // Each slot is rebuilt with an empty value, so nothing from an earlier takeover remains if the
    // mapping finds no row this time. "Text1" goes to slot 0 and ends up in FREI_TEXT_1.
    const qz::Registry r;
    for (int i = 0; i < 8; ++i)
        FTextzuordnungen[static_cast<size_t>(i)] = {
            r.readString(Zuordnungsschluessel, QStringLiteral("Text%1").arg(i + 1)).trimmed().toUpper(), {}};
}

void Tdm_wedb::Lese_Zahlzuordnungen()
{
    // As with the texts: "Num1" fills slot 0, whose value goes to FREI_ZAHL_1.
    const qz::Registry r;
    for (int i = 0; i < 8; ++i)
        FZahlzuordnungen[static_cast<size_t>(i)] = {
            r.readString(Zuordnungsschluessel, QStringLiteral("Num%1").arg(i + 1)).trimmed().toUpper(), {}};
}

void Tdm_wedb::Ermittle_Zuordnungswerte(const QString &Tabelle, const QVariant &ID)
{
    // The point belongs to the prefix, so that table "EINHEIT" does not catch a mapping for a
    // table whose name merely begins that way. Empty slots fail the same test.
    const QString vorn = Tabelle + QLatin1Char('.');
    for (std::array<Zuordnung, 8> *liste : {&FTextzuordnungen, &FZahlzuordnungen}) {
        for (Zuordnung &z : *liste) {
            if (!z.Text.startsWith(vorn))
                continue;
            const QString rest = z.Text.mid(vorn.size());
            // "EINHEIT.STANDARD:N_STANDARD" splits into field STANDARD and lookup table
            // N_STANDARD. Whatever follows the first colon counts as the table, so a second colon
            // stays in the name and einfacherName refuses it.
            const QString feld = rest.section(QLatin1Char(':'), 0, 0).trimmed();
            const bool mitListe = rest.contains(QLatin1Char(':'));
            const QString liste_ = mitListe ? rest.section(QLatin1Char(':'), 1).trimmed() : QString();
            // only names the catalogue knows reach a statement
            const bool feldOk = einfacherName(feld) && Spalten_Von(Tabelle).contains(feld);
            // A lookup table must have both ID and BEZ, since the query below uses the two;
            // without a lookup there is nothing to test.
            const bool listeOk = !mitListe
                                 || (einfacherName(liste_) && Spalten_Von(liste_).contains(kID)
                                     && Spalten_Von(liste_).contains(QStringLiteral("BEZ")));
            if (!feldOk || !listeOk) {
                // Importiere_Einheit shows this list after the commit. A missing row or lookup
                // entry further down leaves the value empty without a note.
                FAbgewiesen << z.Text;
                continue;
            }
            const Zeilen w = Lese(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(feld, Tabelle), {ID});
            if (w.Leer())
                continue;
            QVariant wert = w.Werte.first().value(0);
            if (mitListe) {
                const Zeilen b = Lese(QStringLiteral("SELECT BEZ FROM %1 WHERE ID = ?").arg(liste_), {wert});
                if (b.Leer())
                    continue;
                wert = b.Werte.first().value(0);
            }
            z.Wert = wert;
        }
    }
}

// --- writing the main database -------------------------------------------------------------

qz::fb::Statement &Tdm_wedb::Anweisung(const QString &Sql)
{
    // One statement per SQL text, bound to the m_t of the moment. As the object is shared, a
    // caller has to close a result before the same text is run again. The reference holds until
    // m_anweisungen is cleared, because the hash stores pointers and may move them freely.
    auto it = m_anweisungen.find(Sql);
    if (it == m_anweisungen.end()) {
        auto s = std::make_shared<qz::fb::Statement>(&m_db.Hauptdatenbank(), m_t.get());
        s->setSql(Sql);
        it = m_anweisungen.insert(Sql, s);
    }
    return **it;
}

QVariant Tdm_wedb::Hauptwert(const QString &Sql, const QVariantList &Parameter)
{
    // Gives the first column of the first row, or an invalid value when there is no row. Closing
    // afterwards lets the cached statement be executed again.
    qz::fb::Statement &s = Anweisung(Sql);
    for (int i = 0; i < Parameter.size(); ++i)
        s.param(i).setValue(Parameter.at(i));
    s.execute();
    const QVariant v = s.eof() ? QVariant() : s.value(0);
    s.close();
    return v;
}

// Draws from the generator named after the table, G_GRUNDBUCH for GRUNDBUCH. Firebird does not
// take generator steps back on a rollback, so an abandoned takeover leaves gaps in the keys.
QVariant Tdm_wedb::Neue_ID(const QString &Tabelle)
{
    // table names come from this file only
    return static_cast<int>(
        Hauptwert(QStringLiteral("SELECT GEN_ID(G_%1, 1) FROM RDB$DATABASE").arg(Tabelle), {}).toLongLong());
}

QVariant Tdm_wedb::Anhaengen(const QString &Tabelle, const Zeilen *Quelle, int Zeile, const QStringList &Ausnahmen,
                             const QVariantMap &Setzen)
{
    auto ziel = m_ziele.find(Tabelle);
    if (ziel == m_ziele.end()) {
        QHash<QString, Zielspalte> spalten;
        // Read once per table and kept in m_ziele. Computed columns are left out because they
        // cannot be inserted into.
        qz::fb::Statement &s = Anweisung(QStringLiteral(
            "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF "
            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = ? "
            "AND F.RDB$COMPUTED_BLR IS NULL"));
        s.param(0).setValue(Tabelle);
        s.execute();
        while (!s.eof()) {
            // Only 14 and 37, Firebird's codes for CHAR and VARCHAR, get a length; 0 means that
            // the value is not cut below.
            const int typ = static_cast<int>(s.asInteger(1));
            spalten.insert(s.asString(0).toUpper(),
                           {typ, typ == 14 || typ == 37 ? static_cast<int>(s.asInteger(2)) : 0});
            s.next();
        }
        s.close();
        ziel = m_ziele.insert(Tabelle, spalten);
    }
    // A sorted map gives keys() and the later loop over the values the same order, which is what
    // pairs the question marks with the right columns.
    QMap<QString, QVariant> werte;
    if (Quelle)
        for (int i = 0; i < Quelle->Spalten.size(); ++i) {
            const QString &name = Quelle->Spalten.at(i);
            if (!ziel->contains(name) || Ausnahmen.contains(name))
                continue;
            // a text of the source that a number column cannot take leaves
            // the column empty, named
            const QVariant wert = Quelle->Werte.value(Zeile).value(i);
            // The test uses the C form: "12.5" passes, "12,5" is listed and left out. One
            // unreadable number thus costs one column and not the whole insert.
            if (ziel->value(name).Zahl() && wert.typeId() == QMetaType::QString && gesetzt(wert)) {
                bool ok = false;
                QLocale::c().toDouble(wert.toString().trimmed(), &ok);
                if (!ok) {
                    FNicht_Uebernommen << QStringLiteral("%1.%2: \"%3\" ist keine Zahl und bleibt leer.")
                                              .arg(Tabelle, name, wert.toString());
                    continue;
                }
            }
            werte.insert(name, wert);
        }
    // Set values come after the source and replace a column of the same name. A name the table
    // lacks is dropped silently.
    for (auto it = Setzen.cbegin(); it != Setzen.cend(); ++it)
        if (ziel->contains(it.key()))
            werte.insert(it.key(), it.value());
    // A key taken from the source row would be kept here, which is why callers that pass a source
    // name ID among the exceptions.
    if (ziel->contains(kID) && !werte.contains(kID))
        werte.insert(kID, Neue_ID(Tabelle));
    // a text with a character the database cannot hold stays out, one
    // longer than its column is cut to it: both named
    for (auto it = werte.begin(); it != werte.end();) {
        if (it.value().typeId() != QMetaType::QString) {
            ++it;
            continue;
        }
        const QString text = it.value().toString();
        if (const QString zeichen = qz::Zeichensatzpruefung::Fremdes_Zeichen(text); !zeichen.isEmpty()) {
            FNicht_Uebernommen << QStringLiteral("%1.%2: \"%3\" enthält das Zeichen \"%4\", das die Datenbank nicht "
                                                 "speichern kann, und bleibt leer.")
                                      .arg(Tabelle, it.key(), text, zeichen);
            // erase returns the next element, so the loop must not advance once more. The column
            // is then missing from the insert.
            it = werte.erase(it);
            continue;
        }
        const int laenge = ziel->value(it.key()).Laenge;
        // With a column of 10 characters, a text of 12 keeps its first 10. A text dropped for a
        // foreign character never gets this far and is therefore listed once.
        if (laenge > 0 && text.size() > laenge) {
            FNicht_Uebernommen << QStringLiteral("%1.%2: \"%3\" ist länger als %4 Zeichen und wurde gekürzt "
                                                 "übernommen.")
                                      .arg(Tabelle, it.key(), text)
                                      .arg(laenge);
            it.value() = text.left(laenge);
        }
        ++it;
    }
    QStringList platz;
    for (int i = 0; i < werte.size(); ++i)
        platz << QStringLiteral("?");
    // The SQL depends on which columns are left, so rows with the same columns share one cached
    // statement and a row that lost a column gets another.
    qz::fb::Statement &s = Anweisung(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(Tabelle, QStringList(werte.keys()).join(QStringLiteral(", ")), platz.join(QStringLiteral(", "))));
    int i = 0;
    for (auto it = werte.cbegin(); it != werte.cend(); ++it, ++i)
        s.param(i).setValue(it.value());
    s.execute();
    // Invalid when the table has no column ID.
    return werte.value(kID);
}

QVariant Tdm_wedb::Uebersetze(const QString &Quelltabelle, const QVariant &Schluessel, const QString &Zieltabelle,
                              const QString &Angabe)
{
    if (!gesetzt(Schluessel))
        return {};
    // Goes by way of the text because the keys of the two databases need not agree: the source key
    // gives BEZ, and BEZ gives the target key. The text is passed on as read and trimmed only for
    // the note.
    const Zeilen b = Lese(QStringLiteral("SELECT BEZ FROM %1 WHERE ID = ?").arg(Quelltabelle), {Schluessel});
    if (b.Leer()) {
        FNicht_Zugeordnet << QStringLiteral("%1: Schlüssel %2 (ohne Eintrag in %3)")
                                 .arg(Angabe, Schluessel.toString().trimmed(), Quelltabelle);
        return {};
    }
    const QVariant text = b.Wert(0, QStringLiteral("BEZ"));
    const QVariant id = Hauptwert(QStringLiteral("SELECT ID FROM %1 WHERE BEZ = ?").arg(Zieltabelle), {text});
    if (!gesetzt(id))
        FNicht_Zugeordnet << QStringLiteral("%1: \"%2\"").arg(Angabe, text.toString().trimmed());
    return id;
}

QVariant Tdm_wedb::Listeneintrag(const QString &Liste, const QVariant &Wert, const QString &Angabe)
{
    if (!gesetzt(Wert))
        return {};
    const QString text = Wert.toString().trimmed();
    bool zahl = false;
    const int schluessel = text.toInt(&zahl);
    // "3" is returned as key 3 without looking into the list. Other texts are searched, trimmed
    // and in upper case on both sides, and the lowest ID wins if several entries share the name.
    // The CAST gives the parameter a type, which Firebird cannot derive inside UPPER.
    if (zahl)
        return schluessel;
    // a text is the entry of that name (letter case does not count)
    const QVariant id =
        Hauptwert(QStringLiteral("SELECT FIRST 1 ID FROM %1 WHERE UPPER(TRIM(BEZ)) = UPPER(CAST(? AS VARCHAR(100))) "
                                 "ORDER BY ID")
                      .arg(Liste),
                  {text});
    if (!gesetzt(id))
        FNicht_Zugeordnet << QStringLiteral("%1: \"%2\"").arg(Angabe, text);
    return id;
}
