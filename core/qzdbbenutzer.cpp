#include "core/qzdbbenutzer.h"

#include "platform/registry/registry.h"

namespace qz::Datenbankbenutzer {

const QList<Eintrag> &Tabelle()
{
    static const QList<Eintrag> tabelle = {
        {kQZDBUser, 170, Rechte::Alle, QStringLiteral("Passwort_QZDBUser"), QStringLiteral("Qz170#db")},
        {kGisUserKunde1, 165, Rechte::Keine, QStringLiteral("Passwort_GIS_USER_KUNDE1"), QStringLiteral("Gk165#db")},
        {kGisUserKunde2, 180, Rechte::Keine, QStringLiteral("Passwort_GIS_USER_KUNDE2"), QStringLiteral("Gk180#db")},
        {kGisUser, 185, Rechte::Keine, QStringLiteral("Passwort_GIS_USER"), QStringLiteral("Gu185#db")},
        {kGisUserStandard, 190, Rechte::Keine, QStringLiteral("Passwort_GIS_USER_STANDARD"),
         QStringLiteral("Gs190#db")},
        {kSqlTester, 195, Rechte::NurLesen, QStringLiteral("Passwort_SQL_TESTER"), QStringLiteral("St195#db")},
    };
    return tabelle;
}

const Eintrag *Finde(const QString &name)
{
    const QString gesucht = name.trimmed();
    for (const Eintrag &e : Tabelle())
        if (e.name.compare(gesucht, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

QString Passwort(const QString &name)
{
    const Eintrag *e = Finde(name);
    if (!e)
        return QString();
    for (RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine}) {
        const QString wert = Registry(root).readString(kSchluessel, e->wertName);
        if (!wert.isEmpty())
            return wert;
    }
    return e->standardPasswort;
}

QStringList Programm_User()
{
    QStringList namen;
    for (const Eintrag &e : Tabelle())
        if (e.rechte != Rechte::Keine)
            namen << e.name;
    return namen;
}

} // namespace qz::Datenbankbenutzer
