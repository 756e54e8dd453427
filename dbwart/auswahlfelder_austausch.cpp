/*
 * Moves the rows of lookup tables between installations by way of one XML document. The export
 * reads each table's columns from Firebird's system tables, turns every row into text elements in
 * memory and writes the file at the end. The import first reads the whole file into a tree of
 * AusElement, then checks table and column names against the catalogue and inserts the missing
 * rows. ausAlsText and ausAlsWert are counterparts: a format changed in one must be changed in the
 * other. Table and column names go into the SQL as plain text, so they have to pass
 * ausBezeichnerOk or come from ausSpalten first, while values are bound as parameters.
 */
#include "dbwart/auswahlfelder_austausch.h"

#include "core/dialogs.h"
#include "core/lesegrenzen.h"
#include "core/qzexception.h"
#include "dbwart/fehlertext.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <vector>

namespace qz::dbwart {

namespace {

// Firebird's type codes of numbers, dates and times (RDB$FIELD_TYPE).
bool ausIstZahl(int typ)
{
    return typ == 7 || typ == 8 || typ == 10 || typ == 16 || typ == 27;
}
bool ausIstText(int typ)
{
    return typ == 14 || typ == 37;
}

// A column as the catalogue describes it; the type code decides how ausAlsWert reads the text of
// an element.
struct AusSpalte {
    QString name;
    int typ = 0;
};

// A table or column name as the catalogue holds it: letters, digits, "_"
// and "$" only (dialect 1 knows no quoted names).
bool ausBezeichnerOk(const QString &name)
{
    // A name cannot be bound as a parameter, so this pattern is what keeps blanks, quotes and
    // semicolons out of the statements that are built with it.
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return muster.match(name).hasMatch();
}

// The columns of a table in their order; empty for an unknown table.
std::vector<AusSpalte> ausSpalten(fb::Database &db, fb::Transaction &tr, const QString &tabelle)
{
    fb::Statement s(&db, &tr);
    // The system tables pad names with blanks, hence the TRIM; without it the column names would
    // not equal the element names of the file.
    s.setSql(QStringLiteral("SELECT TRIM(R.RDB$FIELD_NAME), F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS R "
                            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                            "WHERE R.RDB$RELATION_NAME = :T ORDER BY R.RDB$FIELD_POSITION"));
    // Unquoted names are stored in upper case, so a table given in lower case is still found.
    s.param(QStringLiteral("T")).setValue(tabelle.toUpper());
    std::vector<AusSpalte> out;
    for (s.execute(); !s.eof(); s.next())
        out.push_back({s.asString(0), int(s.value(1).toInt())});
    s.close();
    return out;
}

// Writes a database value in German notation, and NULL as an empty text. The group separators are
// removed from floating-point numbers: 1234.5 is formatted as "1.234,5" and stored as "1234,5".
// Times are written to the second, so fractions are not carried over.
QString ausAlsText(const QVariant &v)
{
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: return QLocale(QLocale::German).toString(v.toDouble(), 'g', 15).remove(QLatin1Char('.'));
    default: return v.toString();
    }
}

// The value of an element for a column: numbers and dates in the text form
// of the export; an empty element is NULL except for texts.
QVariant ausAlsWert(const QString &text, const AusSpalte &s)
{
    // The export writes NULL and an empty text alike, so the column type has to decide here which
    // of the two an empty element becomes.
    if (text.isEmpty())
        return ausIstText(s.typ) ? QVariant(QString()) : QVariant();
    if (ausIstZahl(s.typ)) {
        bool ok = false;
        const double d = QLocale(QLocale::German).toDouble(text, &ok);
        if (!ok)
            throw Exception(QStringLiteral("Der Wert \"%1\" der Spalte %2 ist keine Zahl.").arg(text, s.name));
        return d;
    }
    if (s.typ == 12 || s.typ == 35) {
        // The length tells the two date forms apart: "05.03.2024" has 10 characters and is read as
        // a date at midnight, while "05.03.2024 14:30:00" has 19 and is read with its time.
        const QDateTime z = QDateTime::fromString(text, text.size() > 10 ? QStringLiteral("dd.MM.yyyy hh:mm:ss")
                                                                         : QStringLiteral("dd.MM.yyyy"));
        if (!z.isValid())
            throw Exception(QStringLiteral("Der Wert \"%1\" der Spalte %2 ist kein Datum.").arg(text, s.name));
        return s.typ == 12 ? QVariant(z.date()) : QVariant(z);
    }
    return text;
}

// Key columns get their values from the target database; those in the file are neither compared
// nor inserted.
bool ausIstSchluessel(const QString &spalte)
{
    return spalte == QLatin1String("ID") || spalte == QLatin1String("SORT_ORDER");
}

// Runs a query and returns the first column of its first row, or a null QVariant when there is no
// row. The callers' toInt() turns such a null into 0. The SQL text is used as it stands, so names
// in it must be checked before the call.
QVariant ausEinzelwert(fb::Database &db, fb::Transaction &tr, const QString &sql,
                       const QList<std::pair<QString, QVariant>> &werte = {})
{
    fb::Statement s(&db, &tr);
    s.setSql(sql);
    for (const auto &[name, wert] : werte)
        s.param(name).setValue(wert);
    s.execute();
    const QVariant v = s.eof() ? QVariant() : s.value(0);
    s.close();
    return v;
}

// One element of the file with its children, read whole.
struct AusElement {
    QString name, text;
    QXmlStreamAttributes attribute;
    std::vector<AusElement> kinder;
};

// Expects the reader to stand on a start element and returns with it on the matching end element,
// so that the recursive call for a child leaves the parent's loop at the right place. On malformed
// XML atEnd() becomes true and a partial element is returned; the caller therefore has to ask
// hasError() before using the result.
AusElement ausLesen(QXmlStreamReader &r)
{
    AusElement e;
    e.name = r.name().toString();
    // Name and attributes belong to the current token and are gone after the next readNext().
    e.attribute = r.attributes();
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement())
            e.kinder.push_back(ausLesen(r));
        else if (r.isCharacters())
            e.text += r.text();
        else if (r.isEndElement())
            break;
    }
    return e;
}

} // namespace

void Auswahltabelle_Hinzufuegen(QList<Auswahltabelle> &liste, const QString &datenbank, const QString &tabelle)
{
    for (const Auswahltabelle &t : std::as_const(liste))
        if (t.datenbank.trimmed() == datenbank.trimmed() && t.tabelle.trimmed() == tabelle.trimmed())
            return;
    // The texts are stored untrimmed, so whoever uses an entry has to trim it, as the export does.
    liste.append({datenbank, tabelle});
}

TAuswahlfelderAustausch::TAuswahlfelderAustausch(fb::Database &quendra, fb::Transaction &trQuendra,
                                                 fb::Database &nachschlag, fb::Transaction &trNachschlag)
    : m_quendra(quendra)
    , m_trQuendra(trQuendra)
    , m_nachschlag(nachschlag)
    , m_trNachschlag(trNachschlag)
{ }

// Throws for an unknown text and for a closed lookup database. Call it before transaktion() with a
// text from outside, because that method takes every text other than the main database's for the
// lookup database.
fb::Database &TAuswahlfelderAustausch::datenbank(const QString &text) const
{
    if (text == kQuendraDatenbankText)
        return m_quendra;
    if (text == kNachschlageDatenbankText && m_nachschlag.isConnected())
        return m_nachschlag;
    throw Exception(QStringLiteral("Die Datenbank \"%1\" ist nicht geöffnet oder unbekannt.").arg(text));
}

fb::Transaction &TAuswahlfelderAustausch::transaktion(const QString &text) const
{
    // an import reads and writes in transactions of its own
    fb::Transaction &t = text == kQuendraDatenbankText ? (m_import[0] ? *m_import[0] : m_trQuendra)
                                                       : (m_import[1] ? *m_import[1] : m_trNachschlag);
    // Transactions start on first use. Outside an import this may start the caller's own
    // transaction, which is left open here for the caller to end.
    if (!t.isActive())
        t.start();
    return t;
}

bool TAuswahlfelderAustausch::Exportdatei_Schreiben(const QList<Auswahltabelle> &tabellen, const QString &datei)
{
    const auto warten = Dialogs::current().showWait(QStringLiteral("Daten werden exportiert."));
    // The document is collected in memory, so an error while reading the tables leaves an existing
    // target file untouched.
    QByteArray inhalt;
    QXmlStreamWriter w(&inhalt);
    w.setAutoFormatting(true);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(kAustauschWurzel);
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    for (const Auswahltabelle &t : tabellen) {
        const QString name = t.tabelle.trimmed();
        fb::Database &db = datenbank(t.datenbank.trimmed());
        fb::Transaction &tr = transaktion(t.datenbank.trimmed());
        const std::vector<AusSpalte> sp = ausSpalten(db, tr, name);
        // Both checks come before the SELECT below, which takes the name as plain text.
        if (sp.empty() || !ausBezeichnerOk(name))
            throw Exception(QStringLiteral("Die Tabelle %1 gibt es in der Datenbank nicht.").arg(name));
        fb::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT * FROM %1").arg(name));
        // The table's element is opened only with its first row; a table without rows thus leaves
        // no trace in the file, and the end element below is written only if a start was.
        bool erste = true;
        for (s.execute(); !s.eof(); s.next()) {
            if (erste) {
                w.writeStartElement(QStringLiteral("Auswahlfeld"));
                w.writeAttribute(QStringLiteral("N_TABELLE"), name);
                w.writeAttribute(QStringLiteral("N_TABELLE_DATENBANK"), t.datenbank.trimmed());
                erste = false;
            }
            w.writeStartElement(QStringLiteral("DATEN"));
            for (const AusSpalte &c : sp)
                w.writeTextElement(c.name, ausAlsText(s.value(c.name)));
            w.writeEndElement();
        }
        s.close();
        if (!erste)
            w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed write
    // does not leave a half-written export behind.
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !f.commit())
        throw Exception(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2").arg(datei, f.errorString()));
    return true;
}

bool TAuswahlfelderAustausch::Exportdatei_Einlesen(const QString &datei)
{
    m_hinzugefuegt = 0;
    const auto warten = Dialogs::current().showWait(QStringLiteral("Daten werden immportiert."));
    // the file carries another name while it is read
    const QFileInfo info(datei);
    // For example "liste.qzx" becomes "liste.xml". The replacement is case-sensitive, so
    // "LISTE.QZX" keeps its name. QFile::rename does not overwrite, so if "liste.xml" exists
    // already, the file is read under its own name.
    const QString zeitweise =
        info.dir().filePath(info.fileName().replace(QStringLiteral(".qzx"), QStringLiteral(".xml")));
    const bool umbenannt = zeitweise != datei && QFile::rename(datei, zeitweise);
    // Gives the file its name back on every way out of the method. It is declared before the
    // transactions and therefore destroyed after them; the file itself is closed by then, as
    // einlesen() holds it only locally.
    struct Zurueck {
        bool an;
        QString von, nach;
        ~Zurueck()
        {
            if (an)
                QFile::rename(von, nach);
        }
    } zurueck {umbenannt, zeitweise, datei};
    // all rows of the file or none: the import's own transactions are
    // committed at its end (visible to every workstation then) and rolled
    // back on a failure
    fb::Transaction trQuendra(&m_quendra);
    fb::Transaction trNachschlag(&m_nachschlag);
    for (fb::Transaction *t : {&trQuendra, &trNachschlag})
        t->setDefaultAction(fb::TransactionAction::Rollback);
    // From here on transaktion() hands out these two instead of the caller's transactions, so all
    // reads and writes of einlesen() belong to the import.
    m_import = {&trQuendra, &trNachschlag};
    // Clears the pointers before the local transactions are destroyed, which holds only while this
    // guard is declared after them.
    struct Ende {
        std::array<fb::Transaction *, 2> &import;
        ~Ende() { import = {nullptr, nullptr}; }
    } ende {m_import};
    try {
        einlesen(umbenannt ? zeitweise : datei);
        // A transaction that einlesen() did not need was not started and has nothing to commit.
        for (fb::Transaction *t : {&trNachschlag, &trQuendra})
            if (t->isActive())
                t->commit();
        return true;
    } catch (const Exception &e) {
        // Rows counted before the failure are rolled back, so they must not be reported as added.
        m_hinzugefuegt = 0;
        // The name of the root element serves as the message that marks a foreign file; einlesen()
        // throws it, and it leads to a warning instead of the error text.
        if (e.message() == kAustauschWurzel) {
            MessageDlg(QStringLiteral("Der Import wird abgebrochen, da es sich um keine kompatible QZX-Datei handelt."),
                       MessageType::Warning, DialogButton::Ok);
            return false;
        }
        MessageDlg(QStringLiteral("Beim Import ist ein Fehler aufgetreten! ") + e.message(), MessageType::Error,
                   DialogButton::Ok);
    } catch (const std::exception &e) {
        m_hinzugefuegt = 0;
        MessageDlg(QStringLiteral("Beim Import ist ein Fehler aufgetreten! ") + Fehlertext(e), MessageType::Error,
                   DialogButton::Ok);
    }
    return false;
}

void TAuswahlfelderAustausch::einlesen(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Die Datei %1 konnte nicht gelesen werden: %2").arg(datei, f.errorString()));
    Lesegrenzen::Pruefe_XML_Datei(f);
    QXmlStreamReader r(&f);
    while (!r.atEnd() && !r.isStartElement())
        r.readNext();
    // A parse error is reported before the root is looked at, so that a damaged file is not taken
    // for a foreign one.
    if (r.hasError())
        throw Exception(r.errorString());
    if (!r.isStartElement() || r.name() != kAustauschWurzel)
        throw Exception(kAustauschWurzel); // the caller's warning of a foreign file
    // The tree is complete and free of parse errors before the first database access, so a file
    // broken near its end is refused before anything is inserted.
    const AusElement wurzel = ausLesen(r);
    if (r.hasError())
        throw Exception(r.errorString());

    for (const AusElement &feld : wurzel.kinder) {
        // An element without both attributes is passed over silently, unlike an unknown table,
        // which ends the import.
        if (!feld.attribute.hasAttribute(QStringLiteral("N_TABELLE"))
            || !feld.attribute.hasAttribute(QStringLiteral("N_TABELLE_DATENBANK")))
            continue;
        const QString tabelle = feld.attribute.value(QStringLiteral("N_TABELLE")).toString().trimmed();
        const QString dbText = feld.attribute.value(QStringLiteral("N_TABELLE_DATENBANK")).toString().trimmed();
        // only a lookup table of a selection field, as the catalogue names it
        const int bekannt = ausEinzelwert(m_quendra, transaktion(kQuendraDatenbankText),
                                          QStringLiteral("SELECT COUNT(*) FROM N_FELDAUSWAHL_FELD WHERE ART = 6 AND "
                                                         "TRIM(N_TABELLE) = :T AND TRIM(N_TABELLE_DATENBANK) = :D"),
                                          {{QStringLiteral("T"), tabelle}, {QStringLiteral("D"), dbText}})
                                .toInt();
        if (bekannt == 0 || !ausBezeichnerOk(tabelle))
            throw Exception(
                QStringLiteral("Die Tabelle %1 ist keine Liste eines erweiterbaren Auswahlfeldes.").arg(tabelle));
        fb::Database &db = datenbank(dbText);
        fb::Transaction &tr = transaktion(dbText);
        const std::vector<AusSpalte> sp = ausSpalten(db, tr, tabelle);
        if (sp.empty())
            throw Exception(QStringLiteral("Die Tabelle %1 gibt es in der Datenbank nicht.").arg(tabelle));
        // Returns a reference into sp, which must stay unchanged while the rows are processed
        // because werte keeps pointers to its entries. The name that goes into the SQL is thus the
        // catalogue's and not the file's.
        auto spalteVon = [&sp, &tabelle](const QString &name) -> const AusSpalte & {
            for (const AusSpalte &s : sp)
                if (s.name == name)
                    return s;
            throw Exception(QStringLiteral("Die Spalte %1 gibt es in der Tabelle %2 nicht.").arg(name, tabelle));
        };
        // Firebird limits names to 31 characters in older versions, so the prefixed name is cut: a
        // table name of 30 characters gives 32 with "G_" and loses its last one.
        const QString generator = (QStringLiteral("G_") + tabelle.toUpper()).left(31);
        const bool mitGenerator =
            ausEinzelwert(db, tr, QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :G"),
                          {{QStringLiteral("G"), generator}})
                .toInt()
            > 0;
        int n = 0;
        for (const AusElement &zeile : feld.kinder) {
            // new when one of its values (keys aside) is missing from its column
            bool neu = false;
            std::vector<std::pair<const AusSpalte *, QVariant>> werte;
            for (const AusElement &e : zeile.kinder) {
                const AusSpalte &s = spalteVon(e.name);
                // Stays null for a key column, which is filled in below once the row is known to
                // be new.
                QVariant wert;
                if (!ausIstSchluessel(s.name)) {
                    wert = ausAlsWert(e.text, s);
                    // The first missing value settles the matter, so later columns are converted
                    // and checked for their type but not queried again.
                    if (!neu
                        && ausEinzelwert(db, tr,
                                         QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :W").arg(tabelle, s.name),
                                         {{QStringLiteral("W"), wert}})
                                   .toInt()
                               == 0)
                        neu = true;
                }
                werte.push_back({&s, wert});
            }
            if (neu) {
                QStringList namen, platzhalter;
                fb::Statement ins(&db, &tr);
                for (auto &[s, wert] : werte) {
                    if (s->name == QLatin1String("ID")) {
                        // The generator is required only here, so a table without one can still be
                        // imported if it has no new rows or its rows carry no ID.
                        if (!mitGenerator)
                            throw Exception(
                                QStringLiteral("Die Tabelle %1 hat keinen Generator %2.").arg(tabelle, generator));
                        // Generators stand outside transactions: numbers drawn by an import that
                        // is rolled back are not returned and leave gaps in the IDs.
                        wert = ausEinzelwert(db, tr,
                                             QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(generator));
                    } else if (s->name == QLatin1String("SORT_ORDER")) {
                        const QVariant max =
                            ausEinzelwert(db, tr, QStringLiteral("SELECT MAX(SORT_ORDER) FROM %1").arg(tabelle));
                        // The query sees the rows this import has inserted already, so new rows
                        // follow one another: with a highest value of 7 they get 8, 9 and so on.
                        // Without a highest value the row's position in the file is used, 0 for
                        // the first.
                        wert = max.isNull() ? qlonglong(n) : max.toLongLong() + 1;
                    }
                    namen << s->name;
                    // The size before appending gives P0, P1, P2 in the order of werte, and the
                    // loop below binds the values by the same index.
                    platzhalter << QStringLiteral(":P%1").arg(platzhalter.size());
                }
                ins.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(tabelle, namen.join(QStringLiteral(", ")), platzhalter.join(QStringLiteral(", "))));
                for (size_t i = 0; i < werte.size(); ++i)
                    ins.param(QStringLiteral("P%1").arg(i)).setValue(werte[i].second);
                ins.execute();
                ins.close();
                ++m_hinzugefuegt;
            }
            // Counts rows of the file, also those that were not inserted.
            ++n;
        }
    }
}

} // namespace qz::dbwart
