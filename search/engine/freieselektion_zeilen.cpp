#include "search/engine/freieselektion_zeilen.h"

#include "search/engine/rueckschau.h"
#include "search/engine/tsuchehilfslisten.h"

namespace qz::search {

namespace {

QString fszText(const char *t)
{
    return t ? QString::fromUtf8(t) : QString();
}

const QString kFszRadius = QStringLiteral("FSSGK_Radius");
const QString kFszBautypLeer = QStringLiteral("((UNBEBAURLAND.BAUW_TYP = 1) OR (UNBEBAURLAND.BAUW_TYP IS NULL))");
const QString kFszFotos =
    QStringLiteral("(select count(*) from zus_objekte where zus_objekte.id_vertragsdaten = vertragsdaten.id)");

// Object-kind keys that cover a whole sub-market: the sub-market alone
// restricts the search.
bool fszGanzerTeilmarkt(int Objektart)
{
    return Objektart == 0 || Objektart == 1 || Objektart == 5 || Objektart == 7 || Objektart == 12;
}

// One row on one page source.
class fszZeile
{
public:
    fszZeile(const fsZeile &z, const Kriterienquelle &q, const FreieSelektion_Umgebung &u)
        : Z(z)
        , Q(q)
        , U(u)
    { }

    // The row belongs to the object type and its conditions hold.
    bool gilt() const
    {
        if (!fsGehoert(Z.arten, U.ART))
            return false;
        if ((Z.bedingung & fsNurSichtbar) && !Q.Sichtbar(fszText(Z.quelle)))
            return false;
        if ((Z.bedingung & fsOhneDatenschutz) && U.Datenschutz_Erfasser_Bearbeiter)
            return false;
        if ((Z.bedingung & fsNurGAA) && !U.GAA_Kennung_Aktiv)
            return false;
        return true;
    }

    // The criteria text the row reads.
    QString text() const
    {
        const QString quelle =
            Z.mit_radius && !Q.Text(kFszRadius).isEmpty() ? fszText(Z.mit_radius) : fszText(Z.quelle);
        const QString t = Q.Text(quelle);
        return (Z.bedingung & fsPartei) && !(Z.bedingung & fsUngetrimmt) ? t.trimmed() : t;
    }

    // The row adds a predicate.
    bool ausgesagt() const
    {
        if (!gilt())
            return false;
        switch (Z.art) {
        case fsArt::JaNein:
        case fsArt::Fotos: return Q.Status(fszText(Z.quelle)) != 2;
        case fsArt::Teilmarkt: return Q.Tag(QStringLiteral("CB_Teilmarkt")) != 0;
        case fsArt::Zeitfenster: return U.Suchart == 208;
        case fsArt::Parteiart: return partei_wert(text());
        default: break;
        }
        const QString t = text();
        return (Z.bedingung & fsPartei) ? partei_wert(t) : !t.isEmpty();
    }

    QString tabelle() const { return fszText(Z.spalte).section(QLatin1Char('.'), 0, 0); }

    void lesen(TSucheHilfslisten &L, FreieSelektion_Umgebung &u) const
    {
        if (!ausgesagt())
            return;
        const QString spalte = fszText(Z.spalte);
        const QString tab = tabelle();
        const QString feld = spalte.section(QLatin1Char('.'), 1);
        const QString t = text();
        switch (Z.art) {
        case fsArt::Text: L.Kriterium_Hinzufuegen_String(tab, feld, beschriftung(), t); break;
        case fsArt::Dezimal: L.Kriterium_Hinzufuegen_Float(tab, feld, beschriftung(), t); break;
        case fsArt::Ganzzahl:
        case fsArt::Parteiart: L.Kriterium_Hinzufuegen_Integer(tab, feld, beschriftung(), t); break;
        case fsArt::Datum: L.Kriterium_Hinzufuegen_Datum(tab, feld, beschriftung(), t); break;
        case fsArt::Schluessel:
            L.Kriterium_Hinzufuegen_Schluessel(tab, feld, Q.Schluessel(fszText(Z.liste)), Q.Eintraege(fszText(Z.liste)),
                                               t, beschriftung());
            break;
        case fsArt::JaNein:
            L.Kriterium_Hinzufuegen_Boolean(tab, feld, beschriftung(), Q.Status(fszText(Z.quelle)));
            break;
        case fsArt::Bautyp:
            if (t == QLatin1String("\\")) {
                L.Bedingungen << kFszBautypLeer;
                break;
            }
            [[fallthrough]];
        case fsArt::TextVerbunden:
            if (!L.Tabellen.contains(tab)) {
                L.Tabellen << tab;
                L.Bedingungen << fszText(Z.liste);
            }
            L.Kriterium_Hinzufuegen_String(tab, feld, beschriftung(), t);
            break;
        case fsArt::Hausnummer:
            if (t.contains(QLatin1Char('\\')))
                L.Kriterium_Hinzufuegen_String(tab, feld, beschriftung(), t);
            else
                L.Kriterium_Hinzufuegen_Integer(tab, feld, beschriftung(), t);
            break;
        case fsArt::Teilmarkt: teilmarkt(L); break;
        case fsArt::Fotos:
            L.Bedingungen << kFszFotos
                                 + (Q.Status(fszText(Z.quelle)) == 1 ? QStringLiteral(" >= 1")
                                                                     : QStringLiteral(" < 1"));
            break;
        case fsArt::Zeitfenster:
            u.Ableitung_Nach_RegJahr = U.BRWAbleitung_RegJahr;
            L.Bedingungen << Rueckschau_Bedingung(U.Stichtag, U.BRWAbleitung_MaximaleRueckschau_KP,
                                                  U.BRWAbleitung_RegJahr);
            break;
        }
    }

private:
    static bool partei_wert(const QString &t)
    {
        const QString g = t.trimmed();
        return !g.isEmpty() && g != QLatin1String("\\");
    }

    QString beschriftung() const { return fsBeschriftung(Q, Z.beschriftung); }

    void teilmarkt(TSucheHilfslisten &L) const
    {
        const int teilmarkt = Q.Tag(QStringLiteral("CB_Teilmarkt"));
        const QString p = fszGanzerTeilmarkt(Q.Tag(QStringLiteral("CB_Objektart")))
                              ? fszText(Z.spalte) + QStringLiteral(" =") + QString::number(teilmarkt)
                              : QStringLiteral("VERTRAGSDATEN.ART =%1").arg(U.ART);
        const QStringList teilmaerkte = Q.Eintraege(QStringLiteral("CB_Teilmarkt"));
        const QString name = teilmarkt >= 0 && teilmarkt < teilmaerkte.size() ? teilmaerkte.at(teilmarkt) : QString();
        L.Kriterium_Eintragen(p, QStringLiteral("VERTRAGSDATEN"), p, QString(), beschriftung(),
                              name + QLatin1Char('/') + U.Objektart_Bezeichnung);
    }

    const fsZeile &Z;
    const Kriterienquelle &Q;
    const FreieSelektion_Umgebung &U;
};

template <class F>
bool fszJeBlock(FS_Seite Seite, F &&f)
{
    for (auto bloecke : {fsBloecke_Vertrag(), fsBloecke_Boden()})
        for (const fsBlock *b : bloecke)
            if (b->seite == Seite && f(*b))
                return true;
    return false;
}

} // namespace

QString fsBeschriftung(const Kriterienquelle &Quelle, const char *Vorlage)
{
    const QString v = fszText(Vorlage);
    QString aus;
    qsizetype i = 0;
    while (i < v.size()) {
        const qsizetype auf = v.indexOf(QLatin1Char('{'), i);
        const qsizetype zu = auf < 0 ? -1 : v.indexOf(QLatin1Char('}'), auf);
        if (zu < 0) {
            aus += v.mid(i);
            break;
        }
        aus += v.mid(i, auf - i);
        QString teil = v.mid(auf + 1, zu - auf - 1);
        const bool kuerzen = teil.startsWith(QLatin1Char('~'));
        if (kuerzen)
            teil.remove(0, 1);
        const qsizetype strich = teil.indexOf(QLatin1Char('|'));
        QString text = Quelle.Beschriftung(teil.left(strich));
        if (text.isNull())
            text = teil.mid(strich + 1);
        if (kuerzen)
            text.chop(1);
        aus += text;
        i = zu + 1;
    }
    return aus;
}

void fsLesen(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle, FreieSelektion_Umgebung &Umgebung,
             const fsBlock &Block)
{
    const Kriterienquelle *q = Quelle.Seite(Block.seite);
    if (!q || !fsGehoert(Block.arten, Umgebung.ART))
        return;
    for (std::span<const fsZeile> teil : Block.teile)
        for (const fsZeile &z : teil)
            fszZeile(z, *q, Umgebung).lesen(Listen, Umgebung);
}

bool fsKriterium_Auf_Tabelle(const FreieSelektion_Quelle &Quelle, const FreieSelektion_Umgebung &Umgebung,
                             FS_Seite Seite, const QStringList &Tabellen)
{
    const Kriterienquelle *q = Quelle.Seite(Seite);
    if (!q)
        return false;
    return fszJeBlock(Seite, [&](const fsBlock &b) {
        if (!fsGehoert(b.arten, Umgebung.ART))
            return false;
        for (std::span<const fsZeile> teil : b.teile) {
            for (const fsZeile &z : teil) {
                const fszZeile zeile(z, *q, Umgebung);
                if (z.spalte && zeile.ausgesagt() && Tabellen.contains(zeile.tabelle()))
                    return true;
            }
        }
        return false;
    });
}

bool fsEigene_Seite(FS_Seite Seite)
{
    return fszJeBlock(Seite, [](const fsBlock &) { return true; });
}

} // namespace qz::search
