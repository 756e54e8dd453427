/*
 * Copies the marked rows of the statistics matrix into one cell block per object-type class and
 * then writes the filled blocks to a workbook. The steps build on each other: Erzeuge_Objektarten
 * creates the classes, Zaehle_Spalten picks the matrix columns, Fuelle_Alle fills the blocks, and
 * Schreibe_Excel writes them out. The column list m_spalten links both sides, as sheet column s +
 * 1 shows matrix column m_spalten[s]. Hat_Daten, set while filling, decides which classes get a
 * sheet and how many progress steps are announced.
 */
#include "dataanalysis/tdatenanalyseselektion.h"

#include "core/calcrout.h"
#include "core/qzexception.h"
#include "core/teingabefeld.h"
#include "dataanalysis/objektartklassen.h"
#include "platform/text/numberformat.h"
#include "statistics/tstatistikmodulberechnungspalte.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/tstatistikmodulberechnungswert.h"

#include <QFile>

#include <xlsxwriter.h>

namespace qz::dataanalysis {

// The matrix is held by reference and must outlive this object. The marked IDs become a set, so
// duplicates in the list have no effect.
TDatenanalyseSelektion::TDatenanalyseSelektion(const TStatistikmodulBerechnungspalten &Matrix,
                                               const QString &Dateiname, const Optionen &Optionen_,
                                               const QList<int> &Markierte_IDs)
    : m_matrix(Matrix)
    , m_datei(Dateiname)
    , m_optionen(Optionen_)
    , m_markiert(Markierte_IDs.begin(), Markierte_IDs.end())
{ }

// Class numbers start at 1 while the table starts at 0, so class 1 takes its types from
// kObjektartklassen[0]. Negative table entries are left out of the set. Calling this again
// discards blocks that are already filled.
void TDatenanalyseSelektion::Erzeuge_Objektarten()
{
    m_klassen.clear();
    for (int k = 1; k <= kKlassenanzahl; ++k) {
        QSet<int> arten;
        for (int a : kObjektartklassen[k - 1].Objektarten)
            if (a >= 0)
                arten << a;
        m_klassen.push_back(std::make_unique<TAusgabeObjektart>(Klassenblatt(k), arten));
    }
}

// Keeps the matrix columns that have an input field with at least one object type.
// Fuelle_Objektart relies on this when it uses Eingabefeld() without a null check. The classes
// must already exist, because the column count is stored in each of them.
void TDatenanalyseSelektion::Zaehle_Spalten()
{
    m_spalten.clear();
    for (int s = 0; s < m_matrix.Spaltenanzahl(); ++s) {
        const TEingabefeld *f = m_matrix.GetSpalte(s)->Eingabefeld();
        if (f && f->Objektarten().Anzahl() > 0)
            m_spalten << s;
    }
    for (auto &k : m_klassen)
        k->Spaltenanzahl = int(m_spalten.size());
}

void TDatenanalyseSelektion::Fuelle_Alle()
{
    for (auto &k : m_klassen)
        Fuelle_Objektart(*k);
}

// The characters after the first point of the mask give the number of decimals: "0.00" has its
// point at 1 and size 4, so 4 - 1 - 1 = 2 places. A mask without a point, or with nothing after
// it, leaves the value unrounded.
double TDatenanalyseSelektion::Runde_Zahl(const QString &Feldformat, double Wert)
{
    const int p = int(Feldformat.indexOf(QLatin1Char('.')));
    if (p < 0 || p + 1 >= Feldformat.size())
        return Wert;
    return double(Runden(qint16(Feldformat.size() - p - 1), Wert));
}

// Derives the decimals from the value itself: "1234,5" has one digit after the comma, so "#.##"
// and "0,0" join to "#.##0,0", or just "0,0" without thousands separators. Unreadable text, whole
// numbers and more than six decimals get no decimal part.
QString TDatenanalyseSelektion::Zahlenformat(const QString &Werttext) const
{
    QString f = m_optionen.Tausender ? QStringLiteral("#.##") : QString();
    double x = 0;
    if (!qz::text::strToFloat(Werttext, x))
        return f;
    const QString t = qz::text::floatToStr(x);
    const int p = int(t.indexOf(QLatin1Char(',')));
    const int stellen = p < 0 ? 0 : int(t.size()) - p - 1;
    if (stellen >= 1 && stellen <= 6)
        f += QStringLiteral("0,") + QString(stellen, QLatin1Char('0'));
    return f;
}

QString TDatenanalyseSelektion::Ganzzahlformat() const
{
    return m_optionen.Tausender ? QStringLiteral("#.##0") : QString();
}

void TDatenanalyseSelektion::Fuelle_Objektart(TAusgabeObjektart &K)
{
    const int n = m_matrix.Zeilenanzahl();
    // Sized for the largest case, every matrix row plus the title row; rows skipped below leave
    // the end of the block empty.
    K.Bloecke_Anlegen(n + 1, int(m_spalten.size()));
    for (int s = 0; s < m_spalten.size(); ++s)
        K.Setze(1, s + 1, m_matrix.GetSpalte(m_spalten[s])->Eingabefeld()->Bezeichnung(), QStringLiteral("@"));
    int ausgabe = 2;
    bool daten = false;
    for (int z = 0; z < n; ++z) {
        const int id = m_matrix.GetVertragsID(z);
        // An ID enters m_geschrieben once a row of it has produced a cell, so a row without output
        // does not use up the contract's single line. The set is shared by all classes.
        if (m_optionen.Eine_Zeile && m_geschrieben.contains(id))
            continue;
        if (!K.Objektarten.contains(m_matrix.GetObjektart(z)) || !m_markiert.contains(id))
            continue;
        bool geschrieben = false;
        for (int s = 0; s < m_spalten.size(); ++s) {
            const TStatistikmodulBerechnungspalte &sp = *m_matrix.GetSpalte(m_spalten[s]);
            const TStatistikmodulBerechnungsWert *w = sp.Get_Wert(z);
            if (!w)
                continue;
            QString text = w->Anzeigetext();
            // Suppressed repeats do not count as output. A row made up of nothing else leaves
            // ausgabe where it is, and the next row takes its place without a gap.
            if (text.isEmpty() || (w->Wiederholung && !m_optionen.Doppelte_Werte))
                continue;
            geschrieben = true;
            const QString titel = sp.Eingabefeld()->Bezeichnung();
            QVariant wert;
            QString format;
            switch (w->Werttyp()) {
            case TStatistikmodulBerechnungsWert::Dezimal: {
                // The value comes from GetWert(), not from the text. Removing the points matters
                // for the "Reg.-Nr." test below, which would otherwise take a thousands separator
                // for part of the number.
                text.remove(QLatin1Char('.'));
                const double x = Runde_Zahl(sp.Eingabefeld()->Maske(),
                                            static_cast<const TStatistikmodulBerechnungsWertFloat *>(w)->GetWert());
                wert = x;
                format = Zahlenformat(qz::text::floatToStr(x));
                break;
            }
            case TStatistikmodulBerechnungsWert::Ganzzahl:
                text.remove(QLatin1Char('.'));
                wert = int(static_cast<const TStatistikmodulBerechnungsWertInt *>(w)->GetWert());
                // Years of construction are shown without grouping, so 1998 does not appear as
                // 1.998.
                format = titel == QLatin1String("Baujahr") ? QStringLiteral("#") : Ganzzahlformat();
                break;
            default:
                wert = text;
                format = QStringLiteral("@");
            }
            // Replaces the format chosen above: a registration number without a point is shown as
            // a plain integer, while a text such as "12.345" keeps "@".
            if (titel == QLatin1String("Reg.-Nr.") && !text.contains(QLatin1Char('.')))
                format = QStringLiteral("0");
            K.Setze(ausgabe, s + 1, wert, format);
        }
        if (geschrieben) {
            m_geschrieben << id;
            ++ausgabe;
            daten = true;
        }
    }
    K.Hat_Daten = daten;
    // A class without output gives its block back at once; Schreibe_Excel skips it through
    // Hat_Daten and does not touch its cells.
    if (!daten)
        K.Bloecke_Freigeben();
}

int TDatenanalyseSelektion::Anzahl_Gefuellt() const
{
    int n = 0;
    for (const auto &k : m_klassen)
        n += k->Hat_Daten ? 1 : 0;
    return n;
}

void TDatenanalyseSelektion::Schreibe_Excel(const QList<Kriterium> &Kriterien)
{
    Datenanalyse_Mappe mappe;
    QString fehler;
    if (!mappe.Anlegen(m_datei, fehler))
        throw qz::Exception(QStringLiteral("Fehler beim Speichern der Excel Datei: ") + fehler);
    if (Fortschritt_Maximum)
        Fortschritt_Maximum(Anzahl_Gefuellt());
    // the used classes in reverse class order, the criteria last
    for (auto it = m_klassen.rbegin(); it != m_klassen.rend(); ++it) {
        const TAusgabeObjektart &k = **it;
        if (!k.Hat_Daten)
            continue;
        try {
            lxw_worksheet *b = mappe.Blatt(k.Name);
            for (int z = 1; z <= k.Zeilenanzahl(); ++z)
                for (int s = 1; s <= k.Spaltenanzahl; ++s) {
                    // Block positions start at 1 and worksheet positions at 0, so block cell (1,
                    // 1) lands in (0, 0). Cells that were not set are invalid variants and are not
                    // written.
                    const QVariant w = k.Wert(z, s);
                    if (w.isValid())
                        Datenanalyse_Mappe::Zelle(b, z - 1, s - 1, w, mappe.Format(k.Format(z, s)));
                }
            // lxw_col_t is unsigned, so without the test a count of 0 would wrap around to a huge
            // last column.
            if (k.Spaltenanzahl > 0)
                worksheet_set_column(b, 0, lxw_col_t(k.Spaltenanzahl - 1), 16, nullptr);
        } catch (const qz::Exception &e) {
            throw qz::Exception(QStringLiteral("Fehler bei der Übergabe an Excel: ") + e.message()
                                + QStringLiteral("\r\nBitte beachten Sie das Excel Versionen < 2007 nur 256 Spalten "
                                                 "unterstützen!"));
        }
        if (Fortschritt_Schritt)
            Fortschritt_Schritt();
    }
    mappe.Kriterien_Schreiben(Kriterien, QStringLiteral("Selekionskriterien"));
    if (!mappe.Schliessen(fehler))
        throw qz::Exception(QStringLiteral("Fehler beim Speichern der Excel Datei: ") + fehler);
}

} // namespace qz::dataanalysis
