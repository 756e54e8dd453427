/*
 * Collects the settings for document generation into one value object. Module and workstation
 * settings come from the main window link, or from default-constructed objects when the link has
 * none; user and opening flag come from the services passed in. The result holds its own copies,
 * so it outlives those fallback objects.
 */
#include "documents/texteinstellungen.h"

#include "core/dienste.h"
#include "core/mainwindowlink.h"
#include "core/tdbeinstellungen.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"

#include <QDir>

namespace qz::documents {

namespace {

// An empty path stays empty, because adding "/" would turn it into the root folder. On Windows
// "C:\Texte" becomes "C:/Texte/", so file names can be appended directly.
QString ordner(const QString &pfad)
{
    if (pfad.isEmpty())
        return pfad;
    QString p = QDir::fromNativeSeparators(pfad);
    return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
}

} // namespace

Texteinstellungen Texteinstellungen::Aus_Programm(qz::Dienste *Programm)
{
    Texteinstellungen t;
    MainWindowLink &link = MainWindowLink::current();
    // Declared outside the if so that the fallback object lives as long as m is read.
    std::unique_ptr<TModulspezifische_Einstellungen> eigeneModul;
    TModulspezifische_Einstellungen *m = link.Modulspezifische_Einstellungen();
    if (!m) {
        eigeneModul = std::make_unique<TModulspezifische_Einstellungen>();
        m = eigeneModul.get();
    }
    t.Pfad_Textvorlagen = ordner(m->Pfad_Textvorlagen);
    t.Pfad_Kaufpreisauskuenfte = ordner(m->Pfad_Kaufpreisauskuenfte);
    t.Pfad_Statistiken = ordner(m->Pfad_Statistiken);
    t.Pfad_Auswertungen = ordner(m->Pfad_Auswertungen);
    t.Pfad_Temp = ordner(m->Pfad_Temp);
    t.Seitenzahl_Ja = m->Kopfzeile_Seitenzahl.Ja;
    t.Seitenzahl_Text = m->Kopfzeile_Seitenzahl.Text;
    t.Seitenzahl_Format = m->Kopfzeile_Seitenzahl.Format;

    std::unique_ptr<TStandardeinstellungen> eigeneStandard;
    TStandardeinstellungen *s = link.Anzeigeeinstellungen();
    if (!s) {
        eigeneStandard = std::make_unique<TStandardeinstellungen>();
        s = eigeneStandard.get();
    }
    t.Name_GAA = s->Name_GAA;
    t.Name_GAA_Position = s->Name_GAA_Position;
    t.Mitarbeiter_Kuerzel = s->Mitarbeiter_Kuerzel;
    t.Mitarbeiter_Namen = s->Mitarbeiter_Namen;
    // An empty setting keeps the default format of the struct.
    if (!s->Datumsformat.isEmpty())
        t.Datumsformat = s->Datumsformat;
    if (Programm) {
        t.Benutzer = Programm->Anmeldung.Benutzer_Name();
        // If the database setting cannot be read, Word_Starten keeps its default true and the
        // other settings are still returned.
        try {
            t.Word_Starten = Programm->Datenbank.DB_Einstellungen()->ReadBool(QStringLiteral("DATENANALYSE"),
                                                                              QStringLiteral("WORD_STARTEN"), true);
        } catch (const std::exception &) { }
    }
    return t;
}

} // namespace qz::documents
