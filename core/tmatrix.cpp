/*
 * Maps row and column numbers to one vector whose layout depends on the matrix kind. Dimensioning
 * comes first, since element access raises an error without storage. Setze_Element and Element
 * check the index and then take the place from position(), and copying, comparing, exchanging and
 * text output are mostly built on these two. A non-empty vector is what marks the matrix as
 * dimensioned, so the counts and the storage must change together.
 */
#include "core/tmatrix.h"

#include "core/ematriceexception.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// "%e" of the classic format routine: 15 significant digits, decimal comma,
// exponent with sign and at least three digits.
QString formatE(long double wert)
{
    // NaN and the infinities are handled first because their text has no exponent part to split at
    // the "e".
    if (std::isnan(wert))
        return QStringLiteral("NAN");
    if (std::isinf(wert))
        return wert < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    char buf[64];
    // Precision 14 counts the digits after the point, which makes 15 with the leading one. 1234.5
    // gives 1.23450000000000e+03 and finally 1,23450000000000E+003.
    const auto res = std::to_chars(buf, buf + sizeof buf, wert, std::chars_format::scientific, 14);
    const QString text = QString::fromLatin1(buf, res.ptr - buf);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    QString mantisse = text.left(e);
    mantisse.replace(QLatin1Char('.'), QLatin1Char(','));
    const QString exponent = text.mid(e + 1); // "+00", "-123"
    // Padding only fills up: 03 becomes 003, while a four-digit exponent of a long double stays
    // whole.
    return mantisse + QLatin1Char('E') + exponent.left(1) + exponent.mid(1).rightJustified(3, QLatin1Char('0'));
}

} // namespace

TMatrix::TMatrix(const QString &kennung)
    : m_kennung(kennung)
{ }

void TMatrix::Dimensionieren(int typ, quint16 zeilen, quint16 spalten)
{
    dimensionieren(typ, zeilen, spalten, true);
}

void TMatrix::Dimensionieren_ohne_Nullsetzen(int typ, quint16 zeilen, quint16 spalten)
{
    dimensionieren(typ, zeilen, spalten, false);
}

void TMatrix::dimensionieren(int typ, quint16 zeilen, quint16 spalten, bool nullen)
{
    // Freeing comes before the checks, so an error below leaves the matrix undimensioned, and the
    // old and new storage never take up memory at the same time.
    Speicher_Freigeben();
    if (typ != Allgemein && typ != Diagonal && typ != Symmetrisch)
        fehler(QStringLiteral("Unbekannter Matrixtyp"), QString::number(typ));
    if (typ == Symmetrisch && zeilen != spalten)
        fehler(QStringLiteral("muß als symmetrische Matrix quadratisch sein."),
               QStringLiteral("%1 Zeilen, %2 Spalten").arg(zeilen).arg(spalten));

    const quint16 diagonale = std::min(zeilen, spalten);
    size_t anzahl = 0;
    switch (typ) {
    // The cast makes the product a size_t. In int, 65535 times 65535 would overflow.
    case Allgemein: anzahl = size_t(zeilen) * spalten; break;
    case Diagonal: anzahl = diagonale; break;
    // The triangle of n rows holds n + (n - 1) + ... + 1 values, for 3 rows 6.
    case Symmetrisch: anzahl = size_t(zeilen) * (size_t(zeilen) + 1) / 2; break;
    }
    m_typ = typ;
    // The counts are still 0 here, so 0 rows by 5 columns reports 0 columns as well.
    if (anzahl == 0)
        return;
    if (nullen)
        m_werte.assign(anzahl, 0.0L);
    else
        m_werte.resize(anzahl);
    // The counts are set only after the allocation has succeeded; if it throws, they stay 0 and
    // match the empty storage.
    m_zeilen = zeilen;
    m_spalten = spalten;
    m_diagonale = diagonale;
}

void TMatrix::Speicher_Freigeben()
{
    // Swapping with a temporary really releases the memory, whereas clear() would keep the
    // capacity. Name, kind and index-check mode are kept.
    Werte().swap(m_werte);
    m_zeilen = 0;
    m_spalten = 0;
    m_diagonale = 0;
}

QString TMatrix::Kennung() const
{
    return m_kennung.isEmpty() ? QStringLiteral("Keine Kennung der Matrix") : m_kennung;
}

void TMatrix::Setze_Kennung(const QString &kennung)
{
    m_kennung = kennung;
}

qsizetype TMatrix::position(int zeile, int spalte) const
{
    // This range test does not depend on the index-check mode, so no caller gets a position
    // outside the storage even with the checks off.
    if (zeile < 1 || zeile > m_zeilen || spalte < 1 || spalte > m_spalten)
        return -1;
    const qsizetype z = zeile - 1;
    switch (m_typ) {
    case Diagonal: return zeile == spalte ? z : -1;
    // Row 3, column 4 of a 4 by 4 matrix: z is 2, so 2 * 4 - 1 + 1 gives 8. The rows before hold 4
    // and 3 values, and the element is the second of its row.
    case Symmetrisch:
        if (spalte < zeile)
            return -1;
        // rows before this one hold n, n - 1, ... values
        return z * m_spalten - z * (z - 1) / 2 + (spalte - zeile);
    default: return z * m_spalten + (spalte - 1);
    }
}

void TMatrix::pruefeIndex(int zeile, int spalte) const
{
    if (!m_indexpruefung)
        return;
    if (zeile < 1 || zeile > m_zeilen)
        fehler(QStringLiteral("Zugriff auf nicht def. Zeile!"));
    if (spalte < 1 || spalte > m_spalten)
        fehler(QStringLiteral("Zugriff auf nicht def. Spalte!"));
}

void TMatrix::fehler(const QString &text, const QString &detail) const
{
    throw EMatriceException(Kennung(), text, detail);
}

void TMatrix::Setze_Element(int zeile, int spalte, long double wert)
{
    if (!Dimensioniert())
        fehler(QStringLiteral("Schreibzugriff auf nicht dim. Matrix!"));
    pruefeIndex(zeile, spalte);
    if (m_typ == Diagonal && zeile != spalte)
        fehler(QStringLiteral("Zuweisung eines Nebendiagonalelementes"), QStringLiteral("bei einer Diagonalmatrix!"));
    if (m_typ == Symmetrisch && spalte < zeile)
        fehler(QStringLiteral("Zuweisung eines Elementes unterhalb der"),
               QStringLiteral("Hauptdiag. bei einer symm. Matrix!"));
    // After the checks above, -1 can only mean an index outside the matrix with the checks off;
    // the write is then dropped.
    const qsizetype p = position(zeile, spalte);
    if (p >= 0)
        m_werte[size_t(p)] = wert;
}

long double TMatrix::Element(int zeile, int spalte) const
{
    if (!Dimensioniert())
        fehler(QStringLiteral("Lesezugriff bei nicht dimens. Matrix!"));
    pruefeIndex(zeile, spalte);
    // Only the upper triangle is stored, so element (3, 1) is read from (1, 3). The swap follows
    // the index check, so an error still names the row or column the caller asked for.
    if (m_typ == Symmetrisch && spalte < zeile)
        std::swap(zeile, spalte);
    const qsizetype p = position(zeile, spalte);
    return p >= 0 ? m_werte[size_t(p)] : 0.0L;
}

void TMatrix::Setze_Indexpruefung(int modus)
{
    if (modus == 0)
        m_indexpruefung = true;
    else if (modus == 1)
        m_indexpruefung = false;
}

void TMatrix::Kopiere_Werte(const TMatrix &andere)
{
    // The name and the index-check mode are not copied; they remain those of this matrix.
    if (&andere == this)
        return;
    m_typ = andere.m_typ;
    m_zeilen = andere.m_zeilen;
    m_spalten = andere.m_spalten;
    m_diagonale = andere.m_diagonale;
    m_werte = andere.m_werte;
}

void TMatrix::Kopiere_als_Allgemein(const TMatrix &andere)
{
    // The elements are collected before Dimensionieren frees this matrix's storage, so a matrix
    // can convert itself to the general kind. An undimensioned source has no rows to read and
    // leaves this matrix undimensioned.
    Werte werte;
    werte.reserve(size_t(andere.m_zeilen) * andere.m_spalten);
    for (int z = 1; z <= andere.m_zeilen; ++z)
        for (int s = 1; s <= andere.m_spalten; ++s)
            werte.push_back(andere.Element(z, s));
    const quint16 zeilen = andere.m_zeilen;
    const quint16 spalten = andere.m_spalten;
    Dimensionieren(Allgemein, zeilen, spalten);
    if (Dimensioniert())
        m_werte = std::move(werte);
}

void TMatrix::Nullsetzen()
{
    if (!Dimensioniert())
        fehler(QStringLiteral("Versuch, eine nicht dimensionierte"), QStringLiteral("Matrix auf Null zu setzen."));
    std::fill(m_werte.begin(), m_werte.end(), 0.0L);
}

void TMatrix::Einheitsmatrix_Setzen()
{
    if (!Dimensioniert())
        fehler(QStringLiteral("Versuch, aus einer nicht dimens."),
               QStringLiteral("Matrix eine Einheitsmatrix zu machen."));
    // Clearing first removes the old values off the diagonal. Every kind stores its diagonal, so
    // position() is valid for each i; a 3 by 5 matrix gets three ones.
    Nullsetzen();
    for (int i = 1; i <= m_diagonale; ++i)
        m_werte[size_t(position(i, i))] = 1.0L;
}

long double TMatrix::Abweichung_Einheitsmatrix() const
{
    if (!Dimensioniert())
        fehler(QStringLiteral("Versuch, eine nicht dimens. Matrix"), QStringLiteral("auf I zu prüfen."));
    long double groesste = 0.0L;
    // Reading through Element also covers the elements that are not stored: zeros of a diagonal
    // matrix and mirrored values of a symmetric one.
    for (int z = 1; z <= m_zeilen; ++z)
        for (int s = 1; s <= m_spalten; ++s)
            groesste = std::max(groesste, std::fabs(Element(z, s) - (z == s ? 1.0L : 0.0L)));
    return groesste;
}

long double TMatrix::Maximalbetrag() const
{
    if (!Dimensioniert())
        fehler(QStringLiteral("Versuch, den Maximalbetrag einer nicht"),
               QStringLiteral("dimens. Matrix zu bestimmen."));
    long double groesste = 0.0L;
    for (int z = 1; z <= m_zeilen; ++z)
        for (int s = 1; s <= m_spalten; ++s)
            groesste = std::max(groesste, std::fabs(Element(z, s)));
    return groesste;
}

void TMatrix::Zeilen_Tauschen(int zeileA, int zeileB)
{
    // An exchange can fail after it has begun. For rows 1 and 2 of a symmetric matrix, (1, 1) is
    // already overwritten when writing (2, 1) raises the error, so the copy is needed to restore
    // it.
    const Werte vorher = m_werte;
    try {
        for (int s = 1; s <= m_spalten; ++s) {
            const long double a = Element(zeileA, s);
            Setze_Element(zeileA, s, Element(zeileB, s));
            Setze_Element(zeileB, s, a);
        }
    } catch (...) {
        m_werte = vorher;
        throw;
    }
}

void TMatrix::Spalten_Tauschen(int spalteA, int spalteB)
{
    // The same protection as for rows: on a symmetric matrix, exchanging columns 1 and 2 succeeds
    // in row 1 and fails at (2, 1).
    const Werte vorher = m_werte;
    try {
        for (int z = 1; z <= m_zeilen; ++z) {
            const long double a = Element(z, spalteA);
            Setze_Element(z, spalteA, Element(z, spalteB));
            Setze_Element(z, spalteB, a);
        }
    } catch (...) {
        m_werte = vorher;
        throw;
    }
}

QString TMatrix::Zeile_als_Text(int zeile) const
{
    // Checked here whatever the index-check mode; with the checks off, Element would otherwise
    // deliver a row of zeros.
    if (zeile < 1 || zeile > m_zeilen)
        fehler(QStringLiteral("Zeilenzahl überschreitet Maximum."));
    QStringList teile;
    teile.reserve(m_spalten);
    for (int s = 1; s <= m_spalten; ++s)
        teile << formatE(Element(zeile, s));
    return teile.join(QStringLiteral(", "));
}

void TMatrix::Ausgabe_in_Liste(QStringList &liste) const
{
    // Existing entries of the list stay in front, and an undimensioned matrix adds nothing.
    for (int z = 1; z <= m_zeilen; ++z)
        liste << Zeile_als_Text(z);
}
