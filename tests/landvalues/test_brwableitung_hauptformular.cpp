// The wizard of the derivation of standard land values on a database:
// buttons and tabs by the group's counter, the groups and their dialog,
// step 1 through a free selection (object types), a rerun of step 2 that
// discards the later steps, and the zones of step 1 confined to the
// current group.

#include "core/tdm_datenbanken.h"
#include "core/tdm_defaultvalues.h"
#include "landvalues/ableitung/brwableitungsablauf.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/tbrwableitungschritt1.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "landvalues/ui/brwableitung_suchlauf.h"
#include "landvalues/ui/brwassistentenbaum.h"
#include "landvalues/ui/brwschrittknopf.h"
#include "landvalues/ui/tform_brwableitung.h"
#include "landvalues/ui/tform_brwableitung_hauptformular.h"
#include "landvalues/ui/tform_brwableitunganpassungenberechnen.h"
#include "landvalues/ui/tform_brwableitunggruppe.h"
#include "landvalues/ui/tform_suche_brwableitung.h"
#include "landvalues/ui/tform_texterzeugung_brwableitung.h"
#include "lookup/arbeitsmappe.h"
#include "platform/data/clientdataset.h"
#include "platform/data/field.h"
#include "search/engine/trefferliste.h"
#include "search/engine/tsucheauswertung.h"
#include "search/profiles/tdm_suchprofile.h"
#include "search/ui/suchprofil_komponenten.h"
#include "tests/search/suchquelle.h"
#include "tests/support/printers.h"
#include "tests/support/vertragsdatenbank.h"
#include "widgets/controls/ui/tqz_searchedit.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>

#include <tuple>

using namespace qz;
using namespace qz::brw;

namespace {

using H = TForm_BRWAbleitung_Hauptformular;

// The fixture opens the wizard on a test database with two derivations, 900 and 800. Tests insert
// sales, groups and zones first, then call `oeffnen`, click, and compare both the window and the
// tables. The wizard's modal dialogs go through a hook to `antwort`, and their titles are
// collected in `gezeigt`.
class Assistent : public test::VertragsDatenbankTest
{
protected:
    Assistent()
        : dm(arbeitsplatz())
        , modul(*dm)
        , vorgaben(dm->SQLConnectionQuendra)
    {
        vorgaben.Oeffnen();
        // the targeted data choice has no window here; the free selection's
        // window is a stand-in whose run lists the sales of `treffer`
        TSucheAuswertung::Dialog_Registrieren(search::Suchformular::BRW_Ableitung,
                                              [](TSucheAuswertung &, bool, int, int) { return 0; });
        // Registrations are made on the class and not on an object, so they outlive a test unless
        // removed. The functions also capture this fixture, and the destructor therefore has to
        // take them out again.
        TSucheAuswertung::Dialog_Registrieren(
            search::Suchformular::FreieSelektion,
            [this](TSucheAuswertung &e, bool, int, int modus) {
                // Only a call with mode 0 runs the search; in the other modes the function just
                // returns 1.
                if (modus == 0)
                    suchen(e);
                return 1;
            },
            [this]() -> QObject * { return &suchfenster; }, {});
        // The window gets a child button that can be found under this object name. The window owns
        // the button and deletes it.
        new QPushButton(&suchfenster);
        suchfenster.findChild<QPushButton *>()->setObjectName(QStringLiteral("BitBtnOpenProfil"));
        exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART) VALUES (900, 'Ableitung', 126)"));
        // The second derivation is the control: tests give it zones with the same names and sales
        // and check that work on 900 leaves it alone.
        exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART) VALUES (800, 'Andere', 126)"));
    }
    ~Assistent() override
    {
        // The wizard goes first, since it was built on the module, the database and the default
        // values. After that the registered functions can be removed and the default values
        // closed.
        fenster.reset();
        TSucheAuswertung::Dialog_Entfernen(search::Suchformular::BRW_Ableitung);
        TSucheAuswertung::Dialog_Entfernen(search::Suchformular::FreieSelektion);
        vorgaben.Schliessen();
    }

    // Opens one statement over the chosen sales; with `treffer` = {1, 3} it ends in "IN (1,3)".
    // Fill `treffer` before step 1 is clicked, because an empty list would leave the brackets
    // empty, which is no valid SQL.
    void suchen(TSucheAuswertung &e)
    {
        QStringList ids;
        for (int id : treffer)
            ids << QString::number(id);
        e.Anweisung_Oeffnen(QStringList {QStringLiteral("SELECT ") + search::Trefferliste::Kriterien_Felder()
                                         + QStringLiteral(" FROM VERTRAGSDATEN WHERE VERTRAGSDATEN.ID IN (")
                                         + ids.join(QLatin1Char(',')) + QStringLiteral(")")});
    }

    // A sale of land of an object type with its land row.
    void verkauf(int id, const QString &zone, int art = 1, int preis = 100)
    {
        // The key doubles as the register number, and %1 is replaced wherever it occurs. The
        // contract date lies before the key date 2012-01-01 that `gruppe` writes.
        exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM, "
                            "VERTRAGSTYP) VALUES (%1, %1, '%1', 2011, %2, '2011-06-01', 1)")
                 .arg(id)
                 .arg(art));
        exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_ZONE, BR_ZONE, KAUFPREIS_BEREINIGT_QM) "
                            "VALUES (%1, '%2', '%2', %3)")
                 .arg(id)
                 .arg(zone)
                 .arg(preis));
    }
    // A group of a derivation with its counter.
    void gruppe(int id, int F, int art = kArtGruppeGezielt, int ableitung = 900)
    {
        // The counter goes into ART_FUNKTION and says how many steps have been run. Name and key
        // date matter later: the report's file name is built from "Gruppe 901" and 01.01.2012.
        exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, ID_SUCHPROFILE, ART_FUNKTION, "
                            "BODENPREISINDEX_DATUM) VALUES (%1, 'Gruppe %1', %2, %3, %4, '2012-01-01')")
                 .arg(id)
                 .arg(art)
                 .arg(ableitung)
                 .arg(F));
    }
    // A zone profile below a group with its sales.
    void zone(int id, int gruppe_, const QString &name, const QList<int> &vertraege, int art = kArtGruppeGezielt)
    {
        // A zone hangs below its group through ID_SUCHPROFILE, just as the group hangs below its
        // derivation. Its kind is the group's kind plus a fixed offset, so pass the same `art` as
        // for the group.
        exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, ID_SUCHPROFILE, DIAGRAMM_DARSTELLUNG) "
                            "VALUES (%1, '%2', %3, %4, 1)")
                 .arg(id)
                 .arg(name)
                 .arg(art + kArtZoneVersatz)
                 .arg(gruppe_));
        // The row key is made of zone and sale: zone 911 with sale 2 gives 91102. This stays
        // unique as long as sale numbers are below 100.
        for (int v : vertraege)
            exec(QStringLiteral("INSERT INTO SUCHERGEBNIS (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL) "
                                "VALUES (%1, %2, %3, 1)")
                     .arg(id * 100 + v)
                     .arg(id)
                     .arg(v));
    }
    // The stored results of steps 2 to 4 of a zone row of a group.
    void ergebnisse(int zeile, int gruppe_, int vertrag)
    {
        // The tables of steps 2 to 4 hang on the zone row `zeile`, but the mean definitions hang
        // on the group. This is why discarding results can remove the former and keep the latter.
        exec(QStringList {
            QStringLiteral("INSERT INTO BRWABLEITUNG (ID, ID_SUCHPROFILE, BRW_ZONE) VALUES (%1, %2, 'A')")
                .arg(zeile)
                .arg(gruppe_),
            QStringLiteral("INSERT INTO BRWABLEITUNGANPVERTRAG (ID_BRWABLEITUNG, ID_VERTRAGSDATEN) VALUES (%1, %2)")
                .arg(zeile)
                .arg(vertrag),
            QStringLiteral("INSERT INTO BRWABLEITUNGANPBRW (ID_BRWABLEITUNG, STICHTAG) VALUES (%1, '2010-01-01')")
                .arg(zeile),
            QStringLiteral("INSERT INTO BRWABLEITUNGSCHRITT4VER (ID_BRWABLEITUNG, ID_VERTRAGSDATEN) VALUES (%1, %2)")
                .arg(zeile)
                .arg(vertrag),
            QStringLiteral("INSERT INTO BRWABLEITUNGSCHRITT4BRW (ID_BRWABLEITUNG, STICHTAG) VALUES (%1, 40179)")
                .arg(zeile),
            QStringLiteral("INSERT INTO BRWABLEITUNGMITTELWERTE (ID_SUCHPROFILE, ART) VALUES (%1, 1)").arg(gruppe_),
        });
    }
    int anzahl(const QString &sql) { return scalar(sql).toInt(); }
    // Rows of step 2 to 4 of a group's zone rows.
    QString stand(int gruppe_)
    {
        // Step rows know only their zone row, so the group is reached through this subselect. A
        // group without zone rows counts 0 in all four tables.
        const QString unter = QStringLiteral("(SELECT ID FROM BRWABLEITUNG WHERE ID_SUCHPROFILE=%1)").arg(gruppe_);
        QStringList l;
        for (const char *t :
             {"BRWABLEITUNGANPVERTRAG", "BRWABLEITUNGANPBRW", "BRWABLEITUNGSCHRITT4VER", "BRWABLEITUNGSCHRITT4BRW"})
            l << QString::number(anzahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_BRWABLEITUNG IN %2")
                                            .arg(QString::fromLatin1(t), unter)));
        return l.join(QLatin1Char(' '));
    }
    // The sales of a zone profile.
    QString verkaeufe(int zone_)
    {
        // Sorting in the inner query gives the list a fixed order, such as "1,3", that can be
        // compared as text. For a zone without sales LIST is null, which turns into an empty
        // string.
        return scalar(QStringLiteral("SELECT LIST(ID_VERTRAGSDATEN, ',') FROM (SELECT ID_VERTRAGSDATEN FROM "
                                     "SUCHERGEBNIS WHERE ID_SUCHPROFILE=%1 ORDER BY ID_VERTRAGSDATEN)")
                          .arg(zone_))
            .toString();
    }

    // Builds a new wizard and drops the previous one. A reference from an earlier call is invalid
    // afterwards, so tests that reopen go on with the new one. The dialog hook is set before the
    // derivation is loaded.
    H &oeffnen(int ableitung = 900)
    {
        fenster = std::make_unique<H>(modul, *dm, vorgaben);
        fenster->Dialog_Zeigen = [this](QDialog &d) {
            // Without an `antwort` a dialog counts as accepted and is not shown at all. The title
            // is noted after the answer has run.
            const int r = antwort ? antwort(d) : int(QDialog::Accepted);
            gezeigt << d.windowTitle();
            return r;
        };
        fenster->Oeffne_Ableitung(ableitung);
        fenster->show();
        return *fenster;
    }
    // Enabled step buttons and visible tabs as "110000 10000".
    QString freigaben() const
    {
        QString k, r;
        // Six digits for the step buttons, then five for the tabs. A counter of 3 reads "111100
        // 11100": the three steps run plus the next one can be clicked, and three tabs are
        // visible.
        for (auto *b : fenster->Schrittknopf)
            k += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        for (int i = 0; i < 5; ++i)
            r += fenster->PageControl->isTabVisible(i) ? QLatin1Char('1') : QLatin1Char('0');
        return k + QLatin1Char(' ') + r;
    }
    // Reads the stored counter and not the one in the window, so it also shows that a step was
    // saved.
    int zaehler(int gruppe_)
    {
        return anzahl(QStringLiteral("SELECT ART_FUNKTION FROM SUCHPROFILE WHERE ID=%1").arg(gruppe_));
    }
    // Looks in the tree of step 1 for a zone by name or, with a sale given, for that sale below
    // it; null if there is none. The tests call it anew after each change instead of keeping a
    // node.
    BRWKnoten *knoten(const QString &zone_, int vertrag = 0)
    {
        BRWAbleitungsbaum &b = fenster->Baum(H::S1);
        for (int i = 0; i < b.Anzahl_Oben(); ++i) {
            BRWKnoten *z = b.Oben(i);
            if (z->Daten()->Get_Bezeichnung() != zone_)
                continue;
            if (vertrag == 0)
                return z;
            for (int j = 0; j < z->Anzahl_Kinder(); ++j)
                if (z->Kind(j)->Daten_als<TVertragNodeData>()->ID == vertrag)
                    return z->Kind(j);
        }
        return nullptr;
    }

    std::unique_ptr<TDM_Datenbanken> dm;
    // The getter asks for `dm` when it is called, so it follows the pointer and does not keep a
    // copy.
    test::Suchquelle suchquelle {[this] { return dm.get(); }};
    TDM_Bodenrichtwertableitung modul;
    TDM_DefaultValues vorgaben;
    QDialog suchfenster;
    QList<int> treffer;
    QStringList gezeigt;
    // Takes the place of running a dialog: it receives the dialog, may fill it in, and returns the
    // result code the wizard sees.
    std::function<int(QDialog &)> antwort;
    std::unique_ptr<H> fenster;
};

TEST_F(Assistent, WithoutGroupsOnlyANewGroupIsOffered)
{
    H &f = oeffnen();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Ableitung Bodenrichtwerte"));
    EXPECT_EQ(freigaben(), QStringLiteral("000000 00000"));
    EXPECT_TRUE(f.Button_Gruppe_Anlegen->isEnabled());
    EXPECT_FALSE(f.Button_Gruppe_Bearbeiten->isEnabled());
    EXPECT_FALSE(f.Button_Gruppe_Loeschen->isEnabled());
    EXPECT_FALSE(f.Button_Ausgeben->isEnabled());
    EXPECT_EQ(f.Schrittknopf[0]->Beschriftung(),
              QStringLiteral("1. Auswahl und Sortierung der Kaufpreise und BRW, die herangezogen werden sollen"));
    // The array starts at 0 but the hint takes the step number, so index 3 belongs to step 4.
    EXPECT_EQ(f.Schrittknopf[3]->toolTip(), BRWAbleitungsablauf::Knopfhinweis(4, true));
    EXPECT_EQ(f.minimumSize(), f.size());
    EXPECT_EQ(f.property("HelpContext").toInt(), 1301000);
    // nothing happens to a missing group
    f.Button_Gruppe_Bearbeiten->click();
    // The edit button is disabled and Qt ignores click() on it. Calling the handler of step 1
    // directly goes past that, so the handler itself has to cope with a missing group.
    f.Schritt1Click();
    EXPECT_TRUE(gezeigt.isEmpty());
}

TEST_F(Assistent, TheCounterShowsTheTabsUpToItAndEnablesTheButtonAfterIt)
{
    gruppe(901, 3);
    gruppe(902, 0);
    H &f = oeffnen();
    EXPECT_EQ(f.Gruppe(), 901);
    EXPECT_EQ(freigaben(), QStringLiteral("111100 11100"));
    // The tab of the last step run is in front: counter 3, index 2.
    EXPECT_EQ(f.PageControl->currentIndex(), 2);
    EXPECT_TRUE(f.Button_Ausgeben->isEnabled());
    EXPECT_TRUE(f.Button_Gruppe_Bearbeiten->isEnabled());
    EXPECT_EQ(f.property("HelpContext").toInt(), 1301300);
    // another group: its own counter
    f.Baum(H::Gruppen).Setze_Fokus(f.Baum(H::Gruppen).Oben(1));
    // Moving the focus in the group tree is what changes the current group; buttons and tabs then
    // follow the counter of the new one.
    EXPECT_EQ(f.Gruppe(), 902);
    EXPECT_EQ(freigaben(), QStringLiteral("100000 00000"));
    EXPECT_FALSE(f.Button_Ausgeben->isEnabled());
}

TEST_F(Assistent, GroupsAreCreatedEditedAndDeletedThroughTheirDialog)
{
    H &f = oeffnen();
    antwort = [](QDialog &d) {
        // The cast to a reference throws if some other dialog appears, so a wrong dialog cannot
        // pass unnoticed.
        auto &g = dynamic_cast<TForm_BRWAbleitungGruppe &>(d);
        // The dialog has to be shown before its panels are checked, as children of a hidden window
        // report themselves as not visible.
        g.show();
        EXPECT_TRUE(g.Panel_Auswahl->isVisible());
        EXPECT_TRUE(g.RB_GezielteDatenauswahl->isChecked());
        // an empty entry, then 31.12. and 01.01. of eight years, newest first
        EXPECT_EQ(g.DBComboBox_Stichtag->count(), 17);
        EXPECT_EQ(g.DBComboBox_Stichtag->itemText(0), QString());
        g.DBEdit_Bezeichnung->setText(QStringLiteral("Wohnen"));
        // The first OK is refused because the key date is missing. The dialog stays open and
        // leaves exactly one message, which is compared after the click on the create button.
        g.Button_OK->click();
        EXPECT_TRUE(g.isVisible()); // no key date yet
        g.DBComboBox_Stichtag->setCurrentIndex(2);
        g.RB_FreieSelektion->setChecked(true);
        g.Button_OK->click();
        return g.result();
    };
    f.Button_Gruppe_Anlegen->click();
    EXPECT_EQ(gezeigt, QStringList {QStringLiteral("Gruppe anlegen")});
    ASSERT_EQ(dialogs.texts(), QStringList {QStringLiteral("Bitte wählen Sie den neuen BRW-Stichtag aus.")});
    // ART=2208 comes from the radio button for the free selection. A new group starts with counter
    // 0, so only step 1 is enabled.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ID_SUCHPROFILE=900 AND ART=2208 AND "
                                    "BEZEICHNUNG='Wohnen' AND ART_FUNKTION=0")),
              1);
    EXPECT_EQ(f.Baum(H::Gruppen).Anzahl_Oben(), 1);
    EXPECT_EQ(freigaben(), QStringLiteral("100000 00000"));

    // editing keeps the kind of data choice and shows it as a text
    antwort = [](QDialog &d) {
        auto &g = dynamic_cast<TForm_BRWAbleitungGruppe &>(d);
        g.show();
        EXPECT_FALSE(g.Panel_Auswahl->isVisible());
        EXPECT_EQ(g.Label_Datenauswahl->text(), QStringLiteral("freie Selektion"));
        g.DBEdit_Bezeichnung->setText(QStringLiteral("Wohnen Nord"));
        g.Button_OK->click();
        return g.result();
    };
    f.Button_Gruppe_Bearbeiten->click();
    EXPECT_EQ(gezeigt.last(), QStringLiteral("Gruppe bearbeiten"));
    // Name and kind are joined into one text, so a single query proves that the name changed and
    // the kind did not.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BEZEICHNUNG || ART FROM SUCHPROFILE WHERE ID_SUCHPROFILE=900")).toString(),
              QStringLiteral("Wohnen Nord2208"));
    // a cancelled dialog changes nothing
    antwort = [](QDialog &d) {
        // The name is typed in before the dialog is rejected. This checks that the edit is really
        // dropped, not just that nothing was entered.
        d.show();
        d.findChild<QLineEdit *>(QStringLiteral("DBEdit_Bezeichnung"))->setText(QStringLiteral("weg"));
        d.reject();
        return d.result();
    };
    f.Button_Gruppe_Bearbeiten->click();
    EXPECT_EQ(f.Baum(H::Gruppen).Oben(0)->Daten()->Get_Bezeichnung(), QStringLiteral("Wohnen Nord"));

    // deleting asks first; No keeps the group
    dialogs.messages.clear();
    // The answers are used up in order: No for the first click on delete, Yes for the second.
    dialogs.answers = {ModalResult::No, ModalResult::Yes};
    f.Button_Gruppe_Loeschen->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Bestätigung"));
    EXPECT_EQ(dialogs.messages[0].defaultButton, DialogButton::No);
    EXPECT_EQ(f.Baum(H::Gruppen).Anzahl_Oben(), 1);
    f.Button_Gruppe_Loeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ID_SUCHPROFILE=900")), 0);
    EXPECT_EQ(f.Baum(H::Gruppen).Anzahl_Oben(), 0);
    // With the last group gone the wizard is back in the state of a derivation without groups.
    EXPECT_EQ(freigaben(), QStringLiteral("000000 00000"));
}

TEST_F(Assistent, AFreeSelectionOfMixedObjectTypesIsRefusedAndOneTypeRunsStepOne)
{
    verkauf(1, QStringLiteral("A"), 1);
    // Sale 2 has another object type than sales 1 and 3, so the choice of `treffer` decides
    // whether the selection is mixed.
    verkauf(2, QStringLiteral("B"), 4);
    verkauf(3, QStringLiteral("A"), 1);
    gruppe(901, 0, kArtGruppeFrei);
    H &f = oeffnen();
    treffer = {1, 2};
    f.Schrittknopf[0]->click();
    EXPECT_EQ(dialogs.texts(), QStringList {BRWAbleitungsablauf::Meldung_Objektarten()});
    EXPECT_EQ(zaehler(901), 0);
    EXPECT_EQ(freigaben(), QStringLiteral("100000 00000"));
    // The button has to be usable again after the refusal, since the next attempt starts with it.
    EXPECT_TRUE(f.Schrittknopf[0]->isEnabled());

    dialogs.messages.clear();
    treffer = {1, 3};
    f.Schrittknopf[0]->click();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(zaehler(901), 1);
    EXPECT_EQ(f.Objektart, 1);
    EXPECT_EQ(freigaben(), QStringLiteral("110000 10000"));
    // Both sales lie in zone A, so the tree gets one zone with two sales below it.
    ASSERT_EQ(f.Baum(H::S1).Anzahl_Oben(), 1);
    EXPECT_EQ(f.Baum(H::S1).Oben(0)->Anzahl_Kinder(), 2);
    // The zones of a group from the free selection carry 2708, which is the group's kind 2208 plus
    // the offset of 500.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHERGEBNIS E JOIN SUCHPROFILE S ON S.ID=E.ID_SUCHPROFILE "
                                    "WHERE S.ID_SUCHPROFILE=901 AND S.ART=2708")),
              2);

    // a new selection over zones already chosen asks first; No keeps them
    dialogs.answers = {ModalResult::No};
    f.Schrittknopf[0]->click();
    // The question comes before anything is replaced, so a No leaves the zones of the earlier
    // selection in the tree.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Sie haben bereits Kaufpreise ausgewählt.")));
    EXPECT_EQ(f.Baum(H::S1).Anzahl_Oben(), 1);
}

TEST_F(Assistent, RunningStepTwoAgainDiscardsTheLaterStepsOfTheGroupOnly)
{
    verkauf(1, QStringLiteral("A"));
    gruppe(901, 5);
    zone(911, 901, QStringLiteral("A"), {1});
    ergebnisse(501, 901, 1);
    // The other derivation gets a zone of the same name with the same sale. Deleting by name or
    // sale alone would hit it and show up in the comparison of 801 further down.
    gruppe(801, 5, kArtGruppeGezielt, 800);
    zone(811, 801, QStringLiteral("A"), {1});
    ergebnisse(502, 801, 1);
    H &f = oeffnen();
    EXPECT_EQ(freigaben(), QStringLiteral("111111 11111"));
    // step 4's entries carry a three-state box that the step answers
    BRWAssistentenbaum *a4 = f.Ansicht(H::S4_Vertraege);
    ASSERT_EQ(f.Baum(H::S4_Vertraege).Anzahl_Oben(), 1);
    BRWKnoten *zone4 = f.Baum(H::S4_Vertraege).Oben(0);
    ASSERT_EQ(zone4->Anzahl_Kinder(), 1);
    BRWKnoten *eintrag = zone4->Kind(0);
    // The zone row itself has no box; only the sale below it can be ticked.
    EXPECT_FALSE(a4->Hat_Pruefkasten(zone4));
    EXPECT_TRUE(a4->Hat_Pruefkasten(eintrag));
    // The state before the click is kept because the test only asks that the box changes, not to
    // which state.
    const Qt::CheckState vorher = eintrag->Markierung;
    a4->Pruefkasten_Geklickt(eintrag);
    EXPECT_NE(eintrag->Markierung, vorher);
    // a cancelled choice keeps everything
    antwort = [](QDialog &) { return int(QDialog::Rejected); };
    // The earlier results may only be discarded once the choice has been accepted. A cancelled
    // dialog must leave the counter at 5 and the four tables filled.
    f.Schrittknopf[1]->click();
    EXPECT_EQ(zaehler(901), 5);
    EXPECT_EQ(stand(901), QStringLiteral("1 1 1 1"));

    antwort = {};
    f.Schrittknopf[1]->click();
    // The counter goes back from 5 to 2, the step just run. Three buttons and two tabs remain, and
    // step 3 is the next one on offer.
    EXPECT_EQ(zaehler(901), 2);
    EXPECT_EQ(freigaben(), QStringLiteral("111000 11000"));
    EXPECT_EQ(f.PageControl->currentIndex(), 1);
    // The old zone row 501 is gone together with the step rows that hung on it. The sales chosen
    // in step 1 stay, as step 2 builds on them.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNG WHERE ID=501")), 0);
    EXPECT_EQ(stand(901), QStringLiteral("0 0 0 0"));
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGMITTELWERTE WHERE ID_SUCHPROFILE=901")), 1);
    EXPECT_EQ(verkaeufe(911), QStringLiteral("1"));
    // the other derivation keeps its results
    EXPECT_EQ(stand(801), QStringLiteral("1 1 1 1"));
    EXPECT_TRUE(f.Schrittknopf[1]->isEnabled());

    // discarding step 1 takes the zones and their sales as well
    f.Verwerfe_Ergebnisse(901, 1);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ID_SUCHPROFILE=901")), 0);
    EXPECT_EQ(f.Baum(H::S1).Anzahl_Oben(), 0);
    EXPECT_EQ(verkaeufe(811), QStringLiteral("1"));
    // Even discarding from step 1 on keeps the mean definitions, which hang on the group and not
    // on its zones.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGMITTELWERTE WHERE ID_SUCHPROFILE=901")), 1);
}

TEST_F(Assistent, ZonesAreRenamedAndSalesMovedInTheCurrentGroupOnly)
{
    for (int v : {1, 2, 3})
        verkauf(v, QStringLiteral("A"));
    gruppe(901, 1);
    zone(911, 901, QStringLiteral("A"), {1, 2});
    zone(912, 901, QStringLiteral("B"), {3});
    // The names A and B and sale 1 are repeated in a second group of the same derivation, and A
    // once more in derivation 800. A change that matched by name alone would reach them.
    gruppe(902, 1);
    zone(921, 902, QStringLiteral("A"), {1});
    zone(922, 902, QStringLiteral("B"), {});
    gruppe(801, 1, kArtGruppeGezielt, 800);
    zone(811, 801, QStringLiteral("A"), {1});
    H &f = oeffnen();
    ASSERT_EQ(f.Gruppe(), 901);
    EXPECT_EQ(f.Button_Zone_Neu->text(), QStringLiteral("&BRW-Nr. anlegen"));
    EXPECT_EQ(f.Button_Zone_Loeschen->text(), QStringLiteral("BR&W-Nr. löschen"));
    // a double click on the header toggles the zones
    BRWAssistentenbaum *a = f.Ansicht(H::S1);
    const QModelIndex i = a->Index_von(knoten(QStringLiteral("A")));
    const bool offen = a->isExpanded(i);
    // Double clicks on two different columns are tried: the first toggles the zone and the second
    // brings it back to its former state.
    emit a->header()->sectionDoubleClicked(1);
    EXPECT_NE(a->isExpanded(i), offen);
    emit a->header()->sectionDoubleClicked(0);
    EXPECT_EQ(a->isExpanded(i), offen);

    // moving a sale
    f.Vertrag_Ablegen(knoten(QStringLiteral("A"), 1), knoten(QStringLiteral("B")), false);
    // Sale 1 went from A to B, so 911 keeps 2 and 912 has 1 and 3. Zones 921 and 811 have the same
    // name and sale and stay as they were.
    EXPECT_EQ(verkaeufe(911), QStringLiteral("2"));
    EXPECT_EQ(verkaeufe(912), QStringLiteral("1,3"));
    EXPECT_EQ(verkaeufe(921), QStringLiteral("1"));
    EXPECT_EQ(verkaeufe(922), QString());
    EXPECT_EQ(verkaeufe(811), QStringLiteral("1"));
    // copying with Ctrl keeps the sale where it was
    f.Vertrag_Ablegen(knoten(QStringLiteral("A"), 2), knoten(QStringLiteral("B")), true);
    EXPECT_EQ(verkaeufe(911), QStringLiteral("2"));
    EXPECT_EQ(verkaeufe(912), QStringLiteral("1,2,3"));
    // The tree has to agree with the table: one sale left in A, three in B.
    EXPECT_EQ(knoten(QStringLiteral("A"))->Anzahl_Kinder(), 1);
    EXPECT_EQ(knoten(QStringLiteral("B"))->Anzahl_Kinder(), 3);

    // renaming
    EXPECT_TRUE(f.Zone_Umbenennen(knoten(QStringLiteral("A")), QStringLiteral("C")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BEZEICHNUNG FROM SUCHPROFILE WHERE ID=911")).toString(),
              QStringLiteral("C"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BEZEICHNUNG FROM SUCHPROFILE WHERE ID=921")).toString(),
              QStringLiteral("A"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BEZEICHNUNG FROM SUCHPROFILE WHERE ID=811")).toString(),
              QStringLiteral("A"));
    // The node is found under the new name, so the tree took over the change without being opened
    // again.
    EXPECT_EQ(f.Baum(H::S1).Text(*knoten(QStringLiteral("C")), 0), QStringLiteral("C"));
    // a name the group has already stays refused
    EXPECT_FALSE(f.Zone_Umbenennen(knoten(QStringLiteral("C")), QStringLiteral("B")));
    // The refusal leaves one message, and the stored name is still C.
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BEZEICHNUNG FROM SUCHPROFILE WHERE ID=911")).toString(),
              QStringLiteral("C"));

    // deleting: a sale is refused, a zone asked for
    dialogs.messages.clear();
    // The focused node decides what the button deletes, which is why the focus is set before each
    // click.
    f.Baum(H::S1).Setze_Fokus(knoten(QStringLiteral("B"), 3));
    f.Button_Zone_Loeschen->click();
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Es kann nur eine BRW-Nr. gelöscht werden.")});
    dialogs.messages.clear();
    dialogs.answers = {ModalResult::Yes};
    f.Baum(H::S1).Setze_Fokus(knoten(QStringLiteral("B")));
    f.Button_Zone_Loeschen->click();
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("BRW-Nr. B wirklich löschen?")});
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ID=912")), 0);
    // Zone B of the other group has the same name and must survive the deletion.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ID=922")), 1);
    EXPECT_EQ(f.Baum(H::S1).Anzahl_Oben(), 1);

    // a new zone gets its profile
    Schritt1Rueckmeldung &r = f.Schritt1->Rueckmeldung;
    // Replaces the input box for the zone's name. The last parameter is a reference and returns
    // the text; true means that it was confirmed.
    r.Eingabe = [](const QString &, const QString &, QString &a) {
        a = QStringLiteral("D");
        return true;
    };
    f.Button_Zone_Neu->click();
    // 2626 is the zone kind of a group from the targeted choice, again 500 above the group's kind.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ID_SUCHPROFILE=901 AND ART=2626 AND "
                                    "BEZEICHNUNG='D' AND DIAGRAMM_DARSTELLUNG=1")),
              1);
    f.Button_Zone_Neu->click(); // the same name again adds nothing
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ID_SUCHPROFILE=901 AND BEZEICHNUNG='D'")),
              1);
    // Two zones are left: C, which was A, and the new D. B was deleted, and the second attempt at
    // D added none.
    EXPECT_EQ(f.Baum(H::S1).Anzahl_Oben(), 2);
}

TEST_F(Assistent, TheStepButtonsWalkTheCounterAndTheReportGetsTheStepsRun)
{
    verkauf(1, QStringLiteral("A"));
    gruppe(901, 1);
    zone(911, 901, QStringLiteral("A"), {1});
    H &f = oeffnen();
    EXPECT_EQ(freigaben(), QStringLiteral("110000 10000"));
    // One line of the table below: the step number, the title of the last dialog it opens, and the
    // counter and the enabled state expected afterwards.
    struct Schritt {
        int knopf;
        QString dialog;
        int zaehler;
        QString freigaben;
    };
    // Step numbers count from 1, the button array from 0. After step n the counter is n, with n+1
    // buttons and n tabs: step 2 gives "111000 11000". Step 5 enables the sixth button, the
    // take-over.
    const Schritt schritte[] = {
        {2, QStringLiteral("Schritt 2: Festlegung/Überprüfung der BRW-Definitionen"), 2,
         QStringLiteral("111000 11000")},
        {3, QStringLiteral("BRW-Ableitung angepasste Kaufpreise"), 3, QStringLiteral("111100 11100")},
        {4, QStringLiteral("Schritt 4"), 4, QStringLiteral("111110 11110")},
        {5, QStringLiteral("Schritt 5"), 5, QStringLiteral("111111 11111")},
    };
    for (const Schritt &s : schritte) {
        // Cleared for each step, so the two titles expected in step 3 belong to that step alone.
        gezeigt.clear();
        f.Schrittknopf[static_cast<size_t>(s.knopf - 1)]->click();
        EXPECT_EQ(zaehler(901), s.zaehler) << s.knopf;
        EXPECT_EQ(freigaben(), s.freigaben) << s.knopf;
        EXPECT_EQ(f.PageControl->currentIndex(), s.zaehler - 1);
        EXPECT_TRUE(f.Schrittknopf[static_cast<size_t>(s.knopf - 1)]->isEnabled());
        if (s.knopf == 3) { // the characteristic choice, then the run
            EXPECT_EQ(gezeigt.size(), 2);
        }
        EXPECT_EQ(gezeigt.last(), s.dialog) << s.knopf;
    }
    // a cancelled step leaves the counter
    antwort = [](QDialog &) { return int(QDialog::Rejected); };
    // Index 3 is step 4. It was run before and can be run again, but when its dialog is cancelled
    // the counter must stay at 5.
    f.Schrittknopf[3]->click();
    EXPECT_EQ(zaehler(901), 5);
    antwort = {};
    // the take-over and the report are opened for the group
    gezeigt.clear();
    f.Schrittknopf[5]->click();
    f.Button_Ausgeben->click();
    EXPECT_EQ(gezeigt, (QStringList {QStringLiteral("Übernahme in die Bodenrichtwertliste"),
                                     QStringLiteral("Ausgabe der BRW Ableitung")}));
    // running step 3 again hides steps 4 and 5 until they run again
    f.Schrittknopf[2]->click();
    // A rerun lowers the counter from 5 to 3, and with it the tabs of steps 4 and 5 disappear.
    EXPECT_EQ(zaehler(901), 3);
    EXPECT_EQ(freigaben(), QStringLiteral("111100 11100"));
    // the group is loaded again with its counter
    f.Button_Schliessen->click();
    // From here on only `g` may be used, as opening again has destroyed the window behind `f`.
    H &g = oeffnen();
    EXPECT_EQ(freigaben(), QStringLiteral("111100 11100"));
    EXPECT_EQ(g.Baum(H::S1).Anzahl_Oben(), 1);
}

TEST_F(Assistent, ASaleTickedOutRightAfterStepFourComputedLeavesTheMeanAndIsStored)
{
    // Two prices that differ make the effect visible: with both sales the mean lies strictly
    // between 100 and 110, without the dearer one it is exactly 100.
    verkauf(1, QStringLiteral("A"), 1, 100);
    verkauf(2, QStringLiteral("A"), 1, 110);
    gruppe(901, 1);
    zone(911, 901, QStringLiteral("A"), {1, 2});
    // step 3's run adjusts the prices as its window does
    antwort = [](QDialog &d) {
        // Accepting the window of step 3 alone would compute nothing here, so its computation is
        // started by hand. Other dialogs are just accepted.
        if (auto *lauf = qobject_cast<TForm_BRWAbleitungAnpassungenBerechnen *>(&d))
            lauf->Berechne_Anpassungen();
        return int(QDialog::Accepted);
    };
    H &f = oeffnen();
    // Indexes 1 to 3 are steps 2, 3 and 4.
    for (int knopf : {1, 2, 3})
        f.Schrittknopf[static_cast<size_t>(knopf)]->click();
    ASSERT_EQ(zaehler(901), 4);
    ASSERT_EQ(f.Baum(H::S4_Vertraege).Anzahl_Oben(), 1);
    BRWKnoten *zone4 = f.Baum(H::S4_Vertraege).Oben(0);
    ASSERT_EQ(zone4->Anzahl_Kinder(), 2);
    // Reads the mean from the node at each call, so the same expression gives the value before and
    // after the sale is taken out. The node has to stay alive for that, so the tree must not be
    // loaded again in between.
    const auto mittel = [zone4] { return zone4->Daten_als<TVertragSchritt4NodeData>()->Mittelwert; };
    EXPECT_GT(mittel(), 100.0);
    EXPECT_LT(mittel(), 110.0);
    BRWKnoten *teuer = nullptr;
    // The sale is looked up by its key, so the test does not depend on the order of the entries.
    for (int i = 0; i < 2; ++i)
        if (zone4->Kind(i)->Daten_als<TVertragSchritt4EntryData>()->ID == 2)
            teuer = zone4->Kind(i);
    ASSERT_NE(teuer, nullptr);
    // A computed sale starts half ticked; one press of Space then leads to unticked.
    EXPECT_EQ(teuer->Markierung, Qt::PartiallyChecked);

    // Space on the sale in the window, without closing or reloading
    BRWAssistentenbaum *a4 = f.Ansicht(H::S4_Vertraege);
    // The key acts on the current entry, so this has to be set before the event is sent.
    a4->setCurrentIndex(a4->Index_von(teuer));
    QKeyEvent leertaste(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // sendEvent delivers the key at once. The box, the mean and the stored status can therefore be
    // checked right after it, without an event loop.
    QCoreApplication::sendEvent(a4, &leertaste);
    EXPECT_EQ(teuer->Markierung, Qt::Unchecked);
    EXPECT_DOUBLE_EQ(mittel(), 100.0);
    const QString status = QStringLiteral("SELECT STATUS FROM BRWABLEITUNGSCHRITT4VER WHERE ID_VERTRAGSDATEN=%1");
    // Taking the sale out is stored immediately as status 0, while the sale that was not touched
    // keeps -1.
    EXPECT_EQ(anzahl(status.arg(2)), 0);
    EXPECT_EQ(anzahl(status.arg(1)), -1);

    // step 5 takes the mean without the sale; reopening shows it out
    f.Schrittknopf[4]->click();
    EXPECT_EQ(zaehler(901), 5);
    f.Button_Schliessen->click();
    H &g = oeffnen();
    ASSERT_EQ(g.Baum(H::S4_Vertraege).Anzahl_Oben(), 1);
    BRWKnoten *wieder = g.Baum(H::S4_Vertraege).Oben(0);
    // The nodes are built anew from the database here, so the 100 shows that the choice was stored
    // and not merely shown.
    EXPECT_DOUBLE_EQ(wieder->Daten_als<TVertragSchritt4NodeData>()->Mittelwert, 100.0);
}

TEST_F(Assistent, StepOnesChoicesAreStoredWithTheGroupAndNameTheReportSavedInANewFolder)
{
    // the targeted data choice's own window and the group's profile
    search::Suchkomponenten_Installieren();
    TDM_Suchprofile profile(dm->Dienste().Datenbank);
    // Step 1 now opens the real window TForm_Suche_BRWAbleitung in place of the function from the
    // fixture, which just returned 0.
    BRWAbleitung_Suche_Registrieren([this] { return &dm->Dienste(); });
    // A failed ASSERT leaves the test early. The guard frees the search window in that case too.
    const auto fensterweg = qScopeGuard([] { BRWAbleitung_Suchfenster_Freigeben(); });
    QTemporaryDir ordner;
    // The folder does not exist yet, so the report has to create both levels. The path ends in a
    // slash because the file name is appended to it directly further down.
    const QString auswertungen = ordner.filePath(QStringLiteral("neu/Auswertungen/"));
    // The three hooks are static and shared by all tests in the program. Their old values are kept
    // and put back by the guard below.
    const auto vorher =
        std::tuple {TForm_Texterzeugung_BRWAbleitung::Auswertungsordner, TForm_Texterzeugung_BRWAbleitung::Benutzername,
                    TForm_Texterzeugung_BRWAbleitung::Excel_Starten};
    const auto zurueck = qScopeGuard([&vorher] {
        std::tie(TForm_Texterzeugung_BRWAbleitung::Auswertungsordner, TForm_Texterzeugung_BRWAbleitung::Benutzername,
                 TForm_Texterzeugung_BRWAbleitung::Excel_Starten) = vorher;
    });
    TForm_Texterzeugung_BRWAbleitung::Auswertungsordner = [auswertungen] { return auswertungen; };
    TForm_Texterzeugung_BRWAbleitung::Benutzername = [] { return QStringLiteral("U"); };
    TForm_Texterzeugung_BRWAbleitung::Excel_Starten = [] { return false; };

    verkauf(1, QStringLiteral("A"));
    gruppe(901, 0);
    QStringList gesehen; // the frame data the window shows
    antwort = [&gesehen](QDialog &d) {
        if (auto *s = qobject_cast<TForm_Suche_BRWAbleitung *>(&d)) {
            s->show();
            // The fields are noted before they are overwritten, so the first entry shows the
            // values the window starts with: 8/4/4/Datum.
            gesehen << QStringList {s->SE_Mindestanzahl->text(), s->SE_Rueckschau_KP->text(),
                                    s->SE_Rueckschau_BRW->text(), s->RB_RegNr->isChecked() ? "Reg.-Nr." : "Datum"}
                           .join(QLatin1Char('/'));
            // Each value differs from the one the window started with; otherwise a choice that was
            // not stored would go unnoticed.
            s->SE_Mindestanzahl->setText(QStringLiteral("15"));
            s->SE_Rueckschau_KP->setText(QStringLiteral("2"));
            s->SE_Rueckschau_BRW->setText(QStringLiteral("3"));
            s->RB_RegNr->setChecked(true);
            s->Suchedit(QStringLiteral("SE_BRW_Zone"))->setText(QStringLiteral("A"));
            s->accept();
            s->hide();
            return s->result();
        }
        if (auto *t = qobject_cast<TForm_Texterzeugung_BRWAbleitung *>(&d)) {
            t->show();
            t->Button_OK->click();
            return t->result();
        }
        return int(QDialog::Accepted);
    };
    // Writes the choices held by step 1 in the same form as `gesehen`, so that window and object
    // can be compared with the same text.
    const auto rahmen = [](const TBRWAbleitungSchritt1 &s) {
        return QStringList {QString::number(s.Mindestanzahl), QString::number(s.Rueckschau_KP),
                            QString::number(s.Rueckschau_BRW), s.Rueckschau_RegJahr ? "Reg.-Nr." : "Datum"}
            .join(QLatin1Char('/'));
    };
    H &f = oeffnen();
    f.Schrittknopf[0]->click();
    ASSERT_EQ(zaehler(901), 1) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gesehen, QStringList {QStringLiteral("8/4/4/Datum")});
    EXPECT_EQ(rahmen(*f.Schritt1), QStringLiteral("15/2/3/Reg.-Nr."));

    // reopened: the group's choices, in the window too
    f.Button_Schliessen->click();
    H &g = oeffnen();
    // This object belongs to a newly opened wizard, so the values must have come from what was
    // stored with the group.
    EXPECT_EQ(rahmen(*g.Schritt1), QStringLiteral("15/2/3/Reg.-Nr."));
    // the report names them; its proposed folder is made
    g.Button_Ausgeben->click();
    // The proposed name consists of the user name, the group's key date and the group's name.
    const QString bericht = auswertungen + QStringLiteral("U 01.01.2012 Gruppe 901.xlsx");
    ASSERT_TRUE(QFile::exists(bericht)) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    QStringList kopf, zone;
    for (const QVariantList &z : lookup::Arbeitsmappe_Blatt(bericht, QStringLiteral("Schritt 1"))) {
        // The first column of the sheet holds the labels and complete lines of text, the third the
        // value of a criterion.
        kopf << z.value(0).toString();
        if (z.value(0).toString() == QStringLiteral("BRW-Zone (-Nr.):"))
            zone << z.value(2).toString();
    }
    for (const char *t : {"Mindestanzahl Kaufpreise: 15", "Maximale Rückschau für Kaufpreise: 2",
                          "Maximale Rückschau für Bodenrichtwerte: 3", "Rückschau erfolgt über Reg.-Nr."})
        EXPECT_TRUE(kopf.contains(QString::fromUtf8(t))) << t;
    // and the criteria the group's search states
    EXPECT_EQ(zone, QStringList {QStringLiteral("A")}) << kopf.join(QLatin1Char('|')).toStdString();

    // The group has zones by now, so step 1 first asks whether to select again. Without a Yes the
    // window would not open.
    dialogs.answers = {ModalResult::Yes};
    // `alt` receives a copy of the previous answer before the new one is assigned. Calling `alt`
    // therefore reaches the old function and does not recurse.
    antwort = [&gesehen, alt = antwort](QDialog &d) {
        if (auto *s = qobject_cast<TForm_Suche_BRWAbleitung *>(&d)) {
            s->show();
            gesehen << QStringList {s->SE_Mindestanzahl->text(), s->SE_Rueckschau_KP->text(),
                                    s->SE_Rueckschau_BRW->text(), s->RB_RegNr->isChecked() ? "Reg.-Nr." : "Datum"}
                           .join(QLatin1Char('/'));
            s->hide();
            // Only the values shown are of interest, so the window is rejected and no new
            // selection is made.
            return int(QDialog::Rejected);
        }
        return alt(d);
    };
    g.Schrittknopf[0]->click();
    ASSERT_EQ(gesehen.size(), 2);
    EXPECT_EQ(gesehen[1], QStringLiteral("15/2/3/Reg.-Nr."));
}

TEST_F(Assistent, StepFourHasTheSalesAboveThePreviousValuesAndStepOneShowsAPreviousValueWhole)
{
    verkauf(1, QStringLiteral("A"));
    gruppe(901, 1);
    zone(911, 901, QStringLiteral("A"), {1});
    H &f = oeffnen();
    // A splitter lays out its widgets by index, so index 0 comes before index 1.
    EXPECT_EQ(f.Splitter_Schritt4->widget(0), f.Ansicht(H::S4_Vertraege));
    EXPECT_EQ(f.Splitter_Schritt4->widget(1), f.Ansicht(H::S4_BRW));
    // the zone row's previous value with its date fits its column
    ASSERT_EQ(f.Baum(H::S1).Anzahl_Oben(), 1);
    BRWKnoten *zone1 = f.Baum(H::S1).Oben(0);
    auto *z = zone1->Daten_als<TBRWNodeData>();
    // The value is written straight into the node and not into the database, as only its text and
    // the column width are tested.
    z->BRW_Wert = 220;
    z->BRW_Stichtag = QDate(2024, 1, 1);
    const QString text = f.Baum(H::S1).Text(*zone1, 2);
    EXPECT_EQ(text, QStringLiteral("BRW: 220,00 (01.01.2024)"));
    // The tab has to be in front and the pending events handled before the header is measured, so
    // that the layout is up to date.
    f.PageControl->setCurrentIndex(0);
    QCoreApplication::processEvents();
    BRWAssistentenbaum *a1 = f.Ansicht(H::S1);
    // The column must hold the width of the text in the view's own font plus 8 pixels.
    EXPECT_GE(a1->header()->sectionSize(2), a1->fontMetrics().horizontalAdvance(text) + 8);
}

TEST_F(Assistent, TheStartDialogSetsItsChoiceAndClosing)
{
    TForm_BRWAbleitung start;
    EXPECT_EQ(start.windowTitle(), QStringLiteral("Bodenrichtwerte"));
    EXPECT_EQ(start.Auswahl, 0);
    start.show();
    // There is no OK button to press: clicking one of the choices sets `Auswahl` and closes the
    // dialog by itself.
    EXPECT_FALSE(start.Button_OK->isVisible());
    EXPECT_TRUE(start.Button_FHelp->isVisible());
    start.Button_Bestehende->click();
    EXPECT_EQ(start.Auswahl, 2);
    EXPECT_FALSE(start.isVisible());
    EXPECT_EQ(start.Button_Neu->text(), QStringLiteral("&Neue Ableitung beginnen"));

    // closing the wizard saves and closes the groups
    gruppe(901, 0);
    H &f = oeffnen();
    f.Button_Schliessen->click();
    EXPECT_FALSE(f.isVisible());
    // The groups' dataset belongs to the module, which lives on after the window is closed, so the
    // wizard has to close it explicitly.
    EXPECT_FALSE(modul.cds(TDM_Bodenrichtwertableitung::Gruppierung).isActive());
}

} // namespace
