/*
 * Builds two RTF documents from templates: a table with one row per chosen contract, and an empty
 * questionnaire. For the table, Erzeuge_Liste lets Gewaehlte_Treffer open the contracts one after
 * another, and a callback appends what Tabellenzeile makes of the open one; the collected rows
 * then replace a placeholder. The cell helpers read the queries of the text data module at their
 * current row, so a helper that moves a cursor has to put it back for the next one. The
 * questionnaire takes no contract data and is nested into a frame document.
 */
#include "documents/freie_selektion.h"

#include "core/dialogs.h"
#include "core/vertragsregeln.h"
#include "documents/gewaehlte_treffer.h"
#include "documents/kaufpreistexte.h"
#include "documents/mitgelieferte_vorlagen.h"
#include "documents/nachschlagetexte.h"
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "lookup/tdm_text.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"

#include <QDate>
#include <QFileInfo>

namespace qz::documents {

namespace {

// A complete cell, end mark included: it takes the place of a zelle() result and is not passed
// through zelle(), since that would end a second cell and shift the columns after it.
const QString kFehlt = QStringLiteral("\\qc --\\cell ");
const QString kListe = QStringLiteral("Ausgabe_freie_Selektion.rtf");
const QString kFragebogen = QStringLiteral("KFragebogenbeb.rtf");
const QString kFragebogenRahmen = QStringLiteral("Fragebogen_Gesamtdokument.rtf");
const QString kSeitenwechsel = QStringLiteral("Seitenwechsel.rtf");

data::Field &fs_feld(data::DataSet &q, const char *name)
{
    return q.fieldByName(QString::fromLatin1(name));
}

QString zelle(const QString &text)
{
    return QStringLiteral("\\qc ") + RTF_Text(text) + QStringLiteral("\\cell ");
}

// The query when it is open and has a row.
data::Query *mit_zeile(TDM_Text &text, const char *name)
{
    return Kaufpreistexte::Erste_Zeile(text, name);
}

// Cell 5: the first parcel of every land-register row, one after the other.
QString lage(TDM_Text &text)
{
    QString s = QStringLiteral("\\ql ");
    data::Query &g = *text.Query(QStringLiteral("IBQuery_Grundbuch"));
    data::Query &f = *text.Query(QStringLiteral("IBQuery_Flurstueck"));
    for (data::Walk walk(g); !g.eof(); g.next()) {
        // The parcels are read anew for the land-register row that g stands on; a row without
        // parcels adds nothing. With two or more parcels the text of the first one ends in ",
        // u.a.".
        f.first();
        if (f.eof())
            continue;
        QString teil = fs_feld(f, "GEMARKUNG").displayText() + QStringLiteral(", ") + fs_feld(f, "FLUR").displayText()
                       + QStringLiteral(", ") + Kaufpreistexte::Flurstuecksnummer(text);
        if (f.recordCount() > 1)
            teil += QStringLiteral(",  u.a.");
        s += RTF_Text(teil);
    }
    return s + QStringLiteral("\\cell ");
}

// The contract's main building (-1 without one); the buildings stay on their first row.
int hauptgebaeude(data::Query &gebaeude)
{
    int id = -1;
    // The test id < 0 ends the loop at the first row with HAUPTGEBAEUDE 1, but next() has run by
    // then, so the cursor already stands one row further.
    for (data::Walk walk(gebaeude); !gebaeude.eof() && id < 0; gebaeude.next())
        if (fs_feld(gebaeude, "HAUPTGEBAEUDE").asInteger() == 1)
            id = fs_feld(gebaeude, "ID").asInteger();
    // The callers go on reading the first building, for instance its area in Tabellenzeile, so the
    // cursor goes back whether or not a main building was found.
    gebaeude.first();
    return id;
}

// Cell 8: the year of construction and the fictitious year in brackets.
QString baujahre(TDM_Text &text, const Freie_Selektion::Quellen &q, data::Query *gebaeude)
{
    QString s = QStringLiteral("\\qc ");
    if (gebaeude) {
        if (!fs_feld(*gebaeude, "BAUJAHR").isNull())
            s += RTF_Text(fs_feld(*gebaeude, "BAUJAHR").displayText()) + QStringLiteral("\\line ");
        // Both marks must fit, and they are taken from the first building before hauptgebaeude
        // moves the cursor. With them the year is looked up for the main building, otherwise for
        // the first one.
        const bool nhk2010 = fs_feld(*gebaeude, "NHK_BASISTABELLE").asInteger() == 3
                             && fs_feld(*gebaeude, "NHK_BASISJAHR").asInteger() == 2010;
        int id = fs_feld(*gebaeude, "ID").asInteger();
        if (nhk2010)
            id = hauptgebaeude(*gebaeude);
        // An id of -1 (no main building) and an unset callback both give an empty text, and then
        // no brackets appear. With BAUJAHR 1965 and a result of "1980" the cell shows 1965 above
        // (1980).
        const QString fiktiv = id >= 0 && q.Fiktives_Baujahr ? q.Fiktives_Baujahr(id, nhk2010) : QString();
        if (!fiktiv.isEmpty())
            s += QLatin1Char('(') + RTF_Text(fiktiv) + QLatin1Char(')');
    }
    return s + QStringLiteral("\\cell ");
}

// Cell 10: the price and under it the price per square metre (land) or
// the relative price (condominium).
QString preis(TDM_Text &text, data::Query &v)
{
    // The null test decides, not the number: a price of 0 is printed as a number, while a missing
    // price gives "--" on both lines for ART 1, 3 and 4.
    const bool ohnePreis = fs_feld(v, "KAUFPREIS").isNull();
    const double kaufpreis = fs_feld(v, "KAUFPREIS").asFloat();
    QString s = ohnePreis
                    ? QStringLiteral("\\qc --\\line ")
                    : QStringLiteral("\\qc ") + Kaufpreistexte::Ganzzahltext(kaufpreis) + QStringLiteral("\\line ");
    const int art = fs_feld(v, "ART").asInteger();
    if (art == 1 || art == 3 || art == 4) {
        const std::optional<long double> qm =
            ohnePreis ? std::nullopt
                      : vertragsregeln::Kaufpreis_qm(kaufpreis, fs_feld(v, "GR_GESAMTFLAECHE").asFloat());
        s += qm ? Kaufpreistexte::Zahltext(static_cast<double>(*qm), 2) : QStringLiteral("--");
    } else if (art == 5 || art == 6) {
        data::Query *te = mit_zeile(text, "IBQuery_Teileigentum");
        // Without a relative price the second line stays empty here, unlike the "--" of the branch
        // above.
        if (te && !fs_feld(*te, "REL_KAUFPREIS").isNull())
            s += Kaufpreistexte::Zahltext(fs_feld(*te, "REL_KAUFPREIS").asFloat(), 2);
    }
    return s + QStringLiteral("\\cell ");
}

QString heute()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// Each number is the position of a column's right edge, so column 2 is 2600 - 1200 = 1400 twips
// wide. The count has to match the ten cells that Tabellenzeile appends; change both together.
QString Freie_Selektion::Zeilendefinition()
{
    // the right edges of the ten columns in twips (landscape A4)
    return Tabellenzeile_Beginn({1200, 2600, 4400, 5500, 8400, 9400, 10900, 12000, 12900, 14000},
                                QStringLiteral("\\f1\\fs14"));
}

QString Freie_Selektion::Tabellenzeile(TDM_Text &text, const Quellen &q, int teilmarkt, int objektart)
{
    data::Query &v = text.IBQuery_Vertragsdaten();
    QString s = Zeilendefinition();
    s += zelle(fs_feld(v, "REG_NR_STR").displayText() + QLatin1Char('/') + fs_feld(v, "REG_JAHR").displayText());
    // An unset callback and an unknown id both end as an empty text and so as kFehlt. The cell
    // itself must not be left out, or the later columns would move to the left.
    const QString tm = q.Teilmarkt_Text ? q.Teilmarkt_Text(teilmarkt) : QString();
    s += tm.isEmpty() ? kFehlt : zelle(tm);
    const QString oa = q.Objektart_Text ? q.Objektart_Text(objektart) : QString();
    s += oa.isEmpty() ? kFehlt : zelle(oa);
    s += fs_feld(v, "VERTRAGSDATUM").isNull() ? kFehlt : zelle(fs_feld(v, "VERTRAGSDATUM").displayText());
    s += lage(text);
    s += fs_feld(v, "GR_GESAMTFLAECHE").isNull()
             ? kFehlt
             : zelle(Kaufpreistexte::Ganzzahltext(fs_feld(v, "GR_GESAMTFLAECHE").asFloat()));
    data::Query *gebaeude = mit_zeile(text, "IBQuery_Gebaeude");
    s += !gebaeude || fs_feld(*gebaeude, "BEZEICHNUNG").isNull()
             ? kFehlt
             : zelle(fs_feld(*gebaeude, "BEZEICHNUNG").displayText());
    s += baujahre(text, q, gebaeude);
    s += gebaeude && fs_feld(*gebaeude, "FLAECHE_MEH_P").asFloat() > 0
             ? zelle(fs_feld(*gebaeude, "FLAECHE_MEH_P").displayText())
             : kFehlt;
    s += preis(text, v);
    // each row closes what it opens, so that the table stays well formed
    return s + QStringLiteral("} \\widctlpar\\intbl {\\f1\\fs12 \\row }\\pard\\plain ");
}

QString Freie_Selektion::Erzeuge_Liste(TTexterzeugung &t, const Quellen &q, const QString &dialogpfad)
{
    QString tabellenzeilen;
    int zeilenanzahl = 0;
    TDM_Text &text = *q.Text;
    // The row is turned into text while its contract is open, because Gewaehlte_Treffer closes it
    // after the callback. The count therefore covers the rows written, without chosen hits whose
    // contract did not open.
    const bool fertig = Gewaehlte_Treffer(t, *q.Treffer, text, q.Fortschritt, [&](int teilmarkt, int objektart) {
        tabellenzeilen += Tabellenzeile(text, q, teilmarkt, objektart);
        ++zeilenanzahl;
    });
    if (!fertig)
        return QString();

    Tauschliste paare {TauschObjekt::RTF(QStringLiteral("@TABELLENZEILEN@"), tabellenzeilen),
                       TauschObjekt::Text(QStringLiteral("@SEL_ANZAHL@"), QString::number(zeilenanzahl)),
                       TauschObjekt::Text(QStringLiteral("@SEL_DATUM@"), heute()),
                       TauschObjekt::Text(QStringLiteral("@SEL_NAME@"), t.Bearbeiter_Name),
                       TauschObjekt::Text(QStringLiteral("@SEL_AZ@"), QString())};
    paare << t.Standardpaare();
    paare << TauschObjekt::RTF(QStringLiteral("@SELEKTIONSKRITERIEN@"),
                               q.Selektionskriterien ? q.Selektionskriterien() : QString());
    // The template is provided before its presence is checked. Vorlagendatei is not assigned in
    // this method, so the filling below relies on it naming this template by then.
    Mitgelieferte_Vorlagen::Bereitstellen(t.Pfad_Textvorlagen, {kListe});
    if (!t.Vorlage_Vorhanden(kListe))
        return QString();
    t.Zieldatei = dialogpfad;
    return t.Vorlage_Ausfuellen(t.Vorlagendatei, t.Zieldatei, paare, true, false);
}

QString Freie_Selektion::Fragebogen_Datensichtung(TTexterzeugung &t, const QString &dialogpfad)
{
    Mitgelieferte_Vorlagen::Bereitstellen(t.Pfad_Textvorlagen, {kFragebogen, kFragebogenRahmen, kSeitenwechsel});
    // Has to come before Seitenwechsel_Text is used below, and after the page-break template has
    // been provided.
    t.Seitenwechsel_einlesen();
    QStringList zeilen;
    // Path and name are joined without a separator, so Pfad_Textvorlagen must end with one.
    t.Textvorlage_einlesen(zeilen, t.Pfad_Textvorlagen + kFragebogen);
    // Empties @F1@ to @F19@. The closing @ belongs to the search text, so the pass for 1 does not
    // damage @F12@.
    for (QString &z : zeilen)
        for (int n = 1; n <= 19; ++n)
            z.replace(QStringLiteral("@F%1@").arg(n), QString());
    const QString gesamt = zeilen.join(QString()) + t.Seitenwechsel_Text;
    const Tauschliste paare {TauschObjekt::RTF(QStringLiteral("@GESAMTDOKUMENT_ZEILE@"), gesamt),
                             TauschObjekt::RTF(QStringLiteral("@NAME_GAA@"), t.Name_GAA)};
    t.Vorlagenname = kFragebogenRahmen;
    // Name and path are set by hand because this method tests the file itself and shows the
    // message for a missing frame.
    t.Vorlagendatei = t.Pfad_Textvorlagen + kFragebogenRahmen;
    if (!QFileInfo(t.Vorlagendatei).isFile()) {
        TTexterzeugung::Show_Meldung_Textvorlage_fehlt(kFragebogenRahmen);
        return QString();
    }
    t.Zieldatei = dialogpfad;
    return t.Vorlage_Ausfuellen(t.Vorlagendatei, t.Zieldatei, paare, true, false);
}

} // namespace qz::documents
