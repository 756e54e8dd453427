#include "schema/referenzdaten.h"

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/anweisungen.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace qz::schema {

namespace {

// The building kinds of usage group 1 (types 1.xx to 3.xx) keep the
// numbers of the guideline's table; ID 4 is the condominium's kind.
constexpr int kErsteWeitereArt = 10;
// The one building type of the kinds from group 4 on.
const QString kBauwerk = QStringLiteral("Bauwerk");

// The row of ImmoWertV 2021 annex 1 (column "gebaeudeart" of nhk2010_gnd.csv)
// that names the building kinds of a catalogue type (a type number or the
// group number before its first dot). The annex names no row for the kinds
// of group 17 (museums, theatres, sacred and cemetery buildings) nor for the
// commercial vehicle garages (14.4): they get no published value.
struct rd_GndZeile {
    const char *typ;
    const char *gebaeudeart;
};
const rd_GndZeile kGndImmoWertV[] = {
    {"1", "freistehende Ein- und Zweifamilienhäuser, Doppelhäuser, Reihenhäuser"},
    {"2", "freistehende Ein- und Zweifamilienhäuser, Doppelhäuser, Reihenhäuser"},
    {"3", "freistehende Ein- und Zweifamilienhäuser, Doppelhäuser, Reihenhäuser"},
    {"4", "Mehrfamilienhäuser"},
    {"5.1", "Wohnhäuser mit Mischnutzung"},
    {"5.2", "Geschäftshäuser"},
    {"5.3", "Geschäftshäuser"},
    {"6", "Bürogebäude, Banken"},
    {"7", "Gemeindezentren, Saalbauten, Veranstaltungsgebäude"},
    {"8", "Kindergärten, Schulen"},
    {"9", "Wohnheime, Alten- und Pflegeheime"},
    {"10", "Krankenhäuser, Tageskliniken"},
    {"11", "Beherbergungsstätten, Verpflegungseinrichtungen"},
    {"12", "Sporthallen, Freizeitbäder, Heilbäder"},
    {"13.1", "Verbrauchermärkte, Autohäuser"},
    {"13.2", "Kauf- und Warenhäuser"},
    {"13.3", "Verbrauchermärkte, Autohäuser"},
    {"14.1", "Einzelgaragen"},
    {"14.2", "Tief- und Hochgaragen als Einzelbauwerk"},
    {"14.3", "Tief- und Hochgaragen als Einzelbauwerk"},
    {"15", "Betriebs- und Werkstätten, Produktionsgebäude"},
    {"16", "Lager- und Versandgebäude"},
    {"18", "Landwirtschaftliche Betriebsgebäude"},
};

// The names the program gives the catalogue where they differ from the
// published texts of the files (those the building page, the documents and
// the deliveries read): usage group 1, its three building kinds by their
// number and its twelve building types by their two digits, and the kinds
// of the later groups by their type number.
struct rd_Katalogname {
    const char *nummer, *name;
};
const QString kGruppe1 = QStringLiteral("Ein- und Zweifamilienhäuser");
const rd_Katalogname kArtnamen[] = {
    {"1.", "freistehend"},
    {"2.", "Doppel- und Reihenendhäuser"},
    {"3.", "Reihenmittelhäuser"},
    {"5.1", "Wohnhäuser mit Mischnutzung (25% gewerblicher Anteil)"},
    {"5.2", "Banken und Geschäftshäuser mit Wohnen (75 - 80% gewerblicher Anteil)"},
    {"5.3", "Banken und Geschäftshäuser ohne Wohnen"},
    {"7.2", "Saalbauten/ Veranstaltungsgebäude"},
    {"9.1", "Wohnheime/ Internate"},
    {"9.2", "Alten-/ Pflegeheime"},
    {"10.1", "Krankenhäuser/ Kliniken"},
    {"10.2", "Tageskliniken/ Ärztehäuser"},
    {"12.2", "Sporthallen (Dreifeldhallen/ Mehrzweckhallen)"},
    {"12.4", "Freizeitbäder/ Heilbäder"},
    {"13.2", "Kauf-/ Warenhäuser"},
    {"14.1", "Einzelgaragen/ Mehrfachgaragen"},
    {"15.1", "Betriebs-/ Werkstätten, eingeschossig"},
    {"15.2", "Betriebs-/ Werkstätten, mehrgeschossig ohne Hallenanteil"},
    {"15.3", "Betriebs-/ Werkstätten, mehrgeschossig, hoher Hallenanteil"},
    {"16.2", "Lagergebäude mit bis zu 25% Mischnutzung"},
    {"16.3", "Lagergebäude mit mehr als 25% Mischnutzung"},
    {"18.2.2", "Rinderställe Jungvieh-/ Mastbullen-/ Milchviehställe ohne Melkstand und Warteraum"},
    {"18.2.3", "Milchviehställe, mit Melkstand und Milchlager"},
    {"18.2.4", "Melkhäuser, mit Milchlager und Nebenräumen als Einzelgebäude ohne Warteraum und Selektion"},
    {"18.3.3", "Zuchtschweineställe, Deck-/ Warte-/ Abferkelbereich"},
    {"18.3.4", "Abferkelstall, als Einzelgebäude"},
    {"18.4.1", "Mastgeflügel, Bodenhaltung, Hähnchen, Puten, Gänse"},
};
const rd_Katalogname kTypnamen[] = {
    {"01", "KG, EG, ausg. DG"},
    {"02", "KG, EG, n. ausg. DG"},
    {"03", "KG, EG, FD o. flach geneigtes Dach"},
    {"11", "KG, EG, OG, ausg. DG"},
    {"12", "KG, EG, OG, n. ausg. DG"},
    {"13", "KG, EG, OG, FD o. flach geneigtes Dach"},
    {"21", "EG, n. unterkellert, ausg. DG"},
    {"22", "EG, n. unterkellert, n. ausg. DG"},
    {"23", "EG, n. unterkellert, FD o. flach geneigtes Dach"},
    {"31", "EG, OG, n. unterkellert, ausg. DG"},
    {"32", "EG, OG, n. unterkellert, n. ausg. DG"},
    {"33", "EG, OG, n. unterkellert, FD o. flach geneigtes Dach"},
};

// The program's name of a catalogue entry, the published one where it has none.
template <size_t N>
QString rd_Name(const rd_Katalogname (&namen)[N], const QString &nummer, const QString &veroeffentlicht)
{
    for (const rd_Katalogname &n : namen)
        if (nummer == QLatin1String(n.nummer))
            return QString::fromUtf8(n.name);
    return veroeffentlicht;
}

QString rd_Datei(const QString &name)
{
    QFile f(QStringLiteral(":/schema/data/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Referenzdaten %1 nicht lesbar").arg(name).toStdString());
    return QString::fromUtf8(f.readAll());
}

// The rows of a CSV file by the names of its header.
struct rd_Tabelle {
    QStringList kopf;
    std::vector<QStringList> zeilen;
    QString wert(const QStringList &z, const QString &spalte) const
    {
        const qsizetype i = kopf.indexOf(spalte);
        return i >= 0 && i < z.size() ? z[i].trimmed() : QString();
    }
    QString wert(const QStringList &z, const char *spalte) const { return wert(z, QString::fromLatin1(spalte)); }
};

rd_Tabelle rd_Lies(const QString &name)
{
    std::vector<QStringList> alle = Lies_Csv(rd_Datei(name));
    rd_Tabelle t;
    if (alle.empty())
        return t;
    t.kopf = alle.front();
    t.zeilen.assign(alle.begin() + 1, alle.end());
    return t;
}

std::optional<double> rd_Zahl(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok); // the files use the decimal point
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The usage group of a type number: 1 for 1.xx to 3.xx, else its leading number.
int rd_Gruppe(const QString &typ)
{
    const int n = typ.section(QLatin1Char('.'), 0, 0).toInt();
    return n <= 3 ? 1 : n;
}

// The name of a group of several kinds: the words their names share at the
// start (without a trailing joining word), else the names joined.
QString rd_Gruppenname(const QStringList &namen)
{
    QStringList gemeinsam = namen.front().split(QLatin1Char(' '));
    for (const QString &n : namen) {
        const QStringList w = n.split(QLatin1Char(' '));
        qsizetype k = 0;
        while (k < gemeinsam.size() && k < w.size() && gemeinsam[k] == w[k])
            ++k;
        gemeinsam = gemeinsam.mid(0, k);
    }
    static const QStringList kBindewoerter {QStringLiteral("mit"), QStringLiteral("ohne"), QStringLiteral("und")};
    while (!gemeinsam.isEmpty() && kBindewoerter.contains(gemeinsam.back()))
        gemeinsam.removeLast();
    QString name = gemeinsam.join(QLatin1Char(' '));
    while (name.endsWith(QLatin1Char(',')))
        name.chop(1);
    if (name.isEmpty())
        name = namen.join(QStringLiteral(" / "));
    return name.size() > 100 ? name.left(99) + QChar(0x2026) : name;
}

// A row of the cost figures as the catalogue names it: the kind's name, its
// published name and catalogue number ("1." for the kinds of group 1, else
// the type number) and the building type's name.
struct rd_Eintrag {
    QString art, artVeroeffentlicht, katalog, typ, typVeroeffentlicht;
};

rd_Eintrag rd_Eintrag_Des_Typs(const QString &typ, const QString &bezeichnung)
{
    rd_Eintrag e;
    if (rd_Gruppe(typ) == 1) {
        e.artVeroeffentlicht = bezeichnung.section(QLatin1Char(';'), 0, 0).trimmed();
        e.katalog = typ.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.');
        e.typVeroeffentlicht = bezeichnung.section(QLatin1Char(';'), 1).trimmed();
        e.typ = rd_Name(kTypnamen, typ.section(QLatin1Char('.'), 1), e.typVeroeffentlicht);
    } else {
        e.artVeroeffentlicht = bezeichnung;
        e.katalog = typ;
        e.typ = e.typVeroeffentlicht = kBauwerk;
    }
    e.art = rd_Name(kArtnamen, e.katalog, e.artVeroeffentlicht);
    return e;
}

class rd_Schreiber
{
public:
    explicit rd_Schreiber(fb::Database &db)
        : m_db(db)
        , m_t(&db)
    {
        m_t.start();
    }

    bool leer(const QString &tabelle)
    {
        fb::Statement s(&m_db, &m_t);
        s.setSql(QStringLiteral("SELECT FIRST 1 1 FROM ") + tabelle);
        s.execute();
        const bool e = s.eof();
        s.close();
        return e;
    }

    void einfuegen(const QString &tabelle, const QStringList &spalten, const QVariantList &werte)
    {
        QStringList marken;
        for (const QString &s : spalten)
            marken << QLatin1Char(':') + s;
        fb::Statement s(&m_db, &m_t);
        s.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(tabelle, spalten.join(QLatin1Char(',')), marken.join(QLatin1Char(','))));
        for (qsizetype i = 0; i < spalten.size(); ++i)
            s.param(spalten[i]).setValue(werte.value(i));
        s.execute();
        s.close();
        const int id = werte.value(0).toInt();
        if (spalten.front() == QLatin1String("ID") && id > m_hoechste.value(tabelle))
            m_hoechste[tabelle] = id;
    }

    // The rows of a query, each with its values in column order.
    QList<QVariantList> lesen(const QString &sql, int spalten) { return Zeilen_Lesen(m_db, m_t, sql, spalten); }

    // Runs a changing statement; the number of rows it changed.
    int aendern(const QString &sql, const QVariantList &parameter) { return Zeilen_Aendern(m_db, m_t, sql, parameter); }

    // Generators beyond the keys written, then commit.
    void abschliessen()
    {
        for (auto it = m_hoechste.cbegin(); it != m_hoechste.cend(); ++it) {
            fb::Statement s(&m_db, &m_t);
            s.setSql(QStringLiteral("SELECT GEN_ID(G_%1, 0) FROM RDB$DATABASE").arg(it.key()));
            s.execute();
            const qint64 stand = s.asInteger(0);
            s.close();
            if (stand < it.value()) {
                s.setSql(
                    QStringLiteral("SELECT GEN_ID(G_%1, %2) FROM RDB$DATABASE").arg(it.key()).arg(it.value() - stand));
                s.execute();
                s.close();
            }
        }
        m_t.commit();
    }

private:
    // GEN_ID of the table's key generator, moved by schritt
    qint64 generator(const QString &tabelle, qint64 schritt)
    {
        fb::Statement s(&m_db, &m_t);
        s.setSql(QStringLiteral("SELECT GEN_ID(G_%1, %2) FROM RDB$DATABASE").arg(tabelle).arg(schritt));
        s.execute();
        const qint64 wert = s.asInteger(0);
        s.close();
        return wert;
    }

    fb::Database &m_db;
    fb::Transaction m_t;
    QMap<QString, int> m_hoechste;
};

QVariant rd_Null()
{
    return QVariant();
}

} // namespace

std::vector<QStringList> Lies_Csv(const QString &Text)
{
    std::vector<QStringList> zeilen;
    QStringList zeile;
    QString feld;
    bool inAnfuehrung = false;
    bool hatInhalt = false;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        if (inAnfuehrung) {
            if (c == QLatin1Char('"') && i + 1 < Text.size() && Text[i + 1] == QLatin1Char('"')) {
                feld += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                inAnfuehrung = false;
            } else {
                feld += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            inAnfuehrung = true;
            hatInhalt = true;
        } else if (c == QLatin1Char(';')) {
            zeile << feld;
            feld.clear();
            hatInhalt = true;
        } else if (c == QLatin1Char('\n')) {
            if (hatInhalt || !feld.isEmpty()) {
                zeile << feld;
                zeilen.push_back(zeile);
            }
            zeile.clear();
            feld.clear();
            hatInhalt = false;
        } else if (c != QLatin1Char('\r')) {
            feld += c;
            hatInhalt = true;
        }
    }
    if (hatInhalt || !feld.isEmpty()) {
        zeile << feld;
        zeilen.push_back(zeile);
    }
    return zeilen;
}

int NHK2010_Gruppenschluessel(int katalogGruppe)
{
    return katalogGruppe <= 3 ? 1 : katalogGruppe - 2;
}

std::vector<NHK2010_Name> NHK2010_Namen()
{
    std::vector<NHK2010_Name> namen;
    auto dazu = [&namen](NHK2010_Name::Art art, const QString &katalog, const QString &frueher, const QString &jetzt) {
        if (frueher == jetzt)
            return;
        for (const NHK2010_Name &n : namen)
            if (n.art == art && n.frueher == frueher)
                return;
        namen.push_back({art, katalog, frueher, jetzt});
    };
    const rd_Tabelle gnd = rd_Lies(QStringLiteral("nhk2010_gnd.csv"));
    for (const QStringList &z : gnd.zeilen)
        if (!gnd.wert(z, "standardstufe").isEmpty()) {
            dazu(NHK2010_Name::Gruppe, QStringLiteral("1"), gnd.wert(z, "gebaeudeart"), kGruppe1);
            break;
        }
    const rd_Tabelle kosten = rd_Lies(QStringLiteral("nhk2010_kostenkennwerte.csv"));
    for (const QStringList &z : kosten.zeilen) {
        const QString typ = kosten.wert(z, "typ");
        const rd_Eintrag e = rd_Eintrag_Des_Typs(typ, kosten.wert(z, "bezeichnung"));
        dazu(NHK2010_Name::Gebaeudeart, e.katalog, e.artVeroeffentlicht, e.art);
        dazu(NHK2010_Name::Gebaeudetyp, typ.section(QLatin1Char('.'), 1), e.typVeroeffentlicht, e.typ);
    }
    return namen;
}

QStringList Referenzdaten_Einspielen(fb::Database &db)
{
    QStringList getan;
    rd_Schreiber w(db);
    const rd_Tabelle kosten = rd_Lies(QStringLiteral("nhk2010_kostenkennwerte.csv"));
    const rd_Tabelle gnd = rd_Lies(QStringLiteral("nhk2010_gnd.csv"));

    // the five levels: the standard figure is the share-weighted mean of
    // the level numbers, so each level's factor is its number
    if (w.leer(QStringLiteral("N_NHK2010_STANDARD"))) {
        for (int i = 1; i <= 5; ++i)
            w.einfuegen(QStringLiteral("N_NHK2010_STANDARD"), {"ID", "BEZ", "FAKTOR", "BEZ_NR"},
                        {i, QStringLiteral("%1,0").arg(i), double(i), i});
        getan << QStringLiteral("Daten: NHK 2010 Standardstufen");
    }

    // kinds of the catalogue by type number: group 1 keeps the kinds 1 to 3
    // with their twelve types each, every later type is a kind of its own
    // with the one type "Bauwerk"
    QHash<QString, int> artDesTyps; // type number -> kind ID
    QHash<QString, int> schluessel; // type number -> value-list key
    QStringList typfolge; // type numbers in file order
    if (w.leer(QStringLiteral("N_NHK2010_NUTZUNGSGRUPPE")) && w.leer(QStringLiteral("N_NHK2010_LISTE"))) {
        struct Art {
            int id = 0;
            int gruppe = 0;
            QString name, katalog;
            QList<int> stufen;
        };
        QMap<int, Art> arten;
        QMap<int, QStringList> gruppenNamen; // by catalogue group: the published names of its kinds
        QSet<int> gruppenMitTypen; // groups whose kinds offer a choice of building types
        QStringList typNamen; // distinct type names in order
        QHash<QString, QString> typKatalog;
        int naechsteArt = kErsteWeitereArt;
        int naechsterSchluessel = 1;
        int naechsteListe = 1;
        for (const QStringList &z : kosten.zeilen) {
            const QString typ = kosten.wert(z, "typ");
            const rd_Eintrag e = rd_Eintrag_Des_Typs(typ, kosten.wert(z, "bezeichnung"));
            const int gruppe = rd_Gruppe(typ);
            Art a;
            a.id = gruppe == 1 ? typ.section(QLatin1Char('.'), 0, 0).toInt() : naechsteArt;
            a.name = e.art;
            a.katalog = e.katalog;
            a.gruppe = NHK2010_Gruppenschluessel(gruppe);
            if (gruppe == 1)
                typKatalog.insert(e.typ, typ.section(QLatin1Char('.'), 1));
            if (!arten.contains(a.id)) {
                arten.insert(a.id, a);
                gruppenNamen[gruppe] << e.artVeroeffentlicht;
                if (gruppe != 1)
                    ++naechsteArt;
            }
            if (!typNamen.contains(e.typ))
                typNamen << e.typ;
            if (e.typ != kBauwerk)
                gruppenMitTypen << gruppe;
            const int key = naechsterSchluessel++;
            w.einfuegen(QStringLiteral("N_NHK2010_GEBAEUDETYP"), {"ID", "ID_GEBAEUDEART", "ID_N_TYP_BEZ"},
                        {key, a.id, int(typNamen.indexOf(e.typ) + 1)});
            artDesTyps.insert(typ, a.id);
            schluessel.insert(typ, key);
            typfolge << typ;
            for (int stufe = 1; stufe <= 5; ++stufe) {
                const std::optional<double> v = rd_Zahl(kosten.wert(z, QStringLiteral("stufe%1").arg(stufe)));
                if (!v)
                    continue; // not published for this type
                w.einfuegen(QStringLiteral("N_NHK2010_LISTE"), {"ID", "ID_GEBAEUDETYP", "ID_STANDARD", "NHK_WERT"},
                            {naechsteListe++, key, stufe, *v});
                QList<int> &s = arten[a.id].stufen;
                if (!s.contains(stufe))
                    s << stufe;
            }
        }
        // the groups keyed in the catalogue's order, a later group named by
        // what its kinds' published names share
        for (auto it = gruppenNamen.cbegin(); it != gruppenNamen.cend(); ++it) {
            const int id = NHK2010_Gruppenschluessel(it.key());
            w.einfuegen(QStringLiteral("N_NHK2010_NUTZUNGSGRUPPE"), {"ID", "BEZ", "GEBAEUDEART", "SORT_ORDER"},
                        {id, it.key() == 1 ? kGruppe1 : rd_Gruppenname(it.value()),
                         gruppenMitTypen.contains(it.key()) ? 1 : 0, id});
        }
        for (const Art &a : arten) {
            QVariantList werte {a.id, a.gruppe, a.name, a.katalog};
            for (int n = 0; n < 5; ++n)
                werte << (n < a.stufen.size() ? QVariant(a.stufen[n]) : rd_Null());
            w.einfuegen(QStringLiteral("N_NHK2010_GEBAEUDEART"),
                        {"ID", "ID_NUTZUNGSGRUPPE", "BEZ", "KATALOGTYP", "ID_STANDARD1", "ID_STANDARD2", "ID_STANDARD3",
                         "ID_STANDARD4", "ID_STANDARD5"},
                        werte);
        }
        // the figures are given per square metre of gross floor area only;
        // the types of group 1 have the program's own drawings "typ_<nn>"
        for (qsizetype i = 0; i < typNamen.size(); ++i) {
            const QString katalog = typKatalog.value(typNamen[i]);
            w.einfuegen(QStringLiteral("N_NHK2010_GEBAEUDETYP_BEZ"),
                        {"ID", "BEZ", "KATALOGTYP", "ART_AUSWAEHLBAR", "SORT_ORDER", "BILD_1"},
                        {int(i + 1), typNamen[i], katalog, 2, int(i + 1),
                         katalog.isEmpty() ? rd_Null() : QVariant(QStringLiteral("typ_%1.wmf").arg(katalog))});
        }

        // incidental-cost shares by type ranges ("1.01–3.33", "12.1, 12.3")
        const rd_Tabelle nebenkosten = rd_Lies(QStringLiteral("nhk2010_baunebenkosten.csv"));
        int naechsteNk = 1;
        for (const QStringList &z : nebenkosten.zeilen) {
            const std::optional<double> prozent = rd_Zahl(nebenkosten.wert(z, "baunebenkosten_prozent"));
            if (!prozent)
                continue;
            for (const QString &teil : nebenkosten.wert(z, "typen").split(QLatin1Char(','))) {
                const QString von = teil.section(QChar(0x2013), 0, 0).trimmed();
                const QString bis = teil.contains(QChar(0x2013)) ? teil.section(QChar(0x2013), 1).trimmed() : von;
                const qsizetype a = typfolge.indexOf(von);
                const qsizetype b = typfolge.indexOf(bis);
                if (a < 0 || b < a)
                    throw std::runtime_error(
                        QStringLiteral("Baunebenkosten: unbekannte Typen %1").arg(teil).toStdString());
                for (qsizetype k = a; k <= b; ++k)
                    w.einfuegen(QStringLiteral("N_NHK2010_BAUNEBENKOSTEN"), {"ID", "ID_GEBAEUDETYP", "PROZENT"},
                                {naechsteNk++, schluessel.value(typfolge[k]), *prozent});
            }
        }
        getan << QStringLiteral("Daten: NHK 2010 Katalog und Kostenkennwerte");
    }

    // the kinds of group 1 (types 1.01 to 3.33) by the kinds of their types
    QList<int> arten1;
    for (auto it = artDesTyps.cbegin(); it != artDesTyps.cend(); ++it)
        if (rd_Gruppe(it.key()) == 1 && !arten1.contains(it.value()))
            arten1 << it.value();
    std::sort(arten1.begin(), arten1.end());

    // weighting shares of the building parts of group 1's kinds
    if (!arten1.isEmpty() && w.leer(QStringLiteral("N_NHK2010_AUSSTATTUNGEN"))) {
        const rd_Tabelle anteile = rd_Lies(QStringLiteral("nhk2010_waegungsanteile.csv"));
        int id = 1;
        for (int art : arten1) {
            int zeile = 1;
            for (const QStringList &z : anteile.zeilen)
                w.einfuegen(QStringLiteral("N_NHK2010_AUSSTATTUNGEN"),
                            {"ID", "ID_NUTZUNGSGRUPPE", "AUSSTD_NR", "BEZ1", "KOMBINATION", "PROZENT"},
                            {id++, art, zeile++, anteile.wert(z, "bauteil"), 0,
                             rd_Zahl(anteile.wert(z, "waegungsanteil_prozent")).value_or(0)});
        }
        getan << QStringLiteral("Daten: NHK 2010 Wägungsanteile");
    }

    // total useful life per level of group 1's kinds (the guideline's table)
    if (!arten1.isEmpty() && w.leer(QStringLiteral("N_NHK2010_GND"))) {
        QVariantList jahre;
        for (int stufe = 1; stufe <= 5; ++stufe) {
            QVariant v;
            for (const QStringList &z : gnd.zeilen)
                if (gnd.wert(z, "standardstufe") == QString::number(stufe))
                    if (const std::optional<double> j = rd_Zahl(gnd.wert(z, "gnd_jahre")))
                        v = *j;
            jahre << v;
        }
        int id = 1;
        for (int art : arten1)
            w.einfuegen(QStringLiteral("N_NHK2010_GND"),
                        {"ID", "ID_GEBAEUDEART", "GND1", "GND2", "GND3", "GND4", "GND5"},
                        QVariantList {id++, art} + jahre);
        getan << QStringLiteral("Daten: NHK 2010 Gesamtnutzungsdauern");
    }
    // the own total useful lives: a row per building kind, under its usage
    // group, off and without an own value (the office enters and ticks it),
    // with the value of ImmoWertV 2021 annex 1 where the annex names the kind
    if (w.leer(QStringLiteral("N_NHK2010_GND_EIGEN"))) {
        QHash<QString, QVariant> immoWertV; // row of the annex -> years
        for (const QStringList &z : gnd.zeilen)
            if (gnd.wert(z, "regelwerk").startsWith(QLatin1String("ImmoWertV")))
                if (const std::optional<double> j = rd_Zahl(gnd.wert(z, "gnd_jahre")))
                    immoWertV.insert(gnd.wert(z, "gebaeudeart"), *j);
        const QList<QVariantList> arten =
            w.lesen(QStringLiteral("SELECT ID, ID_NUTZUNGSGRUPPE, KATALOGTYP FROM N_NHK2010_GEBAEUDEART "
                                   "WHERE ID_NUTZUNGSGRUPPE IS NOT NULL ORDER BY ID_NUTZUNGSGRUPPE, ID"),
                    3);
        int id = 1;
        for (const QVariantList &a : arten) {
            const QString typ = a[2].toString().trimmed();
            QVariant jahre = rd_Null();
            for (const rd_GndZeile &g : kGndImmoWertV) {
                const QString t = QString::fromLatin1(g.typ);
                if (typ != t && !typ.startsWith(t + QLatin1Char('.')))
                    continue;
                const QString zeile = QString::fromUtf8(g.gebaeudeart);
                if (!immoWertV.contains(zeile))
                    throw std::runtime_error(
                        QStringLiteral("Gesamtnutzungsdauer: keine Zeile %1").arg(zeile).toStdString());
                jahre = immoWertV.value(zeile);
                break;
            }
            w.einfuegen(QStringLiteral("N_NHK2010_GND_EIGEN"),
                        {"ID", "ID_GEBAEUDEART", "ID_GEBAEUDEART_2", "AKTIV", "GND", "GND_IMMOWERTV"},
                        {id++, a[1], a[0], 0, rd_Null(), jahre});
        }
        if (id > 1)
            getan << QStringLiteral("Daten: NHK 2010 eigene Gesamtnutzungsdauern");
    }
    // a group whose kinds have no building type but "Bauwerk" lists the
    // types themselves in its second box: no construction ways to choose
    if (w.aendern(QStringLiteral("UPDATE N_NHK2010_NUTZUNGSGRUPPE G SET GEBAEUDEART = 0 WHERE G.GEBAEUDEART = 1 "
                                 "AND NOT EXISTS (SELECT 1 FROM N_NHK2010_GEBAEUDEART A JOIN N_NHK2010_GEBAEUDETYP T "
                                 "ON T.ID_GEBAEUDEART = A.ID JOIN N_NHK2010_GEBAEUDETYP_BEZ B ON B.ID = T.ID_N_TYP_BEZ "
                                 "WHERE A.ID_NUTZUNGSGRUPPE = G.ID AND B.BEZ <> ?)"),
                  {kBauwerk})
        > 0)
        getan << QStringLiteral("Daten: NHK 2010 Nutzungsgruppen ohne Anbauweisen");
    w.abschliessen();
    return getan;
}

} // namespace qz::schema
