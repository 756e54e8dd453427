/*
 * Moves the settings of one service variant between its object and storage, property by property
 * along the table of TAlkisEinstellungen. Secret properties go through the secret store, the
 * others through the database manager under the variant's group, and those not marked as stored
 * are skipped both ways. An empty value counts as not set.
 */
#include "cadastre/talkiseinstellungendatabasehelper.h"

#include "cadastre/talkisdatabasemanager.h"
#include "cadastre/talkisschnittstelle.h"
#include "core/geheimablage.h"
#include "core/qzexception.h"

namespace {

const QString kHelferKlasse = QStringLiteral("TAlkisEinstellungenDatabaseHelper");

// Puts class and routine on a line before the error text. An error from the database manager
// already has its own such prefix, so the message then names both levels.
template <class Arbeit>
void melden(const char *routine, Arbeit &&arbeit)
{
    try {
        arbeit();
    } catch (const std::exception &e) {
        throw qz::Exception(
            QStringLiteral("%1 : %2 : \r\n%3").arg(kHelferKlasse, QString::fromLatin1(routine), qz::Meldung_Von(e)));
    }
}

} // namespace

TAlkisEinstellungenDatabaseHelper::TAlkisEinstellungenDatabaseHelper(TAlkisDatabaseManager &Datenbank)
    : m_datenbank(Datenbank)
{ }

QString TAlkisEinstellungenDatabaseHelper::Bool_zu_Text(bool Wert)
{
    return Wert ? QStringLiteral("1") : QStringLiteral("0");
}

// The group is part of the name, so two variants with different groups keep separate passwords
// under the same key.
QString TAlkisEinstellungenDatabaseHelper::Geheimname(const TAlkisSchnittstelle &Schnittstelle, const QString &Kuerzel)
{
    return qz::Geheimablage::Name(QStringLiteral("Software\\QZSoftware\\ALKIS\\") + Schnittstelle.Einstellungsgruppe,
                                  Kuerzel);
}

void TAlkisEinstellungenDatabaseHelper::read(TAlkisSchnittstelle &Schnittstelle)
{
    melden("read", [&] {
        // Filled aside and handed over only at the end, so an error on the way leaves the previous
        // settings in place. Fields that are not stored, such as Supportmodus, start again at
        // their defaults.
        auto e = std::make_unique<TAlkisEinstellungen>();
        for (const TAlkisEinstellungen::Eigenschaft &p : TAlkisEinstellungen::Eigenschaften()) {
            // the read-only key takes no stored value
            if (!p.Gespeichert)
                continue;
            const QString name = QString::fromLatin1(p.Name);
            const QString wert = p.Geheim ? qz::Geheimablage::Lesen(Geheimname(Schnittstelle, name))
                                          : m_datenbank.readEinstellung(Schnittstelle.Einstellungsgruppe, name);
            // Without a stored value the default stands: KOORD_RUNDUNG stays "2" instead of
            // becoming empty.
            if (!wert.isEmpty())
                e->Setze_Wert(p, wert);
        }
        Schnittstelle.Einstellungen = std::move(e);
    });
}

void TAlkisEinstellungenDatabaseHelper::write(const TAlkisSchnittstelle &Schnittstelle)
{
    if (!Schnittstelle.Einstellungen)
        return;
    melden("write", [&] {
        const TAlkisEinstellungen &e = *Schnittstelle.Einstellungen;
        for (const TAlkisEinstellungen::Eigenschaft &p : TAlkisEinstellungen::Eigenschaften()) {
            if (!p.Gespeichert)
                continue;
            const QString name = QString::fromLatin1(p.Name);
            const QString wert = e.Wert(p);
            // An emptied text loses its row, so a cleared KOORD_RUNDUNG reads as "2" next time.
            // Switches are never empty and store "0" when off. A secret is passed on even when
            // empty. The rows are committed one by one, so an error leaves the earlier ones
            // changed.
            if (p.Geheim)
                qz::Geheimablage::Schreiben(Geheimname(Schnittstelle, name), wert);
            else if (wert.isEmpty())
                m_datenbank.deleteEinstellung(Schnittstelle.Einstellungsgruppe, name);
            else
                m_datenbank.writeEinstellung(Schnittstelle.Einstellungsgruppe, name, wert);
        }
    });
}
