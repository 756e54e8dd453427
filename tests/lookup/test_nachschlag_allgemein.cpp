// Place and postcode completion on the lookup database: one hit fills the
// field, several show the picker, none asks to add the place (its key from
// the generator), the picker's choice and cancel, and the setting that
// switches the postcode completion off.

#include "lookup/tdm_nachschlag_allgemein.h"
#include "tests/support/vertragsdatenbank.h"

using namespace qz;
using namespace qz::test;

namespace {

class NachschlagTest : public VertragsDatenbankTest
{
protected:
    NachschlagTest()
    {
        QFile::copy(orte.path(), db.folder() + QStringLiteral("/nachschlag.gdb"));
        dm = arbeitsplatz();
        na = std::make_unique<TDM_Nachschlag_Allgemein>(dm.get());
        for (const auto &[id, plz, ort] : std::initializer_list<std::tuple<int, const char *, const char *>> {
                 {1, "53127", "Bonn"}, {2, "50667", "Köln"}, {3, "99998", "Oberdorf"}, {4, "99998", "Unterdorf"}})
            TestDatabase::execute(lookupPfad(),
                                  QStringLiteral("INSERT INTO N_ORT (ID, POSTLEITZAHL, ORTSNAME) VALUES (?, ?, ?)"),
                                  {id, QString::fromUtf8(plz), QString::fromUtf8(ort)});
        na->Zeige_Auswahl = [this](const QString &caption, const QStringList &eintraege) {
            auswahlCaption = caption;
            auswahl = eintraege;
            if (wahl.isEmpty())
                na->Auswahl_Verwerfen();
            else
                na->Auswahl_Uebernehmen(wahl);
        };
        na->Zeige_Eintrag_OrtsDB = [this](QString &, QString &ort) {
            ++eintragGezeigt;
            if (!neuerOrt.isEmpty())
                ort = neuerOrt;
            return !neuerOrt.isEmpty();
        };
    }

    QString lookupPfad() const { return db.folder() + QStringLiteral("/nachschlag.gdb"); }
    QVariant lookupWert(const QString &sql)
    {
        fb::Database other;
        other.setDatabaseName(lookupPfad());
        other.open();
        fb::Transaction t(&other);
        fb::Statement s(&other, &t);
        s.setSql(sql);
        s.execute();
        const QVariant v = s.eof() ? QVariant() : s.value(0);
        t.commit();
        return v;
    }

    TestDatabase orte {schema::DatabaseKind::Lookup};
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TDM_Nachschlag_Allgemein> na;
    QString auswahlCaption, wahl, neuerOrt;
    QStringList auswahl;
    int eintragGezeigt = 0;
};

} // namespace

TEST_F(NachschlagTest, PlaceFromPostcode)
{
    struct Fall {
        const char *plz, *ortVorher, *wahl, *ort;
        int auswahlEintraege;
    };
    const Fall faelle[] = {
        // one place: filled without a picker (blanks around the postcode go)
        {" 53127 ", "", "", "Bonn", 0},
        // two places: the picker with both, the clicked one is taken
        {"99998", "", "Unterdorf", "Unterdorf", 2},
        // cancel in the picker restores the value from before the search
        {"99998", "Altort", "", "Altort", 2},
    };
    for (const Fall &f : faelle) {
        na->PLZ = na->PLZ_Alt = QString::fromUtf8(f.plz);
        na->Ortsname = na->Ortsname_Alt = QString::fromUtf8(f.ortVorher);
        wahl = QString::fromUtf8(f.wahl);
        auswahl.clear();
        na->Ortsname_Suchen();
        EXPECT_EQ(na->Ortsname, QString::fromUtf8(f.ort)) << f.plz;
        EXPECT_EQ(auswahl.size(), f.auswahlEintraege) << f.plz;
        if (f.auswahlEintraege)
            EXPECT_EQ(auswahlCaption, QStringLiteral("Ortsname-Auswahl"));
        EXPECT_TRUE(na->Modus_Ort_Suche);
        EXPECT_FALSE(na->Modus_PLZ_Suche);
    }
}

TEST_F(NachschlagTest, PostcodeFromPlaceUnlessSwitchedOff)
{
    na->Ortsname = QStringLiteral("Köln");
    na->Postleitzahl_Suchen();
    EXPECT_EQ(na->PLZ, QStringLiteral("50667"));
    EXPECT_TRUE(na->Modus_PLZ_Suche);

    exec(QStringLiteral(
        "INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES (990, 'INFOANZEIGEN', 'PLZ_ANZEIGEN', '1')"));
    na->PLZ = QStringLiteral("1");
    na->Ortsname = QStringLiteral("Bonn");
    na->Postleitzahl_Suchen();
    EXPECT_EQ(na->PLZ, QStringLiteral("1"));
}

TEST_F(NachschlagTest, UnknownPostcodeAsksToAddThePlace)
{
    // declined: nothing changes
    dialogs.answers << ModalResult::No;
    na->PLZ = QStringLiteral("12345");
    na->Ortsname = QStringLiteral("Neuhausen");
    na->Ortsname_Suchen();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Der gesuchte Ort wurde noch nicht")));
    EXPECT_EQ(eintragGezeigt, 0);
    EXPECT_EQ(lookupWert(QStringLiteral("SELECT COUNT(*) FROM N_ORT")).toInt(), 4);

    // accepted with a corrected name: the place is stored, the fields stay
    dialogs.answers << ModalResult::Yes;
    neuerOrt = QStringLiteral("Neuhausen a. B.");
    na->Ortsname_Suchen();
    EXPECT_EQ(eintragGezeigt, 1);
    EXPECT_EQ(na->Ortsname, QStringLiteral("Neuhausen"));
    EXPECT_EQ(lookupWert(QStringLiteral("SELECT ORTSNAME FROM N_ORT WHERE POSTLEITZAHL = '12345'")).toString(),
              neuerOrt);
    const int id = lookupWert(QStringLiteral("SELECT ID FROM N_ORT WHERE POSTLEITZAHL = '12345'")).toInt();
    EXPECT_GT(id, 0);
    // the next search finds it
    na->Ortsname.clear();
    na->Ortsname_Suchen();
    EXPECT_EQ(na->Ortsname, neuerOrt);
}

TEST_F(NachschlagTest, EmptyInputLeavesBothFieldsButConnects)
{
    na->PLZ.clear();
    na->Ortsname = QStringLiteral("Bonn");
    na->Ortsname_Suchen();
    EXPECT_EQ(na->Ortsname, QStringLiteral("Bonn"));
    EXPECT_TRUE(na->IBDatabase_Nachschlag()->isConnected());
}

TEST_F(NachschlagTest, MissingDatabaseShowsTheConnectionErrorOnce)
{
    QFile::remove(lookupPfad());
    na->PLZ = QStringLiteral("53127");
    na->Ortsname_Suchen();
    ASSERT_EQ(dialogs.databaseErrors.size(), 1);
    EXPECT_TRUE(dialogs.databaseErrors.first().first().contains(QStringLiteral("Allgemeine Nachschlagelisten")));
    EXPECT_TRUE(dm->Fehlerliste.last().startsWith(QStringLiteral("function TDM_Nachschlag_Allgemein.DB_Open")));
}
