// The small file links of the purchase-price map: Riwa-GIS (kind 5), Cismet
// (kind 7) and HD GIS (kind 8), and the read-backs of Cismet and HD GIS.

#include "gis/map/tform_giskaufpreiskarte.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/lesegrenzen.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "gis/links/gis_austauschdatei.h"
#include "gis/links/gis_vertragsliste.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

void info(const QString &t)
{
    qz::MessageDlg(t, qz::MessageType::Information, qz::DialogButton::Ok);
}

void warnung(const QString &t)
{
    qz::MessageDlg(t, qz::MessageType::Warning, qz::DialogButton::Ok);
}

void fehler(const QString &t)
{
    qz::MessageDlg(t, qz::MessageType::Error, qz::DialogButton::Ok);
}

// A file of the link may be written: its folder is given and made, an old
// file goes. False after the message.
bool vorbereiten(const QString &datei, const QString &keinPfad)
{
    // QFileInfo gives "." as the folder of a bare file name such as "karte.txt", so a setting
    // without a folder is turned down just like an empty one.
    const QString ordner = QFileInfo(datei).path();
    if (datei.trimmed().isEmpty() || ordner.trimmed().isEmpty() || ordner == QLatin1String(".")) {
        info(keinPfad);
        return false;
    }
    // The old file goes before the caller runs its query, so a file that cannot be deleted ends
    // the action early, and a later failure cannot leave old contents that look like a new result.
    if (QFile::exists(datei) && !QFile::remove(datei)) {
        info(QStringLiteral("Es existiert bereits eine Austauschdatei.\r\nDiese kann nicht gelöscht werden."));
        return false;
    }
    // mkpath makes missing parent folders as well and accepts a folder that is already there.
    QDir().mkpath(ordner);
    return true;
}

// Null becomes an empty field, not "0.00", so a missing price stays apart from a price of zero.
// The C locale keeps the point as decimal sign whatever the user's settings are: 1234.5 gives
// "1234.50".
QString zwei(const QVariant &v)
{
    return v.isNull() ? QString() : QLocale::c().toString(v.toDouble(), 'f', 2);
}

// Throws when the file cannot be opened, so the callers wrap the call in a try. The QFile closes
// on return, which matters because both readers delete the file afterwards and Windows can refuse
// to delete an open one.
QStringList zeilenDerDatei(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        throw qz::Exception(f.errorString());
    return qz::Lesegrenzen::Lies_Zeilen(f, qz::Lesegrenzen::Pruefe_Ganze_Textdatei(f), false, qz::vonWin1252);
}

} // namespace

// Writes one line per parcel row of the contracts in m_ids below a header, then starts the client,
// but only when GetRiwaGIS_Terminalserver says so. The file has to be complete before that start.
void TForm_GISKaufpreiskarte::Schreibe_RiwaGIS_Datei()
{
    if (!m_u.Modul || !m_u.Datenbank)
        return;
    const QString datei = m_u.Modul->GetRiwaGIS_Datei();
    if (!vorbereiten(datei, QStringLiteral("Es wurde kein gültiger Pfad für den Dateinamen angegeben.\r\nBitte ändern "
                                           "Sie die Programmeinstellungen.")))
        return;
    {
        // The object held in w lives until the closing brace, so it is gone before the program
        // start and the messages below.
        const auto w = warten(QStringLiteral("Flurstücksdaten werden selektiert und geschrieben."));
        const QList<int> ids = qz::gis::Vertragsliste(m_ids);
        QStringList zeilen {
            QStringLiteral("KFNR;GEMARKUNG;FLUR;ZAEHLER;NENNER;RECHTSWERT;HOCHWERT;PREIS;BONITAET;FLAECHE")};
        // Without contracts the placeholder list would be empty, and "IN ()" is not valid SQL. The
        // query is skipped then and the file holds just the header.
        if (!ids.isEmpty()) {
            std::unique_ptr<qz::fb::Transaction> t = m_u.Datenbank->Create_IBTransaction();
            t->setOptions(qz::fb::TransactionOptions::lists());
            t->start();
            qz::fb::Statement s(&m_u.Datenbank->Hauptdatenbank(), t.get());
            // The outer joins keep contracts that have no TEILEIGENTUM or SACHWERT row, with null
            // prices; the inner joins drop contracts without a parcel. The loop below reads by
            // position, so the column order must not change on its own.
            s.setSql(
                QStringLiteral("SELECT V.REG_NR_STR, V.REG_JAHR, V.ART, V.KAUFPREIS_QM, V.BONITAET, TE.REL_KAUFPREIS, "
                               "SW.BER_KP_WFNF, F.GEMARKUNG, F.FLUR, F.FLURSTUCK_1, F.FLURSTUCK_2, F.FLAECHE, "
                               "F.TEILFLAECHE, F.GK_R, F.GK_H FROM FLURSTUECKE F JOIN GRUNDBUCH GB ON "
                               "F.ID_GRUNDBUCH = GB.ID JOIN VERTRAGSDATEN V ON GB.ID_VERTRAGSDATEN = V.ID LEFT OUTER "
                               "JOIN TEILEIGENTUM TE ON TE.ID_VERTRAGSDATEN = V.ID LEFT OUTER JOIN SACHWERT SW ON "
                               "SW.ID_VERTRAGSDATEN = V.ID WHERE V.ID IN (%1) ORDER BY V.ID, F.ID")
                    .arg(qz::gis::Platzhalter(ids.size())));
            for (int i = 0; i < ids.size(); ++i)
                s.param(i).setValue(ids.at(i));
            s.execute();
            while (!s.eof()) {
                // A null ART counts as 0 and so falls into the general case, which takes
                // KAUFPREIS_QM.
                const int art = s.isNull(2) ? 0 : int(s.asInteger(2));
                const bool bebaut = art == 2;
                // ART picks the price column: 2 takes BER_KP_WFNF, while 5, 6, 12 and 14 take
                // REL_KAUFPREIS; other values take KAUFPREIS_QM. A null in the chosen column
                // leaves the field empty, with no fallback to another one.
                const bool eigentum = art == 5 || art == 6 || art == 12 || art == 14;
                QStringList f {s.asString(0).trimmed() + QLatin1Char('/') + s.asString(1).trimmed(),
                               s.asString(7).trimmed(),
                               s.asString(8).trimmed(),
                               s.asString(9).trimmed(),
                               s.asString(10).trimmed(),
                               zwei(s.value(13)),
                               zwei(s.value(14)),
                               zwei(bebaut     ? s.value(6)
                                    : eigentum ? s.value(5)
                                               : s.value(3))};
                QString zeile = f.join(QLatin1Char(';'));
                // For the remaining kinds BONITAET and the area follow, closed by a semicolon. A
                // TEILFLAECHE above zero wins over FLAECHE: with 120 and 500 and a BONITAET of 60
                // the line ends in ";60;120;", with a null TEILFLAECHE in ";60;500;".
                if (!bebaut && !eigentum) {
                    const double teil = s.isNull(12) ? 0 : s.asDouble(12);
                    const QVariant flaeche = teil > 0 ? s.value(12) : s.value(11);
                    zeile += QLatin1Char(';') + (s.isNull(4) ? QString() : QLocale::c().toString(s.asDouble(4)))
                             + QLatin1Char(';')
                             + (flaeche.isNull() ? QString() : QLocale::c().toString(flaeche.toDouble()))
                             + QLatin1Char(';');
                }
                zeilen << zeile;
                s.next();
            }
            s.close();
            t->commit();
        }
        qz::gis::Schreibe_Textzeilen(datei, zeilen);
    }
    if (!m_u.Modul->GetRiwaGIS_Terminalserver())
        return;
    QString programm;
    // The call fills programm. A false result is reported as an uninstalled client; after a true
    // one the path must still name an existing file.
    if (!m_u.Modul->Get_RiwaGIS_Programm(programm)) {
        warnung(
            QStringLiteral("Der Riwa-GIS Client wurde deinstalliert.\r\nEin automatischer Aufruf ist nicht möglich."));
    } else if (QFileInfo(programm).isFile()) {
        if (!Starte_Programm(programm, {}, false, false))
            fehler(QStringLiteral("Fehler beim Aufruf des Riwa-Clients.\r\n") + programm);
    } else {
        warnung(QStringLiteral("Die EXE-Datei des Riwa-Client konnte unter dem eingetragenen Pfad:\r\n") + programm
                + QStringLiteral("\r\nnicht gefunden werden."));
    }
}

// No file is written for this link: the contract IDs travel in the browser's command line,
// appended to the configured address. Both the address and the browser must be set, otherwise a
// message ends the call.
void TForm_GISKaufpreiskarte::Starte_Cismet()
{
    const QString adresse = m_u.Modul ? m_u.Modul->GetCismet_URL().trimmed() : QString();
    if (adresse.isEmpty()) {
        info(QStringLiteral("Es wurde keine URL für den Aufruf von Cismet angegeben.\r\nBitte ändern Sie die "
                            "Programmeinstellungen."));
        return;
    }
    const QString browser = m_u.Browserpfad ? m_u.Browserpfad() : QString();
    if (browser.isEmpty()) {
        info(QStringLiteral("Es wurde kein Webbrowser angegeben.\r\nBitte ändern Sie die Programmeinstellungen."));
        return;
    }
    const auto w = warten(QStringLiteral("Vertragsdaten werden selektiert und geschrieben."));
    // the list joins the address only as whole numbers
    QStringList ids;
    for (int id : qz::gis::Vertragsliste(m_ids))
        ids << QString::number(id);
    // IDs 12 and 15 are appended as "12,15". Joining an empty list gives an empty text, so without
    // contracts the browser gets the plain address.
    Starte_Programm(browser, {adresse + ids.join(QLatin1Char(','))}, false, false);
}

// Writes one line per contract, without a header, and then starts the client without asking a
// switch, unlike the Riwa link.
void TForm_GISKaufpreiskarte::Schreibe_HDGIS_Datei()
{
    if (!m_u.Modul || !m_u.Datenbank)
        return;
    const QString datei = m_u.Modul->GetHDGisExportDatei();
    if (!vorbereiten(datei,
                     QStringLiteral("Es wurde kein gültiger Pfad für den Dateinamen [Export-Datei] angegeben.\r\n"
                                    "Bitte ändern Sie die Programmeinstellungen.")))
        return;
    {
        const auto w = warten(QStringLiteral("Flurstücksdaten werden selektiert und geschrieben."));
        const QList<int> ids = qz::gis::Vertragsliste(m_ids);
        QStringList zeilen;
        if (!ids.isEmpty()) {
            std::unique_ptr<qz::fb::Transaction> t = m_u.Datenbank->Create_IBTransaction();
            t->setOptions(qz::fb::TransactionOptions::lists());
            t->start();
            qz::fb::Statement s(&m_u.Datenbank->Hauptdatenbank(), t.get());
            s.setSql(QStringLiteral("SELECT REG_NR_STR, REG_JAHR FROM VERTRAGSDATEN WHERE ID IN (%1) ORDER BY ID")
                         .arg(qz::gis::Platzhalter(ids.size())));
            for (int i = 0; i < ids.size(); ++i)
                s.param(i).setValue(ids.at(i));
            s.execute();
            while (!s.eof()) {
                // Number and year are joined without a separator: "0123" and "1999" give
                // "01231999".
                zeilen << s.asString(0).trimmed() + s.asString(1).trimmed();
                s.next();
            }
            s.close();
            t->commit();
        }
        qz::gis::Schreibe_Textzeilen(datei, zeilen);
    }
    info(QStringLiteral("Die Austauschdatei \"%1\" wurde erfolgreich erstellt!").arg(datei));
    const QString programm = m_u.Modul->GetHDGisSchnittstelle();
    if (QFileInfo(programm).isFile()) {
        if (!Starte_Programm(programm, {}, false, false))
            fehler(QStringLiteral("Fehler beim Aufruf des GIS-Clients.\r\n") + programm);
    } else {
        warnung(QStringLiteral("Die EXE-Datei des GIS-Client konnte unter dem eingetragenen Pfad:\r\n") + programm
                + QStringLiteral("\r\nnicht gefunden werden."));
    }
}

// Works on the passed u alone, not on m_u. Reading is all or nothing: one bad line ends it,
// nothing reaches Suchergebnis, and the file stays on disk.
void TForm_GISKaufpreiskarte::Lese_Cismet_Datei(const Umgebung &u)
{
    const QString datei = u.Modul ? u.Modul->GetCismet_Austauschdatei() : QString();
    if (datei.isEmpty() || !QFile::exists(datei)) {
        fehler(QStringLiteral("Es konnte keine Austauschdatei ermittelt werden,\r\nbitte führen Sie die Selektion in "
                              "Cismet erneut durch, \r\nbzw. überprüfen Sie Ihre Programmeinstellungen."));
        return;
    }
    QStringList ids;
    try {
        for (const QString &z : zeilenDerDatei(datei)) {
            if (z.trimmed().isEmpty())
                continue;
            bool ok = false;
            // The conversion just tests the line; the text itself is passed on. A value outside
            // the int range fails too, so 3000000000 gets the same message as letters do.
            z.toInt(&ok);
            if (!ok) {
                fehler(QStringLiteral("In der Austauschdatei dürfen nur Zahlen aufgeführt sein."));
                return;
            }
            ids << z;
        }
    } catch (const std::exception &e) {
        fehler(qz::Meldung_Von(e));
        return;
    }
    if (ids.isEmpty()) {
        fehler(QStringLiteral("Es wurden keine darzustellenden Verträge übergeben."));
        return;
    }
    if (u.Suchergebnis)
        u.Suchergebnis(222, ids);
    // Reached only after the IDs were handled; the error paths above return earlier and keep the
    // file.
    if (!QFile::remove(datei))
        fehler(QStringLiteral("Die Austauschdatei [Cismet-Ergebnis] konnte nicht gelöscht werden.\r\nDatei: ") + datei);
}

// Unlike the Cismet reader, this one trims the lines but does not test them as numbers, and it
// passes the list on even when it has no entries, under 223 instead of 222.
void TForm_GISKaufpreiskarte::Lese_HDGIS_Datei(const Umgebung &u)
{
    const QString datei = u.Modul ? u.Modul->GetHDGisImportDatei() : QString();
    if (datei.isEmpty() || !QFile::exists(datei)) {
        fehler(
            QStringLiteral("Es konnte keine Austauschdatei ermittelt werden,\r\nbitte führen Sie die Selektion im GIS "
                           "erneut durch."));
        return;
    }
    QStringList zeilen;
    try {
        for (const QString &z : zeilenDerDatei(datei))
            zeilen << z.trimmed();
    } catch (const std::exception &e) {
        fehler(qz::Meldung_Von(e));
        return;
    }
    if (u.Suchergebnis)
        u.Suchergebnis(223, zeilen);
    // Looking for the file again allows for it having vanished while Suchergebnis ran; that is not
    // reported as an error.
    if (QFile::exists(datei) && !QFile::remove(datei))
        fehler(QStringLiteral("Eine Austauschdatei konnte nicht gelöscht werden.\r\nDatei: ") + datei);
}
