/*
 * Fills small matrices with known values, runs the addition, multiplication, transposition and
 * inversion routines on them and compares results through the 1-based element access. Values go in
 * through fuelle and come back through inhalt, which turns a result into nested vectors that
 * compare exactly. Expected values are integers worked out by hand, the same operation on full
 * copies, a plain triple loop, or the distance of matrix times inverse from the unit matrix. Error
 * cases compare the complete message text and also check that the result matrix was left alone.
 * Tolerances and scales assume a long double with more digits and range than double.
 */
#include "core/ematriceexception.h"
#include "core/tmatrix.h"
#include "statistics/matrixroutinen.h"

#include <gtest/gtest.h>

#include "tests/core/numerictestsupport.h"

#include <functional>
#include <random>
#include <vector>

namespace {

using Zeilen = std::vector<std::vector<long double>>;

// Writes just the cells that belong to the given type: the diagonal, the upper triangle (s >= z)
// or everything. Values outside that part are silently ignored, so a full table filled as Diagonal
// keeps its diagonal alone. The column count comes from the first row, so the table must have one
// and its rows must be equally long.
void fuelle(TMatrix &m, const Zeilen &zeilen, int typ = TMatrix::Allgemein)
{
    m.Dimensionieren(typ, quint16(zeilen.size()), quint16(zeilen.front().size()));
    for (size_t z = 0; z < zeilen.size(); ++z)
        for (size_t s = 0; s < zeilen[z].size(); ++s)
            if ((typ == TMatrix::Allgemein) || (typ == TMatrix::Diagonal && z == s)
                || (typ == TMatrix::Symmetrisch && s >= z))
                m.Setze_Element(int(z + 1), int(s + 1), zeilen[z][s]);
}

Zeilen inhalt(const TMatrix &m)
{
    // Zero-based outer vector, one-based matrix: element (z, s) lands at [z-1][s-1]. Reading by
    // Element gives diagonal and symmetric matrices as full tables too, so results of different
    // types can be compared.
    Zeilen zeilen(m.Zeilenanzahl());
    for (int z = 1; z <= m.Zeilenanzahl(); ++z)
        for (int s = 1; s <= m.Spaltenanzahl(); ++s)
            zeilen[size_t(z - 1)].push_back(m.Element(z, s));
    return zeilen;
}

QString routinenfehler(const QString &prozedur, const QString &text, const QString &name)
{
    // The three-argument arg() replaces the placeholders in one pass, so a percent sign inside a
    // name or text is not taken for a further placeholder.
    return QStringLiteral("Fataler Fehler bei einer TMatrixfunktion (Prozedur %1 meldet Fehlerobjekt(e) :%2, %3)")
        .arg(prozedur, text, name);
}

// A general n x n matrix of random values in [-1, 1], with a heavier
// diagonal so that it is well conditioned.
void zufallsmatrix(TMatrix &m, int n, unsigned saat)
{
    std::mt19937 g(saat);
    std::uniform_real_distribution<double> v(-1.0, 1.0);
    m.Dimensionieren(TMatrix::Allgemein, quint16(n), quint16(n));
    // With 3 added, diagonal values lie between 2 and 4. For n = 3 that outweighs the two others
    // of a row; for n = 7 or 20 it is no guarantee, so another seed can change the rounding error
    // the inversion test sees.
    for (int z = 1; z <= n; ++z)
        for (int s = 1; s <= n; ++s)
            m.Setze_Element(z, s, v(g) + (z == s ? 3.0L : 0.0L));
}

} // namespace

TEST(Matrixroutinen, KindOfSumsAndProducts)
{
    struct Fall {
        const char *name;
        int a, b;
        std::function<void(const TMatrix &, const TMatrix &, TMatrix &)> routine;
        int erwartet;
    };
    const auto add = [](const TMatrix &a, const TMatrix &b, TMatrix &c) { Matrix_Addieren(a, b, c); };
    const auto sub = [](const TMatrix &a, const TMatrix &b, TMatrix &c) { Matrix_Subtrahieren(a, b, c); };
    const auto mul = [](const TMatrix &a, const TMatrix &b, TMatrix &c) { Matrix_Multiplizieren(a, b, c); };
    const int D = TMatrix::Diagonal, S = TMatrix::Symmetrisch, G = TMatrix::Allgemein;
    // A sum or difference takes the more general type of its operands, in the order D, S, G. A
    // product stays diagonal for D*D alone: with the values below, S*S has 1*1 + 2*8 + 3*4 = 29 at
    // (1,2) but 2*7 + 5*1 + 6*2 = 31 at (2,1), so it cannot be stored as symmetric.
    const std::vector<Fall> faelle = {
        {"D+D", D, D, add, D}, {"D+S", D, S, add, S}, {"S+D", S, D, add, S}, {"S+S", S, S, add, S},
        {"G+S", G, S, add, G}, {"S+G", S, G, add, G}, {"D-S", D, S, sub, S}, {"G-D", G, D, sub, G},
        {"D*D", D, D, mul, D}, {"S*S", S, S, mul, G}, {"G*D", G, D, mul, G}, {"D*S", D, S, mul, G},
    };
    // Both tables must be symmetric, since filling as S drops the lower triangle. Small integers
    // keep the arithmetic exact, which allows the comparison with EXPECT_EQ.
    const Zeilen a = {{1, 2, 3}, {2, 5, 6}, {3, 6, 9}}, b = {{7, 1, 2}, {1, 8, 4}, {2, 4, 10}};
    for (const Fall &f : faelle) {
        TMatrix A, B, C, Ag, Bg, Cg;
        fuelle(A, a, f.a);
        fuelle(B, b, f.b);
        f.routine(A, B, C);
        EXPECT_EQ(C.Matrixtyp(), f.erwartet) << f.name;
        // the values are those of the same operation on full copies
        Ag.Kopiere_als_Allgemein(A);
        Bg.Kopiere_als_Allgemein(B);
        f.routine(Ag, Bg, Cg);
        EXPECT_EQ(inhalt(C), inhalt(Cg)) << f.name;
    }
}

TEST(Matrixroutinen, SumsDifferencesAndProductsOfGeneralMatrices)
{
    TMatrix A, B, C;
    fuelle(A, {{1, 2}, {3, 4}, {5, 6}});
    fuelle(B, {{1, 0, 2}, {-1, 3, 1}});
    Matrix_Multiplizieren(A, B, C);
    EXPECT_EQ(inhalt(C), (Zeilen {{-1, 6, 4}, {-1, 12, 10}, {-1, 18, 16}}));
    // A times its own transpose: (1,2) is 1*3 + 2*4 = 11. The 3 x 3 shape shows which operand was
    // transposed, as the other order would give 2 x 2.
    Matrix_Multiplizieren_Transponiert(A, A, C, true);
    EXPECT_EQ(inhalt(C), (Zeilen {{5, 11, 17}, {11, 25, 39}, {17, 39, 61}}));

    TMatrix D;
    fuelle(D, {{2, 0}, {0, -1}}, TMatrix::Diagonal);
    Matrix_Multiplizieren(A, D, C); // scales the columns
    EXPECT_EQ(inhalt(C), (Zeilen {{2, -2}, {6, -4}, {10, -6}}));

    Matrix_Subtrahieren(A, A, C);
    EXPECT_EQ(C.Maximalbetrag(), 0.0L);
    Matrix_Skalieren(A, C, 0.5L);
    EXPECT_EQ(inhalt(C), (Zeilen {{0.5, 1}, {1.5, 2}, {2.5, 3}}));
    Matrix_Transponieren(A, C);
    EXPECT_EQ(inhalt(C), (Zeilen {{1, 3, 5}, {2, 4, 6}}));

    // the result may be an operand
    Matrix_Addieren(A, A, A);
    EXPECT_EQ(inhalt(A), (Zeilen {{2, 4}, {6, 8}, {10, 12}}));
    // A already holds the doubled values here, so (1,1) is 1*2 + 0*6 + 2*10 = 22. B shrinks from 2
    // x 3 to 2 x 2, so its old values must be read before the result is resized or written.
    Matrix_Multiplizieren(B, A, B);
    EXPECT_EQ(inhalt(B), (Zeilen {{22, 28}, {26, 32}}));
}

TEST(Matrixroutinen, DimensionErrorsNameTheRoutineAndTheFirstOperand)
{
    TMatrix A(QStringLiteral("Matrix A")), B(QStringLiteral("Matrix B")), C(QStringLiteral("Ergebnis"));
    fuelle(A, {{1, 2}, {3, 4}, {5, 6}});
    fuelle(B, {{1, 2}, {3, 4}, {5, 6}});
    // A 1 x 1 matrix holding 9 fits none of the results, so a routine that resized or wrote its
    // target before checking the operands would be noticed.
    fuelle(C, {{9}});
    struct Fall {
        const char *prozedur, *text;
        std::function<void()> aufruf;
    };
    TMatrix Q, R;
    fuelle(Q, {{1, 2}, {3, 4}});
    const std::vector<Fall> faelle = {
        {"Mult", "Falsche Dimension", [&] { Matrix_Multiplizieren(A, B, C); }},
        {"Add", "Falsche Dimension", [&] { Matrix_Addieren(A, Q, C); }},
        {"Sub", "Falsche Dimension", [&] { Matrix_Subtrahieren(A, Q, C); }},
        {"Inv", "Matrix nicht quadratisch.", [&] { Matrix_Invertieren(A, C); }},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(messageOf<EMatriceException>(f.aufruf),
                  routinenfehler(QLatin1String(f.prozedur), QLatin1String(f.text), QStringLiteral("Matrix A")));
        EXPECT_EQ(inhalt(C), (Zeilen {{9}})) << "the result stays as it was";
    }
}

TEST(Matrixroutinen, InverseOfTheSelfInversePermutation)
{
    TMatrix A, C;
    // The zero at (1,1) cannot serve as the first pivot, so elimination without exchanging rows
    // would divide by zero.
    fuelle(A, {{0, 1}, {1, 0}});
    Matrix_Invertieren(A, C);
    EXPECT_EQ(C.Matrixtyp(), TMatrix::Allgemein);
    EXPECT_EQ(inhalt(C), (Zeilen {{0, 1}, {1, 0}}));
}

TEST(Matrixroutinen, InverseOfGeneralAndSymmetricMatrices)
{
    for (int n : {1, 3, 7, 20}) {
        TMatrix A, C, P;
        zufallsmatrix(A, n, unsigned(n));
        Matrix_Invertieren(A, C);
        // Checked from both sides. The bound 1e-17 lies below the resolution of double near 1
        // (about 2.2e-16), so an intermediate step in double would show.
        Matrix_Multiplizieren(C, A, P);
        EXPECT_LT(P.Abweichung_Einheitsmatrix(), 1e-17L) << n;
        Matrix_Multiplizieren(A, C, P);
        EXPECT_LT(P.Abweichung_Einheitsmatrix(), 1e-17L) << n;
    }
    // a symmetric matrix gives a general inverse
    TMatrix S, C;
    fuelle(S, {{4, 1, 2}, {1, 5, 3}, {2, 3, 6}}, TMatrix::Symmetrisch);
    Matrix_Invertieren(S, C);
    EXPECT_EQ(C.Matrixtyp(), TMatrix::Allgemein);
    TMatrix P;
    Matrix_Multiplizieren(S, C, P);
    EXPECT_LT(P.Abweichung_Einheitsmatrix(), 1e-18L);
    // an ill-conditioned but regular matrix (Hilbert, order 8) is inverted
    TMatrix H;
    H.Dimensionieren(TMatrix::Allgemein, 8, 8);
    for (int z = 1; z <= 8; ++z)
        for (int s = 1; s <= 8; ++s)
            H.Setze_Element(z, s, 1.0L / (z + s - 1));
    // Elimination meets very small pivots here that must not be taken for a singular matrix. The
    // condition number is about 1.5e10, hence the much wider bound of 1e-8 below.
    Matrix_Invertieren(H, C);
    EXPECT_NEAR(double(C.Element(1, 1)), 64.0, 1e-6); // the exact inverse has 64 there
    Matrix_Multiplizieren(C, H, P);
    EXPECT_LT(P.Abweichung_Einheitsmatrix(), 1e-8L);
}

TEST(Matrixroutinen, InverseOfADiagonalMatrixKeepsItsZeros)
{
    TMatrix A, C;
    fuelle(A, {{2, 0, 0}, {0, 0, 0}, {0, 0, -4}}, TMatrix::Diagonal);
    // A zero on the diagonal of a diagonal matrix stays zero and raises no error, while the same
    // pattern stored as a general matrix is refused in the next test.
    Matrix_Invertieren(A, C);
    EXPECT_EQ(C.Matrixtyp(), TMatrix::Diagonal);
    EXPECT_EQ(inhalt(C), (Zeilen {{0.5, 0, 0}, {0, 0, 0}, {0, 0, -0.25}}));
}

TEST(Matrixroutinen, SingularMatricesAreRefused)
{
    // In the second case row 1 minus twice row 2 plus row 3 is zero, but dividing by 7 during
    // elimination may leave a tiny remainder, so a pivot compared with exact zero might miss it.
    const std::vector<Zeilen> faelle = {
        {{1, 2}, {2, 4}},
        {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}},
        {{0, 0}, {0, 0}},
        {{1, 0, 0}, {0, 0, 0}, {0, 0, 1}},
        {{1, 1, 2}, {1, 1, 2}, {3, 1, 4}}, // a repeated row
    };
    for (const Zeilen &z : faelle) {
        TMatrix A(QStringLiteral("Matrix N")), C;
        fuelle(A, z);
        fuelle(C, {{9}});
        EXPECT_EQ(
            messageOf<EMatriceException>([&] { Matrix_Invertieren(A, C); }),
            routinenfehler(QStringLiteral("Inv"), QStringLiteral("Matrix ist singulär."), QStringLiteral("Matrix N")));
        EXPECT_EQ(inhalt(C), (Zeilen {{9}}));
    }
}

TEST(Matrixroutinen, IndexCheckOfTheResultFollowsTheOperands)
{
    TMatrix A, B, C;
    fuelle(A, {{1}});
    fuelle(B, {{2}});
    Matrix_Addieren(A, B, C);
    EXPECT_FALSE(C.Indexpruefung_Aus());
    // The argument 1 switches the check off, not on. Both operands are switched; a sum with just
    // one of them switched is not covered.
    A.Setze_Indexpruefung(1);
    B.Setze_Indexpruefung(1);
    Matrix_Addieren(A, B, C);
    EXPECT_TRUE(C.Indexpruefung_Aus());
    EXPECT_TRUE(A.Indexpruefung_Aus()) << "operands keep their setting";
}

TEST(Matrixroutinen, LargeProductsSumAsTheTextbookLoop)
{
    // products large enough for the quick loops give the sums of the plain
    // loop to the last bit: with doubles, with values that need the
    // extended format, and beyond the range of doubles
    for (long double skala : {1.0L, 1.0L / 7, 1e1000L, 1e-1000L}) {
        // 37 terms per sum is no multiple of 2, 4 or 8, so a loop working in blocks also has to
        // handle a remainder.
        const int m = 6, k = 37, n = 5;
        TMatrix A, B, C;
        A.Dimensionieren(TMatrix::Allgemein, m, k);
        B.Dimensionieren(TMatrix::Allgemein, k, n);
        for (int z = 1; z <= m; ++z)
            for (int s = 1; s <= k; ++s)
                A.Setze_Element(z, s, skala * ((z * 31 + s * 17) % 23 - 11));
        for (int z = 1; z <= k; ++z)
            for (int s = 1; s <= n; ++s)
                B.Setze_Element(z, s, ((z * 13 + s * 7) % 19 - 9) / 3.0L);
        Matrix_Multiplizieren(A, B, C);
        for (int z = 1; z <= m; ++z)
            for (int s = 1; s <= n; ++s) {
                // Adds in ascending i starting from zero. Rounding depends on the order of the
                // additions, so the quick loops must keep this order to agree to the last bit.
                long double summe = 0.0L;
                for (int i = 1; i <= k; ++i)
                    summe += A.Element(z, i) * B.Element(i, s);
                EXPECT_EQ(C.Element(z, s), summe) << double(skala) << " " << z << "," << s;
            }
        TMatrix AT, N;
        Matrix_Transponieren(A, AT);
        Matrix_Multiplizieren_Transponiert(A, A, N, true);
        Matrix_Multiplizieren(A, AT, C);
        EXPECT_EQ(inhalt(N), inhalt(C)) << double(skala);
    }
}
