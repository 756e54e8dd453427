/*
 * Turns a stored search profile into the part of an SQL statement that follows FROM, or into pairs
 * of criterion caption and text. Either way the profile is loaded into a short-lived search
 * object, and a missing profile store raises an exception before that object is built. The
 * generated statement is cut at its outer FROM and ORDER BY, and a further function combines such
 * a selection with the tables and the join of the result list.
 */
#include "marketreport/entries/profilselektion.h"

#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "search/engine/suchanfrage.h"
#include "search/engine/trefferliste.h"
#include "search/engine/tsucheauswertung.h"
#include "search/engine/tsuchehilfslisten.h"
#include "search/profiles/tdm_suchprofile.h"

namespace qz::gmb {

namespace {

// The place of a key word of the statement itself: outside brackets (the
// column list holds sub-selects with FROM clauses of their own) and outside
// quoted texts, as a whole word; -1 when there is none.
qsizetype Schluesselwort(const QString &Text, const QString &Wort, qsizetype Ab = 0)
{
    // Only the text is put in capitals, so Wort must be passed in capitals.
    const QString gross = Text.toUpper();
    int tiefe = 0;
    QChar zitat;
    for (qsizetype i = Ab; i < gross.size(); ++i) {
        const QChar c = gross[i];
        // Inside quotes only the same quote character ends the text. A doubled quote closes and
        // reopens it at once, so the scan stays in step.
        if (!zitat.isNull()) {
            if (c == zitat)
                zitat = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"')
            zitat = c;
        else if (c == u'(')
            ++tiefe;
        else if (c == u')')
            --tiefe;
        else if (tiefe == 0 && gross.mid(i, Wort.size()) == Wort && (i == 0 || !gross[i - 1].isLetterOrNumber())
                 && (i + Wort.size() >= gross.size() || !gross[i + Wort.size()].isLetterOrNumber()))
            return i;
    }
    return -1;
}

} // namespace

Profiltext Selektion_Ausschneiden(const QStringList &Anweisung)
{
    QString text = Anweisung.join(QLatin1Char('\n'));
    // Has to be read before the cut below removes the head of the statement.
    const bool wiederholt = text.trimmed().toUpper().startsWith(QStringLiteral("SELECT DISTINCT"));
    const qsizetype von = Schluesselwort(text, QStringLiteral("FROM"));
    // The 4 is the length of FROM. "SELECT A, (SELECT B FROM C) FROM T WHERE X ORDER BY Y" becomes
    // " T WHERE X " after both cuts; the bracketed FROM is skipped.
    if (von >= 0)
        text = text.mid(von + 4);
    const qsizetype bis = Schluesselwort(text, QStringLiteral("ORDER BY"));
    if (bis >= 0)
        text = text.left(bis);
    return {text.split(QLatin1Char('\n')), wiederholt};
}

QStringList Ergebnislistenauswahl(const QStringList &Selektion, const QString &Bedingungen)
{
    QString verknuepfung = qz::search::Trefferliste::Suche_Where();
    // The first word gives way to AND: "WHERE A = B" would become "AND A = B". It is appended
    // last, so a WHERE must already stand earlier in the list.
    verknuepfung.replace(0, verknuepfung.indexOf(u' '), QStringLiteral("AND"));
    QStringList l {qz::search::Trefferliste::Suche_Tabellen()};
    l << Selektion << Bedingungen << verknuepfung;
    return l;
}

namespace {

// The free selection loads a profile through the program's profile store;
// without it the profile's criteria would be lost and the entry would count
// every contract of its years.
void Profilspeicher_Pruefen(int Profil_ID)
{
    if (!DM_Suchprofile)
        throw qz::Exception(QStringLiteral("Das Suchprofil %1 kann nicht gelesen werden: die Suchprofile sind nicht "
                                           "geladen.")
                                .arg(Profil_ID));
}

} // namespace

Profiltext Suchprofilselektion::Selektion(int Profil_ID, const QStringList &Tabellen, const QStringList &Verknuepfungen)
{
    Profilspeicher_Pruefen(Profil_ID);
    const int art = search::Nummer(search::Sucharten::FS_GMB);
    TSucheAuswertung suche;
    // The profile is applied between the two form calls. Kriterien repeats this sequence, so a
    // change here belongs there too if both are to describe the same selection.
    suche.Suchformular_Erzeugen(true, art, 9);
    suche.Suchprofil_Anwenden(Profil_ID, 0);
    suche.Suchformular_Erzeugen(true, art, 10);
    QStringList anweisung;
    suche.Hilfslisten->SQL_Erzeugen(anweisung, &Tabellen, &Verknuepfungen);
    return Selektion_Ausschneiden(anweisung);
}

} // namespace qz::gmb

namespace qz::gmb {

QList<QPair<QString, QString>> Suchprofilselektion::Kriterien(int Profil_ID)
{
    Profilspeicher_Pruefen(Profil_ID);
    const int art = search::Nummer(search::Sucharten::FS_GMB);
    TSucheAuswertung suche;
    suche.Suchformular_Erzeugen(true, art, 9);
    suche.Suchprofil_Anwenden(Profil_ID, 0);
    suche.Suchformular_Erzeugen(true, art, 10);
    QList<QPair<QString, QString>> k;
    const TSucheHilfslisten &l = *suche.Hilfslisten;
    // The captions set the count; value(i) gives an empty text where the second list is shorter.
    // The pairs are copies and outlive suche.
    for (qsizetype i = 0; i < l.Kriterium_Beschriftungen.size(); ++i)
        k << qMakePair(l.Kriterium_Beschriftungen[i], l.Kriterium_Texte.value(i));
    return k;
}

} // namespace qz::gmb
