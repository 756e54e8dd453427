/*
 * Turns a fixed table of German chapter texts into RTF and stores each text twice: as the
 * description of matching entries in the standard reports, and as a reusable text module. The
 * sub-type in the table links a chapter to its rows in both places, and the RTF is built once per
 * chapter so that both hold the same string. Each write first checks for existing content, so a
 * repeated run neither overwrites a description nor adds a second module. The database must
 * already be open.
 */
#include "schema/beispielbericht.h"

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QString>
#include <QStringList>

namespace qz::schema {

namespace {

// A text chapter of the standard report (type 0 and its sub-type) with the
// title of its module and its paragraphs.
struct bb_Kapiteltext {
    int untertyp;
    // Together with the sub-type this decides whether a module exists, so after a changed title
    // the next run inserts a new module beside the old one.
    const char *titel;
    // The list does not own its elements: the array behind it lives as long as here the static
    // table does. A chapter returned from a function would point to a dead array.
    std::initializer_list<const char *> absaetze;
};

// Adjacent literals join into one paragraph and a comma starts the next, so a lost comma silently
// merges two paragraphs.
const bb_Kapiteltext kKapiteltexte[] = {
    {1,
     "Vorwort Grundstücksmarktbericht",
     {"Der Gutachterausschuss für Grundstückswerte legt mit diesem Bericht einen Überblick über das Geschehen "
      "auf dem Grundstücksmarkt seines Bereichs vor. Grundlage sind die Kaufverträge, die der Geschäftsstelle "
      "von den Notarinnen und Notaren übersandt und in der Kaufpreissammlung ausgewertet wurden.",
      "Der Bericht wendet sich an Bürgerinnen und Bürger, an Kreditinstitute, an Sachverständige und an die "
      "Verwaltung. Er zeigt die Zahl der Kauffälle, die Flächen- und Geldumsätze der Teilmärkte und die "
      "durchschnittlichen Kaufpreise je Jahr; die Tabellen nennen unter sich, welche Kaufverträge sie "
      "auswerten.",
      "Der Gutachterausschuss dankt allen, die mit ihren Auskünften zu den Kaufverträgen zu diesem Bericht "
      "beigetragen haben."}},
    {4,
     "Der Gutachterausschuss und seine Geschäftsstelle",
     {"Der Gutachterausschuss ist ein unabhängiges, an Weisungen nicht gebundenes Gremium. Seine Mitglieder "
      "sind sachkundig in der Ermittlung von Grundstückswerten und werden für fünf Jahre bestellt; sie sind "
      "ehrenamtlich tätig. Die Geschäftsstelle führt die Kaufpreissammlung, bereitet die Gutachten und die "
      "Bodenrichtwerte vor und erteilt Auskünfte aus der Kaufpreissammlung.",
      "Dem Gutachterausschuss gehören an:"}},
    {7,
     "Weilingen und seine Gemeinden",
     {"Der Bereich des Gutachterausschusses umfasst die Stadt Weilingen mit dem Ortsteil Weilingen-Nord und die "
      "Gemeinden Lindenau, Birkenfelde, Eichstedt, Neuhagen, Altmühlen, Rosental, Haselbach und Steinbrück.",
      "Weilingen ist der Mittelpunkt des Bereichs mit Einzelhandel, Verwaltung, Schulen und den meisten "
      "Arbeitsplätzen; hier liegen auch die höchsten Bodenwerte. Die Gemeinden sind ländlich geprägt: neben "
      "Wohngebieten mit Ein- und Zweifamilienhäusern bestimmen Ackerbau, Grünland und an den Hängen der Weinbau "
      "das Bild. Neue Baugebiete entstehen vor allem am Rand von Weilingen, Neuhagen und Rosental.",
      "Die Zahlen dieses Berichts beziehen sich auf den ganzen Bereich des Gutachterausschusses."}},
};

// Plain text in an RTF group: backslash and braces escaped, every character
// beyond ASCII by its code.
QString bb_Rtf_Text(const QString &text)
{
    QString r;
    for (const QChar c : text) {
        // Tested before the ASCII branch, because these three are ASCII too and would otherwise
        // pass through as RTF syntax.
        if (c == u'\\' || c == u'{' || c == u'}')
            r += u'\\' + QString(c);
        else if (c.unicode() < 128)
            r += c;
        else
            r += QStringLiteral("\\u%1?").arg(short(c.unicode()));
    }
    return r;
}

// The paragraphs as the comment editor saves a text: its default font
// Tahoma at 8 points, which the document turns into its text font.
QString bb_Rtf(std::initializer_list<const char *> absaetze)
{
    // Opens the group that the final brace closes; \fs counts half points, so the 16 below means 8
    // points.
    QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Tahoma;}}");
    for (const char *a : absaetze)
        r += QStringLiteral("\\pard\\ql\\f0\\fs16 ") + bb_Rtf_Text(QString::fromUtf8(a)) + QStringLiteral("\\par ");
    return r + u'}';
}

} // namespace

void Beispieltexte_Eintragen(fb::Database &db)
{
    fb::Transaction t(&db, fb::TransactionOptions::editing());
    t.start();
    fb::Statement kapitel(&db, &t);
    kapitel.setSql(QStringLiteral(
        "UPDATE GMB_INHALTSVERZEICHNIS SET BESCHREIBUNG = :P0 WHERE ART = 0 AND UNTERTYP = :P1 AND BESCHREIBUNG IS "
        "NULL AND ID_GMB IN (SELECT ID FROM GMB WHERE STANDARD IS NOT NULL AND STANDARD <> 0)"));
    fb::Statement vorhanden(&db, &t);
    vorhanden.setSql(
        QStringLiteral("SELECT COUNT(*) FROM N_GMB_TEXTBAUSTEINE WHERE TYP = 0 AND UNTERTYP = :P0 AND TITEL = :P1"));
    fb::Statement baustein(&db, &t);
    baustein.setSql(QStringLiteral("INSERT INTO N_GMB_TEXTBAUSTEINE (ID, TEXTBAUSTEIN, TITEL, TYP, UNTERTYP, QZ_EIGEN) "
                                   "VALUES (GEN_ID(G_N_GMB_TEXTBAUSTEINE, 1), :P0, :P1, 0, :P2, 0)"));
    // The chapters share one transaction, committed only after the last of them.
    for (const bb_Kapiteltext &k : kKapiteltexte) {
        const QString rtf = bb_Rtf(k.absaetze);
        const QString titel = QString::fromUtf8(k.titel);
        kapitel.param(0).setValue(rtf);
        kapitel.param(1).setValue(k.untertyp);
        kapitel.execute();
        vorhanden.param(0).setValue(k.untertyp);
        vorhanden.param(1).setValue(titel);
        vorhanden.execute();
        // COUNT yields a row even when nothing matches, so the value can be read without an end
        // check.
        const bool da = vorhanden.asInteger(0) > 0;
        // Closed before the branch, so the query is ready for the next chapter on either path.
        vorhanden.close();
        if (da)
            continue;
        baustein.param(0).setValue(rtf);
        baustein.param(1).setValue(titel);
        baustein.param(2).setValue(k.untertyp);
        baustein.execute();
    }
    t.commit();
}

} // namespace qz::schema
