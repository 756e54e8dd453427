/*
 * Ties a retrieval object to the grid that shows its model. Profile, statement and table list are
 * handed in first; Baum_Aufbauen then passes on settings and page, fetches the rows and moves to
 * the first one. The retrieval object is owned here, while grid and settings belong to others and
 * may be null.
 */
#include "search/ui/selektionsanbindung.h"

#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/memorydataset.h"
#include "search/fields/tselektion_hilfsklasse.h"
#include "search/ui/selektionsraster.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"

Selektionsanbindung::Selektionsanbindung(TDM_Datenbanken &dm, Selektionsraster *raster,
                                         TModulspezifische_Einstellungen *einstellungen)
    : m_hilfsklasse(std::make_unique<TSelektion_Hilfsklasse>(dm))
    , m_raster(raster)
    , m_einstellungen(einstellungen)
{
    if (m_raster)
        m_raster->Setze_Modell(&m_hilfsklasse->Modell());
}

Selektionsanbindung::~Selektionsanbindung()
{
    // The model dies with m_hilfsklasse, so the grid must let go of it first, unless it already
    // shows another one.
    if (m_raster && m_raster->Modell() == &m_hilfsklasse->Modell())
        m_raster->Setze_Modell(nullptr);
}

void Selektionsanbindung::Lade_Profil(int id)
{
    m_hilfsklasse->Feldauswahl_Laden(id, false);
}

bool Selektionsanbindung::Lade_Standardprofil()
{
    return m_hilfsklasse->Standardprofil_Laden();
}

void Selektionsanbindung::Setze_Suche_SQL(const QStringList &sql)
{
    m_hilfsklasse->Setze_SQL(sql.join(QLatin1Char('\n')));
}

void Selektionsanbindung::Setze_Tabellenliste(QObject *liste)
{
    m_hilfsklasse->Setze_Tabellenliste(qobject_cast<qz::data::MemoryDataSet *>(liste));
}

void Selektionsanbindung::Baum_Aufbauen()
{
    TSelektion_Hilfsklasse::Einstellungen e;
    // Without settings the defaults of Einstellungen apply.
    if (m_einstellungen) {
        e.Relationsmodus = m_einstellungen->GetSelektion_Art();
        e.Paging = m_einstellungen->GetSelektion_PagingAktiviert();
        e.Seitengroesse = m_einstellungen->GetSelektion_PagingVertragAnzahl();
    }
    m_hilfsklasse->Setze_Einstellungen(e);
    if (m_raster) {
        m_hilfsklasse->Setze_Seite(m_raster->Seite());
        // Taking the flag also clears it, so one new search renews the selection once, before the
        // fetch.
        if (m_raster->Neue_Suche_Nehmen())
            m_hilfsklasse->Auswahl_Erneuern();
    }
    m_hilfsklasse->Daten_Abrufen();
    if (m_raster && m_hilfsklasse->Modell().rowCount() > 0)
        m_raster->Gehe_Zu(0);
}
