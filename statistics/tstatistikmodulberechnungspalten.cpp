/*
 * Keeps contract rows and their columns of cells in step and derives row-wise grid lines from
 * them. The per-row lists and the slots of the columns grow and shrink together in
 * Setze_Zeilenanzahl, and changes to the columns are carried over to the grid lines that already
 * exist. A typical load adds the columns, appends rows, fills the cells, then calls
 * Gleiche_Zeilen_Markieren and last Matrix_Aufbauen, which copies the row marks into the lines.
 * Marking can continue block by block through m_markiert, which is dropped whenever columns change
 * or rows are removed.
 */
#include "statistics/tstatistikmodulberechnungspalten.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/teingabefeld.h"
#include "core/tibquerytransaction.h"
#include "platform/data/field.h"
#include "platform/data/sqltext.h"
#include "platform/firebird/statement.h"

#include <QSet>

using namespace qz;

namespace {

// The highest object type a catalogue field may name: 19, other areas, is
// one too.
constexpr int kMatrixHoechsteObjektart = 19;

} // namespace

TStatistikmodulBerechnungspalten::TStatistikmodulBerechnungspalten() = default;
TStatistikmodulBerechnungspalten::~TStatistikmodulBerechnungspalten() = default;

int TStatistikmodulBerechnungspalten::Spaltenindex(const TStatistikmodulBerechnungspalte *spalte) const
{
    for (int j = 0; j < Spaltenanzahl(); ++j)
        if (m_spalten[size_t(j)].get() == spalte)
            return j;
    return -1;
}

int TStatistikmodulBerechnungspalten::SpaltenindexVonFeld(int feldId) const
{
    for (int i = Spaltenanzahl() - 1; i >= 0; --i) {
        const TEingabefeld *f = m_spalten[size_t(i)]->Eingabefeld();
        if (f && f->ID() == feldId)
            return i;
    }
    return -1;
}

// Ignores case and outer blanks on both sides, so " ab " finds "AB". A blank text finds the first
// column whose abbreviation is blank.
int TStatistikmodulBerechnungspalten::SpaltenindexVonKuerzel(const QString &text) const
{
    const QString gesucht = text.toUpper().trimmed();
    for (int i = 0; i < Spaltenanzahl(); ++i)
        if (m_spalten[size_t(i)]->Kuerzel().toUpper().trimmed() == gesucht)
            return i;
    return -1;
}

// Compares the whole abbreviation without trimming it, so a column named "AB" does not occupy the
// letter A.
int TStatistikmodulBerechnungspalten::SpaltenindexVonBuchstabe(QChar buchstabe) const
{
    const QString gesucht(buchstabe.toUpper());
    for (int i = 0; i < Spaltenanzahl(); ++i)
        if (m_spalten[size_t(i)]->Kuerzel().toUpper() == gesucht)
            return i;
    return -1;
}

bool TStatistikmodulBerechnungspalten::Freies_Kuerzel(QChar &buchstabe) const
{
    for (char c = 'A'; c <= 'Z'; ++c)
        if (SpaltenindexVonBuchstabe(QLatin1Char(c)) == -1) {
            buchstabe = QLatin1Char(c);
            return true;
        }
    // With all 26 letters taken, buchstabe keeps the value the caller gave it.
    return false;
}

TStatistikmodulBerechnungspalte &TStatistikmodulBerechnungspalten::Feld_Anhaengen(std::unique_ptr<TEingabefeld> feld)
{
    // The raw pointer is taken before the move because the column refers to the description
    // without owning it; m_feldbeschreibungen keeps it alive until Spalte_Loeschen removes both.
    TEingabefeld *f = feld.get();
    m_markiert = {};
    m_feldbeschreibungen.push_back(std::move(feld));
    // the column alias as the grid's SELECT names it: prefix, then field name
    const QString alias = (f->Tabellenpraefix() + f->Feldname()).trimmed().toUpper().left(30);
    m_spalten.push_back(TStatistikmodulBerechnungspalte::Create_Feld(f, alias));
    TStatistikmodulBerechnungspalte &s = *m_spalten.back();
    s.Setze_Anzahl(Zeilenanzahl());
    // The alias set above remains only when no letter is free. The new column already takes part
    // in this search.
    QChar c;
    if (Freies_Kuerzel(c))
        s.Setze_Bezeichnung(QString(c));
    for (auto &l : m_linien)
        l->Setze_Anzahl(Spaltenanzahl());
    return s;
}

// Runs two queries in one transaction: first the field with its table, then its object types. The
// column is appended only after both have succeeded, so a failed query leaves the matrix
// unchanged. Nothing is written, so the transaction ends with a rollback on the successful path
// too.
bool TStatistikmodulBerechnungspalten::Lese_Feldbeschreibung(TDM_Datenbanken &dm, int feldId)
{
    std::unique_ptr<TIBQueryTransaction> q = dm.Create_IBQueryTransaction();
    try {
        q->GetSQL().setLines({QStringLiteral(
            "SELECT   F.ART, F.BEZEICHNUNG, Upper(t.table_prefix) AS TABLE_PREFIX, t.RELATION AS RELATION, "
            "F.FELDNAME AS FELDNAME,   F.MASKE, F.ID_N_FELDAUSWAHL_TABELLEN, F.REF_TABELLE, F.REF_FELD, "
            "F.REF_ERGEBNIS FROM  N_FELDAUSWAHL_FELD F,  n_feldauswahl_tabellen t WHERE F.ID=:ID and "
            "t.id=f.id_n_feldauswahl_tabellen")});
        q->ParamByName(QStringLiteral("ID")).setAsInteger(feldId);
        q->Open();
        if (q->IsEmpty()) {
            q->Rollback();
            return false;
        }
        auto text = [&](const char *name) { return q->FieldByName(QString::fromLatin1(name)).asString().left(255); };
        TEingabefeld::Daten d;
        d.id = feldId;
        d.bezeichnung = text("BEZEICHNUNG");
        d.tabellenId = q->FieldByName(QStringLiteral("ID_N_FELDAUSWAHL_TABELLEN")).asInteger();
        d.tabellenpraefix = text("TABLE_PREFIX");
        d.feldname = text("FELDNAME");
        d.art = quint8(q->FieldByName(QStringLiteral("ART")).asInteger());
        d.maske = text("MASKE");
        d.refTabelle = text("REF_TABELLE");
        d.refFeld = text("REF_FELD");
        d.refErgebnis = text("REF_ERGEBNIS");
        d.relation = q->FieldByName(QStringLiteral("RELATION")).asInteger() != 0;
        auto feld = std::make_unique<TEingabefeld>(d, kMatrixHoechsteObjektart);
        q->Close();
        q->GetSQL().setLines({QStringLiteral("select OBJEKTART"), QStringLiteral("from N_FELDAUSWAHL_FELD_ART"),
                              QStringLiteral("WHERE ID_N_FELDAUSWAHL_FELD=:IDFELD")});
        q->ParamByName(QStringLiteral("IDFELD")).setAsInteger(feldId);
        q->Open();
        while (!q->GetEof()) {
            feld->Objektarten().Hinzufuegen(q->FieldByName(QStringLiteral("OBJEKTART")).asInteger());
            q->Next();
        }
        q->Rollback();
        Feld_Anhaengen(std::move(feld));
        return true;
    } catch (const std::exception &) {
        // The query is created before the try block so that its text can still be shown here; it
        // is the statement set last, which may be the first or the second one.
        MessageDlg(q->GetSQL().text(), MessageType::Error, DialogButton::Ok);
        throw;
    }
}

// The column is moved into a local first, so its cells live until the function ends, after the
// grid lines have given up their entries for it. The class list is compared with its address while
// it still exists, and the field description goes last. An invalid index makes at() throw before a
// column is removed.
void TStatistikmodulBerechnungspalten::Spalte_Loeschen(int index)
{
    // m_markiert holds its key sets by column index, so they no longer fit once a column is gone.
    m_markiert = {};
    std::unique_ptr<TStatistikmodulBerechnungspalte> s = std::move(m_spalten.at(size_t(index)));
    m_spalten.erase(m_spalten.begin() + index);
    if (m_klassenliste.Spalte() == s.get())
        m_klassenliste.Leeren();
    for (auto &l : m_linien)
        l->Zelle_Entfernen(index);
    if (TEingabefeld *f = s->Eingabefeld())
        std::erase_if(m_feldbeschreibungen, [f](const auto &p) { return p.get() == f; });
}

void TStatistikmodulBerechnungspalten::Leeren()
{
    m_markiert = {};
    // The lines refer to cells that the columns own, so they go first. Removing the columns
    // through Spalte_Loeschen also empties the class list and frees the field descriptions.
    m_linien.clear();
    m_regNrTexte.clear();
    m_regNummern.clear();
    m_regJahre.clear();
    m_doppelt.clear();
    m_aktiv.clear();
    m_objektarten.clear();
    m_vertragsIds.clear();
    while (!m_spalten.empty())
        Spalte_Loeschen(0);
}

void TStatistikmodulBerechnungspalten::Setze_Zeilenanzahl(int n)
{
    n = std::max(0, n);
    // Must run while Zeilenanzahl still gives the old count, which changes when m_vertragsIds is
    // resized below. Removed rows may have left contracts and keys in m_markiert; added rows do
    // not disturb it, so marking can go on from there.
    if (n < Zeilenanzahl())
        m_markiert = {};
    while (m_regNrTexte.size() < n)
        m_regNrTexte.append(QString());
    while (m_regNrTexte.size() > n)
        m_regNrTexte.removeLast();
    // New rows start with contract and object type -1, unmarked and active.
    m_regNummern.resize(size_t(n), 0);
    m_regJahre.resize(size_t(n), 0);
    m_vertragsIds.resize(size_t(n), -1);
    m_objektarten.resize(size_t(n), -1);
    m_doppelt.resize(size_t(n), false);
    m_aktiv.resize(size_t(n), true);
    for (auto &s : m_spalten)
        s->Setze_Anzahl(n);
    // Only surplus lines are dropped here; added rows get theirs from Matrix_Aufbauen.
    if (Anzahl_Gridzeilen() > n)
        m_linien.resize(size_t(n));
}

void TStatistikmodulBerechnungspalten::Zeile_Anhaengen(int vertragsId, const QString &regNrText, int regNr, int regJahr,
                                                       int objektart)
{
    // The old count is the index of the new row, so it is read before growing. The new row's cells
    // are null until the caller sets them.
    const int zeile = Zeilenanzahl();
    Setze_Zeilenanzahl(zeile + 1);
    m_vertragsIds[size_t(zeile)] = vertragsId;
    m_regNrTexte[zeile] = regNrText;
    m_regNummern[size_t(zeile)] = regNr;
    m_regJahre[size_t(zeile)] = regJahr;
    m_objektarten[size_t(zeile)] = objektart;
}

// Counts the rows without a repeat mark, which is all of them until Gleiche_Zeilen_Markieren has
// run.
int TStatistikmodulBerechnungspalten::Anzahl_Eindeutige_Zeilen() const
{
    return int(std::count(m_doppelt.begin(), m_doppelt.end(), false));
}

void TStatistikmodulBerechnungspalten::Wiederholungen_Zuruecksetzen()
{
    for (int j = 0; j < Spaltenanzahl(); ++j)
        for (int i = 0; i < Zeilenanzahl(); ++i)
            if (TStatistikmodulBerechnungsWert *w = m_spalten[size_t(j)]->Get_Wert(i))
                w->Wiederholung = false;
}

// Works in two passes, rows by contract and cells by key, each using a set whose Einfuegen tells
// whether the entry is new. With contracts 5, 5, 7 row 1 is marked. If 7 and 9 are then appended
// and abZeile is 3, the kept set already holds 5 and 7, so row 3 is marked and row 4 is not. Row
// marks are only set here, not cleared.
void TStatistikmodulBerechnungspalten::Gleiche_Zeilen_Markieren(int abZeile)
{
    abZeile = std::clamp(abZeile, 0, Zeilenanzahl());
    Markierstand &m = m_markiert;
    // The kept sets are reused only if the last run ended exactly at abZeile with the same number
    // of columns. After a reset bis is -1, which the clamped abZeile cannot equal, so the sets are
    // rebuilt from the earlier rows.
    if (m.bis != abZeile || m.schluessel.size() != m_spalten.size()) {
        // what the rows before the first new one hold
        m = {};
        for (int i = 0; i < abZeile; ++i)
            if (!m_doppelt[size_t(i)])
                m.vertraege.Einfuegen(m_vertragsIds[size_t(i)]);
        m.schluessel.resize(m_spalten.size());
        for (size_t j = 0; j < m_spalten.size(); ++j)
            for (int i = 0; i < abZeile; ++i)
                if (TStatistikmodulBerechnungsWert *w = m_spalten[j]->Get_Wert(i); w && w->ID_Gesetzt())
                    m.schluessel[j].Einfuegen(w->Get_ID());
    }
    // rows: the first unmarked row of each contract stays unmarked
    for (int i = abZeile; i < Zeilenanzahl(); ++i)
        if (!m_doppelt[size_t(i)] && !m.vertraege.Einfuegen(m_vertragsIds[size_t(i)]))
            m_doppelt[size_t(i)] = true;
    // cells: every cell but the first of a key in its column (each cell
    // from the row given on is set, so none keeps an earlier mark)
    for (size_t j = 0; j < m_spalten.size(); ++j) {
        // Empty slots are skipped, but each filled cell needs its key by now, because Get_ID
        // throws without one.
        for (int i = abZeile; i < Zeilenanzahl(); ++i) {
            TStatistikmodulBerechnungsWert *w = m_spalten[j]->Get_Wert(i);
            if (w)
                w->Wiederholung = !m.schluessel[j].Einfuegen(w->Get_ID());
        }
    }
    m.bis = Zeilenanzahl();
}

void TStatistikmodulBerechnungspalten::Matrix_Aufbauen(int abZeile)
{
    // Limited to the lines that exist, not to the rows, so that line i stays row i: with 3 lines
    // and a start of 5, building begins at row 3.
    abZeile = std::clamp(abZeile, 0, Anzahl_Gridzeilen());
    m_linien.resize(size_t(abZeile));
    // Without columns there are no lines, even when rows exist.
    if (m_spalten.empty()) {
        m_linien.clear();
        return;
    }
    for (int i = abZeile; i < Zeilenanzahl(); ++i) {
        auto l = std::make_unique<TGridLine>(m_vertragsIds[size_t(i)], m_regNrTexte[i], m_regNummern[size_t(i)],
                                             m_regJahre[size_t(i)]);
        // The mark and the cell pointers are taken as they stand now, so marking comes before
        // building, and a cell replaced later must be handed to its line again.
        l->Doppelt = m_doppelt[size_t(i)];
        l->Setze_Anzahl(Spaltenanzahl());
        for (int j = 0; j < Spaltenanzahl(); ++j)
            l->Setze_Zelle(j, m_spalten[size_t(j)]->Get_Wert(i));
        m_linien.push_back(std::move(l));
    }
}

TStatistikmodulBerechnungspalte &TStatistikmodulBerechnungspalten::Spalte_Hinzufuegen(const QString &formel,
                                                                                      const QString &kuerzel,
                                                                                      qint16 nachkommastellen)
{
    m_markiert = {};
    m_spalten.push_back(TStatistikmodulBerechnungspalte::Create_Berechnet(kuerzel, formel, nachkommastellen));
    TStatistikmodulBerechnungspalte &s = *m_spalten.back();
    QChar c;
    // The column is already in the list, but its blank abbreviation blocks no letter. If none is
    // free, it stays blank.
    if (kuerzel.trimmed().isEmpty() && Freies_Kuerzel(c))
        s.Setze_Bezeichnung(QString(c.toUpper()));
    s.Setze_Anzahl(Zeilenanzahl());
    for (auto &l : m_linien)
        l->Setze_Anzahl(Spaltenanzahl());
    return s;
}

// nach is the final position, because the insertion happens after the removal: moving 0 to 2 turns
// A, B, C, D into B, C, A, D.
void TStatistikmodulBerechnungspalten::Spalte_Verschieben(int von, int nach)
{
    if (von == nach || von < 0 || nach < 0 || von >= Spaltenanzahl() || nach >= Spaltenanzahl())
        return;
    m_markiert = {};
    auto s = std::move(m_spalten[size_t(von)]);
    m_spalten.erase(m_spalten.begin() + von);
    m_spalten.insert(m_spalten.begin() + nach, std::move(s));
    for (auto &l : m_linien)
        l->Zelle_Verschieben(von, nach);
}

// Repeated rows count too, as only SetAktiv changes this flag for an existing row.
int TStatistikmodulBerechnungspalten::Anzahl_Aktive_Zeilen() const
{
    return int(std::count(m_aktiv.begin(), m_aktiv.end(), true));
}

std::optional<long double> TStatistikmodulBerechnungspalten::Maximum(int spalte) const
{
    return Extremwert(spalte, true);
}

std::optional<long double> TStatistikmodulBerechnungspalten::Minimum(int spalte) const
{
    return Extremwert(spalte, false);
}

// Refuses field columns whose Art is 3 or higher, but accepts every calculation column. Inactive
// rows and cells without a number are passed over: with active cells 4, empty and 9 and an
// inactive 12, the maximum is 9.
std::optional<long double> TStatistikmodulBerechnungspalten::Extremwert(int spalte, bool maximum) const
{
    const TStatistikmodulBerechnungspalte &s = *GetSpalte(spalte);
    if (!s.Berechnet() && s.Eingabefeld() && s.Eingabefeld()->Art() >= 3)
        throw Exception(maximum ? QStringLiteral("Für Spalten dieses Typs kann kein Maximum berechnet werden.")
                                : QStringLiteral("Für Spalten dieses Typs kann kein Minimum berechnet werden."));
    // An empty column has no extreme value (no start value stands in for one).
    std::optional<long double> ergebnis;
    for (int i = 0; i < Zeilenanzahl(); ++i) {
        if (!m_aktiv[size_t(i)])
            continue;
        long double x;
        if (!TStatistikmodulBerechnungsWert::Zahlenwert(s.Get_Wert(i), x))
            continue;
        if (!ergebnis || (maximum ? x > *ergebnis : x < *ergebnis))
            ergebnis = x;
    }
    return ergebnis;
}
