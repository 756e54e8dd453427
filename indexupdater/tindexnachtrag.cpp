/*
 * Carries out the index update for one target program and reports through message boxes, without
 * any drawing. Init_Programm has to come first: it creates the settings object that
 * Passwort_Uebernehmen writes to and fills the public entry fields. The window then copies its own
 * entries into these fields, and each action checks the path, connects from the fields and only
 * then goes on. A run answers with a Lauf value, of which Veraltet comes without a message because
 * the caller shows it. Schliessen stores the folder, drops the settings and disconnects.
 */
#include "indexupdater/tindexnachtrag.h"

#include "core/dialogs.h"
#include "indexupdater/bpi_arbeitsmappe.h"
#include "indexupdater/verbindungsangabe.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <exception>
#include <memory>
#include <vector>

namespace qz::indexupdater {

namespace {

QString ti_Modulname(Programm p)
{
    return p == Programm::Talvo ? QStringLiteral("TALVO/VOSSIK") : QStringLiteral("Quendra");
}

void ti_Melden(const QString &text, MessageType art)
{
    MessageRequest m;
    m.text = text;
    m.type = art;
    Dialogs::current().message(m);
}

} // namespace

TIndexnachtrag::TIndexnachtrag() = default;
TIndexnachtrag::~TIndexnachtrag() = default;

// The old connection is closed before the settings are replaced. Verbinde_Datenbank reads Remote,
// Server, Unix, Passwort and Datenbankeingabe, so it must follow all of these assignments. The
// workbook path is read only over an open connection; without one Exceldatei keeps its earlier
// value.
void TIndexnachtrag::Init_Programm(Programm p)
{
    dm.DB_Close();
    Einstellungen = std::make_unique<TEinstellungen>(ti_Modulname(p));
    Remote = Einstellungen->b_Remote;
    Unix = Einstellungen->b_Unix;
    Passwort = Einstellungen->s_SYSDBA_Passwort;
    Server = Remote ? Einstellungen->s_SERVER_IP : QStringLiteral("localhost");
    dm.setProArt(p);
    Datenbankeingabe = dm.Datenbank();
    if (Verbinde_Datenbank())
        Exceldatei = dm.Lese_BPIExceldatei();
}

bool TIndexnachtrag::Verbinde_Datenbank()
{
    QString fehler;
    const auto a = Verbindung_Bilden(Datenbankeingabe, dm.ProArt(), Remote, Server, Unix, fehler);
    // Without a connection text the call fails; when fehler is empty as well, it fails silently.
    if (!a) {
        if (!fehler.isEmpty())
            ti_Melden(fehler, MessageType::Information);
        return false;
    }
    if (!dm.DB_Open(a->verbindung, Passwort)) {
        ti_Melden(Verbindungsfehler(a->verbindung), MessageType::Error);
        return false;
    }
    // Only reached after DB_Open succeeded, so a path that did not connect never replaces the
    // stored folder here.
    dm.SetDatenbankpfad(a->ordner);
    return true;
}

bool TIndexnachtrag::Eingabe_Vorhanden()
{
    if (!Datenbankeingabe.trimmed().isEmpty())
        return true;
    ti_Melden(QString::fromUtf8(kKeinDatenbankpfad), MessageType::Information);
    return false;
}

TIndexnachtrag::Lauf TIndexnachtrag::Aktualisieren()
{
    // The order matters: a blank path has already been reported by the first call, and the short
    // circuit then skips the connection attempt.
    if (!Eingabe_Vorhanden() || !Verbinde_Datenbank())
        return Lauf::Abgebrochen;
    std::optional<std::vector<Reihenaenderung>> aenderungen;
    try {
        aenderungen = dm.BPI_Aktualisieren();
        if (!aenderungen)
            return Lauf::Veraltet;
    } catch (const std::exception &e) {
        ti_Melden(QStringLiteral("Die Baupreisindextabellen wurden nicht geändert:\n") + QString::fromUtf8(e.what()),
                  MessageType::Error);
        return Lauf::Abgebrochen;
    }
    // Asked before the report, so a refused run does not announce changes.
    if (dm.Abgelehnt())
        return Lauf::Abgebrochen;
    ti_Melden(Aenderungsbericht(Titel(), *aenderungen), MessageType::Information);
    return Lauf::Fertig;
}

TIndexnachtrag::Lauf TIndexnachtrag::Einlesen()
{
    if (!Eingabe_Vorhanden() || !Verbinde_Datenbank())
        return Lauf::Abgebrochen;
    // Quotes go first, then the blanks they enclosed: " C:\BPI.xls " with its quotes becomes
    // C:\BPI.xls.
    const QString datei = QString(Exceldatei).remove(QLatin1Char('"')).trimmed();
    if (datei.isEmpty() || !QFileInfo(datei).isFile()) {
        ti_Melden(QStringLiteral("Die Arbeitsmappe \"%1\" gibt es nicht.").arg(datei), MessageType::Information);
        return Lauf::Abgebrochen;
    }
    BPI_Einlesung e;
    try {
        // Outdated tables end the run before the workbook is opened.
        if (!dm.Pruefe_Datenbankstand(QStringLiteral("DATUM")))
            return Lauf::Veraltet;
        e = Lese_BPI_Arbeitsmappe(datei);
    } catch (const std::exception &f) {
        ti_Melden(QStringLiteral("Die Arbeitsmappe wurde nicht eingelesen:\n") + QString::fromUtf8(f.what()),
                  MessageType::Error);
        return Lauf::Abgebrochen;
    }
    if (e.Reihen.isEmpty()) {
        ti_Melden(QStringLiteral("Die Arbeitsmappe enthält ab dem dritten Tabellenblatt weder \"D - QW (2015)\" noch "
                                 "\"D - Gebäudetypen QW (2015)\". Die Baupreisindextabellen bleiben unverändert."),
                  MessageType::Information);
        return Lauf::Abgebrochen;
    }
    // the series files hold every series: those the workbook lacks as shipped
    schema::Baupreisindexreihen reihen = e.Reihen;
    // Fills up only the copy meant for the files. BPI_Einlesen below receives e.Reihen, so series
    // added here are not handed to the tables.
    for (schema::Baupreisindexreihe r : schema::kBaupreisindexreihen)
        if (!reihen.contains(r))
            reihen[r] = schema::Baupreisindex_Lieferung(r);
    // The three-argument arg() replaces all places in one pass, so a "%2" inside the workbook's
    // name stays plain text.
    const std::pair<QString, QString> texte = schema::Baupreisindex_Dateitexte(
        reihen, QStringLiteral("Arbeitsmappe %1 (%2), eingelesen am %3")
                    .arg(QFileInfo(datei).fileName(), e.Blaetter.join(QStringLiteral(", ")),
                         QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    const QDir ordner(Reihenordner.isEmpty() ? QDir::currentPath() : Reihenordner);
    QStringList dateien;
    std::optional<std::vector<Reihenaenderung>> aenderungen;
    try {
        // Both files are opened and written before the first commit. QSaveFile replaces its target
        // only on commit, so if the second file cannot be opened, the first is discarded with
        // ziele and both old files remain.
        aenderungen = dm.BPI_Einlesen(e.Reihen, datei, [&] {
            std::vector<std::unique_ptr<QSaveFile>> ziele;
            for (int i = 0; i < 2; ++i) {
                dateien << ordner.filePath(QLatin1String(schema::kBaupreisindexDateien[i]));
                auto &f = ziele.emplace_back(std::make_unique<QSaveFile>(dateien.last()));
                if (!f->open(QIODevice::WriteOnly) || f->write((i == 0 ? texte.first : texte.second).toUtf8()) < 0)
                    throw std::runtime_error(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.")
                                                 .arg(dateien.last())
                                                 .toStdString());
            }
            for (auto &f : ziele)
                if (!f->commit())
                    throw std::runtime_error(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.")
                                                 .arg(f->fileName())
                                                 .toStdString());
        });
        if (!aenderungen)
            return Lauf::Veraltet;
    } catch (const std::exception &f) {
        ti_Melden(QStringLiteral("Die Baupreisindextabellen wurden nicht geändert:\n") + QString::fromUtf8(f.what()),
                  MessageType::Error);
        return Lauf::Abgebrochen;
    }
    if (dm.Abgelehnt())
        return Lauf::Abgebrochen;
    // The cleaned path is taken over only after a completed run; the window reads it back from
    // here.
    Exceldatei = datei;
    ti_Melden(
        Aenderungsbericht(QStringLiteral("Baupreisindex Update ") + Baupreisindex_Stand(e.Reihen), *aenderungen)
            + QStringLiteral("\nDie Indexreihe steht in \"%1\" und \"%2\".").arg(dateien.value(0), dateien.value(1)),
        MessageType::Information);
    return Lauf::Fertig;
}

bool TIndexnachtrag::Passwort_Uebernehmen(const QString &neu)
{
    if (!Eingabe_Vorhanden())
        return false;
    // Set before connecting because Verbinde_Datenbank reads the member. A blank path has returned
    // by now with the old password untouched.
    Passwort = neu;
    if (!Verbinde_Datenbank())
        return false; // tried again with the next action, never stored
    Einstellungen->s_SYSDBA_Passwort = neu;
    Einstellungen->b_Remote = Remote;
    Einstellungen->b_Unix = Unix;
    // A local connection leaves the stored address alone; otherwise "localhost" would overwrite
    // it.
    if (Remote)
        Einstellungen->s_SERVER_IP = Server.trimmed();
    // A failed write is shown, yet the result stays true: it says that the connection stands, not
    // that the settings were saved.
    try {
        Einstellungen->Schreibe_Registry();
    } catch (const std::exception &e) {
        ti_Melden(QString::fromUtf8(e.what()), MessageType::Error);
    }
    return true;
}

bool TIndexnachtrag::Anzeigen_Vorbereiten()
{
    return Eingabe_Vorhanden() && Verbinde_Datenbank();
}

void TIndexnachtrag::Schliessen()
{
    const QString e = Datenbankeingabe.trimmed();
    if (!dm.Verbunden() || dm.Verbindung() != e) {
        // Cuts the program's database file name out of the entry, whatever its case, so that a
        // folder is stored. With a file name of X.GDB, C:\Daten\x.gdb leaves C:\Daten\.
        QString ordner = e;
        const QString datei = Datenbankdatei(dm.ProArt());
        const qsizetype p = ordner.indexOf(datei, 0, Qt::CaseInsensitive);
        if (p >= 0)
            ordner.remove(p, datei.size());
        dm.SetDatenbankpfad(ordner);
    }
    Einstellungen.reset();
    try {
        dm.DB_Close();
    } catch (const std::exception &) {
        // the server or the engine is already going (a termination signal):
        // nothing of the run is open, only the reading transaction is lost
    }
}

// Static, so the window can set its title in the constructor, before Init_Programm has run.
QString TIndexnachtrag::Titel()
{
    return QStringLiteral("Baupreisindex Update ") + Baupreisindex_Stand();
}

} // namespace qz::indexupdater
