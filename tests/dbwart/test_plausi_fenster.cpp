#include "dbwart/allgemein.h"
#include "dbwart/plausi_austausch.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/tdoppelauswahl.h"
#include "dbwart/tplausidaten.h"
#include "dbwart/ui/tform_dbwart_plausi.h"
#include "dbwart/ui/tform_doppelauswahl.h"
#include "dbwart/ui/tform_irw_feldauswahl.h"
#include "dbwart/ui/tform_join.h"
#include "dbwart/ui/tform_neuberechnung.h"
#include "dbwart/ui/tform_vertraege_auswaehlen.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "schema/startlisten.h"
#include "tests/dbwart/hauptdatenbank.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeView>

using namespace qz;
using namespace qz::dbwart;

namespace {

struct Editor : test::Hauptdatenbank_Mit_Listen {
    int regeln() const
    {
        fb::Transaction t(&dm.Quendra());
        fb::Statement s(&dm.Quendra(), &t);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM PLAUSIBILITAET"));
        s.execute();
        const int n = int(s.asInteger(0));
        s.close();
        t.commit();
        return n;
    }
};

void regel(data::Query &r, const QString &bez, const QVariant &art, const QString &beschreibung)
{
    r.append();
    r.fieldByName(QStringLiteral("BEZ")).setValue(bez);
    r.fieldByName(QStringLiteral("MELDUNGSART")).setValue(art);
    r.fieldByName(QStringLiteral("BESCHREIBUNG")).setValue(beschreibung);
    r.post();
}

} // namespace

// OK with a complete rule and one with only its name keeps the editor open
// and names the second; a new table with one untouched rule closes and
// keeps none.
TEST(DBWartPlausiFenster, OkPrueftAlleRegeln)
{
    Editor e;
    {
        TForm_DBWart_Plausi editor(e.dm);
        data::Query &r = e.dm.Plausi().Pruefungen();
        regel(r, QStringLiteral("komplett"), 2, QStringLiteral("x"));
        regel(r, QStringLiteral("halb"), QVariant(), QString());
        r.first();
        editor.Button_OK1->click();
        EXPECT_NE(editor.result(), QDialog::Accepted);
        EXPECT_TRUE(e.dialoge.texts().contains(Pruefung_Unvollstaendig_Meldung(QStringLiteral("halb"))));
    }
    e.dm.Plausi().Close_Plausi(false);
    {
        TForm_DBWart_Plausi editor(e.dm);
        data::Query &r = e.dm.Plausi().Pruefungen();
        r.append();
        editor.Button_OK1->click();
        EXPECT_EQ(editor.result(), QDialog::Accepted);
    }
    e.dm.Plausi().Close_Plausi(true);
    EXPECT_EQ(e.regeln(), 0);
}

// "Abbrechen" on a new rule half typed in discards it without a word, and
// what was saved before stays as it was.
TEST(DBWartPlausiFenster, AbbrechenVerwirftEineNeueRegel)
{
    Editor e;
    {
        TForm_DBWart_Plausi editor(e.dm);
        regel(e.dm.Plausi().Pruefungen(), QStringLiteral("gespeichert"), 2, QStringLiteral("x"));
        editor.Button_OK1->click();
        ASSERT_EQ(editor.result(), QDialog::Accepted);
    }
    e.dm.Plausi().Close_Plausi(true);
    for (const bool gepostet : {false, true}) {
        SCOPED_TRACE(gepostet);
        e.dialoge.messages.clear();
        {
            TForm_DBWart_Plausi editor(e.dm);
            editor.show();
            data::Query &r = e.dm.Plausi().Pruefungen();
            r.append();
            r.fieldByName(QStringLiteral("BEZ")).setValue(QStringLiteral("neu"));
            if (gepostet) {
                // a complete rule already posted in the editor's transaction
                r.fieldByName(QStringLiteral("MELDUNGSART")).setValue(2);
                r.fieldByName(QStringLiteral("BESCHREIBUNG")).setValue(QStringLiteral("y"));
                r.post();
            }
            editor.Button_Cancel1->click();
            EXPECT_NE(editor.result(), QDialog::Accepted);
            EXPECT_FALSE(editor.isVisible());
        }
        e.dm.Plausi().Close_Plausi(false);
        EXPECT_EQ(e.dialoge.texts(), QStringList());
        EXPECT_EQ(e.regeln(), 1);
    }
}

// The kind at priority 30 cannot go up, a built-in kind moves nowhere, the
// fourth goes up to third place.
TEST(DBWartPlausiFenster, MeldungsartenVerschieben)
{
    Editor e;
    TForm_DBWart_Plausi editor(e.dm);
    data::Query &m = e.dm.Plausi().Meldungsarten();
    m.first();
    editor.btnIncSortOrderGebaeude->click();
    EXPECT_EQ(e.dialoge.texts().last(), QStringLiteral("Diese Meldungsart darf nicht verschoben werden."));
    ASSERT_TRUE(m.locate(QStringLiteral("PRIORITAET"), 30));
    editor.btnDecSortOrderGebaeude->click();
    EXPECT_EQ(e.dialoge.texts().last(), QStringLiteral("Diese Meldungsart darf nicht höher verschoben werden."));
    ASSERT_TRUE(m.locate(QStringLiteral("PRIORITAET"), 40));
    const QString vierte = m.fieldByName(QStringLiteral("BEZ")).asString();
    editor.btnDecSortOrderGebaeude->click();
    EXPECT_EQ(m.fieldByName(QStringLiteral("BEZ")).asString(), vierte);
    EXPECT_EQ(m.fieldByName(QStringLiteral("PRIORITAET")).asInteger(), 30);
    e.dm.Plausi().Close_Plausi(false);
}

// Two rules of one kind exported write one kind; imported into the same
// database with "no" the rule takes the existing kind, with "all" a new kind
// is added without a further question; a description of 150 characters
// comes back with 100; another root is refused.
TEST(DBWartPlausiFenster, ExportUndImport)
{
    Editor e;
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("regeln.qzx"));
    const QString lang(150, QLatin1Char('b'));
    {
        TForm_DBWart_Plausi editor(e.dm);
        editor.Datei_Waehlen = [&](bool) { return datei; };
        editor.Auswahl_Zeigen = [](const QString &) { return true; };
        editor.Protokoll_Ansehen = [](QDialog &) {};
        data::Query &r = e.dm.Plausi().Pruefungen();
        regel(r, QStringLiteral("Eins"), 3, lang);
        regel(r, QStringLiteral("Zwei"), 3, QStringLiteral("kurz"));
        editor.SpeedButton_Export->click();
        EXPECT_EQ(e.dialoge.texts().last(),
                  QStringLiteral("Die ausgewählten Plausibilitätsprüfungen wurden erfolgreich exportiert!"));
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray inhalt = f.readAll();
        EXPECT_EQ(inhalt.count("<pruefung>"), 2);
        EXPECT_EQ(inhalt.count("<meldung>"), 1);

        // the kind "Warnung" exists: no, then all
        e.dialoge.answers = {ModalResult::No, ModalResult::All};
        editor.SpeedButton_Import->click();
        EXPECT_EQ(e.dialoge.texts().last(),
                  QStringLiteral("Die Plausibilitätsprüfungen wurden erfolgreich importiert!"));
        EXPECT_EQ(e.dialoge.texts().filter(QStringLiteral("existiert bereits")).size(), 2);
        EXPECT_EQ(editor.Letztes_Protokoll, (QStringList {QStringLiteral("Prüfung importiert: Eins"),
                                                          QStringLiteral("Meldung importiert: Warnung"),
                                                          QStringLiteral("Prüfung importiert: Zwei")}));
        editor.Button_OK1->click();
    }
    e.dm.Plausi().Close_Plausi(true);
    EXPECT_EQ(e.regeln(), 4);
    TPlausiDaten &p = e.dm.Plausi();
    p.Open_Plausi();
    data::Query &r = p.Pruefungen();
    QList<int> arten;
    for (r.first(); !r.eof(); r.next()) {
        arten << r.fieldByName(QStringLiteral("MELDUNGSART")).asInteger();
        if (r.fieldByName(QStringLiteral("BEZ")).asString() == QLatin1String("Eins")) {
            EXPECT_EQ(r.fieldByName(QStringLiteral("BESCHREIBUNG")).asString().size(), arten.size() == 1 ? 150 : 100);
        }
    }
    EXPECT_EQ(arten.mid(0, 3), (QList<int> {3, 3, 3}));
    EXPECT_NE(arten[3], 3);
    p.Close_Plausi(false);

    QFile anderes(datei);
    ASSERT_TRUE(anderes.open(QIODevice::WriteOnly));
    anderes.write("<?xml version=\"1.0\"?><exportdaten_QUENDRA_Profile version=\"11.0\"/>");
    anderes.close();
    TForm_DBWart_Plausi editor(e.dm);
    editor.Datei_Waehlen = [&](bool) { return datei; };
    EXPECT_FALSE(editor.Importiere_Pruefungen(datei));
    EXPECT_EQ(e.dialoge.texts().last(), kQzxFalscheDatei);
    e.dm.Plausi().Close_Plausi(false);
}

// The tick list: a click on the first column's title inverts every tick,
// twice restores them; the ticks reach the list when the dialog closes.
TEST(DBWartPlausiFenster, HakenlisteUndNeuberechnung)
{
    Editor e;
    data::MemoryDataSet &l = e.dm.Plausi().Plausi_Auswaehlen();
    l.open();
    for (int i = 1; i <= 2; ++i) {
        l.append();
        l.fieldByName(QStringLiteral("ID")).setValue(i);
        l.fieldByName(QStringLiteral("DRUCKFLAG")).setValue(1);
        l.fieldByName(QStringLiteral("BEZ")).setValue(QStringLiteral("R%1").arg(i));
        l.post();
    }
    {
        TForm_Vertraege_Auswaehlen dlg(l, QStringLiteral("Exportieren"));
        EXPECT_EQ(dlg.CheckDBGrid1->horizontalHeaderItem(0)->text(), QStringLiteral("Exportieren"));
        dlg.CheckDBGrid1TitleClick(0);
        EXPECT_EQ(dlg.CheckDBGrid1->item(1, 0)->checkState(), Qt::Unchecked);
        dlg.CheckDBGrid1TitleClick(1); // other titles do nothing
        EXPECT_EQ(dlg.CheckDBGrid1->item(1, 0)->checkState(), Qt::Unchecked);
        dlg.CheckDBGrid1->item(0, 0)->setCheckState(Qt::Checked);
        dlg.accept();
    }
    l.first();
    EXPECT_EQ(l.fieldByName(QStringLiteral("DRUCKFLAG")).asInteger(), 1);
    l.next();
    EXPECT_EQ(l.fieldByName(QStringLiteral("DRUCKFLAG")).asInteger(), 0);
    l.close();

    // no row of the group: all unticked; OK writes the five rows
    {
        TForm_Neuberechnung dlg(e.dm.Quendra());
        for (QCheckBox *c : {dlg.CB_Aktivieren, dlg.CB_GND, dlg.CB_NHK, dlg.CB_BWK, dlg.CB_FBJ})
            EXPECT_FALSE(c->isChecked());
        dlg.CB_NHK->setChecked(true);
        dlg.Button_OK->click();
    }
    EXPECT_EQ(test::Einstellungswerte(e.dm.Quendra(), QStringLiteral("NEUBERECHNUNG"), QStringLiteral("NHK")),
              QStringList {QStringLiteral("1")});
    for (const char *k : {"ASSISTENT_AKTIV", "GND", "BWK", "FBJ"})
        EXPECT_EQ(test::Einstellungswerte(e.dm.Quendra(), QStringLiteral("NEUBERECHNUNG"), QLatin1String(k)),
                  QStringList {QStringLiteral("0")})
            << k;
}

// The picker builds its trees from the active catalogue; Cancel returns no
// field, OK on a field returns its ID.
TEST(DBWartPlausiFenster, Feldauswahl)
{
    Editor e;
    TForm_IRW_Feldauswahl picker(e.dm);
    picker.show();
    EXPECT_GT(picker.VST_Teilmarkt->model()->rowCount(), 0);
    EXPECT_GT(picker.VST_Feldauswahl->model()->rowCount(), 0);
    EXPECT_TRUE(picker.CB_Joins->isChecked());
    // the first field: the first node without children below the first mask
    QAbstractItemModel *modell = picker.VST_Feldauswahl->model();
    QModelIndex feld = modell->index(0, 0);
    while (modell->rowCount(feld) > 0)
        feld = modell->index(modell->rowCount(feld) - 1, 0, feld);
    picker.VST_Feldauswahl->setCurrentIndex(modell->index(0, 0)); // a mask is no field
    picker.Button_OK->click();
    EXPECT_EQ(picker.Gewaehltes_Feld(), 0);
    EXPECT_TRUE(picker.isVisible());
    picker.VST_Feldauswahl->setCurrentIndex(feld);
    picker.Button_OK->click();
    EXPECT_GT(picker.Gewaehltes_Feld(), 0);
    TForm_IRW_Feldauswahl abbruch(e.dm);
    abbruch.show();
    abbruch.Button_Cancel->click();
    EXPECT_EQ(abbruch.Gewaehltes_Feld(), 0);
}

// The two-level lists of kind 9: a new upper entry gets the kind, a lower
// entry its parent; the lower level follows the upper row; Cancel keeps
// nothing, OK keeps what was entered.
TEST(DBWartPlausiFenster, Doppelauswahl)
{
    Editor e;
    const auto zaehle = [&e] {
        fb::Transaction t(&e.dm.Quendra());
        fb::Statement s(&e.dm.Quendra(), &t);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM N_DOPPELAUSWAHL WHERE ART = 9 AND BEZ STARTING WITH 'Test'"));
        s.execute();
        const int n = int(s.asInteger(0));
        s.close();
        t.commit();
        return n;
    };
    TDoppelauswahl &d = e.dm.Doppelauswahl();
    for (bool ok : {false, true}) {
        TForm_Doppelauswahl dlg(d);
        dlg.show();
        data::Query &oben = d.Ebene1();
        oben.append();
        oben.fieldByName(QStringLiteral("BEZ")).setValue(QStringLiteral("Test oben"));
        oben.post();
        EXPECT_EQ(oben.fieldByName(QStringLiteral("ART")).asInteger(), 9);
        data::Query &unten = d.Ebene2();
        EXPECT_TRUE(unten.isEmpty());
        unten.append();
        unten.fieldByName(QStringLiteral("BEZ")).setValue(QStringLiteral("Test unten"));
        unten.post();
        EXPECT_EQ(unten.fieldByName(QStringLiteral("ID_N_DOPPELAUSWAHL")).value(),
                  oben.fieldByName(QStringLiteral("ID")).value());
        oben.first();
        if (oben.fieldByName(QStringLiteral("BEZ")).asString() != QLatin1String("Test oben")) {
            EXPECT_NE(unten.paramByName(QStringLiteral("ID")).value(), QVariant());
        }
        ok ? dlg.Button_OK->click() : dlg.Button_Cancel->click();
        EXPECT_EQ(zaehle(), ok ? 2 : 0);
    }
}

// "Joins nur anzeigen" opens the join window and leaves the rule; without
// it the joins go into the rule's statement.
TEST(DBWartPlausiFenster, FeldEinfuegen)
{
    Editor e;
    TForm_DBWart_Plausi editor(e.dm);
    data::Query &r = e.dm.Plausi().Pruefungen();
    regel(r, QStringLiteral("Fläche"), 2, QStringLiteral("x"));
    fb::Transaction t(&e.dm.Quendra());
    fb::Statement s(&e.dm.Quendra(), &t);
    s.setSql(
        QStringLiteral("SELECT MIN(F.ID) FROM N_FELDAUSWAHL_FELD F JOIN N_FELDAUSWAHL_TABELLEN T ON "
                       "T.ID=F.ID_N_FELDAUSWAHL_TABELLEN WHERE T.TABELLE = 'FLURSTUECKE' AND F.ART NOT IN (5, 7)"));
    s.execute();
    const int feld = int(s.asInteger(0));
    s.close();
    t.commit();
    ASSERT_GT(feld, 0);
    editor.Feld_Einfuegen(feld, true);
    EXPECT_EQ(r.fieldByName(QStringLiteral("SQLSTATEMENT")).asString(), kPlausiStandardSQL);
    auto *fenster = editor.findChild<TForm_Join *>();
    ASSERT_TRUE(fenster);
    EXPECT_TRUE(fenster->Memo1->toPlainText().startsWith(QStringLiteral("Tabelle: FLURSTUECKE\nFeld: ")));
    EXPECT_TRUE(fenster->Memo1->toPlainText().contains(QStringLiteral("left outer join flurstuecke")));
    editor.Feld_Einfuegen(feld, false);
    const QString neu = r.fieldByName(QStringLiteral("SQLSTATEMENT")).asString();
    EXPECT_TRUE(neu.startsWith(kPlausiStandardSQL + QLatin1Char('\n')));
    EXPECT_TRUE(neu.contains(QStringLiteral("left outer join grundbuch")));
    EXPECT_TRUE(neu.contains(QStringLiteral("left outer join flurstuecke")));
    editor.Feld_Einfuegen(feld, false); // nothing twice
    EXPECT_EQ(r.fieldByName(QStringLiteral("SQLSTATEMENT")).asString(), neu);
    e.dm.Plausi().Close_Plausi(false);
}
