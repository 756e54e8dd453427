/*
 * Replaces a group's rows in SUCHERGEBNIS by the hits of a fresh search and lists the stored hits
 * as texts. The replacing runs in a fixed order, deletion, search, hook, splitting of the
 * statement, insertion, and stops at the first step that reports a failure through the return
 * value. Both functions work in the caller's transaction and neither commits nor rolls back, so
 * after a failure the caller decides whether the deletion stands.
 */
#include "derivations/trefferuebernahme.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/qzexception.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QStringList>

namespace qz::derivations {

Uebernahme Treffer_Uebernehmen(fb::Database *Datenbank, fb::Transaction &Transaktion, int Gruppe,
                               const std::function<QString()> &Suche, const std::function<void()> &Vor_Einfuegen,
                               bool Mit_Anpassung)
{
    const QString crlf = QStringLiteral("\r\n");
    Transaktion.ensureStarted();
    try {
        fb::Statement s(Datenbank, &Transaktion);
        s.setSql(QStringLiteral("DELETE FROM SUCHERGEBNIS where SUCHERGEBNIS.ID_SUCHPROFILE=:ID"));
        s.param(QStringLiteral("ID")).setValue(Gruppe);
        s.execute();
    } catch (const std::exception &e) {
        MessageDlg(QStringLiteral("Das vorherige Suchergebnis kann nicht gelöscht werden.") + crlf
                       + QStringLiteral("Fehlermeldung:") + Meldung_Von(e),
                   MessageType::Warning, DialogButton::Ok);
        return Uebernahme::Loeschfehler;
    }
    // Exceptions from the search or the hook are not caught here and reach the caller after the
    // deletion. A missing search gives an empty statement, which goes to the splitting like any
    // other.
    const QString anweisung = Suche ? Suche() : QString();
    if (Vor_Einfuegen)
        Vor_Einfuegen();
    QStringList teile, zeilen;
    if (!Zerlege_SQL(anweisung, teile, zeilen)) {
        MessageDlg(QStringLiteral("Die SQL-Anweisung konnte nicht zerlegt werden.") + crlf + anweisung,
                   MessageType::Warning, DialogButton::Ok);
        return Uebernahme::Zerlegefehler;
    }
    try {
        // the statement is the search's own; the group's key is an integer
        QStringList sql {QStringLiteral("insert into SUCHERGEBNIS"),
                         Mit_Anpassung
                             ? QStringLiteral("  (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL, AUSWAHL_ANPASSUNG)")
                             : QStringLiteral("  (ID, ID_SUCHPROFILE, ID_VERTRAGSDATEN, AUSWAHL)"),
                         QStringLiteral("select "),
                         QStringLiteral("gen_id(G_SUCHERGEBNIS, 1), "),
                         QString::number(Gruppe) + QStringLiteral(", "),
                         QStringLiteral("vertragsdaten.id, "),
                         Mit_Anpassung ? QStringLiteral("1, 1") : QStringLiteral("1"),
                         QStringLiteral("from vertragsdaten "),
                         QStringLiteral("where id in ( "),
                         QStringLiteral("select distinct vertragsdaten.id ")};
        // The split-off lines continue the inner select after its column list. Because the outer
        // select only tests id in (...), a contract the search finds through several joined rows
        // still gets one row. For group 12 with conversion each row reads: new generator value,
        // 12, contract id, 1, 1.
        sql << zeilen << QStringLiteral(")");
        fb::Statement s(Datenbank, &Transaktion);
        s.setSql(sql.join(QLatin1Char('\n')));
        s.execute();
    } catch (const std::exception &e) {
        MessageDlg(QStringLiteral("Das Suchergebnis konnte nicht für die weitere Verarbeitung übernommen werden.")
                       + crlf + QStringLiteral("Fehlermeldung:") + Meldung_Von(e),
                   MessageType::Warning, DialogButton::Ok);
        return Uebernahme::Einfuegefehler;
    }
    return Uebernahme::Ok;
}

QStringList Treffer_Details(fb::Database *Datenbank, fb::Transaction &Transaktion, int Gruppe)
{
    QStringList d;
    fb::Statement s(Datenbank, &Transaktion);
    // The order uses REG_NR while the text shows REG_NR_STR. Reading in the same transaction lets
    // freshly inserted rows appear before a commit.
    s.setSql(QStringLiteral("select V.REG_NR_STR, V.REG_JAHR from VERTRAGSDATEN V, SUCHERGEBNIS S WHERE "
                            "V.ID=S.ID_VERTRAGSDATEN AND S.ID_SUCHPROFILE=:ID ORDER BY V.REG_JAHR, V.REG_NR"));
    s.param(QStringLiteral("ID")).setValue(Gruppe);
    for (s.execute(); !s.eof(); s.next())
        d << s.value(0).toString() + QLatin1Char('/') + s.value(1).toString();
    return d;
}

} // namespace qz::derivations
