/*
 * Drives TMatrix through its general, diagonal and symmetric storage kinds, then runs CalcPearson
 * on matrices of value pairs. Tests dimension a matrix first, write elements by 1-based row and
 * column, and read them back either singly or as nested vectors. Failure cases mostly compare the
 * complete message text, so a changed word or comma in an error breaks them. Several tests also
 * look at the matrix after a failed call, because what survives the exception differs: a refused
 * swap keeps the contents, a refused dimensioning loses them.
 */
#include "core/calcrout.h"
#include "core/ematherror.h"
#include "core/ematriceexception.h"
#include "core/tmatrix.h"

#include <gtest/gtest.h>

#include "tests/core/numerictestsupport.h"

#include <functional>

namespace {

// Without a detail the separator still appears: name A and text "Zugriff auf nicht def. Zeile!"
// end in "Zeile!, )". The three values go in with one arg call, so a percent sign inside a name is
// not replaced again.
QString fehlertext(const QString &name, const QString &text, const QString &detail = QString())
{
    return QStringLiteral("Fehler in der Matrix: %1 (%2, %3)").arg(name, text, detail);
}

// A general matrix of the given rows.
void fuelle(TMatrix &m, const std::vector<std::vector<long double>> &zeilen)
{
    // The first row sets the column count, so at least one row is required and no row may be
    // longer than the first. Vector positions count from 0, matrix indices from 1, hence the shift
    // in the loop.
    m.Dimensionieren(TMatrix::Allgemein, quint16(zeilen.size()), quint16(zeilen.front().size()));
    for (size_t z = 0; z < zeilen.size(); ++z)
        for (size_t s = 0; s < zeilen[z].size(); ++s)
            m.Setze_Element(int(z + 1), int(s + 1), zeilen[z][s]);
}

// Reads through Element rather than the storage, so a symmetric matrix comes back with its
// mirrored half and a diagonal one with its zeros. That lets different storage kinds be compared
// by content.
std::vector<std::vector<long double>> inhalt(const TMatrix &m)
{
    std::vector<std::vector<long double>> zeilen(m.Zeilenanzahl());
    for (int z = 1; z <= m.Zeilenanzahl(); ++z)
        for (int s = 1; s <= m.Spaltenanzahl(); ++s)
            zeilen[size_t(z - 1)].push_back(m.Element(z, s));
    return zeilen;
}

} // namespace

TEST(TMatrix, StorageKindsHoldOnlyWhatTheyNeed)
{
    // werte counts stored values: 4 x 2 = 8 for general, the shorter side for diagonal, and 3 * 4
    // / 2 = 6 for a symmetric 3 x 3. With zero rows the type is still recorded, though nothing is
    // allocated.
    const struct {
        int typ;
        quint16 zeilen, spalten;
        qsizetype werte;
        quint16 diagonale;
    } faelle[] = {
        {TMatrix::Allgemein, 4, 2, 8, 2},   {TMatrix::Diagonal, 4, 2, 2, 2},  {TMatrix::Diagonal, 2, 5, 2, 2},
        {TMatrix::Symmetrisch, 3, 3, 6, 3}, {TMatrix::Allgemein, 0, 3, 0, 0}, // no storage: undimensioned
    };
    for (const auto &f : faelle) {
        TMatrix m(QStringLiteral("M"));
        m.Dimensionieren(f.typ, f.zeilen, f.spalten);
        EXPECT_EQ(m.Matrixtyp(), f.typ);
        EXPECT_EQ(m.Belegte_Bytes(), f.werte * qsizetype(sizeof(long double))) << f.typ;
        EXPECT_EQ(m.Diagonallaenge(), f.diagonale) << f.typ;
        EXPECT_EQ(m.Dimensioniert(), f.werte > 0);
        if (m.Dimensioniert()) {
            EXPECT_EQ(m.Maximalbetrag(), 0.0L); // allocated with zeros
        }
    }
}

TEST(TMatrix, SymmetricMirrorsTheUpperTriangle)
{
    TMatrix m(QStringLiteral("S"));
    m.Dimensionieren(TMatrix::Symmetrisch, 3, 3);
    // Only positions on or above the diagonal are written; (3,1) and (3,2) must then be answered
    // from (1,3) and (2,3).
    m.Setze_Element(1, 3, 5);
    m.Setze_Element(2, 2, 7);
    m.Setze_Element(2, 3, -1);
    EXPECT_EQ(m.Element(3, 1), 5.0L);
    EXPECT_EQ(m.Element(1, 3), 5.0L);
    EXPECT_EQ(m.Element(3, 2), -1.0L);
    EXPECT_EQ(m.Element(2, 2), 7.0L);
    EXPECT_EQ(m.Element(3, 3), 0.0L);
    // The write is refused because of its position, even though 5 is already the value read at
    // (3,1).
    EXPECT_EQ(messageOf<EMatriceException>([&] { m.Setze_Element(3, 1, 5); }),
              fehlertext(QStringLiteral("S"), QStringLiteral("Zuweisung eines Elementes unterhalb der"),
                         QStringLiteral("Hauptdiag. bei einer symm. Matrix!")));
}

TEST(TMatrix, SymmetricMustBeSquare)
{
    TMatrix m(QStringLiteral("S"));
    // A valid size comes first so that the failing call has something to lose: afterwards the
    // matrix is undimensioned and the old 2 x 2 is gone.
    m.Dimensionieren(TMatrix::Allgemein, 2, 2);
    const QString text = messageOf<EMatriceException>([&] { m.Dimensionieren(TMatrix::Symmetrisch, 3, 2); });
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Fehler in der Matrix: S (muß als symmetrische Matrix quadratisch sein.")))
        << text.toStdString();
    EXPECT_FALSE(m.Dimensioniert());
    EXPECT_EQ(m.Zeilenanzahl(), 0);
    EXPECT_THROW(m.Dimensionieren(7, 2, 2), EMatriceException);
}

TEST(TMatrix, DiagonalReadsZeroOffTheDiagonal)
{
    TMatrix m(QStringLiteral("D"));
    // A 4 x 2 diagonal matrix stores just (1,1) and (2,2). Row 4 is still within range and reads
    // as zero, while row 5 is an error.
    m.Dimensionieren(TMatrix::Diagonal, 4, 2);
    m.Setze_Element(2, 2, 3);
    EXPECT_EQ(m.Element(2, 2), 3.0L);
    EXPECT_EQ(m.Element(4, 1), 0.0L);
    EXPECT_EQ(m.Element(1, 2), 0.0L);
    EXPECT_EQ(messageOf<EMatriceException>([&] { m.Element(5, 1); }),
              fehlertext(QStringLiteral("D"), QStringLiteral("Zugriff auf nicht def. Zeile!")));
    // Reading (1,2) is allowed and gives zero, but writing there throws, as no place exists to
    // keep the value.
    EXPECT_EQ(messageOf<EMatriceException>([&] { m.Setze_Element(1, 2, 1); }),
              fehlertext(QStringLiteral("D"), QStringLiteral("Zuweisung eines Nebendiagonalelementes"),
                         QStringLiteral("bei einer Diagonalmatrix!")));
}

TEST(TMatrix, IndexChecksCanBeSwitchedOff)
{
    TMatrix m(QStringLiteral("A"));
    m.Dimensionieren(TMatrix::Allgemein, 2, 3);
    EXPECT_EQ(messageOf<EMatriceException>([&] { m.Element(1, 4); }),
              fehlertext(QStringLiteral("A"), QStringLiteral("Zugriff auf nicht def. Spalte!")));
    EXPECT_EQ(messageOf<EMatriceException>([&] { m.Setze_Element(0, 1, 1); }),
              fehlertext(QStringLiteral("A"), QStringLiteral("Zugriff auf nicht def. Zeile!")));
    EXPECT_FALSE(m.Indexpruefung_Aus());
    // Mode 1 turns the checks off and mode 0 turns them on again.
    m.Setze_Indexpruefung(1);
    EXPECT_TRUE(m.Indexpruefung_Aus());
    m.Setze_Indexpruefung(2); // no such mode: nothing changes
    EXPECT_TRUE(m.Indexpruefung_Aus());
    // With checks off, writes outside are dropped and reads outside give zero. Column 4 of a
    // three-column row is a telling case: taken as a plain row-wise offset it would land on (2,1),
    // and Maximalbetrag would then show the 9.
    EXPECT_NO_THROW(m.Setze_Element(3, 1, 9));
    EXPECT_NO_THROW(m.Setze_Element(1, 4, 9));
    EXPECT_EQ(m.Element(3, 1), 0.0L);
    EXPECT_EQ(m.Maximalbetrag(), 0.0L); // nothing was written outside
    m.Setze_Indexpruefung(0);
    EXPECT_THROW(m.Element(3, 1), EMatriceException);
}

TEST(TMatrix, UndimensionedMatrixErrors)
{
    TMatrix m; // no name
    EXPECT_EQ(m.Kennung(), QStringLiteral("Keine Kennung der Matrix"));
    const QString name = m.Kennung();
    // The lambdas share one matrix by reference, so no call may leave it dimensioned. The void
    // signature discards return values, which lets readers and writers stand in one table.
    // Zeile_als_Text reports a row beyond the maximum here, since the row count is 0.
    const struct {
        std::function<void()> aufruf;
        QString text;
        QString detail;
    } faelle[] = {
        {[&] { m.Setze_Element(1, 1, 1); }, QStringLiteral("Schreibzugriff auf nicht dim. Matrix!"), QString()},
        {[&] { m.Element(1, 1); }, QStringLiteral("Lesezugriff bei nicht dimens. Matrix!"), QString()},
        {[&] { m.Nullsetzen(); }, QStringLiteral("Versuch, eine nicht dimensionierte"),
         QStringLiteral("Matrix auf Null zu setzen.")},
        {[&] { m.Einheitsmatrix_Setzen(); }, QStringLiteral("Versuch, aus einer nicht dimens."),
         QStringLiteral("Matrix eine Einheitsmatrix zu machen.")},
        {[&] { m.Abweichung_Einheitsmatrix(); }, QStringLiteral("Versuch, eine nicht dimens. Matrix"),
         QStringLiteral("auf I zu prüfen.")},
        {[&] { m.Maximalbetrag(); }, QStringLiteral("Versuch, den Maximalbetrag einer nicht"),
         QStringLiteral("dimens. Matrix zu bestimmen.")},
        {[&] { m.Zeile_als_Text(1); }, QStringLiteral("Zeilenzahl überschreitet Maximum."), QString()},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(messageOf<EMatriceException>(f.aufruf), fehlertext(name, f.text, f.detail));

    // The message must carry the name in force when the error occurs, not the one from
    // construction.
    m.Setze_Kennung(QStringLiteral("Normalgleichung"));
    EXPECT_EQ(messageOf<EMatriceException>([&] { m.Element(1, 1); }),
              fehlertext(QStringLiteral("Normalgleichung"), QStringLiteral("Lesezugriff bei nicht dimens. Matrix!")));
}

TEST(TMatrix, FreeingTheStorageUndimensions)
{
    TMatrix m(QStringLiteral("A"));
    m.Dimensionieren(TMatrix::Allgemein, 2, 2);
    m.Speicher_Freigeben();
    EXPECT_FALSE(m.Dimensioniert());
    EXPECT_EQ(m.Zeilenanzahl(), 0);
    EXPECT_EQ(m.Spaltenanzahl(), 0);
    EXPECT_EQ(m.Belegte_Bytes(), 0);
    EXPECT_THROW(m.Element(1, 1), EMatriceException);
}

TEST(TMatrix, IdentityAndDeviations)
{
    TMatrix m(QStringLiteral("I"));
    m.Dimensionieren(TMatrix::Allgemein, 2, 3);
    // A value off the diagonal, to show that Einheitsmatrix_Setzen clears old contents as well as
    // writing the ones.
    m.Setze_Element(1, 3, 4);
    m.Einheitsmatrix_Setzen();
    EXPECT_EQ(inhalt(m), (std::vector<std::vector<long double>> {{1, 0, 0}, {0, 1, 0}}));
    EXPECT_EQ(m.Abweichung_Einheitsmatrix(), 0.0L);
    m.Setze_Element(2, 1, -0.25L);
    m.Setze_Element(2, 2, 1.5L);
    // The result is the largest absolute difference from the identity: (2,1) is off by 0.25 and
    // (2,2) by 1.5 - 1 = 0.5, so 0.5 wins.
    EXPECT_EQ(m.Abweichung_Einheitsmatrix(), 0.5L);
    m.Setze_Element(1, 3, -7);
    EXPECT_EQ(m.Maximalbetrag(), 7.0L);

    TMatrix s(QStringLiteral("S"));
    s.Dimensionieren(TMatrix::Symmetrisch, 3, 3);
    s.Einheitsmatrix_Setzen();
    EXPECT_EQ(s.Abweichung_Einheitsmatrix(), 0.0L);
}

TEST(TMatrix, SwapsExchangeWholeRowsAndColumns)
{
    TMatrix m(QStringLiteral("A"));
    fuelle(m, {{1, 2, 3}, {4, 5, 6}});
    m.Zeilen_Tauschen(1, 2);
    EXPECT_EQ(inhalt(m), (std::vector<std::vector<long double>> {{4, 5, 6}, {1, 2, 3}}));
    m.Spalten_Tauschen(1, 3);
    EXPECT_EQ(inhalt(m), (std::vector<std::vector<long double>> {{6, 5, 4}, {3, 2, 1}}));
    // a row outside: the error, and the matrix as it was
    EXPECT_THROW(m.Zeilen_Tauschen(1, 3), EMatriceException);
    EXPECT_EQ(inhalt(m), (std::vector<std::vector<long double>> {{6, 5, 4}, {3, 2, 1}}));
}

TEST(TMatrix, SwapOnADiagonalMatrixChangesNothing)
{
    TMatrix d(QStringLiteral("D"));
    d.Dimensionieren(TMatrix::Diagonal, 2, 2);
    d.Setze_Element(1, 1, 1);
    d.Setze_Element(2, 2, 2);
    // Swapped rows would put 1 and 2 beside the diagonal, where this kind cannot store them. The
    // exception must come before any value has moved.
    EXPECT_THROW(d.Zeilen_Tauschen(1, 2), EMatriceException);
    EXPECT_EQ(inhalt(d), (std::vector<std::vector<long double>> {{1, 0}, {0, 2}}));
}

TEST(TMatrix, Copies)
{
    TMatrix s(QStringLiteral("S"));
    s.Dimensionieren(TMatrix::Symmetrisch, 2, 2);
    s.Setze_Element(1, 1, 1);
    s.Setze_Element(1, 2, 2);
    s.Setze_Element(2, 2, 3);

    TMatrix kopie(QStringLiteral("K"));
    // Type, size and values are taken over, but the target keeps its own name.
    kopie.Kopiere_Werte(s);
    EXPECT_EQ(kopie.Matrixtyp(), TMatrix::Symmetrisch);
    EXPECT_EQ(kopie.Belegte_Bytes(), s.Belegte_Bytes());
    EXPECT_EQ(inhalt(kopie), inhalt(s));
    EXPECT_EQ(kopie.Kennung(), QStringLiteral("K"));

    TMatrix allgemein(QStringLiteral("G"));
    allgemein.Kopiere_als_Allgemein(s);
    EXPECT_EQ(allgemein.Matrixtyp(), TMatrix::Allgemein);
    EXPECT_EQ(inhalt(allgemein), (std::vector<std::vector<long double>> {{1, 2}, {2, 3}}));
    allgemein.Setze_Element(2, 1, 9); // now a stored value of its own
    EXPECT_EQ(allgemein.Element(1, 2), 2.0L);

    // Source and target are the same object, so the values must survive the target being set up
    // anew. The unequal pair 2 and 9 also shows that neither half is mirrored over the other.
    allgemein.Kopiere_als_Allgemein(allgemein); // onto itself
    EXPECT_EQ(inhalt(allgemein), (std::vector<std::vector<long double>> {{1, 2}, {9, 3}}));
}

TEST(TMatrix, RowsAsText)
{
    TMatrix m(QStringLiteral("A"));
    fuelle(m, {{1, -0.0015L, 12345.678L}, {0, 1e-300L, -2.5e123L}});
    // Fourteen decimals, a decimal comma and a signed exponent of at least three digits. Values
    // are separated by a comma and a space, so only the space tells a separator from a decimal
    // comma.
    EXPECT_EQ(m.Zeile_als_Text(1),
              QStringLiteral("1,00000000000000E+000, -1,50000000000000E-003, 1,23456780000000E+004"));
    // The existing entry shows that rows are appended and the list is not cleared.
    QStringList protokoll {QStringLiteral("Kopf")};
    m.Ausgabe_in_Liste(protokoll);
    EXPECT_EQ(protokoll, (QStringList {QStringLiteral("Kopf"), m.Zeile_als_Text(1),
                                       QStringLiteral("0,00000000000000E+000, 1,00000000000000E-300, "
                                                      "-2,50000000000000E+123")}));
    // Row 0 gets the same message as row 3, although it lies below the range.
    for (const int zeile : {0, 3})
        EXPECT_EQ(messageOf<EMatriceException>([&] { m.Zeile_als_Text(zeile); }),
                  fehlertext(QStringLiteral("A"), QStringLiteral("Zeilenzahl überschreitet Maximum.")));
}

TEST(EMatriceException, TakesAMessageAsItStands)
{
    EXPECT_EQ(EMatriceException(QStringLiteral("Fataler Fehler")).message(), QStringLiteral("Fataler Fehler"));
}

// --- Pearson's correlation over a matrix -------------------------------------------

TEST(CalcPearson, Coefficients)
{
    // Each row is one x, y pair. In the last case the deviations from the mean are -1, 0, 1 and
    // -1, 1, 0: their products sum to 1, their squares to 2 each, and 1 / sqrt(2 * 2) = 0.5.
    const struct {
        std::vector<std::vector<long double>> paare;
        long double erwartet;
    } faelle[] = {
        {{{1, 2}, {2, 4}, {3, 6}}, 1.0L},
        {{{1, 3}, {2, 2}, {3, 1}}, -1.0L},
        {{{1, 1}, {2, 3}, {3, 2}}, 0.5L},
    };
    for (const auto &f : faelle) {
        TMatrix m(QStringLiteral("Matrix1"));
        fuelle(m, f.paare);
        EXPECT_NEAR(double(CalcPearson(m)), double(f.erwartet), 1e-15);
    }
}

TEST(CalcPearson, MathErrors)
{
    const QString nullDivision = QStringLiteral("CalcPearson: Division durch Null.");
    const struct {
        std::vector<std::vector<long double>> paare;
        // With constant x the exact radicand is zero, so rounding decides which error appears:
        // exactly zero ends in the division message, slightly negative in the root message.
        // Changing the precision or order of the sums can therefore change the expected text.
        QString text;
    } faelle[] = {
        {{{1, 2}, {2, 2}, {3, 2}}, nullDivision}, // y constant
        {{{5, 1}}, nullDivision}, // one pair
        // x constant: the double sums leave a radicand just below zero
        {{{0.7, 1}, {0.7, 2}}, QStringLiteral("CalcPearson: Wurzel einer neg. Zahl kann nicht berechnet werden.")},
    };
    for (const auto &f : faelle) {
        TMatrix m(QStringLiteral("Matrix1"));
        m.Dimensionieren(TMatrix::Allgemein, quint16(f.paare.size()), 2);
        for (size_t z = 0; z < f.paare.size(); ++z) {
            // values as the callers hand them over: doubles
            m.Setze_Element(int(z + 1), 1, double(f.paare[z][0]));
            m.Setze_Element(int(z + 1), 2, double(f.paare[z][1]));
        }
        EXPECT_EQ(messageOf<qz::EMathError>([&] { CalcPearson(m); }), f.text);
    }
    // An undimensioned matrix has no rows to read, so the failure is the division error and not
    // the matrix's own read exception.
    TMatrix leer(QStringLiteral("Matrix1"));
    EXPECT_EQ(messageOf<qz::EMathError>([&] { CalcPearson(leer); }), nullDivision);
}
