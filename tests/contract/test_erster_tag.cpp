// The first day of a new office: the databases made the way the set-up
// script makes them, the first program user logs in, captures a contract
// in the entry window with the delivered lists only, saves and closes it,
// opens it again as the database holds it and finds it by a purchase-price
// enquiry.

#include "buildings/tdm_gebaeude.h"
#include "contract/tdm_wohnungsteileigentum.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_objektart_objekt.h"
#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "lookup/tdm_nachschlagelisten.h"
#include "lookup/tdmdbxnachschlagerweiterbareauswahlfelder.h"
#include "platform/data/clientdataset.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "search/engine/suchanweisungen.h"
#include "search/engine/trefferliste.h"
#include "search/engine/tsucheauswertung.h"
#include "search/ui/kaufpreisauskunft_formulare.h"
#include "search/ui/kaufpreisauskunft_laeufe.h"
#include "tests/search/suchquelle.h"
#include "tests/support/einrichten.h"
#include "tests/support/programmfenster.h"
#include "tests/support/recordingdialogs.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"
#include "widgets/controls/ui/tqz_searchedit.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace qz;
using namespace qz::contract;
using namespace qz::search;

namespace {

// The clerk enters a control, does something in it and leaves it with Tab.
void et_Betreten(QWidget *w)
{
    QFocusEvent hinein(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &hinein);
}

void et_Verlassen(QWidget *w)
{
    QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &weg);
}

void et_Tippen(TQZ_DBEdit *edit, const QString &text)
{
    et_Betreten(edit);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    et_Verlassen(edit);
}

QString et_Zeile(const QString &datei, int id)
{
    fb::Database db;
    db.setDatabaseName(datei);
    db.open();
    fb::Transaction t(&db);
    fb::Statement st(&db, &t);
    st.setSql(QStringLiteral("SELECT ART, VERTRAGSTYP, GEEIGNET, GR_ORTSNAME, KAUFPREIS, GUTACHTERAUSSCHUSSKENNUNG, "
                             "VERTRAGABGESCHLOSSEN FROM VERTRAGSDATEN WHERE ID = %1")
                  .arg(id));
    st.execute();
    QStringList w;
    for (int i = 0; i < st.columnCount(); ++i)
        w << st.value(i).toString();
    return w.join('|');
}

QString et_Texte(const QComboBox *box)
{
    QStringList texte;
    for (int i = 0; i < box->count(); ++i)
        texte << box->itemText(i);
    return texte.join(QLatin1Char('|'));
}

// Chooses the item of that text in a list box; false when the list lacks it.
bool et_Waehlen(TQZ_DBLookupComboBox *box, const QString &text)
{
    et_Betreten(box);
    const int i = box->findText(text);
    if (i < 0)
        return false;
    box->setCurrentIndex(i);
    emit box->activated(i);
    et_Verlassen(box);
    return true;
}

class ErsterTag : public ::testing::Test
{
protected:
    ErsterTag()
        : window(dir.path())
    { }

    void TearDown() override
    {
        if (fenster) {
            fenster->Geschlossen = true;
            delete fenster.data();
        }
        gebaeude.reset();
        listen.reset();
        if (dm)
            dm->Set_Auswahllisten(nullptr);
        auswahl.reset();
    }

    // `qzschema einrichten` as run.sh calls it, on the folder of the settings.
    void einrichten() { test::Einrichten(QStringLiteral(QZ_QZSCHEMA), dir.path()); }

    void fensterOeffnen()
    {
        fenster = new TForm_erfunb(dm->Dienste(), dm.get(), listen.get());
        fenster->show();
    }

    data::Field &F(const char *name) { return dm->IBQuery_Vertragsdaten->fieldByName(QString::fromLatin1(name)); }
    void ende() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir dir;
    test::ProgrammFenster window;
    test::RecordingDialogs dialogs;
    std::unique_ptr<TDM_Datenbanken> dm;
    test::Suchquelle suchquelle {[this] { return dm.get(); }};
    std::unique_ptr<TdmDBXNachschlagErweiterbareAuswahlfelder> auswahl;
    std::unique_ptr<TDM_Nachschlagelisten> listen;
    std::unique_ptr<TDM_Gebaeude> gebaeude;
    QPointer<TForm_erfunb> fenster;
};

} // namespace

TEST_F(ErsterTag, VertragErfassenWiederOeffnenUndFinden)
{
    einrichten();
    // the main window's lists, then the login of the first program user
    dm = std::make_unique<TDM_Datenbanken>();
    auswahl = std::make_unique<TdmDBXNachschlagErweiterbareAuswahlfelder>(dm->IBDatabase_Quendra);
    dm->Set_Auswahllisten(auswahl.get());
    ASSERT_TRUE(dm->Check_Login(QStringLiteral("Verwalter"), QStringLiteral("quendra")))
        << dialogs.texts().join('\n').toStdString();
    listen = std::make_unique<TDM_Nachschlagelisten>(dm.get());
    gebaeude = std::make_unique<TDM_Gebaeude>(dm.get());

    // the head of a new contract, every choice from the delivered lists
    fensterOeffnen();
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1)) << dialogs.texts().join('\n').toStdString();
    const int id = F("ID").asInteger();
    et_Tippen(fenster->VD_RegNr, QStringLiteral("1"));
    et_Tippen(fenster->DBEdit2, QStringLiteral("2025"));
    et_Tippen(fenster->BmDbDateEditVertragsdatum, QStringLiteral("14.03.2025"));
    ASSERT_TRUE(et_Waehlen(fenster->DBLookupComboBox2, QStringLiteral("Kaufvertrag")));
    et_Tippen(fenster->VD_Ed_Gesamtkaufpreis, QStringLiteral("385000"));
    ASSERT_TRUE(et_Waehlen(fenster->DBLC_Teilmarkt, QStringLiteral("bebaute Grundstücke")))
        << et_Texte(fenster->DBLC_Teilmarkt).toStdString();
    ASSERT_TRUE(et_Waehlen(fenster->DBLC_Objektart, QStringLiteral("bebaute Grundstücke")));
    ASSERT_TRUE(et_Waehlen(fenster->DBLookupComboBox1, QStringLiteral("ja")));
    EXPECT_EQ(F("ART").asInteger(), 2);
    Edit_DataSet(*dm->IBQuery_Vertragsdaten);
    F("GR_ORTSNAME").setAsString(QStringLiteral("Weilingen"));
    F("GR_STRASSE").setAsString(QStringLiteral("Lindenweg"));

    // the land register and its parcel, as the cadastre grid writes them
    dm->Ensure_Grundbuch_Zeile();
    data::Query &gb = *dm->IBQuery_Grundbuch;
    Edit_DataSet(gb);
    gb.fieldByName(QStringLiteral("GRUNDBUCHBEZIRK")).setAsString(QStringLiteral("Weilingen"));
    gb.fieldByName(QStringLiteral("GRUNDBUCHBLATT")).setAsString(QStringLiteral("4711"));
    gb.post();
    data::Query &fs = *dm->IBQuery_Flurstueck;
    fs.append();
    fs.fieldByName(QStringLiteral("GEMARKUNG")).setAsString(QStringLiteral("Weilingen"));
    fs.fieldByName(QStringLiteral("FLUR")).setAsString(QStringLiteral("3"));
    fs.fieldByName(QStringLiteral("FLURSTUCK_1")).setAsString(QStringLiteral("117"));
    fs.fieldByName(QStringLiteral("FLAECHE")).setAsFloat(620);
    fs.post();

    // one building, as the buildings page adds it
    ASSERT_TRUE(gebaeude->Open_Gebaeude());
    data::Query &g = gebaeude->Gebaeude();
    g.append();
    g.fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(QStringLiteral("Einfamilienhaus"));
    g.fieldByName(QStringLiteral("HAUPTGEBAEUDE")).setAsInteger(1);
    g.fieldByName(QStringLiteral("BAUJAHR")).setAsInteger(1998);
    g.post();

    // save and close: no required field is missing
    dialogs.messages.clear();
    fenster->Button_CloseClick();
    ende();
    EXPECT_TRUE(fenster.isNull()) << dialogs.texts().join('\n').toStdString();

    // opened again, everything as the database holds it
    fensterOeffnen();
    fenster->Vertrag_Bearbeiten(id); // true for a new contract only
    ASSERT_TRUE(dm->IBQuery_Vertragsdaten->isActive()) << (dialogs.texts() + dm->Fehlerliste).join('\n').toStdString();
    ASSERT_EQ(F("ID").asInteger(), id);
    EXPECT_EQ(F("KAUFPREIS").asFloat(), 385000.0);
    EXPECT_EQ(F("VERTRAGSDATUM").asDate(), QDate(2025, 3, 14));
    EXPECT_EQ(fenster->DBLookupComboBox2->currentText(), QStringLiteral("Kaufvertrag"));
    EXPECT_EQ(fenster->DBLC_Teilmarkt->currentText(), QStringLiteral("bebaute Grundstücke"));
    EXPECT_EQ(fenster->DBLC_Objektart->currentText(), QStringLiteral("bebaute Grundstücke"));
    EXPECT_EQ(dm->IBQuery_Grundbuch->fieldByName(QStringLiteral("GRUNDBUCHBLATT")).asString(), QStringLiteral("4711"));
    EXPECT_EQ(dm->IBQuery_Flurstueck->fieldByName(QStringLiteral("FLURSTUCK_1")).asString(), QStringLiteral("117"));
    ASSERT_TRUE(gebaeude->Open_Gebaeude());
    ASSERT_EQ(gebaeude->Gebaeude().recordCount(), 1);
    EXPECT_EQ(gebaeude->Gebaeude().fieldByName(QStringLiteral("BAUJAHR")).asInteger(), 1998);
    fenster->Button_CloseClick();
    ende();
    EXPECT_TRUE(fenster.isNull());

    // the purchase-price enquiry for built plots in the town finds it
    Kaufpreisauskunft_Registrieren();
    {
        TSucheAuswertung e;
        TForm_Kaufpreisauskunft_Basis *w = Kaufpreisauskunft_Fenster(Suchformular_der_Suchart(2), 2, true);
        ASSERT_NE(w, nullptr);
        w->Bb_ZuruecksetzenClick();
        w->Suchedit(QStringLiteral("Ed_Orte"))->setText(QStringLiteral("Weilingen"));
        e.Suchformular_Erzeugen(true, 2, 0);
        EXPECT_EQ(e.Ergebnis, 1);
        ASSERT_NE(e.Anfrage().Treffer, nullptr);
        ASSERT_TRUE(e.Anfrage().Treffer->Offen());
        data::ClientDataSet &treffer = e.Anfrage().Treffer->Liste();
        QList<int> ids;
        for (treffer.first(); !treffer.eof(); treffer.next())
            ids << treffer.fieldByName(QStringLiteral("ID")).asInteger();
        EXPECT_EQ(ids, QList<int> {id}) << et_Zeile(dir.filePath(QStringLiteral("quendra.gdb")), id).toStdString();
    }
    Kaufpreisauskunft_Freigeben();
    TSucheAuswertung::Dialog_Entfernen(Suchformular_der_Suchart(2));
}

// The condominium page on a new office's database: the co-ownership share
// is typed and left without a message, its denominators come from their
// delivered list, and the sub-market stored shows in its list box.
TEST_F(ErsterTag, WohnungseigentumsseiteOhneMeldungMitTeilmarkt)
{
    einrichten();
    dm = std::make_unique<TDM_Datenbanken>();
    auswahl = std::make_unique<TdmDBXNachschlagErweiterbareAuswahlfelder>(dm->IBDatabase_Quendra);
    dm->Set_Auswahllisten(auswahl.get());
    ASSERT_TRUE(dm->Check_Login(QStringLiteral("Verwalter"), QStringLiteral("quendra")))
        << dialogs.texts().join('\n').toStdString();
    listen = std::make_unique<TDM_Nachschlagelisten>(dm.get());
    gebaeude = std::make_unique<TDM_Gebaeude>(dm.get());
    auto teileigentum = std::make_unique<TDM_WohnungsTeileigentum>(dm.get());

    fensterOeffnen();
    ASSERT_TRUE(fenster->Vertrag_Bearbeiten(-1)) << dialogs.texts().join('\n').toStdString();
    ASSERT_TRUE(et_Waehlen(fenster->DBLC_Teilmarkt, QStringLiteral("Wohnungs- und Teileigentum")));
    ASSERT_TRUE(et_Waehlen(fenster->DBLC_Objektart, QStringLiteral("Wohnungseigentum")));
    ASSERT_EQ(F("ART").asInteger(), 5);
    {
        TForm_Objektart_Objekt seite(dm->Dienste());
        seite.show();
        data::DataSet &t = *teileigentum->IBQuery_Teileigentum();
        ASSERT_EQ(t.recordCount(), 1);
        Edit_DataSet(t);
        t.fieldByName(QStringLiteral("TEILMARKT")).setAsInteger(3);
        t.post();

        dialogs.messages.clear();
        auto *anteil = seite.findChild<TQZ_DBEdit *>(QStringLiteral("Edit_ME_ANTEIL"));
        ASSERT_TRUE(anteil);
        et_Tippen(anteil, QStringLiteral("125"));
        auto *von = seite.findChild<TQZIBComboEdit *>(QStringLiteral("Combo_ME_VON"));
        ASSERT_TRUE(von);
        et_Betreten(von);
        et_Verlassen(von);
        von->Abfrage_Aufbauen();
        ASSERT_TRUE(von->Abfrage().isActive());
        EXPECT_EQ(von->Abfrage().fieldByName(QStringLiteral("VON")).asString(), QStringLiteral("100"));
        von->Abfrage_Beenden();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join('\n').toStdString();
        EXPECT_EQ(t.fieldByName(QStringLiteral("ME_ANTEIL")).asInteger(), 125);

        auto *teilmarkt = seite.findChild<TQZ_DBLookupComboBox *>(QStringLiteral("Lookup_TEILMARKT"));
        ASSERT_TRUE(teilmarkt);
        EXPECT_EQ(teilmarkt->currentText(), QStringLiteral("Weiterverkauf"));
        EXPECT_EQ(et_Texte(teilmarkt),
                  QStringLiteral("Erstverkauf aus Neubau|Erstverkauf aus Umwandlung|Weiterverkauf"));

        // the relative price is computed from the price and the area: shown
        // like the other computed figures, never typed
        Edit_DataSet(t);
        t.fieldByName(QStringLiteral("REL_KAUFPREIS")).setAsFloat(2800);
        t.post();
        auto *rel = seite.findChild<TQZ_DBEdit *>(QStringLiteral("Edit_REL_KAUFPREIS"));
        ASSERT_TRUE(rel);
        EXPECT_TRUE(rel->isReadOnly());
        EXPECT_EQ(rel->QZ_EditType(), ttCalc);
        et_Tippen(rel, QStringLiteral("2800,01"));
        EXPECT_EQ(t.fieldByName(QStringLiteral("REL_KAUFPREIS")).asFloat(), 2800.0);
        EXPECT_EQ(rel->text(), QStringLiteral("2.800,00"));
        seite.close();
    }
    dm->Rollback_Vertrag();
    teileigentum.reset();
}

// Without a password given, the first program user gets a random one that the
// set-up prints this once; the password of the old set-up does not open it.
TEST_F(ErsterTag, ErsterBenutzerMitZufaelligemPasswortDasNurEinmalErscheint)
{
    const QString ausgabe = test::Einrichten(QStringLiteral(QZ_QZSCHEMA), dir.path(), QString());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Passwort des Programmbenutzers Verwalter: (\\S+)")).match(ausgabe);
    ASSERT_TRUE(m.hasMatch()) << ausgabe.toStdString();
    const QString passwort = m.captured(1);
    EXPECT_GE(passwort.size(), 12);
    // a second set-up (every start of run.sh) keeps the user and prints nothing
    const QString zweite = test::Einrichten(QStringLiteral(QZ_QZSCHEMA), dir.path(), QString());
    EXPECT_FALSE(zweite.contains(QStringLiteral("Passwort"))) << zweite.toStdString();
    EXPECT_FALSE(zweite.contains(passwort));
    for (const QString &falsch : {QStringLiteral("quendra"), QString()}) {
        dm = std::make_unique<TDM_Datenbanken>();
        EXPECT_FALSE(dm->Check_Login(QStringLiteral("Verwalter"), falsch)) << falsch.toStdString();
    }
    dm = std::make_unique<TDM_Datenbanken>();
    EXPECT_TRUE(dm->Check_Login(QStringLiteral("Verwalter"), passwort)) << dialogs.texts().join('\n').toStdString();
}
