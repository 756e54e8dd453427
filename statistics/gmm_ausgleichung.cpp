#include "statistics/gmm_ausgleichung.h"

#include "core/tmatrix.h"
#include "statistics/eteilendurchnull.h"
#include "statistics/matrixroutinen.h"
#include "statistics/zerlegtematrix.h"

#include <algorithm>
#include <optional>
#include <utility>

// The working matrices carry the names that the messages of the matrix
// routines show when one of them is the first operand of a failing
// operation.

namespace {

// X'P, the normal matrix N = X'PX, the right-hand side X'PY and N^-1.
//
// For a general X, a diagonal P and one column Y (what the callers pass)
// X'P is held split into doubles (ZerlegteMatrix) instead of as the
// working matrices "Matrix XT" and "Matrix XTP": the sums are the same, in
// the same order, but they load far quicker.
class Normalgleichungen
{
public:
    TMatrix N {QStringLiteral("Matrix XTPX")};
    TMatrix XTPy {QStringLiteral("Absolutgliedmatrix XTPy")};
    TMatrix Ninv {QStringLiteral("Inverse Norm.gl.matrix (XTPX)-1")};

    Normalgleichungen(const TMatrix &Y, const TMatrix &X, const TMatrix &P)
    {
        if (!zerlegt(Y, X, P)) {
            Matrix_Transponieren(X, m_XT);
            if (einheitsgewichte(P, X.Zeilenanzahl())) {
                // X'P is X' itself: it takes over the storage of X', and N
                // comes out symmetric
                std::swap(m_XT, m_XTP);
                m_XT.Setze_Kennung(QStringLiteral("Matrix XT"));
                m_XTP.Setze_Kennung(QStringLiteral("Matrix XTP"));
                Matrix_Multiplizieren_Transponiert(m_XTP, m_XTP, N, true);
            } else {
                Matrix_Multiplizieren(m_XT, P, m_XTP);
                // N = X'P * X, taken as X'P * (X')' from the rows of X' at hand
                Matrix_Multiplizieren_Transponiert(m_XTP, m_XT, N);
            }
            Matrix_Multiplizieren(m_XTP, Y, XTPy);
        }
        Matrix_Invertieren(N, Ninv);
    }

    // C = X'P * v for v with n rows.
    void XTP_mal(const TMatrix &v, TMatrix &C) const
    {
        if (m_zerlegt && v.Matrixtyp() == TMatrix::Allgemein && v.Spaltenanzahl() == 1
            && v.Zeilenanzahl() == m_zerlegt->Laenge()) {
            C.Dimensionieren_ohne_Nullsetzen(TMatrix::Allgemein, quint16(m_zerlegt->Zeilen()), 1);
            m_zerlegt->Produkt_mit_Vektor(v.Speicher(), C.Speicher());
        } else {
            Matrix_Multiplizieren(m_XTP, v, C);
        }
    }

private:
    bool zerlegt(const TMatrix &Y, const TMatrix &X, const TMatrix &P)
    {
        const int n = X.Zeilenanzahl(), u = X.Spaltenanzahl();
        if (X.Matrixtyp() != TMatrix::Allgemein || P.Matrixtyp() != TMatrix::Diagonal || P.Zeilenanzahl() != n
            || P.Spaltenanzahl() != n || Y.Matrixtyp() != TMatrix::Allgemein || Y.Zeilenanzahl() != n
            || Y.Spaltenanzahl() != 1 || n == 0)
            return false;
        const bool einheit = einheitsgewichte(P, n);
        m_zerlegt.emplace(X, einheit ? nullptr : P.Speicher());
        std::optional<ZerlegteMatrix> xt;
        if (!einheit)
            xt.emplace(X, nullptr);
        if (!m_zerlegt->Exakt() || (xt && !xt->Exakt())) {
            m_zerlegt.reset();
            return false;
        }
        N.Dimensionieren_ohne_Nullsetzen(TMatrix::Allgemein, quint16(u), quint16(u));
        m_zerlegt->Zeilenprodukte(einheit ? *m_zerlegt : *xt, N.Speicher(), einheit);
        XTP_mal(Y, XTPy);
        return true;
    }

    // P is the n x n identity, stored as a diagonal.
    static bool einheitsgewichte(const TMatrix &P, int n)
    {
        if (P.Matrixtyp() != TMatrix::Diagonal || P.Zeilenanzahl() != n || P.Spaltenanzahl() != n)
            return false;
        const long double *p = P.Speicher();
        return std::all_of(p, p + P.Diagonallaenge(), [](long double w) { return w == 1.0L; });
    }

    TMatrix m_XT {QStringLiteral("Matrix XT")};
    TMatrix m_XTP {QStringLiteral("Matrix XTP")};
    std::optional<ZerlegteMatrix> m_zerlegt;
};

// e = X beta - Y, e'P and e'Pe.
struct Residuen {
    TMatrix Xb {QStringLiteral("Matrix Xß^")};
    TMatrix e {QStringLiteral("Fehlervektor e^")};
    TMatrix eT {QStringLiteral("Transp. Fehlervektor e^'")};
    TMatrix eTP {QStringLiteral("Matrix e^'P")};
    TMatrix Omega {QStringLiteral("Matrix Omega")};

    Residuen(const TMatrix &Y, const TMatrix &X, const TMatrix &P, const TMatrix &beta)
    {
        Matrix_Multiplizieren(X, beta, Xb);
        Matrix_Subtrahieren(Xb, Y, e);
        Matrix_Transponieren(e, eT);
        Matrix_Multiplizieren(eT, P, eTP);
        Matrix_Multiplizieren(eTP, e, Omega);
    }
};

} // namespace

void GMM_Ausgleichung(const TMatrix &Y, const TMatrix &X, const TMatrix &P, TMatrix &beta, TMatrix &D_beta,
                      TMatrix &Omega, TMatrix &Sigma, TMatrix &e, long double &Hauptprobe,
                      long double &Inversionsprobe)
{
    const int n = X.Zeilenanzahl(), u = X.Spaltenanzahl();
    // fewer observations than unknowns is refused like equally many: the
    // divisor would be negative and the normal matrix singular
    if (n <= u)
        throw ETeilenDurchNull(QStringLiteral(
            "Anzahl der Messwerte ist gleich der Anzahl der Unbekannten. GMM kann nicht gerechnet werden."));

    const Normalgleichungen ng(Y, X, P);
    TMatrix b(beta.Kennung());
    Matrix_Multiplizieren(ng.Ninv, ng.XTPy, b);
    const Residuen res(Y, X, P, b);

    TMatrix s(Sigma.Kennung());
    Matrix_Skalieren(res.Omega, s, 1.0L / static_cast<long double>(n - u));
    TMatrix d(D_beta.Kennung());
    Matrix_Skalieren(ng.Ninv, d, s.Element(1, 1));

    TMatrix hauptprobe(QStringLiteral("Prüfmatrix der Hauptprobe NULL"));
    ng.XTP_mal(res.e, hauptprobe);
    TMatrix inversionsprobe(QStringLiteral("Prüfmatrix der Inversion I"));
    Matrix_Multiplizieren(ng.Ninv, ng.N, inversionsprobe);
    const long double hp = hauptprobe.Maximalbetrag();
    const long double ip = inversionsprobe.Abweichung_Einheitsmatrix();

    beta.Kopiere_Werte(b);
    D_beta.Kopiere_Werte(d);
    Omega.Kopiere_Werte(res.Omega);
    Sigma.Kopiere_Werte(s);
    e.Kopiere_Werte(res.e);
    Hauptprobe = hp;
    Inversionsprobe = ip;
}

void GMM_Ausgleichung_Restriktionen(const TMatrix &Y, const TMatrix &X, const TMatrix &P, const TMatrix &H,
                                    const TMatrix &w, TMatrix &beta, TMatrix &D_beta, long double &Omega,
                                    long double &Sigma)
{
    const int n = X.Zeilenanzahl(), u = X.Spaltenanzahl(), r = H.Zeilenanzahl();
    const int redundanz = n - u + r;
    if (redundanz <= 0)
        throw ETeilenDurchNull(
            QStringLiteral("Anzahl der Messwerte ist gleich der Anzahl der Unbekannten + Restriktionen. GMM kann "
                           "nicht gerechnet werden."));

    const Normalgleichungen ng(Y, X, P);
    TMatrix HNinv(QStringLiteral("Matrix H(XTPX)-1"));
    Matrix_Multiplizieren(H, ng.Ninv, HNinv);
    TMatrix HT(QStringLiteral("Matrix HT"));
    Matrix_Transponieren(H, HT);
    TMatrix HNinvHT(QStringLiteral("Matrix H(XTPX)-1HT"));
    Matrix_Multiplizieren(HNinv, HT, HNinvHT);
    TMatrix M(QStringLiteral("Inverse Matrix H(XTPX)-1HT"));
    Matrix_Invertieren(HNinvHT, M);

    // the unrestricted estimate and its misfit of the restrictions
    TMatrix bDach(QStringLiteral("Vektor ß^"));
    Matrix_Multiplizieren(ng.Ninv, ng.XTPy, bDach);
    TMatrix Hb;
    Matrix_Multiplizieren(H, bDach, Hb);
    TMatrix d(QStringLiteral("Matrix Hß^-w"));
    Matrix_Subtrahieren(w, Hb, d);

    TMatrix z1(QStringLiteral("Zwischenmatrix 1 für ß~"));
    Matrix_Multiplizieren(HT, M, z1);
    TMatrix z2(QStringLiteral("Zwischenmatrix 2 für ß~"));
    Matrix_Multiplizieren(z1, d, z2);
    TMatrix z3(QStringLiteral("Zwischenmatrix 3 für ß~"));
    Matrix_Addieren(ng.XTPy, z2, z3);
    TMatrix b(beta.Kennung());
    Matrix_Multiplizieren(ng.Ninv, z3, b);

    const Residuen res(Y, X, P, b);
    TMatrix s(QStringLiteral("Matrix Sigma"));
    Matrix_Skalieren(res.Omega, s, 1.0L / static_cast<long double>(redundanz));
    const long double omega = res.Omega.Element(1, 1);
    const long double sigma = s.Element(1, 1);

    // (N^-1 - N^-1 H' M H N^-1) * Sigma
    TMatrix NinvHTM, korrektur, differenz;
    Matrix_Multiplizieren(ng.Ninv, z1, NinvHTM);
    Matrix_Multiplizieren(NinvHTM, HNinv, korrektur);
    Matrix_Subtrahieren(ng.Ninv, korrektur, differenz);
    TMatrix dbeta(D_beta.Kennung());
    Matrix_Skalieren(differenz, dbeta, sigma);

    beta.Kopiere_Werte(b);
    D_beta.Kopiere_Werte(dbeta);
    Omega = omega;
    Sigma = sigma;
}
