/*
 * Builds the derivation report in memory as five sheets of text with bold, strike-through and
 * frame marks, then copies them to an xlsx workbook. Sammle_Kopf writes titles, criteria and the
 * list of step 1; Sammle_Zonen then appends one block per zone to sheets 2 to 5; Schreiben turns
 * the result into a file. Most output goes to a sheet's running row Zeile, so the order of these
 * calls is the order on paper. The tree of step 2 decides which zones appear, and the trees of the
 * later steps are searched by zone name. Missing trees or sources shorten the report instead of
 * stopping it.
 */
#include "landvalues/ableitung/brwableitungsbericht.h"

#include "core/qzexception.h"
#include "dataanalysis/datenanalyse_mappe.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwauswahlzustand.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"
#include "search/engine/tsucheauswertung.h"
#include "search/engine/tsuchehilfslisten.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace qz::brw {

namespace {

// The sheets: name, columns of the block, width of column A, of the
// columns after it up to the last sized one, row height.
struct Blattart {
    const char *name;
    // Width of the sheet's buffer, in columns counted from 1.
    int spalten;
    double breiteA, breite;
    // Counted from 1 as well. Sheet 1 has a block of 10 columns but 15 here, so at least columns B
    // to O get the width.
    int letzte_Breite;
    // In points, as libxlsxwriter takes row heights, while column widths are in characters.
    double hoehe;
};
// Entry k - 1 belongs to sheet k; the constructor, Blattname and Schreiben all rely on that.
constexpr std::array<Blattart, TBRWAbleitungsbericht::kBlaetter> kBlattarten = {{
    {"Schritt 1", 10, 16, 16, 15, 15},
    {"Schritt 2", 15, 28, 20, 15, 12},
    {"Schritt 3", 31, 13, 13, 31, 12},
    {"Schritt 4", 7, 15, 15, 15, 12},
    {"Schritt 5", 7, 15, 15, 15, 12},
}};

// A column of a table: the two header rows and, for the factor columns of
// step 3, the node's text shown.
struct Tabellenspalte {
    const char *kopf1;
    const char *kopf2;
    // Key looked up in the column names of the node class. It stays null for columns whose text is
    // supplied in another way.
    const char *faktor = nullptr;
};

// the sales of step 3 (columns 1 to 3 come from the node itself)
const std::array<Tabellenspalte, 31> kVertraege3 = {{
    {"Vertrag", ""},
    {"ber. Kaufpreis", "[€/m²]"},
    {"angep. Kaufpreis", "[€/m²]"},
    {"(Erschließung)", "Beitrag [€/m²]", "ERSCHLIESSUNG_BEITRAG"},
    {"Faktor", "", "FAKTOR"},
    {"allgemeine", "Wertverhältnisse", "FAKTOR_WERTVERHAELTNISSE"},
    {"Lage in der", "BRW-Zone", "FAKTOR_LAGE"},
    {"Himmels-", "richtung", "FAKTOR_HIMMELSRICHTUNG"},
    {"im Erschlies-", "sungssystem", "FAKTOR_ERSCHLIESSUNGSSYSTEM"},
    {"Sonstige", "", "FAKTOR_SONSTIGE"},
    {"Grundstücks-", "fläche", "FAKTOR_FLAECHE"},
    {"Tiefe", "", "FAKTOR_TIEFE"},
    {"Breite", "", "FAKTOR_BREITE"},
    {"Zuschnitt", "", "FAKTOR_ZUSCHNITT"},
    {"GFZ", "", "FAKTOR_GFZ"},
    {"GRZ", "", "FAKTOR_GRZ"},
    {"BMZ", "", "FAKTOR_BMZ"},
    {"Art der", "baul. Nutzung", "FAKTOR_ART_BAUL_NUTZUNG"},
    {"Bauweise", "", "FAKTOR_BAUWEISE"},
    {"Vollgeschosse", "", "FAKTOR_VOLLGESCHOSSE"},
    {"überwiegende", "Nutzungsart", "FAKTOR_UEBERW_NUTZUNGSART"},
    {"Höhenlage in", "der Gemeinde", "FAKTOR_LAGE_GEMEINDE"},
    {"Entfernung zum", "nächsten Ort", "FAKTOR_ENTFERNUNG_ORT"},
    {"Entf. Grdst.", "Erwerber", "FAKTOR_ENTFERNUNG_ERWERBER"},
    {"Wege-", "erschließung", "FAKTOR_WEGEERSCHLIESSUNG"},
    {"Waldrand", "", "FAKTOR_WALDRAND"},
    {"Hängigkeit", "", "FAKTOR_HAENGIGKEIT"},
    {"Güteklasse", "", "FAKTOR_GUETEKLASSE"},
    {"Ackerzahl", "", "FAKTOR_ACKERZAHL"},
    {"Grünlandzahl", "", "FAKTOR_GRUENLANDZAHL"},
    {"Wartezeit", "", "FAKTOR_WARTEZEIT"},
}};

// the previous values of step 3: their own first columns, then factor
// columns of the sales' table by name, two of them with captions of their own
std::vector<Tabellenspalte> BRW3_Spalten()
{
    // These three have no key; Zone_Schritt3 supplies their texts in the same order, ahead of the
    // factors.
    std::vector<Tabellenspalte> l = {{"Stichtag", ""}, {"alter BRW", "[€/m²]"}, {"angep. BRW", "[€/m²]"}};
    // The order here is the order in the report. An empty second part borrows the captions of the
    // sales table, a filled one replaces them. With the three columns above this makes 19.
    const std::pair<const char *, Tabellenspalte> faktoren[] = {
        {"ERSCHLIESSUNG_BEITRAG", {}},
        {"FAKTOR", {}},
        {"FAKTOR_WERTVERHAELTNISSE", {"allg. Wert-", "verhältnisse", "FAKTOR_WERTVERHAELTNISSE"}},
        {"FAKTOR_SONSTIGE", {}},
        {"FAKTOR_FLAECHE", {}},
        {"FAKTOR_TIEFE", {}},
        {"FAKTOR_BREITE", {}},
        {"FAKTOR_GFZ", {}},
        {"FAKTOR_GRZ", {}},
        {"FAKTOR_BMZ", {}},
        {"FAKTOR_ART_BAUL_NUTZUNG", {}},
        {"FAKTOR_BAUWEISE", {}},
        {"FAKTOR_VOLLGESCHOSSE", {}},
        {"FAKTOR_UEBERW_NUTZUNGSART", {"überwiegende", "Nutzung", "FAKTOR_UEBERW_NUTZUNGSART"}},
        {"FAKTOR_HAENGIGKEIT", {}},
        {"FAKTOR_GUETEKLASSE", {}},
    };
    for (const auto &[name, eigen] : faktoren) {
        // A set key marks an entry with captions of its own.
        if (eigen.faktor) {
            l.push_back(eigen);
            continue;
        }
        // A name that the sales table does not contain adds no column at all, so a new factor has
        // to be entered there first or given its own captions here.
        for (const Tabellenspalte &s : kVertraege3)
            if (s.faktor && std::strcmp(s.faktor, name) == 0)
                l.push_back(s);
    }
    return l;
}
// Built once at program start. It must stay below kVertraege3, from which it copies, since objects
// in one source file are initialised in the order they are written.
const std::vector<Tabellenspalte> kBRW3 = BRW3_Spalten();

// Entry rows fill only the first four columns; the last three belong to the closing row with the
// averages.
const std::array<Tabellenspalte, 7> kVertraege4 = {{
    {"Vertrag", ""},
    {"Auswahl", "(X) Ein / (-) Aus"},
    {"angep. Kaufpreis", "[€/m²]"},
    {"Gewicht", ""},
    {"gew. Ø KP", "[€/m²]"},
    {"Verhältnis Ø KP /", "Ø BRW"},
    {"Differenz Ø KP -", "Ø BRW [€/m²]"},
}};

// Here too the last column is filled by the closing row alone.
const std::array<Tabellenspalte, 5> kBRW4 = {{
    {"BRW", ""},
    {"Auswahl", "(X) Ein / (-) Aus"},
    {"ang. BRW", "[€/m²]"},
    {"Gewicht", ""},
    {"gew. Ø BRW", "[€/m²]"},
}};

// Holds a single row of values, which Zone_Schritt5 hands over as the closing row.
const std::array<Tabellenspalte, 7> kSchritt5 = {{
    {"vorl. BRW", "(Vorschlag) [€/m²]"},
    {"letzter BRW", "[€/m²]"},
    {"Verhältnis", "vorl./letzter"},
    {"Kaufpreismittel", "[€/m²]"},
    {"Gewicht", ""},
    {"BRW-Mittel", "[€/m²]"},
    {"Gewicht", ""},
}};

// Writes the two header rows of a table at the sheet's running row.
template <class Spaltenliste>
void Kopf(BRWBerichtBlatt &Blatt, const Spaltenliste &Spalten)
{
    // Both rows are written even where the second captions are blank, so the data starts two rows
    // below the top of the table.
    QStringList k1, k2;
    for (const Tabellenspalte &s : Spalten) {
        k1 << QString::fromUtf8(s.kopf1);
        k2 << QString::fromUtf8(s.kopf2);
    }
    Blatt.Schreibe(k1);
    Blatt.Schreibe(k2);
}

// The position of a factor column in a node's texts.
template <size_t N>
int Faktorindex(const std::array<const char *, N> &Spalten, const char *Name)
{
    // A null name skips the loop and gives -1, the same answer as an unknown one.
    for (size_t i = 0; Name && i < N; ++i)
        if (std::strcmp(Spalten[i], Name) == 0)
            return static_cast<int>(i);
    return -1;
}

// The texts of a table row from column 4 on: the node's factor texts.
template <class Spaltenliste, size_t M>
QStringList Faktortexte(const Spaltenliste &Tabelle, const std::array<const char *, M> &Spalten,
                        const std::array<QString, M> &Faktoren)
{
    QStringList l;
    // Starts at 3 because the caller supplies the first three cells.
    for (size_t i = 3; i < Tabelle.size(); ++i) {
        const int k = Faktorindex(Spalten, Tabelle[i].faktor);
        // A column without a counterpart in the node still gets an empty text, otherwise the
        // factors after it would slide one column to the left.
        l << (k < 0 ? QString() : Faktoren[static_cast<size_t>(k)]);
    }
    return l;
}

// A framed table of a zone: its two header rows, one row per entry of the
// zone's node that holds that data class (the first cell struck through
// when the entry is excluded or its check box cleared), then the closing
// row when there is one, and a blank row. The row giver takes the entry and,
// when it asks for it, the entry's check state.
template <class Eintrag, class Spaltenliste, class Zeilengeber>
void Tabelle(BRWBerichtBlatt &Blatt, const Spaltenliste &Spalten, const BRWKnoten *Zone, Zeilengeber Zeile,
             const QStringList &Schluss = {})
{
    // Kept for the frame. With the header at row 10, three entries and a closing row, the entries
    // fill rows 12 to 14, the closing row is 15, the frame spans 10 to 15 and the next output
    // starts at 17.
    const int kopf = Blatt.Zeile;
    Kopf(Blatt, Spalten);
    // A null zone gives no entry rows; the header, the frame and any closing row are still
    // written.
    for (int k = 0; Zone && k < Zone->Anzahl_Kinder(); ++k) {
        const BRWKnoten &e = *Zone->Kind(k);
        const auto *d = e.Daten_als<Eintrag>();
        // Children of another data class are passed over without leaving a gap.
        if (!d)
            continue;
        // Decided at compile time by the parameters of the row giver. Only a giver that takes the
        // check state needs an entry class with Ausreisser, because the other branch is not
        // compiled for it.
        if constexpr (std::is_invocable_v<Zeilengeber, const Eintrag &, Qt::CheckState>) {
            // Comes before Schreibe, which moves Zeile on; afterwards the mark would land on the
            // next row. A partly checked entry is not struck through.
            if (d->Ausreisser || e.Markierung == Qt::Unchecked)
                Blatt.Durchstreichen(1, Blatt.Zeile);
            Blatt.Schreibe(Zeile(*d, e.Markierung));
        } else {
            Blatt.Schreibe(Zeile(*d));
        }
    }
    if (!Schluss.isEmpty())
        Blatt.Schreibe(Schluss);
    Blatt.Rahmen(1, kopf, int(Spalten.size()), Blatt.Zeile - 1);
    Blatt.Leerzeile();
}

// The top-level node whose caption is the zone's name (blanks around not
// counted); null when there is none.
const BRWKnoten *Finde_Zone(const BRWAbleitungsbaum *Baum, const QString &Zone)
{
    if (!Baum)
        return nullptr;
    // Both names are trimmed, so " 12 " finds "12". If a caption occurs twice, the first node is
    // taken.
    const QString name = Zone.trimmed();
    for (int i = 0; i < Baum->Anzahl_Oben(); ++i) {
        const BRWKnoten *k = Baum->Oben(i);
        if (k->Daten() && k->Daten()->Get_Bezeichnung().trimmed() == name)
            return k;
    }
    return nullptr;
}

// The progress window of a run over zones: shown when made, closed when
// gone (also when the run fails).
class Fortschritt
{
public:
    // Each callback may be unset; the report is then collected without a progress display.
    Fortschritt(const Schritt1Rueckmeldung &r, const QString &Text, int Schritte)
        : m_r(r)
    {
        if (m_r.Fortschritt_Start)
            m_r.Fortschritt_Start(Text, Schritte);
    }
    ~Fortschritt()
    {
        if (m_r.Fortschritt_Ende)
            m_r.Fortschritt_Ende();
    }
    void Schritt() const
    {
        if (m_r.Fortschritt_Schritt)
            m_r.Fortschritt_Schritt();
    }

private:
    // Only a reference, so the callbacks must outlive this object; both users pass the report's
    // own member.
    const Schritt1Rueckmeldung &m_r;
};

// The mark of step 4's check box.
QString Auswahlzeichen(Qt::CheckState Zustand)
{
    switch (Zustand) {
    case Qt::Unchecked: return QStringLiteral("—");
    case Qt::Checked: return QStringLiteral("X");
    // A partly checked box leaves the cell blank.
    default: return {};
    }
}

QString Zweistellig(double x)
{
    return text::formatFloat(QStringLiteral("0.00"), x);
}

// The displayed text of a field of the characteristic choice.
QString Feldtext(const BRWAuswahlZeile &Zeile, double Wert)
{
    // Whole-number fields are rounded and never shown below 1: 2.5 becomes "3" and 0.3 becomes
    // "1". The others get two decimals.
    return Zeile.ganzzahlig ? QString::number(std::max(1, qRound(Wert))) : Zweistellig(Wert);
}

} // namespace

QString Berichtsname_Vorschlag(const QString &Ordner, const QString &Benutzer, const QDate &Stichtag,
                               const QString &Gruppenname)
{
    QString o = Ordner;
    // Either kind of slash counts as a separator. An empty folder stays empty, because a slash
    // added to it would point to the root.
    if (!o.isEmpty() && !o.endsWith(QLatin1Char('/')) && !o.endsWith(QLatin1Char('\\')))
        o += QLatin1Char('/');
    // For folder "D:/Berichte" and user "abc" without a group this gives "D:/Berichte/abc
    // Ableitung BRW.xlsx"; with a group, the date and the group name take the place of the fixed
    // words.
    if (Gruppenname.isEmpty())
        return o + Benutzer + QStringLiteral(" Ableitung BRW.xlsx");
    return o + Benutzer + QLatin1Char(' ') + text::dateToStr(Stichtag) + QLatin1Char(' ') + Gruppenname
           + QStringLiteral(".xlsx");
}

// The ending is compared without regard to case: "a.XLSX" stays as it is, while "a.xls" becomes
// "a.xls.xlsx".
QString Berichtsname(const QString &Name)
{
    return Name.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? Name : Name + QStringLiteral(".xlsx");
}

// "1|3" becomes "1 ODER 3" and "5:9" becomes "5 BIS 9". The words bring their own blanks, so a
// leading backslash yields a text that starts with one.
QString Kriterium_in_Worten(const QString &Text)
{
    QString t;
    for (const QChar c : Text) {
        if (c == QLatin1Char('|'))
            t += QStringLiteral(" ODER ");
        else if (c == QLatin1Char('\\'))
            t += QStringLiteral(" NICHT ");
        else if (c == QLatin1Char(':'))
            t += QStringLiteral(" BIS ");
        else
            t += c;
    }
    return t;
}

TBRWAbleitungsbericht::TBRWAbleitungsbericht(const BRWBerichtEingabe &Eingabe, BRWBerichtQuellen Quellen)
    : m_ein(Eingabe)
    , m_quellen(std::move(Quellen))
{
    // Gives each buffer its column count before anything is written to it.
    for (int k = 1; k <= kBlaetter; ++k)
        B(k) = BRWBerichtBlatt(kBlattarten[static_cast<size_t>(k - 1)].spalten);
}

QString TBRWAbleitungsbericht::Blattname(int k)
{
    // The checked access throws for a number outside 1 to 5.
    return QString::fromUtf8(kBlattarten.at(static_cast<size_t>(k - 1)).name);
}

// Without the settings of step 1 the report is laid out as for zones. Sort mode 0 has the same
// meaning here as in the button captions.
bool TBRWAbleitungsbericht::Nach_Zone() const
{
    return !m_ein.Schritt1 || m_ein.Schritt1->Sortierung == 0;
}

// Call it before Sammle_Zonen, whose blocks have to follow these titles. On sheet 1 the selection
// criteria must also precede the list of zones. The criteria of steps 3 to 5 are called
// unconditionally because they cope with missing sources themselves.
void TBRWAbleitungsbericht::Sammle_Kopf()
{
    if (m_ein.Suche)
        Kopf_Schritt1();
    if (m_ein.Auswahl)
        Kriterien_Schritt2();
    Kriterien_Schritt3();
    Kriterien_Schritt4_5();
    if (m_ein.Schritt1 && m_ein.Baum1)
        Liste_Schritt1();
}

void TBRWAbleitungsbericht::Kopf_Schritt1()
{
    BRWBerichtBlatt &b = B(1);
    // Puts the group name in row 1 and the date in row 3, the two rows of sheet 1 that Schreiben
    // sets in larger type; an extra line before them would shift that.
    if (!m_ein.Gruppenname.isEmpty()) {
        b.Schreibe({QStringLiteral("Gruppierung: ") + m_ein.Gruppenname}, true);
        b.Leerzeile();
        b.Schreibe({QStringLiteral("Stichtag: ") + text::dateToStr(m_ein.Stichtag)}, true);
        b.Leerzeile();
    }
    b.Schreibe({QStringLiteral("Selektionskriterien")}, true);
    if (const qz::search::Kriteriensammlung *h = m_ein.Suche ? &m_ein.Suche->Anfrage().Kriterien : nullptr) {
        for (int i = 0; i < h->Kriterium_Beschriftungen.size(); ++i) {
            const QString titel = h->Kriterium_Beschriftungen[i];
            // Captions and texts are paired by position; a missing text reads as empty. It is
            // written to the third column, leaving the second blank.
            QString text = h->Kriterium_Texte.value(i);
            if (titel.startsWith(QStringLiteral("Zur Auswertung / Bewertung")))
                text = Kriterium_in_Worten(text);
            // the captions of the criteria forms mostly end with their colon already
            b.Schreibe({titel.endsWith(QLatin1Char(':')) ? titel : titel + QLatin1Char(':'), QString(), text});
        }
    }
    b.Leerzeile();
    if (const TBRWAbleitungSchritt1 *s = m_ein.Schritt1) {
        const bool zone = Nach_Zone();
        // The minimum count and the look-back for previous values are listed only when sorting by
        // zone, which also decides the wording of the line between them.
        if (zone)
            b.Schreibe({QStringLiteral("Mindestanzahl Kaufpreise: ") + QString::number(s->Mindestanzahl)});
        b.Schreibe({(zone ? QStringLiteral("Maximale Rückschau für Kaufpreise: ")
                          : QStringLiteral("Rückschau für Kaufpreise: "))
                    + QString::number(s->Rueckschau_KP)});
        if (zone)
            b.Schreibe(
                {QStringLiteral("Maximale Rückschau für Bodenrichtwerte: ") + QString::number(s->Rueckschau_BRW)});
        b.Schreibe({s->Rueckschau_RegJahr ? QStringLiteral("Rückschau erfolgt über Reg.-Nr.")
                                          : QStringLiteral("Rückschau erfolgt über Vertragsdatum")});
    }
    b.Leerzeile();
}

void TBRWAbleitungsbericht::Kriterien_Schritt2()
{
    BRWBerichtBlatt &b = B(2);
    b.Schreibe({QStringLiteral("Schritt 2: Definition der Grundinformationen und Durchschnitt der Merkmale")}, true);
    b.Leerzeile();
    b.Schreibe({QStringLiteral("Kriterien zur Mittelbildung")}, true);
    // Dereferenced without a test; Sammle_Kopf calls this function only when the choice is
    // present.
    const BRWAuswahlZustand &a = *m_ein.Auswahl;
    for (const BRWAuswahlZeile &z : BRWAuswahlZeilen()) {
        const BRWAuswahlWert &w = a.Wert(z.merkmal);
        // A characteristic needs both: being shown for the current choice and being selected.
        if (!a.Sichtbar(z.merkmal) || !w.gewaehlt)
            continue;
        QString t = QString::fromUtf8(z.beschriftung) + QLatin1Char(':');
        const QString einheit = QString::fromUtf8(z.einheit);
        // Each part appears only if the characteristic has that field. A whole-number one with
        // limit 20 and rounding 5 but no range reads "Ausreißerschranke: ±20% Rundung auf: 5" plus
        // its unit.
        if (z.schranke.vorhanden())
            t += QStringLiteral(" Ausreißerschranke: ±") + Feldtext(z, w.schranke) + QLatin1Char('%');
        if (z.bereich.vorhanden())
            t += QStringLiteral(" Grenzbereich: ") + QString::fromUtf8(z.zeichen) + Feldtext(z, w.bereich) + einheit;
        if (z.rundung.vorhanden())
            t += QStringLiteral(" Rundung auf: ") + Feldtext(z, w.rundung) + einheit;
        b.Schreibe({t});
    }
    b.Leerzeile();
    b.Schreibe({QStringLiteral("Anmerkung: durchgestrichene Werte gehen nicht in die Berechnung ein")});
    b.Leerzeile();
}

void TBRWAbleitungsbericht::Kriterien_Schritt3()
{
    BRWBerichtBlatt &b = B(3);
    b.Schreibe({QStringLiteral("Schritt 3: Anpassung der Kaufpreise und der Vorgängerrichtwerte  an die allg. "
                               "Wertverhältnisse zum BRW-Stichtag und die Definition des BRW")},
               true);
    b.Leerzeile();
    b.Schreibe({QStringLiteral("Kriterien zur Anpassung")}, true);
    // Without a source the list is empty and the sheet keeps just its title and caption.
    const QList<TAnpassungseinstellung> liste =
        m_quellen.Anpassungen ? m_quellen.Anpassungen(m_ein.Gruppe) : QList<TAnpassungseinstellung>();
    bool geschrieben = false;
    for (const TAnpassungseinstellung &e : liste) {
        // Settings with any other value of Auswahl are left out of the report.
        if (e.Auswahl != 1)
            continue;
        const TBRWBerechnungsart art = Get_Berechnungsart(e.Art_Berechnung);
        // Both texts go into one arg call, so a percent sign with a digit inside the first is not
        // taken for a placeholder.
        QString t = QStringLiteral("%1: Berechnungsbasis: %2")
                        .arg(Get_BRWMerkmal_Bezeichnung(Get_BRWMerkmal(e.Art)), Get_Berechnungsart_Bezeichnung(art));
        // Three kinds of calculation add details; any other kind ends after its name.
        if (art == TBRWBerechnungsart::Oertlich) {
            if (!e.Quelle.isEmpty())
                t += QStringLiteral(" Quelle:") + e.Quelle;
            if (!e.Gruppe.isEmpty())
                t += QStringLiteral(" Gruppe:") + e.Gruppe;
        } else if (art == TBRWBerechnungsart::Prozent_Jahr) {
            // A missing percentage is printed as 0. The format drops trailing zeros, so 2.50 shows
            // as 2.5.
            t += QStringLiteral("Prozentsatz:") + text::formatFloat(QStringLiteral("0.##"), e.Prozent.value_or(0));
        } else if (art == TBRWBerechnungsart::Individuell) {
            t += QStringLiteral("Faktor: ") + text::formatFloat(QStringLiteral("0.##"), e.Faktor.value_or(0));
        }
        b.Schreibe({t});
        geschrieben = true;
    }
    // The blank row separates criteria from the zones, so it is written only when at least one
    // criterion was.
    if (geschrieben)
        b.Leerzeile();
}

void TBRWAbleitungsbericht::Kriterien_Schritt4_5()
{
    // Fetched once for both sheets. When it is missing, titles and the note remain and just the
    // lines with values drop out.
    const std::optional<BRWBerichtEinstellung> e =
        m_quellen.Einstellung ? m_quellen.Einstellung(m_ein.Gruppe) : std::nullopt;
    const bool zone = Nach_Zone();
    const auto gewichtung = [](bool reziprok) {
        return reziprok ? QStringLiteral("reziprok zum Alter") : QStringLiteral("gleichgewichtig");
    };

    BRWBerichtBlatt &b4 = B(4);
    b4.Schreibe({QStringLiteral("Schritt 4: Durchschnitt der angepassten Kaufpreise und der angepassten "
                                "Vorgängerbodenrichtwerte und Vergleich der Ergebnisse")},
                true);
    b4.Leerzeile();
    b4.Schreibe({QStringLiteral("Kriterien zur Anpassung")}, true);
    if (e) {
        b4.Schreibe({QStringLiteral("Ausschlussgrenzen für die angepassten Kaufpreise: ")
                     + Zweistellig(e->Ausschlussgrenze_KP)});
        b4.Schreibe({QStringLiteral("Gewichtung der angepassten Kaufpreise: ") + gewichtung(e->Gewichtung_KP)});
        // Groups other than zones get no lines about previous values, here and again on sheet 5.
        if (zone) {
            b4.Schreibe(
                {QStringLiteral("Ausschlussgrenzen für die angepassten BRW: ") + Zweistellig(e->Ausschlussgrenze_BRW)});
            b4.Schreibe({QStringLiteral("Gewichtung der angepassten BRW: ") + gewichtung(e->Gewichtung_BRW)});
        }
    }
    b4.Leerzeile();
    b4.Schreibe({QStringLiteral("Anmerkung: durchgestrichene Verträge gehen nicht in die Berechnung ein")});
    b4.Leerzeile();

    BRWBerichtBlatt &b5 = B(5);
    b5.Schreibe({QStringLiteral("Schritt 5: Vorläufiger Bodenrichtwert (Vorschlag)")}, true);
    b5.Leerzeile();
    b5.Schreibe({QStringLiteral("Kriterien zur Anpassung")}, true);
    if (e) {
        // A percentage is printed only for individual weighting; otherwise the text names the rule
        // by count.
        b5.Schreibe(
            {QStringLiteral("Gewichtung des Kaufpreismittels: ")
             + (e->Mittel_KP_individuell ? QStringLiteral("individuell: ") + Zweistellig(e->Mittel_KP_Prozent)
                                         : QStringLiteral("entsprechend der Anzahl der verwendeten Kaufpreise"))});
        if (zone)
            b5.Schreibe({QStringLiteral("Gewichtung des BRW-Mittels: ")
                         + (e->Mittel_BRW_individuell
                                ? QStringLiteral("individuell: ") + Zweistellig(e->Mittel_BRW_Prozent)
                                : QStringLiteral("entsprechend der doppelten Anzahl der verwendeten BRW"))});
    }
    b5.Leerzeile();
}

void TBRWAbleitungsbericht::Liste_Schritt1()
{
    BRWBerichtBlatt &b = B(1);
    const BRWAbleitungsbaum &baum = *m_ein.Baum1;
    // Has to be a named variable: a temporary would be destroyed, and the progress closed, at the
    // end of this line.
    const Fortschritt f(Rueckmeldung, QStringLiteral("Ausgabe Schritt 1"), baum.Anzahl_Oben());
    b.Schreibe({QStringLiteral("Schritt 1: ")}, true);
    b.Leerzeile();
    for (int i = 0; i < baum.Anzahl_Oben(); ++i) {
        const BRWKnoten &zone = *baum.Oben(i);
        if (const auto *z = zone.Daten_als<TBRWNodeData>()) {
            // The count covers all children of the node, while the rows below list only those
            // holding contract data.
            b.Schreibe({QStringLiteral("BRW-Nr.: ") + z->Zone,
                        QStringLiteral("Anzahl Verträge: ") + QString::number(zone.Anzahl_Kinder()),
                        QStringLiteral("BRW: ") + Betrag_Text(z->BRW_Wert) + QStringLiteral(" (")
                            + text::dateToStr(z->BRW_Stichtag) + QLatin1Char(')')},
                       true);
            // Noted before the header is written. With the header at row 20 and three sales the
            // frame covers rows 20 to 23; the bold zone line above stays outside.
            const int kopf = b.Zeile;
            b.Schreibe({QStringLiteral("Vertrag"), QStringLiteral("ber. Kaufpreis")});
            for (int k = 0; k < zone.Anzahl_Kinder(); ++k)
                if (const auto *v = zone.Kind(k)->Daten_als<TVertragNodeData>())
                    b.Schreibe({v->Get_Bezeichnung(), Betrag_Text(v->Kaufpreis_bereinigt)});
            b.Rahmen(1, kopf, 2, b.Zeile - 1);
            b.Leerzeile();
        }
        // Stands outside the test so that nodes without zone data count too, as they do in the
        // total given at the start.
        f.Schritt();
    }
}

void TBRWAbleitungsbericht::Sammle_Zonen()
{
    // This tree leads the report; a zone found only in the trees of later steps is not printed.
    if (!m_ein.Baum2)
        return;
    const BRWAbleitungsbaum &baum = *m_ein.Baum2;
    const Fortschritt f(Rueckmeldung, QStringLiteral("Ausgabe Komplett"), baum.Anzahl_Oben());
    for (int i = 0; i < baum.Anzahl_Oben(); ++i) {
        const BRWKnoten &zone = *baum.Oben(i);
        const QString name = zone.Daten() ? zone.Daten()->Get_Bezeichnung() : QString();
        // Each sheet from 2 to 5 gets the zone heading, even if the step behind it has nothing to
        // show, so the zones keep the same order on all of them.
        for (int k = 2; k <= kBlaetter; ++k) {
            B(k).Schreibe({QStringLiteral("Bodenrichtwertzone: ") + name}, true);
            B(k).Leerzeile();
        }
        Zone_Schritt2(zone);
        // One tree is enough; the table of the missing one then appears with its header only.
        if (m_ein.Vertraege3 || m_ein.BRW3)
            Zone_Schritt3(name);
        if (m_ein.Vertraege4 || m_ein.BRW4)
            Zone_Schritt4(name);
        // the table of step 5 ends with the zone's blank row
        if (m_ein.Schritt5)
            Zone_Schritt5(name);
        else
            B(5).Leerzeile();
        f.Schritt();
    }
}

void TBRWAbleitungsbericht::Zone_Schritt2(const BRWKnoten &Zone)
{
    BRWBerichtBlatt &b = B(2);
    const auto *z = Zone.Daten_als<TBRWNodeData>();
    // -1 when the node holds no zone data; the sources are still asked with it.
    const int id = z ? z->ID : -1;
    // This block is placed by absolute rows, because it is filled column by column and the running
    // row only moves downwards.
    const int kopf = b.Zeile;
    b.Setze(1, kopf, QStringLiteral("Vertrag"));
    const QStringList vertraege = m_quellen.Vertraege ? m_quellen.Vertraege(id) : QStringList();
    for (int i = 0; i < vertraege.size(); ++i)
        b.Setze(1, kopf + 1 + i, vertraege[i]);
    // Leaves one blank row after the contracts. With the header at row 5 and three contracts these
    // use rows 6 to 8, the mean stands in row 10, sigma in 11 and the count in 12.
    const int mittel = kopf + vertraege.size() + 2;
    b.Setze(1, mittel, QStringLiteral("Mittelwert: "));
    b.Setze(1, mittel + 1, QStringLiteral("Sigma: "));
    b.Setze(1, mittel + 2, QStringLiteral("Anzahl (für Mittelwertberechnung): "));
    // Column 1 holds the labels; each child with mean values takes the next column, and other
    // children use up none.
    int spalte = 1;
    for (int k = 0; k < Zone.Anzahl_Kinder(); ++k) {
        const auto *m = Zone.Kind(k)->Daten_als<TMittelwertNodeData>();
        if (!m)
            continue;
        ++spalte;
        b.Setze(spalte, kopf, m->Get_Bezeichnung());
        if (m_quellen.Werte)
            for (const TMerkmalNodeData &w : m_quellen.Werte(id, m->Merkmal)) {
                // Values find their row by the contract's caption, so they may arrive in any
                // order. A value whose contract is not in the list is dropped, and a caption
                // listed twice leads to its first row.
                const int i = vertraege.indexOf(w.Get_Bezeichnung());
                if (i < 0)
                    continue;
                b.Setze(spalte, kopf + 1 + i, w.Wert);
                // The outlier stays readable but is struck through, as the note at the top of the
                // sheet explains.
                if (w.Ausreisser)
                    b.Durchstreichen(spalte, kopf + 1 + i);
            }
        b.Setze(spalte, mittel, m->Mittelwert);
        b.Setze(spalte, mittel + 1, m->Sigma);
        b.Setze(spalte, mittel + 2, QString::number(m->Anzahl));
    }
    // the frame reaches column G at least and every characteristic's column
    b.Rahmen(1, kopf, std::max(7, spalte), mittel + 2);
    // Setting cells directly left the running row at the header, so it is moved below the block by
    // hand; without this the next zone would overwrite it.
    b.Zeile = mittel + 3;
    b.Leerzeile();
}

void TBRWAbleitungsbericht::Zone_Schritt3(const QString &Zone)
{
    BRWBerichtBlatt &b = B(3);
    Tabelle<TVertragAnpassungNodeData>(
        b, kVertraege3, Finde_Zone(m_ein.Vertraege3, Zone), [](const TVertragAnpassungNodeData &v) {
            // Three cells here and 28 from Faktortexte fill the 31 columns of the table. Adding a
            // leading cell would also require changing the start index used there.
            return QStringList {v.Get_Bezeichnung(), Betrag_Text(v.Kaufpreis_bereinigt),
                                Betrag_Text(v.Kaufpreis_angepasst)}
                   + Faktortexte(kVertraege3, TVertragAnpassungNodeData::Spalten(), v.Faktoren);
        });
    // Written after the sales even when no previous values exist, then as a bare header; 3 and 16
    // cells make up its 19 columns.
    Tabelle<TBRWAnpassungNodeData>(b, kBRW3, Finde_Zone(m_ein.BRW3, Zone), [](const TBRWAnpassungNodeData &w) {
        return QStringList {text::dateToStr(w.BRW_Stichtag), Betrag_Text(w.Wert_Alt), Betrag_Text(w.Wert_Neu)}
               + Faktortexte(kBRW3, TBRWAnpassungNodeData::Spalten(), w.Faktoren);
    });
}

void TBRWAbleitungsbericht::Zone_Schritt4(const QString &Zone)
{
    BRWBerichtBlatt &b = B(4);
    // a zone missing in a tree counts as an empty one
    const BRWKnoten *vz = Finde_Zone(m_ein.Vertraege4, Zone);
    // Null both when the zone is missing and when its node holds data of another class.
    const auto *vd = vz ? vz->Daten_als<TVertragSchritt4NodeData>() : nullptr;
    // The expression yields a temporary, either a copy or an empty object, which this reference
    // keeps alive to the end of the function.
    const TVertragSchritt4NodeData &vm = vd ? *vd : TVertragSchritt4NodeData {};
    Tabelle<TVertragSchritt4EntryData>(
        b, kVertraege4, vz,
        [](const TVertragSchritt4EntryData &v, Qt::CheckState m) {
            // Four cells only: the averages in columns 5 to 7 belong to the whole zone and come
            // with the closing row.
            return QStringList {v.Get_Bezeichnung(), Auswahlzeichen(m), v.Kaufpreis_Text(), v.Gewicht_Text()};
        },
        {QStringLiteral("Durchschnitt:"), QString(), QString(), QString(),
         vm.Mittelwert_Text() + QStringLiteral("€/m²"), vm.Verhaeltnis_Text(), vm.Differenz_Text()});

    const BRWKnoten *bz = Finde_Zone(m_ein.BRW4, Zone);
    // Handled like the sales above: without data, the closing row shows the texts of an empty
    // object.
    const auto *bd = bz ? bz->Daten_als<TBRWSchritt4NodeData>() : nullptr;
    Tabelle<TBRWSchritt4EntryData>(
        b, kBRW4, bz,
        [](const TBRWSchritt4EntryData &w, Qt::CheckState m) {
            return QStringList {text::dateToStr(w.Stichtag), Auswahlzeichen(m), w.BRW_Text(), w.Gewicht_Text()};
        },
        {QStringLiteral("Durchschnitt:"), QString(), QString(), QString(),
         (bd ? *bd : TBRWSchritt4NodeData {}).Mittelwert_Text()});
}

void TBRWAbleitungsbericht::Zone_Schritt5(const QString &Zone)
{
    const BRWKnoten *z = Finde_Zone(m_ein.Schritt5, Zone);
    const auto *d = z ? z->Daten_als<TSchritt5NodeData>() : nullptr;
    // A named object, so that s can refer to it without a copy when the zone has no result.
    TSchritt5NodeData leer;
    leer.Zone = Zone.trimmed();
    const TSchritt5NodeData &s = d ? *d : leer;
    // The null node keeps Tabelle from writing entry rows, and the one row of values is passed as
    // the closing row. This reuses the header, frame and blank row, and the row giver is not
    // called.
    Tabelle<TSchritt5NodeData>(B(5), kSchritt5, nullptr, [](const TSchritt5NodeData &) { return QStringList(); },
                               {s.Vorschlag_Text(), s.Letzter_BRW_Text(), s.Verhaeltnis_Text(), s.KP_Mittel_Text(),
                                s.KP_Gewicht_Text(), s.BRW_Mittel_Text(), s.BRW_Gewicht_Text()});
}

bool TBRWAbleitungsbericht::Schreiben(const QString &Datei, QString &Fehler) const
{
    dataanalysis::Datenanalyse_Mappe mappe;
    // On failure the message is already in Fehler and nothing has been written to a sheet.
    if (!mappe.Anlegen(Datei, Fehler))
        return false;
    // Exceptions of the program's own type become a message and false; closing the workbook
    // through Schliessen is then skipped.
    try {
        for (int k = 1; k <= kBlaetter; ++k) {
            const Blattart &art = kBlattarten[static_cast<size_t>(k - 1)];
            const BRWBerichtBlatt &blatt = Blatt(k);
            lxw_worksheet *ws = mappe.Blatt(Blattname(k));
            // libxlsxwriter counts rows and columns from 0, the buffers from 1, hence the
            // subtractions from here on.
            dataanalysis::Datenanalyse_Mappe::Pruefe(worksheet_set_column(ws, 0, 0, art.breiteA, nullptr));
            // The larger value wins, so a buffer wider than the table entry still has all its
            // columns sized.
            const int letzte = std::max(art.letzte_Breite, blatt.Spalten());
            dataanalysis::Datenanalyse_Mappe::Pruefe(
                worksheet_set_column(ws, 1, lxw_col_t(letzte - 1), art.breite, nullptr));
            for (int z = 1; z <= blatt.Zeilen(); ++z) {
                dataanalysis::Datenanalyse_Mappe::Pruefe(worksheet_set_row(ws, lxw_row_t(z - 1), art.hoehe, nullptr));
                // Every cell of the block is passed on, blank ones included, because a frame or a
                // strike-through belongs to the cell and not to its text.
                for (int s = 1; s <= blatt.Spalten(); ++s) {
                    dataanalysis::Zellstil stil;
                    stil.Groesse = 10;
                    stil.Fett = blatt.Ist_Fett(s, z);
                    stil.Durchgestrichen = blatt.Ist_Durchgestrichen(s, z);
                    stil.Rahmen = blatt.Ist_Gerahmt(s, z);
                    // The lines with the group name and the reference date, made larger and bold
                    // whatever the buffer says.
                    if (k == 1 && s == 1 && (z == 1 || z == 3)) {
                        stil.Schrift = QStringLiteral("Arial");
                        stil.Groesse = 12;
                        stil.Fett = true;
                    }
                    dataanalysis::Datenanalyse_Mappe::Zelle(ws, z - 1, s - 1, blatt.Text(s, z), mappe.Format(stil));
                }
            }
        }
    } catch (const qz::Exception &e) {
        Fehler = e.message();
        return false;
    }
    // libxlsxwriter assembles the file when the workbook is closed, so the outcome is known only
    // here.
    return mappe.Schliessen(Fehler);
}

} // namespace qz::brw
