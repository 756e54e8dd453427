/*
 * Turns table-driven criteria rows into predicates and criterion entries on the helper lists, and
 * answers from the same rows whether a page states something on a given table. Both jobs first ask
 * fszOffen for the page's source, then wrap one row after another in a short-lived fszZeile. A row
 * is written when gilt and angegeben both hold; the table question uses the same two tests, except
 * that a row marked fsVerbindetUngelesen skips gilt. Entries reach the lists in the order of the
 * block's parts and rows, so reordering rows reorders the criteria.
 */
#include "search/engine/freieselektion_zeilen.h"

#include "search/criteria/suchkriterien.h"
#include "search/engine/rueckschau.h"
#include "search/engine/tsuchehilfslisten.h"

namespace qz::search {

namespace {

QString fszText(const char *t)
{
    return t ? QString::fromUtf8(t) : QString();
}

const QString kFszRadius = QStringLiteral("FSSGK_Radius");
const QString kFszFotos =
    QStringLiteral("(select count(*) from zus_objekte where zus_objekte.id_vertragsdaten = vertragsdaten.id)");
// The text ends in a blank because the comparisons appended to it begin with the operator;
// kFszFotos ends without one and its comparisons bring their own. As correlated subselects on
// vertragsdaten.id, both count per contract without adding a table to the FROM clause.
const QString kFszGebaeudeZahl =
    QStringLiteral("(select count(*) from gebaeude where gebaeude.id_vertragsdaten = vertragsdaten.id) ");

// The items of the rental units' radio group as the form carries them.
const char *const kFszNutzung_Eintraege[] = {"&privat", "&gew.", "&beides"};

// One row on one page source.
class fszZeile
{
public:
    fszZeile(const fsZeile &z, const Kriterienquelle &q, const FreieSelektion_Umgebung &u)
        : Z(z)
        , Q(q)
        , U(u)
    { }

    // The row is read for the object type and open tab, and its
    // conditions hold.
    bool gilt() const
    {
        // a row of every object type also for a page that is chosen by the
        // test for permanent public-use areas, whatever the object type
        if (Z.arten != fsAlle && !fsGehoert(Z.arten, U.ART))
            return false;
        // A row with karte -1 skips this test, so the page need not have an inner page control at
        // all.
        if (Z.karte >= 0 && Q.Karte(QStringLiteral("PageControl1")) != Z.karte)
            return false;
        if ((Z.bedingung & fsNurSichtbar) && !Q.Sichtbar(fszText(Z.steuer)))
            return false;
        if ((Z.bedingung & fsOhneDatenschutz) && U.Datenschutz_Erfasser_Bearbeiter)
            return false;
        if ((Z.bedingung & fsNurGAA) && !U.GAA_Kennung_Aktiv)
            return false;
        return true;
    }

    // The control states a criterion.
    bool angegeben() const
    {
        // Status 2 is the grayed check box and states nothing, while 0 and 1 both state something.
        // A radio button counts only when it is selected. Parteiart goes through partei_wert even
        // if the row does not carry fsPartei.
        switch (Z.art) {
        case fsArt::JaNein:
        case fsArt::Fotos:
        case fsArt::Nebengebaeude: return Q.Status(fszText(Z.steuer)) != 2;
        case fsArt::Option_Ja:
        case fsArt::Option_Nein: return Q.Markiert(fszText(Z.steuer));
        case fsArt::Nutzung_Privat: return nutzung_index() >= 0;
        case fsArt::Teilmarkt: return Q.Tag(QStringLiteral("CB_Teilmarkt")) != 0;
        case fsArt::Zeitfenster: return U.Suchart == 208;
        case fsArt::Parteiart: return partei_wert(text());
        default: break;
        }
        const QString t = text();
        return (Z.bedingung & fsPartei) ? partei_wert(t) : !t.isEmpty();
    }

    // The row adds a predicate.
    bool ausgesagt() const { return gilt() && angegeben(); }

    // The row is stated on the table, as column or as further table.
    bool auf_tabelle(const QString &Tabelle) const
    {
        const bool trifft = tabelle().compare(Tabelle, Qt::CaseInsensitive) == 0
                            || (Z.auch && fszText(Z.auch).compare(Tabelle, Qt::CaseInsensitive) == 0);
        // The flag waives only gilt, not angegeben: an empty control must not cause a join,
        // whatever the flags say.
        return trifft && ((Z.bedingung & fsVerbindetUngelesen) || gilt()) && angegeben();
    }

    void lesen(TSucheHilfslisten &L, FreieSelektion_Umgebung &u) const
    {
        // The constructor's U and the parameter u are the same object when fsLesen calls; u is the
        // writable way in, needed by the look-back row. Rows that fail either test leave lists and
        // environment unchanged.
        if (!ausgesagt())
            return;
        const QString tab = tabelle();
        // Everything after the first dot is the field, everything before it the table or alias:
        // "GEBAEUDE.BAUJAHR" gives GEBAEUDE and BAUJAHR.
        const QString feld = fszText(Z.spalte).section(QLatin1Char('.'), 1);
        const QString steuer = fszText(Z.steuer);
        const QString zaehlen = fszText(Z.zaehlen);
        const QString zusatz = fszText(Z.zusatz);
        const QString t = text();
        switch (Z.art) {
        case fsArt::Text: L.Kriterium_Hinzufuegen_String_Zusatz(tab, feld, zusatz, zaehlen, beschriftung(), t); break;
        case fsArt::Dezimal: L.Kriterium_Hinzufuegen_Float_Zusatz(tab, feld, zusatz, zaehlen, beschriftung(), t); break;
        case fsArt::Ganzzahl:
        case fsArt::Parteiart: L.Kriterium_Hinzufuegen_Integer(tab, feld, beschriftung(), t, zaehlen); break;
        case fsArt::Datum: L.Kriterium_Hinzufuegen_Datum(tab, feld, beschriftung(), t, zaehlen); break;
        case fsArt::Schluessel:
            L.Kriterium_Hinzufuegen_Schluessel(tab, feld, Q.Schluessel(fszText(Z.liste)), Q.Eintraege(fszText(Z.liste)),
                                               t, beschriftung(), zaehlen);
            break;
        case fsArt::JaNein:
            L.Kriterium_Hinzufuegen_Boolean(tab, feld, beschriftung(), Q.Status(steuer), zaehlen);
            break;
        case fsArt::Option_Ja:
        case fsArt::Option_Nein:
            // The button is known to be selected here, since angegeben has tested it, so the value
            // comes from the kind of row and not from the control's state.
            L.Kriterium_Hinzufuegen_Boolean(tab, feld, beschriftung(), Z.art == fsArt::Option_Ja ? 1 : 0, zaehlen);
            break;
        case fsArt::Bautyp:
            // This case must leave before the join below: an equality join on the type key would
            // discard the land whose key is null, which the predicate explicitly asks for.
            if (t == QLatin1String("\\")) {
                L.Bedingungen << fsBautyp_Leer();
                break;
            }
            [[fallthrough]];
        case fsArt::TextVerbunden:
            // Table and join predicate go in together, so a table already listed is taken to have
            // its join as well. Two rows on the same lookup table therefore share one FROM entry.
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
            // Status 2 cannot arrive here, so the two branches cover ticked (1: at least one
            // photo) and cleared (0: none).
            L.Bedingungen << kFszFotos + (Q.Status(steuer) == 1 ? QStringLiteral(" >= 1") : QStringLiteral(" < 1"));
            break;
        case fsArt::Zeitfenster:
            // The flag is written back to the environment in the same step as the predicate, from
            // the same setting, so later users of the flag and the window agree on the year basis.
            u.Ableitung_Nach_RegJahr = U.BRWAbleitung_RegJahr;
            L.Bedingungen << Rueckschau_Bedingung(U.Stichtag, U.BRWAbleitung_MaximaleRueckschau_KP,
                                                  U.BRWAbleitung_RegJahr);
            break;
        case fsArt::Einrichtung:
            // the statement filters the aliased fittings of the buildings; the
            // count looks at every fitting of that kind that belongs to a
            // building; never in the collation of a version 2 server
            L.Textlaenge_Pruefen(QStringLiteral("BAUTEILEINRICHTUNG"), QStringLiteral("BEZEICHNUNG"), beschriftung(),
                                 t);
            // The count column is built from the row's count table and the field, so a row of this
            // kind must name a count table; without one the column would begin with a bare dot.
            L.Kriterium_Eintragen(Suchtext_zu_SQL_String(fszText(Z.spalte), t), zaehlen,
                                  Suchtext_zu_SQL_String(zaehlen + QLatin1Char('.') + feld, t), zusatz, beschriftung(),
                                  t);
            break;
        case fsArt::Nebengebaeude:
            L.Bedingungen << kFszGebaeudeZahl
                                 + (Q.Status(steuer) == 1 ? QStringLiteral(">= 2") : QStringLiteral("<= 1"));
            break;
        case fsArt::Nutzung_Privat: nutzung(L); break;
        }
    }

private:
    static bool partei_wert(const QString &t)
    {
        const QString g = t.trimmed();
        return !g.isEmpty() && g != QLatin1String("\\");
    }

    QString tabelle() const { return fszText(Z.spalte).section(QLatin1Char('.'), 0, 0); }

    // The criteria text the row reads.
    QString text() const
    {
        // With a radius present, a row that has mit_radius looks at the derived range alone.
        // Whether it states a criterion then depends on that range and no longer on its own
        // control.
        const QString quelle =
            Z.mit_radius && !Q.Text(kFszRadius).isEmpty() ? fszText(Z.mit_radius) : fszText(Z.steuer);
        const QString t = Q.Text(quelle);
        return (Z.bedingung & fsPartei) && !(Z.bedingung & fsUngetrimmt) ? t.trimmed() : t;
    }

    QString beschriftung() const { return fsBeschriftung(Q, Z.beschriftung); }

    int nutzung_index() const
    {
        // Without a selection the index is -1 and passes through unchanged, so both "nothing
        // chosen" and the third item fail the test in angegeben.
        const int index = Q.Index(fszText(Z.steuer));
        // the third item ("&beides") states nothing
        return index == 2 ? -1 : index;
    }

    void teilmarkt(TSucheHilfslisten &L) const
    {
        const int teilmarkt = Q.Tag(QStringLiteral("CB_Teilmarkt"));
        // a kind that covers its whole sub-market (type 0) restricts by the
        // sub-market alone
        const QString p = U.ART == 0 ? fszText(Z.spalte) + QStringLiteral(" =") + QString::number(teilmarkt)
                                     : QStringLiteral("VERTRAGSDATEN.ART =%1").arg(U.ART);
        // the item of the chosen key; without keys the position is the key
        const QStringList teilmaerkte = Q.Eintraege(QStringLiteral("CB_Teilmarkt"));
        const QStringList schluessel = Q.Schluessel(QStringLiteral("CB_Teilmarkt"));
        // With keys 2, 5, 7 and the tag 5 the position is 1, and the second item is the name. A
        // key that is not in the list gives -1 and an empty name; the predicate is still entered,
        // with the text starting at the slash.
        const int position = schluessel.isEmpty() ? teilmarkt : int(schluessel.indexOf(QString::number(teilmarkt)));
        const QString name = position >= 0 && position < teilmaerkte.size() ? teilmaerkte.at(position) : QString();
        L.Kriterium_Eintragen(p, QStringLiteral("VERTRAGSDATEN"), p, QString(), beschriftung(),
                              name + QLatin1Char('/') + U.Objektart_Bezeichnung);
    }

    void nutzung(TSucheHilfslisten &L) const
    {
        // The index is at least 0 here because angegeben has ruled out negative values; the list
        // access below relies on that.
        const int index = nutzung_index();
        const QString p =
            Suchtext_zu_SQL_Integer(fszText(Z.spalte), index == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        const QStringList eintraege = Q.Eintraege(fszText(Z.steuer));
        // The source's own items win; the fixed list steps in when the source has too few. Index 1
        // with an empty item list gives "&gew.".
        const QString eintrag = index < eintraege.size() ? eintraege.at(index)
                                : index < 3              ? fszText(kFszNutzung_Eintraege[index])
                                                         : QString();
        L.Kriterium_Eintragen(p, tabelle(), p, QString(), beschriftung(), eintrag);
    }

    // References only: the object must not outlive the row, the source or the environment. The
    // callers use it as a temporary within one expression.
    const fsZeile &Z;
    const Kriterienquelle &Q;
    const FreieSelektion_Umgebung &U;
};

// The page's source when the page exists and the block belongs to the
// selection.
const Kriterienquelle *fszOffen(const FreieSelektion_Quelle &Quelle, const FreieSelektion_Umgebung &Umgebung,
                                const fsBlock &Block)
{
    // For a block marked bleibende_gbf the object type mask is not looked at; the environment's
    // flag alone decides. A null result means "no rows" to both callers, whether the block does
    // not fit or the page does not exist.
    const bool passt =
        Block.bleibende_gbf ? Umgebung.Bleibende_Gemeinbedarfsflaeche : fsGehoert(Block.arten, Umgebung.ART);
    return passt ? Quelle.Seite(Block.seite) : nullptr;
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
        // Without a complete pair of braces the rest of the template is copied as it stands,
        // including a lone opening brace, and the loop ends.
        if (zu < 0) {
            aus += v.mid(i);
            break;
        }
        aus += v.mid(i, auf - i);
        QString teil = v.mid(auf + 1, zu - auf - 1);
        const bool kuerzen = teil.startsWith(QLatin1Char('~'));
        if (kuerzen)
            teil.remove(0, 1);
        // Without a "|" the position is -1: left(-1) then returns the whole part as the label
        // name, and mid(0) the same text as fallback.
        const qsizetype strich = teil.indexOf(QLatin1Char('|'));
        QString text = Quelle.Beschriftung(teil.left(strich));
        // The test is for null, not for empty, so a label that exists with an empty text keeps its
        // empty caption.
        if (text.isNull())
            text = teil.mid(strich + 1);
        // Shortening comes after the fallback and so applies to either text: "{~Label1|Ort:}"
        // gives "Ort" when there is no Label1. On an empty text chop changes nothing.
        if (kuerzen)
            text.chop(1);
        aus += text;
        i = zu + 1;
    }
    return aus;
}

const QString &fsBautyp_Leer()
{
    // The outer brackets hold the OR together when further predicates are put beside it. The
    // static is built on the first call, so the returned reference stays valid for later use.
    static const QString p = QStringLiteral("((UNBEBAURLAND.BAUW_TYP = 1) OR (UNBEBAURLAND.BAUW_TYP IS NULL))");
    return p;
}

void fsLesen(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle, FreieSelektion_Umgebung &Umgebung,
             const fsBlock &Block)
{
    const Kriterienquelle *q = fszOffen(Quelle, Umgebung, Block);
    if (!q)
        return;
    // Unused parts of the fixed-size array are empty spans and simply contribute no rows.
    for (std::span<const fsZeile> teil : Block.teile)
        for (const fsZeile &z : teil)
            fszZeile(z, *q, Umgebung).lesen(Listen, Umgebung);
}

bool fsBlock_Auf_Tabelle(const FreieSelektion_Quelle &Quelle, const FreieSelektion_Umgebung &Umgebung,
                         const fsBlock &Block, const QString &Tabelle)
{
    const Kriterienquelle *q = fszOffen(Quelle, Umgebung, Block);
    if (!q)
        return false;
    for (std::span<const fsZeile> teil : Block.teile)
        for (const fsZeile &z : teil)
            if (fszZeile(z, *q, Umgebung).auf_tabelle(Tabelle))
                return true;
    return false;
}

bool Kriterium_Auf_Tabelle(const FreieSelektion_Quelle &Quelle, const FreieSelektion_Umgebung &Umgebung, FS_Seite Seite,
                           const QString &Tabelle)
{
    // A page may have several blocks for different object types, so the search goes on after a
    // block that does not match and ends at the first stated row.
    for (auto bloecke : {fsBloecke_Vertrag(), fsBloecke_Boden(), fsBloecke_Objekt(), fsBloecke_Ergebnis()})
        for (const fsBlock *b : bloecke)
            if (b->seite == Seite && fsBlock_Auf_Tabelle(Quelle, Umgebung, *b, Tabelle))
                return true;
    return false;
}

} // namespace qz::search
