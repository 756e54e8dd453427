/*
 * Turns a description of one document kind into a filled RTF file. Kaufpreisauskunft_Erzeugen
 * builds the criteria pairs, then Gewaehlte_Treffer calls back for each chosen sale, and art.Zeile
 * appends a table row while adding to a shared Stand. The summary pairs are asked for after the
 * walk, because they need the finished sums. Before the template is filled, the rows are refitted
 * to the column edges of its header row. An empty string is returned wherever no document can be
 * made.
 */
#include "documents/kaufpreisauskunft_rahmen.h"

#include "core/calcrout.h"
#include "documents/gewaehlte_treffer.h"
#include "documents/kaufpreistexte.h"
#include "documents/mitgelieferte_vorlagen.h"
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "lookup/tdm_text.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

namespace qz::documents {

// The placeholder number is the position in felder, counted from 1 with two digits, so the third
// entry fills "@SK03@". An Auslassen entry still uses up its number; removing or moving an entry
// shifts the placeholders after it.
Tauschliste Kaufpreisauskunft_Kriterien(const Kaufpreisauskunft_Land::Quellen &q, bool einzeldokumente,
                                        const QList<Kriterienfeld> &felder)
{
    Tauschliste paare;
    // An unset field name is the empty string and is skipped without asking the form. Feld and
    // Feld2 must not be null, because the first character is read.
    auto text = [&](const char *feld) {
        return *feld && q.Kriterium ? Ersetze_Backslash(q.Kriterium(QString::fromLatin1(feld))) : QString();
    };
    int nummer = 0;
    for (const Kriterienfeld &k : felder) {
        const QString platzhalter = QStringLiteral("@SK%1@").arg(++nummer, 2, 10, QLatin1Char('0'));
        if (k.Art == Kriterienfeld::Auslassen)
            continue;
        QString wert;
        if (!einzeldokumente) {
            const QString a = text(k.Feld), b = text(k.Feld2);
            switch (k.Art) {
            case Kriterienfeld::Text: wert = a.isEmpty() ? a : a + QString::fromUtf8(k.Einheit); break;
            case Kriterienfeld::Koordinate:
                if (!a.isEmpty())
                    wert = QStringLiteral("X = ") + a + QStringLiteral(" m   ");
                if (!b.isEmpty())
                    wert += QStringLiteral("Y = ") + b + QStringLiteral(" m");
                break;
            case Kriterienfeld::Nutzung:
                if (!a.isEmpty())
                    wert = QStringLiteral("HE = ") + a;
                if (!b.isEmpty())
                    wert += QStringLiteral("; NE = ") + b;
                break;
            case Kriterienfeld::NHK: wert = a.isEmpty() ? b : a + QLatin1Char('|') + b; break;
            case Kriterienfeld::Leer:
            case Kriterienfeld::Auslassen: break;
            }
        }
        paare << TauschObjekt::Text(platzhalter, wert);
    }
    const QString operatoren = q.Logische_Operatoren ? q.Logische_Operatoren() : QString();
    // This goes in as RTF, not as text, because the two \par words have to act as paragraph breaks
    // between the criteria and the operators.
    paare << TauschObjekt::RTF(QStringLiteral("@SELEKTIONSKRITERIEN@"),
                               einzeldokumente ? (q.Selektionskriterien ? q.Selektionskriterien() : QString())
                                                     + QStringLiteral("\\par \\par ") + operatoren
                                               : operatoren);
    return paare;
}

// \fs counts half points, so 12 means 6 points and 16 means 8. Pass the same klein to
// Kaufpreisauskunft_Zeilenende, whose leading brace closes the group left open by the start of the
// row.
QString Kaufpreisauskunft_Zeilenanfang(std::initializer_list<int> spalten, bool klein)
{
    return Tabellenzeile_Beginn(spalten, klein ? QStringLiteral("\\f1\\fs12") : QStringLiteral("\\f1\\fs16"));
}

QString Kaufpreisauskunft_Zeilenende(bool klein)
{
    // each row closes what it opens, so that the table stays well formed
    return klein ? QStringLiteral("} \\widctlpar\\intbl {\\f1\\fs12 \\row }\\pard\\plain ")
                 : QStringLiteral("} \\widctlpar\\intbl {\\f1\\fs16 \\row }\\pard\\plain ");
}

QString Kaufpreisauskunft_Mittel(double summe, int anzahl, const QString &einheit)
{
    // With a count of 0 the sum is divided by 1, so an empty set gives 0 and not a division by
    // zero.
    return QStringLiteral("\\qc ")
           + Kaufpreistexte::Ganzzahltext(static_cast<double>(Runden(0, summe / qMax(anzahl, 1)))) + einheit;
}

namespace {

// How far into a template its table's header row is looked for.
constexpr qint64 kKopfsuche = 1 << 20;

} // namespace

// If the header edges are 900 and 2000, a row definition with the edges 700 and 1500 takes them
// over, while one with three edges keeps its own. Without a complete header row in Vorlage the
// rows come back unchanged.
QString Kaufpreisauskunft_Spalten_Der_Vorlage(const QString &Zeilen, const QString &Vorlage)
{
    // the right edges of the header row (the row marked \trhdr)
    static const QRegularExpression rand(QStringLiteral("\\\\cellx(\\d+)"));
    const qsizetype kopf = Vorlage.indexOf(QStringLiteral("\\trhdr"));
    if (kopf < 0)
        return Zeilen;
    // The search runs backwards from \trhdr, so it finds the start of the row that carries the
    // mark and not that of an earlier row.
    const qsizetype anfang = Vorlage.lastIndexOf(QStringLiteral("\\trowd"), kopf);
    const qsizetype ende = Vorlage.indexOf(QStringLiteral("\\intbl"), kopf);
    if (anfang < 0 || ende < 0)
        return Zeilen;
    QStringList raender;
    for (auto it = rand.globalMatch(Vorlage.mid(anfang, ende - anfang)); it.hasNext();)
        raender << it.next().captured(1);
    // each row definition of as many columns takes them
    QString r;
    // Everything before von is already in r. Zeilen itself is never changed, so the positions
    // found in it stay valid although new edges may have more or fewer digits.
    qsizetype von = 0;
    for (qsizetype zeile = Zeilen.indexOf(QStringLiteral("\\trowd")); zeile >= 0;
         zeile = Zeilen.indexOf(QStringLiteral("\\trowd"), zeile + 1)) {
        const qsizetype bis = Zeilen.indexOf(QStringLiteral("\\pard"), zeile);
        // A definition without a closing \pard ends the loop; the rest from von on is then
        // appended as it stands.
        if (bis < 0)
            break;
        const QString definition = Zeilen.mid(zeile, bis - zeile);
        QList<QRegularExpressionMatch> treffer;
        for (auto it = rand.globalMatch(definition); it.hasNext();)
            treffer << it.next();
        QString neu = definition;
        if (treffer.size() == raender.size())
            // from the last edge back, so the earlier places stay
            for (qsizetype k = treffer.size() - 1; k >= 0; --k)
                neu.replace(treffer[k].capturedStart(1), treffer[k].capturedLength(1), raender[k]);
        r += Zeilen.mid(von, zeile - von) + neu;
        von = bis;
    }
    return r + Zeilen.mid(von);
}

QString Kaufpreisauskunft_Erzeugen(TTexterzeugung &t, const Kaufpreisauskunft_Land::Quellen &q, bool einzeldokumente,
                                   const QString &dialogpfad, const Kaufpreisauskunft_Art &art)
{
    // The lists are emptied before the first return, so no entries of an earlier document remain
    // even when nothing is written. B is cleared in any case, but a kind that writes to BE or BES
    // must name that list in art.Listen.
    for (Vorlagenfueller::Liste l : art.Listen)
        t.Fueller.Listen[l].clear();
    t.Fueller.Listen[Vorlagenfueller::B].clear();
    // The combined selection can do without the form, because its criteria values are left empty
    // anyway.
    if (!einzeldokumente && !q.Kriterium)
        return QString();

    Tauschliste paare = Kaufpreisauskunft_Kriterien(q, einzeldokumente, art.Kriterien);

    Kaufpreisauskunft_Zellen::Stand stand;
    stand.Liste_B = &t.Fueller.Listen[Vorlagenfueller::B];
    stand.Liste_BE = &t.Fueller.Listen[Vorlagenfueller::BE];
    stand.Liste_BES = &t.Fueller.Listen[Vorlagenfueller::BES];
    QString tabellenzeilen;
    TDM_Text &text = *q.Text;
    const bool fertig = Gewaehlte_Treffer(
        t, *q.Treffer, text, q.Fortschritt,
        [&](int, int) {
            // stand.Zeilen is raised after the row is built, so during art.Zeile it holds the
            // number of rows before this one.
            tabellenzeilen += art.Zeile(text, stand);
            ++stand.Zeilen;
        },
        art.Objektart);
    // The test comes after the walk, so a cancelled run drops the rows built so far.
    if (!fertig || tabellenzeilen.isEmpty())
        return QString();

    const QString name = art.Vorlage + t.Variantentext + QStringLiteral(".rtf");
    Mitgelieferte_Vorlagen::Bereitstellen(t.Pfad_Textvorlagen, {name});
    if (!t.Vorlage_Vorhanden(name))
        return QString();
    // the rows in the columns of the heading of the template in use (an
    // office's own template may lay them out otherwise than the shipped one)
    QFile vorlage(t.Vorlagendatei);
    // Latin-1 maps each byte to one character, so any file content can be searched. If the file
    // cannot be opened, or its header row lies beyond the first 1048576 bytes, the rows keep their
    // own edges.
    if (vorlage.open(QIODevice::ReadOnly))
        tabellenzeilen =
            Kaufpreisauskunft_Spalten_Der_Vorlage(tabellenzeilen, QString::fromLatin1(vorlage.read(kKopfsuche)));

    paare << TauschObjekt::RTF(QStringLiteral("@TABELLENZEILEN@"), tabellenzeilen)
          << TauschObjekt::Text(QStringLiteral("@SEL_ANZAHL@"), QString::number(stand.Zeilen));
    paare << art.Zusammenfassung(stand);
    paare << TauschObjekt::Text(QStringLiteral("@SEL_DATUM@"),
                                QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))
          << TauschObjekt::Text(QStringLiteral("@SEL_NAME@"), t.Bearbeiter_Name)
          << TauschObjekt::Text(QStringLiteral("@SEL_AZ@"), QString());
    paare << t.Standardpaare();

    // The temporary name holds the cleaned user name and the template name, so a later run by the
    // same user with the same template gets the same path.
    t.Zieldatei = einzeldokumente
                      ? t.Pfad_Temp + QStringLiteral("Temp_") + TTexterzeugung::Dateiname_Bereinigen(q.Benutzer)
                            + QStringLiteral("_fr_Sel_") + name
                      : dialogpfad;
    return t.Vorlage_Ausfuellen(t.Vorlagendatei, t.Zieldatei, paare, !einzeldokumente, false);
}

} // namespace qz::documents
