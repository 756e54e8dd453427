#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

// A matrix of extended values, dimensioned at run time, on which the
// adjustments, regressions and correlations work. It stores a general
// matrix row by row, a diagonal matrix as its diagonal only and a square
// symmetric matrix as its upper triangle with the diagonal. Rows and
// columns count from 1. Every error is an EMatriceException; the matrix
// keeps its state when one is raised (Dimensionieren has freed the old
// storage by then).
//
// The arithmetic on matrices (products, inversion, adjustment) lives in
// the statistics module's matrix routines.
class TMatrix
{
public:
    // Storage kinds (Matrixtyp).
    static constexpr int Allgemein = 0;
    static constexpr int Diagonal = 1;
    static constexpr int Symmetrisch = 2;

    // Undimensioned, general, index checks on.
    explicit TMatrix(const QString &kennung = QString());

    // Frees any storage and allocates that of the kind with zeros. A
    // symmetric matrix must be square and the kind one of the three: else
    // the matrix is left undimensioned and an error is raised. No storage
    // (a count of 0) leaves it undimensioned as well. A storage too large
    // for the memory raises std::bad_alloc.
    void Dimensionieren(int typ, quint16 zeilen, quint16 spalten);
    // The same, but the new cells hold whatever the memory held: for
    // arithmetic that writes every stored cell before it reads one.
    void Dimensionieren_ohne_Nullsetzen(int typ, quint16 zeilen, quint16 spalten);
    // Frees the storage; both counts become 0 (undimensioned).
    void Speicher_Freigeben();
    bool Dimensioniert() const { return !m_werte.empty(); }

    // The name, "Keine Kennung der Matrix" when there is none.
    QString Kennung() const;
    void Setze_Kennung(const QString &kennung);

    quint16 Zeilenanzahl() const { return m_zeilen; }
    quint16 Spaltenanzahl() const { return m_spalten; }
    // The number of diagonal positions: the smaller of both counts.
    quint16 Diagonallaenge() const { return m_diagonale; }
    int Matrixtyp() const { return m_typ; }
    // The stored values in storage order (general: row by row; diagonal:
    // the diagonal; symmetric: the upper triangle row by row, each row
    // from its diagonal element), for arithmetic that walks whole
    // matrices without the per-element checks. Empty while undimensioned.
    long double *Speicher() { return m_werte.data(); }
    const long double *Speicher() const { return m_werte.data(); }
    // Bytes held by the element storage.
    qsizetype Belegte_Bytes() const { return qsizetype(m_werte.size() * sizeof(long double)); }

    // Writing off the diagonal of a diagonal matrix, or below the diagonal
    // of a symmetric one, raises an error also with the checks off.
    void Setze_Element(int zeile, int spalte, long double wert);
    // Off the diagonal of a diagonal matrix 0; below the diagonal of a
    // symmetric matrix the mirrored value.
    long double Element(int zeile, int spalte) const;

    // Mode 0 switches the index checks on, 1 off; other modes change
    // nothing. With the checks off an index outside the matrix raises no
    // error: it reads 0 and writing it does nothing.
    void Setze_Indexpruefung(int modus);
    bool Indexpruefung_Aus() const { return !m_indexpruefung; }

    // Kind, counts and stored values of the other matrix.
    void Kopiere_Werte(const TMatrix &andere);
    // A general matrix with every element of the other as Element reads it.
    void Kopiere_als_Allgemein(const TMatrix &andere);

    void Nullsetzen();
    // Zeros, and 1 on each diagonal position.
    void Einheitsmatrix_Setzen();
    // The largest |element - (1 on the diagonal, 0 elsewhere)|.
    long double Abweichung_Einheitsmatrix() const;
    // The largest absolute value of all elements.
    long double Maximalbetrag() const;

    // Meant for general matrices: on the other kinds the exchange meets the
    // error of the first element that cannot be written, and nothing is
    // changed.
    void Zeilen_Tauschen(int zeileA, int zeileB);
    void Spalten_Tauschen(int spalteA, int spalteB);

    // The row's elements in "%e" form (1,00000000000000E+000), joined by
    // ", ".
    QString Zeile_als_Text(int zeile) const;
    // Appends Zeile_als_Text of every row.
    void Ausgabe_in_Liste(QStringList &liste) const;

private:
    // Leaves new elements of a resize uninitialised (a plain allocator
    // would zero them).
    template<class T>
    struct OhneVorbelegung : std::allocator<T> {
        template<class U>
        struct rebind {
            using other = OhneVorbelegung<U>;
        };
        OhneVorbelegung() = default;
        template<class U>
        OhneVorbelegung(const OhneVorbelegung<U> &) noexcept
        { }
        template<class U, class... Args>
        void construct(U *p, Args &&...args)
        {
            if constexpr (sizeof...(Args) == 0)
                ::new (static_cast<void *>(p)) U;
            else
                ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
        }
    };
    using Werte = std::vector<long double, OhneVorbelegung<long double>>;

    void dimensionieren(int typ, quint16 zeilen, quint16 spalten, bool nullen);
    // Position of an element in the storage, -1 when it lies outside the
    // matrix or outside the stored part.
    qsizetype position(int zeile, int spalte) const;
    void pruefeIndex(int zeile, int spalte) const;
    [[noreturn]] void fehler(const QString &text, const QString &detail = QString()) const;

    QString m_kennung;
    int m_typ = Allgemein;
    quint16 m_zeilen = 0;
    quint16 m_spalten = 0;
    quint16 m_diagonale = 0;
    bool m_indexpruefung = true;
    Werte m_werte;
};
