/*
 * Operates the settings dialogs through their widgets and checks what they leave in the database.
 * A dialog is built on the data module's connection, fields are set, a button is clicked, and the
 * rows are then read back in a separate transaction; a second dialog often shows that the stored
 * values load again. Message boxes go to a recorder in the fixture, which keeps their texts and
 * takes replies from its answers list, so a reply must be set before the click that asks for it.
 * File choosers and the list of connected programs are replaced through function members.
 */
#include "core/qzexception.h"
#include "core/verbindungsname.h"
#include "dbwart/statistik_dyn.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/ui/tform_bwk_anteile.h"
#include "dbwart/ui/tform_feldauswahl_eximport.h"
#include "dbwart/ui/tform_hilfedatei_konfig.h"
#include "dbwart/ui/tform_immobilienmarktbericht.h"
#include "dbwart/ui/tform_nhk2010_gnd.h"
#include "dbwart/ui/tformanonymisierung.h"
#include "dbwart/ui/tfrm_schablonetextfelder.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/types.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/referenzdaten.h"
#include "tests/dbwart/hauptdatenbank.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace qz;
using namespace qz::dbwart;

namespace {

// Extends the inherited fixture, which brings the data module, the recorder and the database file,
// with shortcuts for SQL on the module's connection.
struct Datenbank : test::Hauptdatenbank_Mit_Listen {
    // Returns a list so that a missing setting (empty list) can be told from one stored with an
    // empty text (a list with one empty string).
    QStringList werte(const QString &gruppe, const QString &kuerzel)
    {
        return test::Einstellungswerte(dm.Quendra(), gruppe, kuerzel);
    }
    void ausfuehren(const QString &sql) { test::Ausfuehren(dm.Quendra(), sql); }
    // Gives the columns of the first row only, or an empty list when there is no row. The fresh
    // transaction sees what the dialog has committed up to this call.
    QVariantList zeile(const QString &sql)
    {
        fb::Transaction t(&dm.Quendra());
        fb::Statement s(&dm.Quendra(), &t);
        s.setSql(sql);
        s.execute();
        QVariantList out;
        if (!s.eof())
            for (int i = 0; i < s.columnCount(); ++i)
                out << s.value(i);
        // Only one row is fetched, so the cursor may still have more and is closed before its
        // transaction ends.
        s.close();
        t.commit();
        return out;
    }
};

const QString kHilfe = QStringLiteral("HILFEDATEI");

} // namespace

// The help-file settings are stored only with a help path, and with a logo
// path when the own logo is ticked; a change that cannot be stored is said
// with the path missing, and "Nein" goes back to it.
TEST(DBWartEinstellungsdialoge, HilfedateiNurMitPfad)
{
    Datenbank db;
    // A null fehlt means that the dialog closes without asking; otherwise it names the missing
    // path as it appears in the question.
    struct Fall {
        const char *pfad, *logo;
        bool logoAktiv;
        bool gespeichert;
        const char *fehlt;
    };
    // The order matters, because the rows work on one database. The first three store nothing, so
    // no setting exists yet; the fourth stores "C:/logo.bmp" and the fifth replaces it with an
    // empty text. A refused row placed after a stored one would find the older value.
    const Fall faelle[] = {
        {"", "", false, false, "der Pfad der Hilfedatei"},
        {"", "logo.bmp", true, false, "der Pfad der Hilfedatei"},
        {"C:/hilfe.chm", "", true, false, "der Pfad des Logos (\"Eigenes Logo verwenden\" ist angehakt)"},
        {"C:/hilfe.chm", "C:/logo.bmp", true, true, nullptr},
        {"C:/hilfe.chm", "", false, true, nullptr},
    };
    {
        // nothing entered, nothing to lose: no question
        TForm_Hilfedatei_Konfig leer(db.dm.Quendra());
        leer.btnClose->click();
        EXPECT_EQ(leer.result(), QDialog::Accepted);
        EXPECT_TRUE(db.dialoge.messages.isEmpty());
    }
    for (const Fall &f : faelle) {
        TForm_Hilfedatei_Konfig dlg(db.dm.Quendra());
        dlg.edtPfadHilfedatei->setText(QLatin1String(f.pfad));
        dlg.edtPfadLogo->setText(QLatin1String(f.logo));
        dlg.cbLogoAktiv->setChecked(f.logoAktiv);
        dlg.edtTooltip->setText(QStringLiteral("Eigene Hilfe"));
        // Emptied for each row, so the comparison of texts below covers this row's clicks alone.
        db.dialoge.messages.clear();
        if (f.fehlt) {
            // "Nein": the dialog stays for the missing path
            db.dialoge.answers = {ModalResult::No};
            dlg.btnClose->click();
            EXPECT_NE(dlg.result(), QDialog::Accepted);
            // Has to be set before the next click, because click() returns only after the dialog
            // has asked its question.
            db.dialoge.answers = {ModalResult::Yes};
        }
        dlg.btnClose->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        const QStringList erwartet = f.gespeichert ? QStringList {QLatin1String(f.logo)} : QStringList {};
        EXPECT_EQ(db.werte(kHilfe, QStringLiteral("PFAD_LOGO")), erwartet) << f.pfad << f.logo;
        const QString frage = f.fehlt ? QStringLiteral("Die Änderungen werden nicht gespeichert: es fehlt %1.\nOhne "
                                                       "Speichern schließen?")
                                            .arg(QString::fromUtf8(f.fehlt))
                                      : QString();
        // The same question is expected twice, once for the click answered with No and once for
        // the click answered with Yes.
        const QStringList fragen = f.fehlt ? QStringList {frage, frage} : QStringList();
        EXPECT_EQ(db.dialoge.texts(), fragen) << f.pfad << f.logo;
    }
    EXPECT_EQ(db.werte(kHilfe, QStringLiteral("PFAD_HILFEDATEI")), QStringList {QStringLiteral("C:/hilfe.chm")});
    // These values come from the last row of the table, whose logo box was not ticked.
    EXPECT_EQ(db.werte(kHilfe, QStringLiteral("LOGO_AKTIV")), QStringList {QStringLiteral("0")});
    EXPECT_EQ(db.werte(kHilfe, QStringLiteral("TOOLTIP")), QStringList {QStringLiteral("Eigene Hilfe")});
    TForm_Hilfedatei_Konfig wieder(db.dm.Quendra());
    EXPECT_EQ(wieder.edtPfadHilfedatei->text(), QStringLiteral("C:/hilfe.chm"));
    EXPECT_FALSE(wieder.cbLogoAktiv->isChecked());
    // Stands in for the file chooser and builds the name from the extension it is asked for, so
    // "D:/neu.bmp" also proves that the logo button asks for bitmaps.
    wieder.Datei_Waehlen = [](const QString &endung, const QString &) { return QStringLiteral("D:/neu.") + endung; };
    wieder.btnSpeicherortLogo->click();
    EXPECT_EQ(wieder.edtPfadLogo->text(), QStringLiteral("D:/neu.bmp"));
}

// A fresh database shows model 0 with its defaults; OK for model 2 writes
// the model and its seven keys only.
TEST(DBWartEinstellungsdialoge, BwkVorgabenJeModell)
{
    Datenbank db;
    {
        TForm_BWK_Anteile dlg(db.dm.Quendra());
        EXPECT_EQ(dlg.ComboBox_Bewirtschaftungskosten->currentIndex(), 0);
        QStringList anteile;
        for (const char *k : {"VERWALTUNG", "INSTANDHALTUNG", "SCHÖNHEIT", "MIETAUSFALLWAGNIS", "BETRIEB"})
            anteile << dlg.Liste(QString::fromUtf8(k))->currentText();
        EXPECT_EQ(anteile, (QStringList {QStringLiteral("pauschal"), QStringLiteral("pauschal je m²"),
                                         QStringLiteral("pauschal je m²"), QStringLiteral("prozentual vom Rohertrag"),
                                         QStringLiteral("pauschal")}));
        dlg.ComboBox_Bewirtschaftungskosten->setCurrentIndex(1);
        // The dialog was never shown, so isVisible() would be false for every list; isVisibleTo()
        // tells whether the list would appear with the dialog.
        EXPECT_FALSE(dlg.Liste(QStringLiteral("VERWALTUNG"))->isVisibleTo(&dlg));
        EXPECT_TRUE(dlg.Liste(QStringLiteral("BERECHNUNGSANSATZ"))->isVisibleTo(&dlg));
        dlg.ComboBox_Bewirtschaftungskosten->setCurrentIndex(2);
        EXPECT_TRUE(dlg.Liste(QStringLiteral("VERWALTUNG"))->isVisibleTo(&dlg));
        EXPECT_FALSE(dlg.Liste(QStringLiteral("BERECHNUNGSANSATZ"))->isVisibleTo(&dlg));
        // Left untouched by the test, so the "1" stored for BERECHNUNG2 further down is this
        // default.
        EXPECT_EQ(dlg.Liste(QStringLiteral("BERECHNUNG"))->currentIndex(), 1);
        dlg.Liste(QStringLiteral("VERWALTUNG"))->setCurrentIndex(0);
        dlg.Button_OK->click();
    }
    EXPECT_EQ(db.werte(QStringLiteral("BWK_MODELl"), QStringLiteral("BEWIRTSCHAFTUNG")), QStringList {"2"});
    // The model number is appended to the key and the value is the index in the list: entry 0 for
    // model 2 is "0" under VERWALTUNG2.
    EXPECT_EQ(db.werte(QStringLiteral("BWK_ANTEILE"), QStringLiteral("VERWALTUNG2")), QStringList {"0"});
    EXPECT_EQ(db.werte(QStringLiteral("BWK_ANTEILE"), QStringLiteral("SCHÖNHEIT2")), QStringList {"2"});
    EXPECT_EQ(db.werte(QStringLiteral("BWK_ANTEILE"), QStringLiteral("BERECHNUNG2")), QStringList {"1"});
    EXPECT_TRUE(db.werte(QStringLiteral("BWK_ANTEILE"), QStringLiteral("BERECHNUNGSANSATZ2")).isEmpty());
    // Model 0 was shown first and model 1 was visited, but a model that was only looked at leaves
    // no keys behind.
    EXPECT_TRUE(db.werte(QStringLiteral("BWK_ANTEILE"), QStringLiteral("VERWALTUNG0")).isEmpty());
    TForm_BWK_Anteile wieder(db.dm.Quendra());
    EXPECT_EQ(wieder.ComboBox_Bewirtschaftungskosten->currentIndex(), 2);
    EXPECT_EQ(wieder.Liste(QStringLiteral("VERWALTUNG"))->currentIndex(), 0);
    wieder.Button_Cancel->click();
}

// The market-report defaults, their storing on closing, the column copy
// and the posting rule.
TEST(DBWartEinstellungsdialoge, MarktberichtSpalten)
{
    Datenbank db;
    // Both kinds go through the same steps in one database. If they shared a table, the second
    // pass would count four rows instead of two; if they shared the settings, it would find the
    // separator "|" instead of ";".
    for (StatistikDynArt art : {StatistikDynArt::Allgemein, StatistikDynArt::Marktsegmente}) {
        TStatistikDynSpalten &spalten = db.dm.Statistik_Dyn(art);
        // The query belongs to the data module and outlives the dialog, so it is opened before the
        // dialog and closed only after the sort order has been checked.
        spalten.Oeffnen();
        {
            TForm_Immobilienmarktbericht dlg(db.dm, art);
            EXPECT_EQ(dlg.edtGesamtspalten->text(), QStringLiteral("746"));
            EXPECT_EQ(dlg.edtCSVTrenner->text(), QStringLiteral(";"));
            data::Query &q = spalten.Spalten();
            q.append();
            q.fieldByName(QStringLiteral("SPALTENNR")).setValue(1);
            q.fieldByName(QStringLiteral("BEZ")).setValue(QStringLiteral("Kaufpreis"));
            // The default value is still missing. The post is broken off after the message and the
            // record stays in edit mode, so the missing field can be filled in and the same record
            // posted again.
            EXPECT_THROW(q.post(), data::Abort);
            EXPECT_TRUE(db.dialoge.texts().contains(kStatistikDynLeer));
            EXPECT_TRUE(q.isEditing());
            q.fieldByName(QStringLiteral("VORGABEWERT")).setValue(QStringLiteral("0"));
            q.post();
            // The copy is only begun here; it becomes a row with the post that follows.
            dlg.btnCopyColumn->click();
            EXPECT_TRUE(q.isEditing());
            q.post();
            // A click on a column title rewrites the SQL of the shared query, whose text is
            // therefore still sorted DESC after the dialog is gone.
            dlg.DBGrid1TitleClick(0);
            ASSERT_EQ(q.recordCount(), 2);
            dlg.edtCSVTrenner->setText(QStringLiteral("|"));
            dlg.btnClose->click();
        }
        EXPECT_TRUE(spalten.Spalten().sql().text().endsWith(QStringLiteral("DESC")));
        spalten.Schliessen();
        const QString tabelle = TStatistikDynSpalten::Tabelle(art);
        // Two rows with two keys but one content: original and copy both join to "Kaufpreis01", so
        // the copy differs in its ID alone.
        EXPECT_EQ(db.zeile(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT ID), COUNT(DISTINCT BEZ || VORGABEWERT || "
                                          "SPALTENNR) FROM %1")
                               .arg(tabelle)),
                  (QVariantList {2, 2, 1}));
        const QString gruppe = TForm_Immobilienmarktbericht::Gruppe(art);
        EXPECT_EQ(db.werte(gruppe, QStringLiteral("GESAMTSPALTEN")), QStringList {QStringLiteral("746")});
        // Separates the two sources of a value: "746" was a default the user never touched and is
        // stored all the same, while "|" was typed in.
        EXPECT_EQ(db.werte(gruppe, QStringLiteral("CSVTRENNER")), QStringList {QStringLiteral("|")});
    }
}

// Own useful lives: the model switch leaves the own values, Abbrechen keeps
// the table, a value that is no number is shown and keeps the dialog open.
TEST(DBWartEinstellungsdialoge, EigeneGesamtnutzungsdauern)
{
    Datenbank db;
    db.ausfuehren(QStringLiteral("INSERT INTO N_NHK2010_NUTZUNGSGRUPPE (ID, BEZ) VALUES (1, 'Wohnhäuser')"));
    db.ausfuehren(QStringLiteral("INSERT INTO N_NHK2010_GEBAEUDEART (ID, BEZ) VALUES (5, 'Einfamilienhaus')"));
    // ID_GEBAEUDEART holds the key of the usage group (1, "Wohnhäuser") and ID_GEBAEUDEART_2 that
    // of the building kind (5); the table in the dialog shows them in this order.
    db.ausfuehren(QStringLiteral("INSERT INTO N_NHK2010_GND_EIGEN (ID, ID_GEBAEUDEART, ID_GEBAEUDEART_2, AKTIV, GND, "
                                 "GND_IMMOWERTV) VALUES (1, 1, 5, 0, 72.5, 80)"));
    const QString eigen = QStringLiteral("SELECT AKTIV, GND FROM N_NHK2010_GND_EIGEN WHERE ID = 1");
    {
        TForm_NHK2010_GND dlg(db.dm.Quendra());
        ASSERT_EQ(dlg.CheckDBGrid1->rowCount(), 1);
        EXPECT_EQ(dlg.CheckDBGrid1->item(0, 1)->text(), QStringLiteral("Wohnhäuser"));
        // Columns by index: 0 the check box for AKTIV, 1 the usage group, 2 the building kind, 3
        // the own value GND, 4 the value of ImmoWertV.
        EXPECT_EQ(dlg.CheckDBGrid1->item(0, 4)->text(), QStringLiteral("80"));
        EXPECT_TRUE(dlg.RB_Individuell->isChecked());
        dlg.RB_ImmoWertV->setChecked(true);
        dlg.Button_OK->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    // MODELL is 1 for ImmoWertV and 0 for the own values.
    EXPECT_EQ(db.zeile(QStringLiteral("SELECT MODELL FROM GND_MODELL WHERE ID = 1")), QVariantList {1});
    EXPECT_EQ(db.zeile(eigen), (QVariantList {0, 72.5}));
    {
        TForm_NHK2010_GND dlg(db.dm.Quendra());
        EXPECT_TRUE(dlg.RB_ImmoWertV->isChecked());
        dlg.CheckDBGrid1->item(0, 3)->setText(QStringLiteral("60"));
        dlg.Button_Cancel->click();
    }
    EXPECT_EQ(db.zeile(eigen), (QVariantList {0, 72.5}));
    {
        TForm_NHK2010_GND dlg(db.dm.Quendra());
        dlg.CheckDBGrid1->item(0, 3)->setText(QStringLiteral("sechzig"));
        dlg.RB_Individuell->setChecked(true);
        // Shown on purpose: whether OK closed the dialog or kept it open is read from its
        // visibility.
        dlg.show();
        dlg.Button_OK->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_FALSE(db.dialoge.messages.isEmpty());
        // After the refused attempt the same dialog is corrected, and one more OK stores the check
        // mark, the number and the model together.
        dlg.CheckDBGrid1->item(0, 0)->setCheckState(Qt::Checked);
        dlg.CheckDBGrid1->item(0, 3)->setText(QStringLiteral("60"));
        dlg.Button_OK->click();
        EXPECT_FALSE(dlg.isVisible());
    }
    EXPECT_EQ(db.zeile(eigen), (QVariantList {1, 60.0}));
    EXPECT_EQ(db.zeile(QStringLiteral("SELECT MODELL FROM GND_MODELL WHERE ID = 1")), QVariantList {0});
}

// A new installation lists a row per building kind of the NHK 2010 catalogue,
// under its usage group: off, without an own value, with the value of
// ImmoWertV 2021 annex 1 where the annex names the kind.
TEST(DBWartEinstellungsdialoge, GesamtnutzungsdauernEinerNeuenDatenbank)
{
    // The plain main database is used here, so that the lists come from the installation routines
    // alone and no fixture rows mix in.
    test::Hauptdatenbank h;
    {
        fb::Database d;
        d.setDatabaseName(h.datei);
        d.open();
        schema::Startlisten_Einspielen(d, schema::DatabaseKind::Main);
        schema::Referenzdaten_Einspielen(d);
    }
    test::RecordingDialogs dialoge;
    dbwart::TDM_DBWart dm;
    ASSERT_TRUE(dm.Open_Quendra(false, QString(), QStringLiteral("egal"),
                                dbwart::Ordner_Mit_Trenner(QDir(h.db.folder()).path(), false, false)));
    // The expected number of rows is read from the catalogue itself, so the test need not change
    // when the catalogue grows.
    int arten = 0;
    {
        fb::Transaction t(&dm.Quendra());
        fb::Statement s(&dm.Quendra(), &t);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM N_NHK2010_GEBAEUDEART"));
        s.execute();
        arten = s.value(0).toInt();
        s.close();
        t.commit();
    }
    // Without this lower bound an empty catalogue and an empty table would agree at zero rows.
    ASSERT_GT(arten, 50);
    TForm_NHK2010_GND dlg(dm.Quendra());
    ASSERT_EQ(dlg.CheckDBGrid1->rowCount(), arten);
    // A kind whose name occurs twice keeps only its later row, because insert replaces the entry.
    QMap<QString, QStringList> zeilen; // kind -> group, own value, ImmoWertV21
    for (int z = 0; z < dlg.CheckDBGrid1->rowCount(); ++z) {
        EXPECT_EQ(dlg.CheckDBGrid1->item(z, 0)->checkState(), Qt::Unchecked);
        zeilen.insert(dlg.CheckDBGrid1->item(z, 2)->text(),
                      {dlg.CheckDBGrid1->item(z, 1)->text(), dlg.CheckDBGrid1->item(z, 3)->text(),
                       dlg.CheckDBGrid1->item(z, 4)->text()});
    }
    const QString efh = QStringLiteral("freistehend");
    ASSERT_TRUE(zeilen.contains(efh));
    // The index access relies on the check just before it: for a missing kind operator[] would add
    // an empty list, and [0] would reach past its end.
    EXPECT_FALSE(zeilen[efh][0].isEmpty());
    EXPECT_EQ(zeilen[efh][1], QString());
    EXPECT_EQ(zeilen[efh][2], QStringLiteral("80"));
    EXPECT_EQ(zeilen.value(QStringLiteral("Mehrfamilienhäuser mit 7 bis 20 WE")).value(2), QStringLiteral("80"));
    EXPECT_EQ(zeilen.value(QStringLiteral("Banken und Geschäftshäuser ohne Wohnen")).value(2), QStringLiteral("60"));
    EXPECT_EQ(zeilen.value(QStringLiteral("Kauf-/ Warenhäuser")).value(2), QStringLiteral("50"));
    EXPECT_EQ(zeilen.value(QStringLiteral("Tiefgaragen")).value(2), QStringLiteral("40"));
    EXPECT_EQ(zeilen.value(QStringLiteral("Pferdeställe")).value(2), QStringLiteral("30"));
    // the annex names no value for these
    ASSERT_TRUE(zeilen.contains(QStringLiteral("Museen")));
    // The kind is known to be listed, so the empty text means a row without a value and not a
    // missing row.
    EXPECT_EQ(zeilen[QStringLiteral("Museen")][2], QString());
    EXPECT_EQ(zeilen.value(QStringLiteral("Nutzfahrzeuggaragen")).value(2), QString());
}

TEST(DBWartEinstellungsdialoge, SchablonenSuffix)
{
    // Both numbers are simply written one after the other: 2 and 13 give "213". Different pairs
    // can therefore meet in one suffix, as 1 with 12 and 11 with 2 both give "112".
    EXPECT_EQ(Tfrm_SchabloneTextfelder::Suffix(2, 13), QStringLiteral("213"));
    EXPECT_EQ(Tfrm_SchabloneTextfelder::Suffix(1, 12), Tfrm_SchabloneTextfelder::Suffix(11, 2));
    // Object type 0 stands for none and adds no digit.
    EXPECT_EQ(Tfrm_SchabloneTextfelder::Suffix(3, 0), QStringLiteral("3"));
    // Sub-market 0 ignores the object type, so the 5 is dropped.
    EXPECT_EQ(Tfrm_SchabloneTextfelder::Suffix(0, 5), QStringLiteral("0"));
}

// Presets under the sub-market's own suffix and that of a pair; the
// question before a switch; the first sub-market entry drops the edits.
TEST(DBWartEinstellungsdialoge, SchablonenSpeichernUndWechseln)
{
    Datenbank db;
    const QString zahl = QStringLiteral("NUMERISCHFELD");
    const QString text = QStringLiteral("FREIESTEXTFELD");
    Tfrm_SchabloneTextfelder dlg(db.dm.Quendra());
    ASSERT_GT(dlg.cb_Teilmarkt->count(), 2);
    EXPECT_FALSE(dlg.cxbtn_speichern->isEnabled());
    dlg.cb_Teilmarkt->setCurrentIndex(3); // sub-market 3
    // The index is set first and the handler called after it, because the handler loads the
    // presets for the entry then selected.
    dlg.cb_TeilmarktChange();
    EXPECT_TRUE(dlg.cxbtn_speichern->isEnabled());
    ASSERT_GT(dlg.cb_Objektart->count(), 0);
    dlg.Zahlfeld(3, 1)->setText(QStringLiteral("12,5 m"));
    dlg.cxbtn_speichernClick();
    // The key is NUM_WERT_3 for the third number field followed by the suffix "3" of sub-market 3
    // without an object type. The value is kept as text, so a unit such as "m" survives.
    EXPECT_EQ(db.werte(zahl, QStringLiteral("NUM_WERT_33")), QStringList {QStringLiteral("12,5 m")});

    // an edit, then another object type: No drops it, the pair's preset is empty
    dlg.Textfeld(1, 0)->setText(QStringLiteral("Lage"));
    db.dialoge.answers = {ModalResult::No};
    // The object type's number is kept in the item data and is not its position in the list; the
    // suffix needs the number.
    const int objektart = dlg.cb_Objektart->itemData(dlg.cb_Objektart->count() - 1).toInt();
    dlg.cb_Objektart->setCurrentIndex(dlg.cb_Objektart->count() - 1);
    dlg.cb_ObjektartChange();
    EXPECT_EQ(db.dialoge.texts().count(QStringLiteral("Bisherige Änderungen speichern")), 1);
    // The row exists because the earlier save wrote this label while it was still empty; had the
    // No been ignored, it would hold "Lage".
    EXPECT_EQ(db.werte(text, QStringLiteral("FREI_TEXT_1_LABEL3")), QStringList {QString()});
    EXPECT_TRUE(dlg.Zahlfeld(3, 1)->text().isEmpty());
    EXPECT_EQ(dlg.Aktuelle_Objektart(), objektart);

    // Yes stores the edit under the pair before the sub-market's own key loads
    dlg.Textfeld(2, 1)->setText(QStringLiteral("Eckgrundstück"));
    db.dialoge.answers = {ModalResult::Yes};
    dlg.cb_Objektart->setCurrentIndex(0);
    dlg.cb_ObjektartChange();
    // Textfeld takes the field number and then 0 for the label or 1 for the text, so (2, 1) is
    // stored under FREI_TEXT_2 and the pair's suffix.
    EXPECT_EQ(db.werte(text, QStringLiteral("FREI_TEXT_2") + Tfrm_SchabloneTextfelder::Suffix(3, objektart)),
              QStringList {QStringLiteral("Eckgrundstück")});
    // Entry 0 of the object types leads back to the sub-market's own suffix, where the first save
    // put this value.
    EXPECT_EQ(dlg.Zahlfeld(3, 1)->text(), QStringLiteral("12,5 m"));

    // the first sub-market entry drops an edit without a question
    const int fragen = int(db.dialoge.messages.size());
    dlg.Zahlfeld(3, 1)->setText(QStringLiteral("99"));
    dlg.cb_Teilmarkt->setCurrentIndex(0);
    dlg.cb_TeilmarktChange();
    EXPECT_EQ(int(db.dialoge.messages.size()), fragen);
    EXPECT_TRUE(dlg.Zahlfeld(3, 1)->text().isEmpty());
    EXPECT_FALSE(dlg.cxbtn_speichern->isEnabled());
    // The stored preset is unchanged, so the dropped "99" did not reach the database either.
    EXPECT_EQ(db.werte(zahl, QStringLiteral("NUM_WERT_33")), QStringList {QStringLiteral("12,5 m")});
}

// Anonymisation: nothing selected is refused; with "Verkäufer" unchecked the
// sellers keep their names while buyers and the address are emptied.
TEST(DBWartEinstellungsdialoge, AnonymisierungVerschontVerkaeufer)
{
    Datenbank db;
    // Three contracts with the register numbers 1 to 3. The selection below takes the first two,
    // and the third shows that unselected contracts stay as they are.
    for (int id : {1, 2, 3})
        db.ausfuehren(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, GR_STRASSE) VALUES (%1, %1, "
                                     "2021, 'Hauptstraße')")
                          .arg(id));
    // Contracts 1 and 3 get one buyer (ART 0) and one seller (ART 1) each. The key is the contract
    // times ten plus ART, which gives 10, 11, 30 and 31, so the final list of keys can be read
    // directly.
    for (int art : {0, 1})
        for (int vertrag : {1, 3})
            db.ausfuehren(QStringLiteral("INSERT INTO KAEUFER_VERKAUEFER (ID, ID_VERTRAGSDATEN, ART, NACHNAME) VALUES "
                                         "(%1, %2, %3, 'Meier')")
                              .arg(vertrag * 10 + art)
                              .arg(vertrag)
                              .arg(art));
    TFormAnonymisierung dlg(db.dm);
    dlg.Button_Anonymize->click();
    EXPECT_EQ(db.dialoge.texts(), QStringList {QStringLiteral("Sie haben keine Daten selektiert.")});
    EXPECT_FALSE(dlg.GroupBox_Felder->isEnabled());

    // With the lower bound left empty the range is open downwards, so numbers 1 and 2 match.
    dlg.edtRegNrBis->setText(QStringLiteral("2"));
    dlg.btnSelektierenClick();
    EXPECT_EQ(dlg.lblAnzahl->text(), QStringLiteral("Anzahl: 2"));
    EXPECT_EQ(dlg.VSTSelect->topLevelItemCount(), 2);
    ASSERT_TRUE(dlg.GroupBox_Felder->isEnabled());
    // Unchecking the parent node passes down to its fields, as the next line checks for the
    // surname.
    dlg.Knoten(QStringLiteral("Verkäufer"))->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(dlg.Knoten(QStringLiteral("Verkäufer"), QStringLiteral("Nachname"))->checkState(0), Qt::Unchecked);
    // a main program attached to the database is named by its user, machine and program
    {
        // A second connection plays the main program. The question looks up the connections anew
        // at each call, so it names Erika inside this block and nobody after it; the data module's
        // own connection is not listed.
        fb::Database quendra;
        quendra.setDatabaseName(db.h.datei);
        quendra.open();
        Verbindungsname::Setzen(quendra, QStringLiteral("Erika"), QStringLiteral("Quendra"));
        EXPECT_TRUE(dlg.Rueckfrage().contains(QStringLiteral("Mit der Datenbank verbunden sind:\n  Erika an ")))
            << dlg.Rueckfrage().toStdString();
    }
    EXPECT_TRUE(dlg.Rueckfrage().contains(QStringLiteral("Kein Arbeitsplatz ist mit der Datenbank verbunden.")));
    // the question names what goes and the workstations connected; Cancel changes nothing
    dlg.Verbundene_Programme = [] { return QStringList {QStringLiteral("Erika an PC-7 (Quendra)")}; };
    db.dialoge.answers = {ModalResult::Cancel};
    dlg.Button_Anonymize->click();
    const QString frage = db.dialoge.texts().last();
    // The first line counts the selected contracts, and the groups follow with the fields still
    // checked.
    EXPECT_TRUE(frage.startsWith(QStringLiteral("Bei 2 Verträgen wird gelöscht:\n- Vertragsdaten: PLZ, Ort, Strasse, "
                                                "Hs. Nr., Notar / Amtsgericht, Urkunde Nr.\n- Käufer: Vorname, ")))
        << frage.toStdString();
    EXPECT_TRUE(frage.contains(QStringLiteral("Anrede, Kontakte (Telefon, E-Mail, Ansprechpartner)\n- Sonstige")));
    EXPECT_FALSE(frage.contains(QStringLiteral("- Verkäufer")));
    EXPECT_TRUE(frage.contains(QStringLiteral("Mit der Datenbank verbunden sind:\n  Erika an PC-7 (Quendra)\n")));
    EXPECT_TRUE(frage.endsWith(QStringLiteral("Fortfahren?")));
    // COUNT over a column skips NULL, so 3 means that the cancelled run emptied no street.
    EXPECT_EQ(db.zeile(QStringLiteral("SELECT COUNT(GR_STRASSE) FROM VERTRAGSDATEN")), QVariantList {3});
    dlg.Verbundene_Programme = [] { return QStringList(); };
    dlg.Button_Anonymize->click();
    // The run leaves two messages, the question and then the final notice, so the question is the
    // last but one.
    EXPECT_TRUE(db.dialoge.texts()
                    .at(db.dialoge.texts().size() - 2)
                    .contains(QStringLiteral("Kein Arbeitsplatz ist mit der Datenbank verbunden.")));
    EXPECT_EQ(db.dialoge.texts().last(), QStringLiteral("Anonymisierung von 2 Verträgen abgeschlossen."));
    // Down from 3 to 1: the streets of contracts 1 and 2 are now NULL, and contract 3 keeps its
    // own.
    EXPECT_EQ(db.zeile(QStringLiteral("SELECT COUNT(GR_STRASSE) FROM VERTRAGSDATEN")), QVariantList {1});
    // Only 10, the buyer of contract 1, has lost the name. 11 is the spared seller, and 30 and 31
    // belong to the unselected contract.
    EXPECT_EQ(db.zeile(QStringLiteral("SELECT LIST(ID) FROM (SELECT ID FROM KAEUFER_VERKAUEFER WHERE NACHNAME IS NOT "
                                      "NULL ORDER BY ID)")),
              QVariantList {QStringLiteral("11,30,31")});

    // switching the criteria empties them; a bound that is no number is refused
    dlg.RB_Datum->click();
    EXPECT_TRUE(dlg.edtRegNrBis->text().isEmpty());
    EXPECT_FALSE(dlg.Panel_RegNr->isEnabled());
    dlg.RB_RegNr->click();
    // A leading digit is not enough; the whole text has to be a number.
    dlg.edtRegNrVon->setText(QStringLiteral("1 OR 1=1"));
    EXPECT_THROW(dlg.btnSelektierenClick(), Exception);
}

// The exchange dialog needs its user; with no field checked the export
// holds only the root element.
TEST(DBWartEinstellungsdialoge, AuswahlfelderExportOhneHaken)
{
    Datenbank db;
    TForm_Feldauswahl_ExImport dlg(db.dm);
    // The user must be set before the dialog is shown; the same call succeeds once Setze_Benutzer
    // has run.
    EXPECT_THROW(dlg.FormShow(), std::exception);
    dlg.Setze_Benutzer(0);
    dlg.FormShow();
    EXPECT_TRUE(dlg.Tabellen().isEmpty());
    QTemporaryDir ordner;
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("leer.qzx"));
    // One function serves both directions: true asks for a file to save, false for one to open.
    // The empty name returned for opening means that the choice was cancelled.
    dlg.Datei_Waehlen = [&datei](bool speichern) { return speichern ? datei : QString(); };
    dlg.SpeedButton_Export->click();
    EXPECT_EQ(db.dialoge.texts().last(),
              QStringLiteral("Die ausgewählten erweiterbaren Auswahlfelder wurden erfolgreich exportiert!"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<exportdaten_QUENDRA_ErweiterbareAuswahlfelder version=\"1.0\"/>")));
    dlg.SpeedButton_Import->click(); // cancelled: nothing happens
    // The one message is still that of the export, so the cancelled import reported nothing.
    EXPECT_EQ(db.dialoge.messages.size(), 1);
    // the file read back: the message says that nothing was new
    dlg.Datei_Waehlen = [&datei](bool) { return datei; };
    dlg.SpeedButton_Import->click();
    EXPECT_EQ(db.dialoge.texts().last(),
              QStringLiteral("Die ausgewählten erweiterbaren Auswahlfelder wurden erfolgreich importiert!\nDie Listen "
                             "enthielten schon alle Einträge der Datei."));
}
