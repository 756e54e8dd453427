/*
 * Runs one SQL statement with named parameters in the caller's transaction and turns columns of
 * its current row into plain values. Profil_Anweisung hands back the executed statement; the
 * readers then fetch from its current row by column name, and Profilzeile_Lesen uses them to fill
 * the part that every profile list shares.
 */
#include "search/profiles/profilanweisung.h"

#include "platform/firebird/statement.h"

namespace qz::search {

std::unique_ptr<fb::Statement> Profil_Anweisung(fb::Database *db, fb::Transaction &t, const QString &sql,
                                                const QVariantMap &parameter)
{
    auto s = std::make_unique<fb::Statement>(db, &t);
    s->setSql(sql);
    // The names belong to the SQL text, so setSql has to come first; with the default empty map
    // nothing is bound.
    for (auto it = parameter.cbegin(); it != parameter.cend(); ++it)
        s->param(it.key()).setValue(it.value());
    s->execute();
    return s;
}

QString Profil_Text(const fb::Statement &s, const char *spalte)
{
    const QVariant v = s.value(QString::fromLatin1(spalte));
    return v.isNull() ? QString() : v.toString();
}

int Profil_Zahl(const fb::Statement &s, const char *spalte, int ersatz)
{
    // Only null gives the substitute: a text that is no number still becomes 0, whatever ersatz
    // says.
    const QVariant v = s.value(QString::fromLatin1(spalte));
    return v.isNull() ? ersatz : v.toInt();
}

void Profilzeile_Lesen(const fb::Statement &s, Profilzeile &z)
{
    z.ID = Profil_Zahl(s, "ID");
    z.ART = Profil_Zahl(s, "ART");
    z.BEZEICHNUNG = Profil_Text(s, "BEZEICHNUNG");
    z.BESCHREIBUNG = Profil_Text(s, "BESCHREIBUNG");
    // Kept as a variant so that a null parent stays distinct from the key 0.
    z.ID_PARENT = s.value(QStringLiteral("ID_PARENT"));
    z.SUCHPROFILTYP = Profil_Zahl(s, "SUCHPROFILTYP");
    z.EXPANDED = Profil_Zahl(s, "EXPANDED");
}

} // namespace qz::search
