/*
 * Turns the sale open in the text data module into RTF table cells and builds the frame of the
 * finished document. A missing row or value still yields a cell, so the columns of a row do not
 * shift. The special features write to two places, a bracketed number into the cell and the
 * matching text into footnote list B; the counter in the run state ties them together and has to
 * be carried from row to row. The criteria pairs are built first and then passed on to the output
 * step, which adds the closing pairs and fills the template.
 */
#include "documents/kaufpreisauskunft_erbbauzellen.h"

#include "core/calcrout.h"
#include "documents/kaufpreistexte.h"
#include "documents/mitgelieferte_vorlagen.h"
#include "documents/nachschlagetexte.h"
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "documents/vorlagenfueller.h"
#include "lookup/tdm_text.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"

#include <QDate>

namespace qz::documents {

namespace {

// The trailing space ends the RTF control word. Without it, a letter or digit that follows would
// be read as part of the word.
const QString kZelle = QStringLiteral("\\cell ");
const QString kZeile = QStringLiteral("\\line ");
const QString kMitte = QStringLiteral("\\qc ");

// Callers treat the result as possibly null, which stands for a query without a row.
data::Query *erste(TDM_Text &text, const char *name)
{
    return Kaufpreistexte::Erste_Zeile(text, name);
}

const auto anzeige = &Kaufpreisauskunft_Erbbauzellen::Anzeige;

// Writes up to 15 significant digits with a decimal comma and no trailing zeros: 1250.5 becomes
// "1250,5" and 1250.0 becomes "1250". From 1e15 upwards the 'g' format switches to an exponent.
QString allgemein(double wert)
{
    return QString::number(wert, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

const data::Field *Kaufpreisauskunft_Erbbauzellen::Feld(const data::DataSet *q, const char *name)
{
    // The order of the tests matters: a null dataset, a closed one and one standing past its last
    // row are ruled out before the field is looked up. An unknown column gives null as well.
    const data::Field *f = q && q->isActive() && !q->eof() ? q->findField(QString::fromLatin1(name)) : nullptr;
    return f && !f->isNull() ? f : nullptr;
}

QString Kaufpreisauskunft_Erbbauzellen::Anzeige(const data::DataSet *q, const char *name)
{
    const data::Field *f = Feld(q, name);
    return f ? RTF_Datenwert(f->displayText()) : QString();
}

// A stored 0 and a missing value look the same here; a caller that has to tell them apart needs
// Feld.
double Kaufpreisauskunft_Erbbauzellen::Zahl(const data::DataSet *q, const char *name)
{
    const data::Field *f = Feld(q, name);
    return f ? f->asFloat() : 0.0;
}

// Compares the whole text, including case. A clause that is not in the table comes back unchanged,
// so free wording still reaches the document in full.
QString Kaufpreisauskunft_Erbbauzellen::Anpassungsmassstab_Kurz(const QString &text)
{
    static const std::pair<const char *, const char *> kKurz[] = {{"keine Vereinbarung getroffen", "kV"},
                                                                  {"Bodenwertsteigerung", "BW"},
                                                                  {"Lebenshaltungskostenentwicklung", "LHK"},
                                                                  {"Einkommensentwicklung, Arbeiter", "EAr"},
                                                                  {"Einkommensentwicklung, Angestellte", "EAn"}};
    for (const auto &[lang, kurz] : kKurz)
        if (text == QLatin1String(lang))
            return QString::fromLatin1(kurz);
    return text;
}

// Yields seven cells with the building compensation and six without it; the flag has to match the
// column count of the caller's row.
QString Kaufpreisauskunft_Erbbauzellen::Erbbaurecht(TDM_Text &text, bool mitGebaeudeentschaedigung)
{
    data::Query *e = erste(text, "IBQuery_Erbbau");
    const data::Field *klausel = e ? e->findField(QStringLiteral("ANPASSUNGSMASSTAB")) : nullptr;
    // The clause is shortened first and converted to RTF afterwards, because the table holds the
    // plain wording and converted text might no longer match it.
    const QString kurz =
        klausel && !klausel->isNull() ? RTF_Datenwert(Anpassungsmassstab_Kurz(klausel->displayText())) : QString();
    QString s;
    for (const char *spalte : {"NUTZUNGSZWECK", "RESTLAUFZEIT", "ERBBAUZINS_URSPRUNG"})
        s += kMitte + anzeige(e, spalte) + kZelle;
    s += kMitte + kurz + kZelle;
    s += kMitte + anzeige(e, "ERBBAUZINS_GEZAHLT") + kZelle;
    if (mitGebaeudeentschaedigung)
        s += kMitte + anzeige(e, "GEBAEUDEENTSCHAEDIGUNG") + kZelle;
    return s + kMitte + anzeige(e, "BODENWERT") + kZelle;
}

QString Kaufpreisauskunft_Erbbauzellen::Erbbaurecht_Wohnungseigentum(TDM_Text &text)
{
    data::Query *e = erste(text, "IBQuery_Erbbau");
    const data::Field *anteil = e ? e->findField(QStringLiteral("ERBBAUZINS_PROZ")) : nullptr;
    QString s;
    for (const char *spalte : {"NUTZUNGSZWECK", "RESTLAUFZEIT", "ERBBAUZINS_URSPRUNG"})
        s += kMitte + anzeige(e, spalte) + kZelle;
    // Paid rent and share form two lines of one cell. A missing share enters as 0.0, so the second
    // line is written in any case.
    s += kMitte + anzeige(e, "ERBBAUZINS_GEZAHLT") + kZeile
         + Kaufpreistexte::Zahltext(anteil && !anteil->isNull() ? anteil->asFloat() : 0.0, 2) + kZelle;
    return s + kMitte + anzeige(e, "BODENWERT") + kZelle;
}

// Puts one line per rental unit and then the monthly rent into a single cell. Two units with 8,50
// and no value and a monthly rent of 900 give "8,50", "--" and "900" below each other. Without a
// building the units are not read and the cell holds just "--".
QString Kaufpreisauskunft_Erbbauzellen::Mieten(TDM_Text &text)
{
    data::Query *g = erste(text, "IBQuery_Gebaeude");
    QString s = kMitte;
    if (data::Query *m = g ? text.Query(QStringLiteral("IBQuery_Mieteinheiten")) : nullptr; m && m->isActive()) {
        for (data::Walk walk(*m); !m->eof(); m->next()) {
            const QString qm = anzeige(m, "MIETE_TAT_QM");
            s += (qm.isEmpty() ? QStringLiteral("--") : qm) + kZeile;
        }
        // The loop leaves the query past its last row, where Feld finds nothing; rewinding lets
        // later readers see the first unit again.
        m->first();
    }
    const QString monat = anzeige(g, "MIETE_TAT_MONAT");
    return s + (monat.isEmpty() ? QStringLiteral("--") : monat) + kZelle;
}

// The choice depends on whether the list is empty, not on the number, so the first entry may carry
// a number above 1. That entry ignores groesse; the size applies to the list rows after it.
void Kaufpreisauskunft_Erbbauzellen::Eintrag(QStringList &liste, int nummer, const QString &text,
                                             const QString &groesse)
{
    liste << (liste.isEmpty() ? QLatin1Char('(') + QString::number(nummer) + QLatin1Char(')')
                                    + Vorlagenfueller::kListentrenner + text
                              : Erzeuge_Listenzeile(QString::number(nummer), text, groesse));
}

// Every path closes the cell exactly once. With the counter at 4, side buildings and ordinary
// features give "(5)" above "(6)" in the cell and one list entry carrying both numbers. Side
// buildings with value features only give the same two numbers but two separate entries. Side
// buildings alone take one number, and a sale with neither shows "keine" and uses no number.
QString Kaufpreisauskunft_Erbbauzellen::Besonderheiten_Nebengebaeude(TDM_Text &text, Stand &stand,
                                                                     const QString &groesse, bool mitSumme)
{
    QStringList leer;
    // Without a list B the entries go into a local list and are dropped, while the numbers in the
    // cell and the counter still advance.
    QStringList &liste = stand.Liste_B ? *stand.Liste_B : leer;
    data::Query *v = erste(text, "IBQuery_Vertragsdaten");
    const int vertrag = v ? v->fieldByName(QStringLiteral("ID")).asInteger() : -1;
    const int a = text.Anzahl_Besonderheiten();
    const int w = text.Anzahl_Besonderheiten_Wert();
    Nachschlagetexte texte(text);
    QString s = kMitte;
    QString d;
    bool vermerkt = false;
    if (text.Anzahl_Nebengebaeude(vertrag) >= 1) {
        // The counter holds the last number given out, so it is raised before use.
        const int n = ++stand.Nummer_B;
        // a features part follows in the same cell when there are any
        s += QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + (a != 0 || w != 0 ? kZeile : kZelle);
        d = RTF_Text(QStringLiteral("In diesem Kaufpreis sind auch die Werte von Nebengebäuden o.ä. enthalten."));
        if (a != 0) {
            // the note shares the entry of the features that follow
            d += kZeile;
        } else {
            Eintrag(liste, n, d, groesse);
            // The note is already in the list under its own number; left in d, it would be
            // repeated in the entry of the value features below.
            d.clear();
        }
        // Keeps the last line from adding "keine" and a second cell end to a cell that is already
        // closed.
        vermerkt = true;
    }
    // Value features alone: their texts form the entry, and no sum is written even when mitSumme
    // is set.
    if (a < 1 && w >= 1) {
        const int n = ++stand.Nummer_B;
        s += QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + kZelle;
        d += RTF_Datenwert(texte.Lese_Besonderheiten_Wert().trimmed());
        Eintrag(liste, n, d, groesse);
        return s;
    }
    if (a >= 1) {
        const int n = ++stand.Nummer_B;
        s += QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
        // Both kinds of features go into one sum, so 5000 and -1250.5 give "3749,5" under the
        // number. A total of 0 is left out, also when amounts cancel each other.
        const double summe = text.Summe_Besonderheiten() + text.Summe_Besonderheiten_Wert();
        if (mitSumme && summe != 0)
            s += kZeile + allgemein(summe);
        s += kZelle;
        d += RTF_Datenwert(texte.Lese_Besonderheiten().trimmed());
        if (w >= 1)
            d += QStringLiteral(", ") + RTF_Datenwert(texte.Lese_Besonderheiten_Wert().trimmed());
        if (d.contains(kZeile)) {
            // The note took its number just before this one, so the pair is n - 1 and n. Raising
            // the counter anywhere between the two steps would break this.
            const QString nummer1 = QLatin1Char('(') + QString::number(n - 1) + QLatin1Char(')');
            liste << (liste.isEmpty()
                          ? nummer1 + kZeile + QLatin1Char('(') + QString::number(n) + QLatin1Char(')')
                                + Vorlagenfueller::kListentrenner + d
                          : Erzeuge_Listenzeile_Doppelt(QString::number(n - 1), QString::number(n), d, groesse));
        } else {
            Eintrag(liste, n, d, groesse);
        }
        return s;
    }
    return vermerkt ? s : s + QStringLiteral("keine") + kZelle;
}

QString Kaufpreisauskunft_Erbbauzellen::Besonderheiten_Unbebaut(TDM_Text &text, Stand &stand)
{
    QStringList leer;
    QStringList &liste = stand.Liste_B ? *stand.Liste_B : leer;
    const int a = text.Anzahl_Besonderheiten();
    const int w = text.Anzahl_Besonderheiten_Wert();
    // Returns before the counter is raised, so a sale without features leaves no gap in the
    // numbering.
    if (a < 1 && w < 1)
        return kMitte + QStringLiteral("keine") + kZelle;
    Nachschlagetexte texte(text);
    const QString l = RTF_Datenwert(texte.Lese_Besonderheiten());
    const QString wert = RTF_Datenwert(texte.Lese_Besonderheiten_Wert());
    const int n = ++stand.Nummer_B;
    QString s = kMitte + QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
    QString beschreibung;
    if (a < 1) {
        beschreibung = wert + kZeile + l;
    } else {
        // The sum appears as soon as it is not 0; unlike the variant with side buildings there is
        // no switch for it.
        const double summe = text.Summe_Besonderheiten() + text.Summe_Besonderheiten_Wert();
        if (summe != 0)
            s += kZeile + allgemein(summe);
        beschreibung = (w < 1 ? l : l + QStringLiteral(", ") + wert) + kZeile + l;
    }
    // RTF counts font sizes in half points, so this is 8 point.
    Eintrag(liste, n, beschreibung, QStringLiteral("\\fs16"));
    return s + kZelle;
}

// Returns cell content without a closing "\cell ", unlike the builders above. With no values
// counted, only the centring remains, which avoids a division by zero and a unit without a number.
// A sum of 1000 over 3 sales is 333.33 and shows as 333 with the unit.
QString Kaufpreisauskunft_Erbbauzellen::Schnitt(double summe, int anzahl, const QString &einheit)
{
    if (anzahl <= 0)
        return kMitte;
    return kMitte + Kaufpreistexte::Ganzzahltext(double(Runden(0, summe / anzahl))) + einheit;
}

Tauschliste Kaufpreisauskunft_Erbbauzellen::Kriterien(const Quellen &q, bool einzeldokumente,
                                                      const QList<Kriterium> &tabelle, int hoechste)
{
    Tauschliste paare;
    // Pads to two digits, so 7 becomes "@SK07@".
    auto name = [](int n) { return QStringLiteral("@SK%1@").arg(n, 2, 10, QLatin1Char('0')); };
    // Without a criteria form the numbered placeholders from 1 to hoechste are replaced by empty
    // texts. The callbacks are tested before use because calling an empty std::function throws.
    if (einzeldokumente || !q.Kriterium) {
        for (int n = 1; n <= hoechste; ++n)
            paare << TauschObjekt::Text(name(n), QString());
        const QString operatoren = q.Logische_Operatoren ? q.Logische_Operatoren() : QString();
        paare << TauschObjekt::RTF(QStringLiteral("@SELEKTIONSKRITERIEN@"),
                                   (q.Selektionskriterien ? q.Selektionskriterien() : QString())
                                       + QStringLiteral("\\par \\par ") + operatoren);
        return paare;
    }
    auto feld = [&q](const char *f) { return Ersetze_Backslash(q.Kriterium(QString::fromLatin1(f))); };
    // Here the table alone decides which placeholders are replaced and hoechste plays no part. A
    // number without a field therefore still needs its row, which then yields an empty text.
    for (const Kriterium &k : tabelle) {
        QString wert;
        if (!k.Feld) {
        } else if (QLatin1String(k.Feld) == QLatin1String("@XY")) {
            const QString x = feld("Ed_EntfX");
            const QString y = feld("Ed_EntfY");
            if (!x.isEmpty())
                wert = QStringLiteral("X = ") + x + QStringLiteral(" m   ");
            if (!y.isEmpty())
                wert += QStringLiteral("Y = ") + y + QStringLiteral(" m");
        } else if (k.Feld2010) {
            const QString a = feld(k.Feld);
            // Fields "3" and "4" become "3|4"; with the first one empty, "4" stands alone without
            // the bar.
            wert = a.isEmpty() ? feld(k.Feld2010) : a + QLatin1Char('|') + feld(k.Feld2010);
        } else {
            // The unit is added only to a filled field, so an empty criterion does not leave a
            // lone unit behind.
            wert = feld(k.Feld);
            if (!wert.isEmpty())
                wert += QString::fromUtf8(k.Einheit);
        }
        paare << TauschObjekt::Text(name(k.Nummer), wert);
    }
    paare << TauschObjekt::RTF(QStringLiteral("@SELEKTIONSKRITERIEN@"),
                               q.Logische_Operatoren ? q.Logische_Operatoren() : QString());
    return paare;
}

// Takes the pairs by value, so the closing pairs do not end up in the caller's list.
QString Kaufpreisauskunft_Erbbauzellen::Ausgeben(TTexterzeugung &t, const Quellen &q, bool einzeldokumente,
                                                 Tauschliste paare, const QString &vorlagenname,
                                                 const QString &dialogpfad)
{
    paare << TauschObjekt::Text(QStringLiteral("@SEL_DATUM@"),
                                QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))
          << TauschObjekt::Text(QStringLiteral("@SEL_NAME@"), t.Bearbeiter_Name)
          << TauschObjekt::Text(QStringLiteral("@SEL_AZ@"), QString()) << t.Standardpaare();
    // Has to run before the check below, so that a template supplied with the program can be in
    // place when its presence is tested.
    Mitgelieferte_Vorlagen::Bereitstellen(t.Pfad_Textvorlagen, {vorlagenname});
    if (!t.Vorlage_Vorhanden(vorlagenname))
        return QString();
    // The target also stays set in t after the return. The temporary name is made of user and
    // template, so a repeated run by the same user aims at the same file; the user name is cleaned
    // because it becomes part of a file name.
    t.Zieldatei = einzeldokumente
                      ? t.Pfad_Temp + QStringLiteral("Temp_") + TTexterzeugung::Dateiname_Bereinigen(q.Benutzer)
                            + QStringLiteral("_fr_Sel_") + vorlagenname
                      : dialogpfad;
    return t.Vorlage_Ausfuellen(t.Vorlagendatei, t.Zieldatei, paare, !einzeldokumente, false);
}

} // namespace qz::documents
