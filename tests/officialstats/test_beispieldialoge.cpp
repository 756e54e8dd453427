// Three deliveries run from their dialogs on the example database with the
// shipped sample key tables, as a clerk runs them: Saxony's building land,
// Bavaria's (which first asks for its district) and the finance
// administration's F1. Each protocol ends with its counts and names every
// contract left out. With QZ_BILDER set the dialogs are saved there as
// pictures after their run (the walk under Xvfb).
#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "officialstats/common/lieferzahlen.h"
#include "officialstats/common/tcoreconnector.h"
#include "officialstats/common/tcoresenden.h"
#include "officialstats/ui/tform3.h"
#include "officialstats/ui/tform_statistik_deutscher_staedtetag.h"
#include "officialstats/ui/tform_statistik_finanzverwaltung_rlp.h"
#include "officialstats/ui/tform_statistik_haeuserpreisindex.h"
#include "officialstats/ui/tform_statistik_sla_bayern.h"
#include "officialstats/ui/tform_statistik_sla_sachsen.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "tests/officialstats/javaattrappe.h"
#include "tests/officialstats/statistiklauf.h"
#include "widgets/controls/ui/tbmdateedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class Beispieldialoge : public qz::test::Statistiklauf
{
protected:
    Beispieldialoge()
        : Statistiklauf(1500, QStringLiteral(QZ_SCHLUESSELTABELLEN))
    { }

    // The dialog at the notebook's size, shown.
    static void Zeigen(QWidget &f)
    {
        f.resize(900, 700);
        f.show();
        QApplication::processEvents();
    }

    // The dialog saved as a picture when asked for.
    static void Bild(QWidget &f, const char *name)
    {
        QApplication::processEvents();
        const QString ordner = qEnvironmentVariable("QZ_BILDER");
        if (!ordner.isEmpty())
            f.grab().save(QDir(ordner).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    }

    // With QZ_BILDER set, the files written are kept there too, to be opened.
    void Dateien_Behalten()
    {
        const QString ordner = qEnvironmentVariable("QZ_BILDER");
        if (ordner.isEmpty())
            return;
        QDirIterator it(statistik.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString datei = it.next();
            QFile::copy(datei, QDir(ordner).filePath(QFileInfo(datei).fileName()));
        }
    }

    // The last line of a run's protocol: its counts.
    static bool Mit_Zahlen(const QPlainTextEdit *memo)
    {
        const QString letzte = memo->toPlainText().trimmed().section(QLatin1Char('\n'), -1);
        return letzte.contains(QStringLiteral(" ausgegeben, ")) && letzte.endsWith(QStringLiteral(" ausgelassen."));
    }
};

} // namespace

TEST_F(Beispieldialoge, DreiLieferungenAusIhrenFenstern)
{
    {
        TForm_Statistik_SLA_Sachsen f(nullptr, dm->Dienste(), modul);
        Zeigen(f);
        f.edtJahr->setText(QStringLiteral("2024"));
        f.cbQuartal->setCurrentIndex(3);
        f.Ed_OFD->setText(QStringLiteral("3"));
        f.Ed_FA->setText(QStringLiteral("12"));
        // the tax list is required: asked for before anything is written
        f.Ed_Grunderwerb_Liste->clear();
        f.Button2->click();
        EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("Bitte füllen Sie das Feld \"Nr. d. Steuerliste\" aus; "
                                                           "ohne diese Angabe kann die Lieferung nicht erstellt "
                                                           "werden."));
        f.Ed_Grunderwerb_Liste->setText(QStringLiteral("4711"));
        dialogs.messages.clear();
        f.resize(500, 700); // narrower than the protocol's longest lines
        f.Button2->click();
        EXPECT_TRUE(Mit_Zahlen(f.Memo_Protokoll)) << f.Memo_Protokoll->toPlainText().toStdString();
        EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("Exportdatei\n")));
        // long lines wrap at the protocol's width
        EXPECT_EQ(f.Memo_Protokoll->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        Bild(f, "sachsen_bauland");
    }
    {
        dialogs.messages.clear();
        TForm_Statistik_SLA_Bayern f(nullptr, dm->Dienste(), modul);
        Zeigen(f);
        f.edtJahr->setText(QStringLiteral("2024"));
        f.cbDatenlieferung->setCurrentIndex(4);
        f.Ed_OFD->setText(QStringLiteral("9"));
        f.Ed_FA->setText(QStringLiteral("12"));
        f.edtKreisSchluessel->clear();
        f.Button2->click();
        EXPECT_EQ(dialogs.texts().value(0),
                  QStringLiteral("Bitte füllen Sie das Feld \"Amtlicher Kreisschlüssel\" aus; ohne diese Angabe kann "
                                 "die Lieferung nicht erstellt werden."));
        EXPECT_TRUE(QDir(statistik.filePath(QStringLiteral("StatLandesamtBayern"))).entryList(QDir::Files).isEmpty());
        f.edtKreisSchluessel->setText(QStringLiteral("162"));
        dialogs.messages.clear();
        f.Button2->click();
        EXPECT_TRUE(Mit_Zahlen(f.Memo_Protokoll)) << f.Memo_Protokoll->toPlainText().toStdString();
        EXPECT_TRUE(QFileInfo::exists(statistik.filePath(QStringLiteral("StatLandesamtBayern/162-2024-5.xls"))));
        Bild(f, "bayern_bauland");
    }
    {
        dialogs.messages.clear();
        TForm_Statistik_Finanzverwaltung_RLP f(nullptr, dm->Dienste(), modul);
        Zeigen(f);
        f.edtJahr->setText(QStringLiteral("2024"));
        f.edtFinanzamt->setText(QStringLiteral("27"));
        f.ComboBox_Satzart->setCurrentIndex(0);
        f.cbQuartal->setCurrentIndex(0);
        f.Button2->click();
        EXPECT_TRUE(Mit_Zahlen(f.Memo_Protokoll)) << f.Memo_Protokoll->toPlainText().toStdString();
        EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("Export abgeschlossen.\n")));
        EXPECT_TRUE(QFileInfo::exists(QDir::fromNativeSeparators(f.Edit_DateiName->text())));
        Bild(f, "finanzverwaltung_f1");
    }
    Dateien_Behalten();
}

// Three more deliveries from their windows: the purchase values of building
// land, the house price index of the fourth quarter with its record type as
// the window presets it (the whole delivery), and the finance
// administration's F4 of the special agricultural areas. Each protocol ends
// with its counts; the files are kept for the walk.
TEST_F(Beispieldialoge, KaufwerteHaeuserpreisindexUndF4AusIhrenFenstern)
{
    {
        TForm3 f(nullptr, dm->Dienste(), modul);
        int core = -1;
        f.Core_Oeffnen = [&](int id) { core = id; };
        Zeigen(f);
        f.edtJahr->setText(QStringLiteral("2024"));
        f.cbQuartal->setCurrentIndex(1);
        f.txtBerichtsKennung->setText(QStringLiteral("05"));
        f.EditBerichtseinheit->setText(QStringLiteral("1234567"));
        f.Button1->click();
        EXPECT_GT(core, 0) << dialogs.texts().join('\n').toStdString();
        EXPECT_TRUE(Mit_Zahlen(f.Memo_Protokoll)) << f.Memo_Protokoll->toPlainText().toStdString();
        Bild(f, "kaufwerte_bauland");
    }
    {
        dialogs.messages.clear();
        TForm_Statistik_Haeuserpreisindex f(nullptr, dm->Dienste(), modul);
        int core = -1;
        f.Core_Oeffnen = [&](int id) { core = id; };
        Zeigen(f);
        f.ComboBox_Satzart->setCurrentIndex(4); // "Abgabe aller Wohnimmobilien"
        f.edtJahr->setText(QStringLiteral("2024"));
        f.cbQuartal->setCurrentIndex(3);
        f.EditBerichtseinheit->setText(QStringLiteral("0512345"));
        f.Button2->click();
        EXPECT_GT(core, 0) << dialogs.texts().join('\n').toStdString();
        EXPECT_TRUE(Mit_Zahlen(f.Memo_Protokoll)) << f.Memo_Protokoll->toPlainText().toStdString();
        Bild(f, "haeuserpreisindex");
    }
    {
        TForm_Statistik_Finanzverwaltung_RLP f(nullptr, dm->Dienste(), modul);
        Zeigen(f);
        f.edtJahr->setText(QStringLiteral("2024"));
        f.edtFinanzamt->setText(QStringLiteral("27"));
        f.ComboBox_Satzart->setCurrentIndex(3);
        // the first quarter with a vineyard sold
        for (int q = 0; q < 4; ++q) {
            dialogs.messages.clear();
            f.cbQuartal->setCurrentIndex(q);
            f.Button2->click();
            if (dialogs.texts().value(0).startsWith(QStringLiteral("Export abgeschlossen.\n")))
                break;
        }
        EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("Export abgeschlossen.\n")))
            << dialogs.texts().join('\n').toStdString();
        EXPECT_TRUE(Mit_Zahlen(f.Memo_Protokoll)) << f.Memo_Protokoll->toPlainText().toStdString();
        Bild(f, "finanzverwaltung_f4");
    }
    Dateien_Behalten();
}

// The Staedtetag report's criteria: the preset period reads as German dates.
TEST_F(Beispieldialoge, StaedtetagZeigtDenZeitraumAlsDatum)
{
    TForm_Statistik_Deutscher_Staedtetag f(dm->Dienste());
    Zeigen(f);
    EXPECT_EQ(f.Ed_Von->text(), QStringLiteral("01.01.") + QString::number(QDate::currentDate().year()));
    Bild(f, "staedtetag");
}

// The Staedtetag window asks for the contact data its fields lack before
// the document dialog opens, and its fields take the answers; cancelled,
// the report does not start. A committee without a fax is not asked for
// one: its field stays empty.
TEST_F(Beispieldialoge, StaedtetagFragtNachDemAnsprechpartner)
{
    TForm_Statistik_Deutscher_Staedtetag f(dm->Dienste());
    Zeigen(f);
    f.ED_Name->setText(QStringLiteral("Berg"));
    f.ED_Telefon->setText(QStringLiteral("0211 4711"));
    EXPECT_FALSE(f.Eingaben_Pruefen());
    ASSERT_EQ(dialogs.askedFields.size(), 1);
    EXPECT_EQ(dialogs.askedFields.first(), QStringList({QStringLiteral("E-Mail"), QStringLiteral("Einwohnerzahl")}));
    dialogs.valueAnswers << QMap<QString, QString> {{QStringLiteral("E-Mail"), QStringLiteral("gaa@weilingen.de")},
                                                    {QStringLiteral("Einwohnerzahl"), QStringLiteral("52000")}};
    EXPECT_TRUE(f.Eingaben_Pruefen());
    EXPECT_EQ(f.ED_Telefax->text(), QString());
    EXPECT_EQ(f.ED_EMail->text(), QStringLiteral("gaa@weilingen.de"));
    EXPECT_EQ(f.ED_Einwohnerzahl->text(), QStringLiteral("52000"));
    EXPECT_EQ(f.ED_Telefon->text(), QStringLiteral("0211 4711"));
    // complete: nothing more to ask
    EXPECT_TRUE(f.Eingaben_Pruefen());
    EXPECT_EQ(dialogs.askedFields.size(), 2);
}

// Runs of a period without contracts from their windows: the protocol says
// why no file was written; the finance administration's names the file of
// another period that stays in the folder.
TEST_F(Beispieldialoge, LeereLaeufeSagenImProtokollWarum)
{
    const QString leer = qz::officialstats::Nichts_Geliefert(0);
    {
        TForm_Statistik_SLA_Bayern f(nullptr, dm->Dienste(), modul);
        Zeigen(f);
        f.edtJahr->setText(QStringLiteral("2030"));
        f.cbDatenlieferung->setCurrentIndex(4);
        f.Ed_OFD->setText(QStringLiteral("9"));
        f.Ed_FA->setText(QStringLiteral("12"));
        f.edtKreisSchluessel->setText(QStringLiteral("162"));
        f.Button2->click();
        EXPECT_TRUE(f.Memo_Protokoll->toPlainText().endsWith(leer)) << f.Memo_Protokoll->toPlainText().toStdString();
        EXPECT_EQ(dialogs.texts(), QStringList {leer});
        Bild(f, "bayern_leer");
    }
    TForm_Statistik_Finanzverwaltung_RLP f(nullptr, dm->Dienste(), modul);
    Zeigen(f);
    f.edtFinanzamt->setText(QStringLiteral("27"));
    f.ComboBox_Satzart->setCurrentIndex(0);
    f.cbQuartal->setCurrentIndex(0);
    f.edtJahr->setText(QStringLiteral("2024"));
    f.Button2->click();
    f.edtJahr->setText(QStringLiteral("2030"));
    dialogs.messages.clear();
    f.Button2->click();
    const QStringList zeilen = f.Memo_Protokoll->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(zeilen.size(), 2);
    EXPECT_EQ(zeilen[zeilen.size() - 2], leer);
    EXPECT_TRUE(zeilen.last().startsWith(QStringLiteral("Im Ordner liegt weiterhin die Datei \"")
                                         + f.Edit_DateiName->text()
                                         + QStringLiteral("\" mit der Lieferung \"F1, 1. Quartal 2024\"")))
        << zeilen.last().toStdString();
    Bild(f, "finanzverwaltung_leer");
}

// The purchase values from their window, then the file sent through the
// connector (a stand-in of our own) on a machine without JAVA_HOME: the
// runtime is the one the PATH's "java" leads to. Without any runtime the
// clerk reads which package to install.
TEST_F(Beispieldialoge, KaufwerteGesendetMitDerJavaLaufzeitOhneJavaHome)
{
    QTemporaryDir ort;
    const QString laufzeit = qz::test::Java_Laufzeit(QDir(ort.path()).filePath(QStringLiteral("jvm/java-17")));
    qz::test::Java_Link(QDir(laufzeit).filePath(QStringLiteral("bin/java")),
                        QDir(ort.path()).filePath(QStringLiteral("bin/java")));
    const QByteArray javaHome = qgetenv("JAVA_HOME"), pfad = qgetenv("PATH");
    qunsetenv("JAVA_HOME");
    qputenv("PATH", (QDir(ort.path()).filePath(QStringLiteral("bin")) + QLatin1Char(':')).toUtf8() + pfad);
    const QString aufrufe = QDir(ort.path()).filePath(QStringLiteral("aufrufe.txt"));
    qputenv("QZ_CONNECT_PROTOKOLL", aufrufe.toUtf8());
    struct Zurueck {
        QByteArray javaHome, pfad;
        ~Zurueck()
        {
            if (!javaHome.isNull())
                qputenv("JAVA_HOME", javaHome);
            qputenv("PATH", pfad);
            qunsetenv("QZ_CONNECT_PROTOKOLL");
        }
    } zurueck {javaHome, pfad};

    TForm3 f(nullptr, dm->Dienste(), modul);
    bool gesendet = false;
    f.Core_Oeffnen = [&](int id) {
        TCoreSenden::Umgebung u;
        u.Programmordner = QStringLiteral(QZ_CORE_PROGRAMM);
        u.Statistikordner = statistik.path();
        u.Benutzer = window.settings.GetCore_Benutzer();
        u.Passwort = QStringLiteral("geheim");
        TCoreSenden s(dm->Dienste().Datenbank, u);
        s.Anzeigen_vorbereiten(id);
        gesendet = s.Senden(s.Datensatz().fieldByName(QStringLiteral("ORIGINALDATEI")).value().toString());
        s.Beenden();
    };
    Zeigen(f);
    f.edtJahr->setText(QStringLiteral("2024"));
    f.cbQuartal->setCurrentIndex(1);
    f.txtBerichtsKennung->setText(QStringLiteral("05"));
    f.EditBerichtseinheit->setText(QStringLiteral("1234567"));
    f.Button1->click();
    EXPECT_TRUE(gesendet) << dialogs.texts().join('\n').toStdString();
    QFile f_aufrufe(aufrufe);
    ASSERT_TRUE(f_aufrufe.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(f_aufrufe.readAll());
    EXPECT_TRUE(log.contains(QStringLiteral("Validate|") + laufzeit + QLatin1Char('|'))) << log.toStdString();
    for (const QString &t : dialogs.texts())
        EXPECT_FALSE(t.contains(QStringLiteral("Java"))) << t.toStdString();

    // a machine without any runtime
    TCoreConnector::Javasuche keine;
    keine.Alternative = QDir(ort.path()).filePath(QStringLiteral("keine/java"));
    keine.Jvm_Ordner = QDir(ort.path()).filePath(QStringLiteral("keine"));
    dialogs.messages.clear();
    TCoreConnector c(QStringLiteral(QZ_CORE_PROGRAMM), keine);
    EXPECT_EQ(c.Pruefe_Nachricht(QStringLiteral("<a/>")), -1);
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Java RuntimeLib Verzeichnis kann nicht ausgelesen werden.\r\nAuf diesem "
                                          "Rechner ist keine Java-Laufzeitumgebung installiert. Bitte lassen Sie das "
                                          "Paket \"default-jre-headless\" installieren (apt-get install "
                                          "default-jre-headless).\r\n")});
}
