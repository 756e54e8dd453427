/*
 * Writes the market report by walking the ticked entries of the contents tree, into a Word
 * document, a workbook of results or both. Erzeugen starts the walk and Schreibe_Eintrag passes
 * each ticked entry to the writer of its type, which calculates the entry's tables and turns them
 * into table texts; sheets, charts and Word tables are all made from these texts. Word templates
 * bring placeholders between "@" signs, which the writers fill and Typ_Beenden clears away. Page
 * breaks are noted first and inserted when more content follows. The WTE rows gather over several
 * entries, so their chart is drawn after the walk, before the document is saved.
 */
#include "marketreport/output/gmb_texterzeugung.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/utils.h"
#include "documents/mitgelieferte_vorlagen.h"
#include "documents/tutilsword.h"
#include "marketreport/entries/teintragnodedatatyp1.h"
#include "marketreport/entries/teintragnodedatatyp2.h"
#include "marketreport/entries/teintragnodedatatyp3.h"
#include "marketreport/entries/teintragnodedatatyp4.h"
#include "marketreport/output/gmb_diagramm.h"
#include "marketreport/output/gmb_selektionsergebnisse.h"
#include "marketreport/store/tgmbergebnistabelle.h"
#include "marketreport/store/tindividualeinstellungen.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cmath>

// Stands at global scope because Q_INIT_RESOURCE declares the resource's function where it is
// used; inside a namespace it would refer to a function that does not exist there.
static void Marktberichtsvorlagen_Laden()
{
    Q_INIT_RESOURCE(gmbvorlagen);
}

using namespace qz;
using documents::TUtilsWord;
using gmb::Diagramm;

namespace {

const QString kKeineDaten = QStringLiteral(">> Tabelle enthält keine Daten! <<");
const QString kDiagrammOhneDaten = QStringLiteral(">> Diagramm enthält keine Daten! <<");
const QString kWohnflaeche = QStringLiteral("Kauffälle, bei denen die Wohnfläche bekannt war");

// The cells of a row of a table text (each cell is followed by ";").
QStringList Zellen(const QString &Zeile)
{
    // The ";" after the last cell leaves an extra piece, which is dropped: "a;;b;" splits into
    // four pieces and gives the three cells "a", "" and "b". Empty cells stay, so a cell's index
    // is still its column. Whatever follows the last ";" is lost, and a text without ";" has no
    // cells.
    QStringList z = Zeile.split(u';');
    z.removeLast();
    return z;
}

QStringList Zeilen(const QString &Tabellentext)
{
    // Empty rows fall away here along with the piece after the last "#", so a row's index counts
    // the rows that hold text.
    return Tabellentext.split(u'#', Qt::SkipEmptyParts);
}

// The columns of a table without its change column (when it has one).
int Ohne_Veraenderung(const TGMBErgebnisTabelle &T)
{
    const int n = T.Spaltenanzahl();
    // The heading of the last column decides: seven columns ending in one headed "Veränderung"
    // count as six. A table of one column keeps it whatever its heading.
    return n > 1 && T.Element(1, n).Get_Anzeigetext().startsWith(QStringLiteral("Veränderung")) ? n - 1 : n;
}

// Cells 2 to second-to-last of a row, each followed by ";".
QString Mitte(const QString &Zeile)
{
    const QStringList z = Zellen(Zeile);
    QString t;
    // The first cell is the row's label and the last its change to the year before, so
    // "Summe;10;12;20;" gives "10;12;". A row of two cells or fewer gives an empty text.
    for (qsizetype i = 1; i + 1 < z.size(); ++i)
        t += z[i] + u';';
    return t;
}

// The first row containing the text (empty when none does).
QString Zeile_Mit(const QString &Tabellentext, const QString &Text)
{
    for (const QString &z : Zeilen(Tabellentext))
        if (z.contains(Text))
            return z;
    // An empty row passes through Mitte as an empty text, which the callers test to leave their
    // chart out.
    return {};
}

// The placeholders each entry type's template may hold.
QStringList Platzhalter(const QString &Typ)
{
    QStringList n;
    if (Typ == u"Typ5")
        return {QStringLiteral("DIAGRAMM_WTE"), QStringLiteral("ABB_DIAGRAMM_WTE")};
    n << QStringLiteral("UEBERSCHRIFT") << QStringLiteral("RTF_TEXT");
    if (Typ == u"Typ4")
        for (int k = 1; k <= 6; ++k)
            n << QStringLiteral("TABELLE%1").arg(k) << QStringLiteral("TITEL_TABELLE%1").arg(k);
    // Type 1 has nine charts because each of its three tables fills three places; type 4 has one
    // and the remaining types two. A name missing from this list would stay in the finished
    // document as raw "@" text when its writer has nothing to put there.
    const int diagramme = Typ == u"Typ1" ? 9 : Typ == u"Typ4" ? 1 : 2;
    for (int k = 1; k <= diagramme; ++k)
        n << QStringLiteral("DIAGRAMM%1").arg(k) << QStringLiteral("ABB_DIAGRAMM%1").arg(k);
    return n;
}

} // namespace

// --- settings ---------------------------------------------------------------------------------

QString GMB_Ausgabeeinstellungen::Endung() const
{
    // The ending also picks the template files, so the folder of the templates has to hold them in
    // the format of this Word version.
    return Wordversion < 12 ? QStringLiteral(".doc") : QStringLiteral(".docx");
}

QString GMB_Ausgabeeinstellungen::Name_Gutachterausschuss() const
{
    // Looks for the last line that is filled, so that empty lines at the end fall away while those
    // in between stay: "A", "", "B", "" gives three lines. With no line filled the index stays -1
    // and the result is empty. The character 0x0B is Word's line break within a paragraph, so the
    // name remains one paragraph.
    int letzte = -1;
    for (int i = 0; i < int(Name_GAA.size()); ++i)
        if (!Name_GAA[size_t(i)].isEmpty())
            letzte = i;
    QString n;
    for (int i = 0; i <= letzte; ++i)
        n += Name_GAA[size_t(i)].left(TStandardeinstellungen::kMaxZeilenlaenge) + QChar(0x0B);
    return n;
}

// --- run --------------------------------------------------------------------------------------

GMB_Texterzeugung::GMB_Texterzeugung(TInhaltsverzeichnis *Inhaltsverzeichnis, GMB_Ausgabeeinstellungen Einstellungen)
    : Word_Erzeugen([] { return TUtilsWord::Erzeugen(); })
    , m_inhalt(Inhaltsverzeichnis)
    , m_e(std::move(Einstellungen))
{ }

GMB_Texterzeugung::~GMB_Texterzeugung()
{
    // Word is still held here when the run did not get as far as a finished save. The document is
    // marked unchanged because its working copy is thrown away. Exceptions end here, since one
    // leaving a destructor would end the program.
    if (m_word) {
        try {
            m_word->Dokument_Geaendert_Setzen(false);
            m_word->Word_Beenden(m_e.Word_Starten);
        } catch (const std::exception &) { }
    }
    // Comes after Word has been ended, as the copy was open in it.
    if (!m_arbeitskopie.isEmpty())
        QFile::remove(m_arbeitskopie);
}

bool GMB_Texterzeugung::Vorlagen_Bereitstellen(const QString &Ordner)
{
    // The static value makes the registration run once per process. It has to come before
    // entryList below, which finds the templates in the registered resource.
    static const bool geladen = [] {
        Marktberichtsvorlagen_Laden();
        return true;
    }();
    (void)geladen;
    const QString ressourcen = QStringLiteral(":/gmbvorlagen/");
    return documents::Mitgelieferte_Vorlagen::Bereitstellen(ressourcen, Ordner,
                                                            QDir(ressourcen).entryList(QDir::Files, QDir::Name));
}

QString GMB_Texterzeugung::Dateiname_Bereinigen(QString Name)
{
    // Meant for a bare file name: a whole path would lose its separators and the colon of its
    // drive. The length stays the same, as one "_" replaces one character.
    for (const QChar c : QStringLiteral("'\":?*\\/ "))
        Name.replace(c, u'_');
    return Name;
}

QString GMB_Texterzeugung::Vorgeschlagener_Dateiname(const GMB_Ausgabeeinstellungen &E, const QString &Bezeichnung,
                                                     bool Selektionsergebnisse, int Excelversion)
{
    const QString name = Bezeichnung.isEmpty() ? Dateiname_Bereinigen(text::dateToStr(QDate::currentDate()))
                                               : Dateiname_Bereinigen(Bezeichnung);
    // the user's name is cleaned as the rest: the file is written under the
    // name the window shows
    const QString benutzer = Dateiname_Bereinigen(E.Benutzer + u' ');
    if (Selektionsergebnisse)
        return E.Pfad_Statistiken + benutzer + QStringLiteral("Selektionsergebnisse_") + name
               + (Excelversion < 12 ? QStringLiteral(".xls") : QStringLiteral(".xlsx"));
    return E.Pfad_Statistiken + benutzer + QStringLiteral("Grundstücksmarktbericht_") + name + E.Endung();
}

void GMB_Texterzeugung::Spur(const QString &Zeile)
{
    if (Protokoll)
        Protokoll(Zeile);
}

void GMB_Texterzeugung::Fehler(const std::exception &e)
{
    // The writers catch an exception, pass it here and go on, so an error in one entry does not
    // end the run, whether or not it is shown.
    if (!Fehler_Anzeigen)
        return;
    const QString zeile =
        QStringLiteral("GetLastErrorStr: ") + Letzter_Windowsfehler_Text() + QStringLiteral("  #  ") + Meldung_Von(e);
    Spur(zeile);
    ShowMessage(zeile);
}

bool GMB_Texterzeugung::Erzeugen(const QString &Ziel)
{
    if (!m_inhalt)
        throw Exception(QStringLiteral("Baum für Inhaltsverzeichnis wurde nicht angegeben."));
    // The state of an earlier run is cleared. The WTE texts matter most, since Addiere_WTE_Reihe
    // adds to what it finds and would count old figures again; a page break still noted would open
    // the new document.
    m_abbruch = false;
    m_dokumentOffen = false;
    m_seitenwechsel = false;
    WTE_Jahre.clear();
    WTE_Neubau.clear();
    WTE_Umwandlung.clear();
    WTE_Weiterverkauf.clear();
    for (const auto &k : m_inhalt->Wurzeln()) {
        if (m_abbruch)
            break;
        Schreibe_Eintrag(*k, 0);
    }
    // Without Word the sheets were written during the walk, so the result tells just whether the
    // run was stopped.
    if (!Word_Modus())
        return !m_abbruch;
    if (m_abbruch) {
        // nothing of the run is kept
        if (m_word) {
            m_word->Dokument_Geaendert_Setzen(false);
            m_word->Word_Beenden(m_e.Word_Starten);
            m_word.reset();
        }
        m_dokumentOffen = false;
        QFile::remove(m_arbeitskopie);
        m_arbeitskopie.clear();
        return false;
    }
    // An error while finishing is reported, but the chapters already written are still saved
    // below.
    try {
        if (m_dokumentOffen)
            Abschliessen();
    } catch (const std::exception &e) {
        Fehler(e);
    }
    // The document is opened by the first ticked entry. If none was reached, or the document could
    // not be made, there is nothing to save.
    if (!m_dokumentOffen)
        return false;
    Dokument_Speichern(Ziel);
    return !m_gespeichert.isEmpty();
}

void GMB_Texterzeugung::Abschliessen()
{
    // The years are set by Schreibe_Typ3_6. Without them the chart has no categories, and the
    // places that a type 1 entry of subtype 5 laid out for it are removed instead.
    if (!WTE_Jahre.isEmpty()) {
        // The head row comes first, then one row per kind of sale with its label as first cell.
        // The stored rows end with ";" but carry no "#", so it is added here. A kind without
        // figures leaves just its label.
        const QString daten = WTE_Jahre + u'#' + QStringLiteral("Erstverkauf aus Neubau ;") + WTE_Neubau + u'#'
                              + QStringLiteral("Erstverkauf aus Umwandlung ;") + WTE_Umwandlung + u'#'
                              + QStringLiteral("Weiterverkauf ;") + WTE_Weiterverkauf + u'#';
        Diagramm_Mit_Abbildung(QStringLiteral("DIAGRAMM_WTE"),
                               {.Daten = daten,
                                .Kategorieachse = QStringLiteral("Jahr"),
                                .Titel = QStringLiteral("Ø rel. Kaufpreis [€/m²]"),
                                .Typ = Diagramm::Linien_Punkte,
                                .Datentabelle = true},
                               QStringLiteral("Abb.: Ø rel. Kaufpreise (Baujahre ab %1)").arg(WTE_Ab()));
    } else
        Platzhalter_Entfernen(QStringLiteral("Typ5"));
    // the pages the contents name carry their numbers, also where an
    // office keeps a master document of its own without them; the cover
    // none
    m_word->Seitenzahlen_Sicherstellen(true);
    m_word->Dokumentanfang();
    m_word->Inhaltsverzeichnis_Einfuegen();
    // the page numbers of the contents as the finished document has them
    m_word->Verzeichnisse_Aktualisieren();
}

void GMB_Texterzeugung::Schreibe_Eintrag(TInhaltsverzeichnis::Knoten &K, int Tiefe)
{
    // The return comes before the loop over the children, so an unticked entry takes its whole
    // branch out of the report. The same holds for a node without an entry.
    if (!K.Haken)
        return;
    // A stop does not cut this entry off halfway: it is still written, and the loops over the
    // children and the roots end at their next test.
    if (Schritt && !Schritt())
        m_abbruch = true;
    if (!K.Eintrag)
        return;
    TEintragNodeData &e = *K.Eintrag;
    const int ebene = Tiefe + 1;
    if (Word_Modus()) {
        // The document is made at the first entry that needs it, so a run without ticked entries
        // creates no working copy.
        if (!m_dokumentOffen && !Dokument_Anlegen())
            return;
        QString vorlage;
        // An entry that cannot name its template still gets its line in the log, with the name
        // left empty.
        try {
            vorlage = e.Get_Vorlagenname();
        } catch (const std::exception &) { }
        Spur(QStringLiteral("Ebene: %1; Überschrift: %2; Textvorlage: %3 ")
                 .arg(ebene)
                 .arg(e.Get_Bezeichnung(), vorlage));
        // A main chapter starts on a new page. The break is a flag, so when the entry before has
        // asked for one too, a single break results.
        if (Tiefe == 0)
            Seitenwechsel_am_Ende();
        Seitenwechsel_Nachholen();
        Schreibe_Kapitel(e, ebene);
        if (!e.Beschreibung().trimmed().isEmpty()) {
            Spur(QStringLiteral("*** Start RTF-Eintrag ***"));
            Spur(e.Beschreibung());
            Spur(QStringLiteral("*** Ende RTF-Eintrag  ***"));
        }
    }
    const int typ = e.Get_Typ();
    // The casts below rely on Get_Typ matching the entry's class, and the type less one is its
    // place in Schreibe_Typ. An entry switched off there keeps its heading in the document but
    // gets neither tables nor sheets.
    if (typ >= 1 && typ <= 4 && Schreibe_Typ[size_t(typ - 1)]) {
        auto &s = static_cast<TEintragNodeDataStatistik &>(e);
        switch (typ) {
        case 1: Schreibe_Typ1(static_cast<TEintragNodeDataTyp1 &>(s)); break;
        case 2: Schreibe_Typ23(static_cast<TEintragNodeDataTyp2 &>(s)); break;
        case 3: {
            auto &t = static_cast<TEintragNodeDataTyp3 &>(s);
            // Subtype 6 of type 3 has a table of its own layout and feeds the WTE chart. The null
            // test stands first so that Get_Untertyp is not asked without a value.
            if (!t.Untertyp_Ist_Null() && t.Get_Untertyp() == 6)
                Schreibe_Typ3_6(t);
            else
                Schreibe_Typ23(t);
            break;
        }
        default: Schreibe_Typ4(static_cast<TEintragNodeDataTyp4 &>(s)); break;
        }
    }
    for (const auto &kind : K.Kinder) {
        if (m_abbruch)
            break;
        // The level counts from 1 and the depth from 0, so this entry's level is the depth of its
        // children: a root has level 1 and its children arrive with depth 1.
        Schreibe_Eintrag(*kind, ebene);
    }
}

bool GMB_Texterzeugung::Dokument_Anlegen()
{
    const QString vorlage = m_e.Pfad_Textvorlagen + QStringLiteral("GMB_gesamt") + m_e.Endung();
    if (!QFileInfo::exists(vorlage)) {
        MessageDlg(QStringLiteral("Textvorlage\r\"%1\"\rexistiert nicht.").arg(vorlage), MessageType::Information,
                   DialogButton::Ok);
        return false;
    }
    // the working copy is a file of this run alone
    const QString ordner = Temp_Ordner();
    QTemporaryFile kopie(QDir(ordner).filePath(QStringLiteral("GMB_gesamt_temp_XXXXXX") + m_e.Endung()));
    // The file has to outlive this object, because Word works on it. It is deleted after the save,
    // after a stop or by the destructor.
    kopie.setAutoRemove(false);
    QFile quelle(vorlage);
    // The order matters: the copy is opened before anything is written, and the count of bytes
    // written is held against the size of the template, so a copy cut short counts as a failure.
    if (!kopie.open() || !quelle.open(QIODevice::ReadOnly) || kopie.write(quelle.readAll()) != quelle.size()) {
        const QString pfad =
            kopie.fileName().isEmpty() ? QDir(ordner).filePath(QStringLiteral("GMB_gesamt_temp")) : kopie.fileName();
        kopie.remove();
        MessageDlg(QStringLiteral("Temporäre Datei\r\"%1\"\rkann nicht erzeugt werden.").arg(pfad),
                   MessageType::Information, DialogButton::Ok);
        return false;
    }
    kopie.close();
    // A copy left by an earlier run is removed before its name is overwritten, as nothing else
    // remembers it.
    if (!m_arbeitskopie.isEmpty())
        QFile::remove(m_arbeitskopie);
    m_arbeitskopie = kopie.fileName();
    if (!Oeffne_Dokument(m_arbeitskopie))
        return false;
    // Set once the document is open; from here on the walk writes into it and Erzeugen saves it.
    m_dokumentOffen = true;
    TUtilsWord &w = *m_word;
    // paragraph styles from the fonts of the settings
    static const char *const kStile[][2] = {{"Standard", "Standardtext"},       {"Verzeichnis 2", "Inhaltsverzeichnis"},
                                            {"Überschrift 1", "Überschrift 1"}, {"Überschrift 2", "Überschrift 2"},
                                            {"Überschrift 3", "Überschrift 3"}, {"Überschrift 4", "Überschrift 4"},
                                            {"Überschrift 5", "Überschrift 4"}, {"Überschrift 6", "Überschrift 4"},
                                            {"Kopfzeile", "Kopfzeile"},         {"Fußzeile", "Kopfzeile"},
                                            {"Seitenzahl", "Kopfzeile"}};
    // The first name of a pair is the style in the document, the second the font setting it takes.
    // Levels 5 and 6 share the font of level 4, and the footer and page number that of the header.
    for (const auto &s : kStile)
        w.Formatvorlage_aus_Registry(QString::fromUtf8(s[0]), QString::fromUtf8(s[1]));
    w.Formatvorlage_Definieren(QStringLiteral("Liste"), QStringLiteral("Arial"), QStringLiteral("7"), false, false,
                               false);
    // cover
    if (Vorlage_Einfuegen(QStringLiteral("GMB_Deckblatt"))) {
        w.Dokumentanfang();
        w.Text_Ersetzen_Ab_Einfuegemarke(QStringLiteral("@NAME_GAA@"), m_e.Name_Gutachterausschuss());
        w.Text_Ersetzen_Ab_Einfuegemarke(QStringLiteral("@JAHR@"), QString::number(m_inhalt->Get_Jahr()));
        Seitenwechsel_am_Ende();
    }
    // imprint
    w.Dokumentende();
    if (Vorlage_Einfuegen(QStringLiteral("GMB_Herausgeber"))) {
        w.Dokumentanfang();
        const qz::LetterheadAddress &a = m_e.Anschrift;
        // a way of reaching the committee the settings leave empty keeps no
        // label without its value
        const auto bez = [](const QString &bezeichnung, const QString &wert) {
            return wert.trimmed().isEmpty() ? QString() : bezeichnung;
        };
        const QString werte[][2] = {{QStringLiteral("NAME_GAA"), m_e.Name_Gutachterausschuss()},
                                    {QStringLiteral("STRASSE"), a.Strasse},
                                    {QStringLiteral("PLZ_ORT"), a.Wohnort},
                                    {QStringLiteral("BEZ_TELEFON"), bez(a.Bez_Telefon, a.Telefon)},
                                    {QStringLiteral("TELEFON"), a.Telefon},
                                    {QStringLiteral("BEZ_TELEFAX"), bez(a.Bez_Telefax, a.Telefax)},
                                    {QStringLiteral("TELEFAX"), a.Telefax},
                                    {QStringLiteral("BEZ_EMAIL"), bez(a.Bez_eMail, a.eMail)},
                                    {QStringLiteral("EMAIL"), a.eMail},
                                    {QStringLiteral("BEZ_INTERNET"), bez(a.Bez_Internet, a.Internet)},
                                    {QStringLiteral("INTERNET"), a.Internet}};
        // The table holds the bare names; the "@" signs are put around them here, so "PLZ_ORT" is
        // looked for as "@PLZ_ORT@".
        for (const auto &p : werte)
            w.Text_Ersetzen_Ab_Einfuegemarke(u'@' + p[0] + u'@', p[1]);
        Seitenwechsel_am_Ende();
    }
    // the year in the page header
    w.Ansicht_Kopfzeile();
    w.Text_Ersetzen_Ab_Einfuegemarke(QStringLiteral("@JAHR@"), QString::number(m_inhalt->Get_Jahr()));
    w.Ansicht_Layout();
    w.Dokumentende();
    // the page of the table of contents
    if (Vorlage_Einfuegen(QStringLiteral("GMB_Inhaltsverzeichnis")))
        Seitenwechsel_am_Ende();
    return true;
}

QString GMB_Texterzeugung::Temp_Ordner() const
{
    // the folder of the settings is made on first use (a new installation
    // has none yet); where it cannot be, the system's
    if (!m_e.Pfad_Temp.isEmpty() && QDir().mkpath(m_e.Pfad_Temp))
        return m_e.Pfad_Temp;
    return QDir::tempPath();
}

bool GMB_Texterzeugung::Oeffne_Dokument(const QString &Pfad)
{
    if (!QFileInfo::exists(Pfad)) {
        MessageDlg(QStringLiteral("Die Textvorlage \"") + Pfad + QStringLiteral("\" fehlt!"), MessageType::Error,
                   DialogButton::Ok);
        return false;
    }
    // A refused opening is thrown as an exception without text, so that it ends in the same
    // message as a Word that does not start. The pointer is dropped there, and later tests of
    // m_word see no document.
    try {
        m_word = Word_Erzeugen();
        if (!m_word->Dokument_Oeffnen(Pfad, m_e.Word_Starten))
            throw Exception(QString());
        m_word->Dokumentende();
        return true;
    } catch (const std::exception &) {
        MessageDlg(QStringLiteral("Das Dokument ") + Pfad + QStringLiteral(" konnte nicht geöffnet werden!"),
                   MessageType::Error, DialogButton::Ok);
        m_word.reset();
        return false;
    }
}

void GMB_Texterzeugung::RTF_Einfuegen(const QString &RTF)
{
    m_word->RTF_Einfuegen(Temp_Ordner(),
                          TUtilsWord::RTF_Schrift_Anpassen(RTF, m_e.Schriftart_Text, m_e.Schriftgrad_Text));
}

void GMB_Texterzeugung::Schreibe_Kapitel(TEintragNodeData &E, int Ebene)
{
    TUtilsWord &w = *m_word;
    QString vorlage;
    // When the name cannot be had it stays empty, matches none of the special templates and leads
    // to the plain heading in the last branch.
    try {
        vorlage = E.Get_Vorlagenname();
    } catch (const std::exception &) { }
    const QString &rtf = E.Beschreibung();
    static const QStringList kTextabschnitte = {QStringLiteral("GMB_0_1"), QStringLiteral("GMB_0_2"),
                                                QStringLiteral("GMB_0_3"), QStringLiteral("GMB_0_5"),
                                                QStringLiteral("GMB_0_6")};
    if (kTextabschnitte.contains(vorlage) || vorlage == u"GMB_0_4") {
        Schreibe_Ueberschrift(E.Get_Bezeichnung(), Ebene);
        w.Absatz_Einfuegen(1);
        if (!rtf.isEmpty()) {
            RTF_Einfuegen(rtf);
            // The text section with the committee gets one paragraph more, which sets its list
            // apart from the text above.
            w.Absatz_Einfuegen(vorlage == u"GMB_0_4" ? 2 : 1);
        }
        if (vorlage == u"GMB_0_4")
            Schreibe_Gremium();
    } else if (vorlage == u"GMB_0_7") {
        w.Dokumentende();
        // This chapter takes its heading into the template, so without the template the heading is
        // left out as well.
        if (!Vorlage_Einfuegen(QStringLiteral("GMB_Einwohner_Struktur_Wirtschaftsdaten")))
            return;
        w.Dokumentanfang();
        // Replacing a placeholder by nothing serves to find its place: the cursor stays there and
        // the heading is written at it. The search for the text's place then starts at the top
        // again.
        w.Text_Ersetzen_Ab_Einfuegemarke(QStringLiteral("@UEBERSCHRIFT@"), QString());
        Schreibe_Ueberschrift(E.Get_Bezeichnung(), Ebene);
        w.Dokumentanfang();
        w.Text_Ersetzen_Ab_Einfuegemarke(QStringLiteral("@RTF_TEXT@"), QString());
        if (!rtf.isEmpty()) {
            RTF_Einfuegen(rtf);
            w.Absatz_Einfuegen(1);
        }
        Seitenwechsel_am_Ende();
    } else {
        Schreibe_Ueberschrift(E.Get_Bezeichnung(), Ebene);
        w.Absatz_Einfuegen(1);
        const int typ = E.Get_Typ();
        // Entries of types 1 to 4 are left out here because Typ_Beginnen puts their text at the
        // @RTF_TEXT@ place of the type's template; it would otherwise appear twice.
        if ((typ < 1 || typ > 4) && !rtf.isEmpty())
            RTF_Einfuegen(rtf);
    }
}

// The committee: its name, then each member area of the settings that has
// members as a heading of its own over a table of its members (name and
// profession); an area without members is left out, and so is the whole
// list when no area has any.
bool GMB_Texterzeugung::Schreibe_Gremium()
{
    TUtilsWord &w = *m_word;
    try {
        const QString name = m_e.Name_Gutachterausschuss();
        bool geschrieben = false;
        for (const auto &b : m_e.Gremium) {
            if (b.TitelName.isEmpty())
                continue;
            // The name waits for the first area with members and is written once, so an empty list
            // leaves no lone name on the page.
            if (!geschrieben && !name.isEmpty()) {
                w.Text_Einfuegen(name, 0);
                w.Zeile_Formatieren(12, true);
                w.Absatz_Einfuegen(1);
            }
            geschrieben = true;
            if (!b.Ueberschrift.isEmpty()) {
                w.Text_Einfuegen(b.Ueberschrift, 0);
                w.Zeile_Formatieren(12, true);
                w.Absatz_Einfuegen(1);
            }
            // One row per member with two columns. The cursor walks through the cells in order, so
            // the two steps to the next cell per member have to match the two columns.
            w.Tabelle_Einfuegen(int(b.TitelName.size()), 2);
            for (qsizetype m = 0; m < b.TitelName.size(); ++m) {
                w.Text_Einfuegen(b.TitelName[m], 0);
                w.Zeile_Formatieren(12, false);
                w.Naechste_Zelle();
                // A list of professions shorter than that of the names gives an empty cell instead
                // of a read past its end.
                w.Text_Einfuegen(b.Beruf.value(m), 0);
                w.Zeile_Formatieren(12, false);
                w.Naechste_Zelle();
            }
            w.Absatz_Einfuegen(1);
        }
        Seitenwechsel_am_Ende();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void GMB_Texterzeugung::Dokument_Speichern(const QString &Ziel)
{
    const QFileInfo info(Ziel);
    QString ordner = Ziel.isEmpty() ? QString() : info.absolutePath();
    // The folder asked for counts if it exists already; otherwise the document goes to the
    // statistics folder, which is made if needed.
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        ordner = m_e.Pfad_Statistiken;
    // the statistics folder of a new installation does not exist yet
    QDir().mkpath(ordner);
    QString datei = Ziel.isEmpty() ? QString() : info.fileName();
    if (datei.isEmpty())
        datei = QStringLiteral("_Neuer_Grundstücksmarktbericht") + m_e.Endung();
    // Cleaned before the ending is checked: "Bericht 2020" becomes "Bericht_2020" and then gets
    // the ending. The comparison ignores case, so "Bericht.DOCX" is left as it is when ".docx" is
    // due.
    datei = Dateiname_Bereinigen(datei);
    if (!datei.toUpper().endsWith(m_e.Endung().toUpper()))
        datei += m_e.Endung();
    const QString pfad = QDir(ordner).filePath(datei);
    try {
        m_word->Dokumentanfang();
        // written beside the target and put in its place when complete
        QString neu;
        {
            // Opening the file proves that the folder can be written to and yields an unused name.
            // The object ends with the block and deletes the file, so Word saves under a free
            // name. Being in the target's folder, the file can later be renamed into place.
            QTemporaryFile name(QDir(ordner).filePath(QStringLiteral(".GMB_XXXXXX") + m_e.Endung()));
            if (!name.open())
                throw Exception(QStringLiteral("Der Ordner ist nicht beschreibbar."));
            neu = name.fileName();
        }
        m_word->Datei_Speichern_unter(neu);
        // A save that failed without an exception is noticed by the missing file.
        if (!QFileInfo::exists(neu))
            throw Exception(QStringLiteral("Das Dokument wurde nicht geschrieben."));
        // the contents name the pages as the saved file lays them out (its
        // tables and pictures may take other room than in the session that
        // wrote them): the file is opened anew, its indexes brought up to
        // date on its own pages and written once more
        {
            QTemporaryFile zweite(QDir(ordner).filePath(QStringLiteral(".GMB_XXXXXX") + m_e.Endung()));
            // This second pass is an extra: when its file cannot be made, the document saved first
            // is used as it stands.
            if (zweite.open()) {
                const QString name = zweite.fileName();
                zweite.close();
                m_word->Datei_Oeffnen(neu);
                m_word->Verzeichnisse_Aktualisieren();
                m_word->Datei_Speichern_unter(name);
                // The file exists already as an empty one, so its size and not its existence shows
                // that Word wrote it. If it is still empty, the object deletes it and the first
                // file stays the result.
                if (QFileInfo(name).size() > 0) {
                    QFile::remove(neu);
                    neu = name;
                    // From here the second file is the document; without this its object would
                    // delete it at the end of the block.
                    zweite.setAutoRemove(false);
                }
            }
        }
        // QFile::rename does not replace an existing file, so the old one has to go first. When it
        // cannot be removed, for example because it is open elsewhere, the new file is deleted and
        // the old one stays.
        if ((QFileInfo::exists(pfad) && !QFile::remove(pfad)) || !QFile::rename(neu, pfad)) {
            QFile::remove(neu);
            throw Exception(QStringLiteral("Die alte Datei lässt sich nicht ersetzen."));
        }
        m_word->Word_Beenden(m_e.Word_Starten);
        m_word.reset();
        m_dokumentOffen = false;
        // Set after the file is in place; Erzeugen reads it as the sign of success. After an
        // exception Word and the working copy are still held, and the destructor ends the one and
        // deletes the other.
        m_gespeichert = pfad;
        QFile::remove(m_arbeitskopie);
        m_arbeitskopie.clear();
    } catch (const std::exception &) {
        MessageDlg(QStringLiteral("Das Dokument ") + pfad + QStringLiteral(" konnte nicht gespeichert werden!"),
                   MessageType::Error, DialogButton::Ok);
        return;
    }
}

// --- shared steps -----------------------------------------------------------------------------

bool GMB_Texterzeugung::Vorlage_Einfuegen(const QString &Name)
{
    // A break still due must come before the template, or the template would stand on the page
    // before it.
    Seitenwechsel_Nachholen();
    const QString pfad = m_e.Pfad_Textvorlagen + Name + m_e.Endung();
    if (QFileInfo(pfad).isFile() && m_word->Datei_Einfuegen(pfad))
        return true;
    ShowMessage(QStringLiteral("Die Datei\r\r\"%1\"\r\rkann nicht in den Grundstücksmarktbericht eingefügt "
                               "werden,\rdie Datei wurde nicht gefunden. \r\rBitte überprüfen Sie Ihre Installation!")
                    .arg(pfad));
    return false;
}

bool GMB_Texterzeugung::Typvorlage_Einfuegen(const QString &Vorlage, const QString &RTF_Text)
{
    m_word->Dokumentende();
    if (!Vorlage_Einfuegen(Vorlage))
        return false;
    m_word->Dokumentanfang();
    // The emptied placeholder leaves the cursor at its place, where the entry's own text is then
    // inserted.
    m_word->Text_Ersetzen_Ab_Einfuegemarke(QStringLiteral("@RTF_TEXT@"), QString());
    if (!RTF_Text.isEmpty())
        RTF_Einfuegen(RTF_Text);
    return true;
}

void GMB_Texterzeugung::Schreibe_Ueberschrift(const QString &Text, int Ebene)
{
    m_word->Text_Einfuegen(Text, 0);
    if (Text.isEmpty())
        return;
    // The heading is searched for after it was written so that the style meets it. Levels 1 to 4
    // pass their number, deeper ones 0. An empty heading has returned by then, as there would be
    // nothing to find.
    m_word->Text_Suchen(Text);
    m_word->Formatvorlage_Setzen(Ebene <= 4 ? Ebene : 0);
    m_word->Zeile_Abwaerts();
}

void GMB_Texterzeugung::Platzhalter_Entfernen(const QString &Typ)
{
    for (const QString &n : Platzhalter(Typ)) {
        // The search begins at the top for each name, since the cursor stands wherever the last
        // one was found. Where a placeholder was found, one more character is deleted at its
        // place; without a find nothing may be deleted, as the cursor would stand in other text.
        m_word->Dokumentanfang();
        m_word->Text_Ersetzen_Ab_Einfuegemarke(u'@' + n + u'@', QString());
        if (m_word->Suchtext_Gefunden())
            m_word->Zeichen_Loeschen();
    }
}

void GMB_Texterzeugung::Diagramm_Einfuegen(const QString &Name, const Diagramm &D)
{
    // An empty name means that the chart goes in at the cursor.
    if (!Name.isEmpty()) {
        m_word->Dokumentanfang();
        m_word->Text_Ersetzen_Ab_Einfuegemarke(u'@' + Name + u'@', QString());
        // without its place the chart would land at the document's start
        if (!m_word->Suchtext_Gefunden())
            return;
    }
    // Without a drawer the placeholder is gone by now and the chart is simply left out.
    if (!Zeichner)
        return;
    QTemporaryFile bild(QDir(Temp_Ordner()).filePath(QStringLiteral("GMB_XXXXXX.png")));
    if (!bild.open())
        return;
    // Closed so that the drawer can write to the file under its name. The object itself lives
    // until the end of the method, as its destructor deletes the picture and Word has to read it
    // first.
    bild.close();
    if (Zeichner->Zeichnen(D, bild.fileName()))
        m_word->Diagramm_Einfuegen(bild.fileName());
}

void GMB_Texterzeugung::Diagramm_Mit_Abbildung(const QString &Name, const Diagramm &D, const QString &Abbildung)
{
    if (!D.Hat_Werte()) {
        // empty axes would pass for a chart: its place says there is no data
        m_word->Dokumentanfang();
        m_word->Text_Ersetzen_Ab_Einfuegemarke(u'@' + Name + u'@', QString());
        m_word->Text_Ersetzen_Ab_Einfuegemarke(QStringLiteral("@ABB_") + Name + u'@', kDiagrammOhneDaten);
        return;
    }
    Diagramm_Einfuegen(Name, D);
    // The search goes on from the chart's place and not from the top, so the caption's placeholder
    // has to stand after the chart's in the template.
    m_word->Text_Ersetzen_Ab_Einfuegemarke(QStringLiteral("@ABB_") + Name + u'@', Abbildung);
}

void GMB_Texterzeugung::Nur_Zeile(const QString &Name, const QString &Zeile)
{
    // Uses the same two places as a chart with its caption: the chart's is emptied and the line
    // takes the caption's.
    m_word->Dokumentanfang();
    m_word->Text_Ersetzen_Ab_Einfuegemarke(u'@' + Name + u'@', QString());
    m_word->Text_Ersetzen_Ab_Einfuegemarke(QStringLiteral("@ABB_") + Name + u'@', Zeile);
}

QString GMB_Texterzeugung::Keine_Kauffaelle(const QStringList &Jahre)
{
    if (Jahre.size() == 1)
        return QStringLiteral("Im Jahr %1 gab es keine Kauffälle.").arg(Jahre.first());
    // An empty list of years gives two empty texts here instead of a read outside the list. The
    // years 2018, 2019 and 2020 read "2018 bis 2020".
    return QStringLiteral("In den Jahren %1 bis %2 gab es keine Kauffälle.")
        .arg(Jahre.value(0), Jahre.value(Jahre.size() - 1));
}

QString GMB_Texterzeugung::Verteilung_Auf(int Untertyp)
{
    // what the rows of a sales entry split its sales by
    switch (Untertyp) {
    case 2: return QStringLiteral("Wohnen, Gewerbe und Sonstige");
    case 3: return QStringLiteral("die überwiegenden Nutzungsarten");
    case 4: return QStringLiteral("die Gebäudearten");
    case 5: return QStringLiteral("Wohnungs- und Teileigentum");
    default: return QStringLiteral("die verschiedenen Teilmärkte");
    }
}

void GMB_Texterzeugung::Seitenwechsel_am_Ende()
{
    // Just a note: the break is inserted when more content comes, so the last chapter leaves no
    // empty page behind it.
    m_seitenwechsel = true;
}

void GMB_Texterzeugung::Seitenwechsel_Nachholen()
{
    if (!m_seitenwechsel)
        return;
    // The cursor is often still at a placeholder that was filled, hence the step to the end before
    // the break.
    m_seitenwechsel = false;
    m_word->Dokumentende();
    m_word->Seitenwechsel_Einfuegen();
}

void GMB_Texterzeugung::Addiere_WTE_Reihe(const QString &Schluessel, const QString &Zeile)
{
    // The key is type and subtype: 3_6 for sales from new buildings, 4_10 from conversion and 4_11
    // for resales. Another key changes nothing.
    QString *reihe = Schluessel == u"3_6"    ? &WTE_Neubau
                     : Schluessel == u"4_10" ? &WTE_Umwandlung
                     : Schluessel == u"4_11" ? &WTE_Weiterverkauf
                                             : nullptr;
    if (!reihe)
        return;
    // A row with values has a ";" after its label and one after each value. With fewer than two it
    // is just a label, and the stored row is emptied.
    if (Zeile.count(u';') < 2) {
        reihe->clear();
        return;
    }
    // The label goes, as the stored row holds values alone. A "#" behind the last ";" is the piece
    // that Zellen drops, so it does not end up among the values.
    const QStringList neu = Zellen(Zeile).mid(1);
    const QStringList alt = reihe->isEmpty() ? QStringList() : Zellen(*reihe);
    auto zahl = [](QString t, double &v) {
        t.remove(u'.');
        return !t.trimmed().isEmpty() && text::strToFloat(t, v);
    };
    QString r;
    for (qsizetype i = 0; i < std::max(neu.size(), alt.size()); ++i) {
        double a = 0, b = 0;
        // The longer of the two rows sets the number of cells, and the value missing in the other
        // counts as 0: 100.5 and 20.25 give 120.75, 100.5 and nothing give 100.5. Where both are
        // missing the cell stays empty, so that the chart shows a gap and no zero.
        const bool hatA = zahl(alt.value(i), a), hatB = zahl(neu.value(i), b);
        // every value with the two decimals of the tables' prices
        if (hatA || hatB)
            r += text::formatFixed(double(Runden(2, (long double)(a) + (long double)(b))), 2);
        r += u';';
    }
    *reihe = r;
}

// The rows of all three kinds and the caption of the chart take the year from here, so they speak
// of the same buildings. Without a contents tree it is 1975.
int GMB_Texterzeugung::WTE_Ab() const
{
    // the condominiums' second construction-year group, without its end
    return m_inhalt ? m_inhalt->Einstellungen.Gruppen(true).Get_GR2_VON() : 1975;
}

QString GMB_Texterzeugung::WTE_Zeile(const QList<double> &Werte)
{
    // A missing value keeps its empty cell, so the later values stay under their years.
    QString z = QStringLiteral("Ø rel. Kaufpreis;");
    for (const double w : Werte)
        z += (std::isnan(w) ? QString() : text::formatFixed(w, 2)) + u';';
    return z + u'#';
}

QString GMB_Texterzeugung::Tabellentext(const TGMBErgebnisTabelle &T, bool Filtern, int Spalten)
{
    // A negative number asks for all columns, and a larger one than the table has is cut to it.
    // The callers pass fewer to leave out the change column.
    const int spalten = Spalten < 0 ? T.Spaltenanzahl() : std::min(Spalten, T.Spaltenanzahl());
    QString t;
    for (int z = 1; z <= T.Zeilenanzahl(); ++z) {
        QString zeile;
        bool werte = false;
        for (int s = 1; s <= spalten; ++s) {
            const QString zelle = T.Element(z, s).Get_Anzeigetext();
            // The label in the first column does not count as a value. With the filter on, a row
            // that has nothing but its label is left out, while the head row stays in each case.
            werte = werte || (s > 1 && !zelle.isEmpty());
            zeile += zelle + u';';
        }
        if (!Filtern || z == 1 || werte)
            t += zeile + u'#';
    }
    return t;
}

bool GMB_Texterzeugung::Hat_Daten(const QString &Tabellentext)
{
    const QStringList z = Zeilen(Tabellentext);
    // Starts behind the head row, and the cells behind the label, so a table of headings and
    // labels alone counts as empty.
    for (qsizetype r = 1; r < z.size(); ++r) {
        const QStringList c = Zellen(z[r]);
        for (qsizetype s = 1; s < c.size(); ++s)
            if (!c[s].isEmpty())
                return true;
    }
    return false;
}

// --- entry writers ----------------------------------------------------------------------------

bool GMB_Texterzeugung::Typ_Beginnen(TEintragNodeDataStatistik &E, int Typ)
{
    if (Word_Modus()) {
        QString vorlage;
        try {
            vorlage = E.Get_Vorlagenname().left(5);
        } catch (const std::exception &) {
            return false;
        }
        // A template name such as "GMB_3_6" is cut to "GMB_3" and becomes "GMB_Typ3", which is
        // both the check against the type and the name of the template to insert. A mismatch ends
        // the entry before anything is calculated.
        vorlage.insert(4, QStringLiteral("Typ"));
        if (vorlage != QStringLiteral("GMB_Typ%1").arg(Typ) || !Typvorlage_Einfuegen(vorlage, E.Beschreibung()))
            return false;
    }
    // The year and the number of years are handed over with or without Word, and before the
    // writers call Berechnen.
    E.Set_Jahr(m_inhalt->Get_Jahr());
    E.Set_Anzahl(m_inhalt->Get_Anzahl());
    return true;
}

void GMB_Texterzeugung::Typ_Beenden(TEintragNodeDataStatistik &E, int Typ)
{
    if (!Word_Modus())
        return;
    // Has to happen before the next entry: its template may bring the same names, and since the
    // searches start at the top of the document, a leftover @DIAGRAMM1@ here would receive the
    // next entry's chart.
    Platzhalter_Entfernen(QStringLiteral("Typ%1").arg(Typ));
    // an entry whose profiles state no criterion says so under its table
    if ((!E.ID_Suchprofil_Ist_Null() || !E.ID_Suchprofil_Detail_Ist_Null()) && !E.Hat_Kriterien()) {
        m_word->Dokumentende();
        m_word->Text_Einfuegen(GMB_Selektionsergebnisse::kOhneKriterien, 0);
        m_word->Absatz_Einfuegen(1);
    }
    Seitenwechsel_am_Ende();
}

void GMB_Texterzeugung::Blatt(const QString &Tabellentext, const QString &Name)
{
    if (Mappe)
        Mappe->Schreibe_Tabellenblatt(Tabellentext, Name);
}

void GMB_Texterzeugung::Kriterien_Schreiben(TEintragNodeDataStatistik &E)
{
    if (!Mappe)
        return;
    const QString kopf = E.Get_Text_Individuell();
    if (!E.ID_Suchprofil_Ist_Null())
        Mappe->Schreibe_Selektionskriterien(E.Get_ID_Suchprofil(), kopf, false);
    // A type 1 entry gets no sheet for the detail profile, even when it has one.
    if (E.Get_Typ() > 1 && !E.ID_Suchprofil_Detail_Ist_Null())
        Mappe->Schreibe_Selektionskriterien(E.Get_ID_Suchprofil_Detail(), kopf, true);
}

void GMB_Texterzeugung::Schreibe_Typ1(TEintragNodeDataTyp1 &E)
{
    if (!Typ_Beginnen(E, 1))
        return;
    TUtilsWord *w = m_word.get();
    const QString kopf = E.Get_Text_Individuell();
    // Without a search profile the entry consists of its template and text in the document, and
    // Typ_Beenden takes the placeholders out.
    if (Word_Modus() && E.ID_Suchprofil_Ist_Null()) {
        Typ_Beenden(E, 1);
        return;
    }
    if (Word_Modus() && !E.Untertyp_Ist_Null() && E.Get_Untertyp() == 5) {
        // The WTE chart needs the figures of entries that may come later, so just its places are
        // laid out here for Abschliessen to fill. Typ_Beenden leaves them alone, as Platzhalter
        // lists them under "Typ5".
        w->Text_Einfuegen(QStringLiteral("@DIAGRAMM_WTE@"), -1);
        w->Absatz_Einfuegen(2);
        w->Zeile_Formatieren(12, true);
        w->Text_Einfuegen(QStringLiteral("@ABB_DIAGRAMM_WTE@"), -1);
    }
    struct Art {
        QString Achse, Abb;
    };
    const Art arten[] = {{QStringLiteral("Anzahl der Kaufverträge"), QString()},
                         {QStringLiteral("Flächenumsatz (ha)"), QStringLiteral("Flächenumsatz")},
                         {QStringLiteral("Geldumsatz (Mio. €)"), QStringLiteral("Geldumsatz")}};
    try {
        E.Berechnen(false);
        // Table n fills the chart places 3n-2, 3n-1 and 3n: development, distribution and change.
        // The second table thus has places 4, 5 and 6.
        for (int n = 1; n <= 3; ++n) {
            TGMBErgebnisTabelle *t = n == 1   ? (E.Hat_Tabelle_Anzahl() ? &E.Tabelle_Anzahl() : nullptr)
                                     : n == 2 ? (E.Hat_Tabelle_Flaeche() ? &E.Tabelle_Flaeche() : nullptr)
                                              : (E.Hat_Tabelle_Wert() ? &E.Tabelle_Wert() : nullptr);
            if (!t)
                continue;
            // In the document, rows without values are left out; a workbook written in the same
            // run shows this shortened table, while one written alone shows the table in full.
            const QString text = Tabellentext(*t, Word_Modus());
            const Art &a = arten[n - 1];
            if (!Hat_Daten(text)) {
                if (Word_Modus()) {
                    w->Dokumentanfang();
                    // One line under the first of the three places is enough; the placeholders
                    // that remain go with Typ_Beenden.
                    w->Text_Ersetzen_Ab_Einfuegemarke(QStringLiteral("@ABB_DIAGRAMM%1@").arg(3 * n - 2), kKeineDaten);
                }
                continue;
            }
            Blatt(text, QStringLiteral("%1_").arg(n) + kopf);
            if (!Word_Modus())
                continue;
            // The head row is recognised by the caption of its change column. Mitte leaves its
            // years, and the same cut of the total row gives the values that belong to them. A
            // table without that caption gets no chart of the development.
            const QString jahre = Mitte(Zeile_Mit(text, QStringLiteral("Veränderung gegenüber")));
            QString summen;
            const QStringList zeilen = Zeilen(text);
            for (const QString &z : zeilen)
                if (z.startsWith(QStringLiteral("Summe")))
                    summen += Mitte(z);
            const auto abb = [&](const QString &was) {
                return QStringLiteral("Abb.: ") + (a.Abb.isEmpty() ? QString() : a.Abb + QStringLiteral("; ")) + was;
            };
            if (!jahre.isEmpty()) {
                Diagramm_Mit_Abbildung(QStringLiteral("DIAGRAMM%1").arg(3 * n - 2),
                                       {.Daten = jahre + u'#' + summen + u'#',
                                        .Wertachse = a.Achse,
                                        .Kategorieachse = QStringLiteral("Jahr"),
                                        .Titel = kopf},
                                       a.Abb.isEmpty() ? QStringLiteral("Abb.: Anzahl der Kaufverträge")
                                                       : QStringLiteral("Abb.: ") + a.Abb);
            }
            // distribution over the rows (last year) and change to the year before
            QString verteilung, aenderung;
            QStringList anteile; // the rows with a share of the last year
            // Runs from the second row to the one before the last. In each row the second-to-last
            // cell is the last year and the last cell the change: "A;10;12;20;" adds "A;12;" to
            // the distribution and "A;20;" to the change.
            for (qsizetype i = 1; i + 1 < zeilen.size(); ++i) {
                const QStringList c = Zellen(zeilen[i]);
                verteilung += c.value(0) + u';' + c.value(c.size() - 2) + QStringLiteral(";#");
                aenderung += c.value(0) + u';' + c.value(c.size() - 1) + QStringLiteral(";#");
                double v = 0;
                // Points are taken out before reading the number, and a value of 0 is no share.
                if (text::strToFloat(QString(c.value(c.size() - 2)).remove(u'.').trimmed(), v) && v > 0)
                    anteile << c.value(0).trimmed();
            }
            const QString was = Verteilung_Auf(E.Untertyp_Ist_Null() ? 0 : E.Get_Untertyp());
            // Shares of 12, 0 and 0 leave one name, and the line says that the whole falls to it;
            // 0, 0 and 0 leave none and the line says "keine". From two shares on the pie is
            // drawn.
            if (anteile.size() == 1 || (anteile.isEmpty() && !verteilung.isEmpty())) {
                // a pie of one slice (or none) says nothing a line would not
                const QString jahr = Zellen(zeilen.value(0)).value(Zellen(zeilen.value(0)).size() - 2).trimmed();
                const QString wer = a.Abb.isEmpty() ? QStringLiteral("Kaufverträge") : a.Abb;
                Nur_Zeile(QStringLiteral("DIAGRAMM%1").arg(3 * n - 1),
                          anteile.isEmpty()
                              ? QStringLiteral("%1 %2: keine").arg(wer, jahr)
                              : QStringLiteral("%1 %2: ganz %3 (100\u00A0%)").arg(wer, jahr, anteile.first()));
            } else if (!verteilung.isEmpty()) {
                Diagramm_Mit_Abbildung(QStringLiteral("DIAGRAMM%1").arg(3 * n - 1),
                                       {.Daten = verteilung,
                                        .Wertachse = QStringLiteral("Anzahl der Kaufverträge"),
                                        .Kategorieachse = QStringLiteral("Jahr"),
                                        .Titel = kopf,
                                        .Reihen_In = 2,
                                        .Typ = Diagramm::Torte_3D},
                                       abb(QStringLiteral("Verteilung auf ") + was));
            }
            if (!aenderung.isEmpty()) {
                Diagramm_Mit_Abbildung(
                    QStringLiteral("DIAGRAMM%1").arg(3 * n),
                    {.Daten = aenderung, .Wertachse = QStringLiteral("Prozent"), .Titel = kopf, .Reihen_In = 2},
                    abb(QStringLiteral("Änderung zum Vorjahr in Prozent")));
            }
        }
        Kriterien_Schreiben(E);
    } catch (const std::exception &e) {
        Fehler(e);
    }
    // Stands behind the catch, so that the tables are released and the placeholders cleared also
    // after an error.
    E.Tabellen_Freigeben();
    Typ_Beenden(E, 1);
}

void GMB_Texterzeugung::Schreibe_Typ23(TEintragNodeDataEinzeltabelle &E)
{
    // Serves types 2 and 3, so the type is taken from the entry and passed to the shared steps.
    const int typ = E.Get_Typ();
    if (!Typ_Beginnen(E, typ))
        return;
    TUtilsWord *w = m_word.get();
    const QString kopf = E.Get_Text_Individuell();
    try {
        E.Berechnen(false);
        if (E.Tabelle_Vorhanden()) {
            const QString text = Tabellentext(E.Get_Tabelle(), Word_Modus());
            // An empty table still gets its sheet and the criteria behind it, so the workbook
            // shows what was searched. The return skips the end of the method, which is why the
            // release and the closing step are done here too.
            if (!Hat_Daten(text)) {
                Blatt(text, QStringLiteral("1_") + kopf);
                Kriterien_Schreiben(E);
                if (Word_Modus()) {
                    w->Dokumentanfang();
                    w->Text_Ersetzen_Ab_Einfuegemarke(QStringLiteral("@ABB_DIAGRAMM1@"),
                                                      (typ == 2 ? QStringLiteral(" ") : QString()) + kKeineDaten);
                }
                E.Tabellen_Freigeben();
                Typ_Beenden(E, typ);
                return;
            }
            const QString jahre = Mitte(Zeile_Mit(text, QStringLiteral("Veränderung gegenüber")));
            if (Word_Modus() && !jahre.isEmpty()) {
                Diagramm_Mit_Abbildung(
                    QStringLiteral("DIAGRAMM1"),
                    {.Daten = jahre + u'#' + Mitte(Zeile_Mit(text, QStringLiteral("Anzahl Verträge"))) + u'#',
                     .Wertachse = QStringLiteral("Anzahl der Kaufverträge"),
                     .Kategorieachse = QStringLiteral("Jahr"),
                     .Titel = kopf},
                    QStringLiteral("Abb.: Anzahl der Kaufverträge"));
            }
            Blatt(text, QStringLiteral("1_") + kopf);
            Kriterien_Schreiben(E);
            if (Word_Modus()) {
                QString daten;
                const QStringList zeilen = Zeilen(text);
                for (qsizetype i = 0; i < zeilen.size(); ++i) {
                    // The number of contracts has a chart of its own above and would flatten
                    // nothing but confuse the scale of the prices here.
                    if (zeilen[i].contains(QStringLiteral("Anzahl Verträge")))
                        continue;
                    const QStringList c = Zellen(zeilen[i]);
                    if (typ == 3) {
                        // For type 3 the rows go into the chart as they are, without the last
                        // cell, which holds the change.
                        for (qsizetype s = 0; s + 1 < c.size(); ++s)
                            daten += c[s] + u';';
                        daten += u'#';
                        continue;
                    }
                    QString werte;
                    bool gefuellt = false;
                    for (qsizetype s = 1; s + 1 < c.size(); ++s) {
                        // Blanks are taken out first so that a cell of blanks counts as empty. A
                        // row without a single value is left out, as it would be a series without
                        // points.
                        const QString z = QString(c[s]).remove(u' ');
                        gefuellt = gefuellt || !z.isEmpty();
                        werte += z + u';';
                    }
                    if (!gefuellt)
                        continue;
                    const QString name = i == 2   ? QStringLiteral("Flächenumsatz (ha)")
                                         : i == 3 ? QStringLiteral("Geldumsatz (Mio. €)")
                                         : i == 4 ? QStringLiteral("Ø Kaufpreis (€/m²)")
                                                  : c.value(0);
                    daten += name + u';' + werte + u'#';
                }
                if (!daten.isEmpty()) {
                    Diagramm_Mit_Abbildung(QStringLiteral("DIAGRAMM2"),
                                           {.Daten = daten,
                                            .Kategorieachse = QStringLiteral("Jahr"),
                                            .Titel = kopf,
                                            .Typ = Diagramm::Linien_Punkte,
                                            .Datentabelle = true},
                                           QStringLiteral("Abb.: Kaufpreis, Geld- und Flächenumsatz"));
                }
            }
        }
    } catch (const std::exception &e) {
        Fehler(e);
    }
    E.Tabellen_Freigeben();
    Typ_Beenden(E, typ);
}

void GMB_Texterzeugung::Schreibe_Typ3_6(TEintragNodeDataTyp3 &E)
{
    if (!Typ_Beginnen(E, 3))
        return;
    TUtilsWord *w = m_word.get();
    const QString kopf = E.Get_Text_Individuell();
    try {
        E.Berechnen(false);
        if (E.Tabelle_Vorhanden()) {
            const TGMBErgebnisTabelle &t = E.Get_Tabelle();
            const QString text = Tabellentext(t, Word_Modus(), Ohne_Veraenderung(t));
            const QString alle = Tabellentext(t, false, Ohne_Veraenderung(t));
            const QStringList z = Zeilen(alle);
            // The head row keeps its label and loses the change column, so the years line up with
            // the values added next. Both are stored before the test for data, as the chart at the
            // end also draws on other entries.
            WTE_Jahre = z.value(0);
            Addiere_WTE_Reihe(QStringLiteral("3_6"),
                              WTE_Zeile(E.Rel_Kaufpreise_Ab_Baujahr(QStringLiteral("GEBAEUDE.BAUJAHR"), WTE_Ab())));
            // In the document an empty table becomes one line and the entry ends here. Without
            // Word the run goes on and the sheet is written.
            if (!Hat_Daten(text) && Word_Modus()) {
                w->Text_Einfuegen(kKeineDaten, -1);
                E.Tabellen_Freigeben();
                Typ_Beenden(E, 3);
                return;
            }
            Blatt(text, QStringLiteral("1_") + kopf);
            Kriterien_Schreiben(E);
            if (Word_Modus()) {
                // The marker gives the searches something to find: the first find sets the style,
                // the second leads back to the place after the new paragraph. Removing it leaves
                // the cursor where the table goes.
                const QString marke = QStringLiteral("@TABELLE_3_6@");
                w->Text_Einfuegen(marke, -1);
                w->Absatz_Einfuegen(1);
                w->Text_Suchen(marke);
                w->Formatvorlage_Setzen(91);
                w->Absatz_Einfuegen(1);
                w->Text_Suchen(marke);
                w->Text_Ersetzen_Ab_Einfuegemarke(marke, QString());
                Tabelle_36_Einfuegen(text);
            }
        }
    } catch (const std::exception &e) {
        Fehler(e);
    }
    E.Tabellen_Freigeben();
    Typ_Beenden(E, 3);
}

void GMB_Texterzeugung::Schreibe_Typ4(TEintragNodeDataTyp4 &E)
{
    if (!Typ_Beginnen(E, 4))
        return;
    TUtilsWord *w = m_word.get();
    const QString kopf = E.Get_Text_Individuell();
    try {
        E.Berechnen(false);
        if (E.Tabelle_Vorhanden(1)) {
            // Goes to the top once for the whole loop. The titles and tables are then searched for
            // from the cursor on, so the template has to hold them in the order of their numbers.
            if (Word_Modus())
                w->Dokumentanfang();
            const int u = E.Untertyp_Ist_Null() ? 0 : E.Get_Untertyp();
            const bool wte = u == 10 || u == 11;
            const bool gruppen = (u >= 1 && u <= 6) || wte;
            QList<int> tabellen;
            if (gruppen) {
                const TIndividualeinstellungen *ein = E.Einstellungen ? E.Einstellungen : &m_inhalt->Einstellungen;
                // With groups, tables 1, 2 and 6 are taken in any case and 3 to 5 where the
                // settings define the group: with group 3 alone set, the list is 1, 2, 3, 6.
                for (int k = 1; k <= 6; ++k)
                    if (k < 3 || k == 6 || ein->Gruppen(wte).Gesetzt(k))
                        tabellen << k;
            } else
                for (int k = 1; k <= 4; ++k)
                    if (E.Tabelle_Vorhanden(k) && !E.Tabellentitel[size_t(k - 1)].isEmpty())
                        tabellen << k;
            QString kategorien, preise;
            bool kriterien = false;
            for (const int k : tabellen) {
                // Table 4 gets no sheet here, so the criteria follow the sheets of the first
                // three. The flag keeps them from being written again after the loop, which does
                // it for the other cases.
                if (!gruppen && k == 4 && !kriterien) {
                    Kriterien_Schreiben(E);
                    kriterien = true;
                }
                const TGMBErgebnisTabelle &t = E.Get_Tabelle(k);
                const QString titel = E.Tabellentitel[size_t(k - 1)];
                if (Word_Modus())
                    w->Text_Ersetzen_Ab_Einfuegemarke(QStringLiteral("@TITEL_TABELLE%1@").arg(k), titel);
                // Tabelle_36_Einfuegen makes a record of each column behind the first, so a change
                // column left in would be printed as if it were a year.
                const QString text =
                    Tabellentext(t, false, Word_Modus() && wte ? Ohne_Veraenderung(t) : t.Spaltenanzahl());
                const QStringList zeilen = Zeilen(text);
                const bool daten = Hat_Daten(text);
                if (kategorien.isEmpty())
                    kategorien = u' ' + zeilen.value(0) + u'#';
                // The average price row of a table becomes one line of the chart, with the table's
                // title in place of the row's label: title "T" and "Ø ber. Kaufpreis
                // [€/m²];10;20;" give "T;10;20;". Tables without data add no line.
                for (const QString &z : zeilen)
                    if (daten && z.startsWith(QStringLiteral("Ø ber. Kaufpreis [€/m²]")))
                        preise += titel + u';' + z.mid(z.indexOf(u';') + 1) + u'#';
                // Table 1 alone feeds the WTE row; the others would add the same entry's figures
                // again.
                if (wte && k == 1)
                    Addiere_WTE_Reihe(u == 10 ? QStringLiteral("4_10") : QStringLiteral("4_11"),
                                      WTE_Zeile(E.Rel_Kaufpreise_Ab_Baujahr(
                                          E.Baujahrtabelle() + QStringLiteral(".BAUJAHR"), WTE_Ab())));
                if (gruppen || k <= 3)
                    Blatt(text, QStringLiteral("%1_").arg(k) + kopf);
                if (Word_Modus()) {
                    // Leaves the cursor at the table's place, where either the line or the table
                    // goes in.
                    w->Text_Ersetzen_Ab_Einfuegemarke(QStringLiteral("@TABELLE%1@").arg(k), QString());
                    if (!daten) {
                        // no frame of empty cells: a line says there were no sales
                        const QStringList jahre = E.Jahresliste();
                        w->Text_Einfuegen(Keine_Kauffaelle(jahre), 0);
                        w->Absatz_Einfuegen(1);
                    } else if (wte)
                        Tabelle_36_Einfuegen(text);
                    else
                        Tabelle_611_Einfuegen(text, u >= 7 && u <= 9);
                }
            }
            if (!kriterien)
                Kriterien_Schreiben(E);
            if (Word_Modus() && !preise.isEmpty()) {
                Diagramm_Mit_Abbildung(QStringLiteral("DIAGRAMM1"),
                                       {.Daten = kategorien + preise,
                                        .Kategorieachse = QStringLiteral("Jahr"),
                                        .Titel = QStringLiteral("Ø Kaufpreise (€/m²) für ") + kopf,
                                        .Typ = Diagramm::Linien_Punkte,
                                        .Datentabelle = true},
                                       QStringLiteral("Abb.: Ø Kaufpreise (€/m²)"));
            }
        }
    } catch (const std::exception &e) {
        // The tables inserted up to the error stay in the document, and the steps below still
        // close the entry.
        Fehler(e);
    }
    E.Tabellen_Freigeben();
    Typ_Beenden(E, 4);
}

// --- the condominium and building tables ------------------------------------------------------

struct GMB_Texterzeugung::Zelle {
    // The cells below are written as lists in the order of these fields: {c(1), 1, true} is a text
    // over one column in bold, and {} an empty cell. The widths of a row have to add up to the
    // columns of the table, 7 or 11.
    QString Text;
    int Breite = 1; // cells merged into this one
    bool Fett = false;
    bool Min_Max = false; // split in two holding "min" and "max"
    bool Links = false;
};

QList<QList<double>> GMB_Texterzeugung::Zellbreiten(int Spalten, const QList<QList<Zelle>> &Zeilen)
{
    // A column is as wide as its longest figure needs (a figure must not
    // break inside its cell); captions spanning columns break between
    // their words. Widths in characters, a column at least 5, a cell of
    // "min" and "max" 7.
    static const QRegularExpression zahl(QStringLiteral("^[-+]?[\\d.,]+$"));
    // The first pass looks at cells of one column: "1.234.567" has nine characters and widens its
    // column from 5 to 9. Other texts wait for the second pass, since they may break between
    // words.
    QList<double> spalte(Spalten, 5.0);
    for (const QList<Zelle> &zeile : Zeilen) {
        int s = 0;
        for (const Zelle &z : zeile) {
            if (s < Spalten && z.Breite == 1) {
                if (z.Min_Max)
                    spalte[s] = std::max(spalte[s], 7.0);
                else if (zahl.match(z.Text.trimmed()).hasMatch())
                    spalte[s] = std::max(spalte[s], double(z.Text.trimmed().size()));
            }
            s += z.Breite;
        }
    }
    // a caption breaks between its words, never inside one: the columns it
    // spans are together as wide as its longest word and a character beside it
    for (const QList<Zelle> &zeile : Zeilen) {
        int s = 0;
        for (const Zelle &z : zeile) {
            qsizetype wort = 0;
            for (const QString &w : z.Text.split(u' ', Qt::SkipEmptyParts))
                wort = std::max(wort, w.size());
            const int bis = std::min(s + z.Breite, Spalten);
            double breite = 0;
            for (int k = s; k < bis; ++k)
                breite += spalte[k];
            // What is missing is spread evenly over the spanned columns. "Grundstücksfläche" has
            // 17 characters and needs 18; over two columns of 5 that is 8 too few, so both grow by
            // 4 to 9. Later rows reckon with the widened columns.
            if (!z.Min_Max && bis > s && double(wort) + 1 > breite)
                for (int k = s; k < bis; ++k)
                    spalte[k] += (double(wort) + 1 - breite) / double(bis - s);
            s += z.Breite;
        }
    }
    QList<QList<double>> r;
    // The third pass adds the columns under each cell. A cell of "min" and "max" gives two halves,
    // so a row's list has one width for each cell it has in Word after the split.
    for (const QList<Zelle> &zeile : Zeilen) {
        QList<double> anteile;
        int s = 0;
        for (const Zelle &z : zeile) {
            double b = 0;
            for (int k = s; k < s + z.Breite && k < Spalten; ++k)
                b += spalte[k];
            s += z.Breite;
            if (z.Min_Max)
                anteile << b / 2 << b / 2;
            else
                anteile << b;
        }
        r << anteile;
    }
    return r;
}

void GMB_Texterzeugung::Tabelle_Schreiben(int Spalten, const QList<QList<Zelle>> &Zeilen)
{
    TUtilsWord &w = *m_word;
    w.Tabelle_Einfuegen(int(Zeilen.size()), Spalten);
    const auto schreibe = [&](const QString &text, bool fett, bool links) {
        w.Text_Einfuegen(text, links ? 0 : 1);
        w.Zeile_Formatieren(7, fett);
    };
    const QList<QList<double>> breiten = Zellbreiten(Spalten, Zeilen);
    // The cursor just moves forward, so a cell is merged or split when it is reached and filled
    // before the next step. The order of the cells in the list is therefore the order in the
    // table.
    for (qsizetype r = 0; r < Zeilen.size(); ++r)
        for (qsizetype i = 0; i < Zeilen[r].size(); ++i) {
            const Zelle &z = Zeilen[r][i];
            // The call takes the number of further cells: a width of 5 joins the next four to this
            // one.
            if (z.Breite > 1)
                w.Zellen_Verbinden(z.Breite - 1);
            if (z.Min_Max) {
                // After the split the next cell is the second half, which takes "max".
                w.Zellen_Teilen(2);
                schreibe(QStringLiteral("min"), false, false);
                w.Naechste_Zelle();
                schreibe(QStringLiteral("max"), false, false);
            } else
                schreibe(z.Text, z.Fett, z.Links);
            // the row's cells are all made: their widths
            if (i + 1 == Zeilen[r].size())
                w.Zeilenbreiten_Setzen(int(r), breiten[r]);
            // The widths above are set from the row's last cell, before this step leaves the row;
            // earlier the cells would not yet match the list of widths.
            w.Naechste_Zelle();
        }
}

namespace {

// A year without sales is one row that says so, without a frame of empty
// cells and ranges.
const QString kKeineKauffaelle = QStringLiteral("keine Kauffälle");

bool Ohne_Kauffaelle(const QString &Anzahl)
{
    // A blank number of sales is treated like "0", as the tables may leave the cell empty.
    return Anzahl.trimmed().isEmpty() || Anzahl.trimmed() == QLatin1String("0");
}

// The columns of a table text from the last down to the second, each as the
// list of its cells in row order (record cell 1 is the head row's cell).
QList<QStringList> Datensaetze(const QString &Tabellentext)
{
    QList<QStringList> zeilen;
    for (const QString &z : Zeilen(Tabellentext))
        zeilen << Zellen(z);
    QList<QStringList> r;
    const qsizetype a = zeilen.isEmpty() ? 0 : zeilen.first().size();
    // Turns the table on its side, last column first: the rows "Jahr;2019;2020;" and "n;3;5;" give
    // the records "2020", "5" and "2019", "3". A short row adds an empty cell, so the positions in
    // a record stay fixed. An empty text gives no records.
    for (qsizetype c = a - 1; c >= 1; --c) {
        QStringList d;
        for (const QStringList &z : zeilen)
            d << z.value(c);
        r << d;
    }
    return r;
}

} // namespace

void GMB_Texterzeugung::Tabelle_36_Einfuegen(const QString &Tabellentext)
{
    QList<QList<Zelle>> z;
    z << QList<Zelle> {{}, {}, {kWohnflaeche, 5, true, false, true}};
    z << QList<Zelle> {{},
                       {QStringLiteral("Anzahl Kauffälle"), 1, true},
                       {QStringLiteral("Anzahl Kauffälle"), 1, true},
                       {QStringLiteral("Ø €/m² Wohnfläche"), 2, true},
                       {QStringLiteral("Ø Wohnfläche [m²]"), 2, true}};
    for (const QStringList &d : Datensaetze(Tabellentext)) {
        // Counts from 1 like the cells of a record: 1 is the head, 2 the number of sales, 3 those
        // with a known living area, 4 to 6 the price with min and max, 7 to 9 the area likewise. A
        // cell the record lacks reads as empty.
        const auto c = [&](int j) { return d.value(j - 1); };
        if (Ohne_Kauffaelle(c(2))) {
            z << QList<Zelle> {{c(1), 1, true}, {kKeineKauffaelle, 6}};
            continue;
        }
        // A year takes two rows: the averages in bold, each over two columns, and below them the
        // pairs of min and max. Both rows fill the seven columns.
        z << QList<Zelle> {{c(1), 1, true}, {c(2)}, {c(3)}, {c(4), 2, true}, {c(7), 2, true}};
        z << QList<Zelle> {{}, {}, {QString(), 1, false, true}, {c(5)}, {c(6)}, {c(8)}, {c(9)}};
    }
    Tabelle_Schreiben(7, z);
}

void GMB_Texterzeugung::Tabelle_611_Einfuegen(const QString &Tabellentext, bool Nutzflaeche)
{
    // the area the table's right half reads: living area, or usable area
    const QString flaeche = Nutzflaeche ? QStringLiteral("Nutzfläche") : QStringLiteral("Wohnfläche");
    const QList<QStringList> saetze = Datensaetze(Tabellentext);
    if (Fehler_Anzeigen) {
        // One more than the records, so that twice this number covers the two head rows as well:
        // five years give 12 rows at the most, fewer when a year without sales takes one row.
        const qsizetype a = saetze.size() + 1;
        for (const QString &l :
             {QStringLiteral("=> Anfang Tabelle_611_Einfuegen"), QString(),
              QStringLiteral("DatenZeile = ") + Zeilen(Tabellentext).value(0),
              QStringLiteral("Anzahl_Jahre = %1").arg(a - 1), QStringLiteral("Max_Tab_Zeilen = %1").arg(2 * a),
              QString(), QStringLiteral("=> MSWord_Tabelle_anlegen"), QString()})
            Spur(l);
    }
    // The error ends here and not in Schreibe_Typ4, which can go on with its next table.
    try {
        QList<QList<Zelle>> z;
        z << QList<Zelle> {
            {}, {QString(), 5}, {QStringLiteral("Kauffälle, bei denen die %1 bekannt war").arg(flaeche), 5, true}};
        z << QList<Zelle> {{},
                           {QStringLiteral("Anzahl Kauffälle"), 1, true},
                           {QStringLiteral("Ø Gesamtkaufpreis [€]"), 2, true},
                           {QStringLiteral("Ø Grundstücksfläche [m²]"), 2, true},
                           {QStringLiteral("Anzahl Kauffälle"), 1, true},
                           {QStringLiteral("Ø €/m² ") + flaeche, 2, true},
                           {QStringLiteral("Ø %1 [m²]").arg(flaeche), 2, true}};
        for (const QStringList &d : saetze) {
            // The record is longer than that of Tabelle_36_Einfuegen: 3 to 5 are the total price
            // with min and max, 6 to 8 the plot area, 9 the sales with a known area, 10 to 12 the
            // price per square metre and 13 to 15 that area.
            const auto c = [&](int j) { return d.value(j - 1); };
            if (Ohne_Kauffaelle(c(2))) {
                // The year and a cell over the other ten columns make up the eleven of this table.
                z << QList<Zelle> {{c(1), 1, true}, {kKeineKauffaelle, 10}};
                continue;
            }
            z << QList<Zelle> {{c(1), 1, true}, {c(2)},           {c(3), 2, true}, {c(6), 2, true},
                               {c(9)},          {c(10), 2, true}, {c(13), 2, true}};
            z << QList<Zelle> {{},     {QString(), 1, false, true}, {c(4)},  {c(5)},  {c(7)},
                               {c(8)}, {QString(), 1, false, true}, {c(11)}, {c(12)}, {c(14)},
                               {c(15)}};
        }
        Tabelle_Schreiben(11, z);
        if (Fehler_Anzeigen) {
            Spur(QStringLiteral("=> OK MSWord_Tabelle_anlegen"));
            Spur(QStringLiteral("--------------------------------------"));
        }
    } catch (const std::exception &e) {
        Fehler(e);
    }
}
