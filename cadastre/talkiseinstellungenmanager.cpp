/*
 * Keeps one shared settings manager per process and decides which service variant is current.
 * Initialisiere rebuilds the variant list and lets Lade pick the variant whose code is stored for
 * the installation and read its settings. The getters and Speichere then work on that variant
 * through m_aktuell, a pointer that does not own its target. Setze_Schnittstelle is the other way
 * in and counts only while nothing is initialised; Zuruecksetzen opens both ways again.
 */
#include "cadastre/talkiseinstellungenmanager.h"

#include "cadastre/talkisdatabasemanager.h"
#include "cadastre/talkiseinstellungendatabasehelper.h"

#include <mutex>

std::shared_ptr<IAlkisEinstellungenManager> GetAlkisEinstellungenManager()
{
    static std::mutex sperre;
    static std::shared_ptr<IAlkisEinstellungenManager> geteilt;
    // The lock covers test and creation, so two threads asking first at the same time still get
    // the same object.
    std::lock_guard<std::mutex> halten(sperre);
    if (!geteilt)
        geteilt = std::make_shared<TAlkisEinstellungenManager>();
    return geteilt;
}

TAlkisEinstellungenManager::TAlkisEinstellungenManager() = default;
TAlkisEinstellungenManager::~TAlkisEinstellungenManager() = default;

const QString &TAlkisEinstellungenManager::Gruppe_Installation()
{
    static const QString g = QStringLiteral("ALKIS");
    return g;
}

const QString &TAlkisEinstellungenManager::Kuerzel_Installation()
{
    static const QString k = QStringLiteral("SCHNITTSTELLE");
    return k;
}

void TAlkisEinstellungenManager::Fuelle_Schnittstellen(TAlkisSchnittstelleList &Liste)
{
    struct Zeile {
        int art;
        const char *kuerzel;
        const char *bezeichnung;
        const char *version;
        const char *gruppe;
    };
    // The position in the table is not the kind: "IBR" stands at index 1 but has kind 2. The codes
    // must be upper case, because Lade compares them with an upper-cased setting.
    static const Zeile tabelle[] = {
        {0, "AED", "3A-Schnittstelle", "1.1.1", "AlkisEinstellungen"},
        {2, "IBR", "ibR ALKIS-Schnittstelle", "1.0.2", "AlkisEinstellungenIBR"},
        {1, "CPA", "cpa ALKIS-Schnittstelle", "1.0.0", "AlkisEinstellungenCPA"},
        {3, "SW", "sw ALKIS-Schnittstelle", "1.0.0", "AlkisEinstellungenSW"},
    };
    Liste.Clear();
    for (const Zeile &z : tabelle)
        Liste.Add(std::make_unique<TAlkisSchnittstelle>(z.art, QString::fromLatin1(z.kuerzel),
                                                        QString::fromLatin1(z.bezeichnung),
                                                        QString::fromLatin1(z.version), QString::fromLatin1(z.gruppe)));
}

void TAlkisEinstellungenManager::Initialisiere(qz::Datenbankdienst &Datenbank)
{
    // A repeated call with the same service keeps the loaded settings; another service, or a call
    // after Zuruecksetzen, loads anew.
    if (m_initialisiert && m_dienst == &Datenbank)
        return;
    m_initialisiert = true;
    // Dropped before the list is refilled, since Clear frees the variant it may point to.
    m_aktuell = nullptr;
    m_gefunden = false;
    Fuelle_Schnittstellen(m_schnittstellen);
    m_dienst = &Datenbank;
    m_datenbank = std::make_unique<TAlkisDatabaseManager>(Datenbank);
    Lade();
}

void TAlkisEinstellungenManager::Lade()
{
    TAlkisEinstellungenDatabaseHelper helfer(*m_datenbank);
    if (m_gefunden && m_aktuell) {
        helfer.read(*m_aktuell);
        return;
    }
    // A stored " ibr " becomes "IBR" and matches. An empty or unknown code matches no variant, so
    // m_aktuell stays null.
    const QString installiert =
        m_datenbank->readEinstellung(Gruppe_Installation(), Kuerzel_Installation()).trimmed().toUpper();
    for (int i = 0; i < m_schnittstellen.Count(); ++i) {
        TAlkisSchnittstelle *s = m_schnittstellen.Items(i);
        if (s->Kuerzel != installiert)
            continue;
        helfer.read(*s);
        m_aktuell = s;
        m_gefunden = true;
        return;
    }
}

void TAlkisEinstellungenManager::Setze_Schnittstelle(TAlkisSchnittstelle *Schnittstelle)
{
    if (m_initialisiert)
        return;
    m_initialisiert = true;
    m_aktuell = Schnittstelle;
}

void TAlkisEinstellungenManager::Zuruecksetzen()
{
    m_initialisiert = false;
    m_dienst = nullptr;
    if (!m_aktuell)
        return;
    // One of the manager's own variants stays current but without settings, so Get_Einstellungen
    // gives null while Get_Schnittstelle still returns it.
    m_aktuell->Einstellungen.reset();
    // a variant handed in from outside is not kept beyond this
    bool eigene = false;
    for (int i = 0; i < m_schnittstellen.Count(); ++i)
        eigene = eigene || m_schnittstellen.Items(i) == m_aktuell;
    if (!eigene)
        m_aktuell = nullptr;
}

TAlkisEinstellungen *TAlkisEinstellungenManager::Get_Einstellungen()
{
    return m_aktuell ? m_aktuell->Einstellungen.get() : nullptr;
}

TAlkisSchnittstelle *TAlkisEinstellungenManager::Get_Schnittstelle()
{
    return m_aktuell;
}

void TAlkisEinstellungenManager::Speichere()
{
    if (!m_aktuell || !m_datenbank)
        return;
    TAlkisEinstellungenDatabaseHelper helfer(*m_datenbank);
    helfer.write(*m_aktuell);
}
