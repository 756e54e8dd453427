// The road of a new office to its first market report, as the program
// wires it: on a new database the start dialog lists the delivered standard
// report, the clerk copies it, the report's window opens on the copy, an
// entry's editor computes over the entry's own (empty) profile through the
// free selection, and with only that entry ticked LibreOffice Writer writes
// the document.

#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "documents/uno/tutilsword_libreoffice.h"
#include "marketreport/entries/teintragnodedatatyp1.h"
#include "marketreport/outline/tinhaltsverzeichnis.h"
#include "marketreport/store/tdm_grundstuecksmarktbericht.h"
#include "marketreport/store/tgmbergebnistabelle.h"
#include "marketreport/ui/anbindung.h"
#include "marketreport/ui/gliederungsansicht.h"
#include "marketreport/ui/tform_gmb_hauptformular.h"
#include "marketreport/ui/tform_gmb_start.h"
#include "marketreport/ui/tform_gmbeintragtyp1.h"
#include "marketreport/ui/tformgmbtexterzeugung.h"
#include "platform/data/clientdataset.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/startlisten.h"
#include "search/engine/tsucheauswertung.h"
#include "search/ui/freieselektion_lauf.h"
#include "search/ui/suchprofil_komponenten.h"
#include "search/ui/tform_suchergebnis.h"
#include "tests/marketreport/bei_fenster.h"
#include "tests/marketreport/docxtext.h"
#include "tests/marketreport/marktberichtsprogramm.h"
#include "tests/search/suchmodul.h"
#include "tests/support/printers.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>

#include <functional>

using namespace qz;
using qz::test::Bei_Fenster;

namespace {

class Ablauf : public test::Marktberichtsprogramm
{
protected:
    Ablauf()
    {
        // a database as the set-up makes it: the lists and the standard report
        schema::Startlisten_Einspielen(admin, schema::DatabaseKind::Main);
        for (const char *sql : {
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, ART, GUTACHTERAUSSCHUSSKENNUNG, GR_GESAMTFLAECHE, "
                 "KAUFPREIS) VALUES (1, 1, 2025, 1, 0, 1000, 100000)",
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, ART, GUTACHTERAUSSCHUSSKENNUNG, GR_GESAMTFLAECHE, "
                 "KAUFPREIS) VALUES (2, 2, 2025, 1, 0, 3000, 200000)",
             })
            admin.executeImmediate(QString::fromUtf8(sql));
        einrichten();
    }
};

TEST_F(Ablauf, TheStandardReportIsCopiedAndItsDocumentWritten)
{
    if (!documents::TUtilsWord_LibreOffice::Installiert())
        GTEST_SKIP() << "LibreOffice Writer ist nicht installiert";
    mainf::TMainF_Anbindung anbindung;
    gmb::Anbinden(anbindung, Zentrale());
    ASSERT_TRUE(anbindung.Marktbericht);
    std::unique_ptr<mainf::Marktberichtslauf> lauf = anbindung.Marktbericht();
    ASSERT_TRUE(lauf);

    // the start dialog: the standard report first, copied under a new name
    QString vorschlag;
    bool okBeimStandard = true;
    Bei_Fenster<TForm_GMB_Start>([&](TForm_GMB_Start &d) {
        okBeimStandard = d.Button_OK->isEnabled();
        d.rbNeu->click();
        vorschlag = d.edtBezeichnung->text();
        d.edtBezeichnung->setText(QStringLiteral("Grundstücksmarktbericht 2025"));
        d.Button_OK->click();
    });
    mainf::Marktberichtslauf::Start start;
    ASSERT_TRUE(lauf->Start_Dialog(nullptr, start));
    EXPECT_FALSE(okBeimStandard); // a standard report is not opened
    EXPECT_EQ(vorschlag, QStringLiteral("Kopie von Standard-Grundstücksmarktbericht"));
    EXPECT_EQ(start.Modus, 2);

    // the copy, as the main window's action makes it
    QStringList meldungen;
    const int kopie =
        lauf->Kopiere_Bericht(start.Bericht_ID, start.Bezeichnung, start.Kennung, start.Kennung_Gewaehlt, meldungen);
    ASSERT_GT(kopie, 0) << meldungen.join(u'\n').toStdString();
    lauf->Oeffne_Bericht(kopie);
    ASSERT_EQ(lauf->Aktueller_Bericht(), kopie);

    // the window: the copied outline, an entry's editor, the output of the
    // one ticked entry
    int wurzeln = 0;
    QString editorTitel, anzahl2025;
    bool editorSichtbar = false;
    QString geschrieben, ausgabeFehler;
    QStringList geoeffnet;
    Bei_Fenster<TForm_GMB_Hauptformular>([&](TForm_GMB_Hauptformular &f) {
        TInhaltsverzeichnis &baum = f.Inhaltsverzeichnis();
        wurzeln = int(baum.Wurzeln().size());
        // 4.1: sales by sub-market
        TInhaltsverzeichnis::Knoten *umsaetze = nullptr;
        baum.Fuer_Alle([&](TInhaltsverzeichnis::Knoten &k) {
            if (baum.Nummer(k) == QStringLiteral("4.1"))
                umsaetze = &k;
        });
        if (!umsaetze) {
            f.Button_OK->click();
            return;
        }
        // the clerk picks the entry in the tree
        f.Ansicht().Sicht->setCurrentIndex(baum.Index_von(umsaetze));
        if (auto *e = qobject_cast<TForm_GMBEintragTyp1 *>(f.Ansicht().Editor())) {
            editorSichtbar = e->isVisible();
            editorTitel = e->Typ1()->Get_Text_Individuell();
            // the count of 2025 in the row of the first sub-market
            const QStringList zeilen = e->Typ1()->Tabelle_Anzahl().Tabellentext().split(u'#');
            const QStringList kopf = zeilen.value(0).split(u';');
            anzahl2025 = zeilen.value(1).split(u';').value(kopf.indexOf(QStringLiteral("2025")));
        }
        // the clerk unticks everything and ticks the one entry
        for (const auto &w : baum.Wurzeln())
            baum.setData(baum.Index_von(w.get()), Qt::Unchecked, Qt::CheckStateRole);
        baum.setData(baum.Index_von(umsaetze), Qt::Checked, Qt::CheckStateRole);
        Bei_Fenster<TFormGMBTexterzeugung>([&](TFormGMBTexterzeugung &t) {
            t.Dokument_Oeffnen = [&](const QString &d) {
                geoeffnet << d;
                return true;
            };
            geschrieben = t.Ed_DateiPfadName->text();
            t.Button_OK_Neu->click();
            // the window closes itself after the run; left open it failed
            if (t.isVisible()) {
                ausgabeFehler = QStringLiteral("Ausgabefenster blieb offen");
                t.done(QDialog::Rejected);
            }
        });
        f.btnTextdokument->click();
        f.Button_OK->click();
    });
    lauf->Hauptformular_Zeigen();

    EXPECT_EQ(wurzeln, 8);
    EXPECT_TRUE(editorSichtbar);
    EXPECT_EQ(editorTitel, QStringLiteral("Umsätze nach Teilmärkten"));
    EXPECT_EQ(anzahl2025, QStringLiteral("2"));
    EXPECT_TRUE(ausgabeFehler.isEmpty()) << dialogs.texts().join(u'|').toStdString();
    // the proposed file, cleaned for saving; the clerk's setting opens it
    ASSERT_FALSE(geschrieben.isEmpty());
    ASSERT_EQ(geoeffnet.size(), 1) << dialogs.texts().join(u'|').toStdString();
    geschrieben = geoeffnet.value(0);
    EXPECT_TRUE(geschrieben.endsWith(QStringLiteral("Grundstücksmarktbericht_2025.docx"))) << geschrieben.toStdString();
    EXPECT_TRUE(QFile::exists(geschrieben)) << geschrieben.toStdString();
    const QString text = test::docx_text(geschrieben);
    EXPECT_TRUE(text.contains(QStringLiteral("Umsätze auf dem Grundstücksmarkt"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Umsätze nach Teilmärkten"))) << text.toStdString();
    // the unticked chapters are left out
    EXPECT_FALSE(text.contains(QStringLiteral("Bebaute Grundstücke nach Baujahrsgruppen"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("@[A-Z_0-9]+@"))));

    // the copy is an ordinary report with its own profiles; the standard
    // report is as delivered
    fb::Transaction t(&admin);
    fb::Statement s(&admin, &t);
    s.setSql(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT E.ID_SUCHPROFIL) FROM GMB_INHALTSVERZEICHNIS E "
                            "WHERE E.ART > 0 AND E.ID_SUCHPROFIL IS NOT NULL"));
    s.execute();
    EXPECT_EQ(s.value(0).toInt(), 2 * 37);
    EXPECT_EQ(s.value(1).toInt(), 2 * 37);
    s.close();
    s.setSql(QStringLiteral("SELECT STANDARD, BEZEICHNUNG FROM GMB WHERE ID = ?"));
    s.param(0).setValue(kopie);
    s.execute();
    EXPECT_TRUE(s.value(0).isNull() || s.value(0).toInt() == 0);
    EXPECT_EQ(s.value(1).toString(), QStringLiteral("Grundstücksmarktbericht 2025"));
    s.close();
    t.commit();
}

} // namespace
