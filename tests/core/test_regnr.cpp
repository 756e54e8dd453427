#include "core/tdm_datenbanken.h"
#include "platform/data/query.h"
#include "tests/support/printers.h"
#include "tests/support/programmfenster.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <memory>

using namespace qz;

namespace {

const char *const kOrdner = "QZ_REGNR_ORDNER";

class RegNrTest : public test::VertragsDatenbankTest
{
protected:
    // A new contract of the workstation, saved once and committed; its number.
    static QString neuerGespeicherterVertrag(TDM_Datenbanken &dm)
    {
        EXPECT_TRUE(dm.Open_Vertragsdaten(-1, false));
        dm.Save_Vertrag();
        const QString nr = dm.IBQuery_Vertragsdaten->fieldByName(QStringLiteral("REG_NR_STR")).asString();
        dm.Commit_Vertrag();
        dm.Close_Vertragsdaten();
        return nr;
    }
};

} // namespace

// One workstation of the test below, in a process of its own: it waits for
// the start file, then opens, saves and closes new contracts.
TEST(RegNrArbeitsplatz, SpeichertNeueVertraege)
{
    const QString ordner = qEnvironmentVariable(kOrdner);
    if (ordner.isEmpty())
        GTEST_SKIP() << "only as a workstation of RegNrTest.TwoProcessesSaveNewContractsAtOnce";
    test::ProgrammFenster fenster(ordner);
    test::RecordingDialogs meldungen;
    TDM_Datenbanken dm;
    dm.Benutzer_Name = qEnvironmentVariable("QZ_REGNR_BENUTZER");
    ASSERT_TRUE(dm.Check_Connection());
    const int runden = qEnvironmentVariableIntValue("QZ_REGNR_RUNDEN");
    QElapsedTimer uhr;
    uhr.start();
    while (!QFile::exists(ordner + QStringLiteral("/start")) && uhr.elapsed() < 60000)
        QThread::msleep(2);
    for (int i = 0; i < runden; ++i) {
        ASSERT_TRUE(dm.Open_Vertragsdaten(-1, false)) << dm.Fehlerliste.join(QLatin1Char('\n')).toStdString();
        dm.Save_Vertrag();
        dm.Commit_Vertrag();
        dm.Close_Vertragsdaten();
    }
    std::printf("MELDUNGEN %lld\n", static_cast<long long>(meldungen.texts().size()));
    for (const QString &t : meldungen.texts())
        std::printf("%s\n", qPrintable(t));
}

// Two workstations, each a process of its own, open a new contract and save
// it at about the same time, a hundred times each: every contract ends with
// a register number of its own, and a workstation whose number was taken
// meanwhile says which number its contract got.
TEST_F(RegNrTest, TwoProcessesSaveNewContractsAtOnce)
{
    constexpr int kRunden = 100;
    QList<std::shared_ptr<QProcess>> prozesse;
    for (const QString &benutzer : {QStringLiteral("Meier"), QStringLiteral("Schulz")}) {
        auto p = std::make_shared<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kOrdner), db.folder());
        env.insert(QStringLiteral("QZ_REGNR_BENUTZER"), benutzer);
        env.insert(QStringLiteral("QZ_REGNR_RUNDEN"), QString::number(kRunden));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=RegNrArbeitsplatz.SpeichertNeueVertraege")});
        ASSERT_TRUE(p->waitForStarted());
        prozesse << p;
    }
    QThread::msleep(1500); // both attached and waiting
    QFile start(db.folder() + QStringLiteral("/start"));
    ASSERT_TRUE(start.open(QIODevice::WriteOnly));
    start.close();
    int gemeldet = 0;
    for (const auto &p : prozesse) {
        ASSERT_TRUE(p->waitForFinished(300000));
        const QString ausgabe = QString::fromUtf8(p->readAll());
        EXPECT_EQ(p->exitCode(), 0) << ausgabe.toStdString();
        EXPECT_TRUE(ausgabe.contains(QStringLiteral("[  PASSED  ] 1 test"))) << ausgabe.toStdString();
        gemeldet += int(ausgabe.count(QStringLiteral("Der Vertrag erhält die Reg.-Nr.")));
    }
    const int jahr = QDate::currentDate().year();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN WHERE REG_JAHR=%1").arg(jahr)).toInt(),
              2 * kRunden);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT REG_NR_STR) FROM VERTRAGSDATEN WHERE REG_JAHR=%1").arg(jahr))
                  .toInt(),
              2 * kRunden);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(REG_NR) FROM VERTRAGSDATEN WHERE REG_JAHR=%1").arg(jahr)).toInt(),
              2 * kRunden); // no number left out
    std::printf("Zwei Arbeitsplaetze, je %d neue Vertraege: %d Nummern inzwischen vergeben und ersetzt\n", kRunden,
                gemeldet);
}

// A number taken after the opening: the saving gives the next free one and
// says so; a number the clerk typed keeps the entry window's message; an
// unchanged number of a saved contract costs the saving nothing.
TEST_F(RegNrTest, NumberTakenMeanwhileGivesWayToTheNextFree)
{
    auto a = arbeitsplatz(QStringLiteral("Meier"));
    auto b = arbeitsplatz(QStringLiteral("Schulz"));
    const int jahr = QDate::currentDate().year();
    EXPECT_EQ(neuerGespeicherterVertrag(*a), QStringLiteral("1"));

    ASSERT_TRUE(a->Open_Vertragsdaten(-1, false));
    ASSERT_TRUE(b->Open_Vertragsdaten(-1, false));
    data::Query &va = *a->IBQuery_Vertragsdaten;
    data::Query &vb = *b->IBQuery_Vertragsdaten;
    EXPECT_EQ(va.fieldByName(QStringLiteral("REG_NR_STR")).asString(), QStringLiteral("2"));
    EXPECT_EQ(vb.fieldByName(QStringLiteral("REG_NR_STR")).asString(), QStringLiteral("2"));
    a->Save_Vertrag();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    b->Save_Vertrag();
    EXPECT_EQ(vb.fieldByName(QStringLiteral("REG_NR_STR")).asString(), QStringLiteral("3"));
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Die Reg.-Nr. 2/%1 ist inzwischen an einem anderen Arbeitsplatz vergeben "
                                          "worden. Der Vertrag erhält die Reg.-Nr. 3/%1.")
                               .arg(jahr)});
    EXPECT_EQ(scalar(QStringLiteral("SELECT REG_NR FROM VERTRAGSDATEN WHERE ID=%1").arg(b->Offene_Vertrags_ID())),
              QVariant(3));
    dialogs.messages.clear();

    // the clerk types a number another contract holds ("002" is "2"): the
    // next free one is the contract's own again
    vb.edit();
    vb.fieldByName(QStringLiteral("REG_NR_STR")).setAsString(QStringLiteral("002"));
    b->Save_Vertrag();
    EXPECT_EQ(vb.fieldByName(QStringLiteral("REG_NR_STR")).asString(), QStringLiteral("3")); // its own again
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Die von Ihnen eingetragene Reg.-Nr. existiert bereits. Bitte tragen Sie "
                                          "eine neue Nr. ein.\r\nDer Vertrag wird mit der nächsten freien Reg.-Nr. "
                                          "3/%1 gespeichert.")
                               .arg(jahr)});
    dialogs.messages.clear();
    // a letter makes it another number; a number of another year is free
    for (const auto &[nr, regJahr] : {std::pair {"2a", jahr}, std::pair {"2", jahr - 1}}) {
        vb.edit();
        vb.fieldByName(QStringLiteral("REG_NR_STR")).setAsString(QString::fromLatin1(nr));
        vb.fieldByName(QStringLiteral("REG_JAHR")).setAsInteger(regJahr);
        b->Save_Vertrag();
        EXPECT_EQ(vb.fieldByName(QStringLiteral("REG_NR_STR")).asString(), QString::fromLatin1(nr));
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // a saved contract whose number stays: the saving leaves REGNR_VERGABE alone,
    // so a workstation holding the year's row does not hinder it
    a->Commit_Vertrag();
    a->Close_Vertragsdaten();
    b->Commit_Vertrag();
    b->Close_Vertragsdaten();
    exec(QStringLiteral("UPDATE OR INSERT INTO REGNR_VERGABE (REG_JAHR) VALUES (%1) MATCHING (REG_JAHR)").arg(jahr));
    fb::Database halter;
    halter.setDatabaseName(path());
    halter.open();
    fb::Transaction t(&halter);
    t.start();
    fb::Statement halten(&halter, &t);
    halten.setSql(QStringLiteral("UPDATE REGNR_VERGABE SET REG_JAHR=REG_JAHR WHERE REG_JAHR=%1").arg(jahr));
    halten.execute();
    const int id = scalar(QStringLiteral("SELECT MIN(ID) FROM VERTRAGSDATEN")).toInt();
    ASSERT_TRUE(a->Open_Vertragsdaten(id, false));
    va.edit();
    va.fieldByName(QStringLiteral("GR_ORTSNAME")).setAsString(QStringLiteral("Köln"));
    EXPECT_NO_THROW(a->Save_Vertrag());
    // a changed number waits for the holder a moment, then says why it cannot go on
    va.edit();
    va.fieldByName(QStringLiteral("REG_NR_STR")).setAsString(QStringLiteral("17"));
    EXPECT_THROW(a->Save_Vertrag(), std::exception);
    t.commit();
    a->Save_Vertrag();
    EXPECT_EQ(scalar(QStringLiteral("SELECT REG_NR_STR FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toString(),
              QStringLiteral("17"));
    a->Commit_Vertrag();
    a->Close_Vertragsdaten();
}

// Texts typed or pasted into the contract: a character WIN1252 cannot hold
// is refused at once with the field named, the field keeps its value and the
// contract saves; the characters of the code page pass.
TEST_F(RegNrTest, CharacterOutsideTheCodePageIsRefusedWhenItEnters)
{
    auto dm = arbeitsplatz();
    ASSERT_TRUE(dm->Open_Vertragsdaten(-1, false));
    data::Query &v = *dm->IBQuery_Vertragsdaten;
    v.edit();
    struct Fall {
        const char *feld;
        QString text;
        QString zeichen; // empty: accepted
        const char *code;
    };
    const Fall faelle[] = {
        {"GR_STRASSE", QStringLiteral("Ωmega-Weg"), QStringLiteral("Ω"), "03A9"},
        {"GR_ORTSNAME", QStringLiteral("Köln 😀"), QStringLiteral("😀"), "1F600"},
        {"GR_ORTSNAME", QStringLiteral("Łódź"), QStringLiteral("Ł"), "0141"},
        {"GR_STRASSE", QStringLiteral("Straße „Süd“ – 5 € ‰"), QString(), ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        data::Field &feld = v.fieldByName(QString::fromLatin1(f.feld));
        const QString vorher = feld.asString();
        if (f.zeichen.isEmpty()) {
            EXPECT_NO_THROW(feld.setAsString(f.text));
            EXPECT_EQ(feld.asString(), f.text);
            continue;
        }
        try {
            feld.setAsString(f.text);
            ADD_FAILURE() << "accepted";
        } catch (const data::DataSetError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Das Feld \"%1\" kann das Zeichen \"%2\" (U+%3) nicht speichern: die "
                                                  "Datenbank hält nur Zeichen des Zeichensatzes WIN1252. Bitte "
                                                  "ersetzen Sie es.")
                                       .arg(QString::fromLatin1(f.feld), f.zeichen, QString::fromLatin1(f.code)));
        }
        EXPECT_EQ(feld.asString(), vorher);
    }
    EXPECT_NO_THROW(dm->Save_Vertrag());
    EXPECT_EQ(scalar(QStringLiteral("SELECT GR_STRASSE FROM VERTRAGSDATEN WHERE ID=%1").arg(dm->Offene_Vertrags_ID()))
                  .toString(),
              QStringLiteral("Straße „Süd“ – 5 € ‰"));
    dm->Commit_Vertrag();
    dm->Close_Vertragsdaten();
}
