/*
 * Writes two business registers as RTF tables, one of captured contracts and one of issued
 * information. Both collect their rows as one string, count along the way, and hand the
 * placeholder pairs to ausfuellen, which adds the common pairs and fills the template. The
 * contract register gets its rows through Gewaehlte_Treffer, with the contract's queries open
 * during the callback; the information register walks the query it is given. In both, a cancelled
 * run returns an empty string before the template is touched.
 */
#include "documents/geschaeftsbuch.h"

#include "documents/gewaehlte_treffer.h"
#include "documents/mitgelieferte_vorlagen.h"
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "lookup/tdm_text.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"

namespace qz::documents {

namespace {

const QString kZelle = QStringLiteral("\\cell ");
const QString kMitte = QStringLiteral("\\qc ");
const QString kLinks = QStringLiteral("\\ql ");
// each row closes the group it opens, so that the table stays well formed
const QString kZeilenende = QStringLiteral("} \\widctlpar\\intbl {\\f1\\fs16 \\row }\\pard\\plain ");

// A missing query, a missing column and a null value all give an empty text, so a row keeps its
// cells when data is absent. The result is already prepared for RTF and must not be converted
// again.
QString anzeige(const data::DataSet *q, const char *name)
{
    const data::Field *f = q ? q->findField(QString::fromLatin1(name)) : nullptr;
    return f && !f->isNull() ? RTF_Datenwert(f->displayText()) : QString();
}

bool leer(const data::DataSet *q, const char *name)
{
    const data::Field *f = q ? q->findField(QString::fromLatin1(name)) : nullptr;
    return !f || f->isNull() || f->displayText().isEmpty();
}

// Open does not mean that there is a row: a caller that moves through the query has to test eof()
// itself.
data::Query *offen(TDM_Text &text, const char *name)
{
    data::Query *q = text.Query(QString::fromLatin1(name));
    return q && q->isActive() ? q : nullptr;
}

// Number 12 of 2020 gives "12/2020". The slash is there even when both parts are missing, so the
// result is not empty.
QString registernummer(data::DataSet *v)
{
    return anzeige(v, "REG_NR") + QLatin1Char('/') + anzeige(v, "REG_JAHR");
}

QString heute()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// Fills the register's template into ziel and shows it; empty after the
// message of a missing template.
QString ausfuellen(TTexterzeugung &t, const QString &vorlage, Tauschliste paare, const QString &ziel)
{
    // paare is a copy, so the pairs added here do not reach the caller's list.
    paare << TauschObjekt::Text(QStringLiteral("@SEL_DATUM@"), heute())
          << TauschObjekt::Text(QStringLiteral("@SEL_NAME@"), t.Bearbeiter_Name)
          << TauschObjekt::Text(QStringLiteral("@SEL_AZ@"), QString()) << t.Standardpaare();
    Mitgelieferte_Vorlagen::Bereitstellen(t.Pfad_Textvorlagen, {vorlage});
    if (!t.Vorlage_Vorhanden(vorlage))
        return QString();
    t.Zieldatei = ziel;
    return t.Vorlage_Ausfuellen(t.Vorlagendatei, t.Zieldatei, paare, true, false);
}

} // namespace

QString Geschaeftsbuch::Flurstueckszelle(TDM_Text &text)
{
    QString s = kLinks;
    data::Query *gb = offen(text, "IBQuery_Grundbuch");
    data::Query *fl = offen(text, "IBQuery_Flurstueck");
    // The cell is closed even without data, because the row defines seven columns and expects
    // seven cells.
    if (!gb || !fl)
        return s + kZelle;
    for (data::Walk walk(*gb); !gb->eof(); gb->next()) {
        // The parcel query is fetched again for each land-register row; if it is not open for this
        // one, the row is passed over.
        fl = offen(text, "IBQuery_Flurstueck");
        if (!fl)
            continue;
        fl->first();
        if (fl->eof())
            continue;
        s += anzeige(fl, "GEMARKUNG") + QStringLiteral(", ") + anzeige(fl, "FLUR") + QStringLiteral(", ")
             + anzeige(fl, "FLURSTUCK_1");
        // The slash depends on the second part: 12 and 3 give "12/3", while 12 and null give "12".
        if (!fl->fieldByName(QStringLiteral("FLURSTUCK_2")).isNull())
            s += QLatin1Char('/') + anzeige(fl, "FLURSTUCK_2");
        // One step further shows whether there is a second parcel, without counting them. The
        // cursor may stay there, as the next round starts with first().
        fl->next();
        if (!fl->eof())
            s += QStringLiteral(",  u.a.");
    }
    gb->first();
    return s + kZelle;
}

QString Geschaeftsbuch::Zeile_Kaufpreiserfassung(TDM_Text &text)
{
    data::Query *v = offen(text, "IBQuery_Vertragsdaten");
    // the right edges of the seven columns in twips (portrait A4)
    QString s = Tabellenzeile_Beginn({1100, 2200, 4300, 5400, 6500, 8900, 9638}, QStringLiteral("\\f1\\fs16"));
    s += kMitte + registernummer(v) + kZelle;
    s += kMitte + anzeige(v, "EINGANGSDATUM") + kZelle;
    s += kLinks + anzeige(v, "NOTAR_AMTSGERICHT") + kZelle;
    s += kMitte + anzeige(v, "VERTRAGSDATUM") + kZelle;
    s += kMitte + anzeige(v, "URKUNDENNR") + kZelle;
    s += Flurstueckszelle(text);
    // Both the date and the person must be filled for "ja". A query that is not open counts as
    // empty and gives "nein".
    const bool vollstaendig = !leer(v, "VOLLSTAENDIG_AM") && !leer(v, "VOLLSTAENDIG_DURCH");
    s += vollstaendig ? QStringLiteral("\\qc ja\\cell ") : QStringLiteral("\\qc nein\\cell ");
    return s + kZeilenende;
}

QString Geschaeftsbuch::Erzeuge_RTF_Dokument_Stat_GB_Kaufpreiserfassung(TTexterzeugung &t, data::DataSet &treffer,
                                                                        TDM_Text &text, const Fortschritt &fortschritt,
                                                                        const QString &ziel)
{
    QString zeilen;
    int anzahl = 0;
    QString erster, letzter;
    bool ersterGemerkt = false;
    // VON and BIS follow the order of the hit list, not the size of the numbers: hits 7/2020,
    // 3/2020, 5/2020 give 7/2020 and 5/2020. A single hit fills both. Without a chosen hit they
    // stay empty and the document is still written, with a count of 0.
    const bool fertig = Gewaehlte_Treffer(t, treffer, text, fortschritt, [&](int, int) {
        data::Query *v = offen(text, "IBQuery_Vertragsdaten");
        if (!ersterGemerkt) {
            erster = registernummer(v);
            ersterGemerkt = true;
        }
        letzter = registernummer(v);
        zeilen += Zeile_Kaufpreiserfassung(text);
        ++anzahl;
    });
    if (!fertig)
        return QString();
    // the register numbers are escaped already: they go in as fragments
    const Tauschliste paare {TauschObjekt::RTF(QStringLiteral("@VON@"), erster),
                             TauschObjekt::RTF(QStringLiteral("@BIS@"), letzter),
                             TauschObjekt::RTF(QStringLiteral("@TABELLENZEILEN@"), zeilen),
                             TauschObjekt::Text(QStringLiteral("@SEL_ANZAHL@"), QString::number(anzahl))};
    return ausfuellen(t, QStringLiteral("Geschäftsbuch_Kaufpreiserfassung.rtf"), paare, ziel);
}

QString Geschaeftsbuch::Mitarbeitername(const TTexterzeugung &t, const QString &kuerzel)
{
    // Codes and names are two lists tied by position. The name list may be shorter: a code at
    // index 4 with four names passes the first test, fails the second and is returned itself.
    const qsizetype i = t.Einstellungen.Mitarbeiter_Kuerzel.indexOf(kuerzel);
    return i >= 0 && i < t.Einstellungen.Mitarbeiter_Namen.size() ? t.Einstellungen.Mitarbeiter_Namen.at(i) : kuerzel;
}

QString Geschaeftsbuch::Erzeuge_RTF_Dokument_Stat_GB_Kaufpreisauskuenfte(TTexterzeugung &t, data::DataSet &q,
                                                                         const QDate &von, const QDate &bis,
                                                                         const Fortschritt &fortschritt,
                                                                         const QString &ziel)
{
    QString zeilen;
    int anzahl = 0, extern_ = 0, andere = 0, vertraege = 0;
    const int gesamt = q.recordCount();
    // The period is not applied to the rows: von and bis are merely printed, so the query has to
    // be opened for that period beforehand.
    for (data::Walk walk(q); !q.eof() && !t.Abbruch; q.next()) {
        if (fortschritt)
            fortschritt(anzahl + 1, gesamt);
        // The progress callback may have set Abbruch, so it is tested again before the row is
        // built.
        if (t.Abbruch)
            break;
        const data::Field *von_ = q.findField(QStringLiteral("ERSTELLT_VON"));
        const QString kuerzel = von_ && !von_->isNull() ? von_->displayText() : QString();
        QString s = Tabellenzeile_Beginn({1500, 4000, 7200, 8300, 9638}, QStringLiteral("\\f1\\fs16"));
        s += kMitte + anzeige(&q, "ERSTELLT_AM") + kZelle;
        s += kMitte + RTF_Datenwert(Mitarbeitername(t, kuerzel)) + kZelle;
        s += kLinks + anzeige(&q, "CALC_TEILMARKT") + kZelle;
        s += kMitte + anzeige(&q, "ANZAHL_VERTRAEGE") + kZelle;
        s += kMitte + anzeige(&q, "CALC_TEXTDOKUMENT") + kZelle;
        zeilen += s + kZeilenende;
        ++anzahl;
        const data::Field *n = q.findField(QStringLiteral("ANZAHL_VERTRAEGE"));
        // A missing or null number counts as 0 contracts, but the row itself still counts in
        // anzahl.
        vertraege += n && !n->isNull() ? n->asInteger() : 0;
        const data::Field *art = q.findField(QStringLiteral("CALC_TEXTDOKUMENT"));
        // The comparison is exact, and anything else, a missing column included, goes to the other
        // counter. So extern_ + andere equals anzahl.
        if (art && art->displayText() == QLatin1String("extern"))
            ++extern_;
        else
            ++andere;
    }
    q.first();
    // The closing call (0, 0) is made after a cancel too, which is why the return for Abbruch
    // comes later.
    if (fortschritt)
        fortschritt(0, 0);
    const QString zeitraum = QStringLiteral("vom: ") + von.toString(QStringLiteral("dd.MM.yyyy"))
                             + QStringLiteral("   bis: ") + bis.toString(QStringLiteral("dd.MM.yyyy"));
    if (t.Abbruch)
        return QString();
    // The last pair is a fragment because it holds a \line control word, which has to work as a
    // line break; with 3 and 5 it reads "3 extern /" above "5 intern".
    const Tauschliste paare {TauschObjekt::Text(QStringLiteral("@ZEITRAUM@"), zeitraum),
                             TauschObjekt::RTF(QStringLiteral("@TABELLENZEILEN@"), zeilen),
                             TauschObjekt::Text(QStringLiteral("@SEL_ANZAHL@"), QString::number(anzahl)),
                             TauschObjekt::Text(QStringLiteral("@ANZAHL_VGP@"), QString::number(vertraege)),
                             TauschObjekt::RTF(QStringLiteral("@ANZAHL_EXTINT@"),
                                               QString::number(extern_) + QStringLiteral(" extern / \\line ")
                                                   + QString::number(andere) + QStringLiteral(" intern"))};
    return ausfuellen(t, QStringLiteral("Geschäftsbuch_Kaufpreisauskünfte.rtf"), paare, ziel);
}

} // namespace qz::documents
