/*
 * Builds the shared data modules in one fixed order and takes them down in another. m_module owns
 * them, and m_zentral points at the central one inside it. Both public create calls run through
 * erzeugen(), which passes the central module to the registered factories. Modul() finds a module
 * by name until Freigeben() empties the list. m_vollstaendig tells a full run from one that made
 * the central module alone, so a full creation can still follow.
 */
#include "shell/datenmodule.h"

#include "core/tdm_datenbanken.h"
#include "core/tdm_defaultvalues.h"

#include <QObject>
#include <QStringList>

#include <algorithm>

namespace qz::mainf {

namespace {

// The order in which the start-up creates the shared data modules; the
// modules of other subsystems come from the factories they registered in
// Anbindung.Datenmodule (none registered: the module is not created).
const QStringList &erzeugungsreihenfolge()
{
    // TDM_Datenbanken has to stay first: TDM_DefaultValues and the factories take the pointer to
    // it. A factory registered under a name that is not listed here is never called.
    static const QStringList r = {
        QStringLiteral("TDM_Datenbanken"),
        QStringLiteral("Tdm_wedb"),
        QStringLiteral("TdmDBXNachschlagErweiterbareAuswahlfelder"),
        QStringLiteral("TDM_Nachschlag_Allgemein"),
        QStringLiteral("TDM_Nachschlagelisten"),
        QStringLiteral("TDM_Nachschlagelisten_ubbl"),
        QStringLiteral("TDM_Nachschlagelisten_Erbbau"),
        QStringLiteral("TDM_Nachschlagelisten_Gebaeude"),
        QStringLiteral("TDM_Nachschlagelisten_Teileigentum"),
        QStringLiteral("TDM_Nachschlagelisten_NHK_2000"),
        QStringLiteral("TDM_DefaultValues"),
        QStringLiteral("TDM_Aufraeumen"),
        QStringLiteral("TDM_Suchprofile"),
        QStringLiteral("TDM_Statistiken"),
        QStringLiteral("TDM_Excel"),
        QStringLiteral("TDM_Text"),
        QStringLiteral("TDM_Text_Infodaten"),
        QStringLiteral("TDM_NHK2000_Text"),
        QStringLiteral("TDM_NHK2010_Text"),
        QStringLiteral("TDM_Gebaeude"),
        QStringLiteral("TDM_Besonderheiten"),
        QStringLiteral("TDM_WohnungsTeileigentum"),
        QStringLiteral("TDM_NHK2000"),
        QStringLiteral("TDM_Kaeufer"),
        QStringLiteral("TDM_Bodenpreisindex"),
        QStringLiteral("TDM_SuchprofileSQL"),
    };
    return r;
}

// The order of the close (Tdm_wedb is left to the application).
const QStringList &freigabereihenfolge()
{
    // Not a plain reversal of the creation order: TDM_DefaultValues goes before TDM_Aufraeumen in
    // both lists. TDM_Datenbanken has to stay last, because the unhooking calls of the others need
    // it alive.
    static const QStringList r = {
        QStringLiteral("TDM_SuchprofileSQL"),
        QStringLiteral("TDM_Bodenpreisindex"),
        QStringLiteral("TDM_Gebaeude"),
        QStringLiteral("TDM_Besonderheiten"),
        QStringLiteral("TDM_WohnungsTeileigentum"),
        QStringLiteral("TDM_NHK2000"),
        QStringLiteral("TDM_Kaeufer"),
        QStringLiteral("TDM_Statistiken"),
        QStringLiteral("TDM_Text_Infodaten"),
        QStringLiteral("TDM_NHK2000_Text"),
        QStringLiteral("TDM_NHK2010_Text"),
        QStringLiteral("TDM_Text"),
        QStringLiteral("TDM_Excel"),
        QStringLiteral("TDM_Suchprofile"),
        QStringLiteral("TDM_DefaultValues"),
        QStringLiteral("TDM_Aufraeumen"),
        QStringLiteral("TDM_Nachschlagelisten_NHK_2000"),
        QStringLiteral("TDM_Nachschlagelisten_ubbl"),
        QStringLiteral("TDM_Nachschlagelisten_Erbbau"),
        QStringLiteral("TDM_Nachschlagelisten_Gebaeude"),
        QStringLiteral("TDM_Nachschlagelisten_Teileigentum"),
        QStringLiteral("TDM_Nachschlagelisten"),
        QStringLiteral("TDM_Nachschlag_Allgemein"),
        QStringLiteral("TdmDBXNachschlagErweiterbareAuswahlfelder"),
        QStringLiteral("TDM_Datenbanken"),
    };
    return r;
}

} // namespace

Datenmodule::Datenmodule() = default;

Datenmodule::~Datenmodule() = default;

void Datenmodule::Erzeugen(const TMainF_Anbindung &anbindung, const std::function<void(TDM_Datenbanken &)> &einrichten)
{
    erzeugen(anbindung, einrichten, false);
}

void Datenmodule::Zentral_Erzeugen(const TMainF_Anbindung &anbindung,
                                   const std::function<void(TDM_Datenbanken &)> &einrichten)
{
    erzeugen(anbindung, einrichten, true);
}

void Datenmodule::erzeugen(const TMainF_Anbindung &anbindung, const std::function<void(TDM_Datenbanken &)> &einrichten,
                           bool nurZentral)
{
    // A second full creation does nothing until Freigeben() has reset the flag.
    if (m_vollstaendig)
        return;
    // Null on a first run; after Zentral_Erzeugen() it is the existing module, which the others
    // are then attached to.
    TDM_Datenbanken *dm = m_zentral;
    for (const QString &name : erzeugungsreihenfolge()) {
        const bool zentral = name == QLatin1String("TDM_Datenbanken");
        // The central module is the first name, so the loop ends at the second one, Tdm_wedb.
        if (!zentral && nurZentral)
            break;
        // Here einrichten is not called again: it hears the central module just once, in the call
        // that makes it.
        if (zentral && dm)
            continue; // made already, alone
        std::unique_ptr<QObject> modul;
        if (zentral) {
            auto d = std::make_unique<TDM_Datenbanken>();
            dm = d.get();
            // the main window reaches it from here on, also while the
            // other modules are made
            m_zentral = dm;
            if (einrichten)
                einrichten(*dm);
            modul = std::move(d);
        } else if (name == QLatin1String("TDM_DefaultValues")) {
            auto v = std::make_unique<TDM_DefaultValues>(dm->SQLConnectionQuendra);
            // The central module keeps a link to an object owned by m_module, which is why
            // Freigeben() clears it before that object goes.
            dm->Set_DefaultValues(v.get());
            modul = std::move(v);
        } else if (auto f = anbindung.Datenmodule.find(name); f != anbindung.Datenmodule.end() && f->second) {
            // A factory may return null; nothing is stored then, and Modul() answers null for that
            // name.
            modul = f->second(dm);
        }
        if (modul) {
            // An object name set by the factory is kept. The lookup does not depend on it, since
            // m_module stores the list's name beside the module.
            modul->setObjectName(modul->objectName().isEmpty() ? name : modul->objectName());
            m_module.emplace_back(name, std::move(modul));
        }
    }
    m_zentral = dm;
    m_vollstaendig = !nurZentral;
}

QObject *Datenmodule::Modul(const QString &name) const
{
    for (const auto &[n, modul] : m_module)
        if (n == name)
            return modul.get();
    return nullptr;
}

void Datenmodule::Freigeben(const TMainF_Anbindung &anbindung)
{
    for (const QString &name : freigabereihenfolge()) {
        auto it = std::find_if(m_module.begin(), m_module.end(), [&name](const auto &e) { return e.first == name; });
        if (it == m_module.end())
            continue;
        // The hook runs while both the module and the central one still exist. It is skipped when
        // there is no central module to pass.
        if (auto f = anbindung.Datenmodule_Abmelden.find(name);
            f != anbindung.Datenmodule_Abmelden.end() && f->second && m_zentral)
            f->second(*m_zentral);
        if (name == QLatin1String("TDM_DefaultValues") && m_zentral)
            m_zentral->Set_DefaultValues(nullptr);
        // Cleared before the destructor runs, so Zentral() gives null instead of a half-destroyed
        // module.
        if (name == QLatin1String("TDM_Datenbanken"))
            m_zentral = nullptr;
        // The entry leaves the list before the module is destroyed, so a call to Modul() from
        // within the destructor no longer finds it and the list is not in the middle of a change.
        std::unique_ptr<QObject> modul = std::move(it->second);
        m_module.erase(it);
        modul.reset();
    }
    // what has no place in that order (the Korvel link) goes with the rest
    m_module.clear();
    m_vollstaendig = false;
}

} // namespace qz::mainf
