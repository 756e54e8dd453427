/*
 * Drives the settings pages of the main window with real widgets against a main database made for
 * the test, and compares what ends up in its tables. Offenes_Fenster brings the window to the
 * state the tests start from: logged on, database open, pages filled. Changes on the settings and
 * GIS pages reach the table EINSTELLUNGEN through Button_Quendra_CloseClick, so a test closes
 * first and then reads the rows back over a connection of its own. The rights dialog works on the
 * user query instead and is checked without closing the database. Modal dialogs are answered by a
 * timer queued before the click that opens them.
 */
#include "dbwart/tdm_dbwart.h"
#include "dbwart/ui/tfform_benutzerrechte.h"
#include "dbwart/ui/tform_dbwart.h"
#include "dbwart/ui/tform_feldauswahl.h"
#include "dbwart/ui/tframe_gis_einstellungen.h"
#include "dbwart/ui/tframe_programmeinstellungen.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/registry/registry.h"
#include "tests/dbwart/hauptdatenbank.h"
#include "tests/support/mausrad.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace qz;
using namespace qz::dbwart;

namespace {

// The window logged on locally with the main database of the test open.
struct Offenes_Fenster {
    // The registry key goes before Zeige_Einstellungen, so that connection values kept by an
    // earlier run do not fill the fields. The logon (Button2Click) has to precede oeffnen().
    Offenes_Fenster()
    {
        Registry().deleteKey(QStringLiteral("Software\\QZSoftware\\DBWart"));
        fenster.Zeige_Einstellungen();
        fenster.show();
        fenster.Button2Click();
        oeffnen();
    }
    // Also called a second time after Button_Quendra_CloseClick, to see what the pages show when
    // they are filled from the stored rows.
    void oeffnen()
    {
        // The path field takes the folder; the file name is added by the window. werte() needs the
        // full file name and therefore uses h.datei.
        fenster.Quendra.Edit_Pfad->setText(h.db.folder());
        fenster.Button_Quendra_OpenClick();
    }
    // Finds the widget of a setting by "GRUPPE/KUERZEL", for example "NHK/MODELL". The cast is
    // unchecked, so T must be the class of that widget or a base of it.
    template <class T>
    T *element(const char *name)
    {
        return static_cast<T *>(fenster.Einstellungsseiten->Element(QLatin1String(name)));
    }
    // WERT of the rows of a group and key.
    QStringList werte(const QString &gruppe, const QString &kuerzel)
    {
        // A second connection, apart from the one of the window: it sees committed rows, so a
        // value found here has really been stored and is not just pending in the window's
        // transaction.
        fb::Database db;
        db.setDatabaseName(h.datei);
        db.open();
        return test::Einstellungswerte(db, gruppe, kuerzel);
    }
    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, so the window goes before the data module it refers to, and both go before the
    // dialog recorder and the database.
    test::Hauptdatenbank h;
    test::RecordingDialogs d;
    TDM_DBWart dm;
    TForm_DBWart fenster {dm};
};

// A file of GIS settings in dir (empty when it could not be written).
QString gisDatei(const QTemporaryDir &dir, const QByteArray &inhalt)
{
    // The name is fixed, so a second call with the same directory would overwrite the first file.
    const QString datei = dir.filePath(QStringLiteral("gis.xml"));
    QFile x(datei);
    // A short write counts as a failure too. On success the file is closed, and with that flushed,
    // when x leaves the scope, before the caller can load it.
    if (!x.open(QIODevice::WriteOnly) || x.write(inhalt) != inhalt.size())
        return QString();
    return datei;
}

} // namespace

// The main window alone sets the wheel up (first in this file: no dialog
// of the tool has done it before): a list the administrator did not enter
// keeps its value when the page scrolls over it.
TEST(DBWartEinstellungsseiten, DasMausradAendertOhneFokusKeinenWert)
{
    Offenes_Fenster f;
    test::Rollseite r;
    auto *liste = new QComboBox(r.inhalt);
    ASSERT_TRUE(r.zeigen(liste));
    r.drehen(liste);
    // Both checks are needed: an unchanged index alone would also result from a wheel event that
    // reached nothing, while the scrolled distance proves that the page took it.
    EXPECT_EQ(liste->currentIndex(), 0);
    EXPECT_GT(r.gerollt(), 0);
}

// Runs in three stages on one window: the values of a database nobody has configured, the widgets
// that depend on one another, then storing, reopening and storing again with an emptied date.
TEST(DBWartEinstellungsseiten, VorgabenFlaecheUndStichtag)
{
    Offenes_Fenster f;
    // Without the connection the pages hold nothing to compare, so the test stops here and prints
    // the recorded database error and the number of messages.
    ASSERT_TRUE(f.dm.Quendra().isConnected())
        << (f.d.databaseErrors.isEmpty() ? QString() : f.d.databaseErrors[0].join(QLatin1Char('\n'))).toStdString()
        << f.d.messages.size();
    EXPECT_TRUE(f.element<QCheckBox>("DATENANALYSE/PLAUSI")->isChecked());
    EXPECT_TRUE(f.element<QCheckBox>("KOPIEREN/FOTOS")->isChecked());
    EXPECT_FALSE(f.element<QCheckBox>("GAA_KENNUNG/GAA_KENNUNG")->isChecked());
    auto *modell = f.element<QComboBox>("NHK/MODELL");
    auto *flaeche = f.element<QComboBox>("NHK/FLAECHE");
    EXPECT_EQ(modell->currentText(), QStringLiteral("NHK 2010"));
    EXPECT_EQ(flaeche->currentText(), QStringLiteral("Brutto- Grundfläche (BGF)"));
    EXPECT_EQ(flaeche->itemText(2), QStringLiteral("Wohnfläche (WF)"));
    // The number is shown with a decimal comma, and the same text "1,00" is expected in the table
    // further down; the stored form is not "1.00".
    EXPECT_EQ(f.element<QDoubleSpinBox>("BKFR/FAKTOR")->text(), QStringLiteral("1,00"));
    EXPECT_EQ(f.element<QLineEdit>("GIS/LAND")->text(), QStringLiteral("00"));
    EXPECT_TRUE(f.element<QLineEdit>("BRW/STICHTAG")->text().isEmpty());
    // Starts disabled because its check box is off; ticking GRDST_REGELGR below has to enable it
    // at once, without storing or reopening.
    EXPECT_FALSE(f.fenster.Einstellungsseiten->cxBtnGrundstuecksregelgr->isEnabled());
    EXPECT_FALSE(f.element<QWidget>("ERFASSUNG/HAUPTFLURSTUECK_EINSTELLUNG")->isEnabled());
    f.element<QCheckBox>("GRDST_REGELGR/GRDST_REGELGR")->setChecked(true);
    EXPECT_TRUE(f.fenster.Einstellungsseiten->cxBtnGrundstuecksregelgr->isEnabled());

    // the third area entry follows the model, the choice stays
    modell->setCurrentIndex(1);
    flaeche->setCurrentIndex(2);
    EXPECT_EQ(flaeche->currentText(), QStringLiteral("Wohn-/Nutzfläche (WF/NF)"));
    // Going back by text instead of by index keeps the check independent of the place this model
    // has in the list.
    modell->setCurrentText(QStringLiteral("NHK 2010"));
    EXPECT_EQ(flaeche->currentIndex(), 2);
    EXPECT_EQ(flaeche->currentText(), QStringLiteral("Wohnfläche (WF)"));

    // Changes the field alone; the row in the table follows when the database is closed on the
    // next line.
    f.element<QLineEdit>("BRW/STICHTAG")->setText(QStringLiteral("01.01.2024"));
    f.fenster.Button_Quendra_CloseClick();
    // The date is stored as a day number counted from 30 December 1899: 01.01.2024 is day 45292.
    EXPECT_EQ(f.werte(QStringLiteral("BRW"), QStringLiteral("STICHTAG")), QStringList {"45292"});
    // The stored value is not the list index: entry 2 (living area) is written as 1, and reopening
    // must turn that 1 into index 2 again.
    EXPECT_EQ(f.werte(QStringLiteral("NHK"), QStringLiteral("FLAECHE")), QStringList {"1"});
    // This test never touches VON_4, so its value must be in the table after closing without any
    // input.
    EXPECT_EQ(f.werte(QStringLiteral("GMB_IND_BEBAUT"), QStringLiteral("VON_4")), QStringList {"10"});
    EXPECT_EQ(f.werte(QStringLiteral("BKFR"), QStringLiteral("FAKTOR")), QStringList {"1,00"});

    // an emptied key date keeps the stored one
    f.oeffnen();
    EXPECT_EQ(f.element<QLineEdit>("BRW/STICHTAG")->text(), QStringLiteral("01.01.2024"));
    EXPECT_EQ(f.element<QComboBox>("NHK/FLAECHE")->currentIndex(), 2);
    f.element<QLineEdit>("BRW/STICHTAG")->clear();
    f.fenster.Button_Quendra_CloseClick();
    EXPECT_EQ(f.werte(QStringLiteral("BRW"), QStringLiteral("STICHTAG")), QStringList {"45292"});
    EXPECT_TRUE(f.d.messages.isEmpty());
}

// Guards the stored settings against a half-filled page: after a failed read, closing must not
// write what the widgets happen to show.
TEST(DBWartEinstellungsseiten, FehlgeschlagenesLesenUeberschreibtNichts)
{
    Offenes_Fenster f;
    // Closed first, so that the two updates below change the rows while no page is loaded, and the
    // next opening has to read them.
    f.fenster.Button_Quendra_CloseClick();
    // a value that is no number stops the reading; the rows read after it
    // (here the copy option, read as on) are not written back
    test::TestDatabase::execute(f.h.datei, QStringLiteral("UPDATE EINSTELLUNGEN SET WERT = 'x' WHERE GRUPPE = 'NHK' "
                                                          "AND KUERZEL = 'MODELL'"));
    test::TestDatabase::execute(f.h.datei, QStringLiteral("UPDATE EINSTELLUNGEN SET WERT = '0' WHERE GRUPPE = "
                                                          "'KOPIEREN' AND KUERZEL = 'FOTOS'"));
    EXPECT_ANY_THROW(f.fenster.Button_Quendra_OpenClick());
    // This is the step under test. Had closing written the pages, 'x' would have been replaced by
    // a model number and '0' by the ticked state of the copy option.
    f.fenster.Button_Quendra_CloseClick();
    EXPECT_EQ(f.werte(QStringLiteral("NHK"), QStringLiteral("MODELL")), QStringList {"x"});
    EXPECT_EQ(f.werte(QStringLiteral("KOPIEREN"), QStringLiteral("FOTOS")), QStringList {"0"});
}

TEST(DBWartEinstellungsseiten, GisSeiteLaedtDateiUndSchreibtWerte)
{
    Offenes_Fenster f;
    QTemporaryDir dir;
    const QString datei =
        gisDatei(dir, "<GISEinstellungen><Einstellung><Kuerzel>URL</Kuerzel><Wert>a'b</Wert></Einstellung>"
                      "</GISEinstellungen>");
    ASSERT_FALSE(datei.isEmpty());
    TFrame_GIS_Einstellungen &gis = *f.fenster.GIS_Seite;
    // The second argument is the GRUPPE under which the rows of the grid are stored; the last line
    // of the test looks for them under the same "ABC".
    gis.Oeffnen(f.dm.Quendra(), QStringLiteral("ABC"));
    gis.Lade_GIS_Einstellungen(datei);
    // Loading the same file again must update the row of URL and not append another, hence the row
    // count of 1 below.
    gis.Lade_GIS_Einstellungen(datei);
    ASSERT_EQ(gis.Grid->rowCount(), 1);
    // The apostrophe, which would end a text literal in SQL, has to arrive in the cell unchanged.
    EXPECT_EQ(gis.Grid->item(0, 1)->text(), QStringLiteral("a'b"));
    gis.Grid->item(0, 1)->setText(QStringLiteral("neu"));
    // A file that cannot be read costs one message and leaves the grid as it is: the edited "neu"
    // is still there to be stored on closing.
    gis.Lade_GIS_Einstellungen(dir.filePath(QStringLiteral("fehlt.xml")));
    ASSERT_EQ(f.d.messages.size(), 1);
    EXPECT_EQ(f.d.messages[0].text, QStringLiteral("GIS Einstellungen \" ") + dir.filePath(QStringLiteral("fehlt.xml"))
                                        + QStringLiteral(" \" konnten nicht geladen werden."));
    f.fenster.Button_Quendra_CloseClick();
    EXPECT_EQ(f.werte(QStringLiteral("ABC"), QStringLiteral("URL")), QStringList {"neu"});
}

// Uses a long key without any place to break it, so that a column left at a standard width would
// cut the name off.
TEST(DBWartEinstellungsseiten, GisSeiteZeigtDieNamenGanz)
{
    Offenes_Fenster f;
    QTemporaryDir dir;
    const QString datei = gisDatei(dir, "<GISEinstellungen><Einstellung><Kuerzel>GIS_TIMEOUT_DateiName</Kuerzel>"
                                        "<Wert>5</Wert></Einstellung></GISEinstellungen>");
    ASSERT_FALSE(datei.isEmpty());
    TFrame_GIS_Einstellungen &gis = *f.fenster.GIS_Seite;
    gis.Oeffnen(f.dm.Quendra(), QStringLiteral("CSO_GIS"));
    gis.Lade_GIS_Einstellungen(datei);
    ASSERT_EQ(gis.Grid->rowCount(), 1);
    // Strictly greater, because the cell needs some margin beside the bare text width measured in
    // the font of the grid.
    EXPECT_GT(gis.Grid->columnWidth(0), gis.Grid->fontMetrics().horizontalAdvance(gis.Grid->item(0, 0)->text()));
}

TEST(DBWartEinstellungsseiten, RechteDialogSchreibtSofort)
{
    Offenes_Fenster f;
    data::Query &q = f.dm.Programmzugang();
    // The new row gets no ID here. The rights dialog manages without one, while the field
    // selection at the end of the test refuses such a user.
    q.append();
    q.fieldByName(QStringLiteral("NAME")).setValue(QStringLiteral("Meier"));
    q.fieldByName(QStringLiteral("VERTRAGSPERREN")).setValue(0);
    q.post();
    {
        TFForm_Benutzerrechte dlg(f.dm, q);
        EXPECT_EQ(dlg.Label_Benutzer->text(), QStringLiteral("Aktueller Benutzer: Meier"));
        EXPECT_FALSE(dlg.Haken(QStringLiteral("VERTRAGSPERREN"))->isChecked());
        dlg.Haken(QStringLiteral("VERTRAGSPERREN"))->setChecked(true);
        // Ticking the box has already posted the row: the query is out of edit mode and holds the
        // 1 before the dialog is closed.
        EXPECT_FALSE(q.isEditing());
        EXPECT_EQ(q.fieldByName(QStringLiteral("VERTRAGSPERREN")).asInteger(), 1);
    }
    TForm_Feldauswahl ohne(f.dm);
    try {
        // Called directly instead of through show(), so that the exception arrives in the catch
        // block below and does not have to cross Qt's event handling.
        ohne.FormShow();
        FAIL();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Die ID des Benutzers wurde noch nicht eingetragen.");
    }
}

// Rights taken away in the dialog are stored when it closes: a workstation
// reads them at once, while the tool stays open.
TEST(DBWartEinstellungsseiten, RechteGeltenMitDemSchliessenDesDialogs)
{
    Offenes_Fenster f;
    test::TestDatabase::execute(f.h.datei, QStringLiteral("INSERT INTO BENUTZERVERWALTUNG (ID, NAME, ZUGANG_WTE, "
                                                          "PROGRAMMEINSTELLUNGEN, VERTRAGSPERREN) "
                                                          "VALUES (77, 'Pruefer', 1, 1, 1)"));
    data::Query &q = f.dm.Programmzugang();
    // The user was inserted over another connection, so the query is closed and opened again
    // before it can find him. The reference q stays usable across this.
    f.dm.Close_Programmzugang();
    f.dm.Open_Programmzugang();
    ASSERT_TRUE(q.locate(QStringLiteral("ID"), 77));
    // Joins the three rights into one text, so that a single comparison covers them: 1/1/1 before
    // the dialog, 0/0/0 after it.
    const QString lesen = QStringLiteral("SELECT ZUGANG_WTE || '/' || PROGRAMMEINSTELLUNGEN || '/' || VERTRAGSPERREN "
                                         "FROM BENUTZERVERWALTUNG WHERE ID = 77");
    // Stands in for the workstation: it logs on separately and so reads what has been committed,
    // while the window of the tool keeps its own connection open.
    auto gespeichert = [&] {
        fb::Database db;
        db.setDatabaseName(f.h.datei);
        db.open();
        fb::Transaction t(&db);
        fb::Statement s(&db, &t);
        s.setSql(lesen);
        s.execute();
        // The value is copied out before the statement is closed and the transaction ends.
        const QString wert = s.asString(0);
        s.close();
        t.commit();
        return wert;
    };
    {
        TFForm_Benutzerrechte dlg(f.dm, q);
        for (const char *recht : {"ZUGANG_WTE", "PROGRAMMEINSTELLUNGEN", "VERTRAGSPERREN"})
            dlg.Haken(QLatin1String(recht))->setChecked(false);
        dlg.Button_Schliessen->click();
    }
    EXPECT_EQ(gespeichert(), QStringLiteral("0/0/0"));
    // the tool stands on the same user
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 77);
    EXPECT_TRUE(f.d.messages.isEmpty());
}

// Each dialog button of the settings pages opens its dialog.
TEST(DBWartEinstellungsseiten, KnoepfeOeffnenIhreDialoge)
{
    Offenes_Fenster f;
    // Pairs the name of a button with the object name of its dialog. Three buttons share
    // Form_Immobilienmarktbericht, so the dialog name alone does not tell them apart.
    const std::pair<const char *, const char *> knoepfe[] = {
        {"btnHilfedatei", "Form_Hilfedatei_Konfig"},  {"cxButtonNHK2010_GND", "Form_NHK2010_GND"},
        {"cxButton10", "Form_BWK_Anteile"},           {"cxbt_STVorgabewerte", "frm_SchabloneTextfelder"},
        {"btnIMBD", "Form_Immobilienmarktbericht"},   {"cxButton8", "Form_Immobilienmarktbericht"},
        {"cxButton9", "Form_Immobilienmarktbericht"}, {"cxButton7", "FormAnonymisierung"},
        {"cxButton2", "Form_Feldauswahl_ExImport"},   {"cxButton4_LuF", "Form_Doppelauswahl"},
    };
    for (const auto &[knopf, dialog] : knoepfe) {
        QPushButton *b = f.fenster.Einstellungsknopf(QLatin1String(knopf));
        ASSERT_NE(b, nullptr) << knopf;
        QString geoeffnet;
        // Has to be queued before the click, which does not return while the modal dialog runs.
        // The event loop of the dialog fires the timer, which notes the name and rejects the
        // dialog so that the loop can go on.
        QTimer::singleShot(0, [&geoeffnet] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                geoeffnet = d->objectName();
                d->reject();
            }
        });
        b->click();
        EXPECT_EQ(geoeffnet, QLatin1String(dialog)) << knopf;
    }
    // The title is read as a Qt property of the parent widget, so the test need not know its
    // class.
    EXPECT_EQ(f.fenster.Einstellungsknopf(QStringLiteral("cxButton8"))->parentWidget()->property("title").toString(),
              QStringLiteral("Immobilienmarktbericht Länder Deutschland"));
}

// The exchange of the selection lists, reached before the lookup tab was
// ever shown, opens the lookup database beside the main database.
TEST(DBWartEinstellungsseiten, AustauschOeffnetDieNachschlagedatenbankBeiDerHauptdatenbank)
{
    Offenes_Fenster f;
    test::TestDatabase lookup(schema::DatabaseKind::Lookup);
    // The lookup database is created in a place of its own and copied next to the main one under
    // the name the tool looks for; copy() fails if that file exists already.
    ASSERT_TRUE(QFile::copy(lookup.path(), QDir(f.h.db.folder()).filePath(kNachschlagDatei)));
    // Proves the starting point: no path has been entered yet, so the folder found in this field
    // at the end was put there by the button.
    ASSERT_TRUE(f.fenster.Nachschlag.Edit_Pfad->text().isEmpty());
    QString geoeffnet;
    QTimer::singleShot(0, [&geoeffnet] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            geoeffnet = d->objectName();
            d->reject();
        }
    });
    f.fenster.Einstellungsknopf(QStringLiteral("cxButton2"))->click();
    EXPECT_EQ(geoeffnet, QStringLiteral("Form_Feldauswahl_ExImport"));
    EXPECT_TRUE(f.dm.Nachschlag().isConnected());
    EXPECT_EQ(f.fenster.Nachschlag.Edit_Pfad->text(), f.h.db.folder());
    EXPECT_TRUE(f.d.messages.isEmpty()) << f.d.texts().join(QLatin1Char('|')).toStdString();
}
