/*
 * Keeps the history table of a PostGIS database in step with one contract of the Firebird main
 * database, or removes the contract from it. Abgleich_Ausfuehren opens the connections, begins a
 * transaction on m_schreiben and either copies a contract that has no history rows or compares its
 * details and parcels and writes the differences. Main database rows arrive as maps keyed by
 * upper-case column names, history rows come through m_lesen, and parcel geometry comes from the
 * cadastre through m_alk. The steps log and rethrow their errors, so that the run itself takes the
 * transaction back. m_geaendert and m_warnung carry the outcome across the steps.
 */
#include "gis/postgis/tpostgisabgleich.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "gis/postgis/tscgiseinstellungen.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"

#include <QDate>
#include <QLocale>

#include <cmath>
#include <exception>
#include <optional>

using Wertart = TPostGISAbgleich::Wertart;

namespace {

// The joins of the contract's values: object kind, sub-market, main
// building, GIS note, buyer and seller type, land row, suitability.
const QString kVerknuepfungen =
    QStringLiteral(" LEFT OUTER JOIN N_VERTRAG_OBJEKTART O ON O.ID = V.VIEW_OBJEKTART"
                   " LEFT OUTER JOIN N_VERTRAG_TEILMARKT T ON T.ID = V.VIEW_TEILMARKT"
                   " LEFT OUTER JOIN GEBAEUDE G ON G.ID_VERTRAGSDATEN = V.ID AND G.HAUPTGEBAEUDE = 1"
                   " LEFT OUTER JOIN MEMOFELDER M ON M.ID = V.ID_MEMO_GIS"
                   " LEFT OUTER JOIN N_KAEUFER_TYP KT ON KT.ID = V.KAEUFER_TYP"
                   " LEFT OUTER JOIN N_KAEUFER_TYP VT ON VT.ID = V.VERKAEUFER_TYP"
                   " LEFT OUTER JOIN UNBEBAURLAND UG ON UG.ID_VERTRAGSDATEN = V.ID"
                   " LEFT OUTER JOIN N_GEEIGNET GE ON GE.ID = V.GEEIGNET");

// Both queries below share this list, and its aliases are the keys under which the values are
// looked up later. A key that is not found reads as null without an error, so an alias changed
// here but not in kVertragswerte would make the comparison empty the history column.
const QString kVertragsspalten = QStringLiteral(
    "V.ID, V.REG_NR_STR, V.REG_JAHR, V.VERTRAGSDATUM, O.BEZ AS OBJEKTART, T.BEZ AS TEILMARKT, G.BEZEICHNUNG,"
    " V.KAUFPREIS, V.KAUFPREIS_QM, UG.KAUFPREIS_BEREINIGT, UG.KAUFPREIS_BEREINIGT_QM, GE.BEZ AS GEEIGNET,"
    " M.TEXT AS GIS_MEMO, KT.BEZ AS KAEUFER, VT.BEZ AS VERKAEUFER, V.GR_GESAMTFLAECHE");

// One row per parcel of the contract.
QString flurstuecksabfrage()
{
    // The parcels hang on the contract through GRUNDBUCH by inner joins, so a contract without
    // parcels yields no row here. The lookups are outer joins and leave their columns null when
    // they have no entry.
    return QStringLiteral("SELECT ") + kVertragsspalten
           + QStringLiteral(", F.FLUR, F.FLURSTUCK_1, F.FLURSTUCK_2, F.GEMARKUNGSSCHLUESSEL, F.GEMARKUNG,"
                            " F.TEILFLAECHE, F.FLAECHE"
                            " FROM FLURSTUECKE F JOIN GRUNDBUCH GB ON F.ID_GRUNDBUCH = GB.ID"
                            " JOIN VERTRAGSDATEN V ON GB.ID_VERTRAGSDATEN = V.ID")
           + kVerknuepfungen + QStringLiteral(" WHERE V.ID = :ID ORDER BY GB.ID, F.ID");
}

// Reads the contract without its parcels, so its details can be compared even when no parcel is
// recorded.
QString vertragsabfrage()
{
    return QStringLiteral("SELECT ") + kVertragsspalten + QStringLiteral(" FROM VERTRAGSDATEN V") + kVerknuepfungen
           + QStringLiteral(" WHERE V.ID = :ID");
}

// The values of the contract compared with the first history row, in the
// order of the comparison; an empty field is the town marker.
struct Vertragswert {
    // Also goes into the UPDATE as a column name, and must be among the columns selected in
    // Gleiche_Vertragsdetails_ab.
    const char *spalte; // history
    const char *feld; // main database
    // Decides how a changed value is bound; the comparison itself does not look at it.
    Wertart art;
};

// Adding a value here takes three matching places: the column or alias in kVertragsspalten, the
// column in the SELECT of Gleiche_Vertragsdetails_ab and, for new rows, the INSERT in
// Uebertrage_Flurstueck.
constexpr Vertragswert kVertragswerte[] = {
    {"reg_nr_str", "REG_NR_STR", Wertart::Text},
    {"reg_jahr", "REG_JAHR", Wertart::Ganzzahl},
    {"vertragsdatum", "VERTRAGSDATUM", Wertart::Datum},
    {"objektart", "OBJEKTART", Wertart::Text},
    {"teilmarkt", "TEILMARKT", Wertart::Text},
    {"geb_bezeichnung", "BEZEICHNUNG", Wertart::Text},
    {"kaufpreis", "KAUFPREIS", Wertart::Zahl},
    {"kaufpreis_qm", "KAUFPREIS_QM", Wertart::Zahl},
    {"kaufpreis_bereinigt", "KAUFPREIS_BEREINIGT", Wertart::Zahl},
    {"kaufpreis_bereinigt_qm", "KAUFPREIS_BEREINIGT_QM", Wertart::Zahl},
    {"geeignet", "GEEIGNET", Wertart::Text},
    {"stadt", "", Wertart::Text},
    {"memo", "GIS_MEMO", Wertart::Text},
    {"gesamtteilflaeche", "GR_GESAMTFLAECHE", Wertart::Zahl},
};

// The pairs that make a contract parcel and a history row the same parcel.
struct Flurstueckspaar {
    const char *feld;
    const char *spalte;
};

// The district names cross over: GEMARKUNG in the main database is the name and belongs to
// gemktext, while the key GEMARKUNGSSCHLUESSEL belongs to the history column gemarkung. All pairs
// must agree for a match, so a changed area alone already makes it another parcel.
constexpr Flurstueckspaar kFlurstueckspaare[] = {
    {"FLUR", "flur"},
    {"FLURSTUCK_1", "zaehler"},
    {"FLURSTUCK_2", "nenner"},
    {"GEMARKUNG", "gemktext"},
    {"TEILFLAECHE", "teilflaeche"},
    {"FLAECHE", "flaeche"},
    {"GEMARKUNGSSCHLUESSEL", "gemarkung"},
};

// Null and blank text count as the same emptiness, but the number 0 is a value: a price of 0
// differs from a missing price.
bool leer(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// Numeric types are converted directly, anything else is read as text with a comma taken for the
// decimal point. "12,5" gives 12.5, while "1.234,5" becomes "1.234.5" and gives no number, as
// grouping is not understood.
std::optional<double> alsZahl(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return v.toDouble();
    default: break;
    }
    QString t = v.toString().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Text is cut to its first ten characters, so "2024-03-05T10:30:00" is read as 2024-03-05 and the
// time is dropped. Both the ISO and the German notation are tried; other text gives no date.
std::optional<QDate> alsDatum(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    for (const QString &format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yyyy")}) {
        const QDate d = QDate::fromString(t.left(10), format);
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

bool istDatum(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

} // namespace

// The column must be given in upper case, as lesen() stores it. A missing column and a null both
// give an empty text. Doubles are written with up to 15 significant digits and without trailing
// zeros, so 12.0 becomes "12" and can be used as a cadastre key.
QString TPostGISAbgleich::Flurstueck::text(const char *spalte) const
{
    const QVariant v = werte.value(QString::fromLatin1(spalte));
    if (v.isNull())
        return QString();
    if (const auto d = istDatum(v) ? alsDatum(v) : std::nullopt)
        return d->toString(QStringLiteral("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::Double)
        return QLocale::c().toString(v.toDouble(), 'g', 15);
    return v.toString().trimmed();
}

// Reading and writing use separate connections to the same database with the same login, so that
// the reading one can be made read-only. The transaction of a run belongs to m_schreiben; queries
// through m_lesen stand outside it and do not see its uncommitted changes.
TPostGISAbgleich::TPostGISAbgleich(qz::Datenbankdienst &datenbank, qz::Anmeldedienst &anmeldung, int vertragId,
                                   TSCGISEinstellungen &einstellungen, Anzeige *anzeige)
    : m_db(datenbank)
    , m_anmeldung(anmeldung)
    , m_vertragId(vertragId)
    , m_einstellungen(einstellungen)
    , m_anzeige(anzeige)
{
    const TSCGISEinstellungen &e = einstellungen;
    m_lesen = std::make_unique<TPostGISDBConnection>(e.PGKpsServer, e.PGKpsPort, e.PGKpsDatenbank, e.PGKpsBenutzername,
                                                     e.PGKpsPasswort, true);
    m_schreiben = std::make_unique<TPostGISDBConnection>(e.PGKpsServer, e.PGKpsPort, e.PGKpsDatenbank,
                                                         e.PGKpsBenutzername, e.PGKpsPasswort, false);
    // the cadastre database is only read
    m_alk = std::make_unique<TPostGISDBConnection>(e.PGAlkServer, e.PGAlkPort, e.PGAlkDatenbank, e.PGAlkBenutzername,
                                                   e.PGAlkPasswort, true);
}

TPostGISAbgleich::~TPostGISAbgleich() = default;

// --- protocol ------------------------------------------------------------------------------

void TPostGISAbgleich::zeile(const QString &text, const QString &praefix)
{
    // The time stamp goes to the list and the display; the database line is passed without it,
    // because Schreibe_DB_Protokoll stores the time in a column of its own.
    const QString zeit = Jetzt().toString(QStringLiteral("dd.MM.yyyy - hh:mm:ss"));
    const QString z = zeit + QStringLiteral(":   ") + praefix + text;
    m_protokoll << z;
    if (m_anzeige)
        m_anzeige->Zeile(z);
    if (m_einstellungen.DB_Protokoll_Aktiv())
        Schreibe_DB_Protokoll(praefix + text);
}

void TPostGISAbgleich::Protokoll_Info(const QString &meldung)
{
    zeile(meldung, QString());
}

// Besides logging, this marks the run, which decides at the end of Abgleich_Ausfuehren between the
// warning dialog and the plain closing line. A warning does not stop the run or prevent the
// commit.
void TPostGISAbgleich::Protokoll_Warnung(const QString &meldung)
{
    m_warnung = true;
    zeile(meldung, QStringLiteral("WARNUNG: "));
}

void TPostGISAbgleich::Protokoll_Exception(const QString &meldung)
{
    m_warnung = true;
    zeile(meldung, QStringLiteral("EXCEPTION: "));
}

void TPostGISAbgleich::Schreibe_DB_Protokoll(const QString &nachricht)
{
    try {
        // Each line has its own transaction in the main database and is committed at once, so it
        // stays when the PostGIS transaction is taken back later.
        std::unique_ptr<qz::fb::Transaction> t = m_db.Create_IBTransaction();
        t->setOptions(qz::fb::TransactionOptions::editing());
        t->start();
        qz::fb::Statement s(&m_db.Hauptdatenbank(), t.get());
        // The subselect gives null when the contract row does not exist any more, so a line can
        // still be stored for a deleted contract.
        s.setSql(QStringLiteral("INSERT INTO GIS_SYNCHRONISIERUNG (ID, BENUTZER, ZEIT_DATUM, VERTRAG, NACHRICHT)"
                                " VALUES (GEN_ID(G_GIS_SYNCHRONISIERUNG, 1), :BENUTZER, :ZEIT,"
                                " (SELECT REG_NR || '/' || REG_JAHR FROM VERTRAGSDATEN WHERE ID = :ID), :NACHRICHT)"));
        s.param(QStringLiteral("BENUTZER")).setValue(m_anmeldung.Benutzer_Name());
        s.param(QStringLiteral("ZEIT")).setValue(Jetzt().toString(QStringLiteral("dd.MM.yyyy - hh:mm:ss")));
        s.param(QStringLiteral("ID")).setValue(m_vertragId);
        // Longer messages are cut to 4000 characters before they are stored.
        s.param(QStringLiteral("NACHRICHT")).setValue(nachricht.left(4000));
        s.execute();
        t->commit();
    } catch (const std::exception &) {
        // a line that cannot be stored only marks the run
        m_warnung = true;
    }
}

// Each step adds 10, capped at Fortschritt_Ende. Calling it with 0 moves nothing and just reports
// m_position, which is how the runs show the end after setting it directly.
void TPostGISAbgleich::fortschritt(int schritte)
{
    m_position = std::min(Fortschritt_Ende, m_position + 10 * schritte);
    if (m_anzeige)
        m_anzeige->Fortschritt(m_position);
}

// --- connections -------------------------------------------------------------------------

void TPostGISAbgleich::tabellenPruefen()
{
    // Table names cannot be bound as parameters and are put into the SQL text, so the settings
    // pass through Tabelle() first. Both runs call this before their first statement, because the
    // members are used in the queries without a further check.
    m_historie = TPostGISDBConnection::Tabelle(m_einstellungen.PGHistorieTab);
    m_grafik = TPostGISDBConnection::Tabelle(m_einstellungen.PGGrafikTab);
    m_flurstuecke = TPostGISDBConnection::Tabelle(m_einstellungen.PGFlurstTab);
}

// Opens a connection and, when that fails with no password stored, asks once and tries again.
// passwortSchluessel names the setting in which a password is looked for and later saved; server,
// datenbank and benutzer serve the text of the prompt.
void TPostGISAbgleich::verbinden(TPostGISDBConnection &verbindung, const QString &passwortSchluessel,
                                 const QString &server, const QString &datenbank, const QString &benutzer)
{
    try {
        verbindung.Oeffnen();
    } catch (const qz::Exception &) {
        // without a stored password the clerk may give it once
        const bool gespeichert = passwortSchluessel == QLatin1String("PGKpsPasswort")
                                     ? !m_einstellungen.PGKpsPasswort.isEmpty()
                                     : !m_einstellungen.PGAlkPasswort.isEmpty();
        QString passwort;
        // With a stored password, or when the clerk cancels, the original error is passed on. The
        // order of the test matters: the prompt does not appear when a password is stored.
        if (gespeichert
            || !qz::Dialogs::current().askPassword(
                QStringLiteral("PostGIS-Anmeldung"),
                QStringLiteral("Passwort des Benutzers \"%1\" für die PostGIS-Datenbank \"%2\" auf \"%3\":")
                    .arg(benutzer, datenbank, server),
                passwort))
            throw;
        verbindung.Setze_Passwort(passwort);
        // A second failure leaves from here, before the password is saved, so one that did not
        // open the database is not kept.
        verbindung.Oeffnen();
        m_einstellungen.Passwort_Speichern(passwortSchluessel, passwort);
        if (passwortSchluessel == QLatin1String("PGKpsPasswort")) {
            // Reading and writing share one login, so both connections take the new password. That
            // includes the connection opened just above, and taking a password closes it, hence
            // the opening that follows.
            m_lesen->Setze_Passwort(passwort);
            m_schreiben->Setze_Passwort(passwort);
            verbindung.Oeffnen();
        }
    }
}

// Walks through all three connections, whichever of them the run had opened.
void TPostGISAbgleich::schliessen()
{
    for (TPostGISDBConnection *v : {m_lesen.get(), m_schreiben.get(), m_alk.get()})
        v->Schliessen();
}

// --- runs ----------------------------------------------------------------------------------

void TPostGISAbgleich::Abgleich_Ausfuehren()
{
    // The flags are reset because the object may carry the outcome of an earlier run.
    m_warnung = false;
    m_geaendert = false;
    fortschritt();
    try {
        tabellenPruefen();
        const TSCGISEinstellungen &e = m_einstellungen;
        // The writing connection comes first because verbinden() also hands a newly typed password
        // to m_lesen, which can then be opened without a prompt of its own.
        verbinden(*m_schreiben, QStringLiteral("PGKpsPasswort"), e.PGKpsServer, e.PGKpsDatenbank, e.PGKpsBenutzername);
        m_lesen->Oeffnen();
        verbinden(*m_alk, QStringLiteral("PGAlkPasswort"), e.PGAlkServer, e.PGAlkDatenbank, e.PGAlkBenutzername);
        m_schreiben->Starte_Transaktion();
        // True means that the contract had no history rows and was copied whole, so there is
        // nothing left to compare. Otherwise the details come before the parcels, and either one
        // can mark the run as changed.
        if (Pruefe_Historie()) {
            m_geaendert = true;
        } else {
            fortschritt();
            if (Gleiche_Vertragsdetails_ab())
                m_geaendert = true;
            fortschritt();
            if (Gleiche_Flurstuecke_ab())
                m_geaendert = true;
            fortschritt();
        }
        // Comes before the commit, so that the history and the graphics table change together or
        // not at all.
        if (m_geaendert)
            Aktualisiere_Grafiktabelle();
        m_schreiben->Bestaetigen();
        m_position = Fortschritt_Ende;
        fortschritt(0);
        // A run with warnings is committed too, for example when a parcel was not found in the
        // cadastre. It ends in a dialog, whereas a run without warnings just adds a line to the
        // protocol.
        if (m_warnung)
            qz::MessageDlg(QStringLiteral("Synchronisierung mit Warnungen abgeschlossen.\r\n"
                                          "Weitere Hinweise können dem Protokoll entnommen werden."),
                           qz::MessageType::Warning, qz::DialogButton::Ok);
        else
            Protokoll_Info(QStringLiteral("Synchronisierung abgeschlossen"));
    } catch (const std::exception &ex) {
        // the mirror stays as it was before the run
        m_schreiben->Zuruecknehmen();
        // Cleared because the changes were taken back. The error may also have come before
        // Starte_Transaktion, for example from tabellenPruefen, so Zuruecknehmen is reached
        // without a begun transaction as well.
        m_geaendert = false;
        Protokoll_Exception(qz::Meldung_Von(ex));
        Protokoll_Warnung(
            QStringLiteral("Für den Vertrag mit der Vertrags ID: %1 konnten nicht alle notwendigen GIS-Operationen "
                           "durchgeführt werden. \r\nBitte wenden Sie sich an Ihren Systemadministrator.\r\n"
                           "Nach Behebung des Problems sollten Sie den Vertrag noch einmal zur Bearbeitung öffnen "
                           "und wieder schließen, um sicherzustellen, dass alle Daten korrekt abgeglichen wurden.")
                .arg(m_vertragId));
        qz::MessageDlg(QStringLiteral("Synchronisierung der Daten fehlgeschlagen.\r\n"
                                      "Bitte wenden Sie sich umgehend an Ihren Systemadministrator.\r\n"
                                      "Weitere Hinweise können dem Protokoll entnommen werden."),
                       qz::MessageType::Warning, qz::DialogButton::Ok);
    }
    // Reached after success and after a handled failure alike, so the connections do not stay open
    // between runs.
    schliessen();
}

// Removes the contract from the history and the graphics table in one transaction: when the second
// step fails, the history rows come back as well. Unlike the comparison, it needs neither the
// reading connection nor the cadastre.
void TPostGISAbgleich::Loeschen_Ausfuehren()
{
    m_warnung = false;
    m_geaendert = false;
    QString anweisung;
    try {
        tabellenPruefen();
        // This text is not executed. It names the step under way for the failure message and is
        // therefore set before each step; it stays empty when the table names already fail.
        anweisung = QStringLiteral("DELETE FROM %1 WHERE \"id_vertragsdaten\" = %2").arg(m_historie).arg(m_vertragId);
        const TSCGISEinstellungen &e = m_einstellungen;
        verbinden(*m_schreiben, QStringLiteral("PGKpsPasswort"), e.PGKpsServer, e.PGKpsDatenbank, e.PGKpsBenutzername);
        m_schreiben->Starte_Transaktion();
        Loesche_Historie();
        anweisung = QStringLiteral("DELETE FROM %1 WHERE quendra_id = %2").arg(m_grafik).arg(m_vertragId);
        Loesche_Grafik();
        m_schreiben->Bestaetigen();
    } catch (const std::exception &ex) {
        m_schreiben->Zuruecknehmen();
        m_geaendert = false;
        Protokoll_Exception(qz::Meldung_Von(ex));
        Protokoll_Warnung(QStringLiteral("Die Geodaten zum gelöschten Kauffall mit der Vertrags ID: %1 konnten nicht "
                                         "gelöscht werden\r\nBitte wenden Sie sich an Ihren Systemadministrator.\r\n"
                                         "Fehlgeschlagener Befehl: \r\n%2")
                              .arg(m_vertragId)
                              .arg(anweisung));
        qz::MessageDlg(QStringLiteral("Löschen der Daten Vertragsdaten fehlgeschlagen.\r\n"
                                      "Bitte wenden Sie sich umgehend an Ihren Systemadministrator.\r\n"
                                      "Weitere Hinweise können dem Protokoll entnommen werden."),
                       qz::MessageType::Warning, qz::DialogButton::Ok);
    }
    schliessen();
}

void TPostGISAbgleich::Loesche_Historie()
{
    Protokoll_Info(QStringLiteral("Vertragsdaten werden gelöscht"));
    fortschritt(2);
    const int geloescht = m_schreiben->Ausfuehren(
        QStringLiteral("DELETE FROM %1 WHERE \"id_vertragsdaten\" = ?").arg(m_historie), {m_vertragId});
    fortschritt();
    // No rows is logged as information and not as a warning, since the contract may have had no
    // history rows. m_geaendert is set when rows were really deleted.
    if (geloescht <= 0) {
        Protokoll_Info(QStringLiteral("Vertrag (Vertrags ID: %1) konnten nicht gefunden werden").arg(m_vertragId));
    } else {
        Protokoll_Info(QStringLiteral("Vertragsdaten (Vertrags ID: %1) wurden erfolgreich gelöscht").arg(m_vertragId));
        m_geaendert = true;
    }
    // Sets the end directly, as the steps above do not add up to it from a fresh start.
    m_position = Fortschritt_Ende;
    fortschritt(0);
}

// --- the contract in the main database -------------------------------------------------------

namespace {

// Runs one query for a contract in a transaction of its own and copies all rows into memory, so
// the result remains usable after the commit. sql must contain the parameter :ID. An unknown
// contract gives an empty list.
QList<TPostGISAbgleich::Flurstueck> lesen(qz::Datenbankdienst &db, const QString &sql, int id)
{
    std::unique_ptr<qz::fb::Transaction> t = db.Create_IBTransaction();
    t->setOptions(qz::fb::TransactionOptions::lists());
    t->start();
    qz::fb::Statement s(&db.Hauptdatenbank(), t.get());
    s.setSql(sql);
    s.param(QStringLiteral("ID")).setValue(id);
    s.execute();
    QList<TPostGISAbgleich::Flurstueck> zeilen;
    while (!s.eof()) {
        TPostGISAbgleich::Flurstueck f;
        // Upper-case keys make the lookups independent of how the driver spells the column names.
        for (int i = 0; i < s.columnCount(); ++i)
            f.werte.insert(s.column(i).name.toUpper(), s.value(i));
        zeilen << f;
        s.next();
    }
    s.close();
    t->commit();
    return zeilen;
}

} // namespace

QList<TPostGISAbgleich::Flurstueck> TPostGISAbgleich::flurstuecke()
{
    return lesen(m_db, flurstuecksabfrage(), m_vertragId);
}

// An unknown contract gives a Flurstueck with an empty map, which Gleiche_Vertragsdetails_ab tests
// before it compares.
TPostGISAbgleich::Flurstueck TPostGISAbgleich::vertragswerte()
{
    const QList<Flurstueck> zeilen = lesen(m_db, vertragsabfrage(), m_vertragId);
    return zeilen.isEmpty() ? Flurstueck() : zeilen.first();
}

// --- values ---------------------------------------------------------------------------------

bool TPostGISAbgleich::Ist_Stadt(const QString &typ)
{
    // the delivered list of buyer and seller types names the town
    // "Gemeinde"; an office's own list may name it "Stadt"
    return typ == QLatin1String("Gemeinde") || typ == QLatin1String("Stadt");
}

// The seller is tested first: when the town stands on both sides the result is "V". When it stands
// on neither side the empty text matches a null in the history, so no update follows.
QString TPostGISAbgleich::Ermittle_Stadt_Kennung(const QString &verkaeufer, const QString &kaeufer)
{
    if (Ist_Stadt(verkaeufer))
        return QStringLiteral("V");
    if (Ist_Stadt(kaeufer))
        return QStringLiteral("K");
    return QString();
}

// Compares values whose types differ between the two databases. Emptiness is settled first, then
// dates, numbers and finally trimmed text, each stage passing on what it cannot read. Text that
// looks like a number is compared as one, so "0012" equals 12, and "12,50" equals 12.5.
bool TPostGISAbgleich::Gleich(const QVariant &a, const QVariant &b)
{
    const bool aLeer = leer(a);
    const bool bLeer = leer(b);
    if (aLeer || bLeer)
        return aLeer && bLeer;
    if (istDatum(a) || istDatum(b)) {
        const auto da = alsDatum(a);
        const auto db = alsDatum(b);
        if (da && db)
            return *da == *db;
    }
    const auto za = alsZahl(a);
    const auto zb = alsZahl(b);
    // The tolerance grows with the size of the values: at 250000 it is 0.00025, so rounding noise
    // is ignored while a difference of one cent counts. Below 1 it stays at 1e-9.
    if (za && zb)
        return std::fabs(*za - *zb) <= 1e-9 * std::max({1.0, std::fabs(*za), std::fabs(*zb)});
    return a.toString().trimmed() == b.toString().trimmed();
}

// Brings a value into the type of its history column. Empty numbers and dates become an invalid
// QVariant instead of an empty text, which a number or date column would not accept.
QVariant TPostGISAbgleich::Bindewert(const QVariant &wert, Wertart art)
{
    switch (art) {
    case Wertart::Text: return wert.isNull() ? QString() : wert.toString().trimmed();
    case Wertart::Zahl:
    case Wertart::Ganzzahl: {
        if (leer(wert))
            return QVariant();
        const auto z = alsZahl(wert);
        if (!z)
            return wert.toString().trimmed(); // the server names what it cannot read
        // Whole numbers are rounded and not cut: 2023.6 becomes 2024, and halves go away from
        // zero.
        return art == Wertart::Ganzzahl ? QVariant(qlonglong(std::llround(*z))) : QVariant(*z);
    }
    case Wertart::Datum: {
        if (leer(wert))
            return QVariant();
        const auto d = alsDatum(wert);
        return d ? QVariant(*d) : QVariant(wert.toString().trimmed());
    }
    }
    return wert;
}

// --- history ----------------------------------------------------------------------------------

bool TPostGISAbgleich::Pruefe_Historie()
{
    Protokoll_Info(QStringLiteral("Vertragsdaten werden synchronisiert"));
    QVector<TPostGISDBConnection::Zeile> zeilen;
    try {
        // One row is enough to know that the contract is present, hence LIMIT 1.
        zeilen = m_lesen->Abfrage(
            QStringLiteral("SELECT \"id_vertragsdaten\" FROM %1 WHERE \"id_vertragsdaten\" = ? LIMIT 1")
                .arg(m_historie),
            {m_vertragId});
    } catch (...) {
        Protokoll_Warnung(QStringLiteral("Synchronisierung der Vertragsdaten fehlgeschlagen"));
        throw;
    }
    if (!zeilen.isEmpty())
        return false;
    // Outside the try above, because Uebertrage_Flurstueck logs its own failures.
    Kopiere_Vertrag();
    return true;
}

void TPostGISAbgleich::Kopiere_Vertrag()
{
    Protokoll_Info(QStringLiteral("Vertragsdaten werden kopiert"));
    for (const Flurstueck &f : flurstuecke())
        Uebertrage_Flurstueck(f);
}

// Looks up one parcel in the cadastre and inserts a history row for each object found, combining
// the cadastre's key and geometry with the contract's values. Used both for a first copy and for
// parcels that the comparison finds missing. An error is logged with the parcel's name and passed
// on, which ends the run.
void TPostGISAbgleich::Uebertrage_Flurstueck(const Flurstueck &f)
{
    const QString kennung =
        QStringLiteral("Flurstück (Flur: %1, Nenner: %2, Zähler: %3, Gemarkung: %4)")
            .arg(f.text("FLUR"), f.text("FLURSTUCK_2"), f.text("FLURSTUCK_1"), f.text("GEMARKUNGSSCHLUESSEL"));
    try {
        // the cadastre key: district key, Flur, numerator and denominator
        QStringList bedingungen;
        QVariantList werte;
        for (const auto &[spalte, feld] :
             {std::pair {"flur", "FLUR"}, std::pair {"nenner", "FLURSTUCK_2"}, std::pair {"zaehler", "FLURSTUCK_1"},
              std::pair {"gemarkung", "GEMARKUNGSSCHLUESSEL"}}) {
            const QString wert = f.text(feld);
            // In SQL "nenner = NULL" matches no row, so an empty part needs IS NULL and binds
            // nothing. A parcel 12 without a denominator gives four conditions but three values;
            // both lists grow in the same pass, which keeps the placeholders and values in the
            // same order.
            if (wert.isEmpty()) {
                bedingungen << QString::fromLatin1(spalte) + QStringLiteral(" IS NULL");
            } else {
                bedingungen << QString::fromLatin1(spalte) + QStringLiteral(" = ?");
                werte << wert;
            }
        }
        // The geometry travels as text together with its SRID, because it is read from one
        // database and inserted into another; ST_GeomFromText puts the two together again.
        const QVector<TPostGISDBConnection::Zeile> geometrien = m_alk->Abfrage(
            QStringLiteral("SELECT objektname, gemarkung, flur, zaehler, nenner, ST_AsText(geometrie) AS geometrie,"
                           " ST_SRID(geometrie) AS gsrid FROM %1 WHERE %2")
                .arg(m_flurstuecke, bedingungen.join(QStringLiteral(" AND "))),
            werte);
        const QString stadt = Ermittle_Stadt_Kennung(f.text("VERKAEUFER"), f.text("KAEUFER"));
        const QString einfuegen =
            QStringLiteral(
                "INSERT INTO %1 (objektname, gemarkung, gemktext, flur, zaehler, nenner, geometrie, id_vertragsdaten,"
                " reg_nr_str, reg_jahr, vertragsdatum, objektart, teilmarkt, geb_bezeichnung, kaufpreis_qm, kaufpreis,"
                " stadt, memo, teilflaeche, flaeche, gesamtteilflaeche, kaufpreis_bereinigt, kaufpreis_bereinigt_qm,"
                " geeignet) VALUES (?, ?, ?, ?, ?, ?, ST_GeomFromText(?, ?), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?,"
                " ?, ?)")
                .arg(m_historie);
        int eingefuegt = 0;
        for (const TPostGISDBConnection::Zeile &g : geometrien) {
            auto w = [&f](const char *feld, Wertart art) { return Bindewert(f.werte.value(feld), art); };
            // The values must stand in the order of the INSERT columns. There are 25 values for 24
            // columns, since geometrie takes two placeholders. Object name and parcel key come
            // from the cadastre row, areas, prices and contract details from the main database.
            eingefuegt = m_schreiben->Ausfuehren(einfuegen, {g.wert(QStringLiteral("objektname")),
                                                             g.wert(QStringLiteral("gemarkung")),
                                                             w("GEMARKUNG", Wertart::Text),
                                                             g.wert(QStringLiteral("flur")),
                                                             g.wert(QStringLiteral("zaehler")),
                                                             g.wert(QStringLiteral("nenner")),
                                                             g.wert(QStringLiteral("geometrie")),
                                                             g.wert(QStringLiteral("gsrid")),
                                                             m_vertragId,
                                                             w("REG_NR_STR", Wertart::Text),
                                                             w("REG_JAHR", Wertart::Ganzzahl),
                                                             w("VERTRAGSDATUM", Wertart::Datum),
                                                             w("OBJEKTART", Wertart::Text),
                                                             w("TEILMARKT", Wertart::Text),
                                                             w("BEZEICHNUNG", Wertart::Text),
                                                             w("KAUFPREIS_QM", Wertart::Zahl),
                                                             w("KAUFPREIS", Wertart::Zahl),
                                                             stadt,
                                                             w("GIS_MEMO", Wertart::Text),
                                                             w("TEILFLAECHE", Wertart::Zahl),
                                                             w("FLAECHE", Wertart::Zahl),
                                                             w("GR_GESAMTFLAECHE", Wertart::Zahl),
                                                             w("KAUFPREIS_BEREINIGT", Wertart::Zahl),
                                                             w("KAUFPREIS_BEREINIGT_QM", Wertart::Zahl),
                                                             w("GEEIGNET", Wertart::Text)});
        }
        if (eingefuegt > 0)
            Protokoll_Info(kennung + QStringLiteral(" wurde übertragen"));
        else
            Protokoll_Warnung(kennung + QStringLiteral(" konnte nicht gefunden werden"));
    } catch (...) {
        Protokoll_Warnung(kennung + QStringLiteral(" konnte nicht übertragen werden"));
        throw;
    }
}

// Writes one contract value when it differs and tells whether it did. The UPDATE covers all
// history rows of the contract, since each parcel row repeats the contract's values: with three
// parcels, one changed price is written to three rows.
bool TPostGISAbgleich::Aktualisiere_Feld(const QVariant &neu, const QVariant &alt, const QString &spalte, Wertart art)
{
    if (Gleich(neu, alt))
        return false;
    Protokoll_Info(spalte + QStringLiteral(" wird aktualisiert"));
    // the column names come from this file's table, never from data
    m_schreiben->Ausfuehren(
        QStringLiteral("UPDATE %1 SET \"%2\" = ? WHERE \"id_vertragsdaten\" = ?").arg(m_historie, spalte),
        {Bindewert(neu, art), m_vertragId});
    return true;
}

bool TPostGISAbgleich::Gleiche_Vertragsdetails_ab()
{
    Protokoll_Info(QStringLiteral("Vertragsdetails werden synchronisiert"));
    bool geaendert = false;
    try {
        const Flurstueck vertrag = vertragswerte();
        const QVector<TPostGISDBConnection::Zeile> historie = m_lesen->Abfrage(
            QStringLiteral("SELECT DISTINCT \"id_vertragsdaten\", \"reg_nr_str\", \"reg_jahr\", \"vertragsdatum\","
                           " \"objektart\", \"teilmarkt\", \"geb_bezeichnung\", kaufpreis, kaufpreis_qm, stadt, memo,"
                           " gemktext, gesamtteilflaeche, kaufpreis_bereinigt, kaufpreis_bereinigt_qm, geeignet"
                           " FROM %1 WHERE \"id_vertragsdaten\" = ?")
                .arg(m_historie),
            {m_vertragId});
        // When the main database has no such contract nothing is compared; otherwise each missing
        // value would read as null and empty the history.
        if (!vertrag.werte.isEmpty() && !historie.isEmpty()) {
            const TPostGISDBConnection::Zeile &h = historie.first();
            for (const Vertragswert &v : kVertragswerte) {
                const QString spalte = QString::fromLatin1(v.spalte);
                // An empty feld marks the town marker, which is no column but is worked out from
                // the seller and buyer types.
                const QVariant neu =
                    *v.feld ? vertrag.werte.value(QString::fromLatin1(v.feld))
                            : QVariant(Ermittle_Stadt_Kennung(vertrag.text("VERKAEUFER"), vertrag.text("KAEUFER")));
                if (Aktualisiere_Feld(neu, h.wert(spalte), spalte, v.art))
                    geaendert = true;
            }
        }
        Protokoll_Info(QStringLiteral("Vertragsdetails wurden erfolgreich synchronisiert"));
    } catch (...) {
        Protokoll_Warnung(QStringLiteral("Synchronisierung der Vertragsdetails fehlgeschlagen"));
        throw;
    }
    return geaendert;
}

// Compares the parcels in both directions: those without an equal history row are transferred,
// history rows without an equal parcel are deleted. There is no update. A parcel whose area goes
// from 500 to 520 matches nothing, so it is inserted anew and its old row is deleted.
bool TPostGISAbgleich::Gleiche_Flurstuecke_ab()
{
    Protokoll_Info(QStringLiteral("Flurstücksdaten des Vertrages werden synchronisiert"));
    bool geaendert = false;
    try {
        const QList<Flurstueck> vertrag = flurstuecke();
        const QVector<TPostGISDBConnection::Zeile> historie = m_lesen->Abfrage(
            QStringLiteral("SELECT hid, flur, zaehler, nenner, gemarkung, gemktext, teilflaeche, flaeche FROM %1"
                           " WHERE \"id_vertragsdaten\" = ? ORDER BY hid")
                .arg(m_historie),
            {m_vertragId});
        auto passt = [](const Flurstueck &f, const TPostGISDBConnection::Zeile &h) {
            for (const Flurstueckspaar &p : kFlurstueckspaare)
                if (!Gleich(f.werte.value(QString::fromLatin1(p.feld)), h.wert(QString::fromLatin1(p.spalte))))
                    return false;
            return true;
        };
        for (const Flurstueck &f : vertrag) {
            if (std::none_of(historie.begin(), historie.end(), [&](const auto &h) { return passt(f, h); })) {
                Uebertrage_Flurstueck(f);
                geaendert = true;
            }
        }
        // Works on the rows read before the inserts above, so a row just transferred is not in
        // this list and cannot be deleted again.
        for (const TPostGISDBConnection::Zeile &h : historie) {
            if (std::none_of(vertrag.begin(), vertrag.end(), [&](const auto &f) { return passt(f, h); })) {
                Loesche_Historie_Datensatz(h.wert(QStringLiteral("hid")), h.text(QStringLiteral("flur")),
                                           h.text(QStringLiteral("gemarkung")), h.text(QStringLiteral("zaehler")),
                                           h.text(QStringLiteral("nenner")));
                geaendert = true;
            }
        }
        Protokoll_Info(QStringLiteral("Flurstücksdaten wurden erfolgreich synchronisiert"));
    } catch (...) {
        Protokoll_Warnung(QStringLiteral("Synchronisierung der Flurstücksdaten fehlgeschlagen"));
        throw;
    }
    return geaendert;
}

// Deletes a single row by its hid; the other arguments just describe the parcel in the protocol. A
// row that is already gone gives a warning and the run goes on, while a database error is logged
// and passed on.
void TPostGISAbgleich::Loesche_Historie_Datensatz(const QVariant &hid, const QString &flur, const QString &gemarkung,
                                                  const QString &zaehler, const QString &nenner)
{
    const QString kennung =
        QStringLiteral("Historie Datensatz (hid: %1) Flur: %2, Nenner: %3, Zähler: %4, Gemarkung: %5")
            .arg(hid.toString(), flur, nenner, zaehler, gemarkung);
    try {
        const int geloescht =
            m_schreiben->Ausfuehren(QStringLiteral("DELETE FROM %1 WHERE hid = ?").arg(m_historie), {hid});
        if (geloescht > 0)
            Protokoll_Info(kennung + QStringLiteral(" wurde gelöscht"));
        else
            Protokoll_Warnung(kennung + QStringLiteral(" wurde nicht gefunden"));
    } catch (...) {
        Protokoll_Warnung(kennung + QStringLiteral(" konnte nicht gelöscht werden."));
        throw;
    }
}
