// Register numbers of the central data module: counted per year and, with
// committee codes in use, per committee code.

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/evertragexistiertnicht.h"
#include "core/qzexception.h"
#include "core/regnrvergabe.h"
#include "core/tdm_datenbanken.h"
#include "core/vertragsregeln.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QDate>

using namespace qz;

namespace {

// "007a" -> "7a"; digits only when the text begins with one.
QString ohneFuehrendeNullen(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char('0'))
        ++i;
    // A text of zeros only, such as "000", runs the index to the end, so mid returns an empty
    // string. nurNullen relies on exactly that.
    return text.mid(i);
}

// True for "0" and "000". False for an empty text, and for "0a", which leaves "a".
bool nurNullen(const QString &text)
{
    return !text.isEmpty() && ohneFuehrendeNullen(text).isEmpty();
}

// Whether a stored register number text blocks the number compared (given
// without leading zeros): an empty or all-zero entry blocks every text of
// its number, else the texts compare without leading zeros and case.
bool blockiert(const QString &gespeichert, const QString &vergleich)
{
    // With "7a" to compare, a stored "007A" is cut to "7A" and blocks, a stored "7b" does not, and
    // a stored "00" or blank entry does. The second argument must already be free of leading
    // zeros, because only the stored side is cut here.
    const QString vorhanden = gespeichert.trimmed();
    return vorhanden.isEmpty() || nurNullen(vorhanden)
           || ohneFuehrendeNullen(vorhanden).compare(vergleich, Qt::CaseInsensitive) == 0;
}

} // namespace

// The result is -1 while the contract query is closed. Get_Last_RegNr2 and Check_RegNr_Str use the
// result as the ID to leave out of their search.
int TDM_Datenbanken::Offene_Vertrags_ID() const
{
    if (!IBQuery_Vertragsdaten->isActive())
        return -1;
    return IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).asInteger();
}

// Returns the bare condition without WHERE or AND, because the callers differ in what stands
// before it. An empty result means that numbers are counted across all committees. Code 0 counts
// as a real code; only negative values switch the condition off.
QString TDM_Datenbanken::GAA_Bedingung(int Kennung) const
{
    // only with committee codes in use and a real code; the code is a number
    if (!GAA_Kennung_Aktiv || Kennung < 0)
        return QString();
    return QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG=") + QString::number(Kennung);
}

// Finds the latest number by sorting on the year first and the number second: with 90/2023 and
// 3/2024 stored, the result is 3/2024. Errors are logged and not passed on, so 0/0 can mean either
// that no row matched or that reading failed.
void TDM_Datenbanken::Get_Last_RegNr(int &Nummer, int &Jahr, int Kennung, int Jahr_Gesucht)
{
    Nummer = 0;
    Jahr = 0;
    try {
        std::unique_ptr<fb::Transaction> t = Create_IBTransaction();
        data::Query q(IBDatabase_Quendra, t.get());
        QStringList lines {QStringLiteral("SELECT REG_NR, REG_JAHR FROM"), QStringLiteral("VERTRAGSDATEN")};
        const QString gaa = GAA_Bedingung(Kennung);
        // The committee condition opens the WHERE clause when no year is asked for and follows
        // with AND otherwise. Both branches must stay in step with the year condition.
        if (Jahr_Gesucht != 0) {
            lines << QStringLiteral("WHERE REG_JAHR=") + QString::number(Jahr_Gesucht);
            if (!gaa.isEmpty())
                lines << QStringLiteral("AND ") + gaa;
        } else if (!gaa.isEmpty()) {
            lines << QStringLiteral("WHERE ") + gaa;
        }
        lines << QStringLiteral("ORDER BY REG_JAHR DESC, REG_NR DESC") << QStringLiteral("ROWS 1");
        q.sql().setLines(lines);
        q.open();
        if (!q.isEmpty()) {
            Nummer = q.fieldByName(QStringLiteral("REG_NR")).asInteger();
            Jahr = q.fieldByName(QStringLiteral("REG_JAHR")).asInteger();
        }
        q.close();
        t->rollback();
    } catch (const std::exception &e) {
        // Reading may fail after the number has been set but before the year, so both are reset to
        // keep the pair consistent.
        Nummer = 0;
        Jahr = 0;
        Protokolliere_Fehler(QStringLiteral("Get_Last_RegNr"), e, false);
    }
}

// Works like Get_Last_RegNr but leaves the open contract out of the search, so that its own number
// does not count as the last one. Unlike there, failures while creating or opening the query are
// thrown to the caller; the outputs are 0/0 by then.
void TDM_Datenbanken::Get_Last_RegNr2(int &Nummer, int &Jahr, int Kennung, int Jahr_Gesucht)
{
    Nummer = 0;
    Jahr = 0;
    std::unique_ptr<fb::Transaction> t = Create_IBTransaction();
    data::Query q(IBDatabase_Quendra, t.get());
    // The ID condition is always present, so the year and committee conditions can both simply be
    // appended with AND.
    QStringList lines {QStringLiteral("SELECT REG_NR, REG_JAHR FROM"), QStringLiteral("VERTRAGSDATEN"),
                       QStringLiteral("WHERE NOT (ID=:ID)")};
    if (Jahr_Gesucht != 0)
        lines << QStringLiteral("AND REG_JAHR=") + QString::number(Jahr_Gesucht);
    const QString gaa = GAA_Bedingung(Kennung);
    if (!gaa.isEmpty())
        lines << QStringLiteral("AND ") + gaa;
    lines << QStringLiteral("ORDER BY REG_JAHR DESC, REG_NR DESC") << QStringLiteral("ROWS 1");
    q.sql().setLines(lines);
    q.paramByName(QStringLiteral("ID")).setValue(Offene_Vertrags_ID());
    q.open(); // an error opening reaches the caller
    // Only the reading of the fields is guarded. After such an error the query is still closed and
    // the transaction still ended below.
    try {
        if (!q.isEmpty()) {
            Nummer = q.fieldByName(QStringLiteral("REG_NR")).asInteger();
            Jahr = q.fieldByName(QStringLiteral("REG_JAHR")).asInteger();
        }
    } catch (const std::exception &e) {
        Nummer = 0;
        Jahr = 0;
        Protokolliere_Fehler(QStringLiteral("Get_Last_RegNr2"), e, false);
    }
    q.close();
    t->rollback();
}

// Proposes the number after the latest one, starting again at 1 for a year without numbers. If the
// latest is 57/2023 and the current year is 2024, a call without a wanted year gives 1/2024; if
// the latest is 57/2024, it gives 58/2024. Nothing is reserved here, so another workplace can take
// the proposal before the contract is saved; Sichere_RegNr deals with that.
bool TDM_Datenbanken::Get_Next_RegNr(int &Nummer, int &Jahr, int Kennung, int Jahr_Gesucht)
{
    int letzteNummer = 0;
    int letztesJahr = 0;
    Get_Last_RegNr(letzteNummer, letztesJahr, Kennung, Jahr_Gesucht);
    Nummer = 0;
    Jahr = letztesJahr;
    const int diesesJahr = QDate::currentDate().year();
    // Only an older latest year starts the count again. If contracts are already stored under a
    // later year than the current one, counting goes on in that later year.
    if (Jahr_Gesucht == 0 && letztesJahr < diesesJahr) {
        Nummer = 1;
        Jahr = diesesJahr;
        return true;
    }
    if (Jahr_Gesucht != 0 && letztesJahr == 0) {
        Nummer = 1;
        Jahr = Jahr_Gesucht;
        return true;
    }
    // The year cannot be 0 any more at this point, so the number decides: a latest row whose
    // number reads as 0 gives nothing to count from.
    if (letzteNummer == 0 || letztesJahr == 0) {
        Nummer = 0;
        return false;
    }
    // The number is looked up again in a transaction of its own. If 57 is still there the proposal
    // is 58; if its row has gone in the meantime, 57 itself is proposed again.
    Nummer = RegNr_Exists(letzteNummer, letztesJahr, Kennung) ? letzteNummer + 1 : letzteNummer;
    Jahr = letztesJahr;
    return true;
}

bool TDM_Datenbanken::Get_Next_RegNr2(int &Nummer, int &Jahr, int Kennung, int Jahr_Gesucht)
{
    return Get_Next_RegNr(Nummer, Jahr, Kennung, Jahr_Gesucht);
}

// Compares the numeric column only, so number 7 is found whatever REG_NR_STR holds, and the open
// contract is counted as well. Check_RegNr_Str is the finer test, which tells "7" from "7a".
bool TDM_Datenbanken::RegNr_Exists(int Nummer, int Jahr, int Kennung)
{
    std::unique_ptr<fb::Transaction> t = Create_IBTransaction();
    data::Query q(IBDatabase_Quendra, t.get());
    QStringList lines {QStringLiteral("SELECT COUNT(ID) BANZ FROM"), QStringLiteral("VERTRAGSDATEN"),
                       QStringLiteral("WHERE REG_NR=:REG_NR"), QStringLiteral("AND REG_JAHR=:REG_JAHR")};
    const QString gaa = GAA_Bedingung(Kennung);
    if (!gaa.isEmpty())
        lines << QStringLiteral("AND ") + gaa;
    q.sql().setLines(lines);
    q.paramByName(QStringLiteral("REG_NR")).setValue(Nummer);
    q.paramByName(QStringLiteral("REG_JAHR")).setValue(Jahr);
    q.open();
    // COUNT without grouping delivers one row even when nothing matches, so no check for an empty
    // result is needed.
    const bool found = q.fieldByName(QStringLiteral("BANZ")).asInteger() > 0;
    q.close();
    t->rollback();
    return found;
}

// True means that the number cannot be used, either because another contract has it or because the
// text is no usable number. The numeric part selects the candidate rows, then the full texts are
// compared in code.
bool TDM_Datenbanken::Check_RegNr_Str(const QString &Nummer, int Jahr, bool Alle_Vertraege, int Kennung)
{
    const QString text = Nummer.trimmed();
    // isDigit also accepts the digits of other scripts, so the character code is checked as well
    // to admit only 0 to 9. Texts that are empty, all zeros or start with another character are
    // refused before the database is asked.
    if (text.isEmpty() || !text[0].isDigit() || text[0].unicode() > 127 || nurNullen(text))
        return true;
    // For "007a" the loop counts three digits, which gives the number 7 for the query, while the
    // text to compare becomes "7a".
    qsizetype digits = 0;
    while (digits < text.size() && text[digits].isDigit() && text[digits].unicode() < 128)
        ++digits;
    // Conversion fails only beyond 64 bits. A value such as 3000000000 converts well but does not
    // fit an int, so it must be caught here, before the cast made for the parameter.
    bool ok = false;
    const qint64 zahl = text.left(digits).toLongLong(&ok);
    if (!ok || zahl > std::numeric_limits<int>::max())
        return true; // a number beyond the column's range is unusable
    const QString vergleich = ohneFuehrendeNullen(text);

    std::unique_ptr<fb::Transaction> t = Create_IBTransaction();
    data::Query q(IBDatabase_Quendra, t.get());
    QStringList lines {QStringLiteral("SELECT REG_NR_STR FROM"), QStringLiteral("VERTRAGSDATEN"),
                       QStringLiteral("WHERE REG_NR=:REG_NR"), QStringLiteral("AND REG_JAHR=:REG_JAHR")};
    if (!Alle_Vertraege)
        lines << QStringLiteral("AND ID<>:ID");
    const QString gaa = GAA_Bedingung(Kennung);
    if (!gaa.isEmpty())
        lines << QStringLiteral("AND ") + gaa;
    q.sql().setLines(lines);
    q.paramByName(QStringLiteral("REG_NR")).setValue(static_cast<int>(zahl));
    q.paramByName(QStringLiteral("REG_JAHR")).setValue(Jahr);
    // The parameter exists only when the matching condition was added above, so both places must
    // test the same flag.
    if (!Alle_Vertraege)
        q.paramByName(QStringLiteral("ID")).setValue(Offene_Vertrags_ID());
    q.open();
    bool vergeben = false;
    while (!q.eof() && !vergeben) {
        vergeben = blockiert(q.fieldByName(QStringLiteral("REG_NR_STR")).asString(), vergleich);
        q.next();
    }
    q.close();
    t->rollback();
    return vergeben;
}

// For a contract already stored: the open one is left out, so that it does not block its own
// number.
bool TDM_Datenbanken::Check_RegNr_Doppelt(const QString &Nummer, int Jahr, int Kennung)
{
    return Check_RegNr_Str(Nummer, Jahr, false, Kennung);
}

// For a number meant for a new contract: the open contract counts like the others.
bool TDM_Datenbanken::Check_RegNr_Doppelt_Neu(const QString &Nummer, int Jahr, int Kennung)
{
    return Check_RegNr_Str(Nummer, Jahr, true, Kennung);
}

void TDM_Datenbanken::Get_RegNr_von_ID(int ID, QString &Nummer, int &Jahr)
{
    std::unique_ptr<fb::Transaction> t = Create_IBTransaction();
    data::Query q(IBDatabase_Quendra, t.get());
    q.sql().setText(QStringLiteral("SELECT REG_JAHR, REG_NR_STR FROM VERTRAGSDATEN WHERE ID=:ID"));
    q.paramByName(QStringLiteral("ID")).setValue(ID);
    q.open();
    // The query and the transaction are ended before the exception leaves, and the caller's number
    // and year stay untouched.
    if (q.isEmpty()) {
        q.close();
        t->rollback();
        throw EVertragExistiertNicht(QStringLiteral("Vertrag mit der angegebenen ID(%1) existiert nicht.").arg(ID));
    }
    Nummer = q.fieldByName(QStringLiteral("REG_NR_STR")).asString();
    Jahr = q.fieldByName(QStringLiteral("REG_JAHR")).asInteger();
    q.close();
    t->rollback();
}

// Joins number, year and committee code into one text, so that a change to one of them can be seen
// in a single comparison. With committee codes switched off the last part stays empty and a
// changed code goes unnoticed. Without an open contract the key is empty.
QString TDM_Datenbanken::RegNr_Schluessel() const
{
    data::Query &v = *IBQuery_Vertragsdaten;
    if (!v.isActive() || v.isEmpty())
        return QString();
    const QString kennung =
        GAA_Kennung_Aktiv ? v.fieldByName(QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG")).asString() : QString();
    return vertragsregeln::RegNr_Vergleichstext(v.fieldByName(QStringLiteral("REG_NR_STR")).asString())
           + QLatin1Char('/') + v.fieldByName(QStringLiteral("REG_JAHR")).asString() + QLatin1Char('/') + kennung;
}

// Keeps the present key as the state Sichere_RegNr compares with. It has to be taken before the
// user changes the contract, or the change would not be noticed.
void TDM_Datenbanken::Merke_RegNr()
{
    m_regNrGesichert = RegNr_Schluessel();
}

// Last check of the number inside the running edit transaction: if it is already taken, the
// contract gets the next free one and the user is told.
void TDM_Datenbanken::Sichere_RegNr()
{
    data::Query &v = *IBQuery_Vertragsdaten;
    if (Get_Read_Only() || !IBTransaction_Edit->isActive() || !v.isActive() || v.isEmpty())
        return;
    // A stored contract whose key has not changed keeps its number unchecked. A new contract is
    // always checked.
    if (!Neuer_Vertrag && RegNr_Schluessel() == m_regNrGesichert)
        return;
    const QString text = v.fieldByName(QStringLiteral("REG_NR_STR")).asString().trimmed();
    const int jahr = v.fieldByName(QStringLiteral("REG_JAHR")).asInteger();
    std::optional<int> nummer;
    try {
        nummer = vertragsregeln::RegNr_aus_Text(text);
    } catch (const std::exception &) {
        nummer.reset(); // beyond the column's range
    }
    // a missing or unusable number is the entry window's matter
    if (!nummer || *nummer <= 0 || jahr <= 0 || nurNullen(text))
        return;
    const data::Field &gaa = v.fieldByName(QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG"));
    // A contract without a committee code is handled like one with codes switched off: both pass
    // no code at all.
    RegNrVergabe vergabe(*IBDatabase_Quendra, IBTransaction_Edit.get(), jahr,
                         GAA_Kennung_Aktiv && !gaa.isNull() ? std::optional<int>(gaa.asInteger()) : std::nullopt,
                         v.fieldByName(QStringLiteral("ID")).asInteger());
    // Sperren has to come before Vergeben and Naechste_Freie, because an answer obtained earlier
    // could be out of date by the time it is used.
    vergabe.Sperren(text);
    if (!vergabe.Vergeben(text))
        return;
    const int frei = vergabe.Naechste_Freie();
    // Must be worked out before the proposal is overwritten below, because it chooses between the
    // two messages: one for a proposed number lost to another workplace, one for a number the user
    // typed.
    const bool vorgeschlagen = text == m_regNrVorschlag;
    Edit_DataSet(v);
    v.fieldByName(QStringLiteral("REG_NR_STR")).setAsString(QString::number(frei));
    Post_DataSet(v);
    // The replacement becomes the new proposal, so if it is found taken at a later check, the user
    // is not blamed for having typed it.
    m_regNrVorschlag = QString::number(frei);
    if (vorgeschlagen)
        MessageDlg(QStringLiteral("Die Reg.-Nr. %1/%2 ist inzwischen an einem anderen Arbeitsplatz vergeben worden. "
                                  "Der Vertrag erhält die Reg.-Nr. %3/%2.")
                       .arg(text)
                       .arg(jahr)
                       .arg(frei),
                   MessageType::Information, DialogButton::Ok);
    else
        MessageDlg(QStringLiteral("Die von Ihnen eingetragene Reg.-Nr. existiert bereits. Bitte tragen Sie eine neue "
                                  "Nr. ein.\r\nDer Vertrag wird mit der nächsten freien Reg.-Nr. %1/%2 gespeichert.")
                       .arg(frei)
                       .arg(jahr),
                   MessageType::Information, DialogButton::Ok);
}
