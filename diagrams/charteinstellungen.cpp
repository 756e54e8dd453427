/*
 * Turns a chart's settings into an XML text and reads such a text back onto settings that already
 * exist. Schreiber collects lines and Leser looks up named child elements; both offer the same
 * method names, so Ansicht_Felder and Reihen_Felder serve either direction from one list of
 * element names. Background, text areas and the kind of a series have separate code for writing
 * and reading, so their names must be changed on both sides together. Reading goes section by
 * section, and whatever the text lacks keeps its present value.
 */
#include "diagrams/charteinstellungen.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "core/xmlbaum.h"
#include "platform/text/numberformat.h"
#include "statistics/diagrammeinheit.h"

namespace qz::diagrams {

namespace {

// Stile writes the styles in this order, whatever order the settings hold them in; a style name
// not listed here is not written.
const char *const kStile[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

// --- writing -----------------------------------------------------------------------------

class Schreiber
{
public:
    // Tag names go in unescaped and nothing checks the nesting, so callers must pass plain names
    // and close each Auf with a matching Zu.
    void Auf(const char *name) { m_zeilen << QStringLiteral("<%1>").arg(QLatin1String(name)); }
    void Zu(const char *name) { m_zeilen << QStringLiteral("</%1>").arg(QLatin1String(name)); }
    void Text(const char *name, const QString &wert)
    {
        // The ampersand must be replaced first: done last, it would turn the "&lt;" made from "<"
        // into "&amp;lt;". "a<b & c" becomes "a&lt;b &amp; c".
        QString w = wert;
        w.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
            .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
            .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
        // The two-argument arg fills both places in one pass, so a title that itself contains "%1"
        // is written unchanged.
        m_zeilen << QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), w);
    }
    void Zahl(const char *name, double w) { Text(name, qz::text::floatToStr(w)); }
    void Ganz(const char *name, int w) { Text(name, QString::number(w)); }
    // True is written as -1, but Leser::Wahr takes every number other than 0 as true.
    void Wahr(const char *name, bool w) { Text(name, w ? QStringLiteral("-1") : QStringLiteral("0")); }
    void Farbe(const char *name, quint32 w) { Text(name, Farbe_als_Text(w)); }
    // a choice is written as it stands (the reader keeps only known ones)
    void Auswahl(const char *name, int w, int) { Ganz(name, w); }
    void Stile(const char *name, const QStringList &stile)
    {
        // Each style gets its own element under the same name. Without any, "Standard" is written,
        // because the reader empties its list only when at least one element is there.
        bool eins = false;
        for (const char *s : kStile)
            if (stile.contains(QLatin1String(s))) {
                Text(name, QLatin1String(s));
                eins = true;
            }
        if (!eins)
            Text(name, QStringLiteral("Standard"));
    }
    QString Ergebnis() const { return m_zeilen.join(QStringLiteral("\r\n")); }

private:
    QStringList m_zeilen;
};

void Bereich_Schreiben(Schreiber &s, const Textbereich &t, const char *bereich, const char *praefix)
{
    // The prefix keeps title and footer names apart: "titel" gives "titelschrifthoehe", "fuss"
    // gives "fussschrifthoehe". The background colour has the same unprefixed name in both, so it
    // is told apart only by the enclosing area.
    const QByteArray p(praefix);
    s.Auf(bereich);
    s.Auf("schrifteigenschaften");
    s.Ganz((p + "schrifthoehe").constData(), t.Schrift.Hoehe);
    s.Stile((p + "schriftstyle").constData(), t.Schrift.Stile);
    s.Farbe((p + "schriftcolor").constData(), t.Schrift.Farbe);
    s.Text((p + "schriftname").constData(), t.Schrift.Name);
    s.Zu("schrifteigenschaften");
    s.Farbe("hgfarbe", t.Hgfarbe);
    // The group is written even without lines; its presence tells Bereich_Lesen to empty the old
    // lines.
    s.Auf("memotext");
    for (const QString &z : t.Zeilen)
        s.Text((p + "text").constData(), z);
    s.Zu("memotext");
    s.Wahr((p + "sichtbar").constData(), t.Sichtbar);
    s.Zu(bereich);
}

// --- the elements both directions share ---------------------------------------------------------
// Feld is the Schreiber (values) or a Leser (targets); the elements stand
// in the order they are written, read by their names.

template <class Feld, class Einstellungen>
void Ansicht_Felder(Feld &a, Einstellungen &e)
{
    // Einstellungen is deduced as const when writing and as non-const when reading, where Leser
    // assigns through the references. A field added here is therefore covered in both directions,
    // provided both classes have the method used. Note that "vertikal" carries Rotation and
    // "horizontal" carries Elevation.
    a.Zahl("richhorleft", e.X_Min);
    a.Zahl("richhorright", e.X_Max);
    a.Zahl("richverttop", e.Y_Max);
    a.Zahl("richvertbottom", e.Y_Min);
    a.Wahr("hakendreid", e.Dreid);
    a.Ganz("zweidreid", e.Tiefe);
    a.Ganz("vertikal", e.Rotation);
    a.Ganz("horizontal", e.Elevation);
    a.Wahr("orthogonal", e.Orthogonal);
}

// a series up to its kind and curve colour
template <class Feld, class Reihe>
void Reihen_Felder(Feld &l, Reihe &s)
{
    l.Text("namereihe", s.Titel);
    l.Wahr("sichtbarlegende", s.In_Legende);
    l.Wahr("reiheaktiv", s.Aktiv);
    l.Wahr("mark", s.Marken);
    l.Wahr("marktransparent", s.Marken_Transparent);
    l.Wahr("marksichtbar", s.Pfeile);
    l.Ganz("marklaenge", s.Pfeillaenge);
    l.Farbe("markhgfarbe", s.Marken_Hgfarbe);
    l.Farbe("markfarbe", s.Pfeilfarbe);
    l.Ganz("markschrifthoehe", s.Markenschrift.Hoehe);
    l.Farbe("markschriftcolor", s.Markenschrift.Farbe);
    l.Text("markschriftname", s.Markenschrift.Name);
    l.Stile("markschriftstyle", s.Markenschrift.Stile);
    // The limits count only when reading; Schreiber ignores them. They are the last indexes of
    // Punktstile (nine texts, 0-8) and Muster (eight texts, 0-7) and must move with those lists.
    l.Auswahl("stil", s.Stil, 8);
    l.Auswahl("muster", s.Muster, 7);
    l.Wahr("dimension", s.Dimension);
    l.Ganz("hoehe", s.Hoehe);
    l.Ganz("breite", s.Breite);
}

// --- reading -----------------------------------------------------------------------------

class Fehlerhaft : public qz::Exception
{
public:
    using Exception::Exception;
};

// The value elements of one group; a missing element leaves the target.
class Leser
{
public:
    explicit Leser(const qz::XmlElement &e)
        : m_e(e)
    { }
    qz::XmlElement Kind(const char *name) const { return m_e.firstChildElement(QLatin1String(name)); }
    bool Text(const char *name, QString &ziel) const
    {
        // False means the element is missing and the target is untouched; an element that is
        // present but empty gives true and an empty text.
        const qz::XmlElement k = Kind(name);
        if (k.isNull())
            return false;
        ziel = k.text();
        return true;
    }
    void Zahl(const char *name, double &ziel) const
    {
        QString t;
        // A missing element is no error, but text that is no number throws and so ends the reading
        // of the whole section.
        if (Text(name, t) && !qz::text::strToFloat(t, ziel))
            throw Fehlerhaft(t);
    }
    void Ganz(const char *name, int &ziel) const
    {
        QString t;
        // The number is parsed into a local value, so the target keeps its old value when the text
        // is refused.
        qint64 v = 0;
        if (!Text(name, t))
            return;
        if (!qz::text::strToInt(t, v))
            throw Fehlerhaft(t);
        ziel = int(v);
    }
    void Wahr(const char *name, bool &ziel) const
    {
        QString t;
        if (!Text(name, t))
            return;
        qint64 v = 0;
        if (!qz::text::strToInt(t, v))
            throw Fehlerhaft(t);
        ziel = v != 0;
    }
    void Farbe(const char *name, quint32 &ziel) const
    {
        QString t;
        if (Text(name, t) && !Text_als_Farbe(t, ziel))
            throw Fehlerhaft(t);
    }
    void Stile(const char *name, QStringList &ziel) const
    {
        // The old styles are dropped only once an element is known to exist. A single "Standard"
        // then leaves the list empty, which is how a font without styles comes back.
        if (Kind(name).isNull())
            return;
        ziel.clear();
        for (qz::XmlElement k = Kind(name); !k.isNull(); k = k.nextSiblingElement(QLatin1String(name)))
            if (k.text() != QStringLiteral("Standard"))
                ziel << k.text();
    }
    // a number kept only inside 0 .. hoechstens
    void Auswahl(const char *name, int &ziel, int hoechstens) const
    {
        // Starting from the present value makes a missing element harmless. With a limit of 8, a
        // stored 9 or -1 is ignored silently, whereas text that is no number still throws from
        // Ganz.
        int v = ziel;
        Ganz(name, v);
        if (v >= 0 && v <= hoechstens)
            ziel = v;
    }

private:
    qz::XmlElement m_e;
};

void Bereich_Lesen(const qz::XmlElement &e, Textbereich &t, const char *praefix)
{
    if (e.isNull())
        return;
    const QByteArray p(praefix);
    const Leser b(e);
    b.Farbe("hgfarbe", t.Hgfarbe);
    b.Wahr((p + "sichtbar").constData(), t.Sichtbar);
    const Leser s(b.Kind("schrifteigenschaften"));
    s.Ganz((p + "schrifthoehe").constData(), t.Schrift.Hoehe);
    s.Stile((p + "schriftstyle").constData(), t.Schrift.Stile);
    s.Farbe((p + "schriftcolor").constData(), t.Schrift.Farbe);
    s.Text((p + "schriftname").constData(), t.Schrift.Name);
    const qz::XmlElement memo = b.Kind("memotext");
    // A missing group keeps the present lines, while a group without lines clears them.
    if (!memo.isNull()) {
        t.Zeilen.clear();
        const QString zeile = QString::fromLatin1(p + "text");
        for (qz::XmlElement z = memo.firstChildElement(zeile); !z.isNull(); z = z.nextSiblingElement(zeile))
            t.Zeilen << z.text();
    }
}

void Hintergrund_Lesen(const Leser &h, Charteinstellungen &e)
{
    h.Farbe("bereichsfarbe", e.Bereichsfarbe);
    QString rand;
    // Only "bsSingle" switches the border on; any other text switches it off, and a missing
    // element leaves it alone.
    if (h.Text("rand", rand))
        e.Rand = rand == QStringLiteral("bsSingle");
    // In this section "sichtbar" stands for the gradient, not for the visibility of an area as in
    // the title and footer. The limit 6 below is the last index of Verlaufsrichtungen.
    h.Wahr("sichtbar", e.Verlauf);
    h.Auswahl("richtung", e.Richtung, 6);
    h.Farbe("startfarbe", e.Startfarbe);
    h.Farbe("endfarbe", e.Endfarbe);
}

void Reihen_Lesen(const Leser &d, const qz::XmlElement &gruppe, Charteinstellungen &e)
{
    // d and gruppe are the same element: Leser keeps its element private, and the loop needs it to
    // walk the siblings.
    d.Wahr("legende", e.Legende);
    // Series are matched by position, not by title, and none are added or removed. With three
    // stored and two in the settings the third is ignored; with one stored the second setting
    // stays as it is.
    int n = 0;
    for (qz::XmlElement r = gruppe.firstChildElement(QStringLiteral("reihe")); !r.isNull() && n < e.Reihen.size();
         r = r.nextSiblingElement(QStringLiteral("reihe")), ++n) {
        Reiheneinstellung &s = e.Reihen[n];
        const Leser l(r);
        Reihen_Felder(l, s);
        l.Text("reihenart", s.Reihenart);
        l.Farbe("kurvenfarbe", s.Kurvenfarbe);
    }
}

} // namespace

// The position in the list is the stored value of Richtung, so 4 means "Von Mitte". Reordering the
// texts would change the meaning of settings already saved.
QStringList Verlaufsrichtungen()
{
    return {QStringLiteral("Oben Unten"),     QStringLiteral("Unten Oben"), QStringLiteral("Links Rechts"),
            QStringLiteral("Rechts Links"),   QStringLiteral("Von Mitte"),  QStringLiteral("Von Oben Links"),
            QStringLiteral("Von Unten Links")};
}

// The position is the stored Stil; the default 7 is "Diamant".
QStringList Punktstile()
{
    return {QStringLiteral("Rand"),           QStringLiteral("Kreis"),   QStringLiteral("Dreieck"),
            QStringLiteral("Umgek. Dreieck"), QStringLiteral("Kreuz"),   QStringLiteral("Diag. Kreuz"),
            QStringLiteral("Stern"),          QStringLiteral("Diamant"), QStringLiteral("Kleine Punkte")};
}

// The position is the stored Muster, from 0 for "Ausgefüllt" to 7 for "Diag. Kreuz".
QStringList Muster()
{
    return {QStringLiteral("Ausgefüllt"), QStringLiteral("Löschen"),    QStringLiteral("Horizontal"),
            QStringLiteral("Vertikal"),   QStringLiteral("Diagonal"),   QStringLiteral("B. Diagonal"),
            QStringLiteral("Kreuz"),      QStringLiteral("Diag. Kreuz")};
}

// The first table entry with this value gives the name. A colour without a name is padded to eight
// digits, so an unnamed 0x80FFFF becomes "$0080FFFF".
QString Farbe_als_Text(quint32 farbe)
{
    for (const auto &f : qz::statistics::Farbtabelle)
        if (quint32(f.Farbe) == farbe)
            return QString::fromLatin1(f.Name);
    return QStringLiteral("$%1").arg(farbe, 8, 16, QLatin1Char('0')).toUpper();
}

// Names match in any letter case. Otherwise a "$" must be followed by hexadecimal digits that fit
// into 32 bits: "$FF" gives 255, while "$" alone fails. On failure farbe is not changed.
bool Text_als_Farbe(const QString &text, quint32 &farbe)
{
    for (const auto &f : qz::statistics::Farbtabelle)
        if (text.compare(QLatin1String(f.Name), Qt::CaseInsensitive) == 0) {
            farbe = quint32(f.Farbe);
            return true;
        }
    if (!text.startsWith(QLatin1Char('$')))
        return false;
    bool ok = false;
    const quint32 w = text.mid(1).toUInt(&ok, 16);
    if (ok)
        farbe = w;
    return ok;
}

QString Einstellungen_als_XML(const Charteinstellungen &e)
{
    Schreiber s;
    s.Auf("diagrammeinstellungen");
    s.Auf("ansicht");
    Ansicht_Felder(s, e);
    s.Zu("ansicht");
    s.Auf("hintergrund");
    s.Farbe("bereichsfarbe", e.Bereichsfarbe);
    s.Text("rand", e.Rand ? QStringLiteral("bsSingle") : QStringLiteral("bsNone"));
    s.Wahr("sichtbar", e.Verlauf);
    // A direction outside 0-6 is written as 0, unlike Stil and Muster, which are written as they
    // stand and checked only on reading.
    s.Ganz("richtung", e.Richtung >= 0 && e.Richtung <= 6 ? e.Richtung : 0);
    s.Farbe("startfarbe", e.Startfarbe);
    s.Farbe("endfarbe", e.Endfarbe);
    s.Zu("hintergrund");
    s.Auf("datenreihen");
    s.Wahr("legende", e.Legende);
    for (const Reiheneinstellung &r : e.Reihen) {
        s.Auf("reihe");
        Reihen_Felder(s, r);
        // A series of another kind has an empty Reihenart and gets neither element, so reading it
        // back leaves both its kind and its curve colour alone.
        if (!r.Reihenart.isEmpty()) {
            s.Text("reihenart", r.Reihenart);
            s.Farbe("kurvenfarbe", r.Kurvenfarbe);
        }
        s.Zu("reihe");
    }
    s.Zu("datenreihen");
    s.Auf("titel");
    Bereich_Schreiben(s, e.Titel, "titelbereich", "titel");
    Bereich_Schreiben(s, e.Fuss, "fussbereich", "fuss");
    s.Zu("titel");
    s.Zu("diagrammeinstellungen");
    return s.Ergebnis();
}

bool Einstellungen_aus_XML(const QString &xml, Charteinstellungen &e)
{
    // a diagram file hands its settings in: read within the limits of
    // outside files, into a compact tree
    qz::XmlBaum doc;
    // Both ways of failing leave the settings untouched and return false: a plain false from the
    // parser gives the fixed message, an exception its own text. Inside the handler, e is the
    // exception and hides the settings.
    try {
        if (!doc.inhalt_lesen(xml.toUtf8(), QStringLiteral("Die Diagrammeinstellungen"))) {
            MessageDlg(QStringLiteral("Fehler beim Laden der Datei!"), MessageType::Error, DialogButton::Ok);
            return false;
        }
    } catch (const Exception &e) {
        MessageDlg(e.message(), MessageType::Error, DialogButton::Ok);
        return false;
    }
    const qz::XmlElement wurzel = doc.documentElement();
    // A readable text with another root, or with none, changes nothing, shows no message and still
    // counts as success.
    if (wurzel.isNull() || wurzel.tagName() != QStringLiteral("diagrammeinstellungen"))
        return true;
    // Runs one section and reports its failure under the given name. Nothing is rolled back: if
    // "richvertbottom" is unreadable, the three bounds before it are already taken over and the
    // elements after it are not read.
    auto abschnitt = [](const char *name, const std::function<void()> &lesen) {
        try {
            lesen();
        } catch (const std::exception &) {
            MessageDlg(QStringLiteral("Fehler beim Lesen der Daten '%1'!").arg(QLatin1String(name)), MessageType::Error,
                       DialogButton::Ok);
        }
    };
    const Leser w(wurzel);
    abschnitt("Ansicht", [&] {
        if (!w.Kind("ansicht").isNull()) {
            const Leser a(w.Kind("ansicht"));
            Ansicht_Felder(a, e);
        }
    });
    abschnitt("Hintergrund", [&] {
        if (!w.Kind("hintergrund").isNull())
            Hintergrund_Lesen(Leser(w.Kind("hintergrund")), e);
    });
    abschnitt("Datenreihen", [&] {
        const qz::XmlElement d = w.Kind("datenreihen");
        if (!d.isNull())
            Reihen_Lesen(Leser(d), d, e);
    });
    // Title and footer share one section, so an unreadable value in the title also keeps the
    // footer from being read.
    abschnitt("Titel", [&] {
        const qz::XmlElement t = w.Kind("titel");
        if (t.isNull())
            return;
        Bereich_Lesen(t.firstChildElement(QStringLiteral("titelbereich")), e.Titel, "titel");
        Bereich_Lesen(t.firstChildElement(QStringLiteral("fussbereich")), e.Fuss, "fuss");
    });
    return true;
}

} // namespace qz::diagrams
