// The cadastre settings in EINSTELLUNGEN, the shared settings manager and
// what the main window learns of the variant in use.

#include "cadastre/ialkiseinstellungenmanager.h"
#include "cadastre/talkisdatabasemanager.h"
#include "cadastre/talkiseinstellungendatabasehelper.h"
#include "cadastre/talkisschnittstelle.h"
#include "cadastre/ui/anbindung.h"
#include "core/dienste.h"
#include "core/geheimablage.h"
#include "core/mainf_anbindung.h"
#include "tests/support/vertragsdatenbank.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace qz::test;

namespace {

// Covers the settings manager from loading to storing. It is one object for the whole process, so
// the constructor and destructor reset it and no test inherits another's variant. The destructor
// body runs while dm still exists. A test puts its rows in with zeile(), loads them with
// initialisiert() and checks the table with wert().
class AlkisEinstellungen : public VertragsDatenbankTest
{
protected:
    AlkisEinstellungen() { GetAlkisEinstellungenManager()->Zuruecksetzen(); }
    ~AlkisEinstellungen() override { GetAlkisEinstellungenManager()->Zuruecksetzen(); }

    // the installation's variant, then the manager initialised on it
    std::shared_ptr<IAlkisEinstellungenManager> initialisiert(const QString &variante = QStringLiteral("AED"))
    {
        // The row has to exist before Initialisiere() looks for the variant, and an empty argument
        // leaves it out to play an installation without one. The name is pasted into the SQL text,
        // so it must not contain a quote.
        if (!variante.isEmpty())
            exec(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES (GEN_ID(G_EINSTELLUNGEN, "
                                "1), 'ALKIS', 'SCHNITTSTELLE', '%1')")
                     .arg(variante));
        dm = arbeitsplatz();
        std::shared_ptr<IAlkisEinstellungenManager> m = GetAlkisEinstellungenManager();
        m->Initialisiere(dm->Dienste().Datenbank);
        return m;
    }
    // Gives an invalid QVariant if there is no such row, which the tests read as "not stored".
    QVariant wert(const char *gruppe, const char *kuerzel)
    {
        return scalar(QStringLiteral("SELECT WERT FROM EINSTELLUNGEN WHERE GRUPPE = '%1' AND KUERZEL = '%2'")
                          .arg(QString::fromLatin1(gruppe), QString::fromLatin1(kuerzel)));
    }
    // Stores group and key in exactly the spelling given, which the test on upper and lower case
    // needs. The values are bound, so a text such as "it's" needs no escaping.
    void zeile(const char *gruppe, const char *kuerzel, const char *wert)
    {
        TestDatabase::execute(path(),
                              QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES "
                                             "(GEN_ID(G_EINSTELLUNGEN, 1), ?, ?, ?)"),
                              {QString::fromLatin1(gruppe), QString::fromLatin1(kuerzel), QString::fromUtf8(wert)});
    }

    std::unique_ptr<TDM_Datenbanken> dm;
};

TEST_F(AlkisEinstellungen, WithoutAnInstalledVariantNothingIsOffered)
{
    std::shared_ptr<IAlkisEinstellungenManager> m = GetAlkisEinstellungenManager();
    EXPECT_EQ(m, GetAlkisEinstellungenManager()) << "one shared manager";
    EXPECT_EQ(m->Get_Einstellungen(), nullptr) << "nothing before the initialisation";
    initialisiert(QString());
    EXPECT_EQ(m->Get_Schnittstelle(), nullptr);
    EXPECT_EQ(m->Get_Einstellungen(), nullptr);

    // the main window's hooks
    qz::mainf::TMainF_Anbindung anbindung;
    // Fills the hooks of anbindung, so it must come before they are called. With no variant
    // installed the kind is -1 and there is no line for the main window.
    qz::cadastre::Anbinden(anbindung, {});
    EXPECT_EQ(anbindung.ALKIS_Art(dm->Dienste().Datenbank), -1);
    QString name, version;
    EXPECT_FALSE(anbindung.ALKIS_Infozeile(name, version));
}

TEST_F(AlkisEinstellungen, TheInstalledVariantIsLoadedAndShownToTheMainWindow)
{
    // Maps the text stored under SCHNITTSTELLE to the number the main window gets: "AED" gives 0
    // and "SW" gives 3. The spelling "cpa" in small letters is accepted as it stands.
    const std::pair<const char *, int> faelle[] = {{"AED", 0}, {"cpa", 1}, {"IBR", 2}, {"SW", 3}};
    for (const auto &[kuerzel, art] : faelle) {
        // Without the reset the manager would keep the variant of the previous round, since a
        // repeated initialisation on a loaded manager changes nothing. The old row is deleted as
        // well, so that one variant is installed at a time.
        GetAlkisEinstellungenManager()->Zuruecksetzen();
        exec(QStringLiteral("DELETE FROM EINSTELLUNGEN WHERE GRUPPE = 'ALKIS'"));
        initialisiert(QString::fromLatin1(kuerzel));
        qz::mainf::TMainF_Anbindung anbindung;
        qz::cadastre::Anbinden(anbindung, {});
        EXPECT_EQ(anbindung.ALKIS_Art(dm->Dienste().Datenbank), art) << kuerzel;
        QString name, version;
        ASSERT_TRUE(anbindung.ALKIS_Infozeile(name, version));
        const TAlkisSchnittstelle *s = GetAlkisEinstellungenManager()->Get_Schnittstelle();
        EXPECT_EQ(name, s->Bezeichnung);
        EXPECT_EQ(version, s->Version);
        ASSERT_NE(GetAlkisEinstellungenManager()->Get_Einstellungen(), nullptr);
    }
    // The manager still holds SW from the last round. A newly filled anbindung reports it without
    // asking for the kind first, so the line comes from the shared manager.
    QString name, version;
    qz::mainf::TMainF_Anbindung anbindung;
    qz::cadastre::Anbinden(anbindung, {});
    anbindung.ALKIS_Infozeile(name, version);
    EXPECT_EQ(name, QStringLiteral("sw ALKIS-Schnittstelle"));
    EXPECT_EQ(version, QStringLiteral("1.0.0"));
}

TEST_F(AlkisEinstellungen, RowsLoadByKeyWithoutRegardToCase)
{
    // Group and key are both in small letters here and must still switch AKTIV on.
    zeile("alkiseinstellungen", "aktiv", "1");
    zeile("AlkisEinstellungen", "LFNR_IGNORIEREN", "true");
    zeile("AlkisEinstellungen", "SERVER_URL", "https://a.example/it's");
    zeile("AlkisEinstellungen", "FLURSTUECK_FOLGE", "nie");
    zeile("AlkisEinstellungen", "SERVER_PASSWORT", "steht nicht hier");
    // Belongs to another group whose name merely begins the same way. If it were mixed in, its 0
    // could switch AKTIV off again.
    zeile("AlkisEinstellungenIBR", "AKTIV", "0");
    std::shared_ptr<IAlkisEinstellungenManager> m = initialisiert();
    const TAlkisEinstellungen *e = m->Get_Einstellungen();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->AKTIV);
    EXPECT_FALSE(e->LFNR_IGNORIEREN) << "only \"1\" is on";
    EXPECT_EQ(e->SERVER_URL, QStringLiteral("https://a.example/it's"));
    EXPECT_EQ(e->KOORD_RUNDUNG, QStringLiteral("2")) << "the default without a row";
    EXPECT_TRUE(e->FLURSTUECK_FOLGE.isEmpty()) << "the read-only key takes no row";
    EXPECT_TRUE(e->SERVER_PASSWORT.isEmpty()) << "passwords come from the secret store only";

    // a second initialisation on the same database changes nothing
    zeile("AlkisEinstellungen", "PROFILE_ID", "neu");
    // The new PROFILE_ID row is in the table but is not picked up, and the settings object stays
    // the same one, so pointers to it remain usable.
    m->Initialisiere(dm->Dienste().Datenbank);
    EXPECT_EQ(m->Get_Einstellungen(), e);
    EXPECT_TRUE(e->PROFILE_ID.isEmpty());
}

TEST_F(AlkisEinstellungen, StoringWritesEverySwitchAndKeepsPasswordsOutOfTheTable)
{
    std::shared_ptr<IAlkisEinstellungenManager> m = initialisiert();
    TAlkisEinstellungen *e = m->Get_Einstellungen();
    ASSERT_NE(e, nullptr);
    // The changes go straight into the shared object. The table and the secret store learn of them
    // only with Speichere().
    e->AKTIV = true;
    e->SERVER_URL = QStringLiteral("https://a.example/it's");
    e->SERVER_URL_SEKUNDAER = QStringLiteral("https://zwei.example");
    e->SERVER_PASSWORT = QStringLiteral("ge;heim'");
    e->FLURSTUECK_FOLGE = QStringLiteral("nie");
    m->Speichere();
    EXPECT_EQ(wert("AlkisEinstellungen", "AKTIV").toString(), QStringLiteral("1"));
    // This switch was never set, yet it has a row with "0". Switches are written in both states,
    // while an empty text gets no row.
    EXPECT_EQ(wert("AlkisEinstellungen", "ALWAYS_TRUST_SSL").toString(), QStringLiteral("0"));
    EXPECT_EQ(wert("AlkisEinstellungen", "KOORD_RUNDUNG").toString(), QStringLiteral("2"));
    EXPECT_EQ(wert("AlkisEinstellungen", "SERVER_URL").toString(), QStringLiteral("https://a.example/it's"));
    EXPECT_FALSE(wert("AlkisEinstellungen", "PROFILE_ID").isValid()) << "no row for an empty text";
    EXPECT_FALSE(wert("AlkisEinstellungen", "FLURSTUECK_FOLGE").isValid());
    EXPECT_FALSE(wert("AlkisEinstellungen", "SERVER_PASSWORT").isValid());
    // Looks for a piece of the password in the values of the whole table, whatever the group or
    // key, since CONTAINING ignores case and position.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EINSTELLUNGEN WHERE WERT CONTAINING 'heim'")).toInt(), 0);
    // The password is filed under a name made from the interface and the key. The semicolon and
    // the quote in it check that such characters come back unchanged.
    EXPECT_EQ(qz::Geheimablage::Lesen(TAlkisEinstellungenDatabaseHelper::Geheimname(*m->Get_Schnittstelle(),
                                                                                    QStringLiteral("SERVER_PASSWORT"))),
              QStringLiteral("ge;heim'"));

    // an emptied address is removed, and stays removed at the next load
    e->SERVER_URL_SEKUNDAER.clear();
    m->Speichere();
    EXPECT_FALSE(wert("AlkisEinstellungen", "SERVER_URL_SEKUNDAER").isValid());
    // Forces a real load, because a mere second Initialisiere() would keep the object in memory.
    // The settings are fetched from the manager again afterwards and e is no longer used.
    m->Zuruecksetzen();
    m->Initialisiere(dm->Dienste().Datenbank);
    ASSERT_NE(m->Get_Einstellungen(), nullptr);
    EXPECT_TRUE(m->Get_Einstellungen()->SERVER_URL_SEKUNDAER.isEmpty());
    EXPECT_EQ(m->Get_Einstellungen()->SERVER_URL, QStringLiteral("https://a.example/it's"));
    EXPECT_EQ(m->Get_Einstellungen()->SERVER_PASSWORT, QStringLiteral("ge;heim'"));
    EXPECT_TRUE(m->Get_Einstellungen()->AKTIV);
}

TEST_F(AlkisEinstellungen, RowsAreWrittenApartFromTheOpenContract)
{
    initialisiert();
    TAlkisDatabaseManager db(dm->Dienste().Datenbank);
    db.writeEinstellung(QStringLiteral("AlkisEinstellungen"), QStringLiteral("Profile_Id"), QStringLiteral("P"));
    EXPECT_EQ(wert("AlkisEinstellungen", "PROFILE_ID").toString(), QStringLiteral("P")) << "committed at once";
    // The same setting in another spelling must change the existing row and not add a second one:
    // the count stays 1, and reading with a third mix of cases gives the new value Q.
    db.writeEinstellung(QStringLiteral("ALKISEINSTELLUNGEN"), QStringLiteral("profile_id"), QStringLiteral("Q"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EINSTELLUNGEN WHERE KUERZEL = 'PROFILE_ID'")).toInt(), 1);
    EXPECT_EQ(db.readEinstellung(QStringLiteral("alkiseinstellungen"), QStringLiteral("PROFILE_ID")),
              QStringLiteral("Q"));
}

} // namespace
