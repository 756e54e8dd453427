// The plot data of the entry window: place, land-register district and
// cadastral district kept consistent with their messages and the completed
// postcode, the pick lists of the two grids, the field rights of place and
// street, the take-over from the cadastre, the GIS buttons and what closing
// hands to the outside systems.

#include "contract/anbindung.h"
#include "contract/gisknoepfe.h"
#include "contract/ui/tform_bemerkungen.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_grundbuch.h"
#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "lookup/tdm_nachschlag_allgemein.h"
#include "lookup/tdm_nachschlagelisten.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "tests/support/vertragsdatenbank.h"
#include "widgets/controls/ui/tcolumnliste.h"
#include "widgets/controls/ui/tformqzdbcomboedit.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace qz;
using namespace qz::contract;

namespace {

// The tests compare whole message lists with these texts, so the wording, the CR LF inside and the
// order of the messages all count. A changed text in the window has to be changed here as well.
const QString kOrtMeldung = QStringLiteral(
    "Es wurde noch kein oder ein ungültiger Ort/Gemeinde(teil) eingetragen.\r\nDer Ort/Gemeinde(teil) wird geändert.");
const QString kBezirkMeldung = QStringLiteral(
    "Es wurde noch kein oder ein ungültiger Grundbuchbezirk eingetragen.\r\nDer Grundbuchbezirk wird geändert.");

// Fixture that drives a real, shown entry window over test databases. The tests write to the data
// sets, call the window's enter and leave methods as the focus would, and then read data sets,
// tables and the recorded messages.
class GrundstuecksdatenTest : public test::VertragsDatenbankTest
{
protected:
    // The rows go in before the data module and the window are built, and the contract is shown
    // last, so whatever these read on opening finds the lists filled. The chain used throughout is
    // cadastral district to land-register district to place to postcode, for example Suedfeld,
    // Bdorf-GB, Bdorf, 22222.
    void SetUp() override
    {
        // Adorf has the district "Adorf-GB" with the cadastral district
        // "Nordfeld", Bdorf the district "Bdorf-GB" with "Suedfeld" and the
        // street "Hauptstraße"; "Ohnebezirk" belongs to no district
        exec(QStringLiteral("INSERT INTO N_ORT_GRUNDBUCHBEZ (ID, BEZ, SORT_ORDER, ORTNAME) VALUES "
                            "(1, 'Adorf-GB', 1, 'Adorf')"));
        exec(QStringLiteral("INSERT INTO N_ORT_GRUNDBUCHBEZ (ID, BEZ, SORT_ORDER, ORTNAME) VALUES "
                            "(2, 'Bdorf-GB', 2, 'Bdorf')"));
        exec(QStringLiteral("INSERT INTO N_GRUBU_GEMARKUNG (ID, BEZ, SORT_ORDER, GRUNDBUCHBEZIRK) VALUES "
                            "(1, 'Nordfeld', 1, 'Adorf-GB')"));
        exec(QStringLiteral("INSERT INTO N_GRUBU_GEMARKUNG (ID, BEZ, SORT_ORDER, GRUNDBUCHBEZIRK) VALUES "
                            "(2, 'Suedfeld', 2, 'Bdorf-GB')"));
        // GRUNDBUCHBEZIRK is left out of the column list, so it stays NULL and a search for the
        // district of this entry finds none.
        exec(QStringLiteral("INSERT INTO N_GRUBU_GEMARKUNG (ID, BEZ, SORT_ORDER) VALUES (3, 'Ohnebezirk', 3)"));
        exec(QStringLiteral("INSERT INTO N_ORT_STRASSE (ID, BEZ, SORT_ORDER, ORTNAME) VALUES "
                            "(1, 'Hauptstraße', 1, 'Bdorf')"));
        // the places of the lookup database
        QFile::copy(orte.path(), db.folder() + QStringLiteral("/nachschlag.gdb"));
        // These rows go into the copy inside the database folder and not into the file of `orte`,
        // so the copy has to exist first. Each postcode has one place and each place one postcode,
        // which makes every lookup between the two unambiguous.
        for (const auto &[id, plz, ort] : std::initializer_list<std::tuple<int, const char *, const char *>> {
                 {1, "11111", "Adorf"}, {2, "22222", "Bdorf"}})
            test::TestDatabase::execute(
                db.folder() + QStringLiteral("/nachschlag.gdb"),
                QStringLiteral("INSERT INTO N_ORT (ID, POSTLEITZAHL, ORTSNAME) VALUES (?, ?, ?)"),
                {id, QString::fromLatin1(plz), QString::fromLatin1(ort)});
        dm = arbeitsplatz();
        nachschlag = std::make_unique<TDM_Nachschlag_Allgemein>(dm.get());
        // ADD_FAILURE marks the test as failed but lets it run on, so a choice offered by mistake
        // shows up without stopping the test at a dialog.
        nachschlag->Zeige_Auswahl = [](const QString &, const QStringList &) { ADD_FAILURE() << "Auswahl"; };
        listen = std::make_unique<TDM_Nachschlagelisten>(dm.get());
        fenster = new TForm_erfunb(dm->Dienste(), dm.get(), listen.get());
        // Dialogs that go through this hook return at once as rejected. Without it a modal dialog
        // would wait for input that never comes.
        fenster->Dialog_Zeigen = [](QDialog &) { return int(QDialog::Rejected); };
        fenster->show();
        // one match each: no picker
        listen->Gemarkungsliste_Anzeigen = [](data::DataSet &, const TDM_Nachschlagelisten::Gemarkungsauswahl &) {
            ADD_FAILURE() << "Auswahlliste";
            return false;
        };
        vertrag = vollstaendigerVertrag();
        fenster->Vertrag_Anzeigen(vertrag, false);
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown, which
        // therefore has to cope with a half-built fixture.
        ASSERT_TRUE(v().isActive());
        // Messages from opening the contract are dropped, so a test that compares the list sees
        // only what it caused itself.
        dialogs.messages.clear();
    }
    // The two registered dialogs are removed first because their callbacks capture this fixture
    // and must not outlive it. The window goes before the list module, whose raw pointer it was
    // given; the data module follows later with the members.
    void TearDown() override
    {
        Dialog_Abmelden(QStringLiteral("TForm_ALB_Grundbuch"));
        Dialog_Abmelden(QStringLiteral("TForm_Alkis_Such_Dialog_1"));
        // The pointer is null when a test has already closed the window or deleted it with its
        // owner, and also when SetUp stopped before creating it.
        if (fenster) {
            fenster->Geschlossen = true;
            delete fenster.data();
        }
        listen.reset();
        nachschlag.reset();
    }

    // A complete contract (of the public-use case, which needs no sub-market)
    // with one land-register row and one parcel.
    int vollstaendigerVertrag()
    {
        // The number is drawn from the generator before the insert because the land-register row
        // needs it as its foreign key. RDB$DATABASE is the system table with exactly one row, so
        // the SELECT yields one value.
        const int id = scalar(QStringLiteral("SELECT GEN_ID(G_VERTRAGSDATEN, 1) FROM RDB$DATABASE")).toInt();
        // %1 occurs twice, and arg() replaces both, so the register number is the text of the ID
        // and differs from contract to contract.
        exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_JAHR, VERTRAGSDATUM, VERTRAGSTYP, "
                            "KAUFPREIS, ART, VIEW_TEILMARKT, VIEW_OBJEKTART, GEMEINBEDARF_FLAG, GEMEINBEDARF_FELD_1) "
                            "VALUES (%1, '%1', 2023, '01.02.2023', 1, 1000, 0, 0, 0, 1, 3)")
                 .arg(id));
        const int g = scalar(QStringLiteral("SELECT GEN_ID(G_GRUNDBUCH, 1) FROM RDB$DATABASE")).toInt();
        // The row gets no district, so tests that need one set it themselves. The parcel below
        // hangs on this row through ID_GRUNDBUCH, not on the contract directly.
        exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (%1, %2)").arg(g).arg(id));
        exec(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLURSTUCK_1, FLAECHE) "
                            "VALUES (GEN_ID(G_FLURSTUECKE, 1), %1, 'Nordfeld', '1', 100)")
                 .arg(g));
        return id;
    }
    data::Query &v() { return *dm->IBQuery_Vertragsdaten; }
    data::Query &g() { return *dm->IBQuery_Grundbuch; }
    data::Query &fs() { return *dm->IBQuery_Flurstueck; }
    static QString text(data::DataSet &ds, const char *feld)
    {
        return ds.fieldByName(QString::fromLatin1(feld)).asString();
    }
    // Writes one field the way an unfinished entry leaves it: the record stays in edit state and
    // nothing is posted. An empty text clears the field to NULL instead of storing an empty
    // string. No focus event is involved, so the leave methods have to be called explicitly.
    static void setze(data::DataSet &ds, const char *feld, const QString &wert)
    {
        Edit_DataSet(ds);
        data::Field &f = ds.fieldByName(QString::fromLatin1(feld));
        if (wert.isEmpty())
            f.clear();
        else
            f.setAsString(wert);
    }
    // Switches the list-only mark of the district column. The mark stays until the next call, so a
    // test with several cases sets it in each of them. The ASSERT returns from this helper only;
    // the calling test goes on.
    void bezirkNurListe(bool an)
    {
        const int i =
            fenster->Spaltenliste->IndexOf_Feld(fenster->GD_Grid_Grundbuch, QStringLiteral("GRUNDBUCHBEZIRK"));
        ASSERT_GE(i, 0);
        fenster->Spaltenliste->Get_Element(i)->Nur_Auswahlliste = an;
    }
    // Gives nullptr when the grid has no column for the field, so callers check the result before
    // they read the pick list.
    TColumn *spalte(data::DBTableView *grid, const char *feld)
    {
        const int i = fenster->Spaltenliste->IndexOf_Feld(grid, QString::fromLatin1(feld));
        return i < 0 ? nullptr : fenster->Spaltenliste->Get_Element(i)->Spalte;
    }

    test::TestDatabase orte {schema::DatabaseKind::Lookup};
    // The data module is declared before the two modules that hold a raw pointer to it. Members
    // are destroyed in reverse order, so it outlives them even when TearDown has not reset them.
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TDM_Nachschlag_Allgemein> nachschlag;
    std::unique_ptr<TDM_Nachschlagelisten> listen;
    // A QPointer, because the window may be deleted by itself or by its owner during a test; it
    // then turns null instead of dangling.
    QPointer<TForm_erfunb> fenster;
    int vertrag = 0;
};

} // namespace

// Leaving the land-register grid compares the place with the district of the current row. Whether
// a differing place is kept or replaced depends on the list-only right, and a replacement is
// announced while the filling of an empty place is silent.
TEST_F(GrundstuecksdatenTest, PlaceFollowsTheLandRegisterDistrictWithItsPostcode)
{
    struct Fall {
        bool ortNurListe;
        const char *ort, *bezirk;
        const char *erwartetOrt, *erwartetPLZ;
        bool meldung;
    };
    // In the third case Bdorf-GB leads to Bdorf, Adorf differs and is replaced, and 22222 comes
    // from the lookup database. In the fourth the place already fits, so the postcode cleared
    // beforehand stays empty: it is fetched when the place changes, not on every leave.
    const Fall faelle[] = {
        {false, "Xdorf", "Bdorf-GB", "Xdorf", "", false}, // a typed place is kept
        {false, "", "Bdorf-GB", "Bdorf", "22222", false}, // an empty place is filled
        {true, "Adorf", "Bdorf-GB", "Bdorf", "22222", true}, // a list-only place that does not fit
        {true, "Bdorf", "Bdorf-GB", "Bdorf", "", false}, // fits
        {true, "Adorf", "", "Adorf", "", false}, // no district: nothing
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.ort);
        fenster->Setze_Rechte_Ort_Strasse(f.ortNurListe, false);
        setze(v(), "GR_ORTSNAME", QString::fromLatin1(f.ort));
        // Cleared for each case, since the postcode of the case before would otherwise hide
        // whether this one fetched its own.
        setze(v(), "GR_POSTLEITZAHL", QString());
        setze(g(), "GRUNDBUCHBEZIRK", QString::fromLatin1(f.bezirk));
        dialogs.messages.clear();
        fenster->Grundbuch_Verlassen();
        EXPECT_EQ(text(v(), "GR_ORTSNAME"), QString::fromLatin1(f.erwartetOrt));
        EXPECT_EQ(text(v(), "GR_POSTLEITZAHL"), QString::fromLatin1(f.erwartetPLZ));
        EXPECT_EQ(dialogs.texts(), f.meldung ? QStringList {kOrtMeldung} : QStringList {});
    }
}

// The same rule one step earlier in the chain: the district is checked against the cadastral
// district of the parcel when the parcel grid is left. Unlike the place, a list-only district with
// no counterpart is emptied.
TEST_F(GrundstuecksdatenTest, LandRegisterDistrictFollowsTheCadastralDistrict)
{
    struct Fall {
        bool bezirkNurListe;
        const char *bezirk, *gemarkung, *erwartet;
        bool meldung;
    };
    // Suedfeld leads to Bdorf-GB and Nordfeld to Adorf-GB. Ohnebezirk leads nowhere, so the
    // list-only Adorf-GB is removed with the same message as a replacement, because the old value
    // does not belong to the parcel.
    const Fall faelle[] = {
        {false, "Adorf-GB", "Suedfeld", "Adorf-GB", false}, // a typed district is kept
        {false, "", "Suedfeld", "Bdorf-GB", false}, // an empty one is filled
        {true, "Adorf-GB", "Suedfeld", "Bdorf-GB", true}, // list-only: replaced
        {true, "Adorf-GB", "Ohnebezirk", "", true}, // list-only and none found: removed
        {true, "Adorf-GB", "Nordfeld", "Adorf-GB", false}, // fits
    };
    // a typed place stays whatever the district
    setze(v(), "GR_ORTSNAME", QStringLiteral("Kdorf"));
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gemarkung);
        bezirkNurListe(f.bezirkNurListe);
        setze(g(), "GRUNDBUCHBEZIRK", QString::fromLatin1(f.bezirk));
        // Posting here means the leave method finds a stored land-register row and has to change
        // it. The last part of the test skips this step and covers a row that is still being
        // edited.
        Post_DataSet(g());
        setze(fs(), "GEMARKUNG", QString::fromLatin1(f.gemarkung));
        dialogs.messages.clear();
        fenster->Kataster_Verlassen();
        EXPECT_EQ(text(g(), "GRUNDBUCHBEZIRK"), QString::fromLatin1(f.erwartet));
        EXPECT_EQ(dialogs.texts(), f.meldung ? QStringList {kBezirkMeldung} : QStringList {});
        // Even where the district was replaced or removed the place is unchanged, because it is
        // not list-only during the loop.
        EXPECT_EQ(text(v(), "GR_ORTSNAME"), QStringLiteral("Kdorf"));
    }
    // with the place list-only the replaced district brings its place
    fenster->Setze_Rechte_Ort_Strasse(true, false);
    bezirkNurListe(true);
    setze(g(), "GRUNDBUCHBEZIRK", QStringLiteral("Adorf-GB"));
    setze(fs(), "GEMARKUNG", QStringLiteral("Suedfeld"));
    dialogs.messages.clear();
    fenster->Kataster_Verlassen();
    // The order shows the direction of the chain: Suedfeld first turns Adorf-GB into Bdorf-GB, and
    // only against this new district does Kdorf no longer fit and become Bdorf. Checking the place
    // first would compare it with the old district.
    EXPECT_EQ(dialogs.texts(), (QStringList {kBezirkMeldung, kOrtMeldung}));
    EXPECT_EQ(text(v(), "GR_ORTSNAME"), QStringLiteral("Bdorf"));
    EXPECT_EQ(text(v(), "GR_POSTLEITZAHL"), QStringLiteral("22222"));
}

// Covers the three ways in which place, postcode and street complete one another. The steps build
// on each other, so their order matters: the street brings Bdorf and 22222, the postcode 11111
// turns the place into Adorf, and the place Bdorf brings 22222 back.
TEST_F(GrundstuecksdatenTest, StreetFillsAnEmptyPlaceAndPostcodeAndPlaceCompleteEachOther)
{
    setze(v(), "GR_ORTSNAME", QString());
    setze(v(), "GR_STRASSE", QStringLiteral("Hauptstraße"));
    fenster->Strasse_Betreten();
    // The blank is a filter value that matches no place. The filter is set on entering and, as the
    // next check shows, emptied on leaving, so it holds only while the street field is in use.
    EXPECT_EQ(fenster->QZ_DBComboBox_Strasse->IB_RefValue, QStringLiteral(" ")); // an empty place lists nothing
    fenster->Strasse_Verlassen();
    EXPECT_TRUE(fenster->QZ_DBComboBox_Strasse->IB_RefValue.isEmpty());
    // Hauptstraße is listed under Bdorf alone, so the street determines the place, and the place
    // then determines the postcode.
    EXPECT_EQ(text(v(), "GR_ORTSNAME"), QStringLiteral("Bdorf"));
    EXPECT_EQ(text(v(), "GR_POSTLEITZAHL"), QStringLiteral("22222"));
    fenster->Strasse_Betreten();
    EXPECT_EQ(fenster->QZ_DBComboBox_Strasse->IB_RefValue, QStringLiteral("Bdorf"));
    // a changed postcode brings its place; an unchanged one asks nothing
    fenster->PLZ_Betreten();
    // The change comes between the enter and the leave call, as with a real entry; the postcode on
    // entering was 22222, so leaving finds a different one.
    setze(v(), "GR_POSTLEITZAHL", QStringLiteral("11111"));
    fenster->PLZ_Verlassen();
    EXPECT_EQ(text(v(), "GR_ORTSNAME"), QStringLiteral("Adorf"));
    fenster->Ort_Betreten();
    setze(v(), "GR_ORTSNAME", QStringLiteral("Bdorf"));
    fenster->Ort_Verlassen();
    EXPECT_EQ(text(v(), "GR_POSTLEITZAHL"), QStringLiteral("22222"));
}

// Reads the rights of one user from the table twice with the same window. Status 1 comes first and
// 0 second, so the second pass also shows that a restriction already applied to the controls is
// lifted again.
TEST_F(GrundstuecksdatenTest, FieldRights33And34MakePlaceAndStreetListOnly)
{
    exec(QStringLiteral("INSERT INTO BENUTZERVERWALTUNG (ID, NAME) VALUES (5, 'Pruefer')"));
    // The rights are looked up for this user number, which is why the rows below carry
    // ID_BENUTZERVERWALTUNG 5.
    window.benutzer = 5;
    for (int status : {1, 0}) {
        // Without the delete the second pass would leave two rows with different status for each
        // field.
        exec(QStringLiteral("DELETE FROM BENUTZERRECHTE"));
        for (int feld : {33, 34})
            exec(QStringLiteral("INSERT INTO BENUTZERRECHTE (ID_BENUTZERVERWALTUNG, ID_N_FELDAUSWAHL_FELD, STATUS) "
                                "VALUES (5, %1, %2)")
                     .arg(feld)
                     .arg(status));
        fenster->Erweiterte_Rechte_Initialisieren();
        const bool an = status == 1;
        EXPECT_EQ(fenster->Ist_Ort_Nur_Liste(), an);
        EXPECT_EQ(fenster->GD_Ed_Ort_Gemeinde->QZ_EditType(), an ? ttCalc : ttEdit);
        // The place is locked through its edit type and the read-only flag, while the street stays
        // operable and merely changes to a list style. The two controls therefore need separate
        // checks.
        EXPECT_EQ(fenster->GD_Ed_Ort_Gemeinde->ReadOnly(), an);
        // the Tab key skips a list-only place
        EXPECT_EQ(fenster->GD_Ed_Ort_Gemeinde->focusPolicy() == Qt::StrongFocus, !an);
        EXPECT_EQ(fenster->QZ_DBComboBox_Strasse->QZStyle(), an ? cstComboList : cstStandard);
    }
}

// A clerk whose notary and street are restricted to their lists (field
// rights 34 and 39) opens a contract whose stored notary and street are in
// no list (the notary list is empty), enters both fields and leaves them:
// the saved contract holds them as they were. From a list that holds entries
// the clerk still picks one.
TEST_F(GrundstuecksdatenTest, RestrictedFieldsKeepTheStoredValuesWhenEnteredAndLeft)
{
    exec(QStringLiteral("INSERT INTO BENUTZERVERWALTUNG (ID, NAME) VALUES (5, 'Pruefer')"));
    window.benutzer = 5;
    for (int feld : {33, 34, 39})
        exec(QStringLiteral("INSERT INTO BENUTZERRECHTE (ID_BENUTZERVERWALTUNG, ID_N_FELDAUSWAHL_FELD, STATUS) "
                            "VALUES (5, %1, 1)")
                 .arg(feld));
    // A second contract besides the one SetUp shows, so its stored values can be prepared in the
    // table before the window loads them.
    const int id = vollstaendigerVertrag();
    // Nebenweg is missing from N_ORT_STRASSE, where Bdorf has just Hauptstraße. Place and postcode
    // fit each other, so nothing but the restriction itself could change a value here.
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET NOTAR_AMTSGERICHT = 'Notar Ebert, Lindenau', GR_ORTSNAME = 'Bdorf', "
                        "GR_POSTLEITZAHL = '22222', GR_STRASSE = 'Nebenweg' WHERE ID = %1")
             .arg(id));
    // Reads the table and not the open data set, so the comparison after the commit covers what
    // was really stored.
    const auto gespeichert = [&] {
        QStringList werte;
        for (const char *feld : {"NOTAR_AMTSGERICHT", "GR_STRASSE", "GR_ORTSNAME", "GR_POSTLEITZAHL"})
            werte << scalar(QStringLiteral("SELECT %1 FROM VERTRAGSDATEN WHERE ID = %2")
                                .arg(QString::fromLatin1(feld))
                                .arg(id))
                         .toString();
        return werte;
    };
    // Taken before the window opens the contract, since opening it could already alter something.
    const QStringList vorher = gespeichert();
    fenster->Vertrag_Anzeigen(id, false);
    ASSERT_EQ(v().fieldByName(QStringLiteral("ID")).asInteger(), id);
    // the services the main window hands to every base form
    TForm_Std::Dienste().Programmdienste = [this] { return &dm->Dienste(); };
    // The first call loads the rights and the second puts them on the controls. The service hook
    // set above is static and shared by the forms; it captures this fixture and is therefore taken
    // out again right after the two calls.
    fenster->Erweiterte_Rechte_Initialisieren();
    fenster->Erweiterte_Rechte_Anwenden();
    TForm_Std::Dienste().Programmdienste = nullptr;
    // Asserted as preconditions: if the fields were not restricted, keeping their values would
    // prove nothing.
    ASSERT_EQ(fenster->edtNotar->QZStyle(), cstComboList);
    ASSERT_EQ(fenster->QZ_DBComboBox_Strasse->QZStyle(), cstComboList);
    ASSERT_TRUE(fenster->Ist_Ort_Nur_Liste());
    // Sends the focus events straight to the widget. They are handled synchronously and need
    // neither an active window nor a focus policy, so this also reaches the place field, which the
    // Tab key skips when it is list-only.
    const auto betretenUndVerlassen = [](QWidget *w) {
        QFocusEvent rein(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &rein);
        QFocusEvent raus(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &raus);
    };
    dialogs.messages.clear();
    for (QWidget *w : {static_cast<QWidget *>(fenster->edtNotar), static_cast<QWidget *>(fenster->GD_Ed_Ort_Gemeinde),
                       static_cast<QWidget *>(fenster->QZ_DBComboBox_Strasse)})
        betretenUndVerlassen(w);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(text(v(), "NOTAR_AMTSGERICHT"), QStringLiteral("Notar Ebert, Lindenau"));
    EXPECT_EQ(text(v(), "GR_STRASSE"), QStringLiteral("Nebenweg"));
    // The data set still shows the old values at this point, but the commit could write something
    // else, so the four stored columns are compared with the state before opening.
    dm->Commit_Vertrag();
    EXPECT_EQ(gespeichert(), vorher);

    // the street list of the place holds "Hauptstraße": the clerk picks it,
    // in the contract opened again
    fenster->Vertrag_Anzeigen(id, false);
    ASSERT_TRUE(v().isActive());
    QFocusEvent rein(QEvent::FocusIn, Qt::TabFocusReason);
    // Entering comes before the button because it sets the place as the filter of the street list.
    // With Bdorf the list has one entry, as the count below requires.
    QCoreApplication::sendEvent(fenster->QZ_DBComboBox_Strasse, &rein);
    fenster->QZ_DBComboBox_Strasse->Button_Klick();
    tFormQZDBComboEdit *liste = fenster->QZ_DBComboBox_Strasse->Dropdown();
    ASSERT_TRUE(liste);
    ASSERT_EQ(liste->ListBox->count(), 1);
    liste->ListBox->setCurrentRow(0);
    // Closing with false takes over the selected row, as the check after the focus-out shows; the
    // row therefore has to be set before this call.
    liste->Schliessen(false);
    QFocusEvent raus(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(fenster->QZ_DBComboBox_Strasse, &raus);
    EXPECT_EQ(text(v(), "GR_STRASSE"), QStringLiteral("Hauptstraße"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    dm->Commit_Vertrag();
    EXPECT_EQ(scalar(QStringLiteral("SELECT GR_STRASSE FROM VERTRAGSDATEN WHERE ID = %1").arg(id)).toString(),
              QStringLiteral("Hauptstraße"));
}

// The pick lists are filled when a grid is entered: the districts from the place of the contract,
// the cadastral districts from the district of the current land-register row.
TEST_F(GrundstuecksdatenTest, GridPickListsFollowPlaceAndDistrict)
{
    setze(v(), "GR_ORTSNAME", QStringLiteral("Bdorf"));
    fenster->Grundbuch_Betreten();
    TColumn *bezirk = spalte(fenster->GD_Grid_Grundbuch, "GRUNDBUCHBEZIRK");
    ASSERT_NE(bezirk, nullptr);
    EXPECT_EQ(bezirk->PickList, QStringList {QStringLiteral("Bdorf-GB")});
    // a list-only district outside the list is replaced by the first entry
    bezirkNurListe(true);
    setze(g(), "GRUNDBUCHBEZIRK", QStringLiteral("Falsch"));
    fenster->Grundbuch_Verlassen();
    // Falsch is not in the list, whose first and only entry is Bdorf-GB. A single message follows,
    // because the place Bdorf already goes with the new district.
    EXPECT_EQ(text(g(), "GRUNDBUCHBEZIRK"), QStringLiteral("Bdorf-GB"));
    EXPECT_EQ(dialogs.messages.size(), 1);
    // The place stays Bdorf while the district becomes Adorf-GB, so Nordfeld in the list below
    // proves that the parcel grid goes by the district and not by the place. Ohnebezirk is absent
    // because it has no district.
    setze(g(), "GRUNDBUCHBEZIRK", QStringLiteral("Adorf-GB"));
    fenster->Kataster_Betreten();
    EXPECT_FALSE(g().isEditing()); // the land-register row was stored first
    TColumn *gemarkung = spalte(fenster->GD_Grid_Kataster, "GEMARKUNG");
    ASSERT_NE(gemarkung, nullptr);
    EXPECT_EQ(gemarkung->PickList, QStringList {QStringLiteral("Nordfeld")});
}

// The take-over has two conditions checked in turn: the settings, then a dialog registered under
// its name. Each missing one has its own message, so the test adds them one at a time.
TEST_F(GrundstuecksdatenTest, TakeOverFromTheCadastreNeedsItsSettingsAndItsDialogs)
{
    fenster->ALB_Click(false);
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral(
                  "Sie müssen zuerst in den ALB-Einstellungen die entsprechenden Parameter einstellen.")});
    // Any non-empty text is enough to pass the settings check here; no dialog is registered yet,
    // so the second message follows.
    window.settings.ALB_ConnectionString = QStringLiteral("DSN=ALB");
    dialogs.messages.clear();
    fenster->ALB_Click(false);
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Diese Funktion steht in dieser Installation nicht zur Verfügung.")});
    // a registered dialog adds a land-register row; the parcels follow the current row
    Dialog_Registrieren(QStringLiteral("TForm_ALB_Grundbuch"), [this](QWidget *, int) {
        g().append();
        g().post();
    });
    fenster->ALB_Click(false);
    // One row came with the contract and one from the dialog. The new row is the current one and
    // has no parcels, so the parcel query must have been reopened with its ID; otherwise the
    // parcel of the first row would still show.
    EXPECT_EQ(g().recordCount(), 2);
    EXPECT_TRUE(fs().isEmpty());
    EXPECT_EQ(fs().paramByName(QStringLiteral("ID")).value().toInt(),
              g().fieldByName(QStringLiteral("ID")).asInteger());
    // ALKIS: shown only with active settings; a place it sets brings its postcode
    EXPECT_FALSE(fenster->btnAAA_Kataster->isVisibleTo(fenster));
    fenster->ALKIS_Aktiv = [] { return true; };
    // The button state is worked out in this call, so a change of the settings hook becomes
    // visible only after it.
    fenster->Markiere_Knoepfe();
    EXPECT_TRUE(fenster->btnAAA_Kataster->isVisibleTo(fenster));
    EXPECT_TRUE(fenster->btnAAA_Grundbuch->isVisibleTo(fenster));
    Dialog_Registrieren(QStringLiteral("TForm_Alkis_Such_Dialog_1"),
                        [this](QWidget *, int) { setze(v(), "GR_ORTSNAME", QStringLiteral("Adorf")); });
    fenster->AAA_Click(true);
    // The dialog wrote the place alone; the postcode was completed afterwards by the window, as it
    // is when the place field is left.
    EXPECT_EQ(text(v(), "GR_POSTLEITZAHL"), QStringLiteral("11111"));
}

// Checks the decision first as a plain function of contract kind and environment, then its effect
// on the window, where the same environment also governs the clicks.
TEST_F(GrundstuecksdatenTest, GisButtonsFollowKindAndLinks)
{
    using U = MainWindowLink::Erfassungsumgebung;
    struct Fall {
        int art;
        U u;
        bool grafiksystem, grafik1, grafik2, bemerkungen;
        const char *text2;
    };
    U cso;
    cso.CSOGIS_Aktiv = true;
    U zwei;
    zwei.GIS_Link_Aktiv = true;
    zwei.GIS_Zwei_Knoepfe = true;
    zwei.Knopf1_Text = QStringLiteral("Karte");
    zwei.Knopf2_Text = QStringLiteral("Luftbild");
    U beide;
    beide.VADIR_Aktiv = beide.RBGIS_Aktiv = true;
    // Without a link the kind decides: 0 and 12 show nothing, 2 and 16 the one graphics button, 10
    // the remarks as well. The CSO switch brings the graphics button even for kind 0. With two
    // buttons the single one disappears, and the label of the second comes from the link, or is
    // RBGIS when both other systems are active.
    const Fall faelle[] = {
        {0, U {}, false, false, false, false, ""},       {12, U {}, false, false, false, false, ""},
        {2, U {}, true, false, false, false, ""},        {16, U {}, true, false, false, false, ""},
        {10, U {}, true, false, false, true, ""},        {0, cso, true, false, false, false, ""},
        {3, zwei, false, true, true, false, "Luftbild"}, {3, beide, false, true, true, false, "RBGIS"},
    };
    for (const Fall &f : faelle) {
        const GIS_Knopfzustand z = GIS_Knoepfe_Bestimmen(f.art, f.u);
        EXPECT_EQ(z.Grafiksystem, f.grafiksystem) << f.art;
        EXPECT_EQ(z.Grafik1, f.grafik1) << f.art;
        EXPECT_EQ(z.Grafik2, f.grafik2) << f.art;
        EXPECT_EQ(z.Bemerkungen, f.bemerkungen) << f.art;
        EXPECT_EQ(z.Text2, QString::fromLatin1(f.text2)) << f.art;
    }
    // the window shows the two buttons of the link and hands them the contract
    window.umgebung = zwei;
    // The environment was changed after the window opened, so the buttons have to be worked out
    // anew before they are checked.
    fenster->Markiere_Knoepfe();
    EXPECT_FALSE(fenster->btnGrafiksystem->isVisibleTo(fenster));
    EXPECT_TRUE(fenster->btnGrafik2->isVisibleTo(fenster));
    EXPECT_EQ(fenster->btnGrafik1->text(), QStringLiteral("Karte"));
    dialogs.messages.clear();
    // No display hook is set yet, so the click ends in a message; the same click further down
    // reaches the hook.
    fenster->btnGrafik2->click();
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Die Anzeige im Grafiksystem ist in dieser Installation nicht verfügbar.")});
    QStringList gezeigt;
    fenster->GIS_Vertraege_Zeigen = [&gezeigt](QWidget *, const QString &ids, int knopf) {
        gezeigt << QStringLiteral("%1:%2").arg(ids).arg(knopf);
    };
    fenster->btnGrafik2->click();
    // The hook receives the contract number as text and the number of the button, so the second
    // button yields the ID followed by :2.
    EXPECT_EQ(gezeigt, QStringList {QStringLiteral("%1:2").arg(vertrag)});
    // the CSO link and a link object each show the contract once more
    window.umgebung = cso;
    // Both links are active together here, and one click must serve the two of them, hence two
    // entries.
    window.umgebung.GIS_Link_Aktiv = true;
    gezeigt.clear();
    fenster->btnGrafiksystemClick();
    EXPECT_EQ(gezeigt.size(), 2);
}

// Records the hand-overs in the order in which closing makes them. The place is left in edit state
// on purpose, so closing has to store the contract itself before the unit is updated.
TEST_F(GrundstuecksdatenTest, ClosingHandsTheContractToWebOfficeKorvelAndOracle)
{
    window.umgebung.WebOffice_Start = true;
    window.umgebung.Korvel_Einheit = QStringLiteral("E-7");
    // The unit is updated for a contract that was taken over, so the flag and the ID of the
    // contract on show are both set.
    dm->Uebernahme_Vertrag = true;
    dm->Uebernahme_Vertrag_ID = vertrag;
    QStringList schritte;
    fenster->WebOffice_Vertrag_Schreiben = [&](QWidget *) { schritte << QStringLiteral("WebOffice"); };
    fenster->Korvel_Aktualisiere_Einheit = [&](const QString &e) {
        // the unit is updated after the contract was stored
        EXPECT_EQ(scalar(QStringLiteral("SELECT GR_ORTSNAME FROM VERTRAGSDATEN WHERE ID=%1").arg(vertrag)).toString(),
                  QStringLiteral("Zdorf"));
        schritte << QStringLiteral("Korvel ") + e;
    };
    fenster->Starte_Oracle_Abgleich = [&](bool nurEingeschaltet) {
        schritte << QStringLiteral("Oracle %1").arg(nurEingeschaltet);
    };
    setze(v(), "GR_ORTSNAME", QStringLiteral("Zdorf"));
    // the maintenance shut-down asks nothing
    window.umgebung.Wartung_Beendet = true;
    // No answer is prepared, and the empty message list below confirms that the closing question
    // was not asked.
    fenster->Button_CloseClick();
    // A bool passed to arg() is written as a number, so "Oracle 1" means the comparison was
    // started with true, that is, limited to the case where it is switched on.
    EXPECT_EQ(schritte,
              (QStringList {QStringLiteral("WebOffice"), QStringLiteral("Korvel E-7"), QStringLiteral("Oracle 1")}));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // The closed window is deleted through a posted event, which no running event loop delivers
    // here. Sending it now removes the window while the local variables its hooks refer to still
    // exist, and leaves the pointer null for TearDown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// With no hooks set, closing goes through all the same and reports the WebOffice and unit
// hand-overs it could not make. The exact list also shows that the Oracle comparison is left out
// without a message.
TEST_F(GrundstuecksdatenTest, ClosingWithoutTheOutsideSystemsSaysSo)
{
    window.umgebung.WebOffice_Start = true;
    dm->Uebernahme_Vertrag = true;
    dm->Uebernahme_Vertrag_ID = vertrag;
    // One answer is enough: it belongs to the closing question, and the two messages after it are
    // mere notices.
    dialogs.answers = {ModalResult::Yes};
    fenster->Button_CloseClick();
    EXPECT_EQ(
        dialogs.texts(),
        (QStringList {QStringLiteral("Soll der Vertrag geschlossen werden?"),
                      QStringLiteral("Die Übergabe an VertiGIS WebOffice ist in dieser Installation nicht verfügbar."),
                      QStringLiteral("Die Aktualisierung der Einheit in Tarnholt-Korvel ist in dieser Installation "
                                     "nicht verfügbar.")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(GrundstuecksdatenTest, CadastreDialogOpensTheNoteWithItsTextModules)
{
    int thema = -1;
    QString feld;
    // The hook is static and applies to every cadastre dialog, so it is replaced before the dialog
    // is built and set back to exec() at the end. It captures two local variables by reference and
    // must not stay in place after the test.
    TForm_zuskat::Dialog_Zeigen() = [&](QDialog &d) {
        // The cast picks out the remarks dialog; another dialog that came through the hook would
        // leave thema at -1 and the final check would fail.
        auto *b = qobject_cast<TForm_Bemerkungen *>(&d);
        if (b) {
            thema = b->Textbaustein_ID;
            feld = b->Memofeld() ? b->Memofeld()->fieldName() : QString();
        }
        return int(QDialog::Rejected);
    };
    {
        TForm_zuskat k(dm->Dienste());
        k.show();
        // Showing the dialog puts the parcel into edit state, which is the starting point for the
        // store and re-edit around the note.
        EXPECT_TRUE(fs().isEditing());
        k.Sb_TextbausteineClick();
        // the parcel was stored before and is edited again afterwards
        EXPECT_TRUE(fs().isEditing());
        // The dialog was shown without exec(), so it is ended by hand before it goes out of scope.
        k.done(static_cast<int>(ModalResult::Cancel));
    }
    TForm_zuskat::Dialog_Zeigen() = [](QDialog &d) { return d.exec(); };
    EXPECT_EQ(thema, 1011);
    EXPECT_EQ(feld, QStringLiteral("NOTIZ"));
}

// Visibility of the button is checked without a link and with one, then the click without a
// retrieval hook and with one.
TEST_F(GrundstuecksdatenTest, GisDataRequestOfTheCadastreDialog)
{
    {
        TForm_zuskat k(dm->Dienste());
        EXPECT_FALSE(k.bit_btn_gisAbgleich->isVisibleTo(&k)); // no kind, no link
    }
    window.umgebung.GIS_Link_Aktiv = true;
    window.umgebung.GIS_Koordinatenabruf = true;
    // A new dialog is built because the switches were set after the first one, and the button goes
    // by the environment the dialog finds.
    TForm_zuskat k(dm->Dienste());
    k.show();
    EXPECT_TRUE(k.bit_btn_gisAbgleich->isVisibleTo(&k));
    k.bit_btn_gisAbgleichClick();
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Der GIS-Datenabruf ist in dieser Installation nicht verfügbar.")});
    QString abgerufen;
    // The hook gets contract and parcel as text; joined with a slash they show in one comparison
    // that both IDs are right and in this order.
    TForm_zuskat::GIS_Datenabruf() = [&](QWidget *, int, const QString &v, const QString &f) {
        abgerufen = v + QStringLiteral("/") + f;
        return true;
    };
    k.bit_btn_gisAbgleichClick();
    // Static like the display hook and bound to a local variable, so it is emptied as soon as the
    // click is done.
    TForm_zuskat::GIS_Datenabruf() = nullptr;
    EXPECT_EQ(abgerufen,
              QString::number(vertrag) + QStringLiteral("/") + fs().fieldByName(QStringLiteral("ID")).asString());
    k.done(static_cast<int>(ModalResult::Cancel));
}

TEST_F(GrundstuecksdatenTest, PickModeShowsTheWindowAsANormalFormOverItsOwner)
{
    // Created on the heap because the test deletes it itself to see the form go with it.
    auto *besitzer = new QWidget;
    besitzer->show();
    Als_Formular_Zeigen(fenster, besitzer);
    // A widget with a parent is normally embedded in it; the form has to be a window of its own
    // and yet belong to the owner. Qt hides a widget when its parent changes, so the visibility is
    // checked as well.
    EXPECT_TRUE(fenster->isWindow());
    EXPECT_EQ(fenster->parentWidget(), besitzer);
    EXPECT_TRUE(fenster->isVisible());
    fenster->Geschlossen = true;
    delete besitzer; // the form goes with its owner
    EXPECT_TRUE(fenster.isNull());
}

TEST_F(GrundstuecksdatenTest, InsertOnANavigatorPutsTheFocusIntoTheNewRowOfItsGrid)
{
    // QApplication::focusWidget() gives a widget only while a window of the application is active,
    // so the window is activated and the events are processed before the first click.
    QApplication::setActiveWindow(fenster);
    QApplication::processEvents();
    struct Fall {
        data::DBNavigator *nav;
        data::DBTableView *grid;
        data::Query *daten;
    };
    // the parcels come second: leaving the land-register grid reopens them,
    // which must not take the new parcel with it
    const Fall faelle[] = {{fenster->GD_Nav_Grundbuch, fenster->GD_Grid_Grundbuch, &g()},
                           {fenster->GD_Nav_Kataster, fenster->GD_Grid_Kataster, &fs()}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.grid->objectName().toStdString());
        ASSERT_TRUE(f.grid->isVisible());
        f.nav->button(data::DBNavigator::Insert)->click();
        EXPECT_EQ(f.daten->state(), data::DataSetState::Insert);
        EXPECT_EQ(QApplication::focusWidget(), f.grid);
        const QModelIndex zelle = f.grid->currentIndex();
        // The grid must stand on the row the data set has just inserted and on a cell that can be
        // edited, so that typing goes into the new record and not into its neighbour.
        EXPECT_EQ(zelle.row(), f.daten->currentRow());
        EXPECT_TRUE(f.grid->model()->flags(zelle).testFlag(Qt::ItemIsEditable));
        // Drops the empty row, so the parcel of the second pass is inserted under the stored
        // land-register row.
        f.daten->cancel();
    }
}

// A value the parcel grid refuses names the column by the caption above it,
// and the parcel keeps no value.
TEST_F(GrundstuecksdatenTest, AValueTheParcelGridRefusesNamesTheColumnsCaption)
{
    fenster->GD_Nav_Kataster->button(data::DBNavigator::Insert)->click();
    data::DBTableView *grid = fenster->GD_Grid_Kataster;
    // The column is searched by its caption, since its position depends on the grid's layout; -1
    // means not found and stops the test below.
    int spalte = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Fläche [m²]"))
            spalte = c;
    ASSERT_GE(spalte, 0);
    QLineEdit editor;
    editor.setText(QStringLiteral("-851"));
    // Hands the text to the delegate as the grid does when an editor is finished, without opening
    // a real one. The line edit stands for the cell editor and -851 is refused because an area
    // cannot be negative.
    grid->itemDelegate()->setModelData(&editor, grid->model(), grid->model()->index(fs().currentRow(), spalte));
    // The message must carry the caption with its unit, not the field name FLAECHE. The refused
    // value must not reach the record either, so the field is still NULL.
    EXPECT_EQ(grid->dataModel()->takeRefusal(),
              QStringLiteral("Das Feld \"Fläche [m²]\" kann den Wert nicht aufnehmen: eine Fläche ist nie negativ."));
    EXPECT_TRUE(fs().fieldByName(QStringLiteral("FLAECHE")).isNull());
    fs().cancel();
}
