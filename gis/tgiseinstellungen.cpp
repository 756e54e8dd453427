#include "gis/tgiseinstellungen.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "core/tdbeinstellungen.h"

#include <exception>

TGISEinstellungen::TGISEinstellungen(const QString &gruppe, const QString &titel, const QString &version,
                                     bool infoAnzeigen)
    : Gruppe(gruppe)
    , Vertragsunternummer {QStringLiteral("SelectVertragsUnternummer"), QString()}
    , Folge {QStringLiteral("FOLGE"), QString()}
    , Land {QStringLiteral("LAND"), QString()}
    , Aktiv {QStringLiteral("AKTIV"), QString()}
    , Titel(titel)
    , Version(version)
    , Info_Anzeigen(infoAnzeigen)
{ }

TGISEinstellungen::~TGISEinstellungen() = default;

DBConfig TGISEinstellungen::Lese_Eintrag(const DBConfig &eintrag, qz::fb::Database *datenbank) const
{
    return Lese_Eintrag_aus_Gruppe(eintrag, datenbank, Gruppe);
}

DBConfig TGISEinstellungen::Lese_Eintrag_aus_Gruppe(const DBConfig &eintrag, qz::fb::Database *datenbank,
                                                    const QString &gruppe)
{
    try {
        TDBEinstellungen einstellungen;
        einstellungen.setIBDatabase(datenbank);
        if (!einstellungen.IBXActive())
            throw qz::Exception(QStringLiteral("Es wurde keine Datenbankverbindung zugewiesen."));
        return DBConfig {eintrag.key, einstellungen.ReadString(gruppe, eintrag.key, QString())};
    } catch (const std::exception &) {
        throw qz::Exception(QStringLiteral("Fehler beim Laden der Einstellung: ") + eintrag.key);
    }
}

bool TGISEinstellungen::Verwende_Vertragsunternummer() const
{
    return Vertragsunternummer.value == QLatin1String("1");
}

bool TGISEinstellungen::Verwendet() const
{
    return Aktiv.value == QLatin1String("1");
}

void TGISEinstellungen::Lade_Einstellungen(qz::fb::Database *datenbank, const QString &fehlerPraefix)
{
    for (DBConfig *eintrag : {&Vertragsunternummer, &Folge, &Land, &Aktiv}) {
        try {
            *eintrag = Lese_Eintrag(*eintrag, datenbank);
        } catch (const qz::Exception &e) {
            if (fehlerPraefix.isEmpty())
                throw;
            qz::MessageDlg(fehlerPraefix + e.message(), qz::MessageType::Error, qz::DialogButton::Ok);
            return;
        }
    }
}
