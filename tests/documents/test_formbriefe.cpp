// The form letters: their tables, the pairs of a letter and the assembly
// of letters, questionnaires, equipment tables and extracts in a recorded
// word-processor session.
#include "documents/formbriefe.h"
#include "documents/formbrieferzeugung.h"
#include "documents/mitgelieferte_vorlagen.h"
#include "documents/ttexterzeugung.h"
#include "documents/vorlagenfueller.h"
#include "tests/documents/formbriefwort.h"
#include "tests/documents/testdateien.h"
#include "tests/support/recordingdialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace qz;
using namespace qz::documents;
using namespace qz::test;

namespace {

// Turns a UTF-8 literal into a QString. The tables of the tests hold plain char pointers with
// umlauts, which would be garbled if they were read as Latin-1.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Building type, class and cost basis choose the table together. "Kopfhaus" on basis 1 gives
// ASSTabIV1.rtf for a multi-family class and ASSTabI.rtf for a terraced one; "Tennishallen" needs
// no class but changes from ASSTabVIII4.rtf to ASSTabVIII3.rtf between basis 0 and 1. Where
// nothing matches, the last argument comes back, here "D".
TEST(Formbriefe, AusstattungstabelleNachGebaeude)
{
    const struct {
        int basis;
        const char *art, *klasse, *datei;
    } faelle[] = {
        {0, "MFH - zweigeschossig", "Mehrfamilien-Wohnhäuser (MFH)", "ASSTabIV1.rtf"},
        {1, "Kopfhaus", "Mehrfamilien - Wohnhäuser", "ASSTabIV1.rtf"},
        {1, "Kopfhaus", "Einfamilien - Reihenhäuser", "ASSTabI.rtf"},
        {1, "Kopfhaus", "Sonstige", "D"},
        {0, "Tennishallen", "", "ASSTabVIII4.rtf"},
        {1, "Tennishallen", "", "ASSTabVIII3.rtf"},
        {3, "Reihenmittelhäuser", "", "ASSTab_NHK 2010 EFH.rtf"},
        {3, "Mehrfamilienhäuser mit mehr als 20 WE", "", "ASSTab_NHK 2010 MFH.rtf"},
        {2, "freistehend", "", "D"},
        {0, "unbekannt", "", "D"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(Formbriefe::Ausstattungstabelle(f.basis, u(f.art), u(f.klasse), QStringLiteral("D")), u(f.datei))
            << f.art << " " << f.klasse;
    // a condominium of basis 0 in a building of basis 0
    const auto [klasse, art] = Formbriefe::Klasse_und_Art_Teileigentum(0);
    // The pair comes as class, then type, but the lookup takes the type first; both are strings,
    // so a swap would compile unnoticed. The fallback is empty here, so a failed lookup could not
    // pass for a hit.
    EXPECT_EQ(Formbriefe::Ausstattungstabelle(0, art, klasse, QString()), "ASSTabIV1.rtf");
    // A basis outside the known ones yields an empty class instead of a guess.
    EXPECT_TRUE(Formbriefe::Klasse_und_Art_Teileigentum(7).first.isEmpty());
}

// The submarket alone decides in the first two rows, or so the rows pair them; for condominiums
// and heritable building rights the kind of object picks the file. "Erbbaurecht, bebaut" has no
// questionnaire of its own and returns the default "D".
TEST(Formbriefe, FragebogenNachTeilmarktUndObjektart)
{
    const struct {
        const char *teilmarkt, *objektart, *datei;
    } faelle[] = {
        {"unbebaute Grundstücke", "unbebautes baureifes Land", "KFragebogenUnb.rtf"},
        {"bebaute Grundstücke", "bebaute Grundstücke", "KFragebogenBeb.rtf"},
        {"Wohnungs- und Teileigentum", "Wohnungseigentum", "KFragebogenWE.rtf"},
        {"Wohnungs- und Teileigentum", "Teileigentum", "KFragebogenTE.rtf"},
        {"Erbbaurecht/-grundstücke", "Wohnungserbbaurecht, unbebaut", "KFragebogenWEErbbau.rtf"},
        {"Erbbaurecht/-grundstücke", "Teileigentumserbbaurecht, bebaut", "KFragebogenTEErbbau.rtf"},
        {"Erbbaurecht/-grundstücke", "Erbbaurecht, bebaut", "D"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(Formbriefe::Fragebogen_der_Art(u(f.teilmarkt), u(f.objektart), QStringLiteral("D")), u(f.datei))
            << f.objektart;
}

TEST(Formbriefe, AktionenUndIhreTeile)
{
    // Pins the size of the action table: whoever adds or removes an action has to change this
    // number too.
    EXPECT_EQ(Formbriefe::Aktionen().size(), 35);
    const Formbriefe::Aktion *mfh = Formbriefe::Aktion_Von("Action_Fb_K_beb_Grdst_MFH");
    // An assertion that ends the test, because the pointer is dereferenced in the next lines; a
    // lookup that finds no action returns nullptr, as the last check shows.
    ASSERT_TRUE(mfh);
    EXPECT_TRUE(Formbriefe::Mit_Ausstattung(*mfh));
    EXPECT_TRUE(Formbriefe::Mit_Auszug(*mfh));
    const Formbriefe::Aktion *baulasten = Formbriefe::Aktion_Von("Action_Formbrief_B_Baulasten");
    ASSERT_TRUE(baulasten);
    EXPECT_EQ(baulasten->Behoerde, 5);
    EXPECT_FALSE(Formbriefe::Mit_Ausstattung(*baulasten));
    EXPECT_FALSE(Formbriefe::Mit_Auszug(*baulasten));
    EXPECT_FALSE(Formbriefe::Mit_Ausstattung(*Formbriefe::Aktion_Von("Action_Formbrief_K_unbeb_Grdst")));
    EXPECT_TRUE(Formbriefe::Aktion_Von("Action_Formbrief_N_Vorkaufverzichtserklaerung")->Erklaerung);
    EXPECT_EQ(Formbriefe::Aktion_Von("Action_Unbekannt"), nullptr);
}

// Every template the menus' letters may name ships with the program: each
// action's letter, questionnaire and equipment table, the questionnaires by
// kind, the equipment tables by building type and the dialog's NHK 2010
// tables; put into an empty template folder, each is found there.
TEST(Formbriefe, JedeVorlageDerMenuesWirdMitgeliefert)
{
    // This list is first compared with the action table and some names chosen per contract, and
    // only then used for the check of the files. A name absent from the list would otherwise slip
    // through the second half unchecked.
    const QStringList vorlagen = Formbriefe::Vorlagen();
    // the declaration names what the tables name
    for (const Formbriefe::Aktion &a : Formbriefe::Aktionen())
        for (const char *datei : {a.Anschreiben, a.Fragebogen, a.Ausstattung})
            if (*datei && u(datei) != Formbriefe::kNochZuErmitteln && u(datei) != Formbriefe::kFehltNoch) {
                // Reached only for real file names: an empty name and the two marker constants
                // mean that the action has no such template to offer, so they are not looked for.
                EXPECT_TRUE(vorlagen.contains(u(datei))) << a.Name << " " << datei;
            }
    for (const QString &n : {u("ASSTabVIII1_2.rtf"), u("ASSTab_NHK 2010 MFH.rtf"), u("KFragebogenUnb.rtf"),
                             Formbriefe::kNHK2010EFH, Formbriefe::kAuszug, Formbriefe::kWordvorlage})
        EXPECT_TRUE(vorlagen.contains(n)) << n.toStdString();
    const QStringList mitgeliefert = Formbrieferzeugung::Mitgelieferte();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ordner = dir.path() + "/Textvorlagen/";
    // The folder below the temporary directory does not exist yet, so this call has to create it
    // as well as fill it.
    ASSERT_TRUE(Mitgelieferte_Vorlagen::Bereitstellen(ordner, mitgeliefert));
    for (const QString &v : vorlagen) {
        // Upper and lower case may differ between the tables and the shipped files. The path is
        // therefore asked of Datei_im_Ordner instead of being joined by hand, which could miss the
        // file on a case-sensitive file system.
        EXPECT_TRUE(mitgeliefert.contains(v, Qt::CaseInsensitive)) << v.toStdString();
        const QString pfad = Formbrieferzeugung::Datei_im_Ordner(ordner, v);
        EXPECT_TRUE(QFileInfo(pfad).isFile()) << v.toStdString();
        // an equipment table is inserted whole: a document of its own
        QFile f(pfad);
        // Letters and questionnaires are left out of this check, since they may be stored as parts
        // without a document frame of their own. A table that cannot be opened is skipped here; if
        // it does not exist, the check above has already reported it.
        if (v.startsWith("ASSTab") && f.open(QIODevice::ReadOnly)) {
            EXPECT_TRUE(f.readAll().startsWith("{\\rtf1")) << v.toStdString();
        }
    }
}

// A party with a fixed first name and address. Expected texts such as "Eva Roth" and "Lindenweg
// 4a" depend on these values, so changing one here means changing them there.
Formbriefe::Partei partei(const char *anrede, const char *nachname, const char *firma = "")
{
    Formbriefe::Partei p;
    p.Anrede = u(anrede);
    p.Vorname = QStringLiteral("Eva");
    p.Nachname = u(nachname);
    p.Firma = u(firma);
    p.Strasse = QStringLiteral("Lindenweg");
    p.Hausnummer = QStringLiteral("4a");
    p.Postleitzahl = QStringLiteral("53127");
    p.Ortsname = QStringLiteral("Bonn");
    return p;
}

// Only the salutations with a form of their own are addressed by name; an empty one or
// "Erbengemeinschaft" falls back to the general greeting. A title goes between salutation and
// surname. The blank at the end of the greeting for "Eheleute" is part of the expected text.
TEST(Formbriefe, AnredeDerLetterNachDerAnredeDesKaeufers)
{
    Formbriefe::Partei titel = partei("Frau", "Roth");
    titel.Titel = QStringLiteral("Dr.");
    const struct {
        Formbriefe::Partei p;
        const char *gruss;
    } faelle[] = {
        {titel, "Sehr geehrte Frau Dr. Roth,"},
        {partei("Herr", "Roth"), "Sehr geehrter Herr Roth,"},
        {partei("Eheleute", "Roth"), "Sehr geehrte Frau Roth, sehr geehrter Herr Roth, "},
        {partei("", "Roth"), "Sehr geehrte Damen und Herren,"},
        {partei("Erbengemeinschaft", "Roth"), "Sehr geehrte Damen und Herren,"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(Formbriefe::Anrede_Brief(f.p), u(f.gruss)) << f.gruss;
}

// Register number and house number derive from the id, so a text can be traced back to its
// contract: id 2 gives "102/2024" and "Am Markt 2". Kind of object, building data, seller and
// third party stay at their defaults; tests that depend on them set them.
Formbriefe::Vertrag vertrag(int id, const Formbriefe::Partei &kaeufer)
{
    Formbriefe::Vertrag v;
    v.ID = id;
    v.Reg_Nr = QString::number(100 + id);
    v.Reg_Jahr = QStringLiteral("2024");
    v.Vertragsdatum = QStringLiteral("03.05.2024");
    v.Gr_Strasse = QStringLiteral("Am Markt");
    v.Gr_Hausnummer = QString::number(id);
    v.Gr_Postleitzahl = QStringLiteral("53111");
    v.Gr_Ortsname = QStringLiteral("Bonn");
    v.Kaeufer = kaeufer;
    v.Teilmarkt_Text = QStringLiteral("bebaute Grundstücke");
    // One parcel, which also serves as the main one. Its last value, "12/1", is what the letter
    // shows for @F31@.
    v.Groesste = {{QStringLiteral("Nordheim"), QStringLiteral("3"), QStringLiteral("12/1")}};
    v.Haupt = v.Groesste.first();
    return v;
}

// Fills a template given as one single part, so that a test can read the values of chosen
// placeholders straight from the returned text. Placeholders without a pair remain in it.
QString gefuellt(const QString &vorlage, const Tauschliste &paare)
{
    Vorlagenfueller f;
    return f.Fuellen({vorlage}, paare).join(QString());
}

TEST(Formbriefe, BriefAnKaeuferUndFirma)
{
    Formbriefe::Briefkopf k;
    k.Bearbeiter = QStringLiteral("Erika Meier");
    k.Telefon = QStringLiteral("0228 1");
    Formbriefe::Paare p;
    // The empty optional means that the letter goes to the buyer; an address in its place
    // redirects it to an authority.
    Formbriefe::Brief(p, vertrag(1, partei("Herr", "Roth")), k, QDate(2024, 6, 1), std::nullopt);
    // @F14@ is the date of the letter plus 21 days: 01.06.2024 becomes 22.06.2024. @F12@ brings
    // its own quotation marks, and @F45@ is empty for this contract.
    const QString brief = gefuellt(QStringLiteral("@F1@|@F2@|@F3@|@F4@|@F7@|@F11@|@F12@|@F14@|@F31@|@F45@"), p.Liste());
    EXPECT_EQ(brief, u("Herrn|Eva Roth|Lindenweg 4a|53127 Bonn|101/2024|01.06.2024|\"Am Markt 1, 53111 Bonn\"|"
                       "22.06.2024|12/1|"));
    // a firm: its lines, and a single blank for the name
    Formbriefe::Partei firma = partei("", "", "Bau GmbH");
    firma.Firma2 = QStringLiteral("Niederlassung Bonn");
    // The same pairs object is filled again on purpose: values of the previous letter must not
    // linger, so the name "Eva Roth" has to give way to the firm's blank.
    Formbriefe::Brief(p, vertrag(2, firma), k, QDate(2024, 6, 1), std::nullopt);
    EXPECT_EQ(gefuellt(QStringLiteral("@F1@|@F2@|@F13@"), p.Liste()),
              "Bau GmbH\\line Niederlassung Bonn| |Sehr geehrte Damen und Herren,");
    // an authority: its address, no party
    Formbriefe::Brief(p, vertrag(3, partei("Frau", "Roth")), k, QDate(2024, 6, 1),
                      Formbriefe::Anschrift({QStringLiteral("Stadt Bonn"), QStringLiteral("Bauaufsicht"), QString(),
                                             QStringLiteral("Berliner Platz"), QStringLiteral("2"),
                                             QStringLiteral("53111"), QStringLiteral("Bonn")}));
    // The whole address moves into @F1@, and @F2@ becomes empty although the contract has a buyer.
    // Of the seven values the empty third one leaves no line, street and number share one, and a
    // blank line stands before postcode and town.
    EXPECT_EQ(gefuellt(QStringLiteral("@F1@|@F2@|@F13@"), p.Liste()),
              "Stadt Bonn\\line Bauaufsicht\\line Berliner Platz 2\\line \\line 53111 Bonn||"
              "Sehr geehrte Damen und Herren,");
}

// Names come from data and may contain characters with a meaning in RTF or in the templates.
// Backslash and braces must be escaped, or they would break the document's groups, and a
// placeholder inside a name must stay plain text.
TEST(Formbriefe, DatenwerteWerdenMaskiertUndNichtNochmalGefuellt)
{
    Formbriefe::Paare p;
    Formbriefe::Brief(p, vertrag(1, partei("Herr", "Back\\slash {@F7@}")), {}, QDate(2024, 6, 1), std::nullopt);
    // In the result the name's "@F7@" is still there while the template's own @F7@ became
    // 101/2024: inserted values are not searched again. The C++ literal doubles each backslash, so
    // the text holds two of them after "Back".
    EXPECT_EQ(gefuellt(QStringLiteral("@F2@ @F7@"), p.Liste()), "Eva Back\\\\slash \\{@F7@\\} 101/2024");
    Formbriefe::Partei firma = partei("", "", "A {B}");
    // The sign "@" has the code 40 in hexadecimal, so it is written as \'40; a reader of the RTF
    // shows it as "@" again.
    firma.Firma3 = QStringLiteral("@F4@");
    Formbriefe::Brief(p, vertrag(1, firma), {}, QDate(2024, 6, 1), std::nullopt);
    // the firm's lines are a fragment of RTF: its "@" cannot form a placeholder
    EXPECT_EQ(gefuellt(QStringLiteral("@F1@"), p.Liste()), "A \\{B\\}\\line \\'40F4\\'40");
}

TEST(Formbriefe, BriefkopfUndLeereFormulare)
{
    Formbriefe::Briefkopfeinstellungen e;
    e.Name_GAA[0] = QStringLiteral("Gutachterausschuss");
    // Index 1 stays empty. The expected name keeps that line as a bare \par, so the lines of the
    // letterhead hold their places.
    e.Name_GAA[2] = QStringLiteral("Bonn");
    e.Strasse = QStringLiteral("Berliner Platz 2");
    e.Wohnort = QStringLiteral("53111 Bonn");
    e.Telefon = QStringLiteral("0228 1");
    e.Absender_Kuvertfenster = QStringLiteral("Gutachterausschuss, 53111 Bonn");
    Formbriefe::Briefkopf k = Formbriefe::Briefkopf_Von(e, QStringLiteral("MEI"), QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(k.Name_GAA, "Gutachterausschuss\\par \\par Bonn\\par ");
    EXPECT_TRUE(k.Anschrift_Tel.startsWith("Berliner Platz 2\\par 53111 Bonn\\par \\par Telefon:   0228 1\\par "));
    // In Qt's date formats "mm" stands for minutes and "MM" for months. The setting's "dd.mm.yyyy"
    // therefore has to be converted, or dates would print minutes.
    EXPECT_EQ(k.Datumsformat, "dd.MM.yyyy");
    Formbriefe::Paare p;
    // A blank form gets underscores to write on where a contract would supply values: 40 for the
    // property, 10 for the deadline. The salutation stops after "Sehr geehrte", and the sender
    // line for the window envelope is still filled.
    Formbriefe::Leerer_Brief(p, k);
    EXPECT_EQ(gefuellt(QStringLiteral("@F1@|@F12@|@F13@|@F14@|@F16@|@NAME_GAA@"), p.Liste()),
              QString(QString() + "|" + QString(40, '_') + "|Sehr geehrte|" + QString(10, '_')
                      + "|Gutachterausschuss, 53111 Bonn|Gutachterausschuss\\par \\par Bonn\\par "));
    Formbriefe::Leerer_Fragebogen(p, k);
    // @F4@ stays in the text, although the blank letter filled the same pairs object before: the
    // questionnaire brings its own set of pairs and keeps none of the letter's.
    EXPECT_EQ(gefuellt(QStringLiteral("@F1@|@F3@|@NAME_GAA@|@F4@"), p.Liste(true)),
              QString("|" + QString(10, '_') + "|Gutachterausschuss\\par \\par Bonn\\par |@F4@"));
    // paper with a printed letterhead
    e.Gedruckter_Briefkopf = true;
    // The paper already shows name, address and e-mail, so these become empty to avoid printing
    // them twice.
    k = Formbriefe::Briefkopf_Von(e, QString(), QString());
    EXPECT_TRUE(k.Name_GAA.isEmpty() && k.Anschrift_Tel.isEmpty() && k.EMail.isEmpty());
    // A null contract asks for the blank declaration. The checks below go by index, so the size is
    // asserted first and the order of the pairs matters.
    const Tauschliste leer = Formbriefe::Erklaerung(nullptr, k, QDate(2024, 6, 1));
    ASSERT_EQ(leer.size(), 16);
    // Two blanks of 12 underscores for the two parties, parted by the same slash that stands
    // between their names in a filled declaration.
    EXPECT_EQ(leer[9].Wert, QString(12, '_') + "  /  " + QString(12, '_'));
    // The telephone number is still available as a value of its own, although the printed
    // letterhead emptied the address block that contains it.
    EXPECT_EQ(leer[7].Wert, "0228 1");
}

// Runs the assembly against a recording word processor. Commands go to befehle, inserted texts to
// eingefuegt, and questions, messages and stamped contracts to lists of their own; the tests
// compare these lists with what a run should have done. The callbacks in q stand in for the
// contract source and the clerk.
class FormbriefLauf : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Texteinstellungen e = Testeinstellungen(dir.path() + "/");
        e.Word_Starten = false;
        t.Vorbereiten(e);
        // Needs the template path that Vorbereiten has just set up, so it cannot come earlier.
        ASSERT_TRUE(Mitgelieferte_Vorlagen::Bereitstellen(t.Pfad_Textvorlagen, Formbrieferzeugung::Mitgelieferte()));
        // The factory hands out a new word processor on request, but each writes to the fixture's
        // lists. The record thus outlives the run, and a second run in one test appends to it.
        q.Word = [this] { return std::make_unique<Formbriefwort>(befehle, eingefuegt); };
        // A fixed day keeps dates in the letters independent of when the tests run.
        q.Heute = QDate(2024, 6, 1);
        // Answering false means that the clerk wants no further questions; the test on equipment
        // tables depends on this answer.
        q.Weiter_Fragen = [this](const QString &frage) {
            fragen << frage;
            return false;
        };
        q.Vermerken = [this](const QList<Formbriefe::Vertrag> &geschrieben) {
            for (const Formbriefe::Vertrag &v : geschrieben)
                vermerkt << v.ID;
        };
        kopf.Bearbeiter = QStringLiteral("Erika Meier");
        kopf.Name_GAA = QStringLiteral("Gutachterausschuss\\par ");
    }

    // Sets the contract source, which passes the contracts on one by one until the receiver
    // returns false. It reports true even then, since stopping early is not a read error. The list
    // is captured by value because callers pass temporaries.
    void vertraege(const QList<Formbriefe::Vertrag> &liste)
    {
        q.Vertraege = [this, liste](const std::function<bool(const Formbriefe::Vertrag &)> &schritt) {
            for (const Formbriefe::Vertrag &v : liste) {
                ++gelesen;
                if (!schritt(v))
                    break;
            }
            return true;
        };
    }

    QString ziel() const { return dir.path() + "/Auskuenfte/MUE Fragebogen.rtf"; }

    // The clerk's choices with letter and questionnaire ticked. The paths of table and extract are
    // filled in as well, so a test only has to switch on Ausstattung or Auszug to get them.
    Formbrieferzeugung::Auswahl auswahl(const Formbriefe::Aktion &a) const
    {
        Formbrieferzeugung::Auswahl w;
        w.Anschreiben = w.Fragebogen = true;
        w.Anschreiben_Datei = t.Pfad_Textvorlagen + QString::fromLatin1(a.Anschreiben);
        w.Fragebogen_Datei = t.Pfad_Textvorlagen + QString::fromLatin1(a.Fragebogen);
        w.Ausstattung_Datei = t.Pfad_Textvorlagen + QString::fromLatin1(a.Ausstattung);
        w.Auszug_Datei = t.Pfad_Textvorlagen + Formbriefe::kAuszug;
        return w;
    }

    // Counts the commands that begin with the given text, whatever arguments follow. The text is
    // used as a regular expression, so special characters in it would not be taken literally.
    int anzahl(const QString &befehl) const { return int(befehle.filter(QRegularExpression("^" + befehl)).size()); }

    // Declared first, so it is constructed before the text generator and destroyed after it, and
    // can record messages during all of its life.
    RecordingDialogs meldungen;
    QTemporaryDir dir;
    TTexterzeugung t;
    Formbrieferzeugung::Quellen q;
    Formbriefe::Briefkopf kopf;
    QStringList befehle, eingefuegt, fragen;
    QList<int> vermerkt; // the contracts the run had stamped
    int gelesen = 0;
};

// Two contracts with letter, questionnaire and extract give six inserted parts: indexes 0 to 2
// belong to the first contract, 3 to 5 to the second. The second one is a condominium, so it must
// get another questionnaire than the first.
TEST_F(FormbriefLauf, EinBriefUndFragebogenJeVertragDesSuchergebnisses)
{
    const Formbriefe::Aktion &a = *Formbriefe::Aktion_Von("Action_Fb_K_beb_Grdst_EFH_ZFH");
    Formbriefe::Vertrag zweiter = vertrag(2, partei("Frau", "Weiß"));
    zweiter.Teilmarkt_Text = QStringLiteral("Wohnungs- und Teileigentum");
    zweiter.Objektart_Text = QStringLiteral("Wohnungseigentum");
    vertraege({vertrag(1, partei("Herr", "Roth")), zweiter});
    Formbrieferzeugung::Auswahl w = auswahl(a);
    w.Auszug = true;
    const QString pfad = Formbrieferzeugung(t, a, kopf)
                             .Erzeuge_Gesamtes_Dokument(Formbrieferzeugung::Quelle::Suchergebnis, w, q, ziel());
    EXPECT_EQ(pfad, ziel()) << meldungen.texts().join('\n').toStdString();
    EXPECT_TRUE(meldungen.messages.isEmpty()) << meldungen.texts().join('\n').toStdString();
    ASSERT_EQ(eingefuegt.size(), 6);
    // each contract: its letter with the buyer's address block, its questionnaire, the extract
    EXPECT_TRUE(eingefuegt[0].contains("Herrn\\line Eva Roth\\line Lindenweg 4a\\line 53127 Bonn"));
    EXPECT_TRUE(eingefuegt[0].contains("Sehr geehrter Herr Roth,"));
    EXPECT_TRUE(eingefuegt[1].contains("bebautes Grundst\\'fcck"));
    EXPECT_TRUE(eingefuegt[1].contains("101/2024"));
    EXPECT_TRUE(eingefuegt[1].startsWith("{\\rtf1")); // the shipped part got its document frame
    EXPECT_TRUE(eingefuegt[2].contains("Baugesetzbuch"));
    EXPECT_TRUE(eingefuegt[3].contains("Frau\\line Eva Wei\\u223?\\line "));
    EXPECT_TRUE(eingefuegt[4].contains("Wohnungseigentum")); // the contract's own questionnaire
    EXPECT_TRUE(eingefuegt[4].contains("Am Markt 2, 53111 Bonn"));
    // No numbered placeholder and no name of the office may be left in a part once it has been
    // inserted.
    for (const QString &e : eingefuegt)
        EXPECT_FALSE(e.contains(QRegularExpression("@F[0-9]+@|@NAME_GAA@"))) << e.left(200).toStdString();
    // a break after letters and questionnaires, between the contracts, none after the last extract
    EXPECT_EQ(anzahl("InsertBreak"), 5);
    EXPECT_EQ(befehle.filter("InsertFile").last(), "InsertFile " + t.Pfad_Textvorlagen + Formbriefe::kAuszug);
    // The end is cleaned only when the document does not finish with an extract; the test on blank
    // forms shows the other case.
    EXPECT_EQ(anzahl("CleanEnd"), 0);
    EXPECT_TRUE(befehle.first().startsWith("Connect"));
    EXPECT_TRUE(befehle.contains("FileOpen " + t.Pfad_Textvorlagen + Formbriefe::kWordvorlage));
    EXPECT_EQ(befehle.last(), "FileExit 1");
    EXPECT_TRUE(befehle.contains("FileSaveAs " + ziel()));
    // both contracts' letters are in the saved document: both are stamped
    EXPECT_EQ(vermerkt, QList<int>({1, 2}));
}

// Blank forms need no contracts, so the contract source stays unset; the run must get by without
// calling it.
TEST_F(FormbriefLauf, LeereFormulareOhneVertrag)
{
    const Formbriefe::Aktion &a = *Formbriefe::Aktion_Von("Action_Formbrief_K_unbeb_Grdst");
    Formbrieferzeugung::Auswahl w = auswahl(a);
    w.Schrift_Anwenden = true;
    // Headings get another size and style value than the rest. The two recorded FormatStyle
    // commands can differ only if the font is asked for each style separately.
    q.Schriftart = [](const QString &abschnitt) {
        return Formbrieferzeugung::Schrift {QStringLiteral("Arial"), abschnitt == u("Überschrift 1") ? 14 : 10,
                                            abschnitt == u("Überschrift 1") ? 2 : 0};
    };
    const QString pfad =
        Formbrieferzeugung(t, a, kopf).Erzeuge_Gesamtes_Dokument(Formbrieferzeugung::Quelle::Leer, w, q, ziel());
    EXPECT_EQ(pfad, ziel());
    ASSERT_EQ(eingefuegt.size(), 2);
    EXPECT_TRUE(eingefuegt[0].contains(QString(40, '_')));
    EXPECT_TRUE(eingefuegt[0].contains("Sehr geehrte\\par"));
    EXPECT_TRUE(eingefuegt[1].contains(QString(10, '_')));
    EXPECT_TRUE(eingefuegt[1].contains("Gutachterausschuss\\par "));
    // without the extract the end is cleaned; the fonts define the styles
    EXPECT_EQ(anzahl("CleanEnd 2"), 1);
    EXPECT_TRUE(befehle.contains(u("FormatStyle Überschrift 1 Arial 14 010")));
    EXPECT_TRUE(befehle.contains(u("FormatStyle Fußzeile Arial 10 001")));
}

TEST_F(FormbriefLauf, AbbruchSpeichertDasBegonneneDokument)
{
    const Formbriefe::Aktion &a = *Formbriefe::Aktion_Von("Action_Formbrief_K_unbeb_Grdst");
    // Raises the cancel flag from inside the run, when the progress text announces the first
    // questionnaire. That part is still finished, and the run stops before the second contract.
    q.Fortschritt = [this](const QString &text) {
        if (text.startsWith("SuE Fragebogen"))
            t.Abbruch = true;
    };
    vertraege({vertrag(1, partei("Herr", "Roth")), vertrag(2, partei("Herr", "Lang"))});
    const QString pfad =
        Formbrieferzeugung(t, a, kopf)
            .Erzeuge_Gesamtes_Dokument(Formbrieferzeugung::Quelle::Suchergebnis, auswahl(a), q, ziel());
    // An empty path tells the caller that the requested document was not made, although what had
    // been assembled is saved under a name with the prefix "Abgebrochen_".
    EXPECT_TRUE(pfad.isEmpty());
    // the first contract's letter and questionnaire went in, nothing of the
    // second; a cancelled run stamps nothing
    EXPECT_EQ(eingefuegt.size(), 2);
    for (const QString &e : eingefuegt)
        EXPECT_FALSE(e.contains("102/2024"));
    EXPECT_TRUE(befehle.contains("FileSaveAs " + dir.path() + "/Auskuenfte/Abgebrochen_MUE Fragebogen.rtf"));
    EXPECT_TRUE(befehle.contains("FileClose"));
    EXPECT_TRUE(vermerkt.isEmpty());
}

TEST_F(FormbriefLauf, FehlendeVorlageEndetMitMeldung)
{
    const Formbriefe::Aktion &a = *Formbriefe::Aktion_Von("Action_Formbrief_K_unbeb_Grdst");
    vertraege({vertrag(1, partei("Herr", "Roth"))});
    Formbrieferzeugung::Auswahl w = auswahl(a);
    // Only the letter's path is wrong; the questionnaire exists, so exactly one message is
    // expected.
    w.Anschreiben_Datei = t.Pfad_Textvorlagen + "Fehlt.rtf";
    EXPECT_TRUE(Formbrieferzeugung(t, a, kopf)
                    .Erzeuge_Gesamtes_Dokument(Formbrieferzeugung::Quelle::Vertrag, w, q, ziel())
                    .isEmpty());
    ASSERT_EQ(meldungen.messages.size(), 1);
    EXPECT_TRUE(meldungen.messages.first().text.startsWith("Folgende Textvorlage wurde nicht gefunden"));
    EXPECT_TRUE(meldungen.messages.first().text.contains("Fehlt.rtf"));
    // named before the run: the word processor was not started
    EXPECT_TRUE(befehle.isEmpty()) << befehle.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(ziel()));
    EXPECT_TRUE(vermerkt.isEmpty());
}

// "Alle Dokumente markieren" over three contracts whose second is a house
// whose equipment table the office's folder lacks: the one message names
// the table before anything is written, no document is saved and no
// contract is stamped, neither the one before nor the one after the house.
TEST_F(FormbriefLauf, FehlendeAusstattungstabelleWirdVorDemLaufGenanntUndNichtsVermerkt)
{
    const Formbriefe::Aktion &a = *Formbriefe::Aktion_Von("Action_Formbrief_K_verschiedene");
    // Asserts that the table was there before; otherwise the run would fail for another reason
    // than the one under test.
    ASSERT_TRUE(QFile::remove(t.Pfad_Textvorlagen + Formbriefe::kNHK2010EFH));
    Formbriefe::Vertrag land = vertrag(1, partei("Herr", "Roth"));
    land.Teilmarkt_Text = u("unbebaute Grundstücke");
    Formbriefe::Vertrag haus = vertrag(2, partei("Frau", "Lang"));
    haus.NHK_Basis = 3;
    haus.Gebaeudeart = QStringLiteral("freistehend");
    haus.Gebaeudeklasse = u("Ein- und Zweifamilienhäuser");
    Formbriefe::Vertrag wohnung = vertrag(3, partei("Herr", "Kurz"));
    wohnung.Objektart_Text = QStringLiteral("Wohnungseigentum");
    // The flat gets class and type as they are assigned to condominiums on basis 3, which leads to
    // the MFH table. That one is still in the folder, so the message must not name it.
    const auto [klasse, art] = Formbriefe::Klasse_und_Art_Teileigentum(3);
    wohnung.NHK_Basis = 3;
    wohnung.Gebaeudeklasse = klasse;
    wohnung.Gebaeudeart = art;
    vertraege({land, haus, wohnung});
    Formbrieferzeugung::Auswahl w = auswahl(a);
    w.Ausstattung = w.Auszug = true;
    EXPECT_TRUE(Formbrieferzeugung(t, a, kopf)
                    .Erzeuge_Gesamtes_Dokument(Formbrieferzeugung::Quelle::Suchergebnis, w, q, ziel())
                    .isEmpty());
    ASSERT_EQ(meldungen.messages.size(), 1) << meldungen.texts().join('\n').toStdString();
    EXPECT_TRUE(meldungen.messages.first().text.contains(Formbriefe::kNHK2010EFH));
    EXPECT_FALSE(meldungen.messages.first().text.contains("MFH"));
    EXPECT_TRUE(befehle.isEmpty()) << befehle.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(ziel()));
    EXPECT_TRUE(vermerkt.isEmpty());

    // with the table back every contract gets its parts and its stamp
    ASSERT_TRUE(Mitgelieferte_Vorlagen::Bereitstellen(t.Pfad_Textvorlagen, Formbrieferzeugung::Mitgelieferte()));
    // The recorder keeps its messages between runs. The command list needs no clearing, because
    // the first run left it empty.
    meldungen.messages.clear();
    EXPECT_EQ(Formbrieferzeugung(t, a, kopf)
                  .Erzeuge_Gesamtes_Dokument(Formbrieferzeugung::Quelle::Suchergebnis, w, q, ziel()),
              ziel());
    EXPECT_EQ(vermerkt, QList<int>({1, 2, 3}));
    // the land has no building: no table, the house and the flat theirs
    const QStringList tabellen = befehle.filter("ASSTab");
    ASSERT_EQ(tabellen.size(), 2) << befehle.join('\n').toStdString();
    EXPECT_TRUE(tabellen[0].endsWith(Formbriefe::kNHK2010EFH));
    EXPECT_TRUE(tabellen[1].endsWith(Formbriefe::kNHK2010MFH));
}

// The same contract without a building type is listed twice to show that the clerk's refusal lasts
// for the run. Kopfhaus with the terraced class then gives ASSTabI.rtf. "Scheune" matches nothing,
// and since the previous table is the fallback, ASSTabI.rtf is inserted again: two insertions for
// four contracts.
TEST_F(FormbriefLauf, AusstattungstabelleJeVertrag)
{
    const Formbriefe::Aktion &a = *Formbriefe::Aktion_Von("Action_Formbrief_K_verschiedene");
    for (const char *datei : {"ASSTabIV1.rtf", "ASSTabI.rtf"})
        Schreibe_Datei(t.Pfad_Textvorlagen + datei, "{\\rtf1 Tabelle}");
    Formbriefe::Vertrag ohneArt = vertrag(1, partei("Herr", "Roth"));
    Formbriefe::Vertrag efh = vertrag(2, partei("Herr", "Lang"));
    efh.NHK_Basis = 1;
    efh.Gebaeudeart = QStringLiteral("Kopfhaus");
    efh.Gebaeudeklasse = u("Einfamilien - Reihenhäuser");
    Formbriefe::Vertrag unbekannt = vertrag(3, partei("Herr", "Kurz"));
    unbekannt.NHK_Basis = 1;
    unbekannt.Gebaeudeart = QStringLiteral("Scheune");
    unbekannt.Gebaeudeklasse = QStringLiteral("Sonstige");
    vertraege({ohneArt, ohneArt, efh, unbekannt});
    Formbrieferzeugung::Auswahl w = auswahl(a);
    // With letters and questionnaires off, the InsertFile commands are the tables alone and can be
    // compared as a whole list.
    w.Anschreiben = w.Fragebogen = false;
    w.Ausstattung = true;
    Formbrieferzeugung(t, a, kopf).Erzeuge_Gesamtes_Dokument(Formbrieferzeugung::Quelle::Suchergebnis, w, q, ziel());
    // asked once (the clerk declined further questions), those contracts get no table
    EXPECT_EQ(fragen.size(), 1);
    EXPECT_TRUE(fragen.first().startsWith("Zur Reg.-Nr. 101/2024 ist keine"));
    // the building type chooses the table; an unknown type keeps the one before
    EXPECT_EQ(befehle.filter("InsertFile"), QStringList({"InsertFile " + t.Pfad_Textvorlagen + "ASSTabI.rtf",
                                                         "InsertFile " + t.Pfad_Textvorlagen + "ASSTabI.rtf"}));
}

// The declaration has a method of its own that takes the template's path directly instead of the
// clerk's choices. The second contract has neither seller nor third party and must still get its
// document.
TEST_F(FormbriefLauf, VorkaufverzichtserklaerungJeVertrag)
{
    const Formbriefe::Aktion &a = *Formbriefe::Aktion_Von("Action_Formbrief_N_Vorkaufverzichtserklaerung");
    Formbriefe::Vertrag v = vertrag(1, partei("Herr", "Roth"));
    v.Verkaeufer = partei("", "", "Bau GmbH");
    v.Sonstiger = partei("", "Notar", "Notariat am Markt");
    vertraege({v, vertrag(2, partei("Frau", "Lang"))});
    const QString pfad =
        Formbrieferzeugung(t, a, kopf)
            .Erzeuge_Vorkaufverzichtserklaerung(Formbrieferzeugung::Quelle::Suchergebnis,
                                                t.Pfad_Textvorlagen + QString::fromLatin1(a.Anschreiben), q, ziel());
    EXPECT_EQ(pfad, ziel());
    ASSERT_EQ(eingefuegt.size(), 2);
    // The first blank after \line only ends the control word; the second one belongs to the text.
    EXPECT_TRUE(eingefuegt[0].contains("Notariat am Markt\\line  Eva Notar"));
    // Buyer and seller stand in this order. The seller has no surname, so the firm takes its
    // place.
    EXPECT_TRUE(eingefuegt[0].contains("Roth  /  Bau GmbH"));
    EXPECT_TRUE(eingefuegt[0].contains("Reg.-Nr.: 101/2024"));
    // Two declarations need one break between them, with none after the last.
    EXPECT_EQ(anzahl("InsertBreak"), 1);
}

} // namespace
