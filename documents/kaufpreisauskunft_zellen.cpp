/*
 * Builds the RTF table cells that purchase-price documents share, from the contract on which the
 * text data module stands. The cell methods read the contract or the land query through the
 * helpers in kpz, which turn anything missing into null or an empty text. Each cell method writes
 * its \cell even without data, so the columns stay aligned. Preis, Flaeche and Besonderheiten also
 * change the caller's Stand and must run once per sale.
 */
#include "documents/kaufpreisauskunft_zellen.h"

#include "documents/kaufpreistexte.h"
#include "documents/nachschlagetexte.h"
#include "documents/rtftext.h"
#include "documents/vorlagenfueller.h"
#include "lookup/tdm_text.h"
#include "platform/data/query.h"

#include <QDate>

namespace qz::documents {

namespace kpz {

const QString kZelle = QStringLiteral("\\cell ");
const QString kZeile = QStringLiteral("\\line ");
const QString kMitte = QStringLiteral("\\qc ");

// The query is handed out only when it is open and stands on a row. The cursor is not moved, so
// the caller decides which row is read.
data::Query *zeile(TDM_Text &text, const char *name)
{
    data::Query *q = text.Query(QString::fromLatin1(name));
    return q && q->isActive() && !q->eof() ? q : nullptr;
}

// A missing query, a missing column and a database null all give a null pointer. Callers need one
// test, and a null value is not mistaken for 0.
const data::Field *feld(data::Query *q, const char *name)
{
    const data::Field *f = q ? q->findField(QString::fromLatin1(name)) : nullptr;
    return f && !f->isNull() ? f : nullptr;
}

QString anzeige(data::Query *q, const char *name)
{
    const data::Field *f = feld(q, name);
    return f ? RTF_Text(f->displayText()) : QString();
}

data::Query *vertrag(TDM_Text &text)
{
    return zeile(text, "IBQuery_Vertragsdaten");
}

data::Query *land(TDM_Text &text)
{
    return zeile(text, "IBQuery_UnbebautesBaureifesLand");
}

// Looking up a code needs both a value in the field and a lookup function; without either the
// result is empty and the caller chooses the substitute.
QString bez(const Kaufpreisauskunft_Zellen::Bez &b, const char *liste, data::Query *q, const char *name)
{
    const data::Field *f = feld(q, name);
    return f && b ? b(QString::fromLatin1(liste), f->asInteger()) : QString();
}

} // namespace kpz

QString Kaufpreisauskunft_Zellen::Registrierung(TDM_Text &text)
{
    using namespace kpz;
    data::Query *v = vertrag(text);
    return kMitte + anzeige(v, "REG_NR_STR") + QLatin1Char('/') + anzeige(v, "REG_JAHR") + kZelle;
}

QString Kaufpreisauskunft_Zellen::Adresse(TDM_Text &text, bool mitHausnummer)
{
    using namespace kpz;
    data::Query *v = vertrag(text);
    QString s = kMitte + anzeige(v, "GR_ORTSNAME") + kZeile + anzeige(v, "GR_STRASSE");
    if (mitHausnummer)
        s += QLatin1Char(' ') + anzeige(v, "GR_HAUSNUMMER");
    return s + kZelle;
}

QString Kaufpreisauskunft_Zellen::Flurstuecke(TDM_Text &text, int dokumentvariante)
{
    using namespace kpz;
    return kMitte + Kaufpreistexte::Flurstuecksangaben(text, dokumentvariante) + kZeile + kZelle;
}

// "05.03.2007" becomes "3/07": the month has no leading zero, the year keeps two digits. Text in
// another form, such as "2007-03-05", gives an empty string, so the displayed date must come as
// day, month and year with dots.
QString Kaufpreisauskunft_Zellen::Monat(const QString &datum)
{
    const QDate d = QDate::fromString(datum.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        return QString();
    return QString::number(d.month()) + QLatin1Char('/')
           + QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
}

// mitBereinigt decides whether the cell has a line for the adjusted price per square metre,
// bereinigtZeigen whether that line shows the value or "--".
QString Kaufpreisauskunft_Zellen::Preis(TDM_Text &text, Stand &stand, bool mitBereinigt, bool bereinigtZeigen)
{
    using namespace kpz;
    data::Query *v = vertrag(text);
    QString s;
    if (const data::Field *p = feld(v, "KAUFPREIS")) {
        s = kMitte + Kaufpreistexte::Ganzzahltext(p->asFloat()) + kZeile;
        stand.Summe_Preis += p->asFloat();
    } else {
        s = QStringLiteral("\\qc --") + kZeile;
    }
    const data::Field *qm = feld(land(text), "KAUFPREIS_BEREINIGT_QM");
    // The adjusted price is added up even when the cell does not show it, so the sum does not
    // depend on the two flags.
    if (qm)
        stand.Summe_Bereinigt_QM += qm->asFloat();
    if (mitBereinigt)
        s += (qm && bereinigtZeigen ? Kaufpreistexte::Zahltext(qm->asFloat(), 2) : QStringLiteral("--")) + kZeile;
    const data::Field *datum = feld(v, "VERTRAGSDATUM");
    return s + (datum ? Monat(datum->displayText()) : QString()) + kZelle;
}

QString Kaufpreisauskunft_Zellen::Flaeche(TDM_Text &text, Stand &stand)
{
    using namespace kpz;
    const data::Field *f = feld(vertrag(text), "GR_GESAMTFLAECHE");
    // A missing area shows dashes and adds nothing to the sum.
    if (!f)
        return QStringLiteral("\\qc --") + kZelle;
    stand.Summe_Flaeche += f->asFloat();
    return kMitte + Kaufpreistexte::Ganzzahltext(f->asFloat()) + kZelle;
}

QString Kaufpreisauskunft_Zellen::Erschliessungsbeitrag(TDM_Text &text)
{
    using namespace kpz;
    // The stored code is the index: 3 gives "tlw.", and 1 and 4 share "fr". Entry 0 only fills the
    // place, since codes below 1 return earlier. A further entry also needs the upper limit of 5
    // raised.
    static const char *const kKurz[] = {"", "fr", "pf", "tlw.", "fr", "fB"};
    const data::Field *f = feld(land(text), "ERSCHL_BEITRAG");
    const int wert = f ? f->asInteger() : 0;
    if (wert < 1 || wert > 5)
        return kZelle;
    return kMitte + QString::fromLatin1(kKurz[wert]) + kZelle;
}

QString Kaufpreisauskunft_Zellen::Mass_Baul_Nutzung(TDM_Text &text, const Bez &b)
{
    using namespace kpz;
    data::Query *l = land(text);
    QString s = kMitte;
    const char *const kMass[][2] = {{"MASS_1", "MASS_TATS_1"}, {"MASS_2", "MASS_TATS_2"}, {"MASS_3", "MASS_TATS_3"}};
    // Each pair joins a looked-up name and a number. A name "A" without a number gives "A=-", a
    // number without a name starts with "-=", and a pair with neither takes no line.
    for (int i = 0; i < 3; ++i) {
        const QString t = bez(b, "N_MASS_BAUL_NUTZUNG", l, kMass[i][0]);
        const data::Field *tats = feld(l, kMass[i][1]);
        if (t.isEmpty() && !tats)
            continue;
        s += (t.isEmpty() ? QStringLiteral("-=") : RTF_Text(t) + QLatin1Char('='))
             + (tats ? Formatiere_Dezimalwert(tats->asFloat()) : QStringLiteral("-"));
        if (i < 2)
            s += kZeile;
    }
    return s + kZelle;
}

QString Kaufpreisauskunft_Zellen::Lage_Relativ(TDM_Text &text)
{
    using namespace kpz;
    const data::Field *f = feld(land(text), "LAGE_RELATIV_TXT");
    const QString t = f ? f->displayText() : QString();
    QString s;
    // These two words are broken by hand with \line. They carry control words and are added as
    // they stand, while any other text goes through RTF_Text.
    if (t == QLatin1String("schlechter"))
        s = QStringLiteral("schlech-\\line ter");
    else if (t == QLatin1String("durchschnittlich"))
        s = QStringLiteral("durch-\\line schnitt-\\line lich");
    else
        s = RTF_Text(t);
    return kMitte + s + kZelle;
}

QString Kaufpreisauskunft_Zellen::Himmelsrichtung(TDM_Text &text)
{
    using namespace kpz;
    return kMitte + anzeige(land(text), "LAGE_HIMMEL_TXT") + kZelle;
}

// The cell has six lines, and each is written even when its value is missing, so a given line has
// the same meaning in all rows.
QString Kaufpreisauskunft_Zellen::Bodenrichtwert(TDM_Text &text, const Bez &b)
{
    using namespace kpz;
    data::Query *l = land(text);
    // The unit is added only to an existing value, so a missing one reads "--" and not "-- m".
    auto oder = [&](const char *name, const QString &einheit) {
        return feld(l, name) ? anzeige(l, name) + einheit : QStringLiteral("--");
    };
    QString s = kMitte + oder("BRW_WERT", QStringLiteral(" \\u8364?/m\\u178?")) + kZeile;
    const QString art = bez(b, "N_ART_BAUL_NUTZ", l, "BRW_ART");
    s += (art.isEmpty() ? QStringLiteral("--") : RTF_Text(art)) + kZeile;
    QString m = bez(b, "N_MASS_BAUL_NUTZUNG", l, "BRW_MASS_TEXT");
    // A one-character text gets a decimal place, so "1" becomes "1,0"; longer texts such as "0,8"
    // stay, and an empty one leads to "--=" below.
    if (m.size() == 1)
        m += QStringLiteral(",0");
    const data::Field *fakt = feld(l, "BRW_MASS_FAKT");
    s += (m.isEmpty() ? QStringLiteral("--=") : RTF_Text(m) + QLatin1Char('='))
         + (fakt ? Formatiere_Dezimalwert(fakt->asFloat()) : QStringLiteral("--")) + kZeile;
    s += oder("BRW_FLAECHE", QStringLiteral(" m\\u178?")) + kZeile;
    s += oder("BRW_TIEFE", QStringLiteral(" m")) + kZeile;
    s += oder("BRW_STICHTAG", QString()) + kZeile;
    return s + kZelle;
}

QString Kaufpreisauskunft_Zellen::Besonderheiten(TDM_Text &text, Stand &stand, bool kurz)
{
    using namespace kpz;
    // A sale without special features returns before the counter is raised, so it leaves no gap in
    // the numbering.
    if (text.Anzahl_Besonderheiten_Gesamt() < 1)
        return kMitte + QStringLiteral("keine") + kZelle;
    const int n = ++stand.Nummer_B;
    const double summe = text.Summe_Besonderheiten() + text.Summe_Besonderheiten_Wert();
    QString s = kMitte + QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
    // A total of 0 counts as no amount: the short form then shows just the number, the long form
    // adds "--" on a second line.
    if (summe != 0)
        s += kZeile + Allgemein(summe);
    else if (!kurz)
        s += kZeile + QStringLiteral("--");
    // The number in the cell and the list entry must be the same n, as it is the reader's only
    // link between them. Without a list the number still advances.
    if (stand.Liste_B)
        Listeneintrag(*stand.Liste_B, n, RTF_Text(Besonderheiten_Text(text)), QStringLiteral("\\fs16"));
    return s + kZelle;
}

QString Kaufpreisauskunft_Zellen::Besonderheiten_Text(TDM_Text &text)
{
    Nachschlagetexte texte(text);
    QStringList teile {texte.Lese_Besonderheiten().trimmed(), texte.Lese_Besonderheiten_Wert().trimmed(),
                       texte.Lese_BesonderheitenVTeilbereiche().trimmed(),
                       texte.Lese_BesonderheitenVerhaeltnisse().trimmed()};
    teile.removeAll(QString());
    return teile.join(QStringLiteral(", "));
}

// n starts at 1 and is stored at index n - 1. An entry 3 in an empty list first adds blank entries
// for 1 and 2, and a second call with the same n replaces the text. The first entry holds number
// and text around a separator, while later ones are complete list lines.
void Kaufpreisauskunft_Zellen::Listeneintrag(QStringList &liste, int n, const QString &beschreibung,
                                             const QString &groesse)
{
    while (liste.size() < n)
        liste.append(QString());
    liste[n - 1] = n == 1 ? QStringLiteral("(1)") + Vorlagenfueller::kListentrenner + beschreibung
                          : Erzeuge_Listenzeile(QString::number(n), beschreibung, groesse);
}

QString Kaufpreisauskunft_Zellen::Allgemein(double wert)
{
    return QString::number(wert, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace qz::documents
