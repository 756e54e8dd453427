/*
 * Sets up the shared function derivation for i = a * ln(x) + b and keeps the choice of x in the
 * database. The constructor passes the base class the logarithm model, the regressor column, the
 * rate column and the message for groups that cannot be fitted. The static helpers turn a formula
 * number into column, title and caption, and treat every number other than 1 as formula 0. Reading
 * and writing the formula need only a database and an ID, so both work before an object exists.
 */
#include "derivations/zinssatzfunktion.h"

#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "search/profiles/tdm_suchprofile.h"

namespace qz::derivations {

namespace {

QString zfKeine(int formel)
{
    const QString was = formel == 1 ? QStringLiteral("die RND identisch ist, bzw. bei mind. einem Vertrag die RND")
                                    : QStringLiteral("der Rohertrag identisch ist, bzw. bei mind. einem Vertrag der "
                                                     "Rohertrag");
    return QStringLiteral("Mit Ihren Daten kann keine Schätzung durchgeführt werden, da bei allen selektierten "
                          "Verträgen %1 gleich null ist.")
        .arg(was);
}

} // namespace

Zinssatzfunktion_Ableitung::Zinssatzfunktion_Ableitung(fb::Database *Datenbank, TDM_Suchprofile &Profile, int Formel)
    : Funktionsableitung(Datenbank, Profile.Liegenschaftszins,
                         {Zweiparametermodell::Logarithmus, Regressor(Formel), 1.0, QStringLiteral("LIEGENSCHAFTSZINS"),
                          zfKeine(Formel), false, QStringLiteral("LiegenschaftsZinssatz")})
    , m_formel(Formel)
{ }

QString Zinssatzfunktion_Ableitung::Regressor(int Formel)
{
    return Formel == 1 ? QStringLiteral("RND") : QStringLiteral("MIETE_ORT_JAHR");
}

QString Zinssatzfunktion_Ableitung::Regressortitel(int Formel)
{
    return Formel == 1 ? QStringLiteral("RND") : QStringLiteral("Rohertrag [€]");
}

QString Zinssatzfunktion_Ableitung::Schaetzungstext(int Formel)
{
    return Formel == 1 ? QStringLiteral("Schätzung &i=a*ln(RND)+b") : QStringLiteral("Schätzung &i=a*ln(R)+b");
}

std::optional<int> Zinssatzfunktion_Ableitung::Formel_Lesen(fb::Database *Datenbank, int ID)
{
    // Nothing is changed here, so the transaction ends with a rollback.
    fb::Transaction t(Datenbank, fb::TransactionOptions::lists());
    t.start();
    fb::Statement s(Datenbank, &t);
    s.setSql(QStringLiteral("SELECT LIZI_ABH FROM SUCHPROFILE WHERE ID=:ID"));
    s.param(QStringLiteral("ID")).setValue(ID);
    s.execute();
    std::optional<int> f;
    // Without a row the result stays empty, which callers can tell apart from formula 0. A stored
    // 2 reads as 0.
    if (!s.eof())
        f = s.value(0).toInt() == 1 ? 1 : 0;
    s.close();
    t.rollback();
    return f;
}

void Zinssatzfunktion_Ableitung::Formel_Schreiben(fb::Database *Datenbank, int ID, int Formel)
{
    fb::Transaction t(Datenbank, fb::TransactionOptions::editing());
    t.start();
    try {
        fb::Statement s(Datenbank, &t);
        s.setSql(QStringLiteral("UPDATE SUCHPROFILE SET LIZI_ABH=:F WHERE ID=:ID"));
        // Reduced to 1 or 0 as in Formel_Lesen, so a 5 is stored as 0.
        s.param(QStringLiteral("F")).setValue(Formel == 1 ? 1 : 0);
        s.param(QStringLiteral("ID")).setValue(ID);
        s.execute();
        t.commit();
    } catch (...) {
        // The transaction is closed before the error passes on to the caller.
        t.rollback();
        throw;
    }
}

} // namespace qz::derivations
