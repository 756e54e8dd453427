// The commands and dialogs of the entry window on an open contract: the
// rounding-off areas dialog, the questionnaire stamp, the attachments, the
// GIS dispatch and the copy of the contract.

// the entry window's header needs the data source declared
#include "platform/data/datasource.h"

#include "contract/ui/tform_arrondierung.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_erfunb_befehle.h"
#include "contract/ui/tform_externe_objekte.h"
#include "contract/ui/tform_vertrag_kopieren.h"
#include "contract/vertragskopie.h"
#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "lookup/tdm_nachschlagelisten.h"
#include "lookup/tdmdbxnachschlagerweiterbareauswahlfelder.h"
#include "platform/data/query.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace qz;
using namespace qz::contract;

namespace {

class BefehleTest : public test::VertragsDatenbankTest
{
protected:
    void SetUp() override { dm = arbeitsplatz(); }

    // A complete contract of the object type, opened for editing.
    int vertrag(int art, const QString &spalten = QString(), const QString &werte = QString())
    {
        const int v = ++m_id;
        exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, VERTRAGSDATUM, VERTRAGSTYP, "
                            "KAUFPREIS, ART%1) VALUES (%2, '%2', %2, 2024, '01.02.2024', 1, 1000, %3%4)")
                 .arg(spalten.isEmpty() ? QString() : QStringLiteral(", ") + spalten)
                 .arg(v)
                 .arg(art)
                 .arg(werte.isEmpty() ? QString() : QStringLiteral(", ") + werte));
        EXPECT_TRUE(dm->Open_Vertragsdaten(v, false)) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
        return v;
    }
    data::Field &F(const char *name) { return dm->IBQuery_Vertragsdaten->fieldByName(QString::fromLatin1(name)); }

    std::unique_ptr<TDM_Datenbanken> dm;
    int m_id = 600;
};

void klick(QWidget *w)
{
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &druck);
}

} // namespace

TEST_F(BefehleTest, RoundingOffDialogShowsTheStoredKindAndWritesTheChosenOne)
{
    vertrag(2, QStringLiteral("ARRONDIERUNG_FLAG, ARRONDIERUNG_ART"), QStringLiteral("1, 13"));
    TForm_Arrondierung d(dm.get());
    d.show();
    EXPECT_TRUE(d.CheckBox_Arrondierung->isChecked());
    EXPECT_EQ(d.PageControl->currentIndex(), 1);
    EXPECT_EQ(d.Seiten[1]->currentIndex(), 1);
    EXPECT_EQ(d.Gewaehlter_Key(), QStringLiteral("2F"));
    EXPECT_EQ(d.findChild<QRadioButton *>(QStringLiteral("rb2F"))->text(), QStringLiteral("f)"));
    EXPECT_EQ(d.property("HelpContext").toInt(), 10522);

    // the picture of 2C chooses it
    klick(d.findChild<QLabel *>(QStringLiteral("Img2C")));
    EXPECT_EQ(d.Gewaehlter_Key(), QStringLiteral("2C"));
    EXPECT_FALSE(d.findChild<QRadioButton *>(QStringLiteral("rb2F"))->isChecked());
    d.done(QDialog::Accepted);
    EXPECT_EQ(F("ARRONDIERUNG_FLAG").asInteger(), 1);
    EXPECT_EQ(F("ARRONDIERUNG_ART").asInteger(), 10);

    // unchecking the box stores no kind, although a button is still checked
    TForm_Arrondierung e(dm.get());
    e.show();
    e.CheckBox_Arrondierung->setChecked(false);
    e.done(QDialog::Accepted);
    EXPECT_EQ(F("ARRONDIERUNG_FLAG").asInteger(), 0);
    EXPECT_TRUE(F("ARRONDIERUNG_ART").isNull());

    // a description checks the box; without a kind the kind is 0
    TForm_Arrondierung g(dm.get());
    g.show();
    klick(g.findChild<QLabel *>(QStringLiteral("Mem6A")));
    EXPECT_TRUE(g.CheckBox_Arrondierung->isChecked());
    g.Alle_Abwaehlen();
    g.done(QDialog::Accepted);
    EXPECT_EQ(F("ARRONDIERUNG_FLAG").asInteger(), 1);
    EXPECT_EQ(F("ARRONDIERUNG_ART").asInteger(), 0);
}

TEST_F(BefehleTest, RoundingOffDialogRefusesAnInvalidStoredKind)
{
    vertrag(1, QStringLiteral("ARRONDIERUNG_FLAG, ARRONDIERUNG_ART"), QStringLiteral("1, 30"));
    TForm_Arrondierung d(dm.get());
    d.show();
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Ungültiger Arrondierungstyp")));
    d.done(QDialog::Rejected);
    EXPECT_EQ(F("ARRONDIERUNG_ART").asInteger(), 30);
}

TEST_F(BefehleTest, QuestionnaireStampFirstThenReminder)
{
    auto auswahl = std::make_unique<TdmDBXNachschlagErweiterbareAuswahlfelder>(dm->IBDatabase_Quendra);
    dm->Set_Auswahllisten(auswahl.get());
    auto listen = std::make_unique<TDM_Nachschlagelisten>(dm.get());
    const int v = vertrag(1);
    dm->Close_Vertragsdaten();
    {
        TForm_erfunb fenster(dm.get(), listen.get());
        fenster.show();
        fenster.Vertrag_Bearbeiten(v);
        fenster.Vermerke_Fragebogen();
        EXPECT_EQ(F("FRAGEBOGEN_DURCH").asString(), QStringLiteral("Meier"));
        EXPECT_EQ(F("FRAGEBOGEN_DATUM").asDate(), QDate::currentDate());
        EXPECT_TRUE(F("FRAGEBOGEN_ER_DURCH").isNull());
        fenster.Vermerke_Fragebogen();
        EXPECT_EQ(F("FRAGEBOGEN_ER_DURCH").asString(), QStringLiteral("Meier"));
        EXPECT_EQ(F("FRAGEBOGEN_ER_DATUM").asDate(), QDate::currentDate());
        fenster.Geschlossen = true;
    }
    dm->Set_Auswahllisten(nullptr);
}

TEST_F(BefehleTest, GisDispatchByKind)
{
    struct Fall {
        int art;
        bool cso, link;
        GIS_Aktion aktion;
        int anzeigen;
    };
    const Fall faelle[] = {
        {1, false, false, GIS_Aktion::XML_Grafiksystem, 0},
        {2, false, false, GIS_Aktion::Kaufpreiskarte, 1},
        {2, true, false, GIS_Aktion::Kaufpreiskarte, 2}, // once for the kind, once for the CSO link
        {12, true, true, GIS_Aktion::Keine, 2},
        {16 | 0x80, false, false, GIS_Aktion::Kaufpreiskarte, 1}, // the lower 7 bits count
        {0, false, true, GIS_Aktion::Keine, 1},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(GIS_Aktion_fuer(f.art), f.aktion) << f.art;
        EXPECT_EQ(GIS_Anzeigen(f.art, f.cso, f.link), f.anzeigen) << f.art;
    }
}

TEST_F(BefehleTest, AttachmentsStoreFilesAndOpenOnlyWebAddresses)
{
    vertrag(1);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("haus.jpeg"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("JPEGDATEN");
    }
    TForm_Externe_Objekte d(dm.get());
    QList<QUrl> geoeffnet;
    d.Oeffnen = [&](const QUrl &u) {
        geoeffnet << u;
        return true;
    };
    d.Dialog_Zeigen = [&](QDialog &dlg) {
        auto &e = static_cast<TForm_Externes_Objekt_Edit &>(dlg);
        e.show();
        e.Waehle_Dateien({datei});
        e.CB_Extern->click(); // stored in the database
        e.done(QDialog::Accepted);
        return e.result();
    };
    d.show();
    d.BitBtn1Click();
    data::Query &z = *dm->IBQuery_ZUS_OBJEKTE;
    ASSERT_EQ(z.recordCount(), 1);
    EXPECT_EQ(z.fieldByName(QStringLiteral("TYP")).asString(), QStringLiteral("jpe"));
    EXPECT_EQ(z.fieldByName(QStringLiteral("EXTERN")).asInteger(), 0);
    EXPECT_EQ(z.fieldByName(QStringLiteral("PFAD")).asString(), datei);
    EXPECT_EQ(z.fieldByName(QStringLiteral("OBJEKT")).asBytes(), QByteArray("JPEGDATEN"));
    EXPECT_EQ(z.fieldByName(QStringLiteral("C_EXTERN")).asString(), QStringLiteral("Datenbank"));
    EXPECT_TRUE(d.BitBtn_Save->isEnabled());

    // a web address opens in the browser, anything else stored as one does not
    for (const char *adresse : {"https://example.org/karte", "file:///etc/passwd", "cmd.exe /c del *"}) {
        z.append();
        z.fieldByName(QStringLiteral("EXTERN")).setAsInteger(1);
        z.fieldByName(QStringLiteral("URL")).setAsInteger(1);
        z.fieldByName(QStringLiteral("PFAD")).setAsString(QString::fromLatin1(adresse));
        z.post();
        d.Oeffne_Objekt();
    }
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet.first(), QUrl(QStringLiteral("https://example.org/karte")));
    d.done(QDialog::Accepted);
}

TEST_F(BefehleTest, CancellingTheEditDialogLeavesNoRow)
{
    vertrag(1);
    TForm_Externe_Objekte d(dm.get());
    d.Dialog_Zeigen = [](QDialog &dlg) {
        dlg.show();
        dlg.done(QDialog::Rejected);
        return dlg.result();
    };
    d.show();
    d.BitBtn1Click();
    EXPECT_EQ(dm->IBQuery_ZUS_OBJEKTE->recordCount(), 0);
    d.done(QDialog::Accepted);
}

TEST_F(BefehleTest, CopyDialogSetsTheOptionsOfTheSheet)
{
    vertrag(2);
    TVertragKopierer k(dm->IBDatabase_Quendra);
    TForm_Vertrag_Kopieren d(dm.get(), k);
    d.show();
    EXPECT_EQ(d.Edit_RegJahr->text().toInt() > 0, true);
    // an invalid year keeps the dialog open with the proposal
    d.Edit_RegJahr->setText(QStringLiteral("zwanzig"));
    d.done(QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Ungültige Angabe für Jahr.")));
    // a number that exists for the year is replaced by the next free one
    d.Edit_RegNr->setText(QStringLiteral("601"));
    d.Edit_RegJahr->setText(QStringLiteral("2024"));
    d.done(QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.Edit_RegNr->text(), QStringLiteral("601"));
    d.findChild<QCheckBox *>(QStringLiteral("CB_Bebaut_Normalfall_SW_Geb"))->setChecked(false);
    d.CB_Bemerkungen->setChecked(false);
    d.done(QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(k.Boden);
    EXPECT_TRUE(k.Sachwert);
    EXPECT_FALSE(k.Sachwert_Gebaeude);
    EXPECT_TRUE(k.Sachwert_Aussenanlagen);
    EXPECT_FALSE(k.Erbbau);
    EXPECT_FALSE(k.Objekt);
    EXPECT_FALSE(k.Bemerkungen);
    EXPECT_TRUE(k.Adressen);
}
