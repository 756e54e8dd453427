#include "core/qzdbbenutzer.h"

#include "core/geheimablage.h"
#include "core/qzexception.h"
#include "platform/registry/registry.h"

#include <QRandomGenerator>

namespace qz::Datenbankbenutzer {

const QList<Eintrag> &Tabelle()
{
    static const QList<Eintrag> tabelle = {
        {kQZDBUser, 170, Rechte::Alle, QStringLiteral("Passwort_QZDBUser")},
        {kGisUserKunde1, 165, Rechte::Keine, QStringLiteral("Passwort_GIS_USER_KUNDE1")},
        {kGisUserKunde2, 180, Rechte::Keine, QStringLiteral("Passwort_GIS_USER_KUNDE2")},
        {kGisUser, 185, Rechte::Keine, QStringLiteral("Passwort_GIS_USER")},
        {kGisUserStandard, 190, Rechte::Keine, QStringLiteral("Passwort_GIS_USER_STANDARD")},
        {kSqlTester, 195, Rechte::NurLesen, QStringLiteral("Passwort_SQL_TESTER")},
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
    if (const QString geheim = Geheimablage::Lesen(Geheimablage::Name(kSchluessel, e->wertName)); !geheim.isEmpty())
        return geheim;
    for (RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine}) {
        const QString wert = Registry(root).readString(kSchluessel, e->wertName);
        if (!wert.isEmpty())
            return wert;
    }
    return QString();
}

const Eintrag &Fuer_Neues_Passwort(const QString &name, const QString &passwort)
{
    const Eintrag *e = Finde(name);
    if (!e)
        throw Exception(QStringLiteral("\"%1\" ist kein Datenbankbenutzer der Programme.").arg(name.trimmed()));
    if (passwort.isEmpty())
        throw Exception(QStringLiteral("Das Kennwort des Datenbankbenutzers %1 darf nicht leer sein.").arg(e->name));
    return *e;
}

void Passwort_Setzen(const QString &name, const QString &passwort)
{
    const Eintrag &e = Fuer_Neues_Passwort(name, passwort);
    Geheimablage::Schreiben(Geheimablage::Name(kSchluessel, e.wertName), passwort);
    // a value in the user's settings no longer counts
    Registry nutzer(RegistryRoot::CurrentUser);
    if (nutzer.valueExists(kSchluessel, e.wertName))
        nutzer.deleteValue(kSchluessel, e.wertName);
}

QString Zufallspasswort()
{
    static const QLatin1String zeichen("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString p;
    for (int i = 0; i < 24; ++i)
        p += QLatin1Char(zeichen[QRandomGenerator::system()->bounded(int(zeichen.size()))]);
    return p;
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
