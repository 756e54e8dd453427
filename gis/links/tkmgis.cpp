/*
 * Shows contracts in a web GIS through an address and reads a selection back from command values.
 * Zeige_Vertraege hands Im_Browser_Zeigen a callback that queries the parcels, builds their keys
 * and appends them, joined by semicolons, to the configured start. The way back splits at the same
 * semicolon and cuts the keys at fixed places. The land code comes from a virtual method, so a
 * derived link can replace it and keep the rest.
 */
#include "gis/links/tkmgis.h"
#include "gis/links/gis_webgis.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "gis/gis_einstellungsgruppen.h"
#include "gis/links/gis_vertragsliste.h"

#include <exception>

TKMGIS::TKMGIS(std::unique_ptr<TGISEinstellungen> einstellungen, qz::Datenbankdienst *datenbank)
    : TGISBasis(std::move(einstellungen), datenbank)
{ }

QString TKMGIS::Landeskennung() const
{
    return Einstellungen().Land.value;
}

QString TKMGIS::GIS_URL() const
{
    // Two settings types carry an address of their own, so both are tried. The pointer form of the
    // cast gives null where the reference form would throw; any other type ends in an empty
    // address.
    if (const auto *e = dynamic_cast<const TKMGISEinstellungen *>(&Einstellungen()))
        return e->GIS_URL.value;
    if (const auto *e = dynamic_cast<const TKMLGISEinstellungen *>(&Einstellungen()))
        return e->GIS_URL.value;
    return QString();
}

QString TKMGIS::Erzeuge_Kennzeichen(const QString &gemarkung, const QString &flur, const QString &zaehler,
                                    const QString &nenner) const
{
    try {
        QString k;
        // An empty land code is left out and not padded to "00", so the key then begins with the
        // district.
        if (!Landeskennung().isEmpty())
            k += Nullen_Links(Landeskennung(), 2);
        k += Nullen_Links(gemarkung, 4) + QLatin1Char('-') + Nullen_Links(flur, 3) + QLatin1Char('-')
             + Nullen_Links(zaehler, 5) + QLatin1Char('/') + Nullen_Links(nenner, 3);
        if (!Einstellungen().Folge.value.isEmpty())
            k += QLatin1Char('.') + Nullen_Links(Einstellungen().Folge.value, 2);
        return k;
    } catch (const std::exception &e) {
        throw qz::Exception(QStringLiteral("Schlüssel konnte nicht erstellt werden. Exception: ") + qz::Meldung_Von(e));
    }
}

QString TKMGIS::Erzeuge_Schluesselliste(const QString &vertragsIds)
{
    const QList<int> ids = qz::gis::Vertragsliste(vertragsIds);
    // No IDs would give "IN ()", which is not valid SQL. Erzeuge_URL then returns the configured
    // start alone.
    if (ids.isEmpty())
        return QString();
    QStringList schluessel;
    for (const QVariantMap &z :
         Zeilen(QStringLiteral("SELECT DISTINCT F.GEMARKUNGSSCHLUESSEL, F.FLUR, F.FLURSTUCK_1, F.FLURSTUCK_2 FROM "
                               "FLURSTUECKE F JOIN GRUNDBUCH GB ON F.ID_GRUNDBUCH = GB.ID JOIN VERTRAGSDATEN V ON "
                               "GB.ID_VERTRAGSDATEN = V.ID WHERE V.ID IN (")
                    + qz::gis::Platzhalter(ids.size()) + QLatin1Char(')'),
                qz::gis::Werte(ids)))
        schluessel << Erzeuge_Kennzeichen(z.value(QStringLiteral("GEMARKUNGSSCHLUESSEL")).toString().trimmed(),
                                          z.value(QStringLiteral("FLUR")).toString().trimmed(),
                                          z.value(QStringLiteral("FLURSTUCK_1")).toString().trimmed(),
                                          z.value(QStringLiteral("FLURSTUCK_2")).toString().trimmed());
    return schluessel.join(QLatin1Char(';'));
}

QString TKMGIS::Erzeuge_URL(const QString &vertragsIds)
{
    return GIS_URL() + Erzeuge_Schluesselliste(vertragsIds);
}

void TKMGIS::Zeige_Vertraege(const QString &vertragsIds)
{
    // Browserpfad may be unset, which counts as no browser. The lambda may capture by reference
    // because it runs before Im_Browser_Zeigen returns.
    qz::gis::Im_Browser_Zeigen(Browserpfad ? Browserpfad() : QString(), [&] { return Erzeuge_URL(vertragsIds); });
}

QStringList TKMGIS::Werte_Flurstueckskennzeichen_aus(const QStringList &befehle)
{
    QStringList ids;
    try {
        // The added semicolon closes the last key, so "A;B" becomes "A;B;" and the loop handles B
        // like A.
        QString text = Lese_Befehlswert(befehle, QStringLiteral("FlurstKennz=")) + QLatin1Char(';');
        qsizetype i;
        while ((i = text.indexOf(QLatin1Char(';'))) >= 0) {
            const QString k = text.left(i);
            text.remove(0, i + 1);
            // the places of the 23-character key; land code, separators and
            // sequence are not read
            Suche_Vertraege_zu_Flurstueck({k.mid(2, 4), k.mid(7, 3), k.mid(17, 3), k.mid(11, 5)}, ids);
        }
    } catch (const std::exception &e) {
        // The message names the contract IDs found before the error.
        throw qz::Exception(QStringLiteral("Flurstückskennzeichen(") + ids.join(QLatin1Char(','))
                            + QStringLiteral(") konnte nicht ausgewertet werden. Exception: ") + qz::Meldung_Von(e));
    }
    return ids;
}

QStringList TKMGIS::Lese_Selektion(const QStringList &befehle)
{
    return qz::gis::Selektion_Lesen([&] { return Werte_Flurstueckskennzeichen_aus(befehle); });
}
