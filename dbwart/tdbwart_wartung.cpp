#include "dbwart/tdbwart_wartung.h"

#include "core/verbindungsname.h"
#include "dbwart/allgemein.h"
#include "dbwart/tdm_dbwart.h"
#include "platform/firebird/database.h"
#include "platform/firebird/databaseinfo.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSysInfo>

#include <stdexcept>

namespace qz::dbwart {

namespace {

int index(Wartungsdatenbank db)
{
    return db == Wartungsdatenbank::Quendra ? 0 : 1;
}

// The texts that differ between the two databases.
struct Texte {
    const char *neuGestartet;
    const char *restart;
    const char *sweepIntervall;
};

const Texte kTexte[] = {
    {"Datenbank neu gestartet.", "Restart_Quendra: ", "Datenbank Quendra: Sweep Intervall ändern"},
    {"Datenbank wieder neu gestartet.", "Restart_Nachschlag: ", "Sweep ändern"},
};

const Texte &texte(Wartungsdatenbank db)
{
    return kTexte[index(db)];
}

// The line with which gbak ends a whole backup or restore.
constexpr char kGbakEnde[] = "finishing, closing, and going home";

// The first line of the server's text: the detail of a German message.
QString ersteZeile(const QString &text)
{
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

[[noreturn]] void ablehnen(const QString &meldung)
{
    throw std::runtime_error(meldung.toStdString());
}

} // namespace

Wartungsfehler::Wartungsfehler(const QString &meldung, const QString &detail)
    : std::runtime_error(meldung.toStdString())
    , m_meldung(meldung)
    , m_detail(detail)
{ }

TDBWart_Wartung::TDBWart_Wartung(TDM_DBWart &dm)
    : m_dm(dm)
{ }

fb::Database &TDBWart_Wartung::datenbank(Wartungsdatenbank db) const
{
    return db == Wartungsdatenbank::Quendra ? m_dm.Quendra() : m_dm.Nachschlag();
}

void TDBWart_Wartung::log(Wartungsdatenbank db, const QString &zeile) const
{
    if (db == Wartungsdatenbank::Quendra)
        m_dm.Log_Quendra(zeile);
    else
        m_dm.Log_Nachschlag(zeile);
}

QString TDBWart_Wartung::name(Wartungsdatenbank db, const Dienstzugang &z) const
{
    return z.ordner + (db == Wartungsdatenbank::Quendra ? kQuendraDatei : kNachschlagDatei);
}

fb::ServiceManager TDBWart_Wartung::dienst(const Dienstzugang &z)
{
    // the engine on this machine without a host, a server by its address
    return fb::ServiceManager(z.remote ? z.server.trimmed() : QString(), kSysdba, z.passwort);
}

Verbindungsliste TDBWart_Wartung::Zeige_Verbindungen(Wartungsdatenbank db) const
{
    fb::Database &d = datenbank(db);
    const fb::DatabaseInfo info = fb::databaseInfo(d);
    Verbindungsliste liste;
    liste.zeilen = info.userNames;
    // The embedded engine names only the attachments of this process; the
    // monitoring tables see those of the other programs on the same file
    // too, which must count before a shutdown. Every workstation reaches
    // the database as the same database user: a line names the program
    // user, the machine and the program as the program named its
    // attachment, else the database user and what the server knows. A
    // program holds several attachments (the tool two, the main program one
    // per database and module): one line per program run, by its process
    // on its machine.
    QStringList ueberwacht;
    QSet<QString> laeufe;
    int angehaengt = 0;
    {
        fb::Transaction t(&d);
        fb::Statement s(&d, &t);
        const auto kontext = [](const char *name) {
            return QStringLiteral("(SELECT V.MON$VARIABLE_VALUE FROM MON$CONTEXT_VARIABLES V WHERE "
                                  "V.MON$ATTACHMENT_ID = A.MON$ATTACHMENT_ID AND V.MON$TRANSACTION_ID IS NULL AND "
                                  "V.MON$VARIABLE_NAME = '%1')")
                .arg(QLatin1String(name));
        };
        s.setSql(QStringLiteral("SELECT TRIM(A.MON$USER), A.MON$REMOTE_HOST, A.MON$REMOTE_ADDRESS, "
                                "A.MON$REMOTE_PROCESS, %1, %2, %3, A.MON$REMOTE_PID FROM MON$ATTACHMENTS A WHERE "
                                "A.MON$SYSTEM_FLAG = 0 ORDER BY A.MON$ATTACHMENT_ID")
                     .arg(kontext(Verbindungsname::kBenutzer), kontext(Verbindungsname::kRechner),
                          kontext(Verbindungsname::kProgramm)));
        for (s.execute(); !s.eof(); s.next()) {
            const auto text = [&s](int i) { return s.isNull(i) ? QString() : s.asString(i).trimmed(); };
            const QString benutzer = text(4).isEmpty() ? text(0) : text(4);
            // the server's view of a remote client first; an attachment on
            // the server's own machine (embedded) is on this one
            const QString adresse = Verbindungsname::Rechneradresse(text(2));
            QString rechner = !text(1).isEmpty() ? text(1) : adresse;
            if (rechner.isEmpty())
                rechner = text(5).isEmpty() ? QSysInfo::machineHostName() : text(5);
            const QString programm = text(6).isEmpty() ? QFileInfo(text(3)).completeBaseName() : text(6);
            const QString zeile = Verbindungsname::Zeile(benutzer, rechner, programm);
            ++angehaengt;
            const QString lauf = zeile + QLatin1Char('\n') + adresse + QLatin1Char('\n') + text(7);
            if (!laeufe.contains(lauf)) {
                laeufe.insert(lauf);
                ueberwacht << zeile;
                if (!text(6).isEmpty())
                    liste.benannte << zeile;
            }
        }
        s.close();
        t.commit();
    }
    // (a user without the administrator's view sees his own attachments only)
    liste.anzahl = static_cast<int>(liste.zeilen.size());
    liste.programme = liste.anzahl;
    if (angehaengt >= liste.anzahl) {
        liste.zeilen = ueberwacht;
        liste.anzahl = angehaengt;
        liste.programme = static_cast<int>(ueberwacht.size());
    }
    liste.zeilen << kTrenner << info.fileName << QString::number(info.fetches) << QString::number(info.currentMemory);
    return liste;
}

int TDBWart_Wartung::Eigene_Verbindungen(Wartungsdatenbank db) const
{
    int n = datenbank(db).isConnected() ? 1 : 0;
    if (db == Wartungsdatenbank::Quendra && m_dm.Quendra_SQL().isConnected())
        ++n;
    return n;
}

void TDBWart_Wartung::ausfuehren(Wartungsdatenbank db, const QString &sql) const
{
    fb::Transaction *tr = datenbank(db).defaultTransaction();
    if (!tr->isActive())
        tr->start();
    tr->executeImmediate(sql);
    if (tr->isActive())
        tr->commit();
}

void TDBWart_Wartung::Benachrichtige_Benutzer()
{
    ausfuehren(Wartungsdatenbank::Quendra, QStringLiteral("EXECUTE PROCEDURE p_QZINFORMATION"));
}

void TDBWart_Wartung::Fordere_Programmende_An()
{
    ausfuehren(Wartungsdatenbank::Quendra, QStringLiteral("EXECUTE PROCEDURE P_QZWARTUNG"));
}

void TDBWart_Wartung::Shutdown(Wartungsdatenbank db, const Dienstzugang &z)
{
    fb::Database &d = datenbank(db);
    if (d.isConnected()) {
        m_sweep[index(db)] = fb::databaseInfo(d).sweepInterval;
        if (db == Wartungsdatenbank::Quendra)
            m_dm.Close_Programmzugang();
        d.close();
    }
    // the second connection stays closed until the database is opened anew
    if (db == Wartungsdatenbank::Quendra && m_dm.Quendra_SQL().isConnected())
        m_dm.Quendra_SQL().close();
    dienst(z).shutdownDatabase(name(db, z), kShutdownSekunden);
    log(db, QStringLiteral("Datenbank heruntergefahren."));
}

void TDBWart_Wartung::Restart(Wartungsdatenbank db, const Dienstzugang &z)
{
    try {
        dienst(z).bringOnline(name(db, z));
    } catch (const fb::Error &e) {
        ablehnen(QString::fromUtf8(texte(db).restart) + QLatin1Char('"') + e.message() + QLatin1Char('"'));
    }
    log(db, QString::fromUtf8(texte(db).neuGestartet));
    fb::Database &d = datenbank(db);
    if (!d.isConnected())
        d.open();
}

void TDBWart_Wartung::Backup(Wartungsdatenbank db, const Dienstzugang &z, const QString &datei,
                             const fb::ServiceLine &zeile)
{
    log(db, QStringLiteral("Backup"));
    try {
        dienst(z).backup(name(db, z), datei);
    } catch (const fb::Error &e) {
        const QString meldung = QStringLiteral("Die Sicherung der Datenbank %1 in die Datei %2 ist fehlgeschlagen. "
                                               "Bitte prüfen Sie, ob der Ordner der Zieldatei besteht und beschreibbar "
                                               "ist, und starten Sie das Backup erneut.")
                                    .arg(name(db, z), datei);
        if (zeile)
            zeile(meldung);
        throw Wartungsfehler(meldung, ersteZeile(e.message()));
    }
    if (zeile)
        zeile(QStringLiteral("Backup erfolgreich beendet: die Datenbank %1 ist in der Datei %2 gesichert.")
                  .arg(name(db, z), datei));
}

void TDBWart_Wartung::oeffne(fb::Database &d, const Dienstzugang &z, const QString &datei)
{
    d.setDatabaseName(z.remote ? z.server.trimmed() + QLatin1Char(':') + datei : datei);
    d.setUserName(kSysdba);
    d.setPassword(z.passwort);
    d.open();
}

qint64 TDBWart_Wartung::pruefe(Wartungsdatenbank db, const Dienstzugang &z, const QString &datei) const
{
    fb::Database d;
    oeffne(d, z, datei);
    fb::Transaction t(&d);
    fb::Statement s(&d, &t);
    s.setSql(db == Wartungsdatenbank::Quendra
                 ? QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")
                 : QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    s.execute();
    const qint64 anzahl = s.eof() ? -1 : s.value(0).toLongLong();
    s.close();
    t.commit();
    d.close();
    if (anzahl < 0 || (db == Wartungsdatenbank::Nachschlag && anzahl == 0))
        throw fb::Error(QStringLiteral("Die wiederhergestellte Datenbank enthält keine Tabellen."));
    return anzahl;
}

void TDBWart_Wartung::Restore(Wartungsdatenbank db, const Dienstzugang &z, const QString &datei,
                              const fb::ServiceLine &zeile)
{
    log(db, QStringLiteral("Restore"));
    const QString ziel = name(db, z);
    const QString neu = ziel + QStringLiteral(".restore");
    const QString alt = ziel + QStringLiteral(".vor_restore");
    // the files are renamed here when the database's folder is one of this
    // machine (the engine here, or a server on it)
    const bool hier = !z.remote || QFileInfo::exists(ziel);
    const QString unveraendert = QStringLiteral("Die Datenbank %1 ist unverändert geblieben.").arg(ziel);
    auto scheitern = [&](const QString &was, const QString &tun, const QString &detail) {
        if (hier)
            QFile::remove(neu);
        const QString meldung = QStringLiteral("Restore fehlgeschlagen: %1 %2 %3").arg(was, unveraendert, tun);
        if (zeile)
            zeile(meldung);
        throw Wartungsfehler(meldung, detail);
    };
    const QString andereDatei = QStringLiteral(
        "Bitte wählen Sie eine vollständige Sicherungsdatei (Backup) und starten Sie den Restore erneut.");
    if (hier && !z.remote && !QFileInfo(datei).isFile())
        scheitern(QStringLiteral("Die Sicherungsdatei %1 gibt es nicht.").arg(datei), andereDatei, QString());
    if (hier)
        QFile::remove(neu);
    // gbak ends a whole restore with its closing line; a backup cut short
    // ends without it (the engine on this machine even without an error)
    QString letzte;
    bool beendet = false;
    const fb::ServiceLine mitlesen = [&](const QString &z) {
        if (!z.trimmed().isEmpty())
            letzte = z.trimmed();
        if (z.contains(QLatin1String(kGbakEnde)))
            beendet = true;
        if (zeile)
            zeile(z);
    };
    const QString keineSicherung =
        QStringLiteral("Die Datei %1 ließ sich nicht als Sicherung einlesen; sie ist keine Datensicherung, leer oder "
                       "unvollständig.")
            .arg(datei);
    try {
        dienst(z).restore(datei, neu, kSeitengroesse, kSeitenpuffer, mitlesen);
    } catch (const fb::Error &e) {
        scheitern(keineSicherung, andereDatei, ersteZeile(e.message()));
    }
    if (!beendet)
        scheitern(keineSicherung, andereDatei,
                  letzte.isEmpty() ? QStringLiteral("gbak hat die Wiederherstellung nicht abgeschlossen.") : letzte);
    qint64 anzahl = 0;
    try {
        anzahl = pruefe(db, z, neu);
    } catch (const std::exception &e) {
        scheitern(
            QStringLiteral("Die aus %1 wiederhergestellte Datenbank läßt sich nicht öffnen oder lesen.").arg(datei),
            andereDatei, ersteZeile(QString::fromUtf8(e.what())));
    }
    const QString pruefung = db == Wartungsdatenbank::Quendra ? QStringLiteral("%1 Verträge").arg(anzahl)
                                                              : QStringLiteral("%1 Tabellen").arg(anzahl);
    // the restored database takes the place of one shut down for the
    // maintenance and stays so until the administrator ends it: no
    // workstation logs in while the remaining steps run
    const auto herunterfahren = [&](const QString &datei) {
        try {
            dienst(z).shutdownDatabase(datei, 0);
        } catch (const fb::Error &e) {
            scheitern(QStringLiteral("Die wiederhergestellte Datenbank läßt sich nicht herunterfahren."),
                      QStringLiteral("Bitte starten Sie den Restore erneut."), ersteZeile(e.message()));
        }
    };
    if (hier) {
        herunterfahren(neu);
        QFile::remove(alt);
        if (!QFile::rename(ziel, alt))
            scheitern(QStringLiteral("Die Datenbankdatei läßt sich nicht umbenennen."),
                      QStringLiteral("Bitte prüfen Sie die Schreibrechte im Ordner der Datenbank."), QString());
        if (!QFile::rename(neu, ziel)) {
            QFile::rename(alt, ziel);
            scheitern(QStringLiteral("Die wiederhergestellte Datei %1 läßt sich nicht an die Stelle der Datenbank "
                                     "setzen.")
                          .arg(neu),
                      QStringLiteral("Bitte prüfen Sie die Schreibrechte im Ordner der Datenbank."), QString());
        }
        QFile::remove(alt);
    } else {
        // a folder only the server reaches: the backup has just been read
        // whole into the file beside, so the server now restores it in
        // place of the database and drops the checked file
        try {
            dienst(z).restore(datei, ziel, kSeitengroesse, kSeitenpuffer, {});
        } catch (const fb::Error &e) {
            const QString meldung =
                QStringLiteral("Restore fehlgeschlagen: Die Datenbank %1 ließ sich nicht ersetzen. Die geprüfte "
                               "Wiederherstellung liegt auf dem Server unter %2.")
                    .arg(ziel, neu);
            if (zeile)
                zeile(meldung);
            throw Wartungsfehler(meldung, ersteZeile(e.message()));
        }
        // a workstation that came in meanwhile is sent away at once
        dienst(z).shutdownDatabase(ziel, 0);
        fb::Database d;
        oeffne(d, z, neu);
        d.drop();
    }
    if (zeile)
        zeile(QStringLiteral("Restore erfolgreich beendet: die Datenbank %1 ist aus %2 wiederhergestellt (%3).")
                  .arg(ziel, datei, pruefung));
}

void TDBWart_Wartung::Setze_Sweep_Intervall(Wartungsdatenbank db, const Dienstzugang &z, const QString &text)
{
    bool ok = false;
    const qulonglong wert = text.trimmed().toULongLong(&ok);
    if (!ok || text.trimmed().startsWith(QLatin1Char('+')) || wert > 0xffffffffULL)
        ablehnen(
            QStringLiteral("'%1' ist kein gültiges Sweep-Intervall (eine ganze Zahl von 0 bis 4294967295).").arg(text));
    log(db, QString::fromUtf8(texte(db).sweepIntervall));
    dienst(z).setSweepInterval(name(db, z), static_cast<quint32>(wert));
    m_sweep[index(db)] = static_cast<qint64>(wert);
}

qint64 TDBWart_Wartung::Sweep_Intervall(Wartungsdatenbank db) const
{
    return m_sweep[index(db)];
}

void TDBWart_Wartung::Sweep(Wartungsdatenbank db, const Dienstzugang &z, const fb::ServiceLine &zeile)
{
    log(db, QStringLiteral("Sweep auslösen"));
    dienst(z).sweep(name(db, z), zeile);
    if (zeile)
        zeile(kSweepFertig);
}

bool TDBWart_Wartung::Lese_Shadow(Wartungsdatenbank db, QString &datei, QStringList &zeilen) const
{
    fb::Transaction *tr = datenbank(db).defaultTransaction();
    if (!tr->isActive())
        tr->start();
    datei.clear();
    zeilen.clear();
    {
        fb::Statement s(&datenbank(db), tr);
        s.setSql(QStringLiteral("SELECT RDB$FILE_NAME FROM\nRDB$FILES\nWHERE RDB$SHADOW_NUMBER > 0"));
        s.execute();
        for (; !s.eof(); s.next()) {
            const QString f = s.asString(0).trimmed();
            if (zeilen.isEmpty())
                datei = f;
            zeilen << f;
        }
    }
    tr->rollback();
    return !zeilen.isEmpty();
}

void TDBWart_Wartung::Shadow_Umschalten(Wartungsdatenbank db, const QString &datei)
{
    QString vorhanden;
    QStringList zeilen;
    if (Lese_Shadow(db, vorhanden, zeilen)) {
        log(db, QStringLiteral("Shadow deaktivieren."));
        ausfuehren(db, QStringLiteral("DROP SHADOW 1;"));
        return;
    }
    // the file name stands in the statement: one that could end its text is refused
    const QString f = datei.trimmed();
    if (f.isEmpty() || f.contains(QLatin1Char('"')) || f.contains(QLatin1Char('\n')) || f.contains(QLatin1Char('\r')))
        ablehnen(QStringLiteral("Bitte geben Sie eine gültige Shadowdatei an (ohne Anführungszeichen)."));
    log(db, QStringLiteral("Shadow aktivieren."));
    ausfuehren(db, QStringLiteral("CREATE SHADOW 1 MANUAL \"%1\";").arg(f));
}

} // namespace qz::dbwart
