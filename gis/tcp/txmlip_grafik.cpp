/*
 * Exchanges a contract's property data with a graphics system as XML: Dokument turns the prolog
 * and the current rows of the contract's queries into ISO-8859-1 bytes, and
 * XMLProcessAbfrageergebnis takes in the answer. The answer is parsed, then examined by
 * Pruefe_Abfrageergebnis without a write, and only when no refusal comes back is it stored, going
 * down from the contract row to register entries and parcels, then to pictures and bodenrichtwert
 * elements. The steps share the queries in m_v and work on whichever row is current there, so a
 * search that finds a row has to leave the query standing on it. Failures go to the log and travel
 * up as false.
 */
#include "gis/tcp/txmlip_grafik.h"

#include "core/ablageordner.h"
#include "core/db_utils.h"
#include "core/lesegrenzen.h"
#include "core/qzexception.h"
#include "core/wertebereiche.h"
#include "core/xmlbaum.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <exception>

using qz::data::Field;
using qz::data::Query;

namespace {

// The ampersand has to be replaced first: "a<b" becomes "a&lt;b", while the reverse order would
// turn the fresh "&lt;" into "&amp;lt;". Quotes stay as they are, which suffices for element
// content but not for attribute values.
QString xml(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QLatin1Char('<'), QStringLiteral("&lt;"));
}

// Only the value is escaped. The name goes into both tags unchanged, so it must be a valid ASCII
// tag name. An empty value still gives an opening and a closing tag; callers that want the element
// left out test with leer first.
QString element(const char *name, const QString &wert)
{
    const QString n = QString::fromLatin1(name);
    return QLatin1Char('<') + n + QLatin1Char('>') + xml(wert) + QStringLiteral("</") + n + QLatin1Char('>');
}

// A number with the German decimal comma and no thousands separator: at most
// two decimals; with mitNull at least one digit before the comma.
QString maske(double wert, bool mitNull)
{
    // The C locale gives a fixed point whatever the user's settings are. Two decimals are always
    // printed, so the trimming below is sure to meet the point before it could eat zeros of the
    // whole part: 100 gives "100.00", then "100.", then "100".
    QString t = QLocale::c().toString(std::round(wert * 100.0) / 100.0, 'f', 2);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    // Without mitNull the zero before the comma is dropped: 0.5 becomes ",5", -0.25 becomes "-,25"
    // and a plain 0 becomes an empty text. With mitNull the same 0.5 stays "0,5" and 0 stays "0".
    if (!mitNull) {
        if (t == QLatin1String("0"))
            t.clear();
        else if (t.startsWith(QLatin1String("0.")))
            t.remove(0, 1);
        else if (t.startsWith(QLatin1String("-0.")))
            t.remove(1, 1);
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Up to 15 significant digits and no padding, so 125000.5 becomes "125000,5". Unlike maske it does
// not round to two decimals, and the 'g' format switches to an exponent for very large or very
// small values.
QString allgemein(double wert)
{
    return QLocale::c().toString(wert, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Null for a missing query as well as for a missing column, so leer and text can be called without
// testing either beforehand.
Field *feld(Query *q, const char *name)
{
    return q ? q->findField(QString::fromLatin1(name)) : nullptr;
}

// A column without a value: NULL, or a text of blanks only.
bool leer(Query *q, const char *name)
{
    // A missing query or column counts as empty too. A caller that has seen false here may
    // therefore dereference feld for the same query and name.
    const Field *f = feld(q, name);
    return !f || f->isNull() || f->asString().trimmed().isEmpty();
}

// The text comes back untrimmed, and NULL turns into an empty string.
QString text(Query *q, const char *name)
{
    const Field *f = feld(q, name);
    return f && !f->isNull() ? f->asString() : QString();
}

// A declaration followed by the bytes of an answer, read as one document
// without joining them into a copy.
class Mit_Vorspann : public QIODevice
{
public:
    // The preface is taken over, but the answer is held by reference: the byte array passed in
    // must outlive this device and stay unchanged while it is read. Opening happens here, so the
    // object can go straight to a reader.
    Mit_Vorspann(QByteArray vorspann, const QByteArray &inhalt)
        : m_vorspann(std::move(vorspann))
        , m_inhalt(inhalt)
    {
        open(QIODevice::ReadOnly);
    }
    // Declared sequential because the device only moves forwards: m_stelle is its own read
    // position and no seek is offered.
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        // QIODevice may already have pulled bytes into its own buffer. Those are counted in
        // m_stelle but not yet delivered, so the base class's figure has to be added.
        return m_vorspann.size() + m_inhalt.size() - m_stelle + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char *ziel, qint64 hoechstens) override
    {
        // One call can span both parts. With a preface of 45 bytes and a request for 100, the
        // first round copies 45 and moves m_stelle to 45; the second finds anfang 45, von 0 and
        // copies up to 55 bytes of the answer.
        qint64 gelesen = 0;
        for (const QByteArray *teil : {&m_vorspann, &m_inhalt}) {
            const qint64 anfang = teil == &m_vorspann ? 0 : m_vorspann.size();
            const qint64 von = std::max<qint64>(m_stelle - anfang, 0);
            const qint64 n = std::min<qint64>(teil->size() - von, hoechstens - gelesen);
            // Skips a part that is used up, where von has reached or passed its size and n is zero
            // or negative, and a part whose start has not been reached yet. An empty preface is
            // skipped in the same way.
            if (n <= 0 || m_stelle < anfang)
                continue;
            std::memcpy(ziel + gelesen, teil->constData() + von, size_t(n));
            gelesen += n;
            m_stelle += n;
        }
        return gelesen;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_vorspann;
    const QByteArray &m_inhalt;
    qint64 m_stelle = 0;
};

// Looks at direct children only and takes the first of that name. A missing element and an empty
// one both give an empty text; vorhanden tells them apart, which matters because a missing element
// leaves a column alone while an empty one overwrites it.
QString kind(const qz::XmlElement &e, const char *name, bool *vorhanden = nullptr)
{
    const qz::XmlElement k = e.firstChildElement(QString::fromLatin1(name));
    if (vorhanden)
        *vorhanden = !k.isNull();
    return k.text();
}

// Blanks around the number and a sign are accepted; "12a", "1,5", an empty text and values beyond
// 64 bits are not. Callers for which blank is allowed have to test for that first.
bool ganzzahl(const QString &t)
{
    bool ok = false;
    t.trimmed().toLongLong(&ok);
    return ok;
}

// The refusal of a land-register entry of the answer; empty when it is taken.
QString grundbuchAblehnung(const qz::XmlElement &e)
{
    bool da[4] = {};
    const QString bezirk = kind(e, "bezirk", &da[0]);
    const QString band = kind(e, "band", &da[1]);
    const QString blatt = kind(e, "blatt", &da[2]);
    const QString lfdnr = kind(e, "lfdnr", &da[3]);
    // Only lfdnr must be a whole number; the other three parts are taken as text. A missing or
    // blank lfdnr passes, "12a" is refused.
    if (da[3] && !lfdnr.trimmed().isEmpty() && !ganzzahl(lfdnr))
        return QStringLiteral("Grundbucheintrag %1,%2,%3,%4: lfd. Nr. darf nur ganzahlige Werte enthalten")
            .arg(bezirk, band, blatt, lfdnr);
    return QString();
}

// The refusals of a parcel of the answer (key, area and coordinates that are
// no numbers).
QStringList flurstueckAblehnungen(const qz::XmlElement &e)
{
    const QString kennung =
        QStringLiteral("Flurstück %1,%2,%3").arg(kind(e, "gemarkung"), kind(e, "flur"), kind(e, "flurstueck"));
    // Collects every refusal of the parcel instead of stopping at the first, so one run of the log
    // shows all of them.
    QStringList nein;
    bool da = false;
    const QString schl = kind(e, "gemarkungsschluessel", &da);
    if (da && !schl.trimmed().isEmpty() && !ganzzahl(schl))
        nein << kennung + QStringLiteral(": Gemarkungsschlüssel darf nur ganzahlige Werte enthalten.");
    // Each message starts with a colon because it is appended to the parcel's identification,
    // giving for example "Flurstück A,1,12/3: Fläche ...". Blank values pass here;
    // XMLProcessFlurstueckdaten stores them as 0.
    const std::pair<const char *, const char *> zahlen[] = {
        {"flaeche", ": Fläche darf nur nummerische Werte enthalten."},
        {"ywert", ": Y-Wert darf nur nummerische Werte enthalten."},
        {"xwert", ": X-Wert darf nur nummerische Werte enthalten."}};
    for (const auto &[name, meldung] : zahlen) {
        const QString wert = kind(e, name, &da);
        if (da && !wert.trimmed().isEmpty() && !TXMLIP_Grafik::Zahl(wert))
            nein << kennung + QString::fromUtf8(meldung);
    }
    return nein;
}

} // namespace

// The contract structure is moved in, but its queries are reached through pointers on each later
// call, so they must live at least as long as they are used through this object.
TXMLIP_Grafik::TXMLIP_Grafik(TGrafik_Vertrag vertrag)
    : m_v(std::move(vertrag))
{ }

// Takes comma or point as the decimal sign: "1234,5" and "1234.5" both give 1234.5. Thousands
// separators are not understood: "1.234,5" turns into "1.234.5" and gives nullopt, and so does
// blank text, which callers therefore handle separately.
std::optional<double> TXMLIP_Grafik::Zahl(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Every line is kept in Protokoll; the callback is optional and receives the same line at once,
// after it has been stored.
void TXMLIP_Grafik::log(const QString &zeile)
{
    Protokoll << zeile;
    if (Protokollzeile)
        Protokollzeile(zeile);
}

// --- the base-data document --------------------------------------------------------------------

const QStringList &TXMLIP_Grafik::Prolog()
{
    // Built once and returned by reference. The declared encoding has to agree with the bytes
    // Dokument writes. The order of the entries matters, since the declaration of katasterangabe
    // runs over several of them and the closing "]>" must come last.
    static const QStringList p = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
        QStringLiteral("<!DOCTYPE quendra_basisdaten ["),
        QStringLiteral("<!ELEMENT quendra_basisdaten (benutzer?, responseport+, vertragsdaten)>"),
        QStringLiteral("<!ELEMENT benutzer (#PCDATA)>"),
        QStringLiteral("<!ELEMENT responseport (#PCDATA)>"),
        QStringLiteral(
            "<!ELEMENT vertragsdaten (registrier_nr, registrier_jahr, gaakennung?, vertragsdatum, teilmarkt, "
            "objektart, kaufpreis_angepasst, kaufpreis_bereinigt, grundstuecksdaten)>"),
        QStringLiteral("<!ELEMENT registrier_nr (#PCDATA)>"),
        QStringLiteral("<!ELEMENT registrier_jahr (#PCDATA)>"),
        QStringLiteral("<!ELEMENT gaakennung (#PCDATA)>"),
        QStringLiteral("<!ELEMENT vertragsdatum (#PCDATA)>"),
        QStringLiteral("<!ELEMENT teilmarkt (#PCDATA)>"),
        QStringLiteral("<!ELEMENT objektart (#PCDATA)>"),
        QStringLiteral("<!ELEMENT kaufpreis_angepasst (#PCDATA)>"),
        QStringLiteral("<!ELEMENT kaufpreis_bereinigt (#PCDATA)>"),
        QStringLiteral("<!ELEMENT grundstuecksdaten (plz?, ort?, strasse?, hausnummer?, grundbuch*)>"),
        QStringLiteral("<!ELEMENT plz (#PCDATA)>"),
        QStringLiteral("<!ELEMENT ort (#PCDATA)>"),
        QStringLiteral("<!ELEMENT strasse (#PCDATA)>"),
        QStringLiteral("<!ELEMENT hausnummer (#PCDATA)>"),
        QStringLiteral("<!ELEMENT grundbuch (bezirk?, band?, blatt?, lfdnr?, katasterangabe*)>"),
        QStringLiteral("<!ELEMENT bezirk (#PCDATA)>"),
        QStringLiteral("<!ELEMENT band (#PCDATA)>"),
        QStringLiteral("<!ELEMENT blatt (#PCDATA)>"),
        QStringLiteral("<!ELEMENT lfdnr (#PCDATA)>"),
        QStringLiteral("<!ELEMENT katasterangabe ("),
        QStringLiteral("gemarkung, flur?, flurstueck,"),
        QStringLiteral("flaeche?, teilflaeche?,"),
        QStringLiteral("ywert?, xwert?, koordinatensystem?,"),
        QStringLiteral("geometrieobjekt?)>"),
        QStringLiteral("<!ELEMENT gemarkung (#PCDATA)>"),
        QStringLiteral("<!ELEMENT flur (#PCDATA)>"),
        QStringLiteral("<!ELEMENT flurstueck (#PCDATA)>"),
        QStringLiteral("<!ELEMENT ywert (#PCDATA)>"),
        QStringLiteral("<!ELEMENT xwert (#PCDATA)>"),
        QStringLiteral("<!ELEMENT flaeche (#PCDATA)>"),
        QStringLiteral("<!ELEMENT teilflaeche (#PCDATA)>"),
        QStringLiteral("]>"),
    };
    return p;
}

// Returns the lines of the document body without the prolog, already escaped but still as Unicode.
// Values come from the current row of each query, so the contract has to be positioned beforehand.
// Apart from the port, user and registration elements and the date, columns without a value
// produce no element.
QStringList TXMLIP_Grafik::Erzeuge_Basisdaten(int antwortPort)
{
    Query *v = m_v.Vertragsdaten;
    QStringList z;
    z << QStringLiteral("<quendra_basisdaten>") << element("benutzer", m_v.Benutzer)
      << element("responseport", QString::number(antwortPort)) << QStringLiteral("<vertragsdaten>")
      << element("registrier_nr", text(v, "REG_NR_STR")) << element("registrier_jahr", text(v, "REG_JAHR"));
    // The optional decides, not the text: a Kennung that is set but empty still writes its
    // element.
    if (m_v.GAA_Kennung)
        z << element("gaakennung", *m_v.GAA_Kennung);
    // The date element is always written; a contract without a date is sent as 30.12.1899. Testing
    // with leer first also guards the dereference, since it is true when the query or column is
    // missing.
    const QDate datum = leer(v, "VERTRAGSDATUM") ? QDate(1899, 12, 30) : feld(v, "VERTRAGSDATUM")->asDate();
    z << element("vertragsdatum", datum.toString(QStringLiteral("dd.MM.yyyy")));
    for (const auto &[name, spalte] :
         {std::pair {"teilmarkt", "VIEW_TEILMARKT"}, std::pair {"objektart", "VIEW_OBJEKTART"}})
        if (!leer(v, spalte))
            z << element(name, QString::number(feld(v, spalte)->asInteger()));
    // The two prices come from the Land query, not from the contract row, and go out through
    // allgemein so that they are not cut to two decimals.
    for (const auto &[name, spalte] : {std::pair {"kaufpreis_angepasst", "KAUFPREIS_ANGEPASST"},
                                       std::pair {"kaufpreis_bereinigt", "KAUFPREIS_BEREINIGT"}})
        if (!leer(m_v.Land, spalte))
            z << element(name, allgemein(feld(m_v.Land, spalte)->asFloat()));
    z << QStringLiteral("<grundstuecksdaten>");
    for (const auto &[name, spalte] : {std::pair {"plz", "GR_POSTLEITZAHL"}, std::pair {"ort", "GR_ORTSNAME"},
                                       std::pair {"strasse", "GR_STRASSE"}, std::pair {"hausnummer", "GR_HAUSNUMMER"}})
        if (!leer(v, spalte))
            z << element(name, text(v, spalte));
    erzeuge_Grundbuecher(z);
    z << QStringLiteral("</grundstuecksdaten>") << QStringLiteral("</vertragsdaten>")
      << QStringLiteral("</quendra_basisdaten>");
    return z;
}

// Appends to the caller's list between the tags of grundstuecksdaten. A query that is missing or
// closed adds nothing, which leaves a contract without register entries.
void TXMLIP_Grafik::erzeuge_Grundbuecher(QStringList &z)
{
    Query *g = m_v.Grundbuch;
    if (!g || !g->isActive())
        return;
    // The parcels are written inside the loop, while the query stands on the entry they belong to;
    // collecting them afterwards would lose that link.
    for (qz::data::Walk walk(*g); !g->eof(); g->next()) {
        z << QStringLiteral("<grundbuch>");
        for (const auto &[name, spalte] :
             {std::pair {"lfdnr", "GRUNDBUCH_LFD_NR"}, std::pair {"blatt", "GRUNDBUCHBLATT"},
              std::pair {"band", "GRUNDBUCHBAND"}, std::pair {"bezirk", "GRUNDBUCHBEZIRK"}})
            if (!leer(g, spalte))
                z << element(name, text(g, spalte));
        erzeuge_Katasterangaben(z);
        z << QStringLiteral("</grundbuch>");
    }
}

// There is no filter here: every row the parcel query shows at this moment goes under the open
// grundbuch element. The caller therefore has to call it with Grundbuch on the right row and the
// parcel query showing that entry's parcels.
void TXMLIP_Grafik::erzeuge_Katasterangaben(QStringList &z)
{
    Query *f = m_v.Flurstueck;
    if (!f || !f->isActive())
        return;
    for (qz::data::Walk walk(*f); !f->eof(); f->next()) {
        z << QStringLiteral("<katasterangabe>");
        for (const auto &[name, spalte] :
             {std::pair {"gemarkung", "GEMARKUNG"}, std::pair {"gemarkungsschluessel", "GEMARKUNGSSCHLUESSEL"},
              std::pair {"flur", "FLUR"}})
            if (!leer(f, spalte))
                z << element(name, text(f, spalte));
        // Joins both columns to the form the answer is split by again: 12 and 3 become "12/3", 12
        // alone stays "12". A denominator without a numerator is not written.
        if (!leer(f, "FLURSTUCK_1"))
            z << element("flurstueck",
                         text(f, "FLURSTUCK_1")
                             + (leer(f, "FLURSTUCK_2") ? QString() : QLatin1Char('/') + text(f, "FLURSTUCK_2")));
        // GK_H goes out as xwert and GK_R as ywert, and XMLProcessFlurstueckdaten reads them back
        // the same way; changing one side alone would swap the coordinates. A coordinate of 0 is
        // sent as an empty element, because maske drops the zero.
        if (!leer(f, "GK_H"))
            z << element("xwert", maske(feld(f, "GK_H")->asFloat(), false));
        if (!leer(f, "GK_R"))
            z << element("ywert", maske(feld(f, "GK_R")->asFloat(), false));
        // Areas keep the zero before the comma, so 0.5 is sent as "0,5" and an area of 0 as "0",
        // unlike the coordinates above.
        if (!leer(f, "FLAECHE"))
            z << element("flaeche", maske(feld(f, "FLAECHE")->asFloat(), true));
        if (!leer(f, "TEILFLAECHE"))
            z << element("teilflaeche", maske(feld(f, "TEILFLAECHE")->asFloat(), true));
        z << QStringLiteral("</katasterangabe>");
    }
}

// Joins prolog and body and ends each line, the last included, with CR LF. Encoding takes place
// only here, so the methods that build lines need not care which characters Latin-1 can hold.
QByteArray TXMLIP_Grafik::Dokument(int antwortPort)
{
    const QStringList zeilen = Prolog() + Erzeuge_Basisdaten(antwortPort);
    QByteArray b;
    for (const QString &zeile : zeilen) {
        for (const QChar c : zeile) {
            // Code units up to 0xFF are their own ISO-8859-1 byte. Others become a numeric
            // reference, for instance the euro sign U+20AC as "&#8364;". This must follow the
            // escaping in element, which would otherwise turn the reference's ampersand into
            // "&amp;".
            if (c.unicode() <= 0xFF)
                b += char(c.unicode());
            else
                b += QStringLiteral("&#%1;").arg(c.unicode()).toLatin1();
        }
        b += "\r\n";
    }
    return b;
}

// --- the answer -----------------------------------------------------------------------------------

bool TXMLIP_Grafik::XMLProcessAbfrageergebnis(const QByteArray &antwort)
{
    // without a declaration the answer is ISO-8859-1: the reader is handed
    // one before the answer's bytes, which are read as they stand
    const QLatin1StringView alsText(antwort);
    // An answer with its own declaration gets an empty preface, because a second declaration would
    // make the XML malformed. The source keeps a reference to the answer, which outlives it as the
    // parameter of this method.
    Mit_Vorspann quelle(alsText.contains(QLatin1StringView("<?xml"), Qt::CaseInsensitive)
                            ? QByteArray()
                            : QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"),
                        antwort);
    qz::XmlBaum d;
    QString fehler;
    try {
        // an answer that deletes is no document; any other is one, whole
        const QString name = QStringLiteral("Die Antwort des Grafiksystems");
        const qz::Lesegrenzen::Umfang umfang = alsText.contains(QLatin1StringView("DELETE"), Qt::CaseInsensitive)
                                                   ? qz::Lesegrenzen::Pruefe_XML(antwort, name)
                                                   : qz::Lesegrenzen::Pruefe_Ganzes_XML(antwort, name);
        // The limits returned by the check before parsing are handed to the reader. An answer
        // containing DELETE that cannot be parsed ends with false as well, but without a log line.
        if (!d.lesen(quelle, umfang, &fehler)) {
            if (!alsText.contains(QLatin1StringView("DELETE"), Qt::CaseInsensitive))
                log(QStringLiteral("Fehler bei Datei einlesen:   ") + fehler);
            return false;
        }
    } catch (const std::exception &e) {
        log(qz::Meldung_Von(e));
        return false;
    }
    const qz::XmlElement wurzel = d.documentElement();
    if (wurzel.isNull() || !wurzel.hasChildNodes()) {
        log(QStringLiteral("XML-Datei enthält keine Elemente"));
        return false;
    }
    if (wurzel.tagName() != QLatin1String("abfrageergebnis")) {
        log(QStringLiteral("Basisknoten \"abfrageergebnis\" konnte nicht gefunden werden."));
        return false;
    }
    // a line refused refuses the whole answer: nothing of it is written
    Ablehnungen = Pruefe_Abfrageergebnis(wurzel);
    // All refusals are logged, not just the first. Up to this point no query has been changed.
    if (!Ablehnungen.isEmpty()) {
        for (const QString &zeile : std::as_const(Ablehnungen))
            log(zeile);
        return false;
    }
    const qz::XmlElement grundstueck = wurzel.firstChildElement(QStringLiteral("grundstuecksdaten"));
    // A missing grundstuecksdaten element is no failure; the pictures and bodenrichtwert elements
    // are still processed. From here on data is written, and a later false does not take back in
    // this method what was already posted.
    if (!grundstueck.isNull() && !XMLProcessGrundstuecksdaten(grundstueck))
        return false;
    for (qz::XmlElement b = wurzel.firstChildElement(QStringLiteral("bild")); !b.isNull();
         b = b.nextSiblingElement(QStringLiteral("bild"))) {
        // The picture list is opened and closed around each picture, since XMLProcessBilddaten
        // needs it active. Both callbacks are optional; without them the caller must have opened
        // the list already.
        if (m_v.Open_Ext_Objekte)
            m_v.Open_Ext_Objekte();
        bool ok = false;
        try {
            // XMLProcessBilddaten turns standard exceptions into false, so the handler below is
            // for anything else: it closes the list before passing the exception on. The result is
            // kept in ok so that closing also happens before the early return.
            ok = XMLProcessBilddaten(b);
        } catch (...) {
            if (m_v.Close_Ext_Objekte)
                m_v.Close_Ext_Objekte();
            throw;
        }
        if (m_v.Close_Ext_Objekte)
            m_v.Close_Ext_Objekte();
        if (!ok)
            return false;
    }
    // These come last, after every picture has succeeded, and have no influence on the result.
    for (qz::XmlElement b = wurzel.firstChildElement(QStringLiteral("bodenrichtwert")); !b.isNull();
         b = b.nextSiblingElement(QStringLiteral("bodenrichtwert")))
        XMLProcessBodenrichtwertdaten(b);
    return true;
}

// Needs a Vertragsdaten query on the contract's row; the pointer is used without a test. The
// contract stays in edit mode while the register entries are processed and is posted at the end.
bool TXMLIP_Grafik::XMLProcessGrundstuecksdaten(const qz::XmlElement &e)
{
    Query *v = m_v.Vertragsdaten;
    bool ergebnis = true;
    try {
        Edit_DataSet(*v);
        for (const auto &[name, spalte] :
             {std::pair {"plz", "GR_POSTLEITZAHL"}, std::pair {"ort", "GR_ORTSNAME"},
              std::pair {"strasse", "GR_STRASSE"}, std::pair {"hausnummer", "GR_HAUSNUMMER"}}) {
            bool da = false;
            const QString wert = kind(e, name, &da);
            // Only elements that are present touch their column: a missing ort keeps the stored
            // name, an empty one replaces it with an empty text.
            if (da)
                v->fieldByName(QString::fromLatin1(spalte)).setAsString(wert);
        }
        // The first entry that fails ends the loop. Entries handled before it keep what they
        // posted.
        for (qz::XmlElement g = e.firstChildElement(QStringLiteral("grundbuch")); !g.isNull() && ergebnis;
             g = g.nextSiblingElement(QStringLiteral("grundbuch")))
            ergebnis = XMLProcessGrundbuchdaten(g);
    } catch (const std::exception &ex) {
        log(QStringLiteral("Fehler bei XMLProcessGrundstuecksdaten: ") + qz::Meldung_Von(ex));
        ergebnis = false;
    }
    // Posting has its own try so that the row leaves edit mode even after a failure above. Address
    // values set before such a failure are thereby posted as well, though the result stays false.
    try {
        Post_DataSet(*v);
    } catch (const std::exception &ex) {
        log(QStringLiteral("Fehler bei XMLProcessGrundstuecksdaten: ") + qz::Meldung_Von(ex));
        ergebnis = false;
    }
    return ergebnis;
}

namespace {

// Whether the current row's columns hold the values, ignoring letter case.
bool passt(Query *q, const QList<std::pair<QString, QString>> &schluessel)
{
    // Every pair must match, so an empty list fits any row. A NULL or missing column compares as
    // empty text and thus fits an empty value. Only the column is trimmed here; the callers trim
    // the values they put into the key.
    for (const auto &[spalte, wert] : schluessel) {
        const Field *f = q->findField(spalte);
        const QString t = f && !f->isNull() ? f->asString().trimmed() : QString();
        if (t.compare(wert, Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// Goes through the rows in query order and stops at the first match. A closed query counts as not
// found, just like one without a fitting row.
bool suchen(Query *q, const QList<std::pair<QString, QString>> &schluessel)
{
    if (!q->isActive())
        return false;
    // the row found is the one the caller goes on with
    for (qz::data::Walk walk(*q); !q->eof(); q->next())
        if (passt(q, schluessel)) {
            walk.release();
            return true;
        }
    return false;
}

} // namespace

// Finds or creates the register entry, then has its parcels processed while the query stands on
// it, so that they are searched for and added under this entry.
bool TXMLIP_Grafik::XMLProcessGrundbuchdaten(const qz::XmlElement &e)
{
    Query *g = m_v.Grundbuch;
    bool da[4] = {};
    const QString bezirk = kind(e, "bezirk", &da[0]);
    const QString band = kind(e, "band", &da[1]);
    const QString blatt = kind(e, "blatt", &da[2]);
    const QString lfdnr = kind(e, "lfdnr", &da[3]);
    const QString kennung = QStringLiteral("Grundbucheintrag %1,%2,%3,%4").arg(bezirk, band, blatt, lfdnr);
    // Pruefe_Abfrageergebnis has applied the same test to the whole answer; repeating it keeps the
    // rule in force for a direct call too.
    if (const QString nein = grundbuchAblehnung(e); !nein.isEmpty()) {
        log(nein);
        return false;
    }
    const char *spalten[4] = {"GRUNDBUCHBEZIRK", "GRUNDBUCHBAND", "GRUNDBUCHBLATT", "GRUNDBUCH_LFD_NR"};
    const QString werte[4] = {bezirk, band, blatt, lfdnr};
    QList<std::pair<QString, QString>> schluessel;
    // Only elements present in the answer narrow the search: with band and blatt alone, bezirk and
    // lfdnr of the stored row do not matter. A present but empty element does take part and asks
    // for an empty column.
    for (int i = 0; i < 4; ++i)
        if (da[i])
            schluessel.append({QString::fromLatin1(spalten[i]), werte[i].trimmed()});
    bool ergebnis = true;
    try {
        // A new entry gets all four columns, with an empty text for missing elements. It is posted
        // before its parcels are handled, so the entry already exists when they are added, and is
        // then edited again so that new and found entries follow the same path.
        if (!suchen(g, schluessel)) {
            g->append();
            for (int i = 0; i < 4; ++i)
                g->fieldByName(QString::fromLatin1(spalten[i])).setAsString(werte[i]);
            Post_DataSet(*g);
            log(kennung + QStringLiteral(" neu angelegt."));
        }
        Edit_DataSet(*g);
        for (qz::XmlElement k = e.firstChildElement(QStringLiteral("katasterangabe")); !k.isNull() && ergebnis;
             k = k.nextSiblingElement(QStringLiteral("katasterangabe")))
            ergebnis = XMLProcessFlurstueckdaten(k);
        if (ergebnis)
            log(kennung + QStringLiteral(" bearbeitet."));
    } catch (const std::exception &ex) {
        log(QStringLiteral("Fehler bei XMLProcessGrundbuchdaten: ") + qz::Meldung_Von(ex));
        ergebnis = false;
    }
    // Done even when a parcel failed or an exception was caught, so the entry does not stay in
    // edit mode for the next one.
    try {
        Post_DataSet(*g);
    } catch (const std::exception &ex) {
        log(QStringLiteral("Fehler bei XMLProcessGrundbuchdaten: ") + qz::Meldung_Von(ex));
        ergebnis = false;
    }
    return ergebnis;
}

// Works on the parcels shown for the current register entry: checks the values, finds or creates
// the row, then sets key number, area and coordinates in a second step common to both cases.
bool TXMLIP_Grafik::XMLProcessFlurstueckdaten(const qz::XmlElement &e)
{
    Query *f = m_v.Flurstueck;
    bool daGem = false, daFlur = false, daNr = false, daSchl = false, daFl = false, daY = false, daX = false;
    const QString gemarkung = kind(e, "gemarkung", &daGem);
    const QString flur = kind(e, "flur", &daFlur);
    const QString nummer = kind(e, "flurstueck", &daNr);
    const QString schl = kind(e, "gemarkungsschluessel", &daSchl);
    const QString flaeche = kind(e, "flaeche", &daFl);
    const QString ywert = kind(e, "ywert", &daY);
    const QString xwert = kind(e, "xwert", &daX);
    const QString kennung = QStringLiteral("Flurstück %1,%2,%3").arg(gemarkung, flur, nummer);

    // the parcel number: "/", else "\", else "-" splits it once
    QString zaehler = nummer;
    // The order of the separators decides, not their place in the text: "12-3/4" is split at the
    // slash into "12-3" and "4". A number without a separator stays whole in zaehler, and geteilt
    // remains false.
    QString nenner;
    bool geteilt = false;
    for (const QChar trenner : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char('-')}) {
        const qsizetype i = nummer.indexOf(trenner);
        if (i >= 0) {
            zaehler = nummer.left(i);
            nenner = nummer.mid(i + 1);
            geteilt = true;
            break;
        }
    }
    QList<std::pair<QString, QString>> schluessel;
    if (daGem)
        schluessel.append({QStringLiteral("GEMARKUNG"), gemarkung.trimmed()});
    if (daFlur)
        schluessel.append({QStringLiteral("FLUR"), flur.trimmed()});
    if (daNr && !nummer.isEmpty())
        schluessel.append({QStringLiteral("FLURSTUCK_1"), zaehler.trimmed()});
    // Tested by geteilt and not by the text of nenner: "12/" is split as well and then looks for
    // an empty FLURSTUCK_2.
    if (geteilt)
        schluessel.append({QStringLiteral("FLURSTUCK_2"), nenner.trimmed()});

    // Parts that are no whole numbers are only reported; processing goes on. What stops the parcel
    // are the refusals gathered next.
    for (const QString &teil : {zaehler, nenner})
        if (!teil.trimmed().isEmpty() && !ganzzahl(teil))
            log(kennung + QStringLiteral(": Nummer darf nur ganzzahlige Werte enthalten."));
    const QStringList abgelehnt = flurstueckAblehnungen(e);
    for (const QString &zeile : abgelehnt)
        log(zeile);
    if (!abgelehnt.isEmpty())
        return false;

    bool ergebnis = true;
    try {
        // The new row is posted with its key columns alone. Area, coordinates and
        // GEMARKUNGSSCHLUESSEL follow after Edit_DataSet, by the same code as for a parcel that
        // was found.
        if (!suchen(f, schluessel)) {
            f->append();
            f->fieldByName(QStringLiteral("GEMARKUNG")).setAsString(gemarkung);
            f->fieldByName(QStringLiteral("FLUR")).setAsString(flur);
            f->fieldByName(QStringLiteral("FLURSTUCK_1")).setAsString(zaehler);
            if (geteilt)
                f->fieldByName(QStringLiteral("FLURSTUCK_2")).setAsString(nenner);
            Post_DataSet(*f);
            log(kennung + QStringLiteral(" neu angelegt."));
        }
        Edit_DataSet(*f);
        // A present but blank element means 0, while a missing one never gets here and leaves its
        // column alone. Text that is no number was refused above; the exception makes sure it
        // cannot pass as 0, and the catch below turns it into a log line and false.
        auto zahl = [](const QString &t) {
            if (t.trimmed().isEmpty())
                return 0.0;
            const auto z = Zahl(t);
            if (!z)
                throw qz::EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(t));
            return *z;
        };
        if (daSchl)
            f->fieldByName(QStringLiteral("GEMARKUNGSSCHLUESSEL")).setAsString(schl.trimmed());
        if (daFl)
            f->fieldByName(QStringLiteral("FLAECHE")).setAsFloat(zahl(flaeche));
        // ywert belongs to GK_R and xwert to GK_H, the counterpart of erzeuge_Katasterangaben.
        if (daY)
            f->fieldByName(QStringLiteral("GK_R")).setAsFloat(zahl(ywert));
        if (daX)
            f->fieldByName(QStringLiteral("GK_H")).setAsFloat(zahl(xwert));
        log(kennung + QStringLiteral(" bearbeitet."));
    } catch (const std::exception &ex) {
        log(QStringLiteral("Fehler bei XMLProcessFlurstueckdaten: ") + qz::Meldung_Von(ex));
        ergebnis = false;
    }
    try {
        Post_DataSet(*f);
    } catch (const std::exception &ex) {
        log(QStringLiteral("Fehler bei XMLProcessFlurstueckdaten: ") + qz::Meldung_Von(ex));
        ergebnis = false;
    }
    return ergebnis;
}

// Returns the reason a picture is refused, or an empty text when it may be stored. The tests run
// from existence to folder to size, so a message names the first obstacle only. It changes nothing
// and is called both in the check of the whole answer and again directly before storing, as the
// file may have changed in between.
QString TXMLIP_Grafik::Bild_Ablehnung(const qz::XmlElement &e) const
{
    const bool intern = e.attribute(QStringLiteral("speichern")).trimmed().toLower() == QLatin1String("intern");
    const QString pfad = kind(e, "pfad");
    const QFileInfo datei(pfad);
    // A directory fails this test as well as a missing path.
    if (!datei.isFile())
        return QStringLiteral("Datei (") + pfad + QStringLiteral(") kann nicht gefunden werden. ")
               + QStringLiteral("Speichern in der Datenbank nicht möglich.");
    // Only pictures of the agreed exchange folder are taken; one kept
    // outside the database is copied into the office's picture folder (or
    // lies there already), so that no other file of this machine becomes a
    // picture of the contract.
    const bool inAblage = !intern && qz::Ablageordner::Liegt_In(pfad, m_v.Bildablage);
    if (!inAblage && !qz::Ablageordner::Liegt_In(pfad, m_v.Bildordner))
        return QStringLiteral("Datei (") + pfad + QStringLiteral(") liegt nicht im Bildordner (") + m_v.Bildordner
               + QStringLiteral("). Speichern in der Datenbank nicht möglich.");
    // a file far larger than any photo would go whole into the database and
    // the web export
    try {
        // The limit check reports by exception; it is turned into a refusal text here so that it
        // joins the other refusals instead of ending the check.
        qz::Lesegrenzen::Pruefe_Groesse(datei.size(),
                                        QStringLiteral("Die Datei \"%1\"").arg(QDir::toNativeSeparators(pfad)),
                                        qz::Lesegrenzen::kMaxBildgroesse);
    } catch (const std::exception &ex) {
        return qz::Meldung_Von(ex);
    }
    return QString();
}

// Looks for values the columns cannot take before anything is written, so that an overlong text in
// the last parcel does not surface after the first ones were posted. The tables below must match
// the columns the XMLProcess methods set; a new column there needs an entry here.
QStringList TXMLIP_Grafik::Spalten_Ablehnungen(const qz::XmlElement &wurzel) const
{
    // what each element of the answer becomes: table, column, number or text
    struct Ziel {
        const char *element;
        const char *spalte;
        // False unless stated, so entries with two values are checked for text length and only
        // those marked true for a numeric range.
        bool zahl = false;
    };
    static const Ziel grundstueck[] = {
        {"plz", "GR_POSTLEITZAHL"}, {"ort", "GR_ORTSNAME"}, {"strasse", "GR_STRASSE"}, {"hausnummer", "GR_HAUSNUMMER"}};
    static const Ziel grundbuch[] = {{"bezirk", "GRUNDBUCHBEZIRK"},
                                     {"band", "GRUNDBUCHBAND"},
                                     {"blatt", "GRUNDBUCHBLATT"},
                                     {"lfdnr", "GRUNDBUCH_LFD_NR"}};
    static const Ziel flurstueck[] = {{"gemarkung", "GEMARKUNG"},
                                      {"flur", "FLUR"},
                                      {"gemarkungsschluessel", "GEMARKUNGSSCHLUESSEL"},
                                      {"flaeche", "FLAECHE", true}};
    static const Ziel bild[] = {{"beschreibung", "BEZ"}, {"typ", "TYP"}, {"pfad", "PFAD"}};
    qz::fb::Database *db = m_v.Vertragsdaten ? m_v.Vertragsdaten->database() : nullptr;
    // Keeps the length of each column by "TABLE.COLUMN" for this call, so the catalogue is asked
    // once per column however many parcels the answer holds.
    QHash<QString, int> laengen;
    QStringList nein;
    // one value: a text longer than its column (the length read from the
    // database's catalogue), a number outside the field's range
    const auto pruefen = [&](const QString &kennung, const char *tabelle, const char *spalte, const QString &wert,
                             bool zahl) {
        const QString ort = QString::fromLatin1(tabelle) + QLatin1Char('.') + QString::fromLatin1(spalte);
        QString grund;
        if (zahl) {
            // Text that is no number passes here without a word, because flurstueckAblehnungen
            // reports it; otherwise the same value would be refused twice. A flaeche of "12,5" is
            // tested as 12.5.
            if (const std::optional<double> z = Zahl(wert); z && !wert.trimmed().isEmpty())
                grund = qz::Wertebereiche::Grund(ort, *z);
        } else {
            auto it = laengen.constFind(ort);
            if (it == laengen.cend())
                it = laengen.insert(ort, db ? qz::Eingabegrenzen::Textspalte_Laenge(*db, QString::fromLatin1(tabelle),
                                                                                    QString::fromLatin1(spalte))
                                            : 0);
            grund = qz::Wertebereiche::Textgrund(wert, *it);
        }
        if (grund.isEmpty())
            return;
        // The message uses the column's label, or the technical name such as FLURSTUECKE.FLAECHE
        // when there is none.
        const QString name = qz::Wertebereiche::Beschriftung(ort);
        nein << kennung + QStringLiteral(": ") + qz::Wertebereiche::Meldung(name.isEmpty() ? ort : name, grund);
    };
    // Missing elements are skipped, as they hold no value to test. The tables are passed as
    // generic references so that the arrays keep their length for the loop.
    const auto alle = [&](const qz::XmlElement &e, const QString &kennung, const char *tabelle, const auto &ziele) {
        for (const Ziel &z : ziele) {
            bool da = false;
            const QString wert = kind(e, z.element, &da);
            if (da)
                pruefen(kennung, tabelle, z.spalte, wert, z.zahl);
        }
    };
    // Calls arbeit for each direct child of that name, in document order. Nested calls below
    // follow the answer's levels, so an element at an unexpected depth is not visited.
    const auto kinder = [](const qz::XmlElement &e, const char *name, auto &&arbeit) {
        for (qz::XmlElement k = e.firstChildElement(QString::fromLatin1(name)); !k.isNull();
             k = k.nextSiblingElement(QString::fromLatin1(name)))
            arbeit(k);
    };
    kinder(wurzel, "grundstuecksdaten", [&](const qz::XmlElement &g) {
        alle(g, QStringLiteral("Grundstücksdaten"), "VERTRAGSDATEN", grundstueck);
        kinder(g, "grundbuch", [&](const qz::XmlElement &b) {
            alle(b,
                 QStringLiteral("Grundbucheintrag %1,%2,%3,%4")
                     .arg(kind(b, "bezirk"), kind(b, "band"), kind(b, "blatt"), kind(b, "lfdnr")),
                 "GRUNDBUCH", grundbuch);
            kinder(b, "katasterangabe", [&](const qz::XmlElement &k) {
                const QString kennung = QStringLiteral("Flurstück %1,%2,%3")
                                            .arg(kind(k, "gemarkung"), kind(k, "flur"), kind(k, "flurstueck"));
                alle(k, kennung, "FLURSTUECKE", flurstueck);
                // the number: counter and denominator, split as the parcel is written
                const QString nummer = kind(k, "flurstueck");
                // Same precedence as in XMLProcessFlurstueckdaten, and it has to stay the same, or
                // other parts would be checked than are stored. For "12-3/4" the slash gives i =
                // 4, hence "12-3" and "4"; the dash is no longer looked for.
                qsizetype i = -1;
                for (const QChar trenner : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char('-')})
                    if (i < 0)
                        i = nummer.indexOf(trenner);
                pruefen(kennung, "FLURSTUECKE", "FLURSTUCK_1", i < 0 ? nummer : nummer.left(i), false);
                if (i >= 0)
                    pruefen(kennung, "FLURSTUECKE", "FLURSTUCK_2", nummer.mid(i + 1), false);
            });
        });
    });
    kinder(wurzel, "bild", [&](const qz::XmlElement &b) {
        alle(b, QStringLiteral("Bild %1").arg(kind(b, "beschreibung")), "ZUS_OBJEKTE", bild);
    });
    return nein;
}

// Gathers all refusals in one list: lengths and ranges first, then the register entries and
// parcels, then the pictures. An empty list is the condition for writing. Being const and working
// on the parsed tree, it can run before any query is put into edit mode.
QStringList TXMLIP_Grafik::Pruefe_Abfrageergebnis(const qz::XmlElement &wurzel) const
{
    QStringList nein = Spalten_Ablehnungen(wurzel);
    const auto kinder = [](const qz::XmlElement &e, const char *name, auto &&arbeit) {
        for (qz::XmlElement k = e.firstChildElement(QString::fromLatin1(name)); !k.isNull();
             k = k.nextSiblingElement(QString::fromLatin1(name)))
            arbeit(k);
    };
    kinder(wurzel, "grundstuecksdaten", [&](const qz::XmlElement &grundstueck) {
        kinder(grundstueck, "grundbuch", [&](const qz::XmlElement &g) {
            if (const QString n = grundbuchAblehnung(g); !n.isEmpty())
                nein << n;
            kinder(g, "katasterangabe", [&](const qz::XmlElement &k) { nein << flurstueckAblehnungen(k); });
        });
    });
    kinder(wurzel, "bild", [&](const qz::XmlElement &b) {
        if (const QString n = Bild_Ablehnung(b); !n.isEmpty())
            nein << n;
    });
    return nein;
}

// Returns the canonical path of the copy, or an empty text after logging the reason. The caller
// stores that path, so the picture no longer depends on the exchange folder.
QString TXMLIP_Grafik::In_Bildablage_Kopieren(const QFileInfo &datei)
{
    const QDir ablage(m_v.Bildablage);
    // The blank test must come first: an empty QDir stands for the current directory, and mkpath
    // would succeed there. Otherwise mkpath creates the folder with its parents, or succeeds if it
    // exists.
    if (m_v.Bildablage.trimmed().isEmpty() || !ablage.mkpath(QStringLiteral("."))) {
        log(QStringLiteral("Datei (") + datei.filePath() + QStringLiteral(") kann nicht in den Bildordner (")
            + m_v.Bildablage + QStringLiteral(") kopiert werden. Speichern nicht möglich."));
        return QString();
    }
    // a name of its own beside the pictures there: nothing is overwritten
    QString ziel = ablage.filePath(datei.fileName());
    // Counts up from 2 until a name is free: beside haus.jpg the copy becomes haus_2.jpg, then
    // haus_3.jpg. Only the last suffix is split off, so haus.alt.jpg gives haus.alt_2.jpg, and a
    // file without a suffix gets no dot.
    for (int n = 2; QFileInfo::exists(ziel); ++n)
        ziel = ablage.filePath(QStringLiteral("%1_%2%3")
                                   .arg(datei.completeBaseName())
                                   .arg(n)
                                   .arg(datei.suffix().isEmpty() ? QString() : QLatin1Char('.') + datei.suffix()));
    // QFile::copy refuses an existing target, so a file that appears under this name after the
    // loop leads to the message below and is not replaced.
    if (!QFile::copy(datei.canonicalFilePath(), ziel)) {
        log(QStringLiteral("Datei (") + datei.filePath() + QStringLiteral(") kann nicht in den Bildordner (")
            + m_v.Bildablage + QStringLiteral(") kopiert werden. Speichern nicht möglich."));
        return QString();
    }
    return QFileInfo(ziel).canonicalFilePath();
}

// Stores one picture as a new row, with its bytes in the database for "intern" and otherwise as a
// path to a file in Bildablage. Existing rows are not searched, so the same picture sent twice
// gives two rows.
bool TXMLIP_Grafik::XMLProcessBilddaten(const qz::XmlElement &e)
{
    try {
        const bool intern = e.attribute(QStringLiteral("speichern")).trimmed().toLower() == QLatin1String("intern");
        const QString pfad = kind(e, "pfad");
        Query *z = m_v.Ext_Objekte;
        if (!z || !z->isActive())
            throw qz::Exception(QStringLiteral("Die Liste der Bilder ist nicht geöffnet."));
        QByteArray bytes;
        QString gespeichert = pfad;
        const QFileInfo datei(pfad);
        if (const QString nein = Bild_Ablehnung(e); !nein.isEmpty()) {
            log(nein);
            return false;
        }
        const bool inAblage = !intern && qz::Ablageordner::Liegt_In(pfad, m_v.Bildablage);
        // Reading or copying comes before append, so a file that cannot be read or copied leaves
        // no half-filled row behind. An external picture already in Bildablage is not copied
        // again; only its canonical path is taken.
        if (intern) {
            QFile f(datei.canonicalFilePath());
            if (!f.open(QIODevice::ReadOnly))
                throw qz::Exception(f.errorString());
            bytes = f.readAll();
        } else if (inAblage) {
            gespeichert = datei.canonicalFilePath();
        } else {
            gespeichert = In_Bildablage_Kopieren(datei);
            if (gespeichert.isEmpty())
                return false;
        }
        z->append();
        // EXTERN tells where the picture is: 0 with the bytes in OBJEKT, 1 with OBJEKT cleared and
        // PFAD leading to the file. The two must be set together. For an internal picture PFAD
        // keeps the path from the answer.
        z->fieldByName(QStringLiteral("EXTERN")).setAsInteger(intern ? 0 : 1);
        if (intern)
            z->fieldByName(QStringLiteral("OBJEKT")).setAsBytes(bytes);
        else
            z->fieldByName(QStringLiteral("OBJEKT")).clear();
        z->fieldByName(QStringLiteral("PFAD")).setAsString(gespeichert);
        bool da = false;
        const QString bez = kind(e, "beschreibung", &da);
        if (da)
            z->fieldByName(QStringLiteral("BEZ")).setAsString(bez);
        const QString typ = kind(e, "typ", &da);
        if (da)
            z->fieldByName(QStringLiteral("TYP")).setAsString(typ);
        // The description is read back from the row, so the line also works when the answer
        // carried no beschreibung.
        log(QStringLiteral("Bild %1 neu angelegt.").arg(z->fieldByName(QStringLiteral("BEZ")).asString()));
        Post_DataSet(*z);
        return true;
    } catch (const std::exception &ex) {
        log(qz::Meldung_Von(ex));
        return false;
    }
}
