#pragma once

// A workplace on a fresh main database with the statistics data module,
// whose settings point the statistics and the system folder at temporary
// folders of their own, and the key tables below the system folder.

#include "core/tmodulspezifische_einstellungen.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "platform/firebird/database.h"
#include "schema/beispielbestand.h"
#include "schema/startlisten.h"
#include "tests/support/tabellenstand.h"
#include "tests/support/vertragsdatenbank.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace qz::test {

class Statistiklauf : public VertragsDatenbankTest
{
protected:
    Statistiklauf()
        : dm(arbeitsplatz())
        , modul(dm->Dienste().Datenbank)
    {
        Ordner_Eintragen();
    }

    // The workplace on the example collection as `qzschema beispiel` makes
    // it (the delivered lists, then `anzahl` contracts) with the sample key
    // tables of a folder.
    Statistiklauf(int anzahl, const QString &schluesseltabellen)
        : dm(Beispielarbeitsplatz(anzahl))
        , modul(dm->Dienste().Datenbank)
    {
        Ordner_Eintragen();
        Schluesseltabellen_Kopieren(schluesseltabellen);
    }

    // The statistics and the system folder in the settings, and the sender.
    void Ordner_Eintragen()
    {
        window.settings.Pfad_Statistiken = statistik.path() + QLatin1Char('/');
        window.settings.Pfad_System = system.path() + QLatin1Char('/');
        Absender_Eintragen(window.settings);
    }

    // The example collection in the main database (a copy of the run's, see
    // Beispielvertraege_Kopieren), before the workplace connects.
    std::unique_ptr<TDM_Datenbanken> Beispielarbeitsplatz(int anzahl)
    {
        EXPECT_TRUE(Beispielvertraege_Kopieren(path(), anzahl, true));
        return arbeitsplatz();
    }

    // The sender of the statistics messages as an office keeps it in its
    // settings.
    static void Absender_Eintragen(TModulspezifische_Einstellungen &m)
    {
        m.SetCore_Benutzer(QStringLiteral("DEMELD4711"));
        m.SetCore_Organisation(QStringLiteral("Gutachterausschuss Weilingen"));
        m.SetCore_Strasse(QStringLiteral("Marktplatz"));
        m.SetCore_HNr(QStringLiteral("1"));
        m.SetCore_PLZ(QStringLiteral("12345"));
        m.SetCore_Ort(QStringLiteral("Weilingen"));
    }

    // Copies the key tables of a folder (each subfolder one delivery's)
    // below "Schluesseltabellen/" of the system folder.
    void Schluesseltabellen_Kopieren(const QString &quelle)
    {
        QDirIterator it(quelle, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString datei = it.next();
            const QString ziel =
                system.filePath(QStringLiteral("Schluesseltabellen/") + QDir(quelle).relativeFilePath(datei));
            QDir().mkpath(QFileInfo(ziel).absolutePath());
            QFile::copy(datei, ziel);
        }
    }

    // The message of a key table missing from its folder below
    // "Schluesseltabellen/" of the system folder.
    QString Fehlende_Tabelle(const QString &ordner, const QString &datei,
                             const QString &von = QStringLiteral("von ihrem Statistischen Landesamt")) const
    {
        return QStringLiteral("Die Schlüsseltabelle \"") + datei
               + QStringLiteral("\" fehlt. Die Geschäftsstelle erhält sie ") + von
               + QStringLiteral(" und legt sie in den Ordner \"")
               + QDir::toNativeSeparators(system.filePath(QStringLiteral("Schluesseltabellen/") + ordner))
               + QStringLiteral("\".");
    }

    // Writes a key table ("<delivery>/<file>") below "Schluesseltabellen/"
    // of the system folder.
    void Schluesseldatei(const QString &name, const QByteArray &inhalt)
    {
        const QString ziel = system.filePath(QStringLiteral("Schluesseltabellen/") + name);
        QDir().mkpath(QFileInfo(ziel).absolutePath());
        QFile f(ziel);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

    std::unique_ptr<TDM_Datenbanken> dm;
    TdmDBXStatistischeLandesaemter modul;
    QTemporaryDir statistik;
    QTemporaryDir system;
};

} // namespace qz::test
