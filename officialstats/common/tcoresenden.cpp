/*
 * Sends statistics files through TCoreConnector and records each delivery in the table CORE, with
 * the protocols also kept as XML files. The methods work on the current row of one query:
 * Anzeigen_vorbereiten selects it and fetches the connection data that Senden and
 * Protokoll_Speichern later pass to the library. Both store a protocol through Protokoll_Ablegen,
 * which updates the row first and writes the file afterwards. Query and statement share one
 * transaction, which Beenden commits.
 */
#include "officialstats/common/tcoresenden.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/lesegrenzen.h"
#include "core/qzexception.h"
#include "core/xmlbaum.h"
#include "officialstats/common/tcoreconnector.h"
#include "officialstats/common/xmllesen.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// The value that GESENDET and PROTOKOLL_LOKAL hold once they are set; Schaltflaechen_aktualisieren
// compares against it.
const QString kP = QStringLiteral("P");

QString Text(const qz::data::Query &q, const char *feld)
{
    return q.fieldByName(QString::fromLatin1(feld)).value().toString();
}

void Setze(qz::data::Query &q, const char *feld, const QVariant &wert)
{
    q.fieldByName(QString::fromLatin1(feld)).setValue(wert);
}

void Meldung(const QString &text, qz::MessageType art)
{
    qz::MessageDlg(text, art, qz::DialogButton::Ok);
}

// The last receipt stamp of a protocol: document element, then
// pruefprotokoll, dokument, dateneingang, eingangsstempel.
QString Letzter_Stempel(const qz::XmlBaum &d)
{
    // Each stamp found overwrites the one before, so the last in document order remains. Without
    // any such element the string stays null, which Protokoll_Ablegen checks.
    QString stempel;
    const qz::XmlElement wurzel = d.documentElement();
    for (qz::XmlElement p = wurzel.firstChildElement(QStringLiteral("pruefprotokoll")); !p.isNull();
         p = p.nextSiblingElement(QStringLiteral("pruefprotokoll")))
        for (qz::XmlElement dok = p.firstChildElement(QStringLiteral("dokument")); !dok.isNull();
             dok = dok.nextSiblingElement(QStringLiteral("dokument")))
            for (qz::XmlElement e = dok.firstChildElement(QStringLiteral("dateneingang")); !e.isNull();
                 e = e.nextSiblingElement(QStringLiteral("dateneingang")))
                for (qz::XmlElement s = e.firstChildElement(QStringLiteral("eingangsstempel")); !s.isNull();
                     s = s.nextSiblingElement(QStringLiteral("eingangsstempel")))
                    stempel = s.text();
    return stempel;
}

} // namespace

TCoreSenden::TCoreSenden(qz::Datenbankdienst &datenbank, Umgebung umgebung)
    : m_db(datenbank)
    , m_u(std::move(umgebung))
    , m_connector(std::make_unique<TCoreConnector>(m_u.Programmordner))
    , m_transaktion(datenbank.Create_IBTransaction())
    , m_update(std::make_unique<qz::data::UpdateSQL>(QStringLiteral("CORE")))
    , m_core(std::make_unique<qz::data::Query>(&datenbank.Hauptdatenbank(), m_transaktion.get()))
{
    m_core->sql().setLines(
        {QStringLiteral("SELECT *"), QStringLiteral("FROM CORE"), QStringLiteral("ORDER BY MELDEZEITPUNKT DESC")});
    m_core->setUpdateObject(m_update.get());
}

TCoreSenden::~TCoreSenden()
{
    // The query was given plain pointers to the transaction and the update object, so it must go
    // before either of them, whatever the order of the members.
    m_core.reset();
}

// Can be called ahead of every action: transaction and query are started only if they are not
// active, so a repeated call leaves the current row alone. After Beenden it opens the query afresh
// and sets the labels again.
void TCoreSenden::Starten()
{
    if (!m_transaktion->isActive())
        m_transaktion->start();
    if (!m_core->isActive()) {
        m_core->open();
        static const std::pair<const char *, const char *> titel[] = {
            {"JAHR", "Jahr"},
            {"QUARTAL", "Quartal"},
            {"MELDEZEITPUNKT", "Meldezeitpunkt"},
            {"ORIGINALDATEI", "Datei"},
            {"EINGANGSSTEMPEL", "Eingangsstempel"},
            {"GESENDET", "Gesendet"},
            {"PROTOKOLL", "Protokoll"},
            {"PROTOKOLL_LOKAL", "Protokoll"},
        };
        for (const auto &[feld, label] : titel)
            m_core->fieldByName(QString::fromLatin1(feld)).setDisplayLabel(QString::fromUtf8(label));
        m_core->fieldByName(QStringLiteral("MELDEZEITPUNKT")).setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
}

void TCoreSenden::Anzeigen_vorbereiten(int id)
{
    Starten();
    m_core->first();
    // An id of -1 asks for no particular row and leaves the query on the first one.
    if (id != -1)
        m_core->locate(QStringLiteral("ID"), QVariantList {id});
    // The connector shows its own errors. Whatever exception still arrives here is only reported,
    // so the list can be used without connection data.
    try {
        m_verbindung = m_connector->Erzeuge_Verbindungsdaten(m_u.Benutzer, m_u.Passwort, m_u.Proxy).Text;
    } catch (const std::exception &e) {
        Meldung(qz::Meldung_Von(e), qz::MessageType::Information);
    }
}

TCoreSenden::Schaltflaechen TCoreSenden::Schaltflaechen_aktualisieren() const
{
    Schaltflaechen s;
    // Without an open query, a row or a sent delivery the default state is returned. For a sent
    // row exactly one of the two buttons is set: showing when the protocol has been stored,
    // fetching when it has not.
    if (!m_core->isActive() || m_core->isEmpty() || Text(*m_core, "GESENDET") != kP)
        return s;
    const bool lokal = Text(*m_core, "PROTOKOLL_LOKAL") == kP;
    s.Anzeigen = lokal;
    s.Speichern = !lokal;
    return s;
}

// The stamp becomes a file name, so its characters are restricted. An empty stamp or one like
// "a/b" gives an empty path, which callers must check before using it; "2024-A.1" gives
// Protokolle/2024-A.1.xml below the statistics folder.
QString TCoreSenden::Protokolldatei(const QString &statistikordner, const QString &eingangsstempel)
{
    static const QRegularExpression erlaubt(QStringLiteral("^[A-Za-z0-9._-]+$"));
    if (!erlaubt.match(eingangsstempel).hasMatch())
        return {};
    const QDir ordner(QDir(statistikordner).filePath(QStringLiteral("Protokolle")));
    const QString datei = ordner.filePath(eingangsstempel + QStringLiteral(".xml"));
    // Compares the folder of the finished path with the intended one, independently of the pattern
    // above.
    if (QFileInfo(datei).absolutePath() != QDir::cleanPath(ordner.absolutePath()))
        return {};
    return datei;
}

void TCoreSenden::Datei_Schreiben(const QString &protokoll)
{
    const QString stempel = Text(*m_core, "EINGANGSSTEMPEL");
    const QString datei = Protokolldatei(m_u.Statistikordner, stempel);
    // Not treated as a failure: the protocol has already been posted to the row, so a message is
    // enough and the caller carries on.
    if (datei.isEmpty()) {
        Meldung(QStringLiteral("Der Eingangsstempel \"") + stempel
                    + QStringLiteral("\" ist kein gültiger Dateiname. Das Protokoll wurde nur in der Datenbank "
                                     "gespeichert."),
                qz::MessageType::Error);
        return;
    }
    const QString ordner = QFileInfo(datei).absolutePath();
    // mkpath also returns true when the folder is already there.
    if (!QDir().mkpath(ordner))
        throw qz::Exception(QStringLiteral("Der Ordner \"Statistiken\\Protokolle\" existiert nicht, bitte legen Sie "
                                           "in an und senden die Datei erneut"));
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so an earlier
    // protocol of the same name stays whole if writing fails.
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(protokoll.toUtf8()) < 0 || !f.commit())
        throw qz::Exception(QStringLiteral("Die Datei \"") + datei
                            + QStringLiteral("\" kann nicht geschrieben werden: ") + f.errorString());
    if (m_u.Oeffnen)
        m_u.Oeffnen(datei);
}

bool TCoreSenden::Protokoll_Ablegen(const QString &protokoll, bool stempelLesen)
{
    Starten();
    // Posted before the text is parsed, so even a protocol that cannot be read as XML is kept in
    // the row when the method returns false.
    m_core->edit();
    Setze(*m_core, "PROTOKOLL", protokoll);
    Setze(*m_core, "PROTOKOLL_LOKAL", kP);
    m_core->post();
    qz::XmlBaum d;
    QString fehler;
    if (!qz::officialstats::Xml_Lesen(protokoll.toUtf8(), QStringLiteral("Das Protokoll der Statistikstelle"), d,
                                      fehler)) {
        Meldung(fehler, qz::MessageType::Error);
        return false;
    }
    // Senden asks for this because there the stamp arrives inside the protocol.
    // Protokoll_Speichern does not, since it used the stamp of the row to fetch the protocol.
    if (stempelLesen) {
        const QString stempel = Letzter_Stempel(d);
        if (!stempel.isNull() && !d.documentElement().isNull()) {
            m_core->edit();
            Setze(*m_core, "EINGANGSSTEMPEL", stempel);
            m_core->post();
        }
    }
    // Must follow the posting of the stamp, because the file name is taken from the row and not
    // from a parameter.
    Datei_Schreiben(protokoll);
    return true;
}

bool TCoreSenden::Senden(const QString &pfad)
{
    if (pfad.isEmpty()) {
        Meldung(QStringLiteral("Bitte wählen Sie eine Datei zum Senden aus."), qz::MessageType::Information);
        return false;
    }
    // The steps below build on each other: read and check the file, have the library validate it,
    // send it, and only then mark the row and its contracts.
    Starten();
    try {
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly))
            throw qz::Exception(QStringLiteral("Die Datei \"") + pfad + QStringLiteral("\" kann nicht gelesen werden: ")
                                + f.errorString());
        // a delivery is an XML document within the limits of outside files:
        // an image, an empty or a cut file goes nowhere
        const QString name = QStringLiteral("Die Datei \"%1\"").arg(QDir::toNativeSeparators(pfad));
        const QByteArray inhalt = qz::Lesegrenzen::Lies_XML(f);
        // Parsed only as a check; the message itself is built from the text of the file.
        qz::XmlBaum dokument;
        QString fehler;
        if (!qz::officialstats::Xml_Lesen(inhalt, name, dokument, fehler))
            throw qz::Exception(name + QStringLiteral(" ist keine vollständige XML-Datei und wird nicht gesendet: ")
                                + fehler);
        // the lines joined with CR LF after each line
        QString nachricht;
        // Every kind of line end becomes CR LF; the pair stands first in the pattern, so that it
        // counts as one end and not two. "a\nb\n" splits into "a", "b" and an empty part, which
        // gives "a\r\nb\r\n\r\n"; the extra pair is cut off below. "a\nb" gives "a\r\nb\r\n" and
        // is left as it is.
        for (const QString &zeile : QString::fromUtf8(inhalt).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
            nachricht += zeile;
            nachricht += QStringLiteral("\r\n");
        }
        if (nachricht.endsWith(QStringLiteral("\r\n\r\n")))
            nachricht.chop(2);
        // Anything but 1 stops the delivery, including the -1 for a library or Java runtime that
        // could not be used.
        if (m_connector->Pruefe_Nachricht(nachricht) != 1)
            return false;
        const TCoreConnector::Antwort antwort = m_connector->Sende_Nachricht(nachricht, m_verbindung);
        if (!antwort.Erfolg)
            return false;
        QString stempel = antwort.Text;
        // The answer is either the bare stamp or a whole protocol, told apart by the leading "<".
        // Protokoll_Ablegen takes the stamp out of a protocol itself; clearing the variable keeps
        // the XML from being written into EINGANGSSTEMPEL below.
        if (stempel.startsWith(QLatin1Char('<'))) {
            Protokoll_Ablegen(stempel, true);
            stempel.clear();
        }
        m_core->edit();
        if (!stempel.isEmpty())
            Setze(*m_core, "EINGANGSSTEMPEL", stempel);
        Setze(*m_core, "MELDEZEITPUNKT", QDateTime(QDate::currentDate(), QTime(0, 0)));
        Setze(*m_core, "GESENDET", kP);
        Setze(*m_core, "ORIGINALDATEI", pfad);
        m_core->post();
        // the contracts of the file now count as delivered
        qz::fb::Statement s(&m_db.Hauptdatenbank(), m_transaktion.get());
        // MERGE renews the date of contracts that already have an entry and adds one for the
        // others, so sending the same file again does not pile up rows. It runs in the transaction
        // of the query and is committed together with the row.
        s.setSql(QStringLiteral("MERGE INTO TLS_PROTOKOLL T\n"
                                "USING (SELECT ID_VERTRAGSDATEN FROM CORE_VERTRAEGE WHERE ID_CORE=:ID_CORE) C\n"
                                "ON T.ID_VERTRAGSDATEN=C.ID_VERTRAGSDATEN\n"
                                "WHEN MATCHED THEN UPDATE SET DATUM=:DATUM\n"
                                "WHEN NOT MATCHED THEN INSERT (DATUM, ID_VERTRAGSDATEN) "
                                "VALUES (:DATUM, C.ID_VERTRAGSDATEN)"));
        s.param(QStringLiteral("ID_CORE")).setAsInteger(m_core->fieldByName(QStringLiteral("ID")).value().toInt());
        s.param(QStringLiteral("DATUM")).setAsDate(QDate::currentDate());
        s.execute();
        return true;
    } catch (const std::exception &e) {
        // An exception between edit() and post() leaves the row in edit mode, which has to end
        // before the next action. Only the unfinished edit is dropped; what was posted earlier
        // stays.
        if (m_core->isEditing())
            m_core->cancel();
        Meldung(qz::Meldung_Von(e), qz::MessageType::Error);
        return false;
    }
}

void TCoreSenden::Protokoll_Speichern()
{
    Starten();
    if (m_core->isEmpty())
        return;
    QString protokoll;
    try {
        protokoll = m_connector->Hole_Protokoll(Text(*m_core, "EINGANGSSTEMPEL"), m_verbindung).Text;
    } catch (const std::exception &e) {
        Meldung(qz::Meldung_Von(e)
                    + QStringLiteral("\r\nDas Protokoll für diesen Eingangsstempel ist noch nicht abrufbereit. Bitte "
                                     "versuchen Sie es zu einem späteren Zeitpunkt nochmals."),
                qz::MessageType::Error);
        return;
    }
    // Hole_Protokoll empties the text of a failed call, whose error the connector has already
    // shown, so the row is left untouched.
    if (protokoll.isEmpty())
        return;
    // A separate try, so that trouble with storing is not reported as a protocol that is not ready
    // yet.
    try {
        Protokoll_Ablegen(protokoll, false);
    } catch (const std::exception &e) {
        Meldung(qz::Meldung_Von(e), qz::MessageType::Error);
    }
}

void TCoreSenden::Protokoll_Anzeigen()
{
    Starten();
    if (m_core->isEmpty())
        return;
    // The stamp of the row leads to the same path that Datei_Schreiben used, so the file is found
    // without being recorded anywhere.
    const QString stempel = Text(*m_core, "EINGANGSSTEMPEL");
    const QString datei = Protokolldatei(m_u.Statistikordner, stempel);
    if (!datei.isEmpty() && QFileInfo::exists(datei)) {
        if (m_u.Oeffnen)
            m_u.Oeffnen(datei);
        return;
    }
    Meldung(QStringLiteral("Das Protokoll ") + stempel + QStringLiteral(" wurde noch nicht erstellt!"),
            qz::MessageType::Information);
}

bool TCoreSenden::Loeschen(const QString &pfad)
{
    if (pfad.isEmpty()) {
        Meldung(QStringLiteral("Bitte wählen Sie eine Datei zum Löschen aus."), qz::MessageType::Information);
        return false;
    }
    if (qz::MessageDlg(QStringLiteral("Soll die ausgewählte Statistikdatei wirklich gelöscht werden?"),
                       qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No)
        != qz::ModalResult::Yes)
        return false;
    try {
        Starten();
        if (m_core->isEmpty())
            return false;
        QFile::remove(Text(*m_core, "ORIGINALDATEI"));
        const QString protokoll = Protokolldatei(m_u.Statistikordner, Text(*m_core, "EINGANGSSTEMPEL"));
        // An empty path means the stamp cannot name a file, so there is no protocol to remove.
        if (!protokoll.isEmpty())
            QFile::remove(protokoll);
        // The row goes last, because the paths of both files are read from it.
        m_core->deleteRecord();
        return true;
    } catch (const std::exception &) {
        Meldung(QStringLiteral("Datei kann nicht gelöscht werden!"), qz::MessageType::Error);
        return false;
    }
}

// Commits what the other methods have posted and closes the query; a later Starten begins a new
// transaction.
void TCoreSenden::Beenden()
{
    if (m_transaktion->isActive())
        m_transaktion->commit();
    m_core->close();
}
