/*
 * Turns template lines into output lines by running the pairs over a line held as segments, so
 * that inserted data is not searched again while inserted RTF is. Fuellen starts a line as one
 * segment, hands it to Ersetze once per pair in the pairs' order and joins what results. A
 * description placeholder with no number shown before it goes to Listenblock, which writes
 * straight into the output, ahead of what remains of the line. The number flag and counters last
 * across lines, so the order of placeholders in the template matters.
 */
#include "documents/vorlagenfueller.h"

#include "documents/rtftext.h"

namespace qz::documents {

namespace {

struct Listenplatzhalter {
    Vorlagenfueller::Liste Liste;
    bool Nummer;
};

// The whole placeholder is compared, so @BE_LFDNR@ is not taken for list B; an ordinary
// placeholder gives nullopt.
std::optional<Listenplatzhalter> Listenplatzhalter_Von(const QString &p)
{
    static const struct {
        const char *name;
        Vorlagenfueller::Liste liste;
    } kListen[] = {{"B", Vorlagenfueller::B},
                   {"BE", Vorlagenfueller::BE},
                   {"BES", Vorlagenfueller::BES},
                   {"BEG", Vorlagenfueller::BEG}};
    for (const auto &l : kListen) {
        const QString name = QLatin1Char('@') + QLatin1String(l.name);
        if (p == name + QStringLiteral("_LFDNR@"))
            return Listenplatzhalter {l.liste, true};
        if (p == name + QStringLiteral("_BEZEICHNUNG@"))
            return Listenplatzhalter {l.liste, false};
    }
    return std::nullopt;
}

bool Leer(const QStringList &liste)
{
    return liste.isEmpty() || liste.first() == Vorlagenfueller::kEndemarke;
}

QString Nummernteil(const QStringList &liste)
{
    return Leer(liste) ? QString() : liste.first().section(Vorlagenfueller::kListentrenner, 0, 0);
}

// Section 1 runs to the end, so a further separator inside the description stays part of it.
QString Beschreibungsteil(const QStringList &liste)
{
    return Leer(liste) ? QString() : liste.first().section(Vorlagenfueller::kListentrenner, 1);
}

} // namespace

QStringList Vorlagenfueller::Fuellen(const QStringList &vorlage, const Tauschliste &paare)
{
    for (QStringList &l : Listen)
        l << kEndemarke;
    m_NummerGezeigt = false;
    std::fill(std::begin(m_Nummern), std::end(m_Nummern), 0);

    QStringList ausgabe;
    const QStringList zeilen = vorlage.isEmpty() ? QStringList {QString()} : vorlage;
    for (const QString &text : zeilen) {
        Zeile zeile {Abschnitt {text, false}};
        for (const TauschObjekt &paar : paare)
            Ersetze(zeile, paar, ausgabe);
        QString fertig;
        for (const Abschnitt &a : zeile)
            fertig += a.Text;
        ausgabe << Ansicht_Umschreiben(fertig);
    }
    return ausgabe;
}

void Vorlagenfueller::Ersetze(Zeile &zeile, const TauschObjekt &paar, QStringList &ausgabe)
{
    const QString &p = paar.Platzhalter;
    if (p.isEmpty())
        return;
    const std::optional<Listenplatzhalter> liste = Listenplatzhalter_Von(p);
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        // neither a data value nor what this pair inserted is searched
        if (zeile[i].Geschuetzt || zeile[i].Neu)
            continue;
        // With the value 7, a@X@b@X@ is cut into a, 7 and b@X@; i then moves to the rest, where
        // the second occurrence is found.
        const qsizetype pos = zeile[i].Text.indexOf(p);
        if (pos < 0)
            continue;
        // the segment is cut around the occurrence; its rest is searched on
        Abschnitt rest {zeile[i].Text.mid(pos + p.size())};
        zeile[i].Text.truncate(pos);
        Abschnitt wert;
        wert.Neu = true;
        if (!liste) {
            wert.Text = paar.Roh ? paar.Wert : RTF_Text(paar.Wert);
            wert.Geschuetzt = !paar.Roh;
        } else if (liste->Nummer) {
            m_NummerGezeigt = true;
            // Listenblock leaves out its first row once this count is above zero, because the
            // template has already shown that item.
            ++m_Nummern[liste->Liste];
            wert.Text = Nummernteil(Listen[liste->Liste]);
        } else if (m_NummerGezeigt) {
            // One flag serves all four lists and a description uses it up; the next one without a
            // new number writes the block.
            m_NummerGezeigt = false;
            wert.Text = Beschreibungsteil(Listen[liste->Liste]);
        } else {
            // zeile[i] already ends before the placeholder, so davor and danach are the line
            // without it. Both go out with the block, and later pairs find only the \pard that
            // takes their place.
            QString davor, danach = rest.Text;
            for (qsizetype k = 0; k <= i; ++k)
                davor += zeile[k].Text;
            for (qsizetype k = i + 1; k < zeile.size(); ++k)
                danach += zeile[k].Text;
            zeile = {Abschnitt {Listenblock(liste->Liste, davor, danach, ausgabe)}};
            return;
        }
        zeile.insert(i + 1, wert);
        zeile.insert(i + 2, rest);
        ++i; // on to the rest
    }
    // what this pair inserted as RTF is text for the later pairs again
    Zeile neu;
    // Neighbouring unprotected segments are joined, so a later pair also finds a placeholder made
    // up of inserted RTF and template text.
    for (Abschnitt &a : zeile) {
        a.Neu = false;
        if (!neu.isEmpty() && !neu.last().Geschuetzt && !a.Geschuetzt)
            neu.last().Text += a.Text;
        else
            neu << a;
    }
    zeile = neu;
}

QString Vorlagenfueller::Listenblock(Liste liste, const QString &davor, const QString &danach,
                                     QStringList &ausgabe) const
{
    const QStringList &l = Listen[liste];
    // the rows take the document's font table and place: in a table rows
    // of it, elsewhere paragraphs
    QStringList bisher = ausgabe;
    // The current line goes along as the last entry, so that takeLast can fetch it back after the
    // font lookup, with any change made to it.
    bisher << davor + danach;
    const bool inTabelle = Steht_In_Tabelle(QStringList(ausgabe) << davor);
    const int schrift = Leer(l) ? -1 : Schrift_Im_Dokument(bisher, Listenschrift());
    ausgabe = bisher;
    const QString aktuelleZeile = ausgabe.takeLast();
    const auto einsetzen = [&](const QString &zeile) { return Listenzeile_Einsetzen(zeile, inTabelle, schrift); };
    QString ersteZeile;
    if (m_Nummern[liste] == 0 && !Leer(l)) {
        // The first row takes its size from the second; a list of one item has the end marker
        // there and gets \fs14.
        const QString groesse =
            l.size() >= 2 && l.at(1) != kEndemarke ? Lese_Schriftgroesse(l.at(1)) : QStringLiteral("\\fs14");
        const QString nummer = Nummernteil(l);
        const QString beschreibung = Beschreibungsteil(l);
        const QString umbruch = QStringLiteral("\\line ");
        if (liste == B && nummer.contains(umbruch)) {
            QString n1 = nummer.section(umbruch, 0, 0);
            QString n2 = nummer.section(umbruch, 1);
            ersteZeile = Erzeuge_Listenzeile_Doppelt(n1.replace(QStringLiteral("(1)"), QStringLiteral("1")),
                                                     n2.replace(QStringLiteral("(2)"), QStringLiteral("2")),
                                                     beschreibung, groesse);
        } else {
            QString n = nummer;
            ersteZeile =
                Erzeuge_Listenzeile(n.replace(QStringLiteral("(1)"), QStringLiteral("1")), beschreibung, groesse);
        }
    }
    // In list B the current line precedes all rows; in the others the first row comes before it
    // and the rest after.
    if (liste == B) {
        ausgabe << aktuelleZeile;
        if (!ersteZeile.isNull())
            ausgabe << einsetzen(ersteZeile);
    } else {
        if (!ersteZeile.isNull())
            ausgabe << einsetzen(ersteZeile);
        ausgabe << aktuelleZeile;
    }
    for (qsizetype k = 1; k < l.size() && l.at(k) != kEndemarke; ++k)
        ausgabe << einsetzen(l.at(k));
    return QStringLiteral("\\pard");
}

} // namespace qz::documents
